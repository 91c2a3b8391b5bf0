// The POSIX implementation of the platform layer.
#ifndef KALENDRO_PLATFORM_POSIX_PLATFORM_H_
#define KALENDRO_PLATFORM_POSIX_PLATFORM_H_

#include "platform/platform.h"

namespace kalendro {

class PosixPlatform final : public Platform {
 public:
  LocalClockReading ReadLocalClock() override;
  TimeZoneRecord ReadTimeZone() override;
  uint32_t TickCount() override;
  void Pause(uint32_t milliseconds) override;
  bool SetSystemClock(const SystemTime& time) override;
  char LocaleDecimalSeparator() override;
  FileLookup FindFileLastWrite(const char* path, PackedFileTime* packed) override;
  int32_t SetFileLastWrite(const char* path, PackedFileTime packed) override;
};

// The decimal separator of the locale `name` ("" for the one the
// environment selects) when it is one byte long; '.' when it is longer or
// the locale cannot be loaded. The process's own locale is left alone.
char DecimalSeparatorOfLocale(const char* name);

}  // namespace kalendro

#endif  // KALENDRO_PLATFORM_POSIX_PLATFORM_H_
