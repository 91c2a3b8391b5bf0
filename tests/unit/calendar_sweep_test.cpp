// Every day from 1 January of year 1 to 31 December 9999, checked against
// the C++20 <chrono> calendar of the standard library, which this project
// did not write. The expected facts are derived here from chrono alone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "core/calendar.h"
#include "core/serial_date_time.h"
#include "test_support.h"

namespace kalendro {
namespace {

namespace chr = std::chrono;

using testing::kEpoch;
using testing::kFirstDay;
using testing::kLastDay;

struct Day {
  chr::sys_days days;
  chr::year_month_day date;
  uint16_t year;
  uint16_t month;
  uint16_t day;
  SerialDateTime serial;  // counted by chrono from 30 December 1899
};

// Calls `check` for every day of the composable range, stopping at the
// first day that reports a mismatch.
template <typename Check>
void ForEveryDay(Check check) {
  for (chr::sys_days days = kFirstDay; days <= kLastDay; days += chr::days{1}) {
    const chr::year_month_day date{days};
    const Day day{days,
                  date,
                  static_cast<uint16_t>(static_cast<int>(date.year())),
                  static_cast<uint16_t>(static_cast<unsigned>(date.month())),
                  static_cast<uint16_t>(static_cast<unsigned>(date.day())),
                  static_cast<SerialDateTime>((days - kEpoch).count())};
    if (!check(day)) {
      ADD_FAILURE() << "first mismatch on " << day.year << "-" << day.month << "-" << day.day;
      return;
    }
  }
}

// The ISO 8601 week of a day from chrono facts: the week belongs to the
// year of its Thursday, and counts from the week holding that year's
// first Thursday.
int ChronoIsoWeek(chr::sys_days days) {
  const unsigned iso_weekday = chr::weekday{days}.iso_encoding();  // 1 = Monday
  const chr::sys_days thursday = days - chr::days{iso_weekday - 1} + chr::days{3};
  const chr::year week_year = chr::year_month_day{thursday}.year();
  const chr::sys_days new_year = week_year / chr::January / 1;
  return static_cast<int>((thursday - new_year).count() / 7) + 1;
}

TEST(CalendarSweepTest, ComposeDateCountsTheDaysAndSplitDateGivesThemBack) {
  ForEveryDay([](const Day& d) {
    const SerialDateTime serial = ComposeDate(d.year, d.month, d.day);
    const CalendarDate back = SplitDate(serial);
    return serial == d.serial && back.year == d.year && back.month == d.month && back.day == d.day;
  });
}

TEST(CalendarSweepTest, WeekdaysAgreeWithChrono) {
  ForEveryDay([](const Day& d) {
    const chr::weekday weekday{d.days};
    return WeekdayMondayFirst(d.serial) == static_cast<int>(weekday.iso_encoding()) &&
           WeekdaySundayFirst(d.serial) == static_cast<int>(weekday.c_encoding()) + 1 &&
           WeekdayIs(d.serial, static_cast<int>(weekday.c_encoding()) + 1);
  });
}

TEST(CalendarSweepTest, IsoWeekNumberAgreesWithTheThursdayRule) {
  ForEveryDay([](const Day& d) {
    const int week = ChronoIsoWeek(d.days);
    return IsoWeekNumber(d.serial) == week &&
           IsoWeekOfDate(CalendarDate{d.year, d.month, d.day}) == week;
  });
}

TEST(CalendarSweepTest, OrdinalDayAndOccurrenceAgreeWithChrono) {
  ForEveryDay([](const Day& d) {
    const chr::sys_days new_year = d.date.year() / chr::January / 1;
    const auto ordinal = (d.days - new_year).count() + 1;
    return OrdinalDay(d.serial) == ordinal && DayOfYear(d.year, d.month, d.day) == ordinal &&
           WeekdayOccurrence(d.serial) == static_cast<int>((d.day - 1) / 7 + 1);
  });
}

TEST(CalendarSweepTest, DayCountDecodingAndMonthLengthAgreeWithChrono) {
  ForEveryDay([](const Day& d) {
    const CalendarDate decoded = DayCountToCalendar(d.serial);
    const chr::year_month_day_last last{d.date.year(), chr::month_day_last{d.date.month()}};
    return decoded.year == d.year && decoded.month == d.month && decoded.day == d.day &&
           MonthLengthAt(d.serial) == static_cast<unsigned>(last.day());
  });
}

TEST(CalendarSweepTest, WeekOneStartsOnTheMondayOnOrBeforeTheFourthOfJanuary) {
  for (int y = 1; y <= 9999; ++y) {
    const chr::sys_days fourth = chr::year{y} / chr::January / 4;
    const chr::sys_days monday = fourth - (chr::weekday{fourth} - chr::Monday);
    ASSERT_EQ(IsoWeekOneStart(static_cast<uint16_t>(y)), (monday - kEpoch).count()) << y;
    ASSERT_EQ(IsoWeekNumber(IsoWeekOneStart(static_cast<uint16_t>(y))), 1) << y;
  }
}

}  // namespace
}  // namespace kalendro
