// Holidays given as the n-th or the last weekday of a month.
//
// Years are 1 to 9999 and months 1 to 12 (the keyword layer tests them);
// weekdays run 1 = Monday to 7 = Sunday. For the n-th weekday only the
// resulting day is checked, so weekday 0 counts as Sunday and a weekday
// above 7 carries the count past Sunday:
//
//   NthWeekdayDate(2005, 8, 3, 5)  -> 31 August 2005 (fifth Wednesday)
//   NthWeekdayDate(2005, 8, 4, 5)  -> Fault::kNoSuchDay (only four Thursdays)
//   NthWeekdayDate(2005, 11, 8, 1) -> 7 November 2005
//   LastWeekdayDate(2027, 5, 1)    -> 31 May 2027, Memorial Day
#ifndef KALENDRO_HOLIDAYS_NTH_WEEKDAY_H_
#define KALENDRO_HOLIDAYS_NTH_WEEKDAY_H_

#include <cstdint>

#include "core/serial_date_time.h"

namespace kalendro {

// The occurrence-th given weekday of the month; Fault::kNoSuchDay when the
// day falls outside the month.
Result<SerialDay> NthWeekdayDate(uint16_t year, uint16_t month, uint16_t weekday,
                                 uint16_t occurrence);

// The last given weekday (1 to 7) of the month.
SerialDay LastWeekdayDate(uint16_t year, uint16_t month, uint16_t weekday);

// The fourth Thursday of November and the first Monday of September.
SerialDay Thanksgiving(uint16_t year);
SerialDay LaborDay(uint16_t year);

}  // namespace kalendro

#endif  // KALENDRO_HOLIDAYS_NTH_WEEKDAY_H_
