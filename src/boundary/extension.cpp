#include "boundary/extension.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <iterator>
#include <span>

#include "boundary/keyword_table.h"
#include "text/errors.h"

namespace kalendro {
namespace {

// The text answered after a failure; it never changes.
constexpr char kEmptyAnswer[1] = "";

// The arguments left in the block after the handler's last draw.
void NoteUnusedArguments(const char* block, ArgumentCursor& rest, CallNotes& notes) {
  if (rest.at_end()) return;
  // Each string drawn, the keyword's included, ended in its NUL.
  const size_t strings = static_cast<size_t>(std::count(block, rest.position(), '\0'));
  std::string_view unused[16];
  size_t count = 0;
  while (!rest.at_end() && count < std::size(unused)) unused[count++] = rest.NextArgument();
  notes.UnusedArguments(strings - 1, std::span(unused, count));
}

void NoteUnknownKeyword(std::string_view text, CallNotes& notes) {
  std::string_view nearest[4];
  notes.UnknownKeyword(text, std::span(nearest, NearestKeywords(text, nearest)));
}

}  // namespace

Extension::Extension(Platform& platform)
    : platform_(platform), decimal_point_(platform.LocaleDecimalSeparator()) {}

const char* Extension::Call(const char* block, size_t size) {
  // Two instances of one path: a host never takes notes, and its calls
  // then pay one test for the possibility.
  return notes_ == nullptr ? CallWith<false>(block, size) : CallWith<true>(block, size);
}

template <bool kTakingNotes>
const char* Extension::CallWith(const char* block, size_t size) {
  failed_ = false;
  if (block == nullptr) return kEmptyAnswer;
  const char separator_before = decimal_point_;
  CallNotes* const notes = kTakingNotes ? notes_ : nullptr;
  try {
    ArgumentCursor arguments(block, size);
    AnswerText answer(result_);
    if constexpr (kTakingNotes) notes->Begin();
    const std::string_view keyword = arguments.NextArgument();
    const KeywordEntry* entry = FindKeyword(keyword);
    if (entry != nullptr) {
      if constexpr (kTakingNotes) notes->set_keyword(entry->keyword);
      KeywordCall call(arguments, answer, decimal_point_, platform_, notes);
      entry->handler(call);
      if constexpr (kTakingNotes) NoteUnusedArguments(block, arguments, *notes);
    } else if constexpr (kTakingNotes) {
      NoteUnknownKeyword(keyword, *notes);
    }
    return answer.Finish();
  } catch (const std::exception& failure) {
    std::strncpy(failure_, failure.what(), sizeof(failure_) - 1);
  } catch (...) {
    std::strncpy(failure_, "unexpected failure", sizeof(failure_) - 1);
  }
  failed_ = true;
  decimal_point_ = separator_before;  // a failed call changes nothing
  return kEmptyAnswer;
}

}  // namespace kalendro
