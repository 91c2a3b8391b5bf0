// Adding calendar and clock units to a moment.
//
// Calendar steps (AddMonths, AddYears) split the moment into its date,
// move the date with the day clamped to the month's end, compose it again
// and put the moment's own time of day back; they fail when the date
// leaves 1 January of year 1 to 31 December 9999. Plain steps are
// arithmetic on the serial number itself and never fail:
//
//   AddMonths(31 January 2005, 1)  -> 28 February 2005
//   AddHours(-1.25, 1)             -> -1.20833333333333
//   AddDays(-1.25, 2)              -> 0.75
#ifndef KALENDRO_ARITH_INCREMENTS_H_
#define KALENDRO_ARITH_INCREMENTS_H_

#include <cstdint>

#include "core/serial_date_time.h"

namespace kalendro {

SerialDateTime AddMonths(SerialDateTime moment, int32_t months);
// AddMonths without the failure: false when the moment's date or the date
// reached lies outside 1 January of year 1 to 31 December 9999. Still
// fails, as SplitDate does, for a moment beyond the 32-bit day range.
bool TryAddMonths(SerialDateTime moment, int32_t months, SerialDateTime* result);
// AddMonths by 12 x years, the product wrapping in 32 bits.
SerialDateTime AddYears(SerialDateTime moment, int32_t years);
// moment + 7 x weeks, the product wrapping in 32 bits.
SerialDateTime AddWeeks(SerialDateTime moment, int32_t weeks);
SerialDateTime AddDays(SerialDateTime moment, int32_t days);
// ((moment x units per day) + count) / units per day, in extended
// precision and rounded to a double once.
SerialDateTime AddHours(SerialDateTime moment, int64_t hours);
SerialDateTime AddMinutes(SerialDateTime moment, int64_t minutes);
SerialDateTime AddSeconds(SerialDateTime moment, int64_t seconds);
SerialDateTime AddMilliseconds(SerialDateTime moment, int64_t milliseconds);

}  // namespace kalendro

#endif  // KALENDRO_ARITH_INCREMENTS_H_
