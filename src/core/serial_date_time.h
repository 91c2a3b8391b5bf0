// The serial date-time value, the day numbers the calendar counts in, and
// the operations that compose and split them.
//
// A SerialDateTime is a double: the whole part counts days from
// 30 December 1899 (day 0), the fraction is the elapsed part of the day.
// Serials are what keywords read and answer; the calendar itself counts
// whole days as day numbers, 1 January of year 1 being day 1 (a Monday),
// and dates as their fields.
//
//   DayNumberOfDate({2005, 8, 26})          -> 732186, whose serial is 38590
//   ComposeValidDateTime(1899,12,31,12,0,0,0) -> 1.5
//   ComposeValidDateTime(1899,12,29, 6,0,0,0) -> -0.75  (the plain sum -1 + 0.25)
//   SplitDate(-0.75) -> 30 December 1899, SplitTime(-0.75) -> 18:00
//
// Composing is the plain sum of day and fraction; splitting reads a value
// below 0 by magnitude (the day toward zero, the time of day from the
// magnitude of the fraction). Fields are unsigned 16-bit; callers hand in
// the low 16 bits of an argument integer. A split beyond the 32-bit day
// range fails with Fault::kOutOfRange. Nothing here reads the clock: the
// keyword layer reads it and hands in the reading.
//
// The one rule of the whole-day shortcuts: a serial x with |x| < 2^30
// (kNearSerialDays) is near the epoch. Its whole part is a day count far
// inside 32 bits and its milliseconds, x x 86400000, far inside 63 bits,
// so it splits with no range test; and where its time of day lies below
// 0.999 (kSafeFraction) the rounding to the millisecond cannot carry into
// the next day, so its day is its whole part, with no product at all.
// Every serial of the calendar, and far beyond it, is near.
#ifndef KALENDRO_CORE_SERIAL_DATE_TIME_H_
#define KALENDRO_CORE_SERIAL_DATE_TIME_H_

#include <bit>
#include <cstdint>
#include <cstring>

#include "base/result.h"
#include "civil/civil.h"
#include "core/arithmetic_model.h"

namespace kalendro {

using SerialDateTime = double;

// 31 December 9999, the last day of the calendar, as a day number.
inline constexpr int32_t kLastDayNumber = 3652059;
inline constexpr int64_t kMillisecondsPerDay = 86400000;

// See the rule above.
inline constexpr double kNearSerialDays = 1 << 30;
inline constexpr double kSafeFraction = 0.999;

struct CalendarDate {
  uint16_t year = 0;
  uint16_t month = 0;
  uint16_t day = 0;
};

struct TimeOfDay {
  uint16_t hour = 0;
  uint16_t minute = 0;
  uint16_t second = 0;
  uint16_t millisecond = 0;
};

// The split form of a serial: its day number and the milliseconds since
// that day's midnight (< 86400000).
struct DayStamp {
  int32_t day_number = 0;
  uint32_t millisecond_of_day = 0;
};

// A whole-day serial: the answer of a keyword that names a day.
struct SerialDay {
  int32_t days = 0;  // since 30 December 1899
};

// 1 <= year <= 9999, 1 <= month <= 12, 1 <= day <= MonthLength.
constexpr bool DateFieldsValid(uint16_t year, uint16_t month, uint16_t day) noexcept {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= MonthLength(year, month);
}
constexpr bool IsValidDate(CalendarDate date) noexcept {
  return DateFieldsValid(date.year, date.month, date.day);
}
// hour < 24, minute < 60, second < 60, millisecond < 1000.
constexpr bool TimeFieldsValid(uint16_t hour, uint16_t minute, uint16_t second,
                               uint16_t millisecond) noexcept {
  return hour < 24 && minute < 60 && second < 60 && millisecond < 1000;
}
constexpr bool IsValidTime(TimeOfDay time) noexcept {
  return TimeFieldsValid(time.hour, time.minute, time.second, time.millisecond);
}

// The day number of a date that DateFieldsValid holds.
constexpr int32_t DayNumberOfDate(CalendarDate date) noexcept {
  return DaysBeforeYear(date.year) + DayOfYear(date.year, date.month, date.day);
}
// The serial of a day number, and of a date that IsValidDate holds.
constexpr SerialDay SerialDayOf(int32_t day_number) noexcept {
  return SerialDay{day_number - kEpochDayNumber};
}
constexpr SerialDay SerialDayOfDate(CalendarDate date) noexcept {
  return SerialDayOf(DayNumberOfDate(date));
}
// The weekday of a day number of the calendar (day 1 on), 1 = Monday to
// 7 = Sunday.
constexpr int WeekdayOfDayNumber(int32_t day_number) noexcept {
  return static_cast<int>(static_cast<uint32_t>(day_number - 1) % 7) + 1;
}

static_assert(DayNumberOfDate({1, 1, 1}) == 1 && WeekdayOfDayNumber(1) == 1);
static_assert(SerialDayOf(DayNumberOfDate({2005, 8, 26})).days == 38590);
static_assert(WeekdayOfDayNumber(DayNumberOfDate({2005, 8, 26})) == 5, "a Friday");

// The Gregorian date of a day number; year, month and day 0 for a day
// number of 0 or less. The year keeps its low 16 bits.
inline CalendarDate DateOfDayNumber(int32_t day_number) noexcept;

// The fraction of a day of valid time fields, at least 0 and below 1.
double TimeFraction(TimeOfDay time) noexcept;
// The date plus the time of fields that DateFieldsValid and
// TimeFieldsValid hold, summed in extended precision and rounded once.
SerialDateTime ComposeValidDateTime(uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                                    uint16_t minute, uint16_t second,
                                    uint16_t millisecond) noexcept;

// Rounds x to the nearest millisecond (ties to even) and splits it; a
// value below 0 splits by magnitude. Fault::kOutOfRange when the day count
// leaves the 32-bit range.
inline Result<DayStamp> ToDayStamp(SerialDateTime x) noexcept;
// ToDayStamp, and Fault::kOutsideYears when the day (after the
// millisecond rounding) lies outside 1 January of year 1 to 31 December
// 9999.
//
//   ToDayStampInYearRange(2958465.9999999999) -> kOutsideYears (1 January 10000)
inline Result<DayStamp> ToDayStampInYearRange(SerialDateTime x) noexcept;
// ToDayStamp(x).day_number, failing as it does, with no millisecond of
// the day worked out where the rule above allows.
inline Result<int32_t> DayNumberOf(SerialDateTime x) noexcept;
// DayNumberOf, and Fault::kOutsideYears outside the calendar.
inline Result<int32_t> DayNumberInYearRange(SerialDateTime x) noexcept;
// The serial of a DayStamp, composed by the sign convention of splitting:
// from 30 December 1899 on the time of day is added to the day, before it
// the time is subtracted from the (negative) day, so that ToDayStamp gives
// the stamp back. The time fraction is rounded to a double first, as
// TimeFraction rounds it.
//
//   {day of 29 December 1899, 06:00} -> -1.25
//   {day of 31 December 1899, 12:00} -> 1.5
SerialDateTime FromDayStamp(DayStamp stamp) noexcept;
// The Gregorian date of x; year, month and day 0 before 1 January of
// year 1.
Result<CalendarDate> SplitDate(SerialDateTime x) noexcept;
// The date of x, which must lie in the calendar (Fault::kOutsideYears),
// as ToDayStampInYearRange rounds it.
Result<CalendarDate> SplitDateInYearRange(SerialDateTime x) noexcept;
Result<TimeOfDay> SplitTime(SerialDateTime x) noexcept;
// The time of day of a millisecond count below 86400000.
constexpr TimeOfDay TimeOfMillisecond(uint32_t r) noexcept {
  return TimeOfDay{static_cast<uint16_t>(r / 3600000), static_cast<uint16_t>(r / 60000 % 60),
                   static_cast<uint16_t>(r % 60000 / 1000), static_cast<uint16_t>(r % 1000)};
}

namespace detail {

// A date as year | month << 16 | day << 32, and back. GCC assembles a
// six-byte aggregate that a function returns through the stack, with
// part-width stores and a wide reload: a store forwarding stall that costs
// more than the whole split. Built from this one integer at the point of
// return, the date leaves in a register.
constexpr uint64_t PackDate(uint32_t year, uint32_t month, uint32_t day) noexcept {
  return uint64_t{static_cast<uint16_t>(year)} | uint64_t{static_cast<uint16_t>(month)} << 16 |
         uint64_t{static_cast<uint16_t>(day)} << 32;
}

inline CalendarDate UnpackDate(uint64_t packed) noexcept {
  static_assert(sizeof(CalendarDate) == 6 && std::endian::native == std::endian::little);
  CalendarDate date;
  std::memcpy(static_cast<void*>(&date), &packed, sizeof(date));
  return date;
}

// DateOfDayNumber, packed.
inline uint64_t PackedDateOfDayNumber(int32_t day_number) noexcept {
  const auto date = CivilFromDayCount<uint16_t, uint64_t>(int64_t{day_number} - kEpochDayNumber);
  // Before 1 January of year 1 the date is all zeros. A mask rather than
  // an early return: GCC turns the branch into the stack copy PackDate
  // avoids.
  const uint64_t no_date_mask = 0 - uint64_t{day_number > 0};
  return PackDate(date.year, date.month, date.day) & no_date_mask;
}

}  // namespace detail

// The Gregorian date of the day number by the calendar's one day-count
// decoder (CivilFromDayCount), exact over the whole 32-bit range with the
// year kept to 16 bits. Inline, so that a caller that needs only the year
// computes only that.
inline CalendarDate DateOfDayNumber(int32_t day_number) noexcept {
  return detail::UnpackDate(detail::PackedDateOfDayNumber(day_number));
}

namespace detail {

// ToDayStamp of a serial near the epoch, which cannot fail.
inline DayStamp NearDayStamp(SerialDateTime x) noexcept {
  if (const auto whole = static_cast<int32_t>(x); whole == x) {
    // A whole day: its millisecond count is exact and the rounding has
    // nothing to do. Most serials that reach a split are whole days.
    return DayStamp{whole + kEpochDayNumber, 0};
  }
  const int64_t m = RoundInRange(static_cast<Extended>(x) * kMillisecondsPerDay);
  const uint64_t magnitude = m < 0 ? 0 - static_cast<uint64_t>(m) : static_cast<uint64_t>(m);
  const auto whole_days = static_cast<int32_t>(magnitude / kMillisecondsPerDay);
  const auto r = static_cast<uint32_t>(magnitude - uint64_t{static_cast<uint32_t>(whole_days)} *
                                                       kMillisecondsPerDay);
  return DayStamp{(m < 0 ? -whole_days : whole_days) + kEpochDayNumber, r};
}

// ToDayStamp of any other serial, out of line.
Result<DayStamp> FarDayStamp(SerialDateTime x) noexcept;

constexpr bool InCalendar(int32_t day_number) noexcept {
  return day_number >= 1 && day_number <= kLastDayNumber;
}

}  // namespace detail

inline Result<DayStamp> ToDayStamp(SerialDateTime x) noexcept {
  if (x > -kNearSerialDays && x < kNearSerialDays) return detail::NearDayStamp(x);
  return detail::FarDayStamp(x);
}

inline Result<DayStamp> ToDayStampInYearRange(SerialDateTime x) noexcept {
  // Far from the epoch no day lies in the calendar.
  if (!(x > -kNearSerialDays && x < kNearSerialDays)) [[unlikely]]
    return Fault::kOutsideYears;
  const DayStamp stamp = detail::NearDayStamp(x);
  if (!detail::InCalendar(stamp.day_number)) [[unlikely]]
    return Fault::kOutsideYears;
  return stamp;
}

inline Result<int32_t> DayNumberOf(SerialDateTime x) noexcept {
  // The fraction is exact: x and its whole part are within a factor of
  // two of each other.
  if (x > -kNearSerialDays && x < kNearSerialDays) {
    const auto whole = static_cast<int32_t>(x);
    const double fraction = x - whole;
    if (fraction < kSafeFraction && fraction > -kSafeFraction) return whole + kEpochDayNumber;
  }
  const Result<DayStamp> stamp = ToDayStamp(x);
  if (!stamp.ok()) return stamp.fault();
  return stamp.value().day_number;
}

inline Result<int32_t> DayNumberInYearRange(SerialDateTime x) noexcept {
  const Result<int32_t> day_number = DayNumberOf(x);
  if (!day_number.ok() || !detail::InCalendar(day_number.value())) [[unlikely]]
    return Fault::kOutsideYears;
  return day_number;
}

}  // namespace kalendro

#endif  // KALENDRO_CORE_SERIAL_DATE_TIME_H_
