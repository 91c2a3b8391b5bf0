// The system platform of the entry-point fuzzer: a fake, so that the
// exported entry points can be fuzzed as a host calls them without ever
// reading or setting the real clock, pausing or opening a file.
#include "fake_system_platform.h"

namespace kalendro {

FakePlatform& FuzzedSystemPlatform() {
  static FakePlatform platform;
  return platform;
}

Platform& SystemPlatform() {
  return FuzzedSystemPlatform();
}

}  // namespace kalendro
