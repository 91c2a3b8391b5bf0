#include "holidays/easter.h"

#include "core/arithmetic_model.h"

namespace kalendro {

CalendarDate EasterDate(uint16_t year) {
  // Every dividend below is non-negative for every 16-bit year, so the
  // truncating division of C++ is the floor division of the method.
  const int32_t y = year;
  const int32_t g = y % 19;   // place in the 19-year lunar cycle, less one
  const int32_t c = y / 100;  // the century
  const int32_t h = (c - c / 4 - (8 * c + 13) / 25 + 19 * g + 15) % 30;
  // Days from 21 March to the Paschal full moon.
  const int32_t i = h - (h / 28) * (1 - (h / 28) * (29 / (h + 1)) * ((21 - g) / 11));
  // The full moon's weekday, 0 = Sunday.
  const int32_t j = (y + y / 4 + i + 2 - c + c / 4) % 7;
  // Days from 21 March to the Sunday on or before the full moon (-6 .. 28);
  // Easter is the Sunday a week after it.
  const int32_t l = i - j;
  const uint16_t month = Low16(3 + (l + 40) / 44);  // [3, 4]
  const uint16_t day = Low16(l + 28 - 31 * (month / 4));
  return CalendarDate{year, month, day};
}

CalendarDate OrthodoxEasterDate(uint16_t year) {
  const int32_t y = year;
  const int32_t d = (19 * (y % 19) + 15) % 30;                 // to the Paschal full moon
  const int32_t e = (2 * (y % 4) + 4 * (y % 7) - d + 34) % 7;  // on to the Sunday
  const int32_t julian_month = (d + e + 114) / 31;             // 3 or 4
  const int32_t julian_day = (d + e + 114) % 31 + 1;
  // The Julian date as a Gregorian day number: the Julian calendar runs
  // behind by y / 100 - y / 400 - 2 days in the years from March of a
  // century year on (the Easter months lie after the leap day).
  const int32_t march_first = DayNumberOfDate(CalendarDate{year, 3, 1});
  const int32_t day_of_march = julian_month == 3 ? julian_day : 31 + julian_day;
  return DateOfDayNumber(march_first + day_of_march - 1 + y / 100 - y / 400 - 2);
}

namespace {

SerialDay EasterPlus(uint16_t year, int32_t days) {
  return SerialDayOf(DayNumberOfDate(EasterDate(year)) + days);
}

}  // namespace

SerialDay EasterSunday(uint16_t year) {
  return EasterPlus(year, 0);
}
SerialDay GoodFriday(uint16_t year) {
  return EasterPlus(year, -2);
}
SerialDay PalmSunday(uint16_t year) {
  return EasterPlus(year, -7);
}
SerialDay AshWednesday(uint16_t year) {
  return EasterPlus(year, -46);
}
SerialDay Ascension(uint16_t year) {
  return EasterPlus(year, 39);
}
SerialDay WhitSunday(uint16_t year) {
  return EasterPlus(year, 49);
}

}  // namespace kalendro
