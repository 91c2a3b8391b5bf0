#include "core/epoch.h"

#include <cmath>

#include "core/arithmetic_model.h"

namespace kalendro {
namespace {

constexpr Extended kSecondsPerDay = 86400;
// 32075 of the day-number formula plus half a day: Julian Dates begin at
// noon.
constexpr Extended kJulianDayBase = 32075.5L;
constexpr Extended kModifiedJulianOffset = 2400000.5L;

}  // namespace

Result<double> ToJulianDate(SerialDateTime x) {
  const Result<CalendarDate> split = SplitDate(x);
  if (!split.ok()) return split.fault();
  const CalendarDate date = split.value();
  const int32_t y = date.year;   // [0, 65535]
  const int32_t m = date.month;  // [0, 12]
  const int32_t d = date.day;    // [0, 31]
  // The fraction with the sign of x; exact.
  const Extended f = static_cast<Extended>(x) - std::trunc(x);
  const int32_t a = (m - 14) / 12;  // -1 for January and February, else 0
  const int32_t k =
      1461 * (y + 4800 + a) / 4 + 367 * (m - 2 - 12 * a) / 12 - 3 * ((y + 4900 + a) / 100) / 4 + d;
  return StoreDouble((k - kJulianDayBase) + f);
}

Result<double> ToModifiedJulianDate(SerialDateTime x) {
  const Result<double> julian = ToJulianDate(x);
  if (!julian.ok()) return julian;
  return StoreDouble(static_cast<Extended>(julian.value()) - kModifiedJulianOffset);
}

Result<double> JulianDateOf(SerialDateTime x, JulianReading reading) {
  return reading == JulianReading::kModifiedJulianDate ? ToModifiedJulianDate(x) : ToJulianDate(x);
}

Result<int64_t> ToUnixSeconds(SerialDateTime x) {
  return RoundToInt64((static_cast<Extended>(x) - kUnixEpochSerial) * kSecondsPerDay);
}

SerialDateTime FromUnixSeconds(int64_t s) {
  // |s| / 86400 is below 2^49: finite, no fault to test.
  return static_cast<double>(static_cast<Extended>(s) / kSecondsPerDay + kUnixEpochSerial);
}

}  // namespace kalendro
