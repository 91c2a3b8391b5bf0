// The zone rules of zone/zone_rules.h: Europe/Berlin's worked examples,
// bare POSIX rules' gaps and overlaps, transitions closer together than
// the offsets they change (against a second-by-second search), every
// zone's local times against the moments that show them, and the slim
// files zic writes against the fat ones.
#include "zone/zone_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "result_support.h"
#include "tzif_builder.h"
#include "zone/tzif.h"
#include "zone_fixtures.h"

namespace kalendro {
namespace {

using testing::ExactBytes;
using testing::OkValue;
using testing::TzifParts;

constexpr Disambiguation kAllWays[] = {Disambiguation::kCompatible, Disambiguation::kEarlier,
                                       Disambiguation::kLater, Disambiguation::kReject};

// What UtcOfLocal gives under each option, for tables.
struct LocalAnswers {
  Result<int64_t> compatible;
  Result<int64_t> earlier;
  Result<int64_t> later;
  Result<int64_t> reject;
};

void ExpectAnswers(const ZoneRules& rules, int64_t local, const LocalAnswers& expected) {
  SCOPED_TRACE(::testing::Message() << "local " << local);
  const Result<int64_t> answers[] = {expected.compatible, expected.earlier, expected.later,
                                     expected.reject};
  for (int i = 0; i < 4; ++i) {
    const Result<int64_t> got = rules.UtcOfLocal(local, kAllWays[i]);
    EXPECT_EQ(got.fault(), answers[i].fault()) << "option " << i;
    if (got.ok() && answers[i].ok()) {
      EXPECT_EQ(got.value(), answers[i].value()) << "option " << i;
    }
  }
}

// Unique: one answer under every option.
LocalAnswers One(int64_t utc) {
  return {utc, utc, utc, utc};
}
// Clocks went back: two answers.
LocalAnswers Twice(int64_t earlier, int64_t later) {
  return {earlier, earlier, later, Fault::kWallTimeTwice};
}
// Clocks went forward over it: local - before and local - after.
LocalAnswers Skipped(int64_t by_before, int64_t by_after) {
  return {by_before, by_after, by_before, Fault::kWallTimeSkipped};
}

TEST(ZoneRules, TheDefaultIsUtc) {
  const ZoneRules utc;
  EXPECT_EQ(utc.StateAt(1774746000).offset, 0);
  EXPECT_FALSE(utc.StateAt(0).is_dst);
  EXPECT_EQ(utc.StateAt(std::numeric_limits<int64_t>::min()).abbreviation, "UTC");
  ExpectAnswers(utc, 1774746000, One(1774746000));
}

TEST(ZoneRules, EuropeBerlinWorkedExamples) {
  const testing::CompiledZones* zones = testing::InstalledZones("slim");
  if (zones == nullptr) GTEST_SKIP() << "no zic or no tz database source";
  const std::vector<unsigned char> bytes = zones->Bytes("Europe/Berlin");
  const ZoneRules berlin = OkValue(ZoneRulesFromTzif(bytes.data(), bytes.size()));

  const ZoneState winter = berlin.StateAt(1774745999);  // 2026-03-29 00:59:59 UTC
  EXPECT_EQ(winter.offset, 3600);
  EXPECT_FALSE(winter.is_dst);
  EXPECT_EQ(winter.abbreviation, "CET");
  const ZoneState summer = berlin.StateAt(1774746000);
  EXPECT_EQ(summer.offset, 7200);
  EXPECT_TRUE(summer.is_dst);
  EXPECT_EQ(summer.abbreviation, "CEST");
  EXPECT_EQ(berlin.StateAt(-773280000).abbreviation, "CEMT");  // 1945-07-01, +3
  EXPECT_EQ(berlin.StateAt(-2422054409).abbreviation, "LMT");  // type 0, before the first
  EXPECT_EQ(berlin.StateAt(-2422054409).offset, 3208);

  // 2026-03-29 02:30 never occurs, 2026-10-25 02:30 twice, 2026-07-01
  // 12:00 once.
  ExpectAnswers(berlin, 1774751400, Skipped(1774747800, 1774744200));
  ExpectAnswers(berlin, 1792895400, Twice(1792888200, 1792891800));
  ExpectAnswers(berlin, 1782907200, One(1782900000));
  // Before the footer: 1945's double summer time, and LMT to CET in 1893.
  ExpectAnswers(berlin, -776554200, Skipped(-776554200 - 7200, -776554200 - 10800));
  ExpectAnswers(berlin, -765927000, Twice(-765927000 - 10800, -765927000 - 7200));
  ExpectAnswers(berlin, -2422051020, Skipped(-2422051020 - 3208, -2422051020 - 3600));
  // The ends of the calendar: year 1 in LMT, year 9999 in summer.
  ExpectAnswers(berlin, -62122550400, One(-62122550400 - 3208));
  ExpectAnswers(berlin, 253386446400, One(253386446400 - 7200));
  EXPECT_EQ(berlin.StateAt(253402300799 + 2 * 86400).abbreviation, "CET");
  // Beyond +-2^62 local seconds: out of range.
  EXPECT_EQ(berlin.UtcOfLocal(kLocalSecondsLimit + 1, Disambiguation::kCompatible).fault(),
            Fault::kOutOfRange);
  EXPECT_EQ(berlin.UtcOfLocal(-kLocalSecondsLimit - 1, Disambiguation::kLater).fault(),
            Fault::kOutOfRange);
  EXPECT_EQ(berlin.StateAt(std::numeric_limits<int64_t>::max()).offset % 3600, 0);
  EXPECT_EQ(berlin.lowest_offset(), 3208);
  EXPECT_EQ(berlin.highest_offset(), 10800);
}

TEST(ZoneRules, BarePosixRulesSkipAndRepeatLocalTimes) {
  struct Case {
    std::string_view rule;
    int64_t local;
    LocalAnswers answers;
  };
  const Case cases[] = {
      // Negative DST: GMT to IST at 01:00 GMT, back at 02:00 IST.
      {"IST-1GMT0,M10.5.0,M3.5.0/1", 1774747800, Skipped(1774747800, 1774747800 - 3600)},
      {"IST-1GMT0,M10.5.0,M3.5.0/1", 1792891800, Twice(1792891800 - 3600, 1792891800)},
      // Southern: 2026-09-06 00:30 never occurs, 2026-04-04 23:30 twice.
      {"<-04>4<-03>,M9.1.6/24,M4.1.6/24", 1788654600,
       Skipped(1788654600 + 14400, 1788654600 + 10800)},
      {"<-04>4<-03>,M9.1.6/24,M4.1.6/24", 1775345400,
       Twice(1775345400 + 10800, 1775345400 + 14400)},
      // DST all year: every local time once, New Year's too.
      {"EST5EDT4,0/0,J365/25", 1767227400, One(1767227400 + 14400)},
      // A start in the next year: 2026-01-01 06:30 never occurs, 2026-01-30
      // 23:30 twice.
      {"XXX0YYY-1,J365/30,J31/0", 1767249000, Skipped(1767249000, 1767249000 - 3600)},
      {"XXX0YYY-1,J365/30,J31/0", 1769815800, Twice(1769815800 - 3600, 1769815800)},
      {"<+0530>-5:30", 0, One(-19800)},
      // A dst part of the same offset: every local time once.
      {"AAA3BBB3,M3.2.0,M11.1.0", 1772953200, One(1772953200 + 10800)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const ZoneRules rules = OkValue(ZoneRulesFromPosixRule(c.rule));
    ExpectAnswers(rules, c.local, c.answers);
  }
  EXPECT_EQ(ZoneRulesFromPosixRule("EST5EDT,M3").fault(), Fault::kBadZoneRule);
}

// The answers by the definition, found second by second: the moments u
// from local - highest to local - lowest offset with u + offset(u) ==
// local; with none, the rises of the offset that pass over local.
LocalAnswers SearchedAnswers(const ZoneRules& rules, int64_t local) {
  std::vector<int64_t> moments;
  bool jumped = false;
  int32_t first_after = 0;
  int32_t last_before = 0;
  int32_t previous = rules.StateAt(local - rules.highest_offset() - 1).offset;
  for (int64_t u = local - rules.highest_offset(); u <= local - rules.lowest_offset(); ++u) {
    const int32_t offset = rules.StateAt(u).offset;
    if (u + offset == local) moments.push_back(u);
    if (offset != previous && u + previous <= local && local < u + offset) {
      if (!jumped) first_after = offset;
      last_before = previous;
      jumped = true;
    }
    previous = offset;
  }
  if (moments.size() == 1) return One(moments[0]);
  if (moments.size() > 1) return Twice(moments.front(), moments.back());
  if (!jumped) return One(0);  // cannot be: the test fails on it
  return Skipped(local - last_before, local - first_after);
}

TEST(ZoneRules, TransitionsCloserThanTheirOffsets) {
  // +1 h, then +3 h for half an hour, then 0 for half an hour, then +1 h
  // again; and a run of changes ten minutes apart between +1 h and +2 h.
  TzifParts close;
  const int64_t t = 1000000000;
  close.times = {t, t + 1800, t + 3600, t + 20000};
  close.indices = {1, 2, 0, 0};
  for (int i = 0; i < 12; ++i) {
    close.times.push_back(t + 30000 + 600 * i);
    close.indices.push_back(i % 2 == 0 ? 3 : 0);
  }
  close.types = {{3600, 0, 0}, {10800, 1, 4}, {0, 0, 8}, {7200, 1, 12}};
  close.designations = std::string("AAA\0BBB\0CCC\0DDD\0", 16);
  close.footer = "AAA-1";
  const ExactBytes bytes(close.Build());
  const ZoneRules rules = OkValue(ZoneRulesFromTzif(bytes.data(), bytes.size()));
  std::vector<int64_t> locals;
  for (int64_t local = t - 4 * 3600; local < t + 45000; local += 97) locals.push_back(local);
  for (const int64_t change : {t, t + 1800, t + 3600, t + 30000, t + 30600, t + 36000}) {
    for (const int32_t offset : {0, 3600, 7200, 10800}) {
      for (const int64_t step : {-1, 0, 1}) locals.push_back(change + offset + step);
    }
  }
  int twice = 0;
  int skipped = 0;
  for (const int64_t local : locals) {
    const LocalAnswers searched = SearchedAnswers(rules, local);
    ASSERT_TRUE(searched.compatible.ok() && searched.compatible.value() != 0) << local;
    twice += searched.reject.fault() == Fault::kWallTimeTwice;
    skipped += searched.reject.fault() == Fault::kWallTimeSkipped;
    ExpectAnswers(rules, local, searched);
  }
  EXPECT_GT(twice, 10);
  EXPECT_GT(skipped, 10);
}

// The offsets a zone's moments can have: its types' and its footer's.
std::set<int32_t> ZoneOffsets(const TzifView& view) {
  std::set<int32_t> offsets;
  for (uint32_t type = 0; type < view.type_count(); ++type) offsets.insert(view.TypeOffset(type));
  if (view.has_footer_rule()) {
    offsets.insert(view.footer_rule().std_offset());
    offsets.insert(view.footer_rule().dst_offset());
  }
  return offsets;
}

TEST(ZoneRules, EveryZonesLocalTimesAreTheMomentsThatShowThem) {
  // Each zone of the installed database: the local times around each
  // change from 1800 to 2100 and at seeded times of the years 1 to 9999.
  // The moments u = local - o, for the zone's offsets o, at which StateAt
  // gives o are the answers; with none, kLater and kEarlier fall after and
  // before a rise that passes over the local time.
  const testing::CompiledZones* zones = testing::InstalledZones("slim");
  if (zones == nullptr) GTEST_SKIP() << "no zic or no tz database source";
  std::cout << "tz database " << testing::TzdataVersion() << "\n";
  uint64_t seed = 7;
  long checked = 0;
  for (const std::string& name : zones->Names()) {
    SCOPED_TRACE(name);
    const std::vector<unsigned char> bytes = zones->Bytes(name);
    const TzifView view = OkValue(ReadTzif(bytes.data(), bytes.size()));
    const ZoneRules rules = OkValue(ZoneRulesFromTzif(bytes.data(), bytes.size()));
    const std::set<int32_t> offsets = ZoneOffsets(view);
    std::vector<int64_t> locals;
    for (ZoneSpan span = rules.SpanAt(-5364662400); span.end < 4102444800;
         span = rules.SpanAt(span.end)) {
      const int32_t before = span.state.offset;
      const int32_t after = rules.StateAt(span.end).offset;
      for (const int64_t step : {-1, 0, 1}) {
        locals.push_back(span.end + before + step);
        locals.push_back(span.end + after + step);
      }
      locals.push_back(span.end + (before + after) / 2);
    }
    for (int i = 0; i < 50; ++i) {
      seed = seed * 6364136223846793005u + 1442695040888963407u;
      locals.push_back(-62135596800 + static_cast<int64_t>((seed >> 11) % 315537897600));
    }
    for (const int64_t local : locals) {
      std::vector<int64_t> moments;
      for (const int32_t offset : offsets) {
        if (rules.StateAt(local - offset).offset == offset) moments.push_back(local - offset);
      }
      std::sort(moments.begin(), moments.end());
      ++checked;
      if (!moments.empty()) {
        const LocalAnswers expected =
            moments.size() == 1 ? One(moments[0]) : Twice(moments.front(), moments.back());
        ExpectAnswers(rules, local, expected);
        continue;
      }
      ASSERT_EQ(rules.UtcOfLocal(local, Disambiguation::kReject).fault(), Fault::kWallTimeSkipped)
          << local;
      const int64_t later = OkValue(rules.UtcOfLocal(local, Disambiguation::kLater));
      const int64_t earlier = OkValue(rules.UtcOfLocal(local, Disambiguation::kEarlier));
      ASSERT_EQ(OkValue(rules.UtcOfLocal(local, Disambiguation::kCompatible)), later) << local;
      ASSERT_LT(earlier, later) << local;
      // Before the rise the clock shows less than local, after it more.
      ASSERT_LT(earlier + rules.StateAt(earlier).offset, local) << local;
      ASSERT_GT(later + rules.StateAt(later).offset, local) << local;
      ASSERT_TRUE(offsets.count(static_cast<int32_t>(local - later)) == 1 &&
                  offsets.count(static_cast<int32_t>(local - earlier)) == 1)
          << local;
    }
  }
  EXPECT_GT(checked, 100000);
}

TEST(ZoneRules, SlimFilesAgreeWithFatOnes) {
  // Zic's slim files leave to the footer what the fat ones list up to
  // 2037: the two must agree at every change of the fat file from 1800 to
  // 2100 and the seconds on either side. Some zic versions write slim files that
  // differ where the footer does not describe the years after their last
  // transition (the zic of glibc 2.36 drops Asia/Gaza's and Asia/Hebron's
  // changes from 2073 on and puts America/Ojinaga on CDT for its week
  // 2022-10-30 to 11-06): those zones are reported, not failed.
  const testing::CompiledZones* slim = testing::InstalledZones("slim");
  const testing::CompiledZones* fat = testing::InstalledZones("fat");
  if (slim == nullptr || fat == nullptr) GTEST_SKIP() << "no zic or no tz database source";
  const std::set<std::string> known = {"Asia/Gaza", "Asia/Hebron", "America/Ojinaga"};
  std::vector<std::string> differing;
  for (const std::string& name : fat->Names()) {
    const std::vector<unsigned char> slim_bytes = slim->Bytes(name);
    const std::vector<unsigned char> fat_bytes = fat->Bytes(name);
    const ZoneRules slim_rules = OkValue(ZoneRulesFromTzif(slim_bytes.data(), slim_bytes.size()));
    const ZoneRules fat_rules = OkValue(ZoneRulesFromTzif(fat_bytes.data(), fat_bytes.size()));
    bool same = true;
    for (ZoneSpan span = fat_rules.SpanAt(-5364662400); same && span.end < 4102444800;
         span = fat_rules.SpanAt(span.end)) {
      for (const int64_t t : {span.end - 1, span.end, span.end + 1}) {
        const ZoneState a = slim_rules.StateAt(t);
        const ZoneState b = fat_rules.StateAt(t);
        same = same && a.offset == b.offset && a.is_dst == b.is_dst &&
               a.abbreviation == b.abbreviation;
      }
      for (const int64_t local : {span.end + span.state.offset, span.end + span.state.offset - 1}) {
        for (const Disambiguation how : kAllWays) {
          const Result<int64_t> a = slim_rules.UtcOfLocal(local, how);
          const Result<int64_t> b = fat_rules.UtcOfLocal(local, how);
          same = same && a.fault() == b.fault() && (!a.ok() || a.value() == b.value());
        }
      }
    }
    if (!same) differing.push_back(name);
  }
  for (const std::string& name : differing) {
    std::cout << "slim and fat differ: " << name << "\n";
    EXPECT_EQ(known.count(name), 1u) << name;
  }
  EXPECT_GT(fat->Names().size(), 300u);
}

}  // namespace
}  // namespace kalendro
