// The serial date-time value and the operations that compose and split it.
//
// A SerialDateTime is a double: the whole part counts days from
// 30 December 1899 (day 0), the fraction is the elapsed part of the day.
//
//   ComposeDate(2005, 8, 26)        -> 38590
//   ComposeDateTime(1899,12,31,12,0,0,0) -> 1.5
//   ComposeDateTime(1899,12,29, 6,0,0,0) -> -0.75   (the plain sum -1 + 0.25)
//   SplitDate(-0.75) -> 30 December 1899, SplitTime(-0.75) -> 18:00
//
// Composing is the plain sum of day and fraction; splitting reads a value
// below 0 by magnitude (the day toward zero, the time of day from the
// magnitude of the fraction). Fields are unsigned 16-bit; callers hand in
// the low 16 bits of an argument integer. Compositions fail with the
// conversion error, splits beyond the 32-bit day range with an arithmetic
// error.
#ifndef KALENDRO_CORE_SERIAL_DATE_TIME_H_
#define KALENDRO_CORE_SERIAL_DATE_TIME_H_

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "civil/civil.h"
#include "platform/platform.h"

namespace kalendro {

using SerialDateTime = double;

// 31 December 9999, the last composable day, as a day number.
inline constexpr int32_t kLastDayNumber = 3652059;
inline constexpr int64_t kMillisecondsPerDay = 86400000;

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

// The split form of a serial: the day counted from 1 January of year 1 as
// day 1, and the milliseconds since that day's midnight (< 86400000).
struct DayStamp {
  int32_t day_number = 0;
  uint32_t millisecond_of_day = 0;
};

// IsGregorianLeapYear, MonthLength and YearLength are the calendar's rules
// of civil/civil.h. The small operations are defined inline below: they
// sit on the path of every keyword that takes a date, and inlined the
// compiler can see that a composed date is a whole number.
//
// 1 <= year <= 9999, 1 <= month <= 12, 1 <= day <= MonthLength.
constexpr bool DateFieldsValid(uint16_t year, uint16_t month, uint16_t day);
// hour < 24, minute < 60, second < 60, millisecond < 1000.
constexpr bool TimeFieldsValid(uint16_t hour, uint16_t minute, uint16_t second,
                               uint16_t millisecond);

// The whole-day serial of a date from 1 January of year 1 (-693593) to
// 31 December 9999 (2958465); fails with "'2005-02-29' is not a valid
// date".
// DaysFromCivil with the fields checked.
inline SerialDateTime ComposeDate(uint16_t year, uint16_t month, uint16_t day);
// The fraction of a day, at least 0 and below 1; fails with "'24:00:00.000'
// is not a valid time of day" unless hour < 24, minute < 60, second < 60
// and millisecond < 1000.
SerialDateTime ComposeTime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t millisecond);
// The date plus the time, summed in extended precision; fails with
// "'2005-02-29 10:00:00.000' is not a valid date and time" when either is
// invalid.
SerialDateTime ComposeDateTime(uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                               uint16_t minute, uint16_t second, uint16_t millisecond);
// ComposeDateTime of fields that DateFieldsValid and TimeFieldsValid
// hold, for a caller that has tested them (and fails them its own way).
SerialDateTime ComposeValidDateTime(uint16_t year, uint16_t month, uint16_t day, uint16_t hour,
                                    uint16_t minute, uint16_t second, uint16_t millisecond);

// Rounds x to the nearest millisecond (ties to even) and splits it; a
// value below 0 splits by magnitude. Fails when the day count leaves the
// 32-bit range.
DayStamp ToDayStamp(SerialDateTime x);
// ToDayStamp for the keywords that hold every year to 1 to 9999 instead
// of reducing it to 16 bits: fails with the conversion error when the day
// of x (after the millisecond rounding) lies outside 1 January of year 1
// to 31 December 9999.
//
//   ToDayStampInYearRange(2958465.9999999999) -> fails (rounds to 1 January 10000)
DayStamp ToDayStampInYearRange(SerialDateTime x);
// ToDayStampInYearRange(x).day_number, failing as it does, with no
// millisecond of the day worked out (see DayNumberOf).
int32_t DayNumberInYearRange(SerialDateTime x);
// The serial of a DayStamp, composed by the sign convention of splitting:
// from 30 December 1899 on the time of day is added to the day, before it
// the time is subtracted from the (negative) day, so that ToDayStamp gives
// the stamp back. The time fraction is rounded to a double first, as
// ComposeTime rounds it, so that from 30 December 1899 on the result is
// ComposeDateTime's.
//
//   {day -1 (29 December 1899), 06:00} -> -1.25
//   {day 1 (31 December 1899), 12:00}  -> 1.5
SerialDateTime FromDayStamp(DayStamp stamp);
// ToDayStamp(x).day_number, failing as it does.
inline int32_t DayNumberOf(SerialDateTime x);
// The Gregorian date of x; year, month and day 0 before 1 January of year 1.
CalendarDate SplitDate(SerialDateTime x);
// The Gregorian date of a DayNumber (1 January of year 1 is 1); year,
// month and day 0 for a day number of 0 or less. The year keeps its low
// 16 bits.
inline CalendarDate DateOfDayNumber(int32_t day_number);
TimeOfDay SplitTime(SerialDateTime x);
// 1 = Sunday .. 7 = Saturday, and 1 = Monday .. 7 = Sunday; below year 1
// the remainder keeps the sign of the day number.
int WeekdaySundayFirst(SerialDateTime x);
int WeekdayMondayFirst(SerialDateTime x);
// x truncated toward zero, with no millisecond rounding.
SerialDateTime DatePart(SerialDateTime x);

// The local clock, one reading per call.
SerialDateTime LocalToday(Platform& platform);
SerialDateTime LocalTimeOfDay(Platform& platform);
SerialDateTime LocalNow(Platform& platform);
uint16_t LocalYear(Platform& platform);

// The date-argument conventions of the keyword handlers, which read
// argument texts, are in core/keyword_arguments.h.

namespace detail {

// Raises the failure of ComposeDate; out of line, so the inline
// composition stays small.
[[noreturn]] void FailDateEncode(uint16_t year, uint16_t month, uint16_t day);

// Raises the failure of ComposeDateTime for fields as a call gave them,
// before they were narrowed to 16 bits: "'67561-02-30 10:00:00.99999' is
// not a valid date and time".
[[noreturn]] void FailDateTime(const int32_t (&fields)[7]);

// A date as year | month << 16 | day << 32, and back. GCC assembles a
// six-byte aggregate that a function returns through the stack, with
// part-width stores and a wide reload: a store forwarding stall that costs
// more than the whole split. Built from this one integer at the point of
// return, the date leaves in a register.
constexpr uint64_t PackDate(uint32_t year, uint32_t month, uint32_t day) {
  return uint64_t{static_cast<uint16_t>(year)} | uint64_t{static_cast<uint16_t>(month)} << 16 |
         uint64_t{static_cast<uint16_t>(day)} << 32;
}

inline CalendarDate UnpackDate(uint64_t packed) {
  static_assert(sizeof(CalendarDate) == 6 && std::endian::native == std::endian::little);
  CalendarDate date;
  std::memcpy(static_cast<void*>(&date), &packed, sizeof(date));
  return date;
}

// DateOfDayNumber, packed.
inline uint64_t PackedDateOfDayNumber(int32_t day_number);

}  // namespace detail

constexpr bool DateFieldsValid(uint16_t year, uint16_t month, uint16_t day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= MonthLength(year, month);
}

constexpr bool TimeFieldsValid(uint16_t hour, uint16_t minute, uint16_t second,
                               uint16_t millisecond) {
  return hour < 24 && minute < 60 && second < 60 && millisecond < 1000;
}

inline SerialDateTime ComposeDate(uint16_t year, uint16_t month, uint16_t day) {
  if (!DateFieldsValid(year, month, day)) detail::FailDateEncode(year, month, day);
  return DaysFromCivil(year, month, day);
}

// The Gregorian date of the day number by the calendar's one day-count
// decoder (CivilFromDayCount), exact over the whole 32-bit range with the
// year kept to 16 bits. Inline, so that a caller that needs only the year
// computes only that.
inline uint64_t detail::PackedDateOfDayNumber(int32_t day_number) {
  const auto date = CivilFromDayCount<uint16_t, uint64_t>(int64_t{day_number} - kEpochDayNumber);
  // Before 1 January of year 1 the date is all zeros. A mask rather than
  // an early return: GCC turns the branch into the stack copy PackDate
  // avoids.
  const uint64_t no_date_mask = 0 - uint64_t{day_number > 0};
  return PackDate(date.year, date.month, date.day) & no_date_mask;
}

inline CalendarDate DateOfDayNumber(int32_t day_number) {
  return detail::UnpackDate(detail::PackedDateOfDayNumber(day_number));
}

inline int32_t DayNumberOf(SerialDateTime x) {
  // Where the time of day lies below 0.999 the rounding to the millisecond
  // cannot carry into the next day, so the day is x's whole part (toward
  // zero: a value below 0 splits by magnitude), with no extended product
  // and no division. The fraction is exact: x and its whole part are
  // within a factor of two of each other.
  if (x > -1.0e9 && x < 1.0e9) {
    const auto whole = static_cast<int32_t>(x);
    const double fraction = x - whole;
    if (fraction < 0.999 && fraction > -0.999) return whole + kEpochDayNumber;
  }
  return ToDayStamp(x).day_number;
}

}  // namespace kalendro

#endif  // KALENDRO_CORE_SERIAL_DATE_TIME_H_
