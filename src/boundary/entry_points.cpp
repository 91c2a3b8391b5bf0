// The entry points the host calls, but FuncProc (see extension.cpp).
#include "boundary/extension.h"
#include "kalendro/kalendro.h"
#include "keywords/argument_cursor.h"

namespace kalendro {
namespace {

constexpr char kExtensionName[] = "KALENDRO";

}  // namespace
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

// FuncProc is defined with the call path, in extension.cpp.

KALENDRO_API int32_t KALENDRO_CALL StatProc(void) {
  return kalendro::ProcessExtension().status_word();
}

}  // extern "C"
