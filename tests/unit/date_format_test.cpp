// FORMATDT's and ZONEFORMAT's value code: every conversion and flag on
// moments where weeks, years and days turn, the rounding of a serial to the
// millisecond as DT2ISO rounds it, the zone conversions, the room of the
// text at its edges, and the failures with where they lie. (GNU date checks
// the English conversions on random moments: formats_against_gnu_date.)
#include "formats/date_format.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "core/iso_text.h"
#include "core/serial_date_time.h"
#include "names/date_names.h"
#include "result_support.h"

namespace kalendro {
namespace {

// The stamp of a date and time of the calendar.
DayStamp StampOf(uint16_t year, uint16_t month, uint16_t day, uint32_t hour = 0,
                 uint32_t minute = 0, uint32_t second = 0, uint32_t millisecond = 0) {
  return DayStamp{DayNumberOfDate({year, month, day}),
                  ((hour * 60 + minute) * 60 + second) * 1000 + millisecond};
}

// The serial that splits into the stamp (before 30 December 1899 the time
// is taken off the day, as splitting reads it).
SerialDateTime SerialOf(uint16_t year, uint16_t month, uint16_t day, uint32_t hour = 0,
                        uint32_t minute = 0, uint32_t second = 0, uint32_t millisecond = 0) {
  return FromDayStamp(StampOf(year, month, day, hour, minute, second, millisecond));
}

// "!" and the fault's name, for a call that failed.
std::string FailureText(Fault fault) {
  std::string text = "!";
  text.append(FaultName(fault));
  return text;
}

// The text FormatMoment writes for a serial, or "!" and the fault's name.
std::string Format(SerialDateTime x, std::string_view pattern, DateNames names = DateNames()) {
  char out[kFormatRoom];
  const Result<size_t> written = FormatMoment(x, pattern, names, out, sizeof out);
  if (!written.ok()) return FailureText(written.fault());
  EXPECT_EQ(out[written.value()], '\0');
  return std::string(out, written.value());
}

std::string FormatZoned(DayStamp wall, int32_t offset, std::string_view abbreviation,
                        std::string_view pattern) {
  FormatInput in;
  in.stamp = wall;
  in.has_zone = true;
  in.zone = ZoneFacts{offset, abbreviation};
  char out[kFormatRoom];
  const Result<size_t> written = FormatMoment(in, pattern, DateNames(), out, sizeof out);
  if (!written.ok()) return FailureText(written.fault());
  return std::string(out, written.value());
}

struct FormatCase {
  SerialDateTime moment;
  const char* pattern;
  const char* text;
};

// 6 March 2005, a Sunday, 07:05:09.123: every conversion as GNU date writes
// it (LC_ALL=C TZ=UTC date -d '2005-03-06 07:05:09.123').
TEST(FormatMomentTest, EveryConversion) {
  const SerialDateTime x = SerialOf(2005, 3, 6, 7, 5, 9, 123);
  const FormatCase cases[] = {
      {x, "%Y %C %y %G %g", "2005 20 05 2005 05"},
      {x, "%m %d %e %j", "03 06  6 065"},
      {x, "%H %I %k %l %M %S", "07 07  7  7 05 09"},
      {x, "%3N %N %p", "123 123000000 AM"},
      {x, "%a %A %b %h %B %Ob %OB", "Sun Sunday Mar Mar March Mar March"},
      {x, "%u %w %V %U %W", "7 0 09 10 09"},
      {x, "%F|%T|%R|%D", "2005-03-06|07:05:09|07:05|03/06/05"},
      {x, "%s", "1110092709"},
      {x, "a%nb%tc%%d", "a\nb\tc%d"},
      {x, "", ""},
      {x, "no conversion", "no conversion"},
      // Literal bytes, UTF-8 or not, are copied as they are.
      {x, "Woche %V — %d.%m.", "Woche 09 — 06.03."},
      {x, "\xff%d\xfe",
       "\xff"
       "06\xfe"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(Format(c.moment, c.pattern), c.text) << c.pattern;
}

TEST(FormatMomentTest, Flags) {
  const SerialDateTime x = SerialOf(5, 3, 6, 17, 5, 9, 120);  // year 5, 17:05:09.120
  const FormatCase cases[] = {
      {x, "%Y|%-Y|%_Y|%0Y|%^Y", "0005|5|   5|0005|0005"},
      {x, "%C|%-C|%_C|%y|%-y|%_y", "00|0| 0|05|5| 5"},
      {x, "%G|%-G|%_G|%g|%-g|%_g", "0005|5|   5|05|5| 5"},
      {x, "%-m|%_m|%0m|%-d|%_d|%-e|%0e|%_e", "3| 3|03|6| 6|6|06| 6"},
      {x, "%j|%-j|%_j", "065|65| 65"},
      {x, "%H|%-H|%_H|%I|%-I|%_I|%k|%-k|%0k|%l|%-l|%0l", "17|17|17|05|5| 5|17|17|17| 5|5|05"},
      {x, "%-M|%_M|%-S|%_S", "5| 5|9| 9"},
      {x, "%-V|%_V|%-U|%_U|%-W|%_W", "9| 9|10|10|9| 9"},
      // The fractions as GNU date pads them.
      {x, "%3N|%-3N|%_3N|%03N|%N|%-N|%_N|%0N",
       "120|12|12 |120|120000000|120000000|12       |"
       "120000000"},
      // Names and %p in capitals; the padding flags do nothing on them.
      {x, "%^a|%^A|%^b|%^h|%^B|%^OB|%^p|%-B|%_a", "SUN|SUNDAY|MAR|MAR|MARCH|MARCH|PM|March|Sun"},
      // The composites: a padding flag on %F writes the year unpadded, on
      // %D it pads the year of the century.
      {x, "%F|%-F|%_F|%0F|%^F", "0005-03-06|5-03-06|5-03-06|5-03-06|0005-03-06"},
      {x, "%D|%-D|%_D|%-T|%_R", "03/06/05|03/06/5|03/06/ 5|17:05:09|17:05"},
      // Flags given more than once: of "-", "_" and "0" the last counts.
      {x, "%-_d|%_-d|%0_e|%_0e|%^-B|%-^B|%--m|%^^a", " 6|6| 6|06|MARCH|MARCH|3|SUN"},
      {x, "%-u|%_w|%^s|%-n|%^t", "7|0|-62003775291|\n|\t"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(Format(c.moment, c.pattern), c.text) << c.pattern;
  EXPECT_EQ(Format(SerialOf(2005, 3, 6, 0, 0, 0, 0), "%-3N|%_3N|%_N"), "0|0  |0        ");
  EXPECT_EQ(Format(SerialOf(2005, 3, 6, 0, 0, 0, 7), "%-3N|%_3N"), "007|007");
}

// The first and last days of the calendar, leap days, the ISO weeks and
// the Sunday- and Monday-first weeks where the years turn, midnight and
// noon on the 12-hour clock.
TEST(FormatMomentTest, WhereDaysWeeksAndYearsTurn) {
  const FormatCase cases[] = {
      {SerialOf(1, 1, 1), "%F %a %j %G-W%V-%u %U %W %s",
       "0001-01-01 Mon 001 0001-W01-1 00 01 "
       "-62135596800"},
      {SerialOf(9999, 12, 31, 23, 59, 59, 999), "%F %T.%3N %a %j %G-W%V %U %W",
       "9999-12-31 23:59:59.999 Fri 365 9999-W52 52 52"},
      {SerialOf(2004, 2, 29), "%F %j %a", "2004-02-29 060 Sun"},
      {SerialOf(2000, 12, 31), "%j", "366"},
      {SerialOf(1900, 3, 1), "%j %a", "060 Thu"},
      // ISO weeks across the turn of the year.
      {SerialOf(2004, 12, 31), "%G %g %V %U %W", "2004 04 53 52 52"},
      {SerialOf(2005, 1, 1), "%G %g %V %U %W %a", "2004 04 53 00 00 Sat"},
      {SerialOf(2005, 1, 2), "%G %V %U %W %a", "2004 53 01 00 Sun"},
      {SerialOf(2005, 1, 3), "%G %V %U %W %a", "2005 01 01 01 Mon"},
      {SerialOf(2008, 12, 29), "%G %g %V %U %W", "2009 09 01 52 52"},
      {SerialOf(2010, 1, 3), "%G %V %U %W", "2009 53 01 00"},
      {SerialOf(2012, 1, 1), "%G %V %U %W", "2011 52 01 00"},
      {SerialOf(2012, 12, 31), "%G %V %U %W %j", "2013 01 53 53 366"},
      // The 12-hour clock.
      {SerialOf(2005, 3, 6, 0, 0), "%I %l %p %-I", "12 12 AM 12"},
      {SerialOf(2005, 3, 6, 0, 30), "%I:%M %p", "12:30 AM"},
      {SerialOf(2005, 3, 6, 11, 59, 59, 999), "%I:%M:%S.%3N %p", "11:59:59.999 AM"},
      {SerialOf(2005, 3, 6, 12, 0), "%I %l %p %H %k", "12 12 PM 12 12"},
      {SerialOf(2005, 3, 6, 13, 5), "%I %-l %_I %p", "01 1  1 PM"},
      {SerialOf(2005, 3, 6, 23, 59), "%I %l %p", "11 11 PM"},
      // Unix seconds round down, so that they go with %S and %3N.
      {SerialOf(1970, 1, 1), "%s", "0"},
      {SerialOf(1969, 12, 31, 23, 59, 59, 500), "%s %S.%3N", "-1 59.500"},
      {SerialOf(1969, 12, 31, 23, 59, 58, 750), "%s.%3N", "-2.750"},
      {SerialOf(1899, 12, 29, 6, 0), "%F %T %s", "1899-12-29 06:00:00 -2209226400"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(Format(c.moment, c.pattern), c.text) << c.pattern;
}

// The moment is the serial rounded to the millisecond and split as DT2ISO
// splits it: the same text as DT2ISO's for random serials of every size of
// fraction, a rounding up to midnight carrying into the next day, and a
// serial below 0 read by its magnitude.
TEST(FormatMomentTest, RoundsAndSplitsSerialsAsIsoTextDoes) {
  std::mt19937_64 random(20261225);
  std::uniform_real_distribution<double> serials(-693593.0, 2958465.999);
  for (int i = 0; i < 20000; ++i) {
    double x = serials(random);
    // Every fourth one a millisecond and a half away from a whole one.
    if (i % 4 == 0) x = FromDayStamp(ToDayStamp(x).value()) + 0.5 / kMillisecondsPerDay;
    const Result<IsoDateTime> iso = IsoDateTimeOf(x, IsoTextForm::kFull);
    ASSERT_TRUE(iso.ok()) << x;
    char text[kIsoTextMax];
    const std::string expected(text, IsoDateTimeText(iso.value().stamp, IsoTextForm::kFull, text));
    ASSERT_EQ(Format(x, "%FT%T.%3N"), expected) << x;
  }
  EXPECT_EQ(Format(38590.99999999999, "%F %T.%3N"), "2005-08-27 00:00:00.000");
  EXPECT_EQ(Format(-0.75, "%F %T"), "1899-12-30 18:00:00");
  EXPECT_EQ(Format(-1.25, "%F %T"), "1899-12-29 06:00:00");
  EXPECT_EQ(Format(38590.5732667824, "%T.%3N"), "13:45:30.250");
}

TEST(FormatMomentTest, ZoneConversions) {
  const DayStamp wall = StampOf(2005, 8, 26, 14, 0);
  EXPECT_EQ(FormatZoned(wall, 7200, "CEST", "%T %z %:z %Z %^Z"), "14:00:00 +0200 +02:00 CEST CEST");
  EXPECT_EQ(FormatZoned(wall, 0, "GMT", "%z %:z %Z"), "+0000 +00:00 GMT");
  EXPECT_EQ(FormatZoned(wall, -18000, "EST", "%z %:z"), "-0500 -05:00");
  EXPECT_EQ(FormatZoned(wall, 19800, "IST", "%z %-z %_z %0z %:z %-:z %_:z"),
            "+0530 +530  +530 +0530 +05:30 +5:30  +5:30");
  EXPECT_EQ(FormatZoned(wall, 0, "UTC", "%-z|%_z"), "+0|   +0");
  EXPECT_EQ(FormatZoned(wall, 1000, "xyz", "%^Z"), "XYZ");
  // A local mean time's seconds are written too.
  EXPECT_EQ(FormatZoned(wall, 3208, "LMT", "%z %:z"), "+005328 +00:53:28");
  EXPECT_EQ(FormatZoned(wall, -2588, "MMT", "%z %:z"), "-004308 -00:43:08");
  EXPECT_EQ(FormatZoned(wall, -30, "X", "%z %:z"), "-000030 -00:00:30");
  // %s is the moment's, the offset taken off the wall time.
  EXPECT_EQ(FormatZoned(StampOf(1970, 1, 1, 1, 0), 3600, "CET", "%s"), "0");
  EXPECT_EQ(FormatZoned(wall, 7200, "", "[%Z]"), "[]");
  // A long abbreviation leaves too little room for the fast loop's
  // numbers: the careful one writes the rest.
  const std::string long_name(490, 'A');
  EXPECT_EQ(FormatZoned(wall, 0, long_name, "%Z%d%m%Y"), long_name + "26082005");
  EXPECT_EQ(FormatZoned(wall, 0, long_name, "%Z%F%F%F"), "!kTextTooLong");
  EXPECT_EQ(FormatZoned(wall, 0, std::string(512, 'A'), "%Z"), "!kTextTooLong");
}

// The room: 511 bytes and a NUL at most, and never more than the caller's
// capacity less the NUL, at each kind of element.
TEST(FormatMomentTest, TextAtTheEdgeOfTheRoom) {
  const SerialDateTime x = SerialOf(2005, 3, 6, 7, 5, 9);
  const auto with = [](size_t n, std::string_view tail) {
    return std::string(n, 'x') + std::string(tail);
  };
  EXPECT_EQ(Format(x, with(511, "")).size(), 511u);
  EXPECT_EQ(Format(x, with(512, "")), "!kTextTooLong");
  EXPECT_EQ(Format(x, with(509, "%d")).size(), 511u);
  EXPECT_EQ(Format(x, with(510, "%d")), "!kTextTooLong");
  EXPECT_EQ(Format(x, with(506, "%B")).size(), 511u);  // "March"
  EXPECT_EQ(Format(x, with(507, "%B")), "!kTextTooLong");
  EXPECT_EQ(Format(x, with(501, "%F")).size(), 511u);
  EXPECT_EQ(Format(x, with(502, "%F")), "!kTextTooLong");
  // Many names, which the fast loop hands on near the end of the room.
  std::string names;
  for (int i = 0; i < 85; ++i) names += "%A";  // 85 x "Sunday" = 510 bytes
  EXPECT_EQ(Format(x, names + "%u"), std::string(Format(x, names)) + "7");
  EXPECT_EQ(Format(x, names + "%d"), "!kTextTooLong");

  char out[16];
  PatternFailure why;
  Result<size_t> written = FormatMoment(x, "%D", DateNames(), out, 9, &why);
  EXPECT_EQ(testing::OkValue(written), 8u);
  EXPECT_STREQ(out, "03/06/05");
  written = FormatMoment(x, "ab%F", DateNames(), out, 11, &why);
  EXPECT_EQ(written.fault(), Fault::kTextTooLong);
  EXPECT_EQ(why.problem, FormatProblem::kTextTooLong);
  EXPECT_EQ(why.offset, 2u);
  EXPECT_EQ(why.length, 2u);
  EXPECT_EQ(why.limit, 10u);
  EXPECT_EQ(FormatMoment(x, "", DateNames(), out, 0, &why).fault(), Fault::kTextTooLong);
  EXPECT_EQ(testing::OkValue(FormatMoment(x, "", DateNames(), out, 1, &why)), 0u);
}

// A pattern that would write too much, and a long one, written by the loop
// that tests the room at each element, give what the short pieces give.
TEST(FormatMomentTest, LongPatternsWriteWhatTheirPiecesWrite) {
  const std::string_view pieces[] = {
      "%Y", "%C",  "%y", "%G", "%g", "%m", "%d", "%e", "%j",  "%H",  "%I",  "%k",   "%l", "%M",
      "%S", "%3N", "%N", "%p", "%a", "%A", "%b", "%h", "%B",  "%Ob", "%OB", "%u",   "%w", "%V",
      "%U", "%W",  "%F", "%T", "%R", "%D", "%s", "%%", "%-d", "%_H", "%^B", "%_3N", "|"};
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> serials(-693593.0, 2958465.999);
  for (int i = 0; i < 200; ++i) {
    const double x = serials(random);
    std::string pattern;
    std::string expected;
    for (const std::string_view piece : pieces) {
      pattern += piece;
      expected += Format(x, piece);
    }
    ASSERT_GT(pattern.size(), kFormatTextMax / 8);
    EXPECT_EQ(Format(x, pattern), expected) << x;
  }
}

struct FailureCase {
  const char* pattern;
  Fault fault;
  FormatProblem problem;
  size_t offset;
  size_t length;
};

TEST(FormatMomentTest, UnknownConversionsSayWhereTheyLie) {
  const FailureCase cases[] = {
      {"%Q", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 2},
      {"ab%Qcd", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 2, 2},
      {"x%", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 1, 1},
      {"%Y%-", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 2, 2},
      {"%E", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 2},
      {"%Ey", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 3},
      {"%Od", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 3},
      {"%O", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 2},
      {"%-5d", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 4},
      {"%6N", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 3},
      {"%3d", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 3},
      {"%:a", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 3},
      {"%::z", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 3},
      {"%-%", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 3},
      {"%^%", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 3},
      {"%P", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 2},
      {"%#B", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 2},
      {"%+Y", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 2},
      {"% d", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 2},
      {"%\xc3\xa9!", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 3},
      {"%\xff", Fault::kUnknownConversion, FormatProblem::kUnknownConversion, 0, 2},
      // The zone conversions, with no zone.
      {"%T %z", Fault::kUnknownConversion, FormatProblem::kZoneConversion, 3, 2},
      {"%:z", Fault::kUnknownConversion, FormatProblem::kZoneConversion, 0, 3},
      {"%^Z", Fault::kUnknownConversion, FormatProblem::kZoneConversion, 0, 3},
  };
  const SerialDateTime x = SerialOf(2005, 3, 6);
  for (const FailureCase& c : cases) {
    char out[kFormatRoom];
    PatternFailure why;
    const Result<size_t> written = FormatMoment(x, c.pattern, DateNames(), out, sizeof out, &why);
    EXPECT_EQ(written.fault(), c.fault) << c.pattern;
    EXPECT_EQ(why.problem, c.problem) << c.pattern;
    EXPECT_EQ(why.offset, c.offset) << c.pattern;
    EXPECT_EQ(why.length, c.length) << c.pattern;
  }
  // An unknown conversion fails as such even where the text ran out of
  // room before it.
  char out[kFormatRoom];
  PatternFailure why;
  const std::string pattern = std::string(600, 'x') + "%Q";
  EXPECT_EQ(FormatMoment(x, pattern, DateNames(), out, sizeof out, &why).fault(),
            Fault::kUnknownConversion);
  EXPECT_EQ(why.offset, 600u);
}

TEST(FormatMomentTest, MomentsOutsideTheCalendarFail) {
  char out[kFormatRoom];
  PatternFailure why;
  EXPECT_EQ(FormatMoment(-693594.0, "%F", DateNames(), out, sizeof out, &why).fault(),
            Fault::kOutsideYears);
  EXPECT_EQ(why.problem, FormatProblem::kOutsideYears);
  EXPECT_EQ(FormatMoment(2958465.9999999999, "%F", DateNames(), out, sizeof out).fault(),
            Fault::kOutsideYears);
  EXPECT_EQ(FormatMoment(1e300, "%F", DateNames(), out, sizeof out).fault(), Fault::kOutsideYears);
  FormatInput in;
  in.stamp = DayStamp{0, 0};
  EXPECT_EQ(FormatMoment(in, "%F", DateNames(), out, sizeof out).fault(), Fault::kOutsideYears);
  in.stamp = DayStamp{1, kMillisecondsPerDay};
  EXPECT_EQ(FormatMoment(in, "%F", DateNames(), out, sizeof out).fault(), Fault::kOutsideYears);
}

std::string Explain(std::string_view pattern, size_t capacity = 256,
                    std::string_view keyword = "FORMATDT") {
  char out[kFormatRoom];
  PatternFailure why;
  const SerialDateTime x = SerialOf(2005, 3, 6);
  const Result<size_t> written = FormatMoment(x, pattern, DateNames(), out, sizeof out, &why);
  EXPECT_FALSE(written.ok()) << pattern;
  char sentence[256];
  const size_t n = ExplainFormatFailure(why, pattern, sentence, capacity, keyword);
  EXPECT_EQ(sentence[n], '\0');
  return std::string(sentence, n);
}

TEST(ExplainFormatFailureTest, Sentences) {
  EXPECT_EQ(Explain("%d.%Q"), "'%Q' is no conversion of FORMATDT");
  EXPECT_EQ(Explain("%-5d", 256, "ZONEFORMAT"), "'%-5d' is no conversion of ZONEFORMAT");
  EXPECT_EQ(Explain("%Y%"), "'%' at the end of the pattern is no conversion of FORMATDT");
  EXPECT_EQ(Explain("%z"), "'%z' is no conversion of FORMATDT: it needs a zone");
  EXPECT_EQ(Explain(std::string(512, 'x')), "the text would be longer than 511 bytes");
  // Cut to the room, never inside a character: "'%é" is 4 bytes.
  EXPECT_EQ(Explain("%\xc3\xa9", 4), "'%");
  EXPECT_EQ(Explain("%\xc3\xa9", 5), "'%\xc3\xa9");
  EXPECT_EQ(Explain("%Q", 1), "");
  PatternFailure outside{FormatProblem::kOutsideYears, 0, 0, 0};
  char sentence[64];
  ExplainFormatFailure(outside, "%F", sentence, sizeof sentence);
  EXPECT_STREQ(sentence, "the date lies outside the years 1 to 9999");
}

// Other languages, when the data has them: names in the format and the
// standalone forms, and in capitals per code point.
TEST(FormatMomentTest, NamesOfOtherLanguages) {
  const Result<DateNames> french = DateNamesOf("fr");
  const Result<DateNames> russian = DateNamesOf("ru");
  if (!french.ok() || !russian.ok()) GTEST_SKIP() << "no French or Russian names in the data";
  EXPECT_EQ(Format(SerialOf(2005, 1, 3), "%A %-d %B %Y", french.value()), "lundi 3 janvier 2005");
  EXPECT_EQ(Format(SerialOf(2005, 1, 3), "%^B", french.value()), "JANVIER");
  EXPECT_EQ(Format(SerialOf(2005, 8, 26), "%^B", french.value()), "AOÛT");
  EXPECT_EQ(Format(SerialOf(2005, 3, 8), "%-d %B|%OB", russian.value()), "8 марта|март");
  EXPECT_EQ(Format(SerialOf(2005, 3, 8), "%^OB", russian.value()), "МАРТ");
}

}  // namespace
}  // namespace kalendro
