// Calendar facts of one date, from its fields and its day number: its ISO
// 8601 week and week-numbering year, the start of week 1, its weekday and
// the weekday's occurrence in the month, the end of the month. No serial
// is composed or split here.
//
//   IsoWeekOfDate({2005, 8, 26})   -> 34
//   IsoWeekOfDate({2005, 1, 1})    -> 53   (the last week of 2004)
//   IsoWeekOfDate({2007, 12, 31})  -> 1    (week 1 of 2008)
//   IsoWeekOneStart(2004)          -> the day of 29 December 2003
//   WeekdayOccurrence({2005, 8, 26}) -> 4  (its fourth Friday)
//   IsoWeekYear({2021, 1, 3})      -> 2020
//
// Every function takes fields that DateFieldsValid holds, or a year of 1
// to 9999, as the keyword layer has tested them; none fails.
#ifndef KALENDRO_CORE_CALENDAR_H_
#define KALENDRO_CORE_CALENDAR_H_

#include <cstdint>

#include "core/serial_date_time.h"

namespace kalendro {

// Days from 1 January to the Monday that begins ISO week 1, indexed by the
// weekday of 1 January, 1 = Monday to 7 = Sunday (entry 0 is never used).
inline constexpr int32_t kWeekOneOffsets[8] = {0, 0, -1, -2, -3, 3, 2, 1};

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

// The weekday of 1 January of `year` (1 to 9999), 1 = Monday to 7 = Sunday.
inline int NewYearWeekday(uint16_t year) {
  // 365 days are 52 weeks and one day, so 1 January moves one weekday a
  // year and one more after a leap day; year 1 begins on a Monday.
  return kNewYearWeekdays.weekday[(year - 1u) % 400];
}

// The ISO 8601 week number of the date, 1 to 53; never the year the week
// belongs to. From 1 January's weekday and the day of the year. Inline,
// as the whole of the work of the week-number keyword.
inline int IsoWeekOfDate(CalendarDate date) {
  // (Never before year 1, whose 1 January is a Monday.)
  return IsoWeekInYear(date.year, NewYearWeekday(date.year),
                       DayOfYear(date.year, date.month, date.day),
                       [&] { return IsoWeekOfLastDecember(static_cast<uint16_t>(date.year - 1)); });
}

// The Monday on or before 4 January of `year`, which may lie in the
// previous December.
SerialDay IsoWeekOneStart(uint16_t year);

// 53 for a year whose 1 January is a Thursday, or a Wednesday in a leap
// year; 52 otherwise.
inline int IsoWeeksInYear(uint16_t year) {
  const int first = NewYearWeekday(year);
  return first == 4 || (first == 3 && IsGregorianLeapYear(year)) ? 53 : 52;
}

// The ISO 8601 week date of a day: the week-numbering year (the year of
// the week's Thursday), the week 1 to 53 and the weekday 1 = Monday to
// 7 = Sunday. For day numbers 1 (1 January of year 1, a Monday) to
// kLastDayNumber, whose week years all lie in 1 to 9999.
//
//   IsoWeekDateOfDayNumber(day of 26 August 2005)  -> {2005, 34, 5}
//   IsoWeekDateOfDayNumber(day of 3 January 2021)  -> {2020, 53, 7}
//   IsoWeekDateOfDayNumber(day of 30 December 2024) -> {2025, 1, 1}
struct IsoWeekDate {
  int32_t year = 0;
  int week = 0;
  int weekday = 0;
};
IsoWeekDate IsoWeekDateOfDayNumber(int32_t day_number);

// The week-numbering year of the date's ISO week.
int32_t IsoWeekYear(CalendarDate date);

// The two numberings of the weekdays.
enum class WeekdayNumbering : uint8_t {
  kMondayFirst,  // 1 = Monday to 7 = Sunday
  kSundayFirst,  // 1 = Sunday to 7 = Saturday
};

// The weekday of the date in the numbering.
int WeekdayOfDate(CalendarDate date, WeekdayNumbering numbering);

// The days of the week by name, in the order of ISDAYOFWEEK's day names;
// kNone is no day.
enum class NamedDay : uint8_t {
  kMonday,
  kTuesday,
  kWednesday,
  kThursday,
  kFriday,
  kSaturday,
  kSunday,
  kNone,
};

// True when the serial's day (as ToDayStamp rounds it) is the named day;
// false for kNone, whatever the serial. Fails as ToDayStamp does.
inline Result<bool> IsDayOfWeek(SerialDateTime x, NamedDay day) {
  // The named days in the numbering 1 = Sunday to 7 = Saturday.
  static constexpr int kSundayFirst[] = {2, 3, 4, 5, 6, 7, 1};
  if (day == NamedDay::kNone) return false;
  const Result<DayStamp> stamp = ToDayStamp(x);
  if (!stamp.ok()) return stamp.fault();
  // Before year 1 the remainder keeps the sign of the day number: only a
  // day number that is a multiple of 7, a Sunday, can match there.
  return static_cast<int>(stamp.value().day_number % 7) + 1 == kSundayFirst[static_cast<int>(day)];
}

// Which occurrence of its weekday within its month the date is: days 1 to
// 7 give 1, days 29 to 31 give 5.
constexpr int WeekdayOccurrence(CalendarDate date) {
  return (date.day - 1) / 7 + 1;
}

// The day of the year, 1 to 366.
constexpr int DayOfYearOf(CalendarDate date) {
  return DayOfYear(date.year, date.month, date.day);
}

// A month of the calendar: year 1 to 9999, month 1 to 12.
struct YearMonth {
  uint16_t year = 0;
  uint16_t month = 0;
};

// 28 to 31.
constexpr int MonthLengthOf(YearMonth month) {
  return MonthLength(month.year, month.month);
}

// A day of a month as given, never reduced or tested against the month.
struct DayInMonth {
  YearMonth month;
  int32_t day = 0;
};

// True when the day is the month's last day: 2005, 2, 45 is simply not the
// end of February.
constexpr bool IsEndOfMonth(DayInMonth date) {
  return date.day == MonthLengthOf(date.month);
}

}  // namespace kalendro

#endif  // KALENDRO_CORE_CALENDAR_H_
