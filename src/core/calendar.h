// Calendar facts of one date: its ISO 8601 week, the start of week 1, the
// occurrence of its weekday in the month, its day of the year, the length
// of its month, and tests for a weekday.
//
//   IsoWeekNumber(26 August 2005)   -> 34
//   IsoWeekNumber(1 January 2005)   -> 53   (the last week of 2004)
//   IsoWeekNumber(31 December 2007) -> 1    (week 1 of 2008)
//   IsoWeekOneStart(2004)           -> 29 December 2003
//   WeekdayOccurrence(26 August 2005) -> 4  (its fourth Friday)
//   OrdinalDay(31 December 2004)    -> 366
//
// Every date is split by SplitDate (the millisecond rounding of
// ToDayStamp), except for MonthLengthAt, which decodes the truncated day
// count with a method of its own. Failures are those of the compositions
// and splits underneath.
#ifndef KALENDRO_CORE_CALENDAR_H_
#define KALENDRO_CORE_CALENDAR_H_

#include <cstdint>

#include "core/serial_date_time.h"

namespace kalendro {

// Days from 1 January to the Monday that begins ISO week 1, indexed by
// WeekdaySundayFirst of 1 January (entry 0 is never used).
inline constexpr int32_t WeekOneOffsets[8] = {0, 1, 0, -1, -2, -3, 3, 2};

// The ISO 8601 week number, 1 to 53; never the year the week belongs to.
// Fails when the year of x does not compose (before year 1, or beyond
// 9999 after the 16-bit reduction).
int IsoWeekNumber(SerialDateTime x);

// The ISO week of 31 December of `year`, 1 to 9999: out of line, for the
// few days of January that belong to the previous year's last week.
int IsoWeekOfLastDecember(uint16_t year);

static_assert(
    [] {
      for (uint32_t x = 0; x < 400; ++x) {
        if ((x * 9363 >> 16) != x / 7) return false;
      }
      return true;
    }(),
    "x * 9363 / 65536 is x / 7 for x below 400");

// The ISO week of day `day_of_year` of `year`, whose 1 January is weekday
// `new_year` (1 = Monday to 7 = Sunday): 1 to 53, or, for the days before
// week 1, which belong to the last week of the previous year,
// `previous_year()`.
template <typename PreviousYearWeek>
inline int IsoWeekInYear(uint16_t year, int new_year, int32_t day_of_year,
                         PreviousYearWeek previous_year) {
  // Counted from the Monday that begins week 1: it lies new_year - 1 days
  // before 1 January when that is a Monday to Thursday, 8 - new_year days
  // after it when that is a Friday to Sunday.
  const int32_t d = new_year >= 5 ? day_of_year - (8 - new_year) : day_of_year + new_year - 1;
  if (d <= 0) [[unlikely]]
    return previous_year();
  // (d + 6) / 7 as a product: exact below 400, and d is at most 373.
  int w = static_cast<int>((static_cast<uint32_t>(d) + 6) * 9363 >> 16);
  if (w > 52) {
    // A 53rd week exists only when 31 December is a Thursday or later;
    // otherwise its last days begin week 1 of the next year.
    int e = new_year;  // the weekday of 31 December
    if (IsGregorianLeapYear(year)) e = e == 7 ? 1 : e + 1;
    if (e <= 3) w = 1;
  }
  return w;
}

// The weekday (1 = Monday to 7 = Sunday) of 1 January of a year, indexed
// by (year - 1) mod 400: the Gregorian calendar repeats every 400 years
// (146097 days, 20871 weeks exactly).
inline constexpr auto kNewYearWeekdays = [] {
  struct {
    unsigned char weekday[400];
  } table{};
  for (uint32_t n = 0; n < 400; ++n) {
    table.weekday[n] = static_cast<unsigned char>((n + n / 4 - n / 100 + n / 400) % 7 + 1);
  }
  return table;
}();

// IsoWeekNumber of the date, from its fields, which DateFieldsValid holds:
// from 1 January's weekday and the day of the year, no serial composed or
// split. Inline, as the whole of the work of the week-number keyword.
inline int IsoWeekOfDate(CalendarDate date) {
  // 365 days are 52 weeks and one day, so 1 January moves one weekday a
  // year and one more after a leap day; year 1 begins on a Monday.
  const int new_year = kNewYearWeekdays.weekday[(date.year - 1u) % 400];
  // (Never before year 1, whose 1 January is a Monday.)
  return IsoWeekInYear(date.year, new_year, DayOfYear(date.year, date.month, date.day),
                       [&] { return IsoWeekOfLastDecember(static_cast<uint16_t>(date.year - 1)); });
}

// The Monday on or before 4 January of `year`, which may lie in the
// previous December; fails for a year outside 1 to 9999.
SerialDateTime IsoWeekOneStart(uint16_t year);

// The ISO 8601 week date of a day: the week-numbering year (the year of
// the week's Thursday), the week 1 to 53 and the weekday 1 = Monday to
// 7 = Sunday. For day numbers 1 (1 January of year 1, a Monday) to
// kLastDayNumber, whose week years all lie in 1 to 9999.
//
//   IsoWeekDateOfDayNumber(day of 26 August 2005) -> {2005, 34, 5}
//   IsoWeekDateOfDayNumber(day of 3 January 2021)  -> {2020, 53, 7}
//   IsoWeekDateOfDayNumber(day of 30 December 2024) -> {2025, 1, 1}
struct IsoWeekDate {
  int32_t year = 0;
  int week = 0;
  int weekday = 0;
};
IsoWeekDate IsoWeekDateOfDayNumber(int32_t day_number);

// The week-numbering year of the week IsoWeekNumber gives for x; fails
// when the day of x lies outside the years 1 to 9999.
int32_t IsoWeekYear(SerialDateTime x);

// 53 for a year whose 1 January is a Thursday, or a Wednesday in a leap
// year; 52 otherwise.
int IsoWeeksInYear(uint16_t year);

// Which occurrence of its weekday within its month x is: days 1 to 7 give
// 1, days 29 to 31 give 5.
int WeekdayOccurrence(SerialDateTime x);

// The day of the year, 1 to 366, for a whole-day serial.
int OrdinalDay(SerialDateTime x);

// The date of x truncated toward zero (no millisecond rounding), decoded
// by the day-count formula in 16-bit fields. Agrees with SplitDate for
// whole-day serials of the years 1 to 9999; elsewhere it gives the fields
// the formula yields (meaningless before 1 March of year 0). Fails when
// the truncated value leaves the signed 32-bit range.
CalendarDate DayCountToCalendar(SerialDateTime x);

// The length of the month DayCountToCalendar gives for x: 28 or 29 for
// February, 30 for April, June, September and November, 31 for any other
// month number.
uint8_t MonthLengthAt(SerialDateTime x);

// True when WeekdaySundayFirst(x) is n (1 = Sunday .. 7 = Saturday).
bool WeekdayIs(SerialDateTime x, int n);

}  // namespace kalendro

#endif  // KALENDRO_CORE_CALENDAR_H_
