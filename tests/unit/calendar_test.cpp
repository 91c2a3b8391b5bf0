// The calendar queries beyond what the whole-range sweep covers: the turns
// of the year, the start of week 1, serials read as the split reads them
// (through the keywords that take serials), the day count that truncates
// where the split rounds, and the failures, which the keyword layer
// decides.
#include "core/calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "arith/spans.h"
#include "base/result.h"
#include "result_support.h"
#include "test_support.h"

namespace kalendro {
namespace {

using testing::FakeHost;

// A serial as an argument text that reads back as the same double.
std::string SerialText(double serial) {
  char text[32];
  std::snprintf(text, sizeof(text), "%.17g", serial);
  return text;
}

struct WeekCase {
  uint16_t year;
  uint16_t month;
  uint16_t day;
  int week;
};

TEST(IsoWeekOfDateTest, TurnsOfTheYearForEveryWeekdayOfNewYear) {
  const WeekCase cases[] = {
      {2007, 12, 31, 1},   // Monday 31 December: week 1 of 2008
      {2008, 12, 29, 1},   // 31 December a Wednesday
      {2008, 12, 28, 52},  //
      {2009, 12, 31, 53},  // 1 January 2009 a Thursday
      {2010, 1, 3, 53},    // Sunday before the first Monday
      {2010, 1, 4, 1},     //
      {2004, 12, 31, 53},  // leap year from a Thursday
      {2005, 1, 1, 53},    // Saturday: the last week of 2004
      {2005, 1, 3, 1},     //
      {2012, 1, 1, 52},    // Sunday
      {2016, 1, 1, 53},    // Friday, after the 53-week 2015
      {2020, 12, 31, 53},  // leap year from a Wednesday
      {2021, 1, 3, 53},    //
      {2019, 12, 30, 1},   // Monday, 31 December a Tuesday
      {1, 1, 1, 1},        // a Monday
  };
  for (const WeekCase& c : cases) {
    const CalendarDate date{c.year, c.month, c.day};
    EXPECT_EQ(IsoWeekOfDate(date), c.week) << c.year << "-" << c.month << "-" << c.day;
    // The week date of the day number takes another path.
    EXPECT_EQ(IsoWeekDateOfDayNumber(DayNumberOfDate(date)).week, c.week)
        << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(IsoWeekOfSerialTest, ReadsSerialsAsTheSplitDoes) {
  FakeHost host;
  // Less than half a millisecond before 1 January 2008: already that day,
  // a Tuesday of week 1.
  const double new_year = SerialDayOfDate({2008, 1, 1}).days;
  EXPECT_EQ(host.Call({"DT2ISO", SerialText(std::nextafter(new_year, 0.0)), "WEEK"}), "2008-W01-2");
  EXPECT_EQ(host.Call({"DT2ISO", SerialText(new_year + 0.75), "WEEK"}), "2008-W01-2");
  // Before the epoch a time of day counts toward the day nearer zero:
  // -1.25 is Friday 29 December 1899, in week 52 of 1899.
  EXPECT_EQ(host.Call({"DT2ISO", "-1.25", "WEEK"}), "1899-W52-5");
  // Year 0, year 10000 and a serial far beyond the day range.
  for (const char* serial : {"-693594", "2958466", "1e300"}) {
    EXPECT_EQ(host.Call({"DT2ISO", serial, "WEEK"}), "") << serial;
    EXPECT_EQ(host.last_fault(), Fault::kOutsideYears) << serial;
  }
}

TEST(IsoWeekOneStartTest, IsTheMondayOnOrBeforeTheFourthOfJanuary) {
  const struct {
    uint16_t year;
    CalendarDate monday;
  } cases[] = {
      {2005, {2005, 1, 3}},
      {2004, {2003, 12, 29}},
      {2009, {2008, 12, 29}},
      {1, {1, 1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsoWeekOneStart(c.year).days, SerialDayOfDate(c.monday).days) << c.year;
  }
  EXPECT_EQ(kWeekOneOffsets[0], 0);
  // The years outside the calendar fail in the keyword.
  FakeHost host;
  for (const char* year : {"0", "10000"}) {
    EXPECT_EQ(host.Call({"WEEK1START", year}), "") << year;
    EXPECT_EQ(host.last_fault(), Fault::kFieldOutside) << year;
  }
}

TEST(CalendarQueriesTest, OccurrenceAndDayOfYear) {
  EXPECT_EQ(WeekdayOccurrence({2005, 8, 26}), 4);
  EXPECT_EQ(WeekdayOccurrence({2005, 8, 29}), 5);
  EXPECT_EQ(WeekdayOccurrence({2005, 8, 7}), 1);
  EXPECT_EQ(DayOfYearOf({2004, 12, 31}), 366);
  EXPECT_EQ(DayOfYearOf({2005, 8, 26}), 238);
  // 30 December of year 0 is no date.
  FakeHost host;
  EXPECT_EQ(host.Call({"DAYOFYEAR", "0", "12", "30"}), "");
  EXPECT_EQ(host.last_fault(), Fault::kInvalidDate);
}

TEST(DayCountTest, TheAgeTruncatesWhereSplitDateRounds) {
  // Less than half a millisecond short of 1 March 2004: the age's day
  // count stays on 29 February, the split moves on.
  const double just_below = std::nextafter(double{SerialDayOfDate({2004, 3, 1}).days}, 0.0);
  EXPECT_EQ(testing::OkValue(SplitDate(just_below)).month, 3);
  const double birth = SerialDayOfDate({2003, 3, 1}).days;
  EXPECT_EQ(testing::OkValue(AgeInYears(birth, just_below)), 0);
  EXPECT_EQ(testing::OkValue(AgeInYears(birth, std::nextafter(just_below, 1e9))), 1);
  // Toward zero before the epoch as well: -1.75 is 29 December 1899, a
  // year after 29 December 1898.
  const double year_before = SerialDayOfDate({1898, 12, 29}).days;
  EXPECT_EQ(testing::OkValue(AgeInYears(year_before, -1.75)), 1);
  EXPECT_EQ(testing::OkValue(AgeInYears(year_before - 1, -1.75)), 1);
  EXPECT_EQ(testing::OkValue(AgeInYears(year_before + 1, -1.75)), 0);
}

TEST(IsDayOfWeekTest, ReadsTheDayAsTheSplitRoundsIt) {
  const double friday = SerialDayOfDate({2005, 8, 26}).days;
  const struct {
    double serial;
    NamedDay day;
    bool is;
  } cases[] = {
      {friday, NamedDay::kFriday, true},
      {friday, NamedDay::kThursday, false},
      {friday + 0.5, NamedDay::kFriday, true},
      {-0.75, NamedDay::kSaturday, true},  // 30 December 1899, a Saturday
      {-1.25, NamedDay::kFriday, true},    // 29 December 1899
      {std::nextafter(friday + 1, 0.0), NamedDay::kSaturday, true},
      {friday, NamedDay::kNone, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testing::OkValue(IsDayOfWeek(c.serial, c.day)), c.is)
        << c.serial << " " << static_cast<int>(c.day);
  }
  EXPECT_EQ(IsDayOfWeek(1e300, NamedDay::kFriday).fault(), Fault::kOutOfRange);
}

}  // namespace
}  // namespace kalendro
