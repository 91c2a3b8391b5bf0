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
  // following day's date; the moment's own time of day, taken from the
  // moment itself, goes back on.
  CalendarDate reached;
  if (!MonthStepDate(DateOfDayNumber(DayNumberOf(moment)), months, &reached)) return false;
  *result =
      MonthStepMoment(DaysFromCivil(reached.year, reached.month, reached.day), TimeOfDayOf(moment));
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
