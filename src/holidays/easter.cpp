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
