// The readable-date operations checked against computations written here
// or taken from the standard library: every day of the years 1 to 9999
// against <chrono> and a week computation of the test's own, ISO text read
// back from the text written, and working days against a walk over the
// days.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "arith/working_days.h"
#include "core/calendar.h"
#include "core/iso_text.h"
#include "core/serial_date_time.h"
#include "holidays/nth_weekday.h"
#include "result_support.h"
#include "test_support.h"

namespace kalendro {
namespace {

namespace chr = std::chrono;

using testing::kEpoch;
using testing::kFirstDay;
using testing::kLastDay;
using testing::OkValue;

std::string Iso(DayStamp stamp, IsoTextForm form) {
  char text[kIsoTextMax];
  return std::string(text, IsoDateTimeText(stamp, form, text));
}

// The ISO week date by counting weeks from the Monday of the week that
// holds 4 January, the definition's other reading (the one chrono-based
// tests elsewhere use is the year of the Thursday).
struct WeekDate {
  int year;
  unsigned week;
  unsigned weekday;
};
WeekDate WeekDateByCounting(chr::sys_days day) {
  const auto week_one_monday = [](int year) {
    const chr::sys_days fourth = chr::year{year} / chr::January / 4;
    return fourth - (chr::weekday{fourth} - chr::Monday);
  };
  int year = static_cast<int>(chr::year_month_day{day}.year());
  if (year < 9999 && day >= week_one_monday(year + 1)) ++year;
  if (day < week_one_monday(year)) --year;
  const auto weeks = (day - week_one_monday(year)).count() / 7;
  return {year, static_cast<unsigned>(weeks + 1), chr::weekday{day}.iso_encoding()};
}

// Calls `check` with every day of the years 1 to 9999, its serial and its
// chrono date.
template <typename Check>
void ForEveryDay(Check check) {
  for (chr::sys_days day = kFirstDay; day <= kLastDay; day += chr::days{1}) {
    check(day, static_cast<SerialDateTime>((day - kEpoch).count()), chr::year_month_day{day});
  }
}

TEST(ReadableDatesSweepTest, DatesAndDateTextsAgreeWithChronoOnEveryDay) {
  char expected[32];
  ForEveryDay([&](chr::sys_days, SerialDateTime serial, const chr::year_month_day& date) {
    const DayStamp stamp = OkValue(ToDayStampInYearRange(serial));
    const CalendarDate split = DateOfDayNumber(stamp.day_number);
    const int year = static_cast<int>(date.year());
    const auto month = static_cast<unsigned>(date.month());
    const auto month_day = static_cast<unsigned>(date.day());
    ASSERT_TRUE(split.year == year && split.month == month && split.day == month_day) << serial;
    std::snprintf(expected, sizeof(expected), "%04d-%02u-%02u", year, month, month_day);
    ASSERT_EQ(Iso(stamp, IsoTextForm::kShortest), expected);
    IsoMoment moment;
    ASSERT_TRUE(ParseIsoDateTime(expected, &moment)) << expected;
    ASSERT_EQ(moment.stamp.day_number, stamp.day_number) << expected;
  });
}

TEST(ReadableDatesSweepTest, WeekDatesAndWeekYearsAgreeWithCountedWeeksOnEveryDay) {
  char expected[32];
  ForEveryDay([&](chr::sys_days day, SerialDateTime serial, const chr::year_month_day&) {
    const DayStamp stamp = OkValue(ToDayStampInYearRange(serial));
    const WeekDate week = WeekDateByCounting(day);
    std::snprintf(expected, sizeof(expected), "%04d-W%02u-%u", week.year, week.week, week.weekday);
    ASSERT_EQ(Iso(stamp, IsoTextForm::kWeek), expected) << serial;
    ASSERT_EQ(IsoWeekYear(DateOfDayNumber(stamp.day_number)), week.year) << serial;
    IsoMoment moment;
    ASSERT_TRUE(ParseIsoDateTime(expected, &moment)) << expected;
    ASSERT_EQ(moment.stamp.day_number, stamp.day_number) << expected;
  });
}

TEST(ReadableDatesSweepTest, EveryYearHasTheWeeksItsLastWeekSays) {
  for (int year = 1; year <= 9999; ++year) {
    const chr::sys_days december28 =
        chr::year{year} / chr::December / 28;  // always in the last week
    ASSERT_EQ(static_cast<unsigned>(IsoWeeksInYear(static_cast<uint16_t>(year))),
              WeekDateByCounting(december28).week)
        << year;
  }
}

TEST(ReadableDatesSweepTest, LastWeekdayIsTheLastOfTheMonthForEveryMonthAndWeekday) {
  for (int year = 1; year <= 9999; year += 7) {
    for (unsigned month = 1; month <= 12; ++month) {
      for (unsigned weekday = 1; weekday <= 7; ++weekday) {
        const chr::year_month_weekday_last last{
            chr::year{year}, chr::month{month},
            chr::weekday_last{chr::weekday{weekday % 7}}};  // chrono: 0 is Sunday
        ASSERT_EQ(LastWeekdayDate(static_cast<uint16_t>(year), static_cast<uint16_t>(month),
                                  static_cast<uint16_t>(weekday))
                      .days,
                  (chr::sys_days{last} - kEpoch).count())
            << year << "-" << month << " weekday " << weekday;
      }
    }
  }
}

// A serial composed from a day and whole milliseconds by the sign
// convention: ISO text of every form with a time reads back as it.
TEST(ReadableDatesRoundTripTest, IsoTextReadsBackAsTheSerialItWasWrittenFrom) {
  std::mt19937_64 random(20050826);
  std::uniform_int_distribution<int32_t> days(1, kLastDayNumber);
  std::uniform_int_distribution<uint32_t> milliseconds(0, kMillisecondsPerDay - 1);
  for (int i = 0; i < 200000; ++i) {
    // Midnights, whole seconds and any millisecond, in equal shares.
    uint32_t ms = milliseconds(random);
    if (i % 3 == 0) ms = 0;
    if (i % 3 == 1) ms -= ms % 1000;
    const SerialDateTime serial = FromDayStamp({days(random), ms});
    const DayStamp stamp = OkValue(ToDayStampInYearRange(serial));
    for (const IsoTextForm form : {IsoTextForm::kShortest, IsoTextForm::kFull}) {
      const std::string text = Iso(stamp, form);
      IsoMoment moment;
      ASSERT_TRUE(ParseIsoDateTime(text, &moment)) << text;
      ASSERT_EQ(FromDayStamp(moment.stamp), serial) << text;
    }
  }
}

// The same through the keywords, with the serial as the 15-digit text
// that crosses the boundary.
TEST(ReadableDatesRoundTripTest, DateTimeToIsoOfIsoToDateTimeGivesTheTextBack) {
  std::mt19937_64 random(38590);
  std::uniform_int_distribution<int32_t> days(1, kLastDayNumber);
  std::uniform_int_distribution<uint32_t> milliseconds(0, kMillisecondsPerDay - 1);
  testing::FakeHost host;
  for (int i = 0; i < 20000; ++i) {
    const std::string text = Iso({days(random), milliseconds(random)}, IsoTextForm::kFull);
    const std::string serial = host.Call({"ISO2DT", text});
    ASSERT_EQ(host.Call({"DT2ISO", serial, "FULL"}), text) << serial;
    ASSERT_EQ(host.Call({"ISO2DT", host.Call({"DT2ISO", serial})}), serial) << text;
  }
}

// Any serial of the calendar (but for those between -1 and 0, which the
// magnitude reading takes for day 0 and which no composition gives) splits
// into fields that compose back to it within half a millisecond.
TEST(ReadableDatesRoundTripTest, SplitFieldsComposeBackWithinHalfAMillisecond) {
  std::mt19937_64 random(2958465);
  std::uniform_real_distribution<double> serials(-693593.0, 2958466.0);
  for (int i = 0; i < 200000; ++i) {
    double x = serials(random);
    if (x > -1 && x < 0) continue;
    if (i % 4 == 0) x = std::nextafter(std::round(x), x);  // a hair from midnight
    const Result<DayStamp> split = ToDayStampInYearRange(x);
    if (!split.ok()) {
      ASSERT_EQ(split.fault(), Fault::kOutsideYears) << x;
      ASSERT_GT(x, 2958465.99999999) << x;  // rounds into the year 10000
      continue;
    }
    const DayStamp stamp = split.value();
    ASSERT_LT(stamp.millisecond_of_day, kMillisecondsPerDay);
    // Half a millisecond, and the rounding of a double near 3 million.
    ASSERT_NEAR(FromDayStamp(stamp), x, 0.5 / kMillisecondsPerDay + 1e-9) << x;
  }
}

TEST(ReadableDatesRoundTripTest, FromDayStampIsTheSplitsInverseAndEncodeDateTimeFromTheEpochOn) {
  struct Case {
    int32_t day;  // serial day
    uint32_t ms;
    SerialDateTime serial;
  };
  const Case cases[] = {
      {-1, 21600000, -1.25},   {0, 64800000, 0.75}, {1, 43200000, 1.5},
      {-693593, 0, -693593.0}, {-2, 0, -2.0},       {38590, 49530250, 38590.5732667824074},
  };
  for (const Case& c : cases) {
    const SerialDateTime serial = FromDayStamp({c.day + kEpochDayNumber, c.ms});
    EXPECT_DOUBLE_EQ(serial, c.serial) << c.day;
    const DayStamp back = OkValue(ToDayStamp(serial));
    EXPECT_EQ(back.day_number, c.day + kEpochDayNumber);
    EXPECT_EQ(back.millisecond_of_day, c.ms);
  }
  // From 30 December 1899 on, the same double as ComposeValidDateTime.
  EXPECT_EQ(FromDayStamp({38590 + kEpochDayNumber, 49530250}),
            ComposeValidDateTime(2005, 8, 26, 13, 45, 30, 250));
  EXPECT_EQ(FromDayStamp({kLastDayNumber, 86399999}),
            ComposeValidDateTime(9999, 12, 31, 23, 59, 59, 999));
}

// The working days of [first, last) one by one, 1 January of year 1 (day
// number 1) being a Monday.
int64_t WalkWorkingDays(int32_t first, int32_t last) {
  int64_t count = 0;
  for (int32_t d = first; d < last; ++d) count += (d - 1) % 7 < 5 ? 1 : 0;
  return count;
}

bool IsWorkingDay(int32_t day_number) {
  return (day_number - 1) % 7 < 5;
}

TEST(WorkingDaysTest, CountAndMoveAgreeWithADayByDayWalk) {
  std::mt19937_64 random(1125066644);
  std::uniform_int_distribution<int32_t> days(1, kLastDayNumber);
  std::uniform_int_distribution<int32_t> span(-4 * 366, 4 * 366);
  std::uniform_int_distribution<uint32_t> milliseconds(0, kMillisecondsPerDay - 1);
  for (int i = 0; i < 20000; ++i) {
    const int32_t a = days(random);
    const int32_t b = std::clamp(a + span(random), 1, kLastDayNumber);
    const SerialDateTime sa = FromDayStamp({a, milliseconds(random)});
    const SerialDateTime sb = FromDayStamp({b, milliseconds(random)});
    const int64_t walked = a <= b ? WalkWorkingDays(a, b) : WalkWorkingDays(b, a);
    ASSERT_EQ(OkValue(WorkingDaysBetween(sa, sb)), walked) << a << " " << b;
    ASSERT_EQ(OkValue(WorkingDaysBetween(sb, sa)), walked) << a << " " << b;

    // Walk `count` working days from a, as ADDWORKDAYS must.
    const int32_t count = b > a ? static_cast<int32_t>(walked) : -static_cast<int32_t>(walked);
    if (count == 0) continue;
    int32_t reached = a;
    for (int32_t left = count > 0 ? count : -count; left > 0;) {
      reached += count > 0 ? 1 : -1;
      if (IsWorkingDay(reached)) --left;
    }
    const SerialDateTime moved = OkValue(AddWorkingDays(sa, count));
    const DayStamp stamp = OkValue(ToDayStamp(moved));
    ASSERT_EQ(stamp.day_number, reached) << a << " " << count;
    ASSERT_EQ(stamp.millisecond_of_day, OkValue(ToDayStamp(sa)).millisecond_of_day);
    // Moving a working day by the count between it and a later working
    // day lands on that day.
    if (b > a && IsWorkingDay(a) && IsWorkingDay(b)) {
      ASSERT_EQ(reached, b) << a << " " << b;
    }
  }
}

TEST(WorkingDaysTest, FarCountsTakeNoWalkAndStopAtTheCalendarsEnds) {
  // The whole calendar: 521,722 whole weeks and 5 days from a Monday to a
  // Saturday, not counted.
  EXPECT_EQ(OkValue(WorkingDaysBetween(-693593, 2958465)), 5 * 521722 + 4);
  EXPECT_EQ(OkValue(AddWorkingDays(-693593, 5 * 521722 + 4)), 2958465);
  EXPECT_EQ(OkValue(AddWorkingDays(2958465, -(5 * 521722 + 4))), -693593);
  const struct {
    double moment;
    int32_t count;
    Fault fault;
  } moves[] = {
      {2958465, 1, Fault::kDayReachedOutside},
      {-693593, -1, Fault::kDayReachedOutside},
      {38590, INT32_MAX, Fault::kDayReachedOutside},
      {38590, INT32_MIN, Fault::kDayReachedOutside},
      {2958466, 0, Fault::kOutsideYears},
      {-693594, 1, Fault::kOutsideYears},
  };
  for (const auto& c : moves) {
    EXPECT_EQ(AddWorkingDays(c.moment, c.count).fault(), c.fault) << c.moment << " " << c.count;
  }
  EXPECT_EQ(WorkingDaysBetween(-693594, 0).fault(), Fault::kOutsideYears);
  EXPECT_EQ(WorkingDaysBetween(0, 2958466).fault(), Fault::kOutsideYears);
  // A count of 0 leaves even a weekend day and its fraction as they are.
  EXPECT_EQ(OkValue(AddWorkingDays(38591.123456789, 0)), 38591.123456789);
}

}  // namespace
}  // namespace kalendro
