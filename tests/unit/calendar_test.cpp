// The calendar queries beyond what the whole-range sweep covers: serials
// with a time of day, the turns of the year, the second date decoding and
// the failures.
#include "core/calendar.h"

#include <gtest/gtest.h>

#include <cmath>

#include "text/errors.h"

namespace kalendro {
namespace {

struct WeekCase {
  uint16_t year;
  uint16_t month;
  uint16_t day;
  int week;
};

TEST(IsoWeekNumberTest, TurnsOfTheYearForEveryWeekdayOfNewYear) {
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
    const SerialDateTime date = ComposeDate(c.year, c.month, c.day);
    EXPECT_EQ(IsoWeekNumber(date), c.week) << c.year << "-" << c.month << "-" << c.day;
    // A time of day takes the other path through the algorithm.
    EXPECT_EQ(IsoWeekNumber(date + 0.75), c.week) << c.year << "-" << c.month << "-" << c.day;
  }
}

TEST(IsoWeekNumberTest, ReadsSerialsAsTheSplitDoes) {
  // Less than half a millisecond before 1 January 2008: already that day.
  const SerialDateTime new_year = ComposeDate(2008, 1, 1);
  EXPECT_EQ(IsoWeekNumber(std::nextafter(new_year, 0.0)), IsoWeekNumber(new_year));
  // Before the epoch a time of day counts toward the day nearer zero:
  // -1.25 is 29 December 1899, in week 52 of 1899.
  EXPECT_EQ(IsoWeekNumber(-1.25), 52);
  EXPECT_THROW(IsoWeekNumber(-693594), ConversionError);  // year 0
  EXPECT_THROW(IsoWeekNumber(2958466), ConversionError);  // year 10000
  EXPECT_THROW(IsoWeekNumber(1e300), ArithmeticError);
}

TEST(IsoWeekOneStartTest, IsTheMondayOnOrBeforeTheFourthOfJanuary) {
  EXPECT_EQ(IsoWeekOneStart(2005), ComposeDate(2005, 1, 3));
  EXPECT_EQ(IsoWeekOneStart(2004), ComposeDate(2003, 12, 29));
  EXPECT_EQ(IsoWeekOneStart(2009), ComposeDate(2008, 12, 29));
  EXPECT_EQ(IsoWeekOneStart(1), ComposeDate(1, 1, 1));
  EXPECT_THROW(IsoWeekOneStart(0), ConversionError);
  EXPECT_THROW(IsoWeekOneStart(10000), ConversionError);
  EXPECT_EQ(WeekOneOffsets[0], 0);
}

TEST(CalendarQueriesTest, OccurrenceAndOrdinalDay) {
  EXPECT_EQ(WeekdayOccurrence(ComposeDate(2005, 8, 26)), 4);
  EXPECT_EQ(WeekdayOccurrence(ComposeDate(2005, 8, 29)), 5);
  EXPECT_EQ(WeekdayOccurrence(ComposeDate(2005, 8, 7) + 0.5), 1);
  EXPECT_EQ(OrdinalDay(ComposeDate(2004, 12, 31)), 366);
  EXPECT_EQ(OrdinalDay(ComposeDate(2005, 8, 26) + 0.5), 238);
  EXPECT_THROW(OrdinalDay(-693594), ConversionError);
}

TEST(DayCountToCalendarTest, TruncatesWhereSplitDateRounds) {
  // Less than half a millisecond short of 1 March 2004: the day count
  // stays on 29 February, the split moves on.
  const SerialDateTime just_below = std::nextafter(ComposeDate(2004, 3, 1), 0.0);
  const CalendarDate decoded = DayCountToCalendar(just_below);
  EXPECT_EQ(decoded.month, 2);
  EXPECT_EQ(decoded.day, 29);
  EXPECT_EQ(SplitDate(just_below).month, 3);
  EXPECT_EQ(MonthLengthAt(just_below), 29);
  // Toward zero before the epoch as well.
  const CalendarDate before = DayCountToCalendar(-1.75);
  EXPECT_EQ(before.year, 1899);
  EXPECT_EQ(before.month, 12);
  EXPECT_EQ(before.day, 29);
}

TEST(DayCountToCalendarTest, OutsideItsYearsItGivesFieldsButNeverFailsInRange) {
  // Before 1 March of year 0 the fields mean nothing; the month lengths
  // stay lengths all the same.
  for (const double serial : {-693900.0, -1e6, -2e9, 2e9, 3e7}) {
    const uint8_t length = MonthLengthAt(serial);
    EXPECT_GE(length, 28) << serial;
    EXPECT_LE(length, 31) << serial;
  }
  EXPECT_THROW(DayCountToCalendar(3e9), ArithmeticError);
  EXPECT_THROW(DayCountToCalendar(-3e9), ArithmeticError);
  EXPECT_THROW(MonthLengthAt(1e300), ArithmeticError);
}

TEST(WeekdayIsTest, ComparesTheSundayFirstNumber) {
  const SerialDateTime friday = ComposeDate(2005, 8, 26);
  EXPECT_TRUE(WeekdayIs(friday, 6));
  EXPECT_FALSE(WeekdayIs(friday, 5));
  EXPECT_TRUE(WeekdayIs(-0.75, 7));  // 30 December 1899, a Saturday
  EXPECT_TRUE(WeekdayIs(std::nextafter(friday + 1, 0.0), 7));
}

}  // namespace
}  // namespace kalendro
