// The extension's process-wide state and the call protocol behind the
// four entry points.
//
// An Extension holds what lives as long as the library is loaded and
// every thread shares: the status word and the decimal separator, both
// atomic. What belongs to one call lives with the calling thread: the
// argument cursor on its stack, the answer buffer and the last call's
// fault in a state of its own (ThreadCallState), so calls on several
// threads at once never see each other's answers. The exported entry points use one
// instance bound to the system platform; tests and the fuzzer make their
// own on a fake platform.
#ifndef KALENDRO_BOUNDARY_EXTENSION_H_
#define KALENDRO_BOUNDARY_EXTENSION_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "base/result.h"
#include "keywords/argument_cursor.h"
#include "keywords/call_notes.h"
#include "keywords/keyword_call.h"
#include "keywords/zone_sources.h"
#include "platform/platform.h"

namespace kalendro {

inline constexpr size_t kResultBufferSize = CallRoom::kAnswerSize;
static_assert(kResultBufferSize == 512);

// What one thread's calls leave behind: the answer of its last call
// (valid until its next one) with the room the call works in, and, when
// that call failed, why (its Fault; the text only in the notes); and where
// its calls take notes, when someone asked (see CallNotes).
struct CallState {
  CallRoom room;
  Fault fault;
  CallNotes* notes;
  int* error_number;  // the thread's errno
};

// The calling thread's state, made at its first call; null when it cannot
// be had (on Windows, when the library got no thread-local storage slot or
// the heap no memory for the state), and the calls then answer the empty
// text.
CallState* ThreadCallState();

class Extension {
 public:
  static constexpr size_t kResultBufferSize = kalendro::kResultBufferSize;
  static constexpr int32_t kInitFirstValue = 12;

  // Reads the initial decimal separator from the platform's locale. The
  // system's compiled zone files are read into `zone_file_room` (see
  // ZoneSources), which must outlive the extension; with none, the
  // embedded zone data answers.
  explicit Extension(Platform& platform, std::span<unsigned char> zone_file_room = {});
  Extension(const Extension&) = delete;
  Extension& operator=(const Extension&) = delete;

  // One keyword call. `block` holds NUL-terminated strings laid end to
  // end: the keyword, then its arguments. With a size, nothing past
  // block + size is read and a draw past the end is an empty argument;
  // with ArgumentCursor::kUnbounded the host must supply every string the
  // keyword draws. Returns the answer, valid until the calling thread's
  // next call; any failure answers the empty text. A null block answers
  // the empty text. Calls may run on several threads at once; a decimal
  // separator that one of them sets holds for every call that starts
  // after it has answered.
  const char* Call(const char* block, size_t size);

  // CommandProc: resets the status word, which is all a command does.
  int32_t Command() {
    status_word_.store(0, std::memory_order_relaxed);
    return 0;
  }
  int32_t status_word() const { return status_word_.load(std::memory_order_relaxed); }

  char decimal_point() const { return decimal_point_.load(std::memory_order_relaxed); }

  // Why the calling thread's last call failed, or Fault::kNone when it
  // answered. A keyword that is not in the table is no failure. For
  // diagnostics only: the entry points never report anything. The text
  // that says why is in the notes of a call that took them.
  Fault last_fault() const {
    const CallState* const state = ThreadCallState();
    return state != nullptr ? state->fault : Fault::kNoThreadState;
  }

  // With notes, every later call of the calling thread writes there what a
  // person may want to know about its answer (see CallNotes); null, the
  // default, takes none. The notes name texts of the call's block, which
  // must outlive them.
  void set_notes(CallNotes* notes) {
    if (CallState* const state = ThreadCallState(); state != nullptr) state->notes = notes;
  }
  CallNotes* notes() const {
    const CallState* const state = ThreadCallState();
    return state != nullptr ? state->notes : nullptr;
  }

 private:
  friend const char* FuncProcBounded(const char* block, size_t size);
  const char* CallWithState(const char* block, size_t size, CallState& state);
  template <bool kTakingNotes>
  const char* CallWith(const char* block, size_t size, CallState& state);

  Platform& platform_;
  std::atomic<char> decimal_point_;
  std::atomic<int32_t> status_word_{0};
  ZoneSources zone_sources_;
};

// The instance behind the exported entry points.
Extension& ProcessExtension();

// FuncProc with a known block size, for hosts that know it (the
// command-line host always does).
const char* FuncProcBounded(const char* block, size_t size);

}  // namespace kalendro

#endif  // KALENDRO_BOUNDARY_EXTENSION_H_
