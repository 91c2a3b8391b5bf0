#include "library_call.h"

#include "boundary/extension.h"

namespace kalendro::cli {

std::string_view CallLibrary(std::initializer_list<std::string_view> words, std::string& block,
                             CallNotes* notes) {
  block.clear();
  for (const std::string_view word : words) {
    block.append(word);
    block.push_back('\0');
  }
  Extension& extension = ProcessExtension();
  CallNotes* const before = extension.notes();
  extension.set_notes(notes);
  const char* const answer = FuncProcBounded(block.data(), block.size());
  extension.set_notes(before);
  return answer;
}

}  // namespace kalendro::cli
