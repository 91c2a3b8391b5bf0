// Every day from 1 January of year 1 to 31 December 9999, checked against
// the C++20 <chrono> calendar of the standard library, which this project
// did not write. The expected facts are derived here from chrono alone.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>

#include "base/result.h"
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

TEST(CalendarSweepTest, DayNumbersCountTheDaysAndSplitDateGivesThemBack) {
  ForEveryDay([](const Day& d) {
    const CalendarDate date{d.year, d.month, d.day};
    const int32_t day_number = DayNumberOfDate(date);
    const CalendarDate decoded = DateOfDayNumber(day_number);
    const Result<CalendarDate> back = SplitDate(d.serial);
    return IsValidDate(date) && SerialDayOfDate(date).days == d.serial &&
           day_number == SerialDayOfDate(date).days + kEpochDayNumber && decoded.year == d.year &&
           decoded.month == d.month && decoded.day == d.day && back.ok() &&
           back.value().year == d.year && back.value().month == d.month &&
           back.value().day == d.day;
  });
}

TEST(CalendarSweepTest, WeekdaysAgreeWithChrono) {
  ForEveryDay([](const Day& d) {
    const chr::weekday weekday{d.days};
    const CalendarDate date{d.year, d.month, d.day};
    const auto iso = static_cast<int>(weekday.iso_encoding());
    const Result<bool> named = IsDayOfWeek(d.serial, static_cast<NamedDay>(iso - 1));
    const Result<bool> other = IsDayOfWeek(d.serial, static_cast<NamedDay>(iso % 7));
    return WeekdayOfDate(date, WeekdayNumbering::kMondayFirst) == iso &&
           WeekdayOfDate(date, WeekdayNumbering::kSundayFirst) ==
               static_cast<int>(weekday.c_encoding()) + 1 &&
           WeekdayOfDayNumber(DayNumberOfDate(date)) == iso && named.ok() && named.value() &&
           other.ok() && !other.value();
  });
}

TEST(CalendarSweepTest, IsoWeekAgreesWithTheThursdayRule) {
  ForEveryDay([](const Day& d) {
    const int week = ChronoIsoWeek(d.days);
    const CalendarDate date{d.year, d.month, d.day};
    const IsoWeekDate week_date = IsoWeekDateOfDayNumber(DayNumberOfDate(date));
    const auto iso_weekday = static_cast<int>(chr::weekday{d.days}.iso_encoding());
    const chr::sys_days thursday = d.days - chr::days{iso_weekday - 1} + chr::days{3};
    const int week_year = static_cast<int>(chr::year_month_day{thursday}.year());
    return IsoWeekOfDate(date) == week && week_date.week == week &&
           week_date.weekday == iso_weekday && week_date.year == week_year &&
           IsoWeekYear(date) == week_year;
  });
}

TEST(CalendarSweepTest, DayOfYearAndOccurrenceAgreeWithChrono) {
  ForEveryDay([](const Day& d) {
    const chr::sys_days new_year = d.date.year() / chr::January / 1;
    const auto ordinal = (d.days - new_year).count() + 1;
    const CalendarDate date{d.year, d.month, d.day};
    return DayOfYearOf(date) == ordinal && DayOfYear(d.year, d.month, d.day) == ordinal &&
           WeekdayOccurrence(date) == static_cast<int>((d.day - 1) / 7 + 1);
  });
}

TEST(CalendarSweepTest, MonthLengthAndEndOfMonthAgreeWithChrono) {
  ForEveryDay([](const Day& d) {
    const chr::year_month_day_last last{d.date.year(), chr::month_day_last{d.date.month()}};
    const YearMonth month{d.year, d.month};
    const bool is_last = d.date.day() == last.day();
    return MonthLengthOf(month) == static_cast<int>(static_cast<unsigned>(last.day())) &&
           IsEndOfMonth(DayInMonth{month, d.day}) == is_last;
  });
}

TEST(CalendarSweepTest, WeekOneStartsOnTheMondayOnOrBeforeTheFourthOfJanuary) {
  for (int y = 1; y <= 9999; ++y) {
    const chr::sys_days fourth = chr::year{y} / chr::January / 4;
    const chr::sys_days monday = fourth - (chr::weekday{fourth} - chr::Monday);
    const SerialDay start = IsoWeekOneStart(static_cast<uint16_t>(y));
    ASSERT_EQ(start.days, (monday - kEpoch).count()) << y;
    const IsoWeekDate week_date = IsoWeekDateOfDayNumber(start.days + kEpochDayNumber);
    ASSERT_EQ(week_date.week, 1) << y;
    ASSERT_EQ(week_date.year, y) << y;
    // The weeks of the year run up to the next year's week 1.
    if (y < 9999) {
      const SerialDay next = IsoWeekOneStart(static_cast<uint16_t>(y + 1));
      ASSERT_EQ(next.days - start.days, 7 * IsoWeeksInYear(static_cast<uint16_t>(y))) << y;
    }
  }
}

}  // namespace
}  // namespace kalendro
