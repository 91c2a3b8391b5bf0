#include "arith/spans.h"

#include <cmath>

#include "arith/increments.h"
#include "core/arithmetic_model.h"

namespace kalendro {
namespace {

constexpr Extended kDaysPerYear = 365.25L;
constexpr Extended kDaysPerMonth = 30.4375L;

// Longer calendar steps than these leave the calendar from any date in it.
constexpr int64_t kMaxMonthStep = 12 * 10000;

// True when x's date, as SplitDate reads it, lies from 1 January of year 1
// to 31 December 9999. Never fails.
bool DateInCalendar(SerialDateTime x) {
  return DayNumberInYearRange(x).ok();
}

// The moving moment of a breakdown and its date as SplitDate reads it,
// which the calendar steps share: a step that lands on a date it composed
// knows that date without splitting the moment again.
struct MovingMoment {
  SerialDateTime value;
  int32_t day_number;  // ToDayStamp(value).day_number
  CalendarDate date;   // the date of day_number, once `dated`
  bool dated;
};

// Whether the fixed moment's date lies in the calendar, asked only when a
// step leaves it (DateInCalendar never fails, so asking late changes
// nothing).
class FixedInCalendar {
 public:
  explicit FixedInCalendar(SerialDateTime fixed) : fixed_(fixed) {}
  bool operator()() {
    if (known_ == 0) known_ = DateInCalendar(fixed_) ? 1 : -1;
    return known_ > 0;
  }

 private:
  SerialDateTime fixed_;
  int known_ = 0;
};

// One calendar step of the breakdown: moves `moving` toward `fixed` by the
// largest count of `months_per_unit`-month units, starting from `count`,
// that does not carry it past `fixed`, and returns that count. A count of 0
// leaves `moving` as it is. A step whose date would leave the calendar
// passes `fixed` when `fixed` itself lies in the calendar, and is lowered
// like any other; otherwise it fails. Each trial is AddMonths from the
// moving moment's date and time of day, found once for all of them.
template <int32_t kMonthsPerUnit>
Result<int32_t> CalendarStepToward(SerialDateTime fixed, MovingMoment& moving, int64_t count,
                                   FixedInCalendar& fixed_in_calendar) {
  const bool forward = moving.value < fixed;
  // A step this long leaves the calendar from any date in it; only a fixed
  // moment outside the calendar asks for one, and such a step fails.
  if (count > kMaxMonthStep / kMonthsPerUnit) return Fault::kSpanOutside;
  if (count <= 0) return 0;
  if (!moving.dated) {
    moving.date = DateOfDayNumber(moving.day_number);
    moving.dated = true;
  }
  const Extended time_of_day = TimeOfDayOf(moving.value);
  for (auto units = static_cast<int32_t>(count); units > 0; --units) {
    const int32_t months = (forward ? units : -units) * kMonthsPerUnit;
    CalendarDate reached;
    if (MonthStepDate(moving.date, months, &reached)) {
      const int32_t whole = DaysFromCivil(reached.year, reached.month, reached.day);
      // A day of the calendar and a time of day: finite, and near.
      const SerialDateTime target = MonthStepMoment(whole, time_of_day).value();
      if (forward ? target <= fixed : target >= fixed) {
        moving.value = target;
        // The target's date is the date reached unless its time of day
        // brings the millisecond rounding to the next day.
        moving.day_number = DayNumberOf(target).value();
        moving.date = reached;
        moving.dated = moving.day_number == whole + kEpochDayNumber;
        return units;
      }
    } else if (!fixed_in_calendar()) {
      return Fault::kSpanOutside;
    }
  }
  return 0;
}

// |a - b| in days, as SpanIn measures it before the unit.
inline Result<double> SpanInDays(SerialDateTime a, SerialDateTime b) {
  const Extended x = a;
  const Extended y = b;
  return StoreDouble(a >= b ? x - y : y - x);
}

// The whole units of the day span, toward zero.
inline Result<int64_t> WholeUnits(SerialDateTime a, SerialDateTime b, Extended days_per_unit) {
  const Result<double> days = SpanInDays(a, b);
  if (!days.ok()) return days.fault();
  const Result<double> units = StoreDouble(days.value() / days_per_unit);
  if (!units.ok()) return units.fault();
  return TruncateToInt64(units.value());
}

}  // namespace

namespace {

// The day span, already a double, divided or multiplied by the unit.
template <Extended (*kScale)(Extended)>
Result<double> SpanScaled(SerialDateTime a, SerialDateTime b) {
  const Result<double> days = SpanInDays(a, b);
  if (!days.ok()) return days;
  return StoreDouble(kScale(days.value()));
}
constexpr Extended Years(Extended days) {
  return days / kDaysPerYear;
}
constexpr Extended Months(Extended days) {
  return days / kDaysPerMonth;
}
constexpr Extended Weeks(Extended days) {
  return days / Extended{7};
}
constexpr Extended Hours(Extended days) {
  return days * Extended{24};
}
constexpr Extended Minutes(Extended days) {
  return days * Extended{1440};
}
constexpr Extended Seconds(Extended days) {
  return days * Extended{86400};
}
constexpr Extended Milliseconds(Extended days) {
  return days * Extended{kMillisecondsPerDay};
}

Result<double> NoSpan(SerialDateTime, SerialDateTime) {
  return 0.0;
}

}  // namespace

const span_detail::SpanFunction span_detail::kSpanFunctions[9] = {
    SpanScaled<Years>,   SpanScaled<Months>,       SpanScaled<Weeks>,
    SpanInDays,          SpanScaled<Hours>,        SpanScaled<Minutes>,
    SpanScaled<Seconds>, SpanScaled<Milliseconds>, NoSpan,
};
static_assert(static_cast<size_t>(SpanUnit::kNone) == 8);

// The breakdown of the difference between the fixed moment F and the
// moving moment M. The rule:
//
// 1. M moves toward F: forward when it starts earlier, backward when it
//    starts later. The counts are magnitudes and never negative.
// 2. Years: the count is the whole years of the span at 365.25 days each.
//    M moves by that many calendar years (AddMonths of 12 each), but a step that would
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
Result<Breakdown> DifferenceBreakdown(SerialDateTime fixed, SerialDateTime moving) {
  const Result<int32_t> day_number = DayNumberInYearRange(moving);
  if (!day_number.ok()) return Fault::kSpanOutside;
  MovingMoment m{moving, day_number.value(), {}, false};
  FixedInCalendar fixed_in_calendar(fixed);

  Breakdown result;
  const Result<int64_t> whole_years = WholeUnits(fixed, m.value, kDaysPerYear);
  if (!whole_years.ok()) return whole_years.fault();
  const Result<int32_t> years =
      CalendarStepToward<12>(fixed, m, whole_years.value(), fixed_in_calendar);
  if (!years.ok()) return years.fault();
  const Result<int64_t> whole_months = WholeUnits(fixed, m.value, kDaysPerMonth);
  if (!whole_months.ok()) return whole_months.fault();
  const Result<int32_t> months =
      CalendarStepToward<1>(fixed, m, whole_months.value(), fixed_in_calendar);
  if (!months.ok()) return months.fault();
  result.years = years.value();
  result.months = months.value();

  const Result<double> span = SpanInDays(fixed, m.value);
  if (!span.ok()) return span.fault();
  const Result<int64_t> rest =
      RoundToInt64(static_cast<Extended>(span.value()) * kMillisecondsPerDay);
  if (!rest.ok()) return rest.fault();
  // A span is never negative: the split is unsigned.
  const auto magnitude = static_cast<uint64_t>(rest.value());
  result.days = static_cast<int64_t>(magnitude / kMillisecondsPerDay);
  const auto of_day = static_cast<uint32_t>(magnitude % kMillisecondsPerDay);
  result.hours = static_cast<int32_t>(of_day / 3600000);
  result.minutes = static_cast<int32_t>(of_day / 60000 % 60);
  result.seconds = static_cast<int32_t>(of_day / 1000 % 60);
  result.milliseconds = static_cast<int32_t>(of_day % 1000);
  return result;
}

}  // namespace kalendro
