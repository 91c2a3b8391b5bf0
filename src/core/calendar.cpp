/*
 * Works out ISO weeks and weekdays from day numbers; the week's Thursday settles both its year and
 * its number.
 */
#include "core/calendar.h"

namespace kalendro {

int IsoWeekOfLastDecember(uint16_t year) {
  // 31 December never precedes week 1, so IsoWeekOfDate cannot call back here.
  return IsoWeekOfDate(CalendarDate{year, 12, 31});
}

SerialDay IsoWeekOneStart(uint16_t year) {
  const int32_t new_year = DaysBeforeYear(year) + 1;
  return SerialDayOf(new_year + kWeekOneOffsets[NewYearWeekday(year)]);
}

IsoWeekDate IsoWeekDateOfDayNumber(int32_t day_number) {
  // Day number 1 is a Monday; a week belongs to the year of its Thursday.
  const int weekday = WeekdayOfDayNumber(day_number);  // [1, 7]
  const int32_t thursday = day_number - weekday + 4;   // [4, kLastDayNumber + 3]
  // 31 December 9999 is a Friday, so its Thursday stays within 9999.
  const uint16_t year = DateOfDayNumber(thursday).year;
  const int32_t new_year = DaysBeforeYear(year) + 1;
  // For 3 January 2021 the Thursday is 31 December 2020: 365 / 7 + 1 = 53.
  return IsoWeekDate{year, (thursday - new_year) / 7 + 1, weekday};
}

int32_t IsoWeekYear(CalendarDate date) {
  return IsoWeekDateOfDayNumber(DayNumberOfDate(date)).year;
}

int WeekdayOfDate(CalendarDate date, WeekdayNumbering numbering) {
  const int monday_first = WeekdayOfDayNumber(DayNumberOfDate(date));
  if (numbering == WeekdayNumbering::kMondayFirst) return monday_first;
  return monday_first == 7 ? 1 : monday_first + 1;
}

}  // namespace kalendro
