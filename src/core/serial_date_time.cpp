#include "core/serial_date_time.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/arithmetic_model.h"
#include "text/errors.h"

namespace kalendro {
namespace {

// A field as given, with zeros before it up to `width` digits: 2 -> "02",
// 99999 -> "99999", -1 -> "-1" (no zeros before a sign).
char* PaddedField(char* at, int64_t value, int width) {
  char digits[24];
  const char* end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
  if (value >= 0) {
    for (auto length = end - digits; length < width; ++length) *at++ = '0';
  }
  std::memcpy(at, digits, static_cast<size_t>(end - digits));
  return at + (end - digits);
}

// Dates and times written as a person reads them, "2005-02-29" and
// "10:00:00.000", from the fields as the call gave them.
char* DateText(char* at, int64_t year, int64_t month, int64_t day) {
  at = PaddedField(at, year, 4);
  *at++ = '-';
  at = PaddedField(at, month, 2);
  *at++ = '-';
  return PaddedField(at, day, 2);
}

char* TimeText(char* at, int64_t hour, int64_t minute, int64_t second, int64_t millisecond) {
  at = PaddedField(at, hour, 2);
  *at++ = ':';
  at = PaddedField(at, minute, 2);
  *at++ = ':';
  at = PaddedField(at, second, 2);
  *at++ = '.';
  return PaddedField(at, millisecond, 3);
}

// Out of line, so that ComposeTime stays small enough to inline.
[[noreturn, gnu::noinline, gnu::cold]] void FailTimeEncode(uint16_t hour, uint16_t minute,
                                                           uint16_t second, uint16_t millisecond) {
  char text[32];
  const char* end = TimeText(text, hour, minute, second, millisecond);
  throw ConversionError("'%s' is not a valid time of day",
                        std::string_view(text, static_cast<size_t>(end - text)));
}

}  // namespace

namespace detail {

void FailDateEncode(uint16_t year, uint16_t month, uint16_t day) {
  char text[32];
  const char* end = DateText(text, year, month, day);
  throw ConversionError("'%s' is not a valid date",
                        std::string_view(text, static_cast<size_t>(end - text)));
}

void FailDateTime(const int32_t (&fields)[7]) {
  char text[160];
  char* at = DateText(text, fields[0], fields[1], fields[2]);
  *at++ = ' ';
  at = TimeText(at, fields[3], fields[4], fields[5], fields[6]);
  throw ConversionError("'%s' is not a valid date and time",
                        std::string_view(text, static_cast<size_t>(at - text)));
}

}  // namespace detail

namespace {

// The fraction of the day of valid time fields, as a double. It is finite
// (below 1), so its rounding needs none of StoreDouble's tests.
inline SerialDateTime TimeFraction(uint16_t hour, uint16_t minute, uint16_t second,
                                   uint16_t millisecond) {
  const int32_t t = 3600000 * hour + 60000 * minute + 1000 * second + millisecond;
  return static_cast<double>(static_cast<Extended>(t) / kMillisecondsPerDay);
}

}  // namespace

SerialDateTime ComposeTime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t millisecond) {
  if (!TimeFieldsValid(hour, minute, second, millisecond)) {
    FailTimeEncode(hour, minute, second, millisecond);
  }
  return TimeFraction(hour, minute, second, millisecond);
}

SerialDateTime ComposeValidDateTime(uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                                    uint16_t minute, uint16_t second, uint16_t millisecond) {
  // ComposeDate and ComposeTime, their fields already tested; the sum of a
  // day within the years 1 to 9999 and a fraction is finite.
  const Extended date = DaysFromCivil(year, month, day);
  const Extended time = TimeFraction(hour, minute, second, millisecond);
  return static_cast<double>(date + time);
}

SerialDateTime ComposeDateTime(uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                               uint16_t minute, uint16_t second, uint16_t millisecond) {
  if (!DateFieldsValid(year, month, day) || !TimeFieldsValid(hour, minute, second, millisecond))
      [[unlikely]] {
    detail::FailDateTime({year, month, day, hour, minute, second, millisecond});
  }
  return ComposeValidDateTime(year, month, day, hour, minute, second, millisecond);
}

namespace {

// Serials this near the epoch (|x| < 2^30 days, the calendar and far
// beyond) split with no range test: their milliseconds lie below 2^63 and
// their day numbers within 32 bits.
constexpr double kNearDays = 1 << 30;

inline DayStamp NearDayStamp(SerialDateTime x) {
  if (const auto whole = static_cast<int32_t>(x); whole == x) {
    // A whole day: its millisecond count is exact and the rounding has
    // nothing to do. Most serials that reach a split are whole days.
    return DayStamp{whole + kEpochDayNumber, 0};
  }
  const int64_t m = detail::RoundInRange(static_cast<Extended>(x) * kMillisecondsPerDay);
  const uint64_t magnitude = m < 0 ? 0 - static_cast<uint64_t>(m) : static_cast<uint64_t>(m);
  const auto whole_days = static_cast<int32_t>(magnitude / kMillisecondsPerDay);
  const auto r = static_cast<uint32_t>(magnitude - uint64_t{static_cast<uint32_t>(whole_days)} *
                                                       kMillisecondsPerDay);
  return DayStamp{(m < 0 ? -whole_days : whole_days) + kEpochDayNumber, r};
}

}  // namespace

DayStamp ToDayStamp(SerialDateTime x) {
  if (x > -kNearDays && x < kNearDays) return NearDayStamp(x);
  int64_t q = 0;   // whole days, toward zero
  uint32_t r = 0;  // milliseconds of the day
  if (x > -2147483648.0 && x < 2147483648.0 && static_cast<int32_t>(x) == x) {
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

namespace {

[[noreturn, gnu::noinline, gnu::cold]] void FailOutsideYearRange() {
  throw ConversionError("The date lies outside the years 1 to 9999");
}

}  // namespace

DayStamp ToDayStampInYearRange(SerialDateTime x) {
  const DayStamp stamp = x > -kNearDays && x < kNearDays ? NearDayStamp(x) : ToDayStamp(x);
  if (stamp.day_number < 1 || stamp.day_number > kLastDayNumber) FailOutsideYearRange();
  return stamp;
}

int32_t DayNumberInYearRange(SerialDateTime x) {
  const int32_t day_number = DayNumberOf(x);
  if (day_number < 1 || day_number > kLastDayNumber) FailOutsideYearRange();
  return day_number;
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
  return SplitDayNumber(DayNumberOf(x));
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
