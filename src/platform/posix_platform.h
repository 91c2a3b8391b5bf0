// The POSIX implementation of the platform layer.
#ifndef KALENDRO_PLATFORM_POSIX_PLATFORM_H_
#define KALENDRO_PLATFORM_POSIX_PLATFORM_H_

#include <cstddef>
#include <ctime>
#include <string_view>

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
  ZoneFileRead ReadZoneFile(const char* name, unsigned char* out, size_t capacity) override;
  size_t LocalZoneName(char* out, size_t capacity) override;
  // The host speaks UTF-8: the texts are copied as they are.
  bool HostTextIsUtf8() override { return true; }
  Result<size_t> HostTextOfUtf8(std::string_view utf8, char* out, size_t capacity) override {
    return CopiedText(utf8, out, capacity);
  }
  Result<size_t> Utf8OfHostText(std::string_view text, char* out, size_t capacity) override {
    return CopiedText(text, out, capacity);
  }
};

// The zone name in the text of TZ, or in the target of the /etc/localtime
// link: a leading ':' dropped, and of a text with "zoneinfo/" in it, what
// follows the last one (and a "posix/" or "right/" after it); any other
// text as it is, but for a path (from '/' or '.'), which names none.
//
//   ":Europe/Berlin"                                -> "Europe/Berlin"
//   "/usr/share/zoneinfo/America/New_York"          -> "America/New_York"
//   "../usr/share/zoneinfo/posix/Asia/Tokyo"        -> "Asia/Tokyo"
//   "CET-1CEST,M3.5.0,M10.5.0/3"                    -> as it is
//   "/etc/zones/berlin"                             -> ""
std::string_view ZoneNameOfSetting(std::string_view setting);

// The time zone record as it reads at `moment` in the zone that TZ (else
// the system zone) selects; ReadTimeZone is ZoneRecordAt(now).
//
// Bias is minus the zone's standard offset in minutes, DaylightBias minus
// the difference between its daylight and standard offsets, StandardBias 0.
// The period is daylight or standard as the C library flags `moment`
// (tm_isdst) when the zone has daylight time somewhere in that local
// year, and unknown when it has none. While daylight time is in effect the
// standard offset is that of the nearest standard time in the same local
// year. The C library's flags are followed as they are: Irish winter time,
// which the zone data marks as daylight time with a negative shift, reads
// as daylight time with DaylightBias +60.
//
//   Europe/Berlin in July      {-60, 0, -60, daylight}
//   Australia/Sydney in July   {-600, 0, -60, standard}
//   Asia/Kolkata               {-330, 0, 0, unknown}
TimeZoneRecord ZoneRecordAt(time_t moment);

// True when the file name `name` matches `pattern`, in which * stands for
// any run of bytes (the empty one included) and ? for exactly one byte;
// every other byte, brackets and backslashes among them, stands for
// itself. Names are compared byte for byte and case-sensitively, as the
// file system does. A pattern with at most one * costs time linear in the
// name; in general at most the product of the two lengths.
bool WildcardMatches(const char* pattern, const char* name);

// The decimal separator of the locale `name` ("" for the one the
// environment selects) when it is one byte long; '.' when it is longer or
// the locale cannot be loaded. The process's own locale is left alone.
char DecimalSeparatorOfLocale(const char* name);

}  // namespace kalendro

#endif  // KALENDRO_PLATFORM_POSIX_PLATFORM_H_
