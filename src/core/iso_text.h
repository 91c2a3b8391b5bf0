// ISO 8601 text for dates and times: writing a split serial as ISO text,
// and reading ISO text back into a day and a time of day.
//
// Written forms (the year always has four digits, 0001 to 9999):
//
//   kShortest  2005-08-26               when the time of day is 0
//              2005-08-26T13:45:30      with whole seconds
//              2005-08-26T13:45:30.250  otherwise
//   kDate      2005-08-26
//   kFull      2005-08-26T13:45:30.250  always
//   kWeek      2005-W34-5               the ISO week date
//   kSeconds   2005-08-26T00:00:00      always to the second, and
//              2005-08-26T13:45:30.250  the milliseconds when not 0
//
// Read forms, each wholly extended or wholly basic as ISO 8601 asks of a
// representation: a date as 2005-08-26, 2005-238 (ordinal) or 2005-W34-5
// (week date), or basic as 20050826; then, after "T" or one blank,
// optionally a time in the date's form, 13:45, 13:45:30 or 13:45:30.25
// after an extended date, 134530 or 134530.25 after a basic one (a
// fraction, after "." or ",", only after the seconds); and after the time
// optionally a zone designator: Z or +02 after either, +02:00 after an
// extended date, +0200 after a basic one. An offset of -00:00 reads as GMT.
//
//   "20050826T134530Z"          -> 26 August 2005 13:45:30 (all basic)
//   "2005-08-26T134530", "20050826T13:45:30", "2005-08-26T13:45+0200"
//                               -> no moment (the forms mixed)
//
//   "2005-08-26T13:45:30.2505"  -> 13:45:30.250 (ties to even)
//   "2005-08-26T23:59:59.9996"  -> 27 August 2005 00:00 (the carry)
//   "2005-08-26T24:00"          -> 27 August 2005 00:00 (end of the day)
//   "2005-08-26T01:00+02:00"    -> 25 August 2005 23:00 (in GMT)
//   " 2005-08-26", "2005-13-01", "2005-02-29", "2005-08-26T12:00:60",
//   "2005-08-26x", "2005-08-26Z" -> no moment
//
// Pure functions: nothing here reads the clock or allocates.
#ifndef KALENDRO_CORE_ISO_TEXT_H_
#define KALENDRO_CORE_ISO_TEXT_H_

#include <cstddef>
#include <string_view>

#include "core/serial_date_time.h"

namespace kalendro {

enum class IsoTextForm { kShortest, kDate, kFull, kWeek, kSeconds };

// The longest text IsoDateTimeText writes (no terminating NUL).
inline constexpr size_t kIsoTextMax = 23;

// Writes the stamp, whose day number lies in 1 to kLastDayNumber, in the
// form; returns the end of what was written.
char* IsoDateTimeText(DayStamp stamp, IsoTextForm form, char* out);

// What an ISO text says: the moment (in GMT when the text names a zone)
// and whether the text gave a time of day.
struct IsoMoment {
  DayStamp stamp;
  bool has_time = false;
};

// Reads `text` as a whole; false for any text that is not one of the read
// forms, for fields out of range (a month 13, 29 February of a common
// year, a second 60, a week 53 of a year with 52) and for a moment whose
// day, after a carry or the zone offset, lies outside the years 1 to 9999.
bool ParseIsoDateTime(std::string_view text, IsoMoment* moment);

// The digits of a decimal fraction of a second (at least one, each '0'
// to '9'; "25" is 0.25 s) rounded to the nearest millisecond, ties to
// even: 0 to 1000. ISO text and PARSEDT's %N read fractions by it.
//
//   FractionMilliseconds("25") -> 250     FractionMilliseconds("2505") -> 250
//   FractionMilliseconds("2515") -> 252   FractionMilliseconds("9996") -> 1000
constexpr int32_t FractionMilliseconds(std::string_view digits) noexcept {
  int32_t ms = 0;
  size_t taken = 0;
  for (; taken < 3 && taken < digits.size(); ++taken) ms = ms * 10 + (digits[taken] - '0');
  for (size_t i = taken; i < 3; ++i) ms *= 10;
  if (digits.size() <= 3) return ms;
  const int first_dropped = digits[3] - '0';
  bool rest_nonzero = false;
  for (size_t i = 4; i < digits.size(); ++i) rest_nonzero = rest_nonzero || digits[i] != '0';
  const bool round_up = first_dropped > 5 || (first_dropped == 5 && (rest_nonzero || ms % 2 == 1));
  return ms + (round_up ? 1 : 0);
}

// The serial of an ISO moment.
SerialDateTime SerialOfIsoMoment(IsoMoment moment);

// A moment to be written as ISO text: its stamp and the form.
struct IsoDateTime {
  DayStamp stamp;
  IsoTextForm form = IsoTextForm::kShortest;
};

// The moment of serial x in the form; Fault::kOutsideYears when its day
// (after the millisecond rounding) lies outside the years 1 to 9999.
inline Result<IsoDateTime> IsoDateTimeOf(SerialDateTime x, IsoTextForm form) {
  const Result<DayStamp> stamp = ToDayStampInYearRange(x);
  if (!stamp.ok()) return stamp.fault();
  return IsoDateTime{stamp.value(), form};
}

}  // namespace kalendro

#endif  // KALENDRO_CORE_ISO_TEXT_H_
