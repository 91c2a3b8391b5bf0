// The plain records the platform answers with: a reading of the local
// clock, the time zone record, the setting handed to the system clock and
// a file's packed last-write time. They are values with no behaviour, so
// the date and zone code can take them without knowing the platform.
#ifndef KALENDRO_PLATFORM_RECORDS_H_
#define KALENDRO_PLATFORM_RECORDS_H_

#include <cstddef>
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

// What reading a file of the system's compiled zone data found: whether
// there is such a file (a regular one), its whole size, and how many of its
// first bytes were read (all of them when `read == size`).
struct ZoneFileRead {
  bool found = false;
  size_t size = 0;
  size_t read = 0;
};

}  // namespace kalendro

#endif  // KALENDRO_PLATFORM_RECORDS_H_
