#include "arith/increments.h"

#include "core/arithmetic_model.h"

namespace kalendro {
namespace {

SerialDateTime AddUnits(SerialDateTime moment, int64_t count, int64_t units_per_day) {
  Extended units = static_cast<Extended>(moment) * units_per_day;
  units += static_cast<Extended>(count);
  return StoreDouble(units / units_per_day);
}

}  // namespace

SerialDateTime AddMonths(SerialDateTime moment, int32_t months) {
  (void)months;
  return moment;  // calendar steps come with the date arithmetic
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
