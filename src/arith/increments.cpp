#include "arith/increments.h"

#include <cmath>

#include "core/arithmetic_model.h"
#include "text/errors.h"

namespace kalendro {
namespace {

SerialDateTime AddUnits(SerialDateTime moment, int64_t count, int64_t units_per_day) {
  Extended units = static_cast<Extended>(moment) * units_per_day;
  units += static_cast<Extended>(count);
  return StoreDouble(units / units_per_day);
}

}  // namespace

bool TryAddMonths(SerialDateTime moment, int32_t months, SerialDateTime* result) {
  // The date is taken after rounding to the nearest millisecond, so a
  // moment less than half a millisecond before midnight moves from the
  // following day's date.
  const CalendarDate date = SplitDate(moment);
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
  const Extended whole = ComposeDate(year, month, day);

  // The moment's own time of day goes back on, taken from the moment
  // itself. A serial below 0 carries its time of day as the magnitude of
  // its fraction, so it is subtracted there.
  const Extended time_of_day = std::fabs(static_cast<Extended>(moment) - std::trunc(moment));
  *result = StoreDouble(whole >= 0 ? whole + time_of_day : whole - time_of_day);
  return true;
}

SerialDateTime AddMonths(SerialDateTime moment, int32_t months) {
  SerialDateTime result;
  if (!TryAddMonths(moment, months, &result)) {
    throw ConversionError("the month step leaves the calendar (years 1 to 9999)");
  }
  return result;
}

SerialDateTime AddYears(SerialDateTime moment, int32_t years) {
  return AddMonths(moment, static_cast<int32_t>(12u * static_cast<uint32_t>(years)));
}

SerialDateTime AddWeeks(SerialDateTime moment, int32_t weeks) {
  const auto days = static_cast<int32_t>(7u * static_cast<uint32_t>(weeks));
  return StoreDouble(static_cast<Extended>(moment) + days);
}

SerialDateTime AddDays(SerialDateTime moment, int32_t days) {
  return StoreDouble(static_cast<Extended>(moment) + days);
}

SerialDateTime AddHours(SerialDateTime moment, int64_t hours) {
  return AddUnits(moment, hours, 24);
}

SerialDateTime AddMinutes(SerialDateTime moment, int64_t minutes) {
  return AddUnits(moment, minutes, 1440);
}

SerialDateTime AddSeconds(SerialDateTime moment, int64_t seconds) {
  return AddUnits(moment, seconds, 86400);
}

SerialDateTime AddMilliseconds(SerialDateTime moment, int64_t milliseconds) {
  return AddUnits(moment, milliseconds, 86400000);
}

}  // namespace kalendro
