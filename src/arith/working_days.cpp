#include "arith/working_days.h"

#include <algorithm>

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

Result<WorkingWeek> WeekendOfCode(int code) {
  // Codes 1 to 7 take two days, the first Saturday for code 1 and a day
  // later for each code after it; codes 11 to 17 one, Sunday for 11.
  if (code >= 1 && code <= 7) {
    return WorkingWeek{static_cast<uint8_t>((1u << ((code + 4) % 7)) | (1u << ((code + 5) % 7)))};
  }
  if (code >= 11 && code <= 17) return WorkingWeek{static_cast<uint8_t>(1u << ((code - 5) % 7))};
  return Fault::kNotAWeekend;
}

Result<WorkingWeek> WeekendOfDays(uint8_t days_off) {
  if ((days_off & 0x7F) == 0x7F) return Fault::kNoWorkingDay;
  return WorkingWeek{static_cast<uint8_t>(days_off & 0x7F)};
}

HolidaySet SortedHolidays(std::span<int32_t> days) {
  // Lists are mostly written in order; those need no sort.
  if (!std::is_sorted(days.begin(), days.end())) std::sort(days.begin(), days.end());
  const auto end = std::unique(days.begin(), days.end());
  return HolidaySet{days.first(static_cast<size_t>(end - days.begin()))};
}

Result<int32_t> NetworkDays(SerialDateTime start, SerialDateTime end, WorkingWeek week,
                            HolidaySet holidays) {
  const Result<int32_t> start_day = DayNumberInYearRange(start);
  if (!start_day.ok()) return start_day.fault();
  const Result<int32_t> end_day = DayNumberInYearRange(end);
  if (!end_day.ok()) return end_day.fault();
  const int32_t first = std::min(start_day.value(), end_day.value());
  const int32_t last = std::max(start_day.value(), end_day.value());
  const WeekCount count(week);
  // The working days of indices first - 1 to last - 1, then less each
  // holiday of the span on a working day.
  int64_t days = count.WorkingBefore(last) - count.WorkingBefore(first - 1);
  const auto from = std::lower_bound(holidays.days.begin(), holidays.days.end(), first);
  for (auto at = from; at != holidays.days.end() && *at <= last; ++at) {
    if (count.IsWorkingDay(*at)) --days;
  }
  // At most about 3.65 million.
  return static_cast<int32_t>(start_day.value() <= end_day.value() ? days : -days);
}

Result<SerialDay> WorkdayAfter(SerialDateTime start, int32_t days, WorkingWeek week,
                               HolidaySet holidays) {
  const Result<int32_t> start_day = DayNumberInYearRange(start);
  if (!start_day.ok()) return start_day.fault();
  const int32_t from = start_day.value();
  if (days == 0) return SerialDayOf(from);
  const WeekCount count(week);
  const std::span<const int32_t> list = holidays.days;
  int64_t reached;
  if (days > 0) {
    // The days-th working day after the day, as if there were no
    // holidays; then each holiday from the day on that the span up to the
    // day reached holds, in order, on a working day, moves it on by one
    // working day. A holiday the move passes comes later in the list, so
    // each is met once.
    reached = count.WorkingDay(count.WorkingBefore(from) + days - 1);
    if (reached > kLastDayNumber) return Fault::kDayReachedOutside;
    for (auto at = std::upper_bound(list.begin(), list.end(), from);
         at != list.end() && *at <= reached; ++at) {
      if (count.IsWorkingDay(*at)) reached = count.NextWorkingDay(reached);
    }
    if (reached > kLastDayNumber) return Fault::kDayReachedOutside;
  } else {
    // Likewise back, the holidays before the day from the latest one.
    const int64_t k = count.WorkingBefore(from - 1) + days;
    if (k < 0) return Fault::kDayReachedOutside;
    reached = count.WorkingDay(k);
    for (auto at = std::lower_bound(list.begin(), list.end(), from);
         at != list.begin() && at[-1] >= reached; --at) {
      if (!count.IsWorkingDay(at[-1])) continue;
      reached = count.PreviousWorkingDay(reached);
      if (reached < 1) return Fault::kDayReachedOutside;
    }
  }
  return SerialDayOf(static_cast<int32_t>(reached));
}

}  // namespace kalendro
