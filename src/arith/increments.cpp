#include "arith/increments.h"

#include <cmath>

#include "core/arithmetic_model.h"

namespace kalendro {
namespace {

Result<SerialDateTime> AddUnits(SerialDateTime moment, int64_t count, int64_t units_per_day) {
  Extended units = static_cast<Extended>(moment) * units_per_day;
  units += static_cast<Extended>(count);
  return StoreDouble(units / units_per_day);
}

}  // namespace

Result<SerialDateTime> AddMonths(SerialDateTime moment, int32_t months) {
  // The date is taken after rounding to the nearest millisecond, so a
  // moment less than half a millisecond before midnight moves from the
  // following day's date; the moment's own time of day, taken from the
  // moment itself, goes back on.
  const Result<int32_t> day_number = DayNumberOf(moment);
  if (!day_number.ok()) return day_number.fault();
  CalendarDate reached;
  if (!MonthStepDate(DateOfDayNumber(day_number.value()), months, &reached)) {
    return Fault::kMonthStepOutside;
  }
  return MonthStepMoment(DaysFromCivil(reached.year, reached.month, reached.day),
                         TimeOfDayOf(moment));
}

Result<SerialDateTime> AddWeeks(SerialDateTime moment, int32_t weeks) {
  const auto days = static_cast<int32_t>(7u * static_cast<uint32_t>(weeks));
  return StoreDouble(static_cast<Extended>(moment) + days);
}

Result<SerialDateTime> AddDays(SerialDateTime moment, int32_t days) {
  return StoreDouble(static_cast<Extended>(moment) + days);
}

Result<SerialDateTime> AddHours(SerialDateTime moment, int64_t hours) {
  return AddUnits(moment, hours, 24);
}

Result<SerialDateTime> AddMinutes(SerialDateTime moment, int64_t minutes) {
  return AddUnits(moment, minutes, 1440);
}

Result<SerialDateTime> AddSeconds(SerialDateTime moment, int64_t seconds) {
  return AddUnits(moment, seconds, 86400);
}

Result<SerialDateTime> AddMilliseconds(SerialDateTime moment, int64_t milliseconds) {
  return AddUnits(moment, milliseconds, 86400000);
}

Result<SerialDateTime> IncrementMoment(IncrementUnit unit, int32_t count, SerialDateTime moment) {
  switch (unit) {
    case IncrementUnit::kMonths:
      return AddMonths(moment, count);
    case IncrementUnit::kWeeks:
      return AddWeeks(moment, count);
    case IncrementUnit::kDays:
      return AddDays(moment, count);
    case IncrementUnit::kHours:
      return AddHours(moment, count);
    case IncrementUnit::kMinutes:
      return AddMinutes(moment, count);
    case IncrementUnit::kSeconds:
      return AddSeconds(moment, count);
    case IncrementUnit::kMilliseconds:
      return AddMilliseconds(moment, count);
    case IncrementUnit::kNone:
      break;
  }
  return moment;
}

}  // namespace kalendro
