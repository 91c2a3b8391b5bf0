// Composing and splitting serials: the day stamp's rounding and range, the
// readings before year 1 and before the epoch, the local clock and the
// date-argument conventions.
#include "core/serial_date_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/arithmetic_model.h"
#include "core/keyword_arguments.h"
#include "platform/fake_platform.h"
#include "text/errors.h"

namespace kalendro {
namespace {

// The date of a day number by the cycle walk: whole 400-, 100-, 4- and
// 1-year cycles from 1 January of year 1, then the month table of the year
// reached. DateOfDayNumber computes it another way.
CalendarDate WalkCycles(int32_t day_number) {
  if (day_number <= 0) return CalendarDate{};
  int64_t t = day_number - 1;
  int64_t year = 1 + 400 * (t / 146097);
  t %= 146097;
  const int64_t centuries = std::min<int64_t>(t / 36524, 3);
  t -= centuries * 36524;
  year += 100 * centuries + 4 * (t / 1461);
  t %= 1461;
  const int64_t years = std::min<int64_t>(t / 365, 3);
  t -= years * 365;
  year += years;
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  const int lengths[12] = {31, leap ? 29 : 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = 0;
  while (t >= lengths[month]) t -= lengths[month++];
  return CalendarDate{static_cast<uint16_t>(year), static_cast<uint16_t>(month + 1),
                      static_cast<uint16_t>(t + 1)};
}

bool SameDate(const CalendarDate& a, const CalendarDate& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

TEST(DateOfDayNumberTest, AgreesWithTheCycleWalkOverTheWholeDayRange) {
  // Every day up to beyond year 10000, then samples up to the largest day
  // number, where the 16-bit year has wrapped many times.
  for (int32_t n = -3; n <= 4'000'000; ++n) {
    ASSERT_TRUE(SameDate(DateOfDayNumber(n), WalkCycles(n))) << n;
  }
  for (int64_t n = 4'000'000; n <= INT32_MAX; n += 1009) {
    const auto day = static_cast<int32_t>(n);
    ASSERT_TRUE(SameDate(DateOfDayNumber(day), WalkCycles(day))) << day;
  }
  for (int32_t n = INT32_MAX; n > INT32_MAX - 200'000; --n) {
    ASSERT_TRUE(SameDate(DateOfDayNumber(n), WalkCycles(n))) << n;
  }
  EXPECT_TRUE(SameDate(DateOfDayNumber(INT32_MIN), CalendarDate{}));
}

struct StampCase {
  double serial;
  int32_t day_number;
  uint32_t millisecond_of_day;
};

TEST(ToDayStampTest, RoundsToTheMillisecondAndReadsNegativeValuesByMagnitude) {
  const double half_ms_short_of_one = std::nextafter(1.0, 0.0);
  const StampCase cases[] = {
      {0, 693594, 0},
      {-0.0, 693594, 0},
      {1.5, 693595, 43200000},
      {38590.5, 38590 + 693594, 43200000},
      {-1.25, 693593, 21600000},
      {-0.75, 693594, 64800000},
      {-693593.5, 1, 43200000},
      // Less than half a millisecond short of a whole number: that number.
      {half_ms_short_of_one, 693595, 0},
      {-half_ms_short_of_one, 693593, 0},
      {1 - 0.6 / 86400000, 693594, 86399999},
      {1 - 0.4 / 86400000, 693595, 0},
      // Either side of the whole-day shortcut.
      {1 << 30, (1 << 30) + 693594, 0},
      {(1 << 30) + 0.25, (1 << 30) + 693594, 21600000},
      {-(1 << 30), 693594 - (1 << 30), 0},
      // The extremes of the signed 32-bit day number.
      {INT32_MAX - 693594.0, INT32_MAX, 0},
      {INT32_MIN - 693594.0, INT32_MIN, 0},
  };
  for (const StampCase& c : cases) {
    const DayStamp stamp = ToDayStamp(c.serial);
    EXPECT_EQ(stamp.day_number, c.day_number) << c.serial;
    EXPECT_EQ(stamp.millisecond_of_day, c.millisecond_of_day) << c.serial;
  }
}

TEST(ToDayStampTest, FailsBeyondTheDayRange) {
  // A day number beyond the signed 32-bit range (the implementer's choice)
  // and a day count beyond 32 bits fail, as does a product beyond 64 bits.
  for (const double serial : {INT32_MAX - 693593.0, INT32_MIN - 693595.0, 4294967296.0,
                              -4294967296.0, 3e9 + 0.5, 1e300, -1e300}) {
    EXPECT_THROW(ToDayStamp(serial), ArithmeticError) << serial;
    EXPECT_THROW(SplitTime(serial), ArithmeticError) << serial;
  }
}

TEST(DayNumberOfTest, AgreesWithToDayStampEitherSideOfItsShortcut) {
  // The day number without the millisecond rounding where a time of day
  // below 0.999 cannot reach the next day: against the full split at the
  // edges of that shortcut and of its range, and on random serials.
  std::vector<double> serials = {0.0, -0.0, 0.5, -0.5, 1e9, -1e9, 1e9 - 0.5, -1e9 + 0.5};
  for (const double day : {0.0, 1.0, 38590.0, -1.0, -693593.0, 2958465.0, 999999998.0}) {
    for (const double fraction : {0.0, 0.25, 0.998999, 0.999, 0.9999, 1 - 0.6 / 86400000,
                                  1 - 0.4 / 86400000, std::nextafter(1.0, 0.0)}) {
      const double x = day + fraction;
      for (const double v : {x, std::nextafter(x, 0.0), std::nextafter(x, 2e9), -x}) {
        serials.push_back(v);
      }
    }
  }
  std::mt19937_64 random(1899);
  std::uniform_real_distribution<double> anywhere(-3e6, 3e6);
  for (int i = 0; i < 200000; ++i) serials.push_back(anywhere(random));
  for (const double x : serials) {
    ASSERT_EQ(DayNumberOf(x), ToDayStamp(x).day_number) << std::setprecision(17) << x;
  }
  // Within the years 1 to 9999 as ToDayStampInYearRange, and failing where
  // and as it fails: the edges of the calendar, a hair before them, beyond.
  const auto outcome = [](auto read, double x) -> std::string {
    try {
      return std::to_string(read(x));
    } catch (const ConversionError&) {
      return "conversion error";
    } catch (const ArithmeticError&) {
      return "arithmetic error";
    }
  };
  for (const double x : {-693593.0, -693593.9999999999, -693592.5, 2958465.0, 2958465.5,
                         2958465.9999999999, -693594.0, 2958466.0, 3e6, 1e300}) {
    EXPECT_EQ(outcome(DayNumberInYearRange, x),
              outcome([](double v) { return ToDayStampInYearRange(v).day_number; }, x))
        << std::setprecision(17) << x;
  }
  for (const double x : {INT32_MAX - 693593.0, 3e9 + 0.5, -1e300, std::nan("")}) {
    EXPECT_THROW(DayNumberOf(x), ArithmeticError) << x;
  }
}

TEST(SplitDateTest, BeforeYearOneEverythingIsZero) {
  EXPECT_TRUE(SameDate(SplitDate(-693594), CalendarDate{}));
  EXPECT_TRUE(SameDate(SplitDate(-2e9), CalendarDate{}));
  EXPECT_TRUE(SameDate(SplitDate(-693593.5), CalendarDate{1, 1, 1}));
  const TimeOfDay noon = SplitTime(-693593.5);
  EXPECT_EQ(noon.hour, 12);
  EXPECT_EQ(noon.minute, 0);
}

TEST(SplitDateTest, DatePartKeepsTheDayThatSplitDateRoundsAway) {
  const double just_below = std::nextafter(38591.0, 0.0);
  EXPECT_EQ(DatePart(just_below), 38590);
  EXPECT_TRUE(SameDate(SplitDate(just_below), CalendarDate{2005, 8, 27}));
  const TimeOfDay midnight = SplitTime(just_below);
  EXPECT_EQ(midnight.hour + midnight.minute + midnight.second + midnight.millisecond, 0);
  EXPECT_EQ(DatePart(-1.25), -1);
  // Below 0 the split reads the day toward zero as well.
  EXPECT_TRUE(SameDate(SplitDate(-0.75), CalendarDate{1899, 12, 30}));
  EXPECT_TRUE(SameDate(SplitDate(-1.25), CalendarDate{1899, 12, 29}));
}

TEST(SplitTimeTest, NeverAnswersHourTwentyFour) {
  const TimeOfDay last = SplitTime(38590 + 86399999.0 / 86400000);
  EXPECT_EQ(last.hour, 23);
  EXPECT_EQ(last.minute, 59);
  EXPECT_EQ(last.second, 59);
  EXPECT_EQ(last.millisecond, 999);
  const TimeOfDay evening = SplitTime(-0.75);
  EXPECT_EQ(evening.hour, 18);
}

TEST(WeekdayTest, BeforeYearOneTheRemainderKeepsTheSignOfTheDayNumber) {
  // 1 January of year 1 is a Monday and 30 December 1899 a Saturday.
  EXPECT_EQ(WeekdayMondayFirst(-693593), 1);
  EXPECT_EQ(WeekdaySundayFirst(-693593), 2);
  EXPECT_EQ(WeekdaySundayFirst(0), 7);
  EXPECT_EQ(WeekdayMondayFirst(0), 6);
  // Day numbers 0, -1 and -7.
  EXPECT_EQ(WeekdaySundayFirst(-693594), 1);
  EXPECT_EQ(WeekdaySundayFirst(-693595), 0);
  EXPECT_EQ(WeekdaySundayFirst(-693601), 1);
  EXPECT_EQ(WeekdayMondayFirst(-693594), 0);
  EXPECT_EQ(WeekdayMondayFirst(-693599), -5);  // day number -5
}

TEST(ComposeTest, RejectsFieldsOutsideTheirRanges) {
  EXPECT_EQ(ComposeDate(1, 1, 1), -693593);
  EXPECT_EQ(ComposeDate(9999, 12, 31), 2958465);
  EXPECT_THROW(ComposeDate(0, 1, 1), ConversionError);
  EXPECT_THROW(ComposeDate(10000, 1, 1), ConversionError);
  EXPECT_THROW(ComposeDate(2005, 0, 1), ConversionError);
  EXPECT_THROW(ComposeDate(2005, 13, 1), ConversionError);
  EXPECT_THROW(ComposeDate(2005, 2, 29), ConversionError);
  EXPECT_THROW(ComposeDate(1900, 2, 29), ConversionError);
  EXPECT_EQ(ComposeTime(23, 59, 59, 999), StoreDouble(Extended{86399999} / 86400000));
  EXPECT_THROW(ComposeTime(24, 0, 0, 0), ConversionError);
  EXPECT_THROW(ComposeTime(0, 0, 0, 1000), ConversionError);
  EXPECT_THROW(ComposeDateTime(2005, 2, 29, 0, 0, 0, 0), ConversionError);
  EXPECT_THROW(ComposeDateTime(2005, 2, 28, 0, 60, 0, 0), ConversionError);
  // The plain sum before the epoch.
  EXPECT_EQ(ComposeDateTime(1899, 12, 29, 6, 0, 0, 0), -0.75);
}

TEST(LocalClockTest, ReadsTheFieldsOfOneReading) {
  FakePlatform platform;
  platform.clock = LocalClockReading{2005, 8, 26, 13, 45, 30, 250};
  EXPECT_EQ(LocalToday(platform), 38590);
  EXPECT_EQ(LocalTimeOfDay(platform), ComposeTime(13, 45, 30, 250));
  EXPECT_EQ(LocalNow(platform), ComposeDateTime(2005, 8, 26, 13, 45, 30, 250));
  EXPECT_EQ(LocalYear(platform), 2005);
  platform.clock.month = 13;  // a reading that is no date
  EXPECT_THROW(LocalToday(platform), ConversionError);
  EXPECT_THROW(LocalNow(platform), ConversionError);
  EXPECT_EQ(LocalYear(platform), 2005);
}

TEST(DateArgumentTest, EmptyTextsFallBackOnlyWhenAllAreEmpty) {
  FakePlatform platform;  // Friday 26 August 2005
  EXPECT_EQ(ReadDateTriple(platform, "", "", ""), 38590);
  EXPECT_EQ(ReadDateTriple(platform, "67541", "8", "26"), 38590);
  EXPECT_THROW(ReadDateTriple(platform, "2005", "8", ""), ConversionError);
  EXPECT_THROW(ReadDateTriple(platform, "2005", "8", "x"), ConversionError);
  EXPECT_EQ(ReadYearMonthPair(platform, "", ""), 38590);
  EXPECT_EQ(ReadYearMonthPair(platform, "2005", "2"), ComposeDate(2005, 2, 15));
  EXPECT_THROW(ReadYearMonthPair(platform, "2005", ""), ConversionError);
  EXPECT_EQ(ReadYearArgument(platform, ""), 2005);
  EXPECT_EQ(ReadYearArgument(platform, "-1"), -1);
  EXPECT_EQ(ReadYearArgument(platform, "67541"), 67541);
  const std::string_view midnight[7] = {"2005", "8", "26", "", "", "", ""};
  EXPECT_EQ(ReadDateTimeFields(midnight), 38590);
  const std::string_view wrapped[7] = {"2005", "8", "26", "65548", "", "", ""};
  EXPECT_EQ(ReadDateTimeFields(wrapped), 38590.5);
  const std::string_view no_date[7] = {"", "", "", "", "", "", ""};
  EXPECT_THROW(ReadDateTimeFields(no_date), ConversionError);
}

}  // namespace
}  // namespace kalendro
