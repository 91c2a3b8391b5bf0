// Adding calendar and clock units to a moment.
//
// The calendar step (AddMonths) splits the moment into its date, moves the
// date with the day clamped to the month's end, composes it again and puts
// the moment's own time of day back; it fails with Fault::kMonthStepOutside
// when the date leaves 1 January of year 1 to 31 December 9999. Plain
// steps are arithmetic on the serial number itself and fail only as the
// arithmetic model does, on an overflow:
//
//   AddMonths(31 January 2005, 1)  -> 28 February 2005
//   AddHours(-1.25, 1)             -> -1.20833333333333
//   AddDays(-1.25, 2)              -> 0.75
#ifndef KALENDRO_ARITH_INCREMENTS_H_
#define KALENDRO_ARITH_INCREMENTS_H_

#include <cmath>
#include <cstdint>

#include "core/arithmetic_model.h"
#include "core/serial_date_time.h"

namespace kalendro {

// Also Fault::kOutOfRange, as SplitDate fails, for a moment beyond the
// 32-bit day range.
Result<SerialDateTime> AddMonths(SerialDateTime moment, int32_t months);
// The two halves of AddMonths, for callers that keep a moment's date from
// one step to the next:
//   MonthStepDate    the date `months` on from `date` (a date as SplitDate
//                    gives it): the fields wrap to 16 bits, the day is
//                    clamped to the month's end; false when `date` has no
//                    month (before year 1) or the date reached lies outside
//                    the years 1 to 9999.
//   MonthStepMoment  the whole-day serial `whole` of the date reached with
//                    the moment's time of day put back (TimeOfDayOf), as
//                    AddMonths composes them.
inline bool MonthStepDate(CalendarDate date, int32_t months, CalendarDate* reached);
inline Result<SerialDateTime> MonthStepMoment(int32_t whole, Extended time_of_day);
// |moment - trunc(moment)| in extended precision: the time of day a month
// step puts back (below 0 the serial carries it as the magnitude of its
// fraction).
inline Extended TimeOfDayOf(SerialDateTime moment);
// moment + 7 x weeks, the product wrapping in 32 bits.
Result<SerialDateTime> AddWeeks(SerialDateTime moment, int32_t weeks);
Result<SerialDateTime> AddDays(SerialDateTime moment, int32_t days);
// ((moment x units per day) + count) / units per day, in extended
// precision and rounded to a double once.
Result<SerialDateTime> AddHours(SerialDateTime moment, int64_t hours);
Result<SerialDateTime> AddMinutes(SerialDateTime moment, int64_t minutes);
Result<SerialDateTime> AddSeconds(SerialDateTime moment, int64_t seconds);
Result<SerialDateTime> AddMilliseconds(SerialDateTime moment, int64_t milliseconds);

// The units a moment can be moved by, in the order of INCTIME's unit
// words; kNone moves nothing.
enum class IncrementUnit : uint8_t {
  kMonths,
  kWeeks,
  kDays,
  kHours,
  kMinutes,
  kSeconds,
  kMilliseconds,
  kNone,
};

// The moment `count` units on (back for a negative count); `moment`
// itself for kNone.
//
//   IncrementMoment(kMonths, 1, 31 January 2005 12:00) -> 28 February 2005 12:00
//   IncrementMoment(kNone, 5, x)                       -> x
Result<SerialDateTime> IncrementMoment(IncrementUnit unit, int32_t count, SerialDateTime moment);

inline bool MonthStepDate(CalendarDate date, int32_t months, CalendarDate* reached) {
  // SplitDate gives month 0 (and year and day 0) only before 1 January of
  // year 1; a year that wrapped to 0 beyond 65535 still has its month.
  if (date.month == 0) return false;

  // Whole years and the remaining months, both with the sign of the count;
  // the fields are 16-bit and wrap before the date is validated.
  const int32_t years = months / 12;
  const int32_t rest = months - 12 * years;  // -11 .. 11
  uint16_t year = Low16(int64_t{date.year} + years);
  uint16_t month = Low16(int64_t{date.month} + rest);
  if (month < 1 || month > 12) {  // a month that wrapped below 1 is large
    const int32_t carry = months >= 0 ? 1 : -1;
    year = Low16(int64_t{year} + carry);
    month = Low16(int64_t{month} - 12 * carry);
  }
  // The day is clamped to the month's end, never carried past it.
  const auto last = static_cast<uint16_t>(MonthLength(year, month));
  const uint16_t day = date.day > last ? last : date.day;
  if (!DateFieldsValid(year, month, day)) return false;
  *reached = CalendarDate{year, month, day};
  return true;
}

inline Extended TimeOfDayOf(SerialDateTime moment) {
  return std::fabs(static_cast<Extended>(moment) - std::trunc(moment));
}

inline Result<SerialDateTime> MonthStepMoment(int32_t whole, Extended time_of_day) {
  // A serial below 0 carries its time of day as the magnitude of its
  // fraction, so it is subtracted there.
  const Extended day = whole;
  return StoreDouble(whole >= 0 ? day + time_of_day : day - time_of_day);
}

}  // namespace kalendro

#endif  // KALENDRO_ARITH_INCREMENTS_H_
