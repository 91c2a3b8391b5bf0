// The four entry points the host calls.
#include "boundary/extension.h"
#include "kalendro/kalendro.h"
#include "platform/arithmetic_mode.h"
#include "platform/host_error_state.h"
#include "text/keyword_call.h"

namespace kalendro {

Extension& ProcessExtension() {
  static Extension extension(SystemPlatform());
  return extension;
}

namespace {

// Reads the locale's separator when the library loads, not at the first
// call.
[[maybe_unused]] const Extension& kLoadedExtension = ProcessExtension();

constexpr char kExtensionName[] = "KALENDRO";

}  // namespace

// The host gets back its floating-point mode and flags and its error
// state as it had them: a file keyword's failed system call leaves no
// trace.
const char* FuncProcBounded(const char* block, size_t size) {
  const HostErrorState errors;
  const ArithmeticModeGuard mode;
  return ProcessExtension().Call(block, size);
}

}  // namespace kalendro

extern "C" {

KALENDRO_API const char* KALENDRO_CALL Init(int32_t, int32_t, int32_t, int32_t* first_value,
                                            int32_t* buffer_size) {
  if (first_value != nullptr) *first_value = kalendro::Extension::kInitFirstValue;
  if (buffer_size != nullptr) {
    *buffer_size = static_cast<int32_t>(kalendro::Extension::kResultBufferSize);
  }
  return kalendro::kExtensionName;
}

KALENDRO_API int32_t KALENDRO_CALL CommandProc(const char*) {
  return kalendro::ProcessExtension().Command();
}

KALENDRO_API const char* KALENDRO_CALL FuncProc(const char* block) {
  return kalendro::FuncProcBounded(block, kalendro::ArgumentCursor::kUnbounded);
}

KALENDRO_API int32_t KALENDRO_CALL StatProc(void) {
  return kalendro::ProcessExtension().status_word();
}

}  // extern "C"
