#include "core/calendar.h"

#include "core/arithmetic_model.h"

namespace kalendro {
namespace {

// Whole-day serials near the epoch split without the millisecond rounding
// of ToDayStamp: their day number is the serial plus 693594 and their time
// of day is 0. Nearly every serial the calendar queries see is one.
constexpr double kWholeDayLimit = 1 << 30;

bool IsWholeDay(SerialDateTime x, int32_t* day) {
  if (!(x > -kWholeDayLimit && x < kWholeDayLimit)) return false;
  *day = static_cast<int32_t>(x);
  return *day == x;
}

// (x - start) + 1 in extended precision, truncated toward zero: the day
// of the year counted from `start`, the whole-day serial of 1 January of
// x's year.
int64_t DaysFromYearStart(SerialDateTime x, SerialDateTime start) {
  int32_t whole = 0;
  if (IsWholeDay(x, &whole)) return int64_t{whole} - static_cast<int32_t>(start) + 1;
  return TruncateToInt64(static_cast<Extended>(x) - start + 1);
}

uint16_t YearOf(SerialDateTime x) {
  int32_t whole = 0;
  if (IsWholeDay(x, &whole)) return DateOfDayNumber(whole + kEpochDayNumber).year;
  return SplitDate(x).year;
}

int IsoWeekOfWholeDay(int32_t day);

// The week number from x's year y, the whole-day serial `start` of
// 1 January of y, and x's day of the year d counted from it.
int IsoWeekOfYearDay(uint16_t y, int32_t start, int64_t d) {
  const int new_year = (start + kEpochDayNumber - 1) % 7 + 1;  // [1, 7]
  // d is never more than a day outside the year: it fits 32 bits.
  return IsoWeekInYear(y, new_year, static_cast<int32_t>(d),
                       [start] { return IsoWeekOfWholeDay(start - 1); });
}

// IsoWeekNumber of a whole-day serial, all in integers.
int IsoWeekOfWholeDay(int32_t day) {
  const uint16_t y = DateOfDayNumber(day + kEpochDayNumber).year;
  const auto start = static_cast<int32_t>(ComposeDate(y, 1, 1));
  return IsoWeekOfYearDay(y, start, int64_t{day} - start + 1);
}

}  // namespace

int IsoWeekNumber(SerialDateTime x) {
  int32_t whole = 0;
  if (IsWholeDay(x, &whole)) return IsoWeekOfWholeDay(whole);
  const uint16_t y = SplitDate(x).year;
  const SerialDateTime start = ComposeDate(y, 1, 1);
  const int64_t d = TruncateToInt64(static_cast<Extended>(x) - start + 1);
  return IsoWeekOfYearDay(y, static_cast<int32_t>(start), d);
}

int IsoWeekOfLastDecember(uint16_t year) {
  return IsoWeekOfDate(CalendarDate{year, 12, 31});
}

SerialDateTime IsoWeekOneStart(uint16_t year) {
  const SerialDateTime j = ComposeDate(year, 1, 1);
  return j + WeekOneOffsets[WeekdaySundayFirst(j)];
}

IsoWeekDate IsoWeekDateOfDayNumber(int32_t day_number) {
  // Day number 1 is a Monday; a week belongs to the year of its Thursday.
  const int weekday = (day_number - 1) % 7 + 1;       // [1, 7]
  const int32_t thursday = day_number - weekday + 4;  // [4, kLastDayNumber + 3]
  const uint16_t year = DateOfDayNumber(thursday).year;
  const auto new_year = static_cast<int32_t>(ComposeDate(year, 1, 1)) + kEpochDayNumber;
  return IsoWeekDate{year, (thursday - new_year) / 7 + 1, weekday};
}

int32_t IsoWeekYear(SerialDateTime x) {
  return IsoWeekDateOfDayNumber(DayNumberInYearRange(x)).year;
}

int IsoWeeksInYear(uint16_t year) {
  const int first = WeekdayMondayFirst(ComposeDate(year, 1, 1));
  return first == 4 || (first == 3 && IsGregorianLeapYear(year)) ? 53 : 52;
}

int WeekdayOccurrence(SerialDateTime x) {
  return (SplitDate(x).day - 1) / 7 + 1;
}

int OrdinalDay(SerialDateTime x) {
  const SerialDateTime start = ComposeDate(YearOf(x), 1, 1);
  return static_cast<int>(DaysFromYearStart(x, start));
}

CalendarDate DayCountToCalendar(SerialDateTime x) {
  const int64_t whole = TruncateToInt64(x);
  if (whole < INT32_MIN || whole > INT32_MAX) throw ArithmeticError(ArithmeticFault::kOutOfRange);
  // The 16-bit method: for the years 1 to 9999 every intermediate fits its
  // 16 bits; other values wrap, which leaves meaningless fields but never
  // undefined behaviour.
  const auto date = CivilFromDayCount<uint16_t, int32_t>(whole);
  return CalendarDate{date.year, date.month, date.day};
}

uint8_t MonthLengthAt(SerialDateTime x) {
  const CalendarDate date = DayCountToCalendar(x);
  // Fields that wrapped to no month at all read as a month of 31 days.
  if (date.month < 1 || date.month > 12) return 31;
  return static_cast<uint8_t>(MonthLength(date.year, date.month));
}

bool WeekdayIs(SerialDateTime x, int n) {
  return WeekdaySundayFirst(x) == n;
}

}  // namespace kalendro
