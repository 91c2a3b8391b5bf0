// Gregorian Easter Sunday and the feasts at fixed distances from it.
//
// Easter is found by Oudin's method (1940) with the lunar correction
// (8 C + 13) div 25, for the years 1 to 9999 (the keyword layer tests the
// year); the result is the day's whole-day serial:
//
//   EasterSunday(2005) -> 27 March 2005     AshWednesday(2005) -> 9 February
//   EasterSunday(1818) -> 22 March 1818     EasterSunday(1943) -> 25 April
#ifndef KALENDRO_HOLIDAYS_EASTER_H_
#define KALENDRO_HOLIDAYS_EASTER_H_

#include <cstdint>

#include "core/serial_date_time.h"

namespace kalendro {

// The date of Easter Sunday.
CalendarDate EasterDate(uint16_t year);

// The Gregorian date of Orthodox Easter Sunday: Easter of the Julian
// calendar by the computus of Gauss (as Meeus gives it), moved onto the
// Gregorian calendar by the century's difference of the two calendars.
//   OrthodoxEasterDate(2005) -> 1 May 2005    OrthodoxEasterDate(2024) -> 5 May 2024
CalendarDate OrthodoxEasterDate(uint16_t year);

SerialDay EasterSunday(uint16_t year);

// Easter Sunday plus the feast's offset in days.
SerialDay GoodFriday(uint16_t year);    // -2
SerialDay PalmSunday(uint16_t year);    // -7
SerialDay AshWednesday(uint16_t year);  // -46
SerialDay Ascension(uint16_t year);     // +39
SerialDay WhitSunday(uint16_t year);    // +49

}  // namespace kalendro

#endif  // KALENDRO_HOLIDAYS_EASTER_H_
