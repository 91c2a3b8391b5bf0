// Moments read by a pattern of conversions, the conversions of FORMATDT
// (date_format.h) with the names of any language of the data: the value
// code of PARSEDT.
//
//   ParseMoment("2005-08-26T13:45:30", "%Y-%m-%dT%H:%M:%S")   -> 38590.5732638889
//   ParseMoment("26.8.2005", "%d.%m.%Y")                      -> 38590
//   ParseMoment("20050826", "%Y%m%d")                         -> 38590
//   ParseMoment("Friday, 26 AUG. 2005", "%A, %d %b %Y")       -> 38590
//   ParseMoment("1:45:30.250 pm", "%I:%M:%S.%3N %p")          -> 0.573266782407407 (a time
//                                                                of day: day 0)
//   ParseMoment("31/12/2026", "%m/%d/%Y")  -> Fault::kTextMismatch, why kNoMonth:
//       "'31/12/2026' does not match %m/%d/%Y: 31 is no month"
//   ParseMoment("2026-02-30", "%F")        -> Fault::kTextMismatch, why kNoSuchDay:
//       "... February 2026 has no day 30"
//   ParseMoment("2026", "%Y %Q")           -> Fault::kUnknownConversion
//
// The rules:
//
//   - The whole text must match the whole pattern. A byte of the pattern
//     that is no conversion matches the same byte, except blanks: a run
//     of blanks in the pattern (spaces, tabs, %n, %t) matches one or
//     more blanks (spaces or tabs) of the text. %% matches "%".
//   - A number has 1 to its natural width of digits: 4 for %Y and %G, 3
//     for %j, 1 for %u and %w, 2 for the others (%C %y %g %m %d %e %H %I
//     %k %l %M %S %V %U %W). %3N takes exactly 3 digits (milliseconds),
//     %N 1 to 9 (a fraction of a second, rounded to the millisecond, ties
//     to even, as ISO2DT rounds). When another number conversion follows
//     directly (%Y%m%d, %H%M%S) the number takes exactly its natural
//     width, whatever its flags. %e, %k, %l and any number with the flag
//     "_" take blanks in front, at most one fewer than the width ("%e"
//     reads " 6"); before another number the blanks count in the width.
//     %s takes an optional sign and digits: seconds since 1970-01-01 GMT.
//   - Names (%b %h %B %Ob %OB for months, %a %A for weekdays, %p for the
//     day period) match any of the language's forms, wide or abbreviated,
//     in the format or the standalone form, in any letter case (code
//     point by code point: equal, or equal by simple case folding or by
//     simple upper case, so "MAYIS" reads as Turkish "Mayıs"), with or
//     without a trailing "." ("janv", "janv." and "JANVIER" are all
//     January in French; "Mar", "mar." and "march" March in English); the
//     dot is left to the pattern when a "." follows the conversion there.
//     The longest match wins; between matches of one length the
//     conversion's own form first, then the earlier month or weekday.
//   - Flags ("-", "_", "0", "^") may stand in the pattern as in FORMATDT's
//     and do not change what is read, save "_" above. %F %T %R %D
//     read as %Y-%m-%d, %H:%M:%S, %H:%M and %m/%d/%y; a failure within
//     one names the composite.
//   - Fields and ranges: month 1-12, day 1-31 (and then within its month),
//     day of the year 1-366 (and within its year), hour 0-23, hour of 12
//     1-12, minute and second 0-59 (no leap second), week 1-53 (%V) or
//     0-53 (%U %W) and within its year, weekday 1-7 (%u) or 0-6 (%w), year
//     1-9999. A field read twice must read the same value both times.
//   - The year: %Y; or %C and %y together (19 and 05 are 1905); %y alone
//     reads 69-99 as 1969-1999 and 00-68 as 2000-2068 (POSIX), and so does
//     %g for the week-numbering year; %C alone is its century's year 00
//     (20 is 2000; 00 is no year).
//   - The date comes from the first complete set of these: the ISO week
//     date (%G or %g, %V, and a weekday, Monday when none is read); the
//     day of the year (a year and %j); the week of the year (a year, %U
//     or %W, and a weekday, the week's first day when none is read: Sunday
//     for %U, Monday for %W); the calendar date (a year, %m or a month
//     name, %d or %e; month and day default to 1). Every other field read
//     must agree with that date: a weekday (%a %A %u %w) must be the
//     date's (kWeekdayMismatch), as must %j, %V, %G next to the calendar.
//   - A pattern that reads a date field but no year fails (kMissingYear):
//     PARSEDT never guesses the year. A pattern that reads no date field
//     at all reads a time of day: its answer is the fraction of the day
//     (day 0, 30 December 1899), as a time keyword answers.
//   - %V needs the week-numbering year (%G or %g; kMissingWeekYear):
//     near 1 January the calendar year is not the week's.
//   - The time: %H or %k, or %I or %l with %p: 12 AM is 0 hours, 12 PM
//     12. %I or %l without %p reads as AM (as GNU strptime reads it).
//     Next to %H, %p must agree with the hour (kDayPeriodMismatch); with
//     no hour, %p is read and has no effect. Minute, second and fraction
//     default to 0; a fraction rounded up to the next second carries
//     (into the next day at 23:59:59.9996).
//   - %s gives the moment by itself (with a fraction from %3N or %N);
//     every other field read must agree with it.
//   - The zone conversions %z, %:z and %Z are not read: like every
//     conversion FORMATDT does not know, they fail with
//     Fault::kUnknownConversion, whatever the text.
//   - The answer is the serial of the day and the time to the
//     millisecond, composed as ISO2DT composes it (a day before 30
//     December 1899 with its time subtracted, so that DECODEDT splits it
//     back). A moment outside the years 1 to 9999 fails.
//
// Every failure of the text is Fault::kTextMismatch; `why` says what and
// where, and ExplainParseFailure writes it as a sentence.
#ifndef KALENDRO_FORMATS_DATE_PARSE_H_
#define KALENDRO_FORMATS_DATE_PARSE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/result.h"
#include "core/serial_date_time.h"
#include "names/date_names.h"

namespace kalendro {

// Why a text did not read by its pattern. The sentences are those of
// ExplainParseFailure after "'TEXT' does not match PATTERN: ".
enum class ParseProblem : uint8_t {
  kNone,
  kUnknownConversion,  // "'%Q' is no conversion of PARSEDT" (the pattern's fault)
  kLiteralExpected,    // "the text has 'x' where the pattern has '-'"
  kBlankExpected,      // "the text has 'x' where the pattern has a blank"
  kNumberExpected,     // "the text has 'x' where %m needs a number"
  kNoMonthName,        // "'Foo' is no month name"
  kNoWeekdayName,      // "'Foo' is no weekday name"
  kNoDayPeriod,        // "'XM' is no day period (AM or PM)"
  kTextEnded,          // "the text ends where the pattern has '%Y'" (or "a blank")
  kTextLeftOver,       // "' extra' is left over after the pattern"
  kNoYear,             // "0 is no year"
  kNoMonth,            // "13 is no month"
  kNoDay,              // "32 is no day"
  kNoSuchDay,          // "February 2026 has no day 30"
  kNoDayOfYear,        // "367 is no day of a year", "2026 has no day 366"
  kNoHour,             // "24 is no hour", "13 is no hour of 12"
  kNoMinute,           // "60 is no minute"
  kNoSecond,           // "60 is no second"
  kNoWeek,             // "54 is no week", "2026 has no week 53"
  kNoSuchWeekday,      // "week 0 of 2023 has no Sunday"
  kNoWeekday,          // "8 is no weekday"
  kWeekdayMismatch,    // "'Tue' is not the weekday of 2026-12-31, a Thursday"
  kFieldsDisagree,     // "'2025' (%G) disagrees with the other fields, which give 2026-12-31"
  kFieldTwice,         // "'05' gives the month a second value"
  kDayPeriodMismatch,  // "'AM' does not go with the hour 14"
  kMissingYear,        // "the pattern reads a date but no year"
  kMissingWeekYear,    // "%V needs the week-numbering year (%G or %g)"
  kOutsideYears,       // "the moment lies outside the years 1 to 9999"
};

// Where and why the text stopped matching.
struct ParseFailure {
  ParseProblem problem = ParseProblem::kNone;
  size_t text_offset = 0;     // the byte of the text where the fault lies
  size_t text_length = 0;     // the bytes of the field or character at fault (0 at the end)
  size_t pattern_offset = 0;  // the conversion (its "%") or literal byte of the pattern
  size_t pattern_length = 0;
  // What the sentences name beside the text: the value read (or, for
  // kDayPeriodMismatch, the hour), the year and month it clashes with
  // (kNoSuchDay; the year alone for kNoDayOfYear, kNoWeek and
  // kNoSuchWeekday), the moment the other fields give (kWeekdayMismatch,
  // kFieldsDisagree) and a weekday, 1 = Monday (the date's for
  // kWeekdayMismatch, the one asked for in kNoSuchWeekday).
  int64_t value = 0;
  int32_t year = 0;
  int32_t month = 0;
  DayStamp moment;
  int weekday = 0;
};

// The moment the whole text gives by the pattern, as a serial. Fails with
// Fault::kUnknownConversion for a pattern with a conversion PARSEDT does
// not read (whatever the text), else with Fault::kTextMismatch; `why`
// (when given) says why and where.
Result<SerialDateTime> ParseMoment(std::string_view text, std::string_view pattern, DateNames names,
                                   ParseFailure* why = nullptr) noexcept;

// The sentence that says why, in English, written into `out` with a NUL
// (cut to the room); returns its length:
//   "'31/12/2026' does not match %m/%d/%Y: 31 is no month"
//   "'%Q' is no conversion of PARSEDT"
size_t ExplainParseFailure(const ParseFailure& why, std::string_view text, std::string_view pattern,
                           char* out, size_t capacity,
                           std::string_view keyword = "PARSEDT") noexcept;

}  // namespace kalendro

#endif  // KALENDRO_FORMATS_DATE_PARSE_H_
