// Working days: Monday to Friday, with no holidays.
//
// Both operations work on the days of serials as ToDayStamp splits them
// (a value below 0 by magnitude, -1.25 being 29 December 1899) and count in
// constant time, whole weeks times five plus the days of the last part
// week, never walking the days.
//
//   WorkingDaysBetween(Friday, the Monday after)     -> 1, in either order
//   WorkingDaysBetween(Monday, the Monday after)     -> 5
//   AddWorkingDays(Saturday 27 August 2005 12:00, 1) -> Monday 29 August 12:00
//   AddWorkingDays(Saturday 27 August 2005, -1)      -> Friday 26 August
#ifndef KALENDRO_ARITH_WORKING_DAYS_H_
#define KALENDRO_ARITH_WORKING_DAYS_H_

#include <cstdint>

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

}  // namespace kalendro

#endif  // KALENDRO_ARITH_WORKING_DAYS_H_
