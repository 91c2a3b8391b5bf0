// Holidays given as the n-th weekday of a month.
//
// All four inputs are unsigned 16-bit; weekdays run 1 = Monday to
// 7 = Sunday. Only the resulting day is checked, so weekday 0 counts as
// Sunday and a weekday above 7 carries the count past Sunday:
//
//   NthWeekdayDate(2005, 8, 3, 5)  -> 31 August 2005 (fifth Wednesday)
//   NthWeekdayDate(2005, 8, 4, 5)  -> fails (only four Thursdays)
//   NthWeekdayDate(2005, 11, 8, 1) -> 7 November 2005
#ifndef KALENDRO_HOLIDAYS_NTH_WEEKDAY_H_
#define KALENDRO_HOLIDAYS_NTH_WEEKDAY_H_

#include <cstdint>

#include "core/serial_date_time.h"

namespace kalendro {

// The serial of the occurrence-th given weekday of the month. Fails as
// ComposeDate does for a year outside 1 to 9999 or a month outside 1 to 12,
// and with "year 2005, month 8, weekday 4, occurrence 5 is no day of that
// month" when the day falls outside the month.
SerialDateTime NthWeekdayDate(uint16_t year, uint16_t month, uint16_t weekday, uint16_t occurrence);

// The serial of the last given weekday (1 = Monday .. 7 = Sunday) of the
// month: LastWeekdayDate(2027, 5, 1) is 31 May 2027, Memorial Day. Fails
// as ComposeDate does for a year outside 1 to 9999 or a month outside 1 to
// 12, and with the conversion error for a weekday outside 1 to 7.
SerialDateTime LastWeekdayDate(uint16_t year, uint16_t month, uint16_t weekday);

}  // namespace kalendro

#endif  // KALENDRO_HOLIDAYS_NTH_WEEKDAY_H_
