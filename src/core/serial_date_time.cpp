#include "core/serial_date_time.h"

#include <cmath>

#include "core/arithmetic_model.h"

namespace kalendro {

// The fraction of the day of valid time fields, as a double. It is finite
// (below 1), so its rounding needs none of StoreDouble's tests.
double TimeFraction(TimeOfDay time) noexcept {
  const int32_t t = 3600000 * time.hour + 60000 * time.minute + 1000 * time.second +
                    time.millisecond;  // [0, 86399999]
  return static_cast<double>(static_cast<Extended>(t) / kMillisecondsPerDay);
}

SerialDateTime ComposeValidDateTime(uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                                    uint16_t minute, uint16_t second,
                                    uint16_t millisecond) noexcept {
  // The sum of a day within the years 1 to 9999 and a fraction is finite.
  const Extended date = DaysFromCivil(year, month, day);
  const Extended time = TimeFraction(TimeOfDay{hour, minute, second, millisecond});
  return static_cast<double>(date + time);
}

namespace detail {

// ToDayStamp of a serial that is not near the epoch.
Result<DayStamp> FarDayStamp(SerialDateTime x) noexcept {
  int64_t q = 0;   // whole days, toward zero
  uint32_t r = 0;  // milliseconds of the day
  if (x > -2147483648.0 && x < 2147483648.0 && static_cast<int32_t>(x) == x) {
    q = static_cast<int32_t>(x);
  } else {
    const Result<int64_t> m = RoundToInt64(static_cast<Extended>(x) * kMillisecondsPerDay);
    if (!m.ok()) return m.fault();
    const int64_t ms = m.value();
    const uint64_t magnitude = ms < 0 ? 0 - static_cast<uint64_t>(ms) : static_cast<uint64_t>(ms);
    const uint64_t whole_days = magnitude / kMillisecondsPerDay;
    if (whole_days > UINT32_MAX) return Fault::kOutOfRange;
    q = ms < 0 ? -static_cast<int64_t>(whole_days) : static_cast<int64_t>(whole_days);
    r = static_cast<uint32_t>(magnitude % kMillisecondsPerDay);
  }
  const int64_t day_number = q + kEpochDayNumber;
  // A day number beyond the signed 32-bit range (more than about 2.1
  // thousand million days out) has no date.
  if (day_number < INT32_MIN || day_number > INT32_MAX) return Fault::kOutOfRange;
  return DayStamp{static_cast<int32_t>(day_number), r};
}

}  // namespace detail

SerialDateTime FromDayStamp(DayStamp stamp) noexcept {
  const int32_t day = stamp.day_number - kEpochDayNumber;
  // Both parts and their sum are finite: no fault to test.
  const Extended time =
      static_cast<double>(static_cast<Extended>(stamp.millisecond_of_day) / kMillisecondsPerDay);
  return static_cast<double>(day < 0 ? day - time : day + time);
}

namespace {

// Out of line, so that SplitDate ends in a jump here and the date is
// unpacked at the point of return (see PackDate).
[[gnu::noinline]] CalendarDate SplitDayNumber(int32_t day_number) noexcept {
  return detail::UnpackDate(detail::PackedDateOfDayNumber(day_number));
}

}  // namespace

Result<CalendarDate> SplitDate(SerialDateTime x) noexcept {
  const Result<int32_t> day_number = DayNumberOf(x);
  if (!day_number.ok()) return day_number.fault();
  return SplitDayNumber(day_number.value());
}

Result<CalendarDate> SplitDateInYearRange(SerialDateTime x) noexcept {
  const Result<DayStamp> stamp = ToDayStampInYearRange(x);
  if (!stamp.ok()) return stamp.fault();
  return DateOfDayNumber(stamp.value().day_number);
}

Result<TimeOfDay> SplitTime(SerialDateTime x) noexcept {
  const Result<DayStamp> stamp = ToDayStamp(x);
  if (!stamp.ok()) return stamp.fault();
  return TimeOfMillisecond(stamp.value().millisecond_of_day);
}

}  // namespace kalendro
