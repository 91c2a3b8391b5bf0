// Moments written by a pattern of conversions, as GNU date writes them in
// the C locale, with the names of any language of the data: the value
// code of FORMATDT (a serial) and ZONEFORMAT (a wall time with its zone's
// offset and abbreviation).
//
//   FormatMoment(38590.5732667824, "%Y-%m-%dT%H:%M:%S")  -> "2005-08-26T13:45:30"
//   FormatMoment(38590.5732667824, "%A %-d %B %Y, %-I:%M %p")
//                                         -> "Friday 26 August 2005, 1:45 PM"
//   FormatMoment(38590.5732667824, "%S.%3N")             -> "30.250"
//   FormatMoment(38590, "%^B %e"), French names         -> "AOÛT 26"
//   FormatMoment(38590, "%Q")  -> Fault::kUnknownConversion, why {offset 0, length 2}
//   FormatMoment(38590, "%z")  -> Fault::kUnknownConversion (no zone: FORMATDT)
//   FormatMoment({wall 13:45:30, offset 7200, "CEST"}, "%T %z %Z")
//                                         -> "13:45:30 +0200 CEST"
//
// The moment is the serial rounded to the millisecond and split as DT2ISO
// splits it (a serial below 0 by its magnitude); it must lie in the years
// 1 to 9999 (Fault::kOutsideYears). The text is UTF-8 and at most
// kFormatTextMax (511) bytes, and never more than the caller's room less
// one byte for the terminating NUL (Fault::kTextTooLong).
//
// Conversions ("width" is the padded width; numbers are padded with zeros
// unless the table says blanks):
//
//   %Y  year, 4 digits, 0001 to 9999        %C  century (year / 100), 2 digits, 00 to 99
//   %y  year of the century, 2 digits       %G  ISO 8601 week-numbering year, 4 digits
//   %g  %G's year of the century, 2 digits  %m  month, 2 digits, 01 to 12
//   %d  day of the month, 2 digits          %e  day of the month, 2 wide, blank-padded
//   %j  day of the year, 3 digits, 001-366  %H  hour, 2 digits, 00 to 23
//   %I  hour of 12, 2 digits, 01 to 12      %k  hour, 2 wide, blank-padded, " 0" to "23"
//   %l  hour of 12, 2 wide, blank-padded    %M  minute, 2 digits
//   %S  second, 2 digits, 00 to 59          %3N milliseconds, 3 digits
//   %N  nanoseconds: the milliseconds and six zeros, 9 digits
//   %p  the day period of the language (DayPeriod): AM before noon, PM from noon
//   %a  weekday, abbreviated                %A  weekday, wide (both in the format form)
//   %b, %h  month, abbreviated              %B  month, wide (both in the format form)
//   %Ob month, abbreviated, standalone      %OB month, wide, standalone
//           (Russian: %B "марта", %OB "март", as glibc's %OB)
//   %u  weekday, 1 (Monday) to 7            %w  weekday, 0 (Sunday) to 6
//   %V  ISO 8601 week, 2 digits, 01 to 53
//   %U  week of the year, Sunday first, 00 to 53 (days before the first Sunday: 00)
//   %W  week of the year, Monday first, 00 to 53 (days before the first Monday: 00)
//   %F  %Y-%m-%d    %T  %H:%M:%S    %R  %H:%M    %D  %m/%d/%y
//   %s  seconds since 1970-01-01 00:00 GMT, rounded down (-1 for 23:59:59.500 of
//       31 December 1969), so that it goes with %S; a wall time's zone offset
//       is taken off first
//   %n  newline     %t  tab     %%  a "%"
//   Only with a zone (ZONEFORMAT; without one they are unknown conversions):
//   %z  offset east of GMT as +hhmm          %:z  as +hh:mm
//   %Z  the zone's abbreviation ("CET", "+0530")
//   An offset with seconds (a local mean time) writes them too, as DT2ISO's
//   zoned text does: +005328 and +00:53:28 (GNU date drops them: +0053).
//
// Flags, between "%" and the letter, any number of them; of "-", "_" and
// "0" the last one counts:
//   -  no padding: %-d "6", %-I "1", %-j "65", %-Y "5" (year 5)
//   _  pad with blanks: %_m " 3", %_Y "   5", %_j " 65"
//   0  pad with zeros: %0e "06", %0k "07"
//   ^  upper case, for names per code point (UpperCaseOf): %^B "MARCH", French
//      "JANVIER", %^a "FRI", %^p "PM"; on numbers it does nothing
// As GNU date has them on the other conversions: the padding flags do
// nothing on names, %p, %Z, %u, %w, %s, %n and %t, "^" nothing on
// numbers; on %z and %:z the padding flags pad the hour part (%-z "+530",
// %_z " +530"); on %F "-", "_" and "0" write the year unpadded
// ("5-03-06"), on %D they pass to its %y (%-D "03/06/5"); on %T and %R
// they do nothing. On the fractions: %-3N drops trailing zeros ("12" for
// 120 ms, "0" for none), %_3N and %_N write them as blanks ("12 ",
// "12       "); %-N keeps all nine digits.
//
// Anything else fails with Fault::kUnknownConversion and says where (the
// offset and length of the conversion in the pattern, flags included): an
// unknown letter, a "%" at the end of the pattern, a flag on %%, a field
// width other than %3N's, the E modifier, O other than on b and B, ":"
// other than on z. Every other byte of the pattern is copied as it is,
// UTF-8 or not.
#ifndef KALENDRO_FORMATS_DATE_FORMAT_H_
#define KALENDRO_FORMATS_DATE_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/result.h"
#include "core/serial_date_time.h"
#include "names/date_names.h"

namespace kalendro {

// The longest text FormatMoment writes, and the room that holds it with
// its terminating NUL.
inline constexpr size_t kFormatTextMax = 511;
inline constexpr size_t kFormatRoom = kFormatTextMax + 1;

// A wall time's zone at its moment.
struct ZoneFacts {
  int32_t offset = 0;             // seconds east of GMT
  std::string_view abbreviation;  // "CET", "+0530", as the zone data names it
};

// What FormatMoment writes: a moment split to the millisecond (its day
// number in 1 to kLastDayNumber) and, for a wall time, its zone.
struct FormatInput {
  DayStamp stamp;
  bool has_zone = false;
  ZoneFacts zone;
};

// Why a pattern wrote no text.
enum class FormatProblem : uint8_t {
  kNone,
  kUnknownConversion,  // no conversion of the table
  kZoneConversion,     // %z, %:z or %Z, with no zone to write
  kTextTooLong,        // the text would pass the room
  kOutsideYears,       // the moment lies outside the years 1 to 9999
};

// Where the pattern failed: the conversion (or, for a text too long, the
// conversion or literal byte being written) as a span of the pattern.
struct PatternFailure {
  FormatProblem problem = FormatProblem::kNone;
  size_t offset = 0;  // of its "%"
  size_t length = 0;  // up to and with its letter
  size_t limit = 0;   // for kTextTooLong: the most bytes the text could have
};

// Writes the moment by the pattern into `out` and a NUL after it; returns
// the text's length. Fails with Fault::kUnknownConversion,
// Fault::kTextTooLong or Fault::kOutsideYears, `why` (when given) saying
// which and where; `out` then holds nothing meaningful. A pattern with an
// unknown conversion fails as such even when the text ran out of room
// before it.
Result<size_t> FormatMoment(const FormatInput& in, std::string_view pattern, DateNames names,
                            char* out, size_t capacity, PatternFailure* why = nullptr) noexcept;

// The serial x, rounded to the millisecond and split as DT2ISO splits it,
// by the pattern (FORMATDT: no zone).
Result<size_t> FormatMoment(SerialDateTime x, std::string_view pattern, DateNames names, char* out,
                            size_t capacity, PatternFailure* why = nullptr) noexcept;

// The sentence that says why, in English, written into `out` with a NUL
// (cut to the room); returns its length. `keyword` names the caller:
//   kUnknownConversion  "'%Q' is no conversion of FORMATDT"
//                       "'%' at the end of the pattern is no conversion of FORMATDT"
//   kZoneConversion     "'%z' is no conversion of FORMATDT: it needs a zone"
//   kTextTooLong        "the text would be longer than 511 bytes"
//   kOutsideYears       "the date lies outside the years 1 to 9999"
size_t ExplainFormatFailure(const PatternFailure& why, std::string_view pattern, char* out,
                            size_t capacity, std::string_view keyword = "FORMATDT") noexcept;

}  // namespace kalendro

#endif  // KALENDRO_FORMATS_DATE_FORMAT_H_
