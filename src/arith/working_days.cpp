#include "arith/working_days.h"

namespace kalendro {
namespace {

// Days are counted from 1 January of year 1, a Monday, as day 0: day d is
// a working day when d mod 7 is below 5.

// The working days before day d (d >= 0).
int64_t WorkingDaysBefore(int64_t d) {
  const int64_t rest = d % 7;  // [0, 6]
  return 5 * (d / 7) + (rest < 5 ? rest : 5);
}

// The day of the working day with index k (k >= 0; day 0 has index 0).
int64_t WorkingDay(int64_t k) {
  return 7 * (k / 5) + k % 5;
}

}  // namespace

Result<int32_t> WorkingDaysBetween(SerialDateTime a, SerialDateTime b) {
  const Result<int32_t> a_day = DayNumberInYearRange(a);
  if (!a_day.ok()) return a_day.fault();
  const Result<int32_t> b_day = DayNumberInYearRange(b);
  if (!b_day.ok()) return b_day.fault();
  const int64_t first = a_day.value() - 1;
  const int64_t second = b_day.value() - 1;
  const int64_t count = first <= second ? WorkingDaysBefore(second) - WorkingDaysBefore(first)
                                        : WorkingDaysBefore(first) - WorkingDaysBefore(second);
  return static_cast<int32_t>(count);  // at most about 2.6 million
}

Result<SerialDateTime> AddWorkingDays(SerialDateTime moment, int32_t count) {
  const Result<DayStamp> split = ToDayStampInYearRange(moment);
  if (!split.ok()) return split.fault();
  if (count == 0) return moment;
  const DayStamp stamp = split.value();
  const int64_t day = stamp.day_number - 1;
  // Forward, the count-th working day after the day: the one whose
  // working days up to and including it number those up to and including
  // the day, plus count. Back, the one with as many fewer before it.
  const int64_t index =
      count > 0 ? WorkingDaysBefore(day + 1) + count - 1 : WorkingDaysBefore(day) + count;
  const int64_t reached = index >= 0 ? WorkingDay(index) + 1 : 0;
  if (reached < 1 || reached > kLastDayNumber) return Fault::kDayReachedOutside;
  return FromDayStamp(DayStamp{static_cast<int32_t>(reached), stamp.millisecond_of_day});
}

}  // namespace kalendro
