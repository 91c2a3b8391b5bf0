#include "boundary/extension.h"

#include <cstring>
#include <exception>

#include "boundary/keyword_table.h"
#include "text/errors.h"

namespace kalendro {
namespace {

// The text answered after a failure; it never changes.
constexpr char kEmptyAnswer[1] = "";

}  // namespace

Extension::Extension(Platform& platform)
    : platform_(platform), decimal_point_(platform.LocaleDecimalSeparator()) {}

const char* Extension::Call(const char* block, size_t size) {
  failed_ = false;
  if (block == nullptr) return kEmptyAnswer;
  const char separator_before = decimal_point_;
  try {
    ArgumentCursor arguments(block, size);
    AnswerText answer(result_);
    const KeywordEntry* entry = FindKeyword(arguments.NextArgument());
    if (entry != nullptr) {
      KeywordCall call(arguments, answer, decimal_point_, platform_);
      entry->handler(call);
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
