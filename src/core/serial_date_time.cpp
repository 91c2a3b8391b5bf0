#include "core/serial_date_time.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/arithmetic_model.h"
#include "text/errors.h"

namespace kalendro {
namespace detail {

void FailDateEncode() {
  throw ConversionError("Invalid argument to date encode");
}

}  // namespace detail

SerialDateTime ComposeTime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t millisecond) {
  if (hour >= 24 || minute >= 60 || second >= 60 || millisecond >= 1000) {
    throw ConversionError("Invalid argument to time encode");
  }
  const int32_t t = 3600000 * hour + 60000 * minute + 1000 * second + millisecond;
  return StoreDouble(static_cast<Extended>(t) / kMillisecondsPerDay);
}

SerialDateTime ComposeDateTime(uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                               uint16_t minute, uint16_t second, uint16_t millisecond) {
  const bool time_valid = hour < 24 && minute < 60 && second < 60 && millisecond < 1000;
  if (!DateFieldsValid(year, month, day) || !time_valid) {
    // The fields as passed, for the failure's message.
    char fields[64];
    char* at = fields;
    const uint16_t values[7] = {year, month, day, hour, minute, second, millisecond};
    for (int i = 0; i < 7; ++i) {
      if (i > 0) *at++ = ',';
      at = std::to_chars(at, fields + sizeof(fields), values[i]).ptr;
    }
    throw ConversionError("''%s'' is not a valid date and time",
                          std::string_view(fields, static_cast<size_t>(at - fields)));
  }
  const Extended date = ComposeDate(year, month, day);
  const Extended time = ComposeTime(hour, minute, second, millisecond);
  return StoreDouble(date + time);
}

DayStamp ToDayStamp(SerialDateTime x) {
  int64_t q = 0;   // whole days, toward zero
  uint32_t r = 0;  // milliseconds of the day
  if (x > -2147483648.0 && x < 2147483648.0 && static_cast<int32_t>(x) == x) {
    // A whole day: its millisecond count is exact and the rounding has
    // nothing to do. Most serials that reach a split are whole days.
    q = static_cast<int32_t>(x);
  } else {
    const int64_t m = RoundToInt64(static_cast<Extended>(x) * kMillisecondsPerDay);
    const uint64_t magnitude = m < 0 ? 0 - static_cast<uint64_t>(m) : static_cast<uint64_t>(m);
    const uint64_t whole_days = magnitude / kMillisecondsPerDay;
    if (whole_days > UINT32_MAX) throw ArithmeticError(ArithmeticFault::kOutOfRange);
    q = m < 0 ? -static_cast<int64_t>(whole_days) : static_cast<int64_t>(whole_days);
    r = static_cast<uint32_t>(magnitude % kMillisecondsPerDay);
  }
  const int64_t day_number = q + kEpochDayNumber;
  // A day number beyond the signed 32-bit range (more than about 2.1
  // thousand million days out) has no date; treat it as out of range.
  if (day_number < INT32_MIN || day_number > INT32_MAX) {
    throw ArithmeticError(ArithmeticFault::kOutOfRange);
  }
  return DayStamp{static_cast<int32_t>(day_number), r};
}

DayStamp ToDayStampInYearRange(SerialDateTime x) {
  const DayStamp stamp = ToDayStamp(x);
  if (stamp.day_number < 1 || stamp.day_number > kLastDayNumber) {
    throw ConversionError("The date lies outside the years 1 to 9999");
  }
  return stamp;
}

SerialDateTime FromDayStamp(DayStamp stamp) {
  const int32_t day = stamp.day_number - kEpochDayNumber;
  const Extended time =
      StoreDouble(static_cast<Extended>(stamp.millisecond_of_day) / kMillisecondsPerDay);
  return StoreDouble(day < 0 ? day - time : day + time);
}

namespace {

// Out of line, so that SplitDate ends in a jump here and the date is
// unpacked at the point of return (see PackDate).
[[gnu::noinline]] CalendarDate SplitDayNumber(int32_t day_number) {
  const uint64_t packed = detail::PackedDateOfDayNumber(day_number);
  CalendarDate date;
  std::memcpy(static_cast<void*>(&date), &packed, sizeof(date));
  return date;
}

}  // namespace

CalendarDate SplitDate(SerialDateTime x) {
  return SplitDayNumber(ToDayStamp(x).day_number);
}

TimeOfDay SplitTime(SerialDateTime x) {
  const uint32_t r = ToDayStamp(x).millisecond_of_day;
  return TimeOfDay{static_cast<uint16_t>(r / 3600000), static_cast<uint16_t>(r / 60000 % 60),
                   static_cast<uint16_t>(r % 60000 / 1000), static_cast<uint16_t>(r % 1000)};
}

int WeekdaySundayFirst(SerialDateTime x) {
  return static_cast<int>(ToDayStamp(x).day_number % 7) + 1;
}

int WeekdayMondayFirst(SerialDateTime x) {
  return static_cast<int>((static_cast<int64_t>(ToDayStamp(x).day_number) - 1) % 7) + 1;
}

SerialDateTime DatePart(SerialDateTime x) {
  return std::trunc(x);
}

SerialDateTime LocalToday(Platform& platform) {
  const LocalClockReading now = platform.ReadLocalClock();
  return ComposeDate(now.year, now.month, now.day);
}

SerialDateTime LocalTimeOfDay(Platform& platform) {
  const LocalClockReading now = platform.ReadLocalClock();
  return ComposeTime(now.hour, now.minute, now.second, now.millisecond);
}

SerialDateTime LocalNow(Platform& platform) {
  const LocalClockReading now = platform.ReadLocalClock();
  const Extended date = ComposeDate(now.year, now.month, now.day);
  const Extended time = ComposeTime(now.hour, now.minute, now.second, now.millisecond);
  return StoreDouble(date + time);
}

uint16_t LocalYear(Platform& platform) {
  return platform.ReadLocalClock().year;
}

}  // namespace kalendro
