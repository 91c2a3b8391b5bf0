#include "explain.h"

namespace kalendro::cli {

bool ExplainLastCall(const CallNotes& notes, const char* prefix, std::FILE* out) {
  const char* const failure = notes.failure();
  for (size_t i = 0; i < notes.size(); ++i) std::fprintf(out, "%s%s\n", prefix, notes[i]);
  if (failure != nullptr) {
    const std::string_view keyword = notes.keyword();
    std::fprintf(out, "%s%.*s failed: %s\n", prefix, static_cast<int>(keyword.size()),
                 keyword.data(), failure);
  }
  return failure != nullptr || notes.unknown_keyword();
}

}  // namespace kalendro::cli
