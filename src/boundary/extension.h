// The extension's process-wide state and the call protocol behind the
// four entry points.
//
// An Extension holds what lives as long as the library is loaded: the
// status word, the result buffer and the decimal separator. The exported
// entry points use one instance bound to the system platform; tests and
// the fuzzer make their own on a fake platform.
#ifndef KALENDRO_BOUNDARY_EXTENSION_H_
#define KALENDRO_BOUNDARY_EXTENSION_H_

#include <cstddef>
#include <cstdint>

#include "platform/platform.h"
#include "text/keyword_call.h"

namespace kalendro {

class Extension {
 public:
  static constexpr size_t kResultBufferSize = 512;
  static constexpr int32_t kInitFirstValue = 12;

  // Reads the initial decimal separator from the platform's locale.
  explicit Extension(Platform& platform);
  Extension(const Extension&) = delete;
  Extension& operator=(const Extension&) = delete;

  // One keyword call. `block` holds NUL-terminated strings laid end to
  // end: the keyword, then its arguments. With a size, nothing past
  // block + size is read and a draw past the end is an empty argument;
  // with ArgumentCursor::kUnbounded the host must supply every string the
  // keyword draws. Returns the answer, valid until the next call; any
  // failure answers the empty text. A null block answers the empty text.
  const char* Call(const char* block, size_t size);

  // CommandProc: resets the status word, which is all a command does.
  int32_t Command() {
    status_word_ = 0;
    return status_word_;
  }
  int32_t status_word() const { return status_word_; }

  char decimal_point() const { return decimal_point_; }

  // Why the last call failed, or nullptr when it answered. A keyword that
  // is not in the table is no failure. For diagnostics only: the entry
  // points never report anything.
  const char* last_failure() const { return failed_ ? failure_ : nullptr; }

  // With notes, every later call writes there what a person may want to
  // know about its answer (see CallNotes); null, the default, takes none.
  // The notes name texts of the call's block, which must outlive them.
  void set_notes(CallNotes* notes) { notes_ = notes; }

 private:
  template <bool kTakingNotes>
  const char* CallWith(const char* block, size_t size);

  Platform& platform_;
  char decimal_point_;
  int32_t status_word_ = 0;
  bool failed_ = false;
  CallNotes* notes_ = nullptr;
  char result_[kResultBufferSize] = {};
  char failure_[200] = {};
};

// The instance behind the exported entry points.
Extension& ProcessExtension();

// FuncProc with a known block size, for hosts that know it (the
// command-line host always does).
const char* FuncProcBounded(const char* block, size_t size);

}  // namespace kalendro

#endif  // KALENDRO_BOUNDARY_EXTENSION_H_
