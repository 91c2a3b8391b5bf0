// The POSIX TZ rule texts of zone/posix_rule.h: what a text reads as, the
// texts that fail, the state at moments around the changes (the real
// footers' shapes, DST all year, changes that fall into another year, leap
// years, the ends of the calendar and of 64 bits), and the C library's own
// reading of the same rules in a child process.
#include "zone/posix_rule.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ctime>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "child_process.h"
#include "result_support.h"

namespace kalendro {
namespace {

using testing::OkValue;

constexpr int64_t kCycleSeconds = int64_t{146097} * 86400;

struct ReadingCase {
  std::string_view text;
  std::string_view std_name;
  int32_t std_offset;
  std::string_view dst_name;
  int32_t dst_offset;
  PosixRule::Shape shape;
};

TEST(PosixRuleReading, TextsReadAsTheirNamesOffsetsAndShape) {
  using Shape = PosixRule::Shape;
  const ReadingCase cases[] = {
      {"CET-1CEST,M3.5.0,M10.5.0/3", "CET", 3600, "CEST", 7200, Shape::kNorthern},
      // A dst name alone: one hour more, the United States rule.
      {"EST5EDT", "EST", -18000, "EDT", -14400, Shape::kNorthern},
      {"EST+5EDT4:00:00", "EST", -18000, "EDT", -14400, Shape::kNorthern},
      // Negative DST: the dst part is the winter.
      {"IST-1GMT0,M10.5.0,M3.5.0/1", "IST", 3600, "GMT", 0, Shape::kSouthern},
      {"<-04>4<-03>,M9.1.6/24,M4.1.6/24", "-04", -14400, "-03", -10800, Shape::kSouthern},
      {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", "-02", -7200, "-01", -3600, Shape::kNorthern},
      {"IST-2IDT,M3.4.4/26,M10.5.0", "IST", 7200, "IDT", 10800, Shape::kNorthern},
      {"<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", "+1030", 37800, "+11", 39600, Shape::kSouthern},
      {"<+0530>-5:30", "+0530", 19800, "+0530", 19800, Shape::kFixed},
      {"UTC0", "UTC", 0, "UTC", 0, Shape::kFixed},
      {"<A+B>-24:59:59", "A+B", 89999, "A+B", 89999, Shape::kFixed},
      {"XXX24:59:59YYY", "XXX", -89999, "YYY", -86399, Shape::kNorthern},
      // Changes that can leave their year: the general reading.
      {"EST5EDT4,0/0,J365/25", "EST", -18000, "EDT", -14400, Shape::kOther},
      {"XXX0YYY-1,J365/30,J31/0", "XXX", 0, "YYY", 3600, Shape::kOther},
      {"AAA0BBB,J1/-1,J200", "AAA", 0, "BBB", 3600, Shape::kOther},
      {"AAA0BBB,M3.5.0/167:59:59,M10.5.0/-167", "AAA", 0, "BBB", 3600, Shape::kNorthern},
      // Changes whose order can differ from year to year.
      {"AAA0BBB,M3.5.0,J87", "AAA", 0, "BBB", 3600, Shape::kOther},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(c.text);
    const PosixRule rule = OkValue(ParsePosixRule(c.text));
    EXPECT_EQ(rule.std_name(), c.std_name);
    EXPECT_EQ(rule.std_offset(), c.std_offset);
    EXPECT_EQ(rule.dst_name(), c.dst_name);
    EXPECT_EQ(rule.dst_offset(), c.dst_offset);
    EXPECT_EQ(rule.shape(), c.shape);
    EXPECT_EQ(rule.has_dst(), c.shape != Shape::kFixed);
    // The names are views of the text itself.
    EXPECT_GE(rule.std_name().data(), c.text.data());
    EXPECT_LE(rule.std_name().data() + rule.std_name().size(), c.text.data() + c.text.size());
  }
}

TEST(PosixRuleReading, ChangesReadAsTheirDatesAndTimes) {
  const PosixRule eu = OkValue(ParsePosixRule("CET-1CEST,M3.5.0,M10.5.0/3"));
  EXPECT_EQ(eu.start().form, PosixDateForm::kMonthWeekDay);
  EXPECT_EQ(eu.start().month, 3);
  EXPECT_EQ(eu.start().week, 5);
  EXPECT_EQ(eu.start().weekday, 0);
  EXPECT_EQ(eu.start().time, 7200);  // the default
  EXPECT_EQ(eu.end().month, 10);
  EXPECT_EQ(eu.end().time, 3 * 3600);

  const PosixRule us = OkValue(ParsePosixRule("EST5EDT"));
  EXPECT_EQ(us.start().month, 3);
  EXPECT_EQ(us.start().week, 2);
  EXPECT_EQ(us.end().month, 11);
  EXPECT_EQ(us.end().week, 1);
  EXPECT_EQ(us.end().time, 7200);

  const PosixRule days = OkValue(ParsePosixRule("AAA0BBB,J60/-1:30:15,365/+167"));
  EXPECT_EQ(days.start().form, PosixDateForm::kJulian);
  EXPECT_EQ(days.start().day, 60);
  EXPECT_EQ(days.start().time, -(3600 + 30 * 60 + 15));
  EXPECT_EQ(days.end().form, PosixDateForm::kZeroBased);
  EXPECT_EQ(days.end().day, 365);
  EXPECT_EQ(days.end().time, 167 * 3600);
}

TEST(PosixRuleReading, MalformedTextsFail) {
  const std::string long_name(256, 'A');
  const std::string longest_name(255, 'A');
  EXPECT_TRUE(ParsePosixRule(longest_name + "5").ok());
  const std::string texts[] = {
      "",
      "EST",                          // no offset
      "ES5",                          // a name of two letters
      "<ES>5",                        // and quoted
      "<EST5",                        // an open quote
      "<E_T>5",                       // a byte no name holds
      "E5T5",                         // a digit in a bare name
      ":EST5",                        // a leading colon
      "EST25",                        // hours beyond 24
      "EST005",                       // three digits of hours
      "EST5:60",                      // minutes beyond 59
      "EST5:5",                       // one digit of minutes
      "EST5:00:60",                   // seconds beyond 59
      "EST5:",                        // a colon and nothing
      "EST+",                         // a sign and nothing
      "EST5 ",                        // a trailing blank
      "EST5EDT,",                     // a comma and nothing
      "EST5EDT,M3.2.0",               // no end
      "EST5EDT,M3.2.0,",              // an empty end
      "EST5EDT,,M11.1.0",             // an empty start
      "EST5EDT,M3.2.0,M11.1.0,",      // a third comma
      "EST5EDT,M3.2.0,M11.1.0x",      // a trailing byte
      "EST5,M3.2.0,M11.1.0",          // dates with no dst name
      "EST5EDT-25,M3.2.0,M11.1.0",    // a dst offset beyond 24 hours
      "EST5EDT,M13.1.0,M11.1.0",      // month 13
      "EST5EDT,M0.1.0,M11.1.0",       // month 0
      "EST5EDT,M3.0.0,M11.1.0",       // week 0
      "EST5EDT,M3.6.0,M11.1.0",       // week 6
      "EST5EDT,M3.1.7,M11.1.0",       // weekday 7
      "EST5EDT,M3..0,M11.1.0",        // no week
      "EST5EDT,M3.2,M11.1.0",         // no weekday
      "EST5EDT,M3.22.0,M11.1.0",      // two digits of weeks
      "EST5EDT,J0,J300",              // Julian day 0
      "EST5EDT,J366,J300",            // Julian day 366
      "EST5EDT,366,300",              // day 366
      "EST5EDT,J1000,300",            // four digits
      "EST5EDT,M3.2.0/168,M11.1.0",   // a time beyond 167 hours
      "EST5EDT,M3.2.0/-168,M11.1.0",  // and before -167
      "EST5EDT,M3.2.0/,M11.1.0",      // a slash and nothing
      "EST5EDT,M3.2.0/1:,M11.1.0",    // a colon and nothing
      "EST5EDT,M3.2.0/1:5,M11.1.0",   // one digit of minutes
      "EST5EDT,M3.2.0/2:00:00:00,M11.1.0",
      long_name + "5",              // a name beyond 255 bytes
      std::string("EST5\0EDT", 8),  // a NUL inside
      std::string("EST5EDT\0", 8),  // and at the end
  };
  for (const std::string& text : texts) {
    EXPECT_EQ(ParsePosixRule(text).fault(), Fault::kBadZoneRule) << "'" << text << "'";
  }
}

TEST(PosixRuleReading, ReadsNothingPastItsText) {
  // Every prefix of valid texts, from a block of exactly its size (the
  // sanitizers catch a read past it): what reads has its names inside.
  const std::string_view texts[] = {
      "CET-1CEST,M3.5.0,M10.5.0/3",
      "<-04>4<-03>,M9.1.6/24,M4.1.6/24",
      "AAA+10:30:15BBB-11:00:01,J60/-1:30:15,365/+167:59:59",
  };
  for (const std::string_view text : texts) {
    for (size_t length = 0; length <= text.size(); ++length) {
      const auto block = std::make_unique<char[]>(length == 0 ? 1 : length);
      std::memcpy(block.get(), text.data(), length);
      const std::string_view prefix(block.get(), length);
      const Result<PosixRule> read = ParsePosixRule(prefix);
      EXPECT_TRUE(read.ok() || length < text.size()) << prefix;
      if (!read.ok()) continue;
      for (const std::string_view name : {read.value().std_name(), read.value().dst_name()}) {
        EXPECT_GE(name.data(), prefix.data());
        EXPECT_LE(name.data() + name.size(), prefix.data() + prefix.size());
      }
    }
  }
  // "EST5EDT,M3.2.0,M11.1" of a longer text: the rest is not seen.
  EXPECT_EQ(ParsePosixRule(std::string_view("EST5EDT,M3.2.0,M11.1.0", 20)).fault(),
            Fault::kBadZoneRule);
  EXPECT_EQ(ParsePosixRule(std::string_view("<+0530>-5:30", 6)).fault(), Fault::kBadZoneRule);
}

struct StateCase {
  std::string_view text;
  int64_t utc;
  int32_t offset;
  bool dst;
  std::string_view abbreviation;
};

TEST(PosixRuleStates, MomentsAroundTheChanges) {
  const StateCase cases[] = {
      // Europe: 2026-03-29 01:00 UTC and 2026-10-25 01:00 UTC.
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1774746000 - 1, 3600, false, "CET"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1774746000, 7200, true, "CEST"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1792890000 - 1, 7200, true, "CEST"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 1792890000, 3600, false, "CET"},
      // The United States rule of a bare dst name: 2026-03-08 07:00 UTC
      // and 2026-11-01 06:00 UTC.
      {"EST5EDT", 1772953200 - 1, -18000, false, "EST"},
      {"EST5EDT", 1772953200, -14400, true, "EDT"},
      {"EST5EDT", 1793512800 - 1, -14400, true, "EDT"},
      {"EST5EDT", 1793512800, -18000, false, "EST"},
      // Negative DST: GMT, the dst part, in winter.
      {"IST-1GMT0,M10.5.0,M3.5.0/1", 1774746000 - 1, 0, true, "GMT"},
      {"IST-1GMT0,M10.5.0,M3.5.0/1", 1774746000, 3600, false, "IST"},
      {"IST-1GMT0,M10.5.0,M3.5.0/1", 1792890000 - 1, 3600, false, "IST"},
      {"IST-1GMT0,M10.5.0,M3.5.0/1", 1792890000, 0, true, "GMT"},
      // Southern: Saturday 24:00, 2026-09-06 04:00 UTC and 2026-04-05
      // 03:00 UTC; summer at New Year.
      {"<-04>4<-03>,M9.1.6/24,M4.1.6/24", 1788667200 - 1, -14400, false, "-04"},
      {"<-04>4<-03>,M9.1.6/24,M4.1.6/24", 1788667200, -10800, true, "-03"},
      {"<-04>4<-03>,M9.1.6/24,M4.1.6/24", 1775358000 - 1, -10800, true, "-03"},
      {"<-04>4<-03>,M9.1.6/24,M4.1.6/24", 1775358000, -14400, false, "-04"},
      {"<-04>4<-03>,M9.1.6/24,M4.1.6/24", 1767225600, -10800, true, "-03"},
      // A negative time: Saturday 23:00 local, 2026-03-29 01:00 UTC.
      {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", 1774746000 - 1, -7200, false, "-02"},
      {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", 1774746000, -3600, true, "-01"},
      {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", 1792890000 - 1, -3600, true, "-01"},
      {"<-02>2<-01>,M3.5.0/-1,M10.5.0/0", 1792890000, -7200, false, "-02"},
      // DST all year (RFC 8536 3.3.1): each year's end is the next one's
      // start, also in the first hours of a UTC year.
      {"EST5EDT4,0/0,J365/25", 1767225600, -14400, true, "EDT"},  // 2026-01-01 00:00 UTC
      {"EST5EDT4,0/0,J365/25", 1767243599, -14400, true, "EDT"},
      {"EST5EDT4,0/0,J365/25", 1780272000, -14400, true, "EDT"},
      {"EST5EDT4,0/0,J365/25", 1798761599, -14400, true, "EDT"},
      {"EST5EDT4,0/0,J365/25", 1735689599, -14400, true, "EDT"},  // end of leap 2024
      {"EST5EDT4,0/0,J365/25", 1735707600, -14400, true, "EDT"},
      // A start that falls into the next year: DST each year from 1 January
      // 06:00 UTC (the start of the year before) to 30 January 23:00 UTC.
      {"XXX0YYY-1,J365/30,J31/0", 1767225600, 0, false, "XXX"},
      {"XXX0YYY-1,J365/30,J31/0", 1767247200 - 1, 0, false, "XXX"},
      {"XXX0YYY-1,J365/30,J31/0", 1767247200, 3600, true, "YYY"},
      {"XXX0YYY-1,J365/30,J31/0", 1769814000 - 1, 3600, true, "YYY"},
      {"XXX0YYY-1,J365/30,J31/0", 1769814000, 0, false, "XXX"},
      {"XXX0YYY-1,J365/30,J31/0", 1782864000, 0, false, "XXX"},
      {"XXX0YYY-1,J365/30,J31/0", 1798718400, 0, false, "XXX"},
      {"XXX0YYY-1,J365/30,J31/0", 1798783200, 3600, true, "YYY"},
      // Jn never counts 29 February (J60 is 1 March), n does.
      {"AAA0BBB-1,J60/0,J61/0", 1709208000, 0, false, "AAA"},    // 2024-02-29 12:00
      {"AAA0BBB-1,J60/0,J61/0", 1709251200, 3600, true, "BBB"},  // 2024-03-01 00:00
      {"AAA0BBB-1,J60/0,J61/0", 1709334000, 0, false, "AAA"},    // 2024-03-01 23:00
      {"AAA0BBB-1,J60/0,J61/0", 1772323200, 3600, true, "BBB"},  // 2026-03-01 00:00
      {"AAA0BBB-1,59/0,60/0", 1709164800, 3600, true, "BBB"},    // 2024-02-29 00:00
      {"AAA0BBB-1,59/0,60/0", 1709247600 - 1, 3600, true, "BBB"},
      {"AAA0BBB-1,59/0,60/0", 1709247600, 0, false, "AAA"},    // 2024-02-29 23:00
      {"AAA0BBB-1,59/0,60/0", 1772323200, 3600, true, "BBB"},  // 2026-03-01 00:00
      {"AAA0BBB-1,59/0,60/0", 1772406000, 0, false, "AAA"},    // 2026-03-01 23:00
      // The last Sunday of February: the 25th in 2024, the 29th in 2032.
      {"AAA0BBB-1,M2.5.0/0,M3.1.0/0", 1708819200 - 1, 0, false, "AAA"},
      {"AAA0BBB-1,M2.5.0/0,M3.1.0/0", 1708819200, 3600, true, "BBB"},
      {"AAA0BBB-1,M2.5.0/0,M3.1.0/0", 1961625600 - 1, 0, false, "AAA"},
      {"AAA0BBB-1,M2.5.0/0,M3.1.0/0", 1961625600, 3600, true, "BBB"},
      {"AAA0BBB-1,M2.5.0/0,M3.1.0/0", 1962226800 - 1, 3600, true, "BBB"},
      {"AAA0BBB-1,M2.5.0/0,M3.1.0/0", 1962226800, 0, false, "AAA"},
      // The ends of the calendar: 25 March of year 1, 31 October 9999, and
      // beyond it 26 March 10000 and year 0.
      {"CET-1CEST,M3.5.0,M10.5.0/3", -62128422000 - 1, 3600, false, "CET"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", -62128422000, 7200, true, "CEST"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 253396947600 - 1, 7200, true, "CEST"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 253396947600, 3600, false, "CET"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 253409648400 - 1, 3600, false, "CET"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", 253409648400, 7200, true, "CEST"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", -62159871600, 7200, true, "CEST"},
      {"<+0530>-5:30", std::numeric_limits<int64_t>::min(), 19800, false, "+0530"},
  };
  for (const StateCase& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.text << " at " << c.utc);
    const PosixRule rule = OkValue(ParsePosixRule(c.text));
    const ZoneState state = rule.StateAt(c.utc);
    EXPECT_EQ(state.offset, c.offset);
    EXPECT_EQ(state.is_dst, c.dst);
    EXPECT_EQ(state.abbreviation, c.abbreviation);
    // The span holds the moment and has its state.
    const ZoneSpan span = rule.SpanAt(c.utc);
    EXPECT_LE(span.start, c.utc);
    EXPECT_GT(span.end, c.utc);
    EXPECT_EQ(span.state.offset, c.offset);
    EXPECT_EQ(span.state.is_dst, c.dst);
  }
}

TEST(PosixRuleStates, RepeatEveryFourHundredYearsToTheEndsOf64Bits) {
  const std::string_view texts[] = {"CET-1CEST,M3.5.0,M10.5.0/3", "EST5EDT4,0/0,J365/25",
                                    "XXX0YYY-1,J365/30,J31/0", "<-04>4<-03>,M9.1.6/24,M4.1.6/24"};
  const int64_t lowest = std::numeric_limits<int64_t>::min();
  const int64_t highest = std::numeric_limits<int64_t>::max();
  for (const std::string_view text : texts) {
    SCOPED_TRACE(text);
    const PosixRule rule = OkValue(ParsePosixRule(text));
    uint64_t seed = 12345;
    for (int i = 0; i < 2000; ++i) {
      seed = seed * 6364136223846793005u + 1442695040888963407u;
      const auto t = static_cast<int64_t>(seed >> 1) - (int64_t{1} << 62);  // within +-2^62
      const ZoneState here = rule.StateAt(t);
      for (const int64_t other : {t + kCycleSeconds, t - 7 * kCycleSeconds}) {
        ASSERT_EQ(rule.StateAt(other).is_dst, here.is_dst) << t;
      }
    }
    for (const int64_t edge : {lowest, lowest + 1, highest, highest - 1}) {
      const int64_t inside = edge < 0 ? edge + 3 * kCycleSeconds : edge - 3 * kCycleSeconds;
      EXPECT_EQ(rule.StateAt(edge).is_dst, rule.StateAt(inside).is_dst) << edge;
    }
  }
}

TEST(PosixRuleStates, SpansRunFromChangeToChange) {
  const PosixRule eu = OkValue(ParsePosixRule("CET-1CEST,M3.5.0,M10.5.0/3"));
  const ZoneSpan summer = eu.SpanAt(1782864000);  // 2026-07-01
  EXPECT_EQ(summer.start, 1774746000);
  EXPECT_EQ(summer.end, 1792890000);
  EXPECT_EQ(eu.StartOfDstIn(2026), 1774746000);
  EXPECT_EQ(eu.EndOfDstIn(2026), 1792890000);

  const PosixRule across = OkValue(ParsePosixRule("XXX0YYY-1,J365/30,J31/0"));
  const ZoneSpan year = across.SpanAt(1782864000);
  EXPECT_EQ(year.start, 1769814000);  // 2026-01-30 23:00
  EXPECT_EQ(year.end, 1798783200);    // 2027-01-01 06:00, the start of 2026
  EXPECT_EQ(across.StartOfDstIn(2026), 1798783200);

  // DST all year: each span runs from one start to the next, a year on.
  const PosixRule always = OkValue(ParsePosixRule("EST5EDT4,0/0,J365/25"));
  const ZoneSpan all = always.SpanAt(1780272000);
  EXPECT_TRUE(all.state.is_dst);
  EXPECT_EQ(all.start, 1767243600);  // 2026-01-01 05:00 UTC
  EXPECT_EQ(all.end, 1798779600);    // 2027-01-01 05:00 UTC

  const PosixRule fixed = OkValue(ParsePosixRule("<+0530>-5:30"));
  EXPECT_EQ(fixed.SpanAt(0).start, std::numeric_limits<int64_t>::min());
  EXPECT_EQ(fixed.SpanAt(0).end, std::numeric_limits<int64_t>::max());

  // Walking the spans of rules visits alternating states, each span's
  // start the previous one's end.
  for (const std::string_view text :
       {"CET-1CEST,M3.5.0,M10.5.0/3", "XXX0YYY-1,J365/30,J31/0",
        "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0", "AAA0BBB,J1/-1,J200"}) {
    SCOPED_TRACE(text);
    const PosixRule rule = OkValue(ParsePosixRule(text));
    ZoneSpan span = rule.SpanAt(-62135596800);  // 0001-01-01
    for (int i = 0; i < 25000 && span.end < 253402300800; ++i) {
      const ZoneSpan next = rule.SpanAt(span.end);
      ASSERT_EQ(next.start, span.end);
      ASSERT_NE(next.state.is_dst, span.state.is_dst) << span.end;
      ASSERT_EQ(rule.StateAt(span.end - 1).is_dst, span.state.is_dst);
      ASSERT_EQ(rule.StateAt(span.end).is_dst, next.state.is_dst);
      span = next;
    }
    EXPECT_GE(span.end, 253402300800);
  }
}

TEST(PosixRuleStates, AgreeWithTheCLibrary) {
  // The C library reads TZ rules by its own code: its localtime_r in a
  // child with TZ set, at each change from 1970 to 2400 and a second
  // before, and at seeded moments. (Not a bare dst name: the C library
  // reads "EST5EDT" as the file of that name.)
  const std::string_view texts[] = {
      "CET-1CEST,M3.5.0,M10.5.0/3",
      "EST5EDT,M3.2.0,M11.1.0",
      "IST-1GMT0,M10.5.0,M3.5.0/1",
      "<-04>4<-03>,M9.1.6/24,M4.1.6/24",
      "<-02>2<-01>,M3.5.0/-1,M10.5.0/0",
      "IST-2IDT,M3.4.4/26,M10.5.0",
      "AEST-10AEDT,M10.1.0,M4.1.0/3",
      "<+1030>-10:30<+11>-11,M10.1.0,M4.1.0",
      "NZST-12NZDT,M9.5.0,M4.1.0/3",
      "AAA0BBB-1,J60/0,J61/0",
      "AAA0BBB-1,59/0,60/0",
      "AAA0BBB-1,M2.5.0/0,M3.1.0/0",
      "AAA3BBB2,J20/12:30:45,300/23:59:59",
  };
  for (const std::string_view text : texts) {
    SCOPED_TRACE(text);
    const PosixRule rule = OkValue(ParsePosixRule(text));
    std::vector<int64_t> moments;
    for (ZoneSpan span = rule.SpanAt(0); span.end < 13569465600; span = rule.SpanAt(span.end)) {
      moments.push_back(span.end - 1);
      moments.push_back(span.end);
    }
    uint64_t seed = 99;
    for (int i = 0; i < 500; ++i) {
      seed = seed * 6364136223846793005u + 1442695040888963407u;
      moments.push_back(static_cast<int64_t>((seed >> 20) % 13569465600));
    }
    const std::string tz(text);
    const testing::ChildOutput output = testing::InZone(tz.c_str(), [&moments] {
      std::ostringstream out;
      for (const int64_t moment : moments) {
        const time_t t = moment;
        tm fields{};
        localtime_r(&t, &fields);
        out << fields.tm_gmtoff << " " << fields.tm_isdst << " " << fields.tm_zone << "\n";
      }
      return out.str();
    });
    ASSERT_TRUE(output.finished);
    std::istringstream lines(output.out);
    for (const int64_t moment : moments) {
      long offset = 0;
      int dst = 0;
      std::string abbreviation;
      lines >> offset >> dst >> abbreviation;
      const ZoneState state = rule.StateAt(moment);
      ASSERT_EQ(state.offset, offset) << moment;
      ASSERT_EQ(state.is_dst, dst > 0) << moment;
      ASSERT_EQ(state.abbreviation, abbreviation) << moment;
    }
  }
}

}  // namespace
}  // namespace kalendro
