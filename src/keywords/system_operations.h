// The operations of the keywords that act on the system through the
// platform: the tick count, the pause, the decimal separator, the system
// clock and files' last-write times. The date and zone work they need is
// the value code's; what they add is the platform's part and its failures.
//
//   Uptime                 the tick count, 0 to 4294967295
//   Wait(1010)             a pause of 1000 ms, then 1
//   DecimalSeparatorOf(",")  ','        DecimalSeparatorOf("5") -> Fault::kBadSeparator
//   SetClockToLocal        the clock set to the local moment: true, or
//                          Fault::kClockRefused
//   FileLastWriteSerial("report.txt")  38590.6060648148
//   SetFileLastWriteTime   0 or the system's error number
//   ZoneDataVersionOf      "2026f"
//   LocalZoneOf            "Europe/Berlin" (TZ=:europe/berlin, or /etc/localtime
//                          a link to /usr/share/zoneinfo/Europe/Berlin),
//                          "Europe/Berlin" (the DLL, Windows zone "W. Europe
//                          Standard Time"), "" (TZ=CET-1CEST, no name)
#ifndef KALENDRO_KEYWORDS_SYSTEM_OPERATIONS_H_
#define KALENDRO_KEYWORDS_SYSTEM_OPERATIONS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/result.h"
#include "core/serial_date_time.h"
#include "keywords/zone_sources.h"
#include "platform/platform.h"

namespace kalendro {

// The room for a path and its NUL; a longer path names no file (the
// POSIX path limit, NUL included).
inline constexpr size_t kPathBufferSize = 4096;

// Milliseconds since the system started, wrapping modulo 2^32.
uint32_t Uptime(Platform& platform);

// Pauses for milliseconds - 10 (not at all below 10, the empty argument's
// 0 included), then answers 1.
int32_t Wait(int32_t milliseconds, Platform& platform);

// The first character of `text` as the decimal separator. A separator
// that could be read as part of a number (a digit, a sign, an exponent
// letter), a blank or a control byte would make the number texts read
// back as other numbers ("3859005" for 38590.5 with "0"): those fail with
// Fault::kBadSeparator, the empty text with Fault::kNoSeparator.
Result<char> DecimalSeparatorOf(std::string_view text);

// Sets the system clock to the local moment `local`: GMT is local time
// plus the bias of the period in effect now, a step of whole minutes.
// True when the system accepted it, else Fault::kClockRefused.
Result<bool> SetClockToLocal(SerialDateTime local, const TimeZoneRecord& zone, Platform& platform);

// The serial of the local last-write time of the first entry matching
// `path` (the platform's directory search: * and ? in the last
// component). Fails with Fault::kNoFileMatch for an empty or too long
// path and no match, Fault::kIsDirectory, Fault::kNotPackable for a time
// outside 1980 to 2107.
Result<SerialDateTime> FileLastWriteSerial(std::string_view path, Platform& platform);

// Sets the last-write time of the existing file `path` to the local
// moment `local`, to the even second below; 0 on success, else the
// platform's nonzero error code (ENAMETOOLONG for a path too long for the
// buffer).
Result<int32_t> SetFileLastWriteTime(std::string_view path, SerialDateTime local,
                                     Platform& platform);

// The version of the zone data that answers (ZoneSources::Version).
std::string_view ZoneDataVersionOf(ZoneSources& zones, Platform& platform);

// The host's zone as a name of the catalog: the name the system gives as
// the catalog spells it, or for a Windows name the tz Zone it maps to; the
// empty text when the system names no zone, or one the catalog lacks.
std::string_view LocalZoneOf(Platform& platform);

}  // namespace kalendro

#endif  // KALENDRO_KEYWORDS_SYSTEM_OPERATIONS_H_
