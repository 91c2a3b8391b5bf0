#include "core/serial_date_time.h"

#include <charconv>
#include <cmath>

#include "core/arithmetic_model.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace kalendro {
namespace {

// Days before the first of each month in a common year; index 0 unused.
constexpr int kDaysBeforeMonth[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
constexpr int kMonthLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr int32_t kDaysPer400Years = 146097;
constexpr int32_t kDaysPer100Years = 36524;
constexpr int32_t kDaysPer4Years = 1461;

}  // namespace

bool IsGregorianLeapYear(uint16_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int MonthLength(uint16_t year, uint16_t month) {
  return month == 2 && IsGregorianLeapYear(year) ? 29 : kMonthLengths[month];
}

int YearLength(uint16_t year) {
  return IsGregorianLeapYear(year) ? 366 : 365;
}

bool DateFieldsValid(uint16_t year, uint16_t month, uint16_t day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= MonthLength(year, month);
}

SerialDateTime ComposeDate(uint16_t year, uint16_t month, uint16_t day) {
  if (!DateFieldsValid(year, month, day)) throw ConversionError("Invalid argument to date encode");
  const int32_t n = year - 1;  // [0, 9998]
  int32_t day_of_year = kDaysBeforeMonth[month] + day;
  if (month > 2 && IsGregorianLeapYear(year)) ++day_of_year;
  return 365 * n + n / 4 - n / 100 + n / 400 + day_of_year - kEpochDayNumber;
}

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
  const int64_t m = RoundToInt64(static_cast<Extended>(x) * kMillisecondsPerDay);
  const uint64_t magnitude = m < 0 ? 0 - static_cast<uint64_t>(m) : static_cast<uint64_t>(m);
  const uint64_t whole_days = magnitude / kMillisecondsPerDay;
  if (whole_days > UINT32_MAX) throw ArithmeticError(ArithmeticFault::kOutOfRange);
  const int64_t q = m < 0 ? -static_cast<int64_t>(whole_days) : static_cast<int64_t>(whole_days);
  const int64_t day_number = q + kEpochDayNumber;
  // A day number beyond the signed 32-bit range (more than about 2.1
  // thousand million days out) has no date; treat it as out of range.
  if (day_number < INT32_MIN || day_number > INT32_MAX) {
    throw ArithmeticError(ArithmeticFault::kOutOfRange);
  }
  return DayStamp{static_cast<int32_t>(day_number),
                  static_cast<uint32_t>(magnitude % kMillisecondsPerDay)};
}

CalendarDate DateOfDayNumber(int32_t day_number) {
  if (day_number <= 0) return CalendarDate{};
  int32_t t = day_number - 1;  // days since 1 January of year 1
  int32_t year = 1;
  year += 400 * (t / kDaysPer400Years);
  t %= kDaysPer400Years;
  int32_t centuries = t / kDaysPer100Years;  // [0, 4]; 4 only on the last day of 400 years
  if (centuries == 4) centuries = 3;
  t -= centuries * kDaysPer100Years;
  year += 100 * centuries;
  year += 4 * (t / kDaysPer4Years);
  t %= kDaysPer4Years;
  int32_t years = t / 365;  // [0, 4]; 4 only on the last day of a leap year
  if (years == 4) years = 3;
  t -= years * 365;
  year += years;
  // The leap test on the full year: the year itself is kept in 16 bits.
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  uint16_t month = 1;
  for (;;) {
    const int length = month == 2 && leap ? 29 : kMonthLengths[month];
    if (t < length) break;
    t -= length;
    ++month;
  }
  return CalendarDate{Low16(year), month, static_cast<uint16_t>(t + 1)};
}

CalendarDate SplitDate(SerialDateTime x) {
  return DateOfDayNumber(ToDayStamp(x).day_number);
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

SerialDateTime ReadDateTriple(Platform& platform, std::string_view year, std::string_view month,
                              std::string_view day) {
  if (year.empty() && month.empty() && day.empty()) return LocalToday(platform);
  const int32_t y = IntArgument(year);
  const int32_t m = IntArgument(month);
  const int32_t d = IntArgument(day);
  return ComposeDate(Low16(y), Low16(m), Low16(d));
}

SerialDateTime ReadYearMonthPair(Platform& platform, std::string_view year,
                                 std::string_view month) {
  if (year.empty() && month.empty()) return LocalToday(platform);
  const int32_t y = IntArgument(year);
  const int32_t m = IntArgument(month);
  return ComposeDate(Low16(y), Low16(m), 15);
}

int32_t ReadYearArgument(Platform& platform, std::string_view year) {
  return year.empty() ? LocalYear(platform) : IntArgument(year);
}

SerialDateTime ReadDateTimeFields(const std::string_view (&fields)[7]) {
  uint16_t values[7];
  for (int i = 0; i < 7; ++i) values[i] = Low16(IntArgument(fields[i]));
  return ComposeDateTime(values[0], values[1], values[2], values[3], values[4], values[5],
                         values[6]);
}

}  // namespace kalendro
