// The fake platform that stands in for the system's in the entry-point
// fuzzer (fake_system_platform.cpp).
#ifndef KALENDRO_FUZZ_FAKE_SYSTEM_PLATFORM_H_
#define KALENDRO_FUZZ_FAKE_SYSTEM_PLATFORM_H_

#include "platform/fake_platform.h"

namespace kalendro {

FakePlatform& FuzzedSystemPlatform();

}  // namespace kalendro

#endif  // KALENDRO_FUZZ_FAKE_SYSTEM_PLATFORM_H_
