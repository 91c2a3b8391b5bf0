#include "arith/spans.h"

#include "arith/increments.h"
#include "core/arithmetic_model.h"
#include "text/errors.h"

namespace kalendro {
namespace {

constexpr Extended kDaysPerYear = 365.25L;
constexpr Extended kDaysPerMonth = 30.4375L;

// 31 December 9999 counted from 1 January of year 1 as day 1.
constexpr int32_t kLastDayNumber = 3652059;

// Longer calendar steps than these leave the calendar from any date in it.
constexpr int64_t kMaxMonthStep = 12 * 10000;

// True when x's date, as SplitDate reads it, lies from 1 January of year 1
// to 31 December 9999. Never fails.
bool DateInCalendar(SerialDateTime x) {
  if (!(x > -1.0e7 && x < 1.0e7)) return false;
  const int32_t day_number = ToDayStamp(x).day_number;
  return day_number >= 1 && day_number <= kLastDayNumber;
}

[[noreturn]] void FailOutsideCalendar() {
  throw ConversionError("a date of the span lies outside the calendar (years 1 to 9999)");
}

// One calendar step of the breakdown: moves `moving` toward `fixed` by the
// largest count of `months_per_unit`-month units, starting from `count`,
// that does not carry it past `fixed`, and returns that count. A count of 0
// leaves `moving` as it is. A step whose date would leave the calendar
// passes `fixed` when `fixed` itself lies in the calendar, and is lowered
// like any other; otherwise it fails.
int32_t CalendarStepToward(SerialDateTime fixed, SerialDateTime& moving, int64_t count,
                           int32_t months_per_unit, bool fixed_in_calendar) {
  const bool forward = moving < fixed;
  // A step this long leaves the calendar from any date in it; only a fixed
  // moment outside the calendar asks for one, and such a step fails.
  if (count > kMaxMonthStep / months_per_unit) FailOutsideCalendar();
  for (auto units = static_cast<int32_t>(count); units > 0; --units) {
    const int32_t months = (forward ? units : -units) * months_per_unit;
    SerialDateTime target;
    if (TryAddMonths(moving, months, &target)) {
      if (forward ? target <= fixed : target >= fixed) {
        moving = target;
        return units;
      }
    } else if (!fixed_in_calendar) {
      FailOutsideCalendar();
    }
  }
  return 0;
}

}  // namespace

double SpanInDays(SerialDateTime a, SerialDateTime b) {
  const Extended x = a;
  const Extended y = b;
  return StoreDouble(a >= b ? x - y : y - x);
}

double SpanInYears(SerialDateTime a, SerialDateTime b) {
  return StoreDouble(SpanInDays(a, b) / kDaysPerYear);
}

double SpanInMonths(SerialDateTime a, SerialDateTime b) {
  return StoreDouble(SpanInDays(a, b) / kDaysPerMonth);
}

double SpanInWeeks(SerialDateTime a, SerialDateTime b) {
  return StoreDouble(SpanInDays(a, b) / Extended{7});
}

double SpanInHours(SerialDateTime a, SerialDateTime b) {
  return StoreDouble(SpanInDays(a, b) * Extended{24});
}

double SpanInMinutes(SerialDateTime a, SerialDateTime b) {
  return StoreDouble(SpanInDays(a, b) * Extended{1440});
}

double SpanInSeconds(SerialDateTime a, SerialDateTime b) {
  return StoreDouble(SpanInDays(a, b) * Extended{86400});
}

double SpanInMilliseconds(SerialDateTime a, SerialDateTime b) {
  return StoreDouble(SpanInDays(a, b) * Extended{kMillisecondsPerDay});
}

// The breakdown of the difference between the fixed moment F and the
// moving moment M. The rule:
//
// 1. M moves toward F: forward when it starts earlier, backward when it
//    starts later. The counts are magnitudes and never negative.
// 2. Years: the count is the whole years of the span at 365.25 days each.
//    M moves by that many calendar years (AddYears), but a step that would
//    carry M past F is lowered by one year at a time until it does not:
//    calendar years and months are not the fixed averages.
// 3. Months: likewise, with 30.4375-day months and AddMonths.
// 4. A step whose count is 0 leaves M exactly as it is (a calendar step
//    would otherwise move a moment a hair before midnight to the next day).
// 5. What remains is counted once in whole milliseconds,
//    R = SpanInDays(F, M) x 86400000 formed in extended precision and
//    rounded to the nearest integer (ties to even); the days, hours,
//    minutes, seconds and milliseconds are the exact integer split of R.
//    So a span of exactly 5 hours 30 minutes is 5|30|0|0, never 5|29|59|999.
//
// M must lie from 1 January of year 1 to 31 December 9999, or the
// breakdown fails. A calendar step that would leave that range passes F
// when F lies in it too; when F lies outside, the step fails.
Breakdown DifferenceBreakdown(SerialDateTime fixed, SerialDateTime moving) {
  if (!DateInCalendar(moving)) FailOutsideCalendar();
  const bool fixed_in_calendar = DateInCalendar(fixed);

  Breakdown result;
  result.years = CalendarStepToward(fixed, moving, TruncateToInt64(SpanInYears(fixed, moving)), 12,
                                    fixed_in_calendar);
  result.months = CalendarStepToward(fixed, moving, TruncateToInt64(SpanInMonths(fixed, moving)), 1,
                                     fixed_in_calendar);

  const int64_t rest =
      RoundToInt64(static_cast<Extended>(SpanInDays(fixed, moving)) * kMillisecondsPerDay);
  result.days = rest / kMillisecondsPerDay;
  const auto of_day = static_cast<int32_t>(rest % kMillisecondsPerDay);
  result.hours = of_day / 3600000;
  result.minutes = of_day / 60000 % 60;
  result.seconds = of_day / 1000 % 60;
  result.milliseconds = of_day % 1000;
  return result;
}

namespace {

// The date of day count t by the day-count method in signed 32-bit
// arithmetic that wraps as two's complement: the proleptic Gregorian date
// from 1 March of year 0 (t + 693900 >= 1) up to about the year 1.47
// million, a fixed, defined (if meaningless) date elsewhere; it never
// fails.
CivilFields<int32_t> AgeDate(int32_t t) {
  return CivilFromDayCount<int32_t, int32_t>(t);
}

}  // namespace

int32_t AgeInYears(SerialDateTime birth, SerialDateTime date) {
  if (date < birth) return -1;
  const CivilFields<int32_t> born = AgeDate(Low32(TruncateToInt64(birth)));
  const CivilFields<int32_t> on = AgeDate(Low32(TruncateToInt64(date)));
  int64_t age = int64_t{on.year} - born.year;
  if (on.month < born.month || (on.month == born.month && on.day < born.day)) --age;
  return Low32(age);
}

}  // namespace kalendro
