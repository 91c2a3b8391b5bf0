// The platform layer: everything Kalendro asks of the operating system.
//
// The date code never calls the operating system itself. It is handed a
// Platform and asks it for the local wall clock, the time zone record, the
// millisecond tick count, a pause, the setting of the system clock, the
// locale's decimal separator and a file's last-write time. There are three
// implementations: POSIX (posix_platform.cpp), Win32 (win32_platform.cpp)
// and a fake for tests and the fuzzer (fake_platform.h).
//
// The records it answers with (platform/records.h) mirror the Win32
// structures the extension was designed around (SYSTEMTIME,
// TIME_ZONE_INFORMATION, the packed FAT date-time), so the Win32
// implementation is a thin shim and the others translate to them. Only the
// keyword layer holds a Platform; the date code is handed its readings as
// values.
#ifndef KALENDRO_PLATFORM_PLATFORM_H_
#define KALENDRO_PLATFORM_PLATFORM_H_

#include <cstdint>

#include "platform/records.h"

namespace kalendro {

class Platform {
 public:
  virtual ~Platform() = default;

  // One reading of the local wall clock.
  virtual LocalClockReading ReadLocalClock() = 0;

  // The time zone record with the period in effect now, read afresh.
  virtual TimeZoneRecord ReadTimeZone() = 0;

  // Milliseconds since the system started, wrapping modulo 2^32.
  virtual uint32_t TickCount() = 0;

  // Pauses the calling thread for `milliseconds`.
  virtual void Pause(uint32_t milliseconds) = 0;

  // Sets the system clock to the GMT moment `time`. Returns true when the
  // system accepted it.
  virtual bool SetSystemClock(const SystemTime& time) = 0;

  // The locale's decimal separator when it is one character, else '.'.
  virtual char LocaleDecimalSeparator() = 0;

  // Looks the path up as a directory search does (wildcards * and ? in its
  // last component) and, for a file, writes its last-write time converted
  // to local time and packed.
  virtual FileLookup FindFileLastWrite(const char* path, PackedFileTime* packed) = 0;

  // Opens the existing file `path` for writing (never creating or changing
  // its contents), sets its last-write time from the packed local time, and
  // closes it again. Returns 0 or the system's nonzero error code.
  virtual int32_t SetFileLastWrite(const char* path, PackedFileTime packed) = 0;
};

// The platform of the operating system the library was built for.
Platform& SystemPlatform();

}  // namespace kalendro

#endif  // KALENDRO_PLATFORM_PLATFORM_H_
