// PARSEDT's value code: texts read by patterns into serials, the widths of
// numbers, blanks, names in any letter case, the ways a date composes,
// the 12-hour clock, Unix seconds, and every reason a text does not match,
// with where it lies and the sentence that says it.
#include "formats/date_parse.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <string_view>

#include "core/iso_text.h"
#include "core/serial_date_time.h"
#include "formats/date_format.h"
#include "names/date_names.h"
#include "result_support.h"

namespace kalendro {
namespace {

// The serial that splits into the date and time (as ISO2DT composes it).
SerialDateTime SerialOf(uint16_t year, uint16_t month, uint16_t day, uint32_t hour = 0,
                        uint32_t minute = 0, uint32_t second = 0, uint32_t millisecond = 0) {
  return FromDayStamp(DayStamp{DayNumberOfDate({year, month, day}),
                               ((hour * 60 + minute) * 60 + second) * 1000 + millisecond});
}

// A time of day alone: day 0.
SerialDateTime TimeOf(uint32_t hour, uint32_t minute, uint32_t second = 0,
                      uint32_t millisecond = 0) {
  return SerialOf(1899, 12, 30, hour, minute, second, millisecond);
}

struct ReadCase {
  const char* text;
  const char* pattern;
  SerialDateTime moment;
};

void ExpectReads(const ReadCase& c, DateNames names = DateNames()) {
  ParseFailure why;
  const Result<SerialDateTime> read = ParseMoment(c.text, c.pattern, names, &why);
  EXPECT_TRUE(read.ok()) << "'" << c.text << "' by " << c.pattern << ": Fault "
                         << FaultName(read.fault()) << ", problem " << static_cast<int>(why.problem)
                         << " at " << why.text_offset;
  if (read.ok()) {
    EXPECT_EQ(read.value(), c.moment) << "'" << c.text << "' by " << c.pattern;
  }
}

TEST(ParseMomentTest, NumbersAndLiterals) {
  const ReadCase cases[] = {
      {"2005-08-26T13:45:30", "%Y-%m-%dT%H:%M:%S", SerialOf(2005, 8, 26, 13, 45, 30)},
      {"2005-08-26 13:45:30.250", "%F %T.%3N", SerialOf(2005, 8, 26, 13, 45, 30, 250)},
      {"26.8.2005", "%d.%m.%Y", SerialOf(2005, 8, 26)},
      {"6/3/5", "%d/%m/%Y", SerialOf(5, 3, 6)},
      {"0005-03-06", "%Y-%m-%d", SerialOf(5, 3, 6)},
      {"08/26/05", "%D", SerialOf(2005, 8, 26)},
      {"13:45", "%R", TimeOf(13, 45)},
      {"9999-12-31 23:59:59.999", "%F %T.%3N", SerialOf(9999, 12, 31, 23, 59, 59, 999)},
      {"0001-01-01", "%F", SerialOf(1, 1, 1)},
      {"1899-12-29 06:00", "%F %R", -1.25},
      {"100%", "%Y%%", SerialOf(100, 1, 1)},
      {"Jahr 2005 — Tag 238", "Jahr %Y — Tag %j", SerialOf(2005, 8, 26)},
      // Flags as in a pattern that writes: "-" and "0" read as without.
      {"6.3.2005", "%-d.%-m.%Y", SerialOf(2005, 3, 6)},
      {"06.03.2005", "%0d.%0m.%Y", SerialOf(2005, 3, 6)},
      {" 6. 3.2005", "%_d.%_m.%Y", SerialOf(2005, 3, 6)},
      {"MARCH 6 2005", "%^B %-d %Y", SerialOf(2005, 3, 6)},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// Numbers take 1 to their natural width of digits, and exactly that width
// when another number follows directly; %e, %k, %l take a blank in front.
TEST(ParseMomentTest, NaturalWidths) {
  const ReadCase cases[] = {
      {"20050826", "%Y%m%d", SerialOf(2005, 8, 26)},
      {"200508261345", "%Y%m%d%H%M", SerialOf(2005, 8, 26, 13, 45)},
      {"20050826134530", "%Y%m%d%H%M%S", SerialOf(2005, 8, 26, 13, 45, 30)},
      {"2005238", "%Y%j", SerialOf(2005, 8, 26)},
      {"050826", "%y%m%d", SerialOf(2005, 8, 26)},
      {"134530250", "%H%M%S%3N", TimeOf(13, 45, 30, 250)},
      {"2005 8 26", "%Y %m %d", SerialOf(2005, 8, 26)},
      {"26/8/2005", "%d/%m/%Y", SerialOf(2005, 8, 26)},
      {"Mar  6 2005", "%b %e %Y", SerialOf(2005, 3, 6)},
      {"Mar 6 2005", "%b %e %Y", SerialOf(2005, 3, 6)},
      {"Mar 16 2005", "%b %e %Y", SerialOf(2005, 3, 16)},
      {"2005-03- 6", "%Y-%m-%e", SerialOf(2005, 3, 6)},
      {"2005-03-06 7:05", "%F %k:%M", SerialOf(2005, 3, 6, 7, 5)},
      {"2005-03-06  7:05", "%F %k:%M", SerialOf(2005, 3, 6, 7, 5)},
      {" 7:05", "%k:%M", TimeOf(7, 5)},
      {" 7:05 PM", "%l:%M %p", TimeOf(19, 5)},
      // The composite's last field before a number after it.
      {"2005-08-261345", "%F%H%M", SerialOf(2005, 8, 26, 13, 45)},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// A blank of the pattern (space, tab, %n, %t, and runs of them) matches one
// or more blanks of the text.
TEST(ParseMomentTest, Blanks) {
  const ReadCase cases[] = {
      {"26 8 2005", "%d %m %Y", SerialOf(2005, 8, 26)},
      {"26 \t 8\t\t2005", "%d %m %Y", SerialOf(2005, 8, 26)},
      {"26    8 2005", "%d  %m%n%Y", SerialOf(2005, 8, 26)},
      {"26\t8 2005", "%d%t%m%n%Y", SerialOf(2005, 8, 26)},
      {"26 8 2005", "%d \t %m %Y", SerialOf(2005, 8, 26)},
      {"26 8 2005", "%d%n %t%m %Y", SerialOf(2005, 8, 26)},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// Names in any letter case, wide or abbreviated, with or without a dot;
// the longest match wins.
TEST(ParseMomentTest, NamesInAnyCase) {
  const ReadCase cases[] = {
      {"Mar 2005", "%b %Y", SerialOf(2005, 3, 1)},
      {"mar 2005", "%b %Y", SerialOf(2005, 3, 1)},
      {"MAR. 2005", "%b %Y", SerialOf(2005, 3, 1)},
      {"march 2005", "%b %Y", SerialOf(2005, 3, 1)},
      {"March. 2005", "%B %Y", SerialOf(2005, 3, 1)},
      {"mAy 2005", "%h %Y", SerialOf(2005, 5, 1)},
      {"September 2005", "%b %Y", SerialOf(2005, 9, 1)},
      {"Sep 2005", "%OB %Y", SerialOf(2005, 9, 1)},
      {"sep 2005", "%Ob %Y", SerialOf(2005, 9, 1)},
      // The dot stays for the pattern when one follows the name there.
      {"Mar. 2005", "%b. %Y", SerialOf(2005, 3, 1)},
      {"6.Mar.2005", "%d.%b.%Y", SerialOf(2005, 3, 6)},
      {"Sun, 06 Mar 2005", "%a, %d %b %Y", SerialOf(2005, 3, 6)},
      {"SUNDAY 6 MARCH 2005", "%A %d %B %Y", SerialOf(2005, 3, 6)},
      {"sun. 6 march 2005", "%A %d %B %Y", SerialOf(2005, 3, 6)},
      {"6March2005", "%d%B%Y", SerialOf(2005, 3, 6)},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// The ways a date composes: the calendar (month and day default to 1),
// the day of the year, the ISO week date, the weeks of the year, and the
// years of two digits.
TEST(ParseMomentTest, WaysOfTheDate) {
  const ReadCase cases[] = {
      {"2005", "%Y", SerialOf(2005, 1, 1)},
      {"2005-08", "%Y-%m", SerialOf(2005, 8, 1)},
      {"2005-238", "%Y-%j", SerialOf(2005, 8, 26)},
      {"2004-366", "%Y-%j", SerialOf(2004, 12, 31)},
      {"2005-238 08-26", "%Y-%j %m-%d", SerialOf(2005, 8, 26)},
      {"2026-W53-4", "%G-W%V-%u", SerialOf(2026, 12, 31)},
      {"2020-W53-7", "%G-W%V-%u", SerialOf(2021, 1, 3)},
      {"2009-W01-1", "%G-W%V-%u", SerialOf(2008, 12, 29)},
      {"2005-W34", "%G-W%V", SerialOf(2005, 8, 22)},  // Monday when no weekday
      {"05-W34-5", "%g-W%V-%u", SerialOf(2005, 8, 26)},
      {"2005-W34 Fri", "%G-W%V %a", SerialOf(2005, 8, 26)},
      {"2005-W34-0", "%G-W%V-%w", SerialOf(2005, 8, 28)},  // %w 0 is Sunday
      {"0001-W01-1", "%G-W%V-%u", SerialOf(1, 1, 1)},
      {"2005 34 5", "%Y %U %u", SerialOf(2005, 8, 26)},
      {"2005 34 5", "%Y %W %u", SerialOf(2005, 8, 26)},
      {"2023 1", "%Y %U", SerialOf(2023, 1, 1)},  // Sunday when no weekday
      {"2023 1", "%Y %W", SerialOf(2023, 1, 2)},  // Monday
      {"2005 0 Sat", "%Y %U %a", SerialOf(2005, 1, 1)},
      {"2005 0 Sun", "%Y %W %a", SerialOf(2005, 1, 2)},
      {"2005-03-06 Sun", "%F %a", SerialOf(2005, 3, 6)},
      {"2005-03-06 7 0 10 09 2005 09 065", "%F %u %w %U %W %G %V %j", SerialOf(2005, 3, 6)},
      {"68", "%y", SerialOf(2068, 1, 1)},
      {"69", "%y", SerialOf(1969, 1, 1)},
      {"00", "%y", SerialOf(2000, 1, 1)},
      {"1905", "%C%y", SerialOf(1905, 1, 1)},
      {"19 5", "%C %y", SerialOf(1905, 1, 1)},
      {"00 01", "%C %y", SerialOf(1, 1, 1)},
      {"20", "%C", SerialOf(2000, 1, 1)},
      {"2005 20 05", "%Y %C %y", SerialOf(2005, 1, 1)},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// The time: 24 or 12 hours, %p in any case, fractions rounded to the
// millisecond as ISO2DT rounds them, and a time of day alone on day 0.
TEST(ParseMomentTest, TimesOfDay) {
  const ReadCase cases[] = {
      {"13:45", "%H:%M", TimeOf(13, 45)},
      {"13:45:30.250", "%T.%3N", TimeOf(13, 45, 30, 250)},
      {"12:00 AM", "%I:%M %p", TimeOf(0, 0)},
      {"12:30 am", "%I:%M %p", TimeOf(0, 30)},
      {"12:00 PM", "%I:%M %p", TimeOf(12, 0)},
      {"01:05 pM", "%I:%M %p", TimeOf(13, 5)},
      {"1 PM", "%l %p", TimeOf(13, 0)},
      {"PM 3", "%p %I", TimeOf(15, 0)},
      {"03:00", "%I:%M", TimeOf(3, 0)},  // %I without %p: AM
      {"12:00", "%I:%M", TimeOf(0, 0)},  // 12 AM
      {"14:00 PM", "%H:%M %p", TimeOf(14, 0)},
      {"02 PM 14", "%I %p %H", TimeOf(14, 0)},
      {"PM", "%p", TimeOf(0, 0)},  // alone, it has no effect
      {"30.25", "%S.%N", TimeOf(0, 0, 30, 250)},
      {"30.2505", "%S.%N", TimeOf(0, 0, 30, 250)},  // ties to even
      {"30.2515", "%S.%N", TimeOf(0, 0, 30, 252)},
      {"30.123456789", "%S.%N", TimeOf(0, 0, 30, 123)},
      {"23:59:59.9996", "%T.%N", 1.0},  // the carry into the next day
      {"2005-08-26 23:59:59.9999", "%F %T.%N", SerialOf(2005, 8, 27)},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// %s gives the moment; every other field must agree with it.
TEST(ParseMomentTest, UnixSeconds) {
  const ReadCase cases[] = {
      {"1110092709", "%s", SerialOf(2005, 3, 6, 7, 5, 9)},
      {"+1110092709", "%s", SerialOf(2005, 3, 6, 7, 5, 9)},
      {"0", "%s", SerialOf(1970, 1, 1)},
      {"-1", "%s", SerialOf(1969, 12, 31, 23, 59, 59)},
      {"-2.750", "%s.%3N", SerialOf(1969, 12, 31, 23, 59, 58, 750)},
      {"-62135596800", "%s", SerialOf(1, 1, 1)},
      {"253402300799.999", "%s.%3N", SerialOf(9999, 12, 31, 23, 59, 59, 999)},
      {"1110092709 2005-03-06 07:05 Sun AM", "%s %F %R %a %p", SerialOf(2005, 3, 6, 7, 5, 9)},
  };
  for (const ReadCase& c : cases) ExpectReads(c);
}

// ISO text reads as ISO2DT reads it: the same serial, before 1899 as after.
TEST(ParseMomentTest, AgreesWithIsoText) {
  std::mt19937_64 random(20261225);
  std::uniform_int_distribution<int32_t> days(1, kLastDayNumber);
  std::uniform_int_distribution<uint32_t> milliseconds(0, kMillisecondsPerDay - 1);
  for (int i = 0; i < 5000; ++i) {
    const DayStamp stamp{days(random), milliseconds(random)};
    char text[kIsoTextMax + 1];
    *IsoDateTimeText(stamp, IsoTextForm::kFull, text) = '\0';
    IsoMoment iso;
    ASSERT_TRUE(ParseIsoDateTime(text, &iso)) << text;
    const Result<SerialDateTime> read = ParseMoment(text, "%Y-%m-%dT%H:%M:%S.%3N", DateNames());
    ASSERT_TRUE(read.ok()) << text;
    ASSERT_EQ(read.value(), SerialOfIsoMoment(iso)) << text;
  }
}

struct FailureCase {
  const char* text;
  const char* pattern;
  ParseProblem problem;
  size_t text_offset;
  size_t text_length;
  size_t pattern_offset;
  size_t pattern_length;
};

TEST(ParseMomentTest, TextsThatDoNotMatch) {
  using P = ParseProblem;
  const FailureCase cases[] = {
      // The text against the pattern's literal bytes, blanks and numbers.
      {"2005/08/26", "%Y-%m-%d", P::kLiteralExpected, 4, 1, 2, 1},
      {"2005-08", "%Y-%m-%d", P::kTextEnded, 7, 0, 5, 1},
      {"2005-08-", "%Y-%m-%d", P::kTextEnded, 8, 0, 6, 2},
      {"2005-08-26x", "%Y-%m-%d", P::kTextLeftOver, 10, 1, 8, 0},
      {"2005-08-26 ", "%F", P::kTextLeftOver, 10, 1, 2, 0},
      {"2005-x8-26", "%Y-%m-%d", P::kNumberExpected, 5, 1, 3, 2},
      {"2005-0x-26", "%Y-%m-%d", P::kNoMonth, 5, 1, 3, 2},
      {"268 2005", "%d %m %Y", P::kBlankExpected, 2, 1, 2, 1},
      {"26", "%d %m", P::kTextEnded, 2, 0, 2, 1},
      {"€5", "$%d", P::kLiteralExpected, 0, 3, 0, 1},
      {"$5", "€%d", P::kLiteralExpected, 0, 1, 0, 3},
      {"2005826", "%Y%m%d", P::kNoMonth, 4, 2, 2, 2},
      // Flags do not lift the natural width before another number.
      {"2005826", "%Y%-m%d", P::kNoMonth, 4, 2, 2, 3},
      {"200508", "%Y%m%d", P::kTextEnded, 6, 0, 4, 2},
      {"05082", "%y%m%d%H", P::kTextEnded, 5, 0, 4, 2},
      {"30.25", "%S.%3N", P::kTextEnded, 5, 0, 3, 3},
      {"-x", "%s", P::kNumberExpected, 1, 1, 0, 2},
      {"2005", "%Y%%", P::kTextEnded, 4, 0, 2, 2},
      {"2005x", "%Y%%", P::kLiteralExpected, 4, 1, 2, 2},
      // Fields out of range, where they were read.
      {"31/12/2026", "%m/%d/%Y", P::kNoMonth, 0, 2, 0, 2},
      {"2005-13-01", "%F", P::kNoMonth, 5, 2, 0, 2},
      {"2005-00-01", "%Y-%m-%d", P::kNoMonth, 5, 2, 3, 2},
      {"2005-01-32", "%Y-%m-%d", P::kNoDay, 8, 2, 6, 2},
      {"2005-01-00", "%Y-%m-%d", P::kNoDay, 8, 2, 6, 2},
      {"0000-01-01", "%Y-%m-%d", P::kNoYear, 0, 4, 0, 2},
      {"24:00", "%H:%M", P::kNoHour, 0, 2, 0, 2},
      {"13:00 PM", "%I:%M %p", P::kNoHour, 0, 2, 0, 2},
      {"00:00 AM", "%I:%M %p", P::kNoHour, 0, 2, 0, 2},
      {"12:60", "%H:%M", P::kNoMinute, 3, 2, 3, 2},
      {"12:00:60", "%T", P::kNoSecond, 6, 2, 0, 2},
      {"2005 367", "%Y %j", P::kNoDayOfYear, 5, 3, 3, 2},
      {"2005-W54", "%G-W%V", P::kNoWeek, 6, 2, 4, 2},
      {"2005 8", "%Y %u", P::kNoWeekday, 5, 1, 3, 2},
      {"2005 7", "%Y %w", P::kNoWeekday, 5, 1, 3, 2},
      // Names.
      {"Foo 2005", "%b %Y", P::kNoMonthName, 0, 3, 0, 2},
      {"2005 Mars", "%Y %B", P::kTextLeftOver, 8, 1, 5, 0},
      {"Frei 2005", "%a %Y", P::kNoWeekdayName, 0, 4, 0, 2},
      {"3 XM", "%I %p", P::kNoDayPeriod, 2, 2, 3, 2},
      {"11:59 P.M.", "%I:%M %p", P::kNoDayPeriod, 6, 1, 6, 2},
      {"2005 ", "%Y %b", P::kTextEnded, 5, 0, 3, 2},
      {"Mar. 2005", "%b.. %Y", P::kLiteralExpected, 4, 1, 3, 1},
      // A date that does not exist, and fields that disagree.
      {"2026-02-30", "%F", P::kNoSuchDay, 8, 2, 0, 2},
      {"2026-02-29 10:00", "%Y-%m-%d %H:%M", P::kNoSuchDay, 8, 2, 6, 2},
      {"2026-04-31", "%Y-%m-%d", P::kNoSuchDay, 8, 2, 6, 2},
      {"2005 366", "%Y %j", P::kNoDayOfYear, 5, 3, 3, 2},
      {"2025-W53-1", "%G-W%V-%u", P::kNoWeek, 6, 2, 4, 2},
      {"9999-W52-7", "%G-W%V-%u", P::kOutsideYears, 6, 2, 4, 2},
      {"2023 0 Sun", "%Y %U %a", P::kNoSuchWeekday, 5, 1, 3, 2},
      {"Tue 2026-12-31", "%a %F", P::kWeekdayMismatch, 0, 3, 0, 2},
      {"2026-12-31 Tue", "%F %a", P::kWeekdayMismatch, 11, 3, 3, 2},
      {"2026-12-31 2", "%F %u", P::kWeekdayMismatch, 11, 1, 3, 2},
      {"2005-238 08-27", "%Y-%j %m-%d", P::kFieldsDisagree, 12, 2, 9, 2},
      // The ISO week date comes first: %F is the field that disagrees.
      {"2005-01-01 2005 01", "%F %G %V", P::kFieldsDisagree, 8, 2, 0, 2},
      {"2005-01-01 2005", "%F %G", P::kFieldsDisagree, 11, 4, 3, 2},
      {"2005 19 05", "%Y %C %y", P::kFieldsDisagree, 5, 2, 3, 2},
      {"05 2005 06", "%m %Y %m", P::kFieldTwice, 8, 2, 6, 2},
      {"Mar 2005 04", "%b %Y %m", P::kFieldTwice, 9, 2, 6, 2},
      {"14:00 AM", "%H:%M %p", P::kDayPeriodMismatch, 6, 2, 6, 2},
      {"03 14", "%I %H", P::kFieldsDisagree, 0, 2, 0, 2},
      {"1110092709 2006", "%s %Y", P::kFieldsDisagree, 11, 4, 3, 2},
      {"1110092709 08", "%s %H", P::kFieldsDisagree, 11, 2, 3, 2},
      {"00 00", "%C %y", P::kNoYear, 3, 2, 3, 2},
      {"00", "%C", P::kNoYear, 0, 2, 0, 2},
      // Moments outside the calendar.
      {"253402300800", "%s", P::kOutsideYears, 0, 12, 0, 2},
      {"-62135596801", "%s", P::kOutsideYears, 0, 12, 0, 2},
      {"9999999999999999999999", "%s", P::kTextLeftOver, 18, 4, 2, 0},
      {"9999-12-31 23:59:59.9996", "%F %T.%N", P::kOutsideYears, 20, 4, 6, 2},
      // What a pattern does not give.
      {"12.08", "%d.%m", P::kMissingYear, 0, 0, 0, 5},
      {"Monday 13:00", "%A %R", P::kMissingYear, 0, 0, 0, 5},
      {"2005-W34-5", "%Y-W%V-%u", P::kMissingWeekYear, 6, 2, 4, 2},
  };
  for (const FailureCase& c : cases) {
    ParseFailure why;
    const Result<SerialDateTime> read = ParseMoment(c.text, c.pattern, DateNames(), &why);
    const std::string label = std::string("'") + c.text + "' by " + c.pattern;
    EXPECT_EQ(read.fault(), Fault::kTextMismatch) << label;
    EXPECT_EQ(static_cast<int>(why.problem), static_cast<int>(c.problem)) << label;
    EXPECT_EQ(why.text_offset, c.text_offset) << label;
    EXPECT_EQ(why.text_length, c.text_length) << label;
    EXPECT_EQ(why.pattern_offset, c.pattern_offset) << label;
    EXPECT_EQ(why.pattern_length, c.pattern_length) << label;
    // Without a failure record the call fails the same way.
    EXPECT_EQ(ParseMoment(c.text, c.pattern, DateNames()).fault(), Fault::kTextMismatch) << label;
  }
}

// A pattern with a conversion PARSEDT does not read fails for that,
// whatever the text.
TEST(ParseMomentTest, UnknownConversions) {
  const struct {
    const char* text;
    const char* pattern;
    size_t offset;
    size_t length;
  } cases[] = {
      {"2005", "%Q", 0, 2},
      {"abc", "%Y %z", 3, 2},
      {"2005 +0100", "%Y %z", 3, 2},
      {"2005 +01:00", "%Y %:z", 3, 3},
      {"2005 CET", "%Y %Z", 3, 2},
      {"2005", "%Y%", 2, 1},
      {"2005", "%Ey", 0, 3},
      {"2005", "%Od", 0, 3},
      {"2005", "%4Y", 0, 3},
      {"2005 %", "%Y %-%", 3, 3},
      {"", "%P", 0, 2},
  };
  for (const auto& c : cases) {
    ParseFailure why;
    EXPECT_EQ(ParseMoment(c.text, c.pattern, DateNames(), &why).fault(), Fault::kUnknownConversion)
        << c.pattern;
    EXPECT_EQ(why.problem, ParseProblem::kUnknownConversion) << c.pattern;
    EXPECT_EQ(why.pattern_offset, c.offset) << c.pattern;
    EXPECT_EQ(why.pattern_length, c.length) << c.pattern;
    EXPECT_EQ(ParseMoment(c.text, c.pattern, DateNames()).fault(), Fault::kUnknownConversion);
  }
}

std::string Explain(std::string_view text, std::string_view pattern, size_t capacity = 256) {
  ParseFailure why;
  EXPECT_FALSE(ParseMoment(text, pattern, DateNames(), &why).ok()) << text;
  char sentence[256];
  const size_t n = ExplainParseFailure(why, text, pattern, sentence, capacity);
  EXPECT_EQ(sentence[n], '\0');
  return std::string(sentence, n);
}

TEST(ExplainParseFailureTest, Sentences) {
  const struct {
    const char* text;
    const char* pattern;
    const char* reason;
  } cases[] = {
      {"31/12/2026", "%m/%d/%Y", "31 is no month"},
      {"2026-02-30", "%F", "February 2026 has no day 30"},
      {"2005/08/26", "%Y-%m-%d", "the text has '/' where the pattern has '-'"},
      {"268", "%d %m", "the text has '8' where the pattern has a blank"},
      {"2005-x8", "%Y-%m", "the text has 'x' where %m needs a number"},
      {"2005-08", "%Y-%m-%d", "the text ends where the pattern has '-'"},
      {"26", "%d %m", "the text ends where the pattern has a blank"},
      {"2005-08-26 extra", "%F", "' extra' is left over after the pattern"},
      {"Foo 2005", "%b %Y", "'Foo' is no month name"},
      {"Frei 2005", "%a %Y", "'Frei' is no weekday name"},
      {"3 XM", "%I %p", "'XM' is no day period (AM or PM)"},
      {"0000", "%Y", "0 is no year"},
      {"32.1.2005", "%d.%m.%Y", "32 is no day"},
      {"2005 367", "%Y %j", "367 is no day of a year"},
      {"2005 366", "%Y %j", "2005 has no day 366"},
      {"24:00", "%H:%M", "24 is no hour"},
      {"13 AM", "%I %p", "13 is no hour of 12"},
      {"12:60", "%H:%M", "60 is no minute"},
      {"12:00:60", "%T", "60 is no second"},
      {"2005-W54", "%G-W%V", "54 is no week"},
      {"2025-W53", "%G-W%V", "2025 has no week 53"},
      {"2023 0 Sun", "%Y %U %a", "week 0 of 2023 has no Sunday"},
      {"2005 8", "%Y %u", "8 is no weekday"},
      {"Tue 2026-12-31", "%a %F", "'Tue' is not the weekday of 2026-12-31, a Thursday"},
      {"2005-238 08-27", "%Y-%j %m-%d",
       "'27' (%d) disagrees with the other fields, which give 2005-08-26"},
      {"1110092709 08", "%s %H",
       "'08' (%H) disagrees with the other fields, which give 2005-03-06T07:05:09"},
      {"05 2005 06", "%m %Y %m", "'06' gives the month a second value"},
      {"14:00 AM", "%H:%M %p", "'AM' does not go with the hour 14"},
      {"12.08", "%d.%m", "the pattern reads a date but no year"},
      {"2005-W34-5", "%Y-W%V-%u", "%V needs the week-numbering year (%G or %g)"},
      {"253402300800", "%s", "the moment lies outside the years 1 to 9999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Explain(c.text, c.pattern),
              std::string("'") + c.text + "' does not match " + c.pattern + ": " + c.reason);
  }
  EXPECT_EQ(Explain("2005", "%Y %Q"), "'%Q' is no conversion of PARSEDT");
  EXPECT_EQ(Explain("2005", "%Y%"), "'%' at the end of the pattern is no conversion of PARSEDT");
  // Cut to the room, never inside a character.
  EXPECT_EQ(Explain("é", "%Y", 3), "'");
  EXPECT_EQ(Explain("é", "%Y", 4), "'é");
  EXPECT_EQ(Explain("é", "%Y", 1), "");
  char sentence[8];
  EXPECT_EQ(ExplainParseFailure(ParseFailure{}, "", "", sentence, 0), 0u);
}

// Other languages, when the data has them: names in any case through the
// language's letters, with or without the abbreviation's dot.
TEST(ParseMomentTest, NamesOfOtherLanguages) {
  const Result<DateNames> french = DateNamesOf("fr");
  const Result<DateNames> russian = DateNamesOf("ru");
  if (!french.ok() || !russian.ok()) GTEST_SKIP() << "no French or Russian names in the data";
  const ReadCase french_cases[] = {
      {"3 janv 2005", "%d %b %Y", SerialOf(2005, 1, 3)},
      {"3 janv. 2005", "%d %b %Y", SerialOf(2005, 1, 3)},
      {"3 JANVIER 2005", "%d %B %Y", SerialOf(2005, 1, 3)},
      {"26 AOÛT 2005", "%d %B %Y", SerialOf(2005, 8, 26)},
      {"lundi 3 janvier 2005", "%A %d %B %Y", SerialOf(2005, 1, 3)},
  };
  for (const ReadCase& c : french_cases) ExpectReads(c, french.value());
  const ReadCase russian_cases[] = {
      {"8 марта 2005", "%d %B %Y", SerialOf(2005, 3, 8)},
      {"8 МАРТА 2005", "%d %B %Y", SerialOf(2005, 3, 8)},
      {"март 2005", "%OB %Y", SerialOf(2005, 3, 1)},
  };
  for (const ReadCase& c : russian_cases) ExpectReads(c, russian.value());
}

}  // namespace
}  // namespace kalendro

namespace kalendro {
namespace {

// Random patterns of conversions, flags and literal bytes against random
// texts and texts the patterns wrote: every call answers or fails with a
// reason whose places lie within the text and the pattern, and its
// sentence within the room.
TEST(ParseMomentTest, HostilePatternsAndTexts) {
  constexpr std::string_view kPieces[] = {
      "%Y",  "%C", "%y",  "%G",  "%g",  "%m",  "%d", "%e", "%j",  "%H", "%I", "%k",
      "%l",  "%M", "%S",  "%3N", "%N",  "%p",  "%a", "%A", "%b",  "%h", "%B", "%Ob",
      "%OB", "%u", "%w",  "%V",  "%U",  "%W",  "%F", "%T", "%R",  "%D", "%s", "%n",
      "%t",  "%%", "%-d", "%_m", "%^B", "%0e", "%",  "%Q", "%E",  "%O", "%3", "%:z",
      "%z",  "-",  ":",   " ",   ".",   "\t",  "x",  "é",  "\xff"};
  constexpr std::string_view kText = "0123456789 -:.,/+%MarchMonAMPMamwéx\t\xff";
  std::mt19937_64 random(99);
  for (int i = 0; i < 20000; ++i) {
    std::string pattern;
    const int pieces = static_cast<int>(random() % 6) + 1;
    for (int k = 0; k < pieces; ++k) pattern += kPieces[random() % std::size(kPieces)];
    std::string text;
    if (i % 2 == 0) {
      const int length = static_cast<int>(random() % 24);
      for (int k = 0; k < length; ++k) text += kText[random() % kText.size()];
    } else {
      // What FORMATDT writes by the pattern, with a byte changed now and then.
      char written[kFormatRoom];
      const SerialDateTime x =
          FromDayStamp(DayStamp{static_cast<int32_t>(random() % kLastDayNumber) + 1,
                                static_cast<uint32_t>(random() % kMillisecondsPerDay)});
      const Result<size_t> n = FormatMoment(x, pattern, DateNames(), written, sizeof written);
      if (n.ok()) text.assign(written, n.value());
      if (!text.empty() && random() % 3 == 0) text[random() % text.size()] = kText[random() % 20];
    }
    ParseFailure why;
    const Result<SerialDateTime> read = ParseMoment(text, pattern, DateNames(), &why);
    const std::string label = "'" + text + "' by '" + pattern + "'";
    if (read.ok()) {
      EXPECT_TRUE(read.value() >= -693594.0 && read.value() < 2958466.0) << label;
      continue;
    }
    ASSERT_NE(why.problem, ParseProblem::kNone) << label;
    EXPECT_EQ(read.fault() == Fault::kUnknownConversion,
              why.problem == ParseProblem::kUnknownConversion)
        << label;
    ASSERT_LE(why.pattern_offset + why.pattern_length, pattern.size()) << label;
    if (why.problem != ParseProblem::kUnknownConversion) {
      ASSERT_LE(why.text_offset + why.text_length, text.size()) << label;
    }
    char sentence[64];
    const size_t length = ExplainParseFailure(why, text, pattern, sentence, sizeof sentence);
    ASSERT_LT(length, sizeof sentence) << label;
    ASSERT_EQ(sentence[length], '\0') << label;
  }
}

}  // namespace
}  // namespace kalendro
