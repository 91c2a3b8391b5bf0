// The platform layer: everything Kalendro asks of the operating system.
//
// The date code never calls the operating system itself. It is handed a
// Platform and asks it for the local wall clock, the time zone record, the
// millisecond tick count, a pause, the setting of the system clock, the
// locale's decimal separator and a file's last-write time. There are three
// implementations: POSIX (posix_platform.cpp), Win32 (win32_platform.cpp)
// and a fake for tests and the fuzzer (fake_platform.h).
//
// The records mirror the Win32 structures the extension was designed
// around (SYSTEMTIME, TIME_ZONE_INFORMATION, the packed FAT date-time), so
// the Win32 implementation is a thin shim and the others translate to them.
#ifndef KALENDRO_PLATFORM_PLATFORM_H_
#define KALENDRO_PLATFORM_PLATFORM_H_

#include <cstdint>

namespace kalendro {

// One reading of the local (not universal) wall clock.
struct LocalClockReading {
  uint16_t year = 0;
  uint16_t month = 0;  // 1..12
  uint16_t day = 0;    // 1..31
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t millisecond = 0;
};

// The period of the time zone record that is in effect now.
enum class ZonePeriod : int32_t {
  kUnknown = 0,   // the zone has no daylight saving time
  kStandard = 1,  // standard time is in effect
  kDaylight = 2,  // daylight saving time is in effect
  kInvalid = -1,  // the system could not supply the record at all
};

// The time zone record, in minutes, with GMT = local time + bias.
// A zone one hour east of Greenwich has bias -60.
struct TimeZoneRecord {
  int32_t bias = 0;
  int32_t standard_bias = 0;
  int32_t daylight_bias = 0;
  ZonePeriod period = ZonePeriod::kUnknown;
};

// The record handed to the system clock: GMT fields, day_of_week 0 = Sunday.
struct SystemTime {
  uint16_t year = 0;
  uint16_t month = 0;
  uint16_t day_of_week = 0;
  uint16_t day = 0;
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t milliseconds = 0;
};

// A file's last-write time in the packed FAT form, as PackFatDateTime of
// civil/civil.h lays it out: the date word in the high 16 bits (day 0-4,
// month 5-8, year - 1980 9-15), the time word in the low 16 bits
// (second / 2 0-4, minute 5-10, hour 11-15).
using PackedFileTime = uint32_t;

// What a directory search for a path found.
enum class FileLookup {
  kFound,        // a file matched; its local packed time was written
  kNoMatch,      // nothing matches the path
  kDirectory,    // the first match is a directory
  kNotPackable,  // its time lies outside 1980 to 2107 in local time
};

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
