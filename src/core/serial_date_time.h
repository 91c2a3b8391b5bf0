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

#include "platform/platform.h"
#include "text/call_notes.h"

namespace kalendro {

using SerialDateTime = double;

// 30 December 1899 counted from 1 January of year 1 as day 1.
inline constexpr int32_t kEpochDayNumber = 693594;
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

// The small calendar operations are defined inline below: they sit on the
// path of every keyword that takes a date, and inlined the compiler can
// see that a composed date is a whole number.
constexpr bool IsGregorianLeapYear(uint16_t year);
// Months 1 to 12 only.
constexpr int MonthLength(uint16_t year, uint16_t month);
constexpr int YearLength(uint16_t year);
// 1 <= year <= 9999, 1 <= month <= 12, 1 <= day <= MonthLength.
constexpr bool DateFieldsValid(uint16_t year, uint16_t month, uint16_t day);

// The whole-day serial of a date from 1 January of year 1 (-693593) to
// 31 December 9999 (2958465); fails with "'2005-02-29' is not a valid
// date".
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

// Rounds x to the nearest millisecond (ties to even) and splits it; a
// value below 0 splits by magnitude. Fails when the day count leaves the
// 32-bit range.
DayStamp ToDayStamp(SerialDateTime x);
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

// A year argument as its 16-bit field keeps it, the low 16 bits, with a
// note when that is another year (67560 is read as 2024).
inline uint16_t NarrowYear(int32_t year, CallNotes* notes) {
  const auto read = static_cast<uint16_t>(static_cast<uint32_t>(year));
  if (read != year) [[unlikely]] {
    if (notes != nullptr) notes->ReducedYear(year, read);
  }
  return read;
}

namespace detail {
void NoteYearText(std::string_view year, CallNotes& notes);
}  // namespace detail

// For a call taking notes (null when nobody asks): notes that the year
// text of a read below, which succeeded, was narrowed to another year.
// Kept off the read itself, so a call without notes pays one test.
inline void NoteYearText(std::string_view year, CallNotes* notes) {
  if (notes != nullptr) [[unlikely]] {
    detail::NoteYearText(year, *notes);
  }
}

// The date-argument conventions of the keyword handlers.
//
// Three texts: all empty is today; otherwise each is an integer (empty is
// 0) and the three compose as a date.
SerialDateTime ReadDateTriple(Platform& platform, std::string_view year, std::string_view month,
                              std::string_view day);
// Two texts: both empty is today; otherwise the 15th of the month.
SerialDateTime ReadYearMonthPair(Platform& platform, std::string_view year, std::string_view month);
// An empty text is the current local year; otherwise the integer.
int32_t ReadYearArgument(Platform& platform, std::string_view year);
// Seven texts, each an integer (empty is 0), composed as a date and time;
// there is no fallback to the clock. The failure's message shows the
// fields as given, before they are narrowed.
SerialDateTime ReadDateTimeFields(const std::string_view (&fields)[7]);

namespace detail {

// Days before the first of each month in a common year, and the month
// lengths; index 0 unused.
inline constexpr int kDaysBeforeMonth[13] = {0,   0,   31,  59,  90,  120, 151,
                                             181, 212, 243, 273, 304, 334};
inline constexpr int kMonthLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Raises the failure of ComposeDate; out of line, so the inline
// composition stays small.
[[noreturn]] void FailDateEncode(uint16_t year, uint16_t month, uint16_t day);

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

constexpr bool IsGregorianLeapYear(uint16_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

constexpr int MonthLength(uint16_t year, uint16_t month) {
  return month == 2 && IsGregorianLeapYear(year) ? 29 : detail::kMonthLengths[month];
}

constexpr int YearLength(uint16_t year) {
  return IsGregorianLeapYear(year) ? 366 : 365;
}

constexpr bool DateFieldsValid(uint16_t year, uint16_t month, uint16_t day) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= MonthLength(year, month);
}

inline SerialDateTime ComposeDate(uint16_t year, uint16_t month, uint16_t day) {
  if (!DateFieldsValid(year, month, day)) detail::FailDateEncode(year, month, day);
  const int32_t n = year - 1;                                   // [0, 9998]
  int32_t day_of_year = detail::kDaysBeforeMonth[month] + day;  // [1, 366]
  if (month > 2 && IsGregorianLeapYear(year)) ++day_of_year;
  return 365 * n + n / 4 - n / 100 + n / 400 + day_of_year - kEpochDayNumber;
}

// The Gregorian date of the day number, as walking the 400-, 100-, 4- and
// 1-year cycles from 1 January of year 1 and then the month table gives it
// (the year kept in 16 bits, the month table that of the full year), but
// computed with fewer dependent steps: the year is counted from 1 March,
// so that each leap day ends its year, and each division by a cycle length
// and its remainder come from one product (the Euclidean affine functions
// of Neri and Schneider, 2022).
// Inline, so that a caller that needs only the year computes only that.
inline uint64_t detail::PackedDateOfDayNumber(int32_t day_number) {
  // 4 x (days since 1 March of year 0) + 3; 1 January of year 1 is 306
  // days after that March.
  const uint64_t n1 = 4 * (uint64_t{static_cast<uint32_t>(day_number)} + 305) + 3;
  const auto centuries = static_cast<uint32_t>(n1 / 146097);  // [0, 58796] from day 1 on
  // 4 x (day of the century) + 3, [3, 146095]; its product with
  // 2^32 x 4 / 1461 (rounded) holds the year of the century above the
  // low 32 bits and the day of that year, from 1 March, in them.
  const uint32_t n2 = static_cast<uint32_t>(n1 % 146097) | 3;
  const uint64_t p2 = uint64_t{2939745} * n2;
  const auto year_of_century = static_cast<uint32_t>(p2 >> 32);          // [0, 99]
  const uint32_t day_of_year = static_cast<uint32_t>(p2) / 2939745 / 4;  // [0, 365]
  // Months from March as 65536ths: the month (3 to 14) above the low 16
  // bits, the day of the month in 2141ths below them.
  const uint32_t n3 = 2141 * day_of_year + 197913;
  const uint32_t month = n3 >> 16;                      // [3, 14]
  const uint32_t day = (n3 & 0xFFFF) / 2141 + 1;        // [1, 31]
  const bool january_or_february = day_of_year >= 306;  // of the next year
  const uint32_t year = 100 * centuries + year_of_century + (january_or_february ? 1 : 0);
  // Before 1 January of year 1 the date is all zeros. A mask rather than
  // an early return: GCC turns the branch into the stack copy PackDate
  // avoids (the unsigned steps above are harmless for such day numbers).
  const uint64_t no_date_mask = 0 - uint64_t{day_number > 0};
  return PackDate(year, january_or_february ? month - 12 : month, day) & no_date_mask;
}

inline CalendarDate DateOfDayNumber(int32_t day_number) {
  return detail::UnpackDate(detail::PackedDateOfDayNumber(day_number));
}

}  // namespace kalendro

#endif  // KALENDRO_CORE_SERIAL_DATE_TIME_H_
