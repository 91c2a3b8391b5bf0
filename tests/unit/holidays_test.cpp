// Easter and the nth-weekday rules over whole ranges of years, against
// computations written here on their own.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "holidays/easter.h"
#include "holidays/nth_weekday.h"
#include "result_support.h"
#include "test_support.h"

namespace kalendro {
namespace {

// 1 = Monday .. 7 = Sunday; 30 December 1899 was a Saturday.
int IsoWeekday(int64_t serial) {
  return static_cast<int>(((serial + 5) % 7 + 7) % 7) + 1;
}

int DaysIn(int64_t year, int month) {
  static constexpr int kLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
  return month == 2 && leap ? 29 : kLengths[month];
}

// The anonymous Gregorian computus (Meeus, Jones, Butcher).
int64_t AnonymousGregorianEaster(int64_t y) {
  const int64_t a = y % 19, b = y / 100, c = y % 100, d = b / 4, e = b % 4;
  const int64_t f = (b + 8) / 25, g = (b - f + 1) / 3;
  const int64_t h = (19 * a + b - d - g + 15) % 30;
  const int64_t i = c / 4, k = c % 4;
  const int64_t l = (32 + 2 * e + 2 * i - h - k) % 7;
  const int64_t m = (a + 11 * h + 22 * l) / 451;
  const int month = static_cast<int>((h + l - 7 * m + 114) / 31);
  const int day = static_cast<int>((h + l - 7 * m + 114) % 31) + 1;
  return testing::IndependentSerialDay(y, month, day);
}

TEST(EasterSundayTest, AgreesWithTheAnonymousComputusInEveryYear) {
  for (int year = 1; year <= 9999; ++year) {
    const int64_t serial = EasterSunday(static_cast<uint16_t>(year)).days;
    ASSERT_EQ(serial, AnonymousGregorianEaster(year)) << year;
    const CalendarDate date = EasterDate(static_cast<uint16_t>(year));
    ASSERT_EQ(testing::IndependentSerialDay(date.year, date.month, date.day), serial) << year;
    ASSERT_EQ(IsoWeekday(serial), 7) << year;
    ASSERT_GE(serial, testing::IndependentSerialDay(year, 3, 22)) << year;
    ASSERT_LE(serial, testing::IndependentSerialDay(year, 4, 25)) << year;
  }
}

TEST(EasterSundayTest, FeastsLieAtTheirDistancesOnTheirWeekdays) {
  for (const uint16_t year : {1, 1583, 2005, 2008, 9999}) {
    const int32_t easter = EasterSunday(year).days;
    EXPECT_EQ(GoodFriday(year).days, easter - 2);
    EXPECT_EQ(PalmSunday(year).days, easter - 7);
    EXPECT_EQ(AshWednesday(year).days, easter - 46);
    EXPECT_EQ(Ascension(year).days, easter + 39);
    EXPECT_EQ(WhitSunday(year).days, easter + 49);
    EXPECT_EQ(IsoWeekday(AshWednesday(year).days), 3);
    EXPECT_EQ(IsoWeekday(Ascension(year).days), 4);
  }
}

// The keywords test the year; the computation takes years 1 to 9999 only.
TEST(EasterSundayTest, YearsOutsideTheCalendarFail) {
  testing::FakeHost host;
  for (const std::string_view keyword : {"EASTERSUNDAY", "WHITSUNDAY"}) {
    for (const std::string_view year : {"0", "10000", "65535", "-1"}) {
      EXPECT_EQ(host.Call({keyword, year}), "") << keyword << " " << year;
      EXPECT_EQ(host.last_fault(), Fault::kFieldOutside) << keyword << " " << year;
    }
    EXPECT_NE(host.Call({keyword, "9999"}), "") << keyword;
    EXPECT_NE(host.Call({keyword, "1"}), "") << keyword;
  }
  EXPECT_EQ(host.FailureText({"EASTERSUNDAY", "0"}), "the year 0 lies outside 1 to 9999");
  EXPECT_EQ(host.FailureText({"EASTERSUNDAY", "-1"}), "the year 65535 lies outside 1 to 9999");
}

// The occurrence-th day of the month with the weekday, found by walking
// the month; 0 when there is none.
int ScanMonth(int year, int month, int weekday, int occurrence) {
  int seen = 0;
  for (int day = 1; day <= DaysIn(year, month); ++day) {
    if (IsoWeekday(testing::IndependentSerialDay(year, month, day)) == weekday &&
        ++seen == occurrence)
      return day;
  }
  return 0;
}

TEST(NthWeekdayDateTest, AgreesWithAScanOfEveryMonthOfFourCenturies) {
  for (int year = 1800; year < 2200; ++year) {
    for (int month = 1; month <= 12; ++month) {
      for (int weekday = 0; weekday <= 7; ++weekday) {
        for (int occurrence = 0; occurrence <= 6; ++occurrence) {
          // Weekday 0 stands for Sunday.
          const int day = ScanMonth(year, month, weekday == 0 ? 7 : weekday, occurrence);
          const auto y = static_cast<uint16_t>(year);
          const auto m = static_cast<uint16_t>(month);
          const auto w = static_cast<uint16_t>(weekday);
          const auto n = static_cast<uint16_t>(occurrence);
          const Result<SerialDay> found = NthWeekdayDate(y, m, w, n);
          if (day == 0) {
            ASSERT_EQ(found.fault(), Fault::kNoSuchDay)
                << year << " " << month << " " << weekday << " " << occurrence;
          } else {
            ASSERT_TRUE(found.ok()) << year << " " << month << " " << weekday << " " << occurrence;
            ASSERT_EQ(found.value().days, testing::IndependentSerialDay(year, month, day))
                << year << " " << month << " " << weekday << " " << occurrence;
          }
        }
      }
    }
  }
}

TEST(NthWeekdayDateTest, WeekdaysAboveSevenCountOnPastSunday) {
  // November 2005 begins on a Tuesday: weekday 8 (a Monday) lands on the
  // 7th, weekday 9 (a Tuesday) on the 8th, one week after the first.
  using testing::OkValue;
  EXPECT_EQ(OkValue(NthWeekdayDate(2005, 11, 8, 1)).days,
            testing::IndependentSerialDay(2005, 11, 7));
  EXPECT_EQ(OkValue(NthWeekdayDate(2005, 11, 9, 1)).days,
            testing::IndependentSerialDay(2005, 11, 8));
  EXPECT_EQ(OkValue(NthWeekdayDate(2005, 11, 14, 2)).days,
            testing::IndependentSerialDay(2005, 11, 20));
  // Far beyond the month the 16-bit day wraps and is simply invalid.
  EXPECT_EQ(NthWeekdayDate(2005, 11, 65535, 65535).fault(), Fault::kNoSuchDay);
}

TEST(NthWeekdayDateTest, FailureNamesTheFieldsInTheOrderOfTheCall) {
  testing::FakeHost host;
  // August 2005 has only four Thursdays.
  EXPECT_EQ(host.FailureText({"NTHDAY", "2005", "8", "4", "5"}),
            "year 2005, month 8, weekday 4, occurrence 5 is no day of that month");
  EXPECT_EQ(host.last_fault(), Fault::kNoSuchDay);
  // The keyword tests the year and the month before the day is sought.
  const struct {
    std::initializer_list<std::string_view> call;
    std::string_view failure;
  } cases[] = {
      {{"NTHDAY", "0", "8", "1", "1"}, "the year 0 lies outside 1 to 9999"},
      {{"NTHDAY", "2005", "13", "1", "1"}, "the month 13 lies outside 1 to 12"},
      {{"NTHDAY", "10000", "1", "1", "1"}, "the year 10000 lies outside 1 to 9999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host.FailureText(c.call), c.failure) << *(c.call.begin() + 1);
    EXPECT_EQ(host.last_fault(), Fault::kFieldOutside) << *(c.call.begin() + 1);
  }
}

}  // namespace
}  // namespace kalendro
