#include "boundary/extension.h"

#include <cstring>
#include <exception>

#include "boundary/keyword_table.h"
#include "platform/thread_pointer.h"
#include "text/errors.h"

namespace kalendro {
namespace {

// The text answered after a failure; it never changes.
constexpr char kEmptyAnswer[1] = "";

void CopyFailure(const char* text, char (&failure)[kFailureTextSize]) {
  std::strncpy(failure, text, sizeof(failure) - 1);
  failure[sizeof(failure) - 1] = '\0';
}

// A thread's state lives in the thread's own storage, which the C
// runtime sets up at the thread's first call and ends with the thread,
// together with the thread pointer that leads to it. Every call finds it
// through that pointer, which costs a few instructions where the
// runtime's own lookup of a library's thread-local data costs tens.
[[gnu::noinline]] CallState& MakeThreadCallState() {
  static thread_local CallState state{};
  SetThreadPointer(&state);
  return state;
}

inline CallState& ThisThreadState() {
  void* const state = ThreadPointer();
  return state != nullptr ? *static_cast<CallState*>(state) : MakeThreadCallState();
}

}  // namespace

CallState& ThreadCallState() {
  return ThisThreadState();
}

const char* Extension::Call(const char* block, size_t size) {
  return Call(block, size, ThisThreadState());
}

Extension::Extension(Platform& platform)
    : platform_(platform), decimal_point_(platform.LocaleDecimalSeparator()) {}

// The call works on a copy of the separator and publishes a change only
// when it answers, so a failed call changes nothing and no thread sees a
// separator half-way through another thread's call.
const char* Extension::Call(const char* block, size_t size, CallState& state) {
  state.failed = false;
  if (block == nullptr) return kEmptyAnswer;
  const char separator_before = decimal_point_.load(std::memory_order_relaxed);
  char separator = separator_before;
  try {
    ArgumentCursor arguments(block, size);
    AnswerText answer(state.result);
    const KeywordEntry* entry = FindKeyword(arguments.NextArgument());
    if (entry != nullptr) {
      KeywordCall call(arguments, answer, separator, platform_);
      entry->handler(call);
    }
    if (separator != separator_before) decimal_point_.store(separator, std::memory_order_relaxed);
    return answer.Finish();
  } catch (const std::exception& failure) {
    CopyFailure(failure.what(), state.failure);
  } catch (...) {
    CopyFailure("unexpected failure", state.failure);
  }
  state.failed = true;
  return kEmptyAnswer;
}

}  // namespace kalendro
