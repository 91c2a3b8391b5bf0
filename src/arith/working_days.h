// Working days: Monday to Friday with no holidays (WorkingDaysBetween,
// AddWorkingDays), and any working week with a set of holidays, counted
// as spreadsheets count them (NetworkDays, WorkdayAfter).
//
// Every operation works on the days of serials as ToDayStamp splits them
// (a value below 0 by magnitude, -1.25 being 29 December 1899) and counts
// in constant time, whole weeks times the working days of a week plus the
// days of the last part week, never walking the days; the holidays add a
// step for each holiday that the span holds.
//
//   WorkingDaysBetween(Friday, the Monday after)     -> 1, in either order
//   WorkingDaysBetween(Monday, the Monday after)     -> 5
//   AddWorkingDays(Saturday 27 August 2005 12:00, 1) -> Monday 29 August 12:00
//   AddWorkingDays(Saturday 27 August 2005, -1)      -> Friday 26 August
//
//   NetworkDays(Friday 26 August 2005, Friday 2 September, kSaturdaySunday, {})  -> 6
//   NetworkDays(Friday 2 September 2005, Friday 26 August, kSaturdaySunday, {})  -> -6
//   NetworkDays(Monday 21 December 2026, Friday 1 January 2027, kSaturdaySunday,
//               {25 December 2026, 1 January 2027})                             -> 8
//   WorkdayAfter(Thursday 24 December 2026, 1, kSaturdaySunday,
//                {25 December 2026})                                            -> Monday 28
//   WorkdayAfter(Friday 26 August 2005, 1, WeekendOfCode(7) (Friday, Saturday), {})
//                                                                               -> Sunday 28
//   WorkdayAfter(Saturday 27 August 2005, 0, ...)                              -> Saturday 27
#ifndef KALENDRO_ARITH_WORKING_DAYS_H_
#define KALENDRO_ARITH_WORKING_DAYS_H_

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/result.h"
#include "core/serial_date_time.h"

namespace kalendro {

// The working days from the earlier date, counted, up to the later date,
// not counted; the times of day are ignored. Fails with
// Fault::kOutsideYears when either date lies outside the years 1 to 9999.
Result<int32_t> WorkingDaysBetween(SerialDateTime a, SerialDateTime b);

// The moment moved by `count` working days, forward for a positive count
// and back for a negative one, landing on a working day; its time of day
// is kept to the millisecond and composed with the new day by the sign
// convention of FromDayStamp. A count of 0 gives the moment unchanged.
// Fails with Fault::kOutsideYears when the moment, and with
// Fault::kDayReachedOutside when the day reached, lies outside the years
// 1 to 9999.
Result<SerialDateTime> AddWorkingDays(SerialDateTime moment, int32_t count);

// The days of no work of a week: bit d set for weekday d, 0 = Monday to
// 6 = Sunday. Never all seven: WeekendOfCode and WeekendOfDays make none
// such, and the operations below take a week with a working day.
struct WorkingWeek {
  uint8_t weekend = 0;
};
inline constexpr WorkingWeek kSaturdaySunday{0b110'0000};

// The counting of any working week, on the same count of days: day index
// i is day number i + 1, and index 0, 1 January of year 1, a Monday.
// Index i is weekday i mod 7 (0 = Monday), the bit of that weekday in the
// weekend. The operations with holidays (here and with the public
// holidays of regions) count their weeks by it.
//
//   WeekCount(kSaturdaySunday).WorkingBefore(7)  -> 5 (day numbers 1 to 7)
//   WeekCount(kSaturdaySunday).WorkingDay(5)     -> 8 (the second Monday)
class WeekCount {
 public:
  // The week's tables, in one pass over its days (the build may have no
  // population-count instruction, and a call of the library's costs more).
  explicit WeekCount(WorkingWeek week) noexcept : weekend_(week.weekend) {
    int working = 0;
    for (int d = 0; d < 7; ++d) {
      before_[d] = static_cast<uint8_t>(working);
      if ((weekend_ >> d & 1u) == 0) position_[working++] = static_cast<uint8_t>(d);
    }
    per_week_ = working;
  }

  // Whether weekday d (0 = Monday) is a working day.
  bool IsWorkingWeekday(int d) const { return (weekend_ >> d & 1u) == 0; }
  bool IsWorkingDay(int64_t day_number) const {
    return IsWorkingWeekday(static_cast<int>((day_number - 1) % 7));
  }

  // The working days among the indices below i (i >= 0): those on or
  // before day number i.
  int64_t WorkingBefore(int64_t i) const { return i / 7 * per_week_ + before_[i % 7]; }

  // The day number of working day k (k >= 0), counted from index 0.
  int64_t WorkingDay(int64_t k) const { return 7 * (k / per_week_) + position_[k % per_week_] + 1; }

  // The first working day after day number d (d >= 0), and the last one
  // before it (d >= 1), or a day number below 1 where there is none.
  int64_t NextWorkingDay(int64_t d) const { return WorkingDay(WorkingBefore(d)); }
  int64_t PreviousWorkingDay(int64_t d) const {
    const int64_t k = WorkingBefore(d - 1) - 1;
    return k >= 0 ? WorkingDay(k) : 0;
  }

 private:
  unsigned weekend_;
  int per_week_;
  uint8_t before_[7] = {};    // the working weekdays before each weekday
  uint8_t position_[7] = {};  // the weekday of each working weekday, in order
};

// The weekend of a spreadsheet's weekend code: 1 Saturday and Sunday, 2
// Sunday and Monday, 3 Monday and Tuesday, ... 7 Friday and Saturday; 11
// Sunday alone, 12 Monday, ... 17 Saturday. Any other code fails with
// Fault::kNotAWeekend.
//
//   WeekendOfCode(1) -> {0b110'0000}   WeekendOfCode(2) -> {0b100'0001}
//   WeekendOfCode(11) -> {0b100'0000}  WeekendOfCode(17) -> {0b010'0000}
Result<WorkingWeek> WeekendOfCode(int code);

// The weekend of seven flags (bit 0 Monday to bit 6 Sunday, set for no
// work); all seven set leave no working day and fail with
// Fault::kNoWorkingDay.
Result<WorkingWeek> WeekendOfDays(uint8_t days_off);

// Holidays: day numbers in ascending order, each once, as
// SortedHolidays leaves them. A holiday on a day of the weekend is simply
// not a working day; holidays outside the span count for nothing. (The
// public holidays of regions are rules, not days: holidays/holiday_counts.h
// counts them beside these.)
struct HolidaySet {
  std::span<const int32_t> days;
};

// The day numbers sorted in place, each kept once: the set of the first
// so many of them (the rest unspecified). Allocates nothing.
//
//   {732190, 732186, 732190} -> {732186, 732190}
HolidaySet SortedHolidays(std::span<int32_t> days);

// The working days from start's day to end's day, both counted: negative
// when start is the later day, 1 or 0 for the same day twice. The times of
// day are ignored. Fails with Fault::kOutsideYears when either day lies
// outside the years 1 to 9999.
Result<int32_t> NetworkDays(SerialDateTime start, SerialDateTime end, WorkingWeek week,
                            HolidaySet holidays);

// The day `days` working days after start's day (before it when negative),
// start's day not counted: always a working day but for `days` 0, which
// gives start's day as it is. The answer is a whole day. Fails with
// Fault::kOutsideYears when start's day, and with Fault::kDayReachedOutside
// when the day reached, lies outside the years 1 to 9999.
Result<SerialDay> WorkdayAfter(SerialDateTime start, int32_t days, WorkingWeek week,
                               HolidaySet holidays);

}  // namespace kalendro

#endif  // KALENDRO_ARITH_WORKING_DAYS_H_
