// Composing and splitting serials: the day stamp's rounding and range, the
// readings before year 1 and before the epoch, and, through the keywords
// that use them, the reading of the local clock and the date-argument
// conventions.
#include "core/serial_date_time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iomanip>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/result.h"
#include "core/arithmetic_model.h"
#include "core/calendar.h"
#include "platform/fake_platform.h"
#include "result_support.h"
#include "test_support.h"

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
    const DayStamp stamp = testing::OkValue(ToDayStamp(c.serial));
    EXPECT_EQ(stamp.day_number, c.day_number) << c.serial;
    EXPECT_EQ(stamp.millisecond_of_day, c.millisecond_of_day) << c.serial;
  }
}

TEST(ToDayStampTest, FailsBeyondTheDayRange) {
  // A day number beyond the signed 32-bit range (the implementer's choice)
  // and a day count beyond 32 bits fail, as does a product beyond 64 bits.
  for (const double serial : {INT32_MAX - 693593.0, INT32_MIN - 693595.0, 4294967296.0,
                              -4294967296.0, 3e9 + 0.5, 1e300, -1e300}) {
    EXPECT_EQ(ToDayStamp(serial).fault(), Fault::kOutOfRange) << serial;
    EXPECT_EQ(SplitTime(serial).fault(), Fault::kOutOfRange) << serial;
    EXPECT_EQ(SplitDate(serial).fault(), Fault::kOutOfRange) << serial;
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
    ASSERT_EQ(testing::OkValue(DayNumberOf(x)), testing::OkValue(ToDayStamp(x)).day_number)
        << std::setprecision(17) << x;
  }
  // Within the years 1 to 9999 as ToDayStampInYearRange, and failing where
  // and as it fails: the edges of the calendar, a hair before them, beyond.
  const auto outcome = [](const auto& result) -> std::string {
    if (!result.ok()) return std::string(FaultName(result.fault()));
    if constexpr (std::is_same_v<std::decay_t<decltype(result)>, Result<DayStamp>>) {
      return std::to_string(result.value().day_number);
    } else {
      return std::to_string(result.value());
    }
  };
  for (const double x : {-693593.0, -693593.9999999999, -693592.5, 2958465.0, 2958465.5,
                         2958465.9999999999, -693594.0, 2958466.0, 3e6, 1e300}) {
    EXPECT_EQ(outcome(DayNumberInYearRange(x)), outcome(ToDayStampInYearRange(x)))
        << std::setprecision(17) << x;
  }
  EXPECT_EQ(DayNumberInYearRange(2958466.0).fault(), Fault::kOutsideYears);
  for (const double x : {INT32_MAX - 693593.0, 3e9 + 0.5, -1e300, std::nan("")}) {
    EXPECT_EQ(DayNumberOf(x).fault(), Fault::kOutOfRange) << x;
  }
}

TEST(SplitDateTest, BeforeYearOneEverythingIsZero) {
  using testing::OkValue;
  EXPECT_TRUE(SameDate(OkValue(SplitDate(-693594)), CalendarDate{}));
  EXPECT_TRUE(SameDate(OkValue(SplitDate(-2e9)), CalendarDate{}));
  EXPECT_TRUE(SameDate(OkValue(SplitDate(-693593.5)), CalendarDate{1, 1, 1}));
  const TimeOfDay noon = OkValue(SplitTime(-693593.5));
  EXPECT_EQ(noon.hour, 12);
  EXPECT_EQ(noon.minute, 0);
}

TEST(SplitDateTest, RoundsAJustShortDayUpAndReadsTowardZeroBelowTheEpoch) {
  using testing::OkValue;
  const double just_below = std::nextafter(38591.0, 0.0);
  EXPECT_TRUE(SameDate(OkValue(SplitDate(just_below)), CalendarDate{2005, 8, 27}));
  const TimeOfDay midnight = OkValue(SplitTime(just_below));
  EXPECT_EQ(midnight.hour + midnight.minute + midnight.second + midnight.millisecond, 0);
  // Below 0 the split reads the day toward zero as well.
  EXPECT_TRUE(SameDate(OkValue(SplitDate(-0.75)), CalendarDate{1899, 12, 30}));
  EXPECT_TRUE(SameDate(OkValue(SplitDate(-1.25)), CalendarDate{1899, 12, 29}));
  // Within the calendar only, where asked.
  EXPECT_TRUE(SameDate(OkValue(SplitDateInYearRange(-693593.5)), CalendarDate{1, 1, 1}));
  EXPECT_EQ(SplitDateInYearRange(-693594).fault(), Fault::kOutsideYears);
  EXPECT_EQ(SplitDateInYearRange(2958465.9999999999).fault(), Fault::kOutsideYears);
}

TEST(SplitTimeTest, NeverAnswersHourTwentyFour) {
  const TimeOfDay last = testing::OkValue(SplitTime(38590 + 86399999.0 / 86400000));
  EXPECT_EQ(last.hour, 23);
  EXPECT_EQ(last.minute, 59);
  EXPECT_EQ(last.second, 59);
  EXPECT_EQ(last.millisecond, 999);
  const TimeOfDay evening = testing::OkValue(SplitTime(-0.75));
  EXPECT_EQ(evening.hour, 18);
}

TEST(WeekdayTest, BeforeYearOneTheRemainderKeepsTheSignOfTheDayNumber) {
  // 1 January of year 1 is a Monday and 30 December 1899 a Saturday.
  EXPECT_EQ(WeekdayOfDayNumber(1), 1);
  EXPECT_EQ(WeekdayOfDayNumber(kEpochDayNumber), 6);
  EXPECT_EQ(WeekdayOfDate({1, 1, 1}, WeekdayNumbering::kSundayFirst), 2);
  EXPECT_EQ(WeekdayOfDate({1899, 12, 30}, WeekdayNumbering::kSundayFirst), 7);
  EXPECT_EQ(WeekdayOfDate({1899, 12, 30}, WeekdayNumbering::kMondayFirst), 6);
  // A serial's named day: before year 1 the Sunday-first remainder keeps
  // the sign of the day number, so day numbers 0 and -7 read as Sundays
  // and -1 and -5 as no day at all.
  const struct {
    double serial;
    NamedDay day;  // the one name that matches, or kNone for none
  } cases[] = {
      {-693593, NamedDay::kMonday}, {0, NamedDay::kSaturday},     {-693594, NamedDay::kSunday},
      {-693595, NamedDay::kNone},   {-693601, NamedDay::kSunday}, {-693599, NamedDay::kNone},
  };
  for (const auto& c : cases) {
    for (int name = 0; name <= static_cast<int>(NamedDay::kNone); ++name) {
      EXPECT_EQ(testing::OkValue(IsDayOfWeek(c.serial, static_cast<NamedDay>(name))),
                c.day != NamedDay::kNone && name == static_cast<int>(c.day))
          << c.serial << " " << name;
    }
  }
}

TEST(ComposeTest, FieldsOutsideTheirRangesComposeNoDate) {
  EXPECT_EQ(SerialDayOfDate({1, 1, 1}).days, -693593);
  EXPECT_EQ(SerialDayOfDate({9999, 12, 31}).days, 2958465);
  EXPECT_EQ(TimeFraction({23, 59, 59, 999}),
            testing::OkValue(StoreDouble(Extended{86399999} / 86400000)));
  EXPECT_FALSE(IsValidTime({24, 0, 0, 0}));
  EXPECT_FALSE(IsValidTime({0, 0, 0, 1000}));
  EXPECT_FALSE(IsValidTime({0, 60, 0, 0}));
  // The plain sum before the epoch.
  EXPECT_EQ(ComposeValidDateTime(1899, 12, 29, 6, 0, 0, 0), -0.75);
  // The keywords that compose refuse what makes no date or time.
  testing::FakeHost host;
  const struct {
    std::initializer_list<std::string_view> call;
    Fault fault;
  } failures[] = {
      {{"ENCODEDATE", "0", "1", "1"}, Fault::kInvalidDate},
      {{"ENCODEDATE", "10000", "1", "1"}, Fault::kInvalidDate},
      {{"ENCODEDATE", "2005", "0", "1"}, Fault::kInvalidDate},
      {{"ENCODEDATE", "2005", "13", "1"}, Fault::kInvalidDate},
      {{"ENCODEDATE", "2005", "2", "29"}, Fault::kInvalidDate},
      {{"ENCODEDATE", "1900", "2", "29"}, Fault::kInvalidDate},
      {{"ENCODEDT", "2005", "8", "26", "24", "0", "0", "0"}, Fault::kInvalidDateTime},
      {{"ENCODEDT", "2005", "8", "26", "0", "0", "0", "1000"}, Fault::kInvalidDateTime},
      {{"ENCODEDT", "2005", "2", "29", "0", "0", "0", "0"}, Fault::kInvalidDateTime},
      {{"ENCODEDT", "2005", "2", "28", "0", "60", "0", "0"}, Fault::kInvalidDateTime},
  };
  for (const auto& c : failures) {
    EXPECT_EQ(host.Call(c.call), "") << *c.call.begin();
    EXPECT_EQ(host.last_fault(), c.fault) << *c.call.begin();
  }
  EXPECT_EQ(host.Call({"ENCODEDATE", "1", "1", "1"}), "-693593");
  EXPECT_EQ(host.Call({"ENCODEDT", "1899", "12", "29", "6", "0", "0", "0"}), "-0.75");
}

// The clock is read by the keyword layer, once a call, and a reading that
// is no date or time fails the call that needs it.
TEST(LocalClockTest, KeywordsReadTheFieldsOfOneReading) {
  testing::FakeHost host;
  host.platform.clock = LocalClockReading{2005, 8, 26, 13, 45, 30, 250};
  EXPECT_EQ(host.Call({"DAYOFYEAR", "", "", ""}), "238");  // today
  EXPECT_EQ(host.Call({"DIFFALL", "2005", "8", "26", "13", "45", "30", "250"}), "0|0|0|0|0|0|0");
  EXPECT_EQ(host.Call({"DIFFALL", "2005", "8", "26", "0", "0", "0", "0"}), "0|0|0|13|45|30|250");
  EXPECT_EQ(host.Call({"EASTERSUNDAY", ""}), "38438");  // the current year
  host.platform.clock.month = 13;                       // a reading that is no date
  EXPECT_EQ(host.Call({"DAYOFYEAR", "", "", ""}), "");
  EXPECT_EQ(host.last_fault(), Fault::kInvalidDate);
  EXPECT_EQ(host.Call({"DIFFALL", "2005", "8", "26", "0", "0", "0", "0"}), "");
  EXPECT_EQ(host.last_fault(), Fault::kInvalidDate);
  // The year alone is still a year.
  EXPECT_EQ(host.Call({"EASTERSUNDAY", ""}), "38438");
  EXPECT_EQ(host.last_fault(), Fault::kNone);
  host.platform.clock = LocalClockReading{2005, 8, 26, 24, 0, 0, 0};  // no time of day
  EXPECT_EQ(host.Call({"DIFFALL", "2005", "8", "26", "0", "0", "0", "0"}), "");
  EXPECT_EQ(host.last_fault(), Fault::kInvalidTime);
  EXPECT_EQ(host.Call({"DAYOFYEAR", "", "", ""}), "238");
}

// A clock that moves on at midnight while DIFFALL reads it: now is one
// reading, never the date of one reading with the time of the next (which
// would put now at the start of the day before, a day off).
TEST(LocalClockTest, NowIsOneReadingAcrossMidnight) {
  testing::FakeHost host;
  host.platform.next_clock_readings = {LocalClockReading{2005, 8, 26, 23, 59, 59, 999},
                                       LocalClockReading{2005, 8, 27, 0, 0, 0, 0}};
  EXPECT_EQ(host.Call({"DIFFALL", "2005", "8", "26", "0", "0", "0", "0"}), "0|0|0|23|59|59|999");
  host.platform.next_clock_readings = {LocalClockReading{2005, 8, 26, 23, 59, 59, 999},
                                       LocalClockReading{2005, 8, 27, 0, 0, 0, 0}};
  EXPECT_EQ(host.Call({"GMTCURRENT"}), "38590.9166666551");  // 21:59:59.999 GMT
}

// The date-argument conventions, as the keywords' parameters draw them on
// the fake platform's Friday 26 August 2005.
TEST(DateArgumentTest, EmptyTextsFallBackOnlyWhenAllAreEmpty) {
  const struct {
    std::initializer_list<std::string_view> call;
    std::string_view answer;
    Fault fault;
  } cases[] = {
      // Year, month and day: all three empty are today.
      {{"WEEKNO", "", "", ""}, "34", Fault::kNone},
      {{"ENCODEDATE", "67541", "8", "26"}, "38590", Fault::kNone},  // the low 16 bits
      {{"WEEKNO", "2005", "8", ""}, "", Fault::kInvalidDate},
      {{"ENCODEDATE", "2005", "8", ""}, "", Fault::kInvalidDate},
      {{"WEEKNO", "2005", "8", "x"}, "", Fault::kNotAnInteger},
      // Year and month: both empty are today's month.
      {{"MONTHDAYS", "", ""}, "31", Fault::kNone},
      {{"MONTHDAYS", "2005", "2"}, "28", Fault::kNone},
      {{"MONTHDAYS", "2005", ""}, "", Fault::kInvalidDate},
      // A year: empty is the current year, any other text its low 16 bits.
      {{"EASTERSUNDAY", ""}, "38438", Fault::kNone},
      {{"EASTERSUNDAY", "67541"}, "38438", Fault::kNone},
      {{"EASTERSUNDAY", "-1"}, "", Fault::kFieldOutside},  // 65535
      {{"YEARDAYS", "-1"}, "365", Fault::kNone},
      // The fields of a moment: an empty field is 0, with no fallback.
      {{"ENCODEDT", "2005", "8", "26", "", "", "", ""}, "38590", Fault::kNone},
      {{"ENCODEDT", "2005", "8", "26", "65548", "", "", ""}, "38590.5", Fault::kNone},
      {{"ENCODEDT", "", "", "", "", "", "", ""}, "", Fault::kInvalidDateTime},
  };
  testing::FakeHost host;
  for (const auto& c : cases) {
    EXPECT_EQ(host.Call(c.call), c.answer) << *c.call.begin() << " " << *(c.call.begin() + 1);
    EXPECT_EQ(host.last_fault(), c.fault) << *c.call.begin() << " " << *(c.call.begin() + 1);
  }
}

}  // namespace
}  // namespace kalendro
