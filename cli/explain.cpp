#include "explain.h"

namespace kalendro::cli {

bool TellLastCall(const CallNotes& notes, const char* prefix, std::FILE* out, Telling telling,
                  const CallerView& view) {
  const char* const failure = notes.failure();
  const bool mistake = failure != nullptr || notes.unknown_keyword();
  if (telling == Telling::kQuiet) return mistake;
  for (size_t i = 0; i < notes.size(); ++i) {
    if (notes.unknown_keyword()) {
      // No keyword ran: the one note is that it is none.
      if (!view.unknown_keyword.empty()) {
        std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(view.unknown_keyword.size()),
                     view.unknown_keyword.data());
        continue;
      }
      std::fprintf(out, "%s%s\n", prefix, notes[i]);
      continue;
    }
    std::fprintf(out, "%s%s%s\n", prefix, telling == Telling::kWarnings ? "warning: " : "",
                 notes[i]);
  }
  if (failure == nullptr) return mistake;
  const std::string_view keyword = notes.keyword();
  const int keyword_length = static_cast<int>(keyword.size());
  if (!view.failure.empty()) {
    std::fprintf(out, "%s%.*s failed: %.*s\n", prefix, keyword_length, keyword.data(),
                 static_cast<int>(view.failure.size()), view.failure.data());
  } else if (notes.missing() != nullptr) {
    std::fprintf(out, "%s%s", prefix, notes.missing());
    if (!view.missing_hint.empty()) {
      std::fprintf(out, " (%.*s)", static_cast<int>(view.missing_hint.size()),
                   view.missing_hint.data());
    }
    std::fputc('\n', out);
  } else if (notes.separator_that_reads() != '\0') {
    std::fprintf(out, "%s%.*s failed: %s; --separator %c changes it\n", prefix, keyword_length,
                 keyword.data(), failure, notes.separator_that_reads());
  } else {
    std::fprintf(out, "%s%.*s failed: %s\n", prefix, keyword_length, keyword.data(), failure);
  }
  return mistake;
}

}  // namespace kalendro::cli
