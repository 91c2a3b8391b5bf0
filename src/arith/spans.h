// The distance between two moments: spans in eight units, the breakdown
// of a difference and the age at a date.
//
// A span is the distance without a direction, so the order of the two
// moments never matters to it. Years and months are fixed averages of
// 365.25 and 30.4375 days:
//
//   SpanIn(kYears, 0, 730.5)  -> 2
//   SpanIn(kHours, 0.5, 0.25) -> 6
//   DifferenceBreakdown(26 August 2005 12:00, 14 January 2004 06:30)
//                            -> "1|7|12|5|30|0|0"
//   AgeInYears(29 February 2004, 1 March 2005) -> 1
#ifndef KALENDRO_ARITH_SPANS_H_
#define KALENDRO_ARITH_SPANS_H_

#include <cstddef>
#include <cstdint>

#include "core/arithmetic_model.h"
#include "core/serial_date_time.h"

namespace kalendro {

// The units of a span, in the order of DIFF's unit words; kNone is no
// unit at all.
enum class SpanUnit : uint8_t {
  kYears,
  kMonths,
  kWeeks,
  kDays,
  kHours,
  kMinutes,
  kSeconds,
  kMilliseconds,
  kNone,
};

// |a - b| in days, formed in extended precision and stored as a double,
// then divided or multiplied by the unit: a year is 365.25 days, a month
// 30.4375; 0 for kNone. A distance beyond the largest double fails with
// Fault::kOverflow.
inline Result<double> SpanIn(SpanUnit unit, SerialDateTime a, SerialDateTime b);

namespace span_detail {
// SpanIn of each unit, in the order of SpanUnit.
using SpanFunction = Result<double> (*)(SerialDateTime, SerialDateTime);
extern const SpanFunction kSpanFunctions[9];
}  // namespace span_detail

inline Result<double> SpanIn(SpanUnit unit, SerialDateTime a, SerialDateTime b) {
  return span_detail::kSpanFunctions[static_cast<size_t>(unit)](a, b);
}

// The difference between a fixed moment and a moving one as seven whole
// counts, all magnitudes: years, months, days, hours, minutes, seconds,
// milliseconds. How they are found is described at the definition.
struct Breakdown {
  int32_t years = 0;
  int32_t months = 0;
  int64_t days = 0;
  int32_t hours = 0;
  int32_t minutes = 0;
  int32_t seconds = 0;
  int32_t milliseconds = 0;
};
// Fails with Fault::kSpanOutside when a moment leaves the calendar (see the
// definition), and as the arithmetic model does.
Result<Breakdown> DifferenceBreakdown(SerialDateTime fixed, SerialDateTime moving);

// The completed years from the birth moment to the date; -1 when the date
// lies before the birth moment. Only the calendar dates count after that
// test, so the times of day play no further part. Fails only for a serial
// beyond the signed 64-bit range.
inline Result<int32_t> AgeInYears(SerialDateTime birth, SerialDateTime date) {
  if (date < birth) return -1;
  const Result<int64_t> birth_day = TruncateToInt64(birth);
  if (!birth_day.ok()) return birth_day.fault();
  const Result<int64_t> day = TruncateToInt64(date);
  if (!day.ok()) return day.fault();
  // The dates by the day-count method in signed 32-bit arithmetic that
  // wraps as two's complement: the proleptic Gregorian date from 1 March of
  // year 0 (t + 693900 >= 1) up to about the year 1.47 million, a fixed,
  // defined (if meaningless) date elsewhere; it never fails.
  const auto born = CivilFromDayCount<int32_t, int32_t>(Low32(birth_day.value()));
  const auto on = CivilFromDayCount<int32_t, int32_t>(Low32(day.value()));
  int64_t age = int64_t{on.year} - born.year;
  if (on.month < born.month || (on.month == born.month && on.day < born.day)) --age;
  return Low32(age);
}

}  // namespace kalendro

#endif  // KALENDRO_ARITH_SPANS_H_
