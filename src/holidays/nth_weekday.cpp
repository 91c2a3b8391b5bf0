#include "holidays/nth_weekday.h"

#include "core/arithmetic_model.h"

namespace kalendro {

Result<SerialDay> NthWeekdayDate(uint16_t year, uint16_t month, uint16_t weekday,
                                 uint16_t occurrence) {
  const int32_t first = DayNumberOfDate(CalendarDate{year, month, 1});
  const auto first_weekday = static_cast<uint16_t>(WeekdayOfDayNumber(first));
  // 16-bit arithmetic that wraps: a wrapped day is just an invalid one.
  const uint16_t weeks_on = Low16(7 * (int32_t{occurrence} - 1));
  const uint16_t day = weekday >= first_weekday
                           ? Low16(int32_t{weekday} - first_weekday + 1 + weeks_on)
                           : Low16(int32_t{weekday} - first_weekday + 8 + weeks_on);
  if (day < 1 || day > MonthLength(year, month)) return Fault::kNoSuchDay;
  return SerialDayOf(first + day - 1);
}

SerialDay LastWeekdayDate(uint16_t year, uint16_t month, uint16_t weekday) {
  const int32_t last =
      DayNumberOfDate(CalendarDate{year, month, static_cast<uint16_t>(MonthLength(year, month))});
  const int last_weekday = WeekdayOfDayNumber(last);
  return SerialDayOf(last - (last_weekday - weekday + 7) % 7);  // back [0, 6] days
}

SerialDay Thanksgiving(uint16_t year) {
  return NthWeekdayDate(year, 11, 4, 4).value();  // every November has four Thursdays
}

SerialDay LaborDay(uint16_t year) {
  return NthWeekdayDate(year, 9, 1, 1).value();
}

}  // namespace kalendro
