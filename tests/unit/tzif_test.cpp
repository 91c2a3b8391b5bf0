// The TZif reader of zone/tzif.h: files built byte by byte and files zic
// writes read back; every truncation, every damaged count, order, index,
// offset, indicator and footer fails; and any one byte changed either fails
// or gives rules whose every lookup stays inside the bytes (the sanitizer
// build runs them all).
#include "zone/tzif.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "result_support.h"
#include "tzif_builder.h"
#include "zone/zone_rules.h"
#include "zone_fixtures.h"

namespace kalendro {
namespace {

using testing::ExactBytes;
using testing::OkValue;
using testing::PutBigEndian;
using testing::TzifParts;

// Where the second header's counts and block begin in a built file.
constexpr size_t kSecondHeader = 44 + 7;
constexpr size_t kBlock = kSecondHeader + 44;

// A small zone like Europe/Berlin's slim file: LMT, CET and CEST, the EU
// rule in the footer.
TzifParts Central() {
  TzifParts parts;
  parts.times = {-2422054408, -1693706400, -1680483600, 828234000};
  parts.indices = {1, 2, 1, 1};
  parts.types = {{3208, 0, 0}, {3600, 0, 4}, {7200, 1, 8}};
  parts.designations = std::string("LMT\0CET\0CEST\0", 13);
  parts.footer = "CET-1CEST,M3.5.0,M10.5.0/3";
  return parts;
}

TEST(TzifReading, ABuiltFileReadsBack) {
  const std::string bytes = Central().Build();
  const ExactBytes exact(bytes);
  const TzifView view = OkValue(ReadTzif(exact.data(), exact.size()));
  EXPECT_EQ(view.version(), 2);
  ASSERT_EQ(view.transition_count(), 4u);
  EXPECT_EQ(view.TransitionTime(0), -2422054408);
  EXPECT_EQ(view.TransitionTime(3), 828234000);
  EXPECT_EQ(view.TransitionType(1), 2);
  ASSERT_EQ(view.type_count(), 3u);
  EXPECT_EQ(view.TypeState(0).offset, 3208);
  EXPECT_EQ(view.TypeState(0).abbreviation, "LMT");
  EXPECT_EQ(view.TypeState(2).offset, 7200);
  EXPECT_TRUE(view.TypeState(2).is_dst);
  EXPECT_EQ(view.TypeState(2).abbreviation, "CEST");
  EXPECT_EQ(view.footer(), "CET-1CEST,M3.5.0,M10.5.0/3");
  ASSERT_TRUE(view.has_footer_rule());
  EXPECT_EQ(view.footer_rule().dst_name(), "CEST");
  // In place: the views point into the bytes.
  EXPECT_EQ(view.times(), exact.data() + kBlock);
  EXPECT_EQ(view.footer().data(), reinterpret_cast<const char*>(exact.data()) + bytes.size() - 27);
}

TEST(TzifReading, VersionsIndicatorsAndEmptyFootersRead) {
  for (const char version : {'2', '3', '4'}) {
    TzifParts parts = Central();
    parts.version = version;
    const ExactBytes exact(parts.Build());
    EXPECT_EQ(OkValue(ReadTzif(exact.data(), exact.size())).version(), version - '0');
  }
  TzifParts indicated = Central();
  indicated.std_indicators = {0, 1, 1};
  indicated.ut_indicators = {0, 0, 1};
  const ExactBytes with_indicators(indicated.Build());
  EXPECT_TRUE(ReadTzif(with_indicators.data(), with_indicators.size()).ok());

  TzifParts no_footer = Central();
  no_footer.footer.clear();
  const ExactBytes without(no_footer.Build());
  const TzifView view = OkValue(ReadTzif(without.data(), without.size()));
  EXPECT_FALSE(view.has_footer_rule());
  EXPECT_TRUE(view.footer().empty());

  TzifParts no_transitions;
  no_transitions.types = {{0, 0, 0}};
  no_transitions.designations = std::string("UTC\0", 4);
  no_transitions.footer = "UTC0";
  const ExactBytes utc(no_transitions.Build());
  EXPECT_EQ(OkValue(ReadTzif(utc.data(), utc.size())).transition_count(), 0u);
}

TEST(TzifReading, EveryTruncationFails) {
  const std::string bytes = Central().Build();
  for (size_t length = 0; length < bytes.size(); ++length) {
    const ExactBytes exact(std::string_view(bytes).substr(0, length));
    EXPECT_EQ(ReadTzif(exact.data(), exact.size()).fault(), Fault::kBadZoneData) << length;
  }
  EXPECT_EQ(ReadTzif(nullptr, 0).fault(), Fault::kBadZoneData);
}

struct Damage {
  const char* what;
  std::function<void(TzifParts&)> parts;              // changes the parts, or
  std::function<void(std::string&)> bytes = nullptr;  // the built bytes
};

TEST(TzifReading, DamagedFilesFail) {
  const auto count_at = [](size_t header, int which, uint32_t value) {
    return [=](std::string& bytes) {
      std::string count;
      PutBigEndian(count, value, 4);
      bytes.replace(header + 20 + 4 * static_cast<size_t>(which), 4, count);
    };
  };
  const auto nothing = [](TzifParts&) {};
  const Damage damages[] = {
      {"the first magic", nothing, [](std::string& b) { b[3] = 'F'; }},
      {"the second magic", nothing, [](std::string& b) { b[kSecondHeader] = 't'; }},
      {"version 1 alone", [](TzifParts& p) { p.version = '\0'; }},
      {"version '1'", [](TzifParts& p) { p.version = '1'; }},
      {"version '5'", [](TzifParts& p) { p.version = '5'; }},
      {"versions that differ", [](TzifParts& p) { p.second_version = '3'; }},
      {"no types",
       [](TzifParts& p) {
         p.times.clear();
         p.indices.clear();
         p.types.clear();
       }},
      {"no designations",
       [](TzifParts& p) {
         p.designations.clear();
         for (TzifParts::Type& type : p.types) type.designation = 0;
       }},
      {"leap seconds", [](TzifParts& p) { p.leaps = 1; }},
      {"too few standard indicators",
       [](TzifParts& p) {
         p.std_indicators = {0, 0};
       }},
      {"too few UT indicators",
       [](TzifParts& p) {
         p.std_indicators = {1, 1, 1};
         p.ut_indicators = {0};
       }},
      {"a standard indicator of 2",
       [](TzifParts& p) {
         p.std_indicators = {0, 2, 0};
       }},
      {"a UT indicator without a standard one",
       [](TzifParts& p) {
         p.std_indicators = {0, 0, 0};
         p.ut_indicators = {0, 1, 0};
       }},
      {"UT indicators alone",
       [](TzifParts& p) {
         p.ut_indicators = {0, 1, 0};
       }},
      {"equal transition times", [](TzifParts& p) { p.times[2] = p.times[1]; }},
      {"falling transition times", [](TzifParts& p) { std::swap(p.times[0], p.times[3]); }},
      {"a transition at 2^62", [](TzifParts& p) { p.times[3] = int64_t{1} << 62; }},
      {"a type index past the types", [](TzifParts& p) { p.indices[2] = 3; }},
      {"a designation index past the designations",
       [](TzifParts& p) { p.types[1].designation = 13; }},
      {"designations without a last NUL",
       [](TzifParts& p) { p.designations = std::string("LMT\0CET\0CEST", 12); }},
      {"an offset of 26 hours", [](TzifParts& p) { p.types[1].offset = 93600; }},
      {"an offset of -25 hours", [](TzifParts& p) { p.types[1].offset = -90000; }},
      {"the lowest 32-bit offset", [](TzifParts& p) { p.types[1].offset = INT32_MIN; }},
      {"a DST flag of 2", [](TzifParts& p) { p.types[2].dst = 2; }},
      {"a footer that is no rule", [](TzifParts& p) { p.footer = "CET"; }},
      {"a footer with a NUL", [](TzifParts& p) { p.footer = std::string("CET-1\0", 6); }},
      {"a footer with a newline", [](TzifParts& p) { p.footer = "CET-1\nCET-1"; }},
      {"no newline before the footer", nothing, [](std::string& b) { b[b.size() - 28] = 'x'; }},
      {"no newline after the footer", nothing, [](std::string& b) { b.back() = 'x'; }},
      {"a byte after the footer", nothing, [](std::string& b) { b.push_back('\n'); }},
      {"no footer at all", nothing, [](std::string& b) { b.resize(b.size() - 28); }},
      {"first-block counts past the bytes", nothing, count_at(0, 3, 0xFFFFFFFF)},
      {"first-block types past the bytes", nothing, count_at(0, 4, 1000)},
      {"second-block times past the bytes", nothing, count_at(kSecondHeader, 3, 0xFFFFFFFF)},
      {"second-block designations past the bytes", nothing, count_at(kSecondHeader, 5, 0xFFFFFFFF)},
      {"one transition fewer counted", nothing, count_at(kSecondHeader, 3, 3)},
  };
  for (const Damage& damage : damages) {
    TzifParts parts = Central();
    damage.parts(parts);
    std::string bytes = parts.Build();
    if (damage.bytes) damage.bytes(bytes);
    const ExactBytes exact(bytes);
    EXPECT_EQ(ReadTzif(exact.data(), exact.size()).fault(), Fault::kBadZoneData) << damage.what;
    EXPECT_EQ(ZoneRulesFromTzif(exact.data(), exact.size()).fault(), Fault::kBadZoneData)
        << damage.what;
  }
}

// Every lookup of rules that read stays within what the rules promise.
void ExerciseRules(const ZoneRules& rules, const std::vector<int64_t>& moments) {
  for (const int64_t moment : moments) {
    for (const int64_t t : {moment - 1, moment, moment + 1}) {
      const ZoneState state = rules.StateAt(t);
      ASSERT_GE(state.offset, rules.lowest_offset());
      ASSERT_LE(state.offset, rules.highest_offset());
      const ZoneSpan span = rules.SpanAt(t);
      ASSERT_LE(span.start, t);
      ASSERT_GT(span.end, t);
      for (const Disambiguation how : {Disambiguation::kCompatible, Disambiguation::kEarlier,
                                       Disambiguation::kLater, Disambiguation::kReject}) {
        const Result<int64_t> utc = rules.UtcOfLocal(t, how);
        if (!utc.ok()) continue;
        ASSERT_GE(utc.value(), t - rules.highest_offset());
        ASSERT_LE(utc.value(), t - rules.lowest_offset());
      }
    }
  }
}

TEST(TzifReading, AnyOneByteChangedReadsOrFailsCleanly) {
  const std::string original = Central().Build();
  const std::vector<int64_t> moments = {INT64_MIN + 100000, -2422054408, -1693706400,
                                        -1680483600,        0,           828234000,
                                        1774746000,         253402300799};
  int read = 0;
  for (size_t at = 0; at < original.size(); ++at) {
    const auto byte = static_cast<unsigned char>(original[at]);
    for (const unsigned value : {0x00u, 0xFFu, byte ^ 0x01u, byte ^ 0x80u, 0x0Au, byte + 1u}) {
      std::string bytes = original;
      bytes[at] = static_cast<char>(value);
      const ExactBytes exact(bytes);
      const Result<ZoneRules> rules = ZoneRulesFromTzif(exact.data(), exact.size());
      if (!rules.ok()) {
        ASSERT_EQ(rules.fault(), Fault::kBadZoneData);
        continue;
      }
      ++read;
      SCOPED_TRACE(::testing::Message() << "byte " << at << " = " << value);
      ExerciseRules(rules.value(), moments);
    }
  }
  EXPECT_GT(read, 0);  // changes of offsets, times and names still read
}

TEST(TzifReading, FilesThatZicWritesRead) {
  // Zic's own output of a small source, slim and fat: a zone with a rule,
  // a fixed zone, and one with three changes a year, which no footer can
  // say (zic writes an empty footer and the transitions up to 2037).
  constexpr std::string_view kSource =
      "Rule Eu 1970 only - Jan 1 0:00 0 -\n"
      "Rule Eu 1981 max - Mar lastSun 1:00u 1:00 S\n"
      "Rule Eu 1981 max - Oct lastSun 1:00u 0 -\n"
      "Zone Test/Central 0:53:28 - LMT 1893 Apr\n"
      " 1:00 - CET 1981\n"
      " 1:00 Eu CE%sT\n"
      "Zone Test/Fixed 5:30 - IST\n"
      "Rule Tri 2000 max - Feb 1 2:00 1:00 A\n"
      "Rule Tri 2000 max - Jun 1 2:00 0 B\n"
      "Rule Tri 2000 max - Sep 1 2:00 0:30 C\n"
      "Zone Test/Three 1:00 Tri X%sT\n";
  for (const std::string bloat : {"slim", "fat"}) {
    SCOPED_TRACE(bloat);
    const testing::CompiledZones zones(kSource, bloat);
    if (!zones.ok()) GTEST_SKIP() << "no zic";
    const std::vector<unsigned char> central = zones.Bytes("Test/Central");
    const TzifView view = OkValue(ReadTzif(central.data(), central.size()));
    EXPECT_GE(view.version(), 2);
    EXPECT_EQ(view.footer(), "CET-1CEST,M3.5.0,M10.5.0/3");
    EXPECT_EQ(view.TypeState(view.TransitionType(0)).abbreviation, "CET");
    const ZoneRules rules = OkValue(ZoneRulesFromTzif(central.data(), central.size()));
    EXPECT_EQ(rules.StateAt(-2422054409).abbreviation, "LMT");  // type 0 before the first
    EXPECT_EQ(rules.StateAt(-2422054408).abbreviation, "CET");  // 1893-03-31 23:06:32 UTC
    EXPECT_EQ(rules.StateAt(1774746000).abbreviation, "CEST");  // 2026-03-29 01:00 UTC

    const std::vector<unsigned char> fixed = zones.Bytes("Test/Fixed");
    const ZoneRules fixed_rules = OkValue(ZoneRulesFromTzif(fixed.data(), fixed.size()));
    EXPECT_EQ(fixed_rules.StateAt(0).offset, 19800);
    EXPECT_EQ(fixed_rules.StateAt(0).abbreviation, "IST");

    const std::vector<unsigned char> three = zones.Bytes("Test/Three");
    const TzifView three_view = OkValue(ReadTzif(three.data(), three.size()));
    EXPECT_FALSE(three_view.has_footer_rule());
    const ZoneRules three_rules = OkValue(ZoneRulesFromTzif(three.data(), three.size()));
    // 2030-07-01 (B, standard), then after the last transition the last
    // type holds.
    EXPECT_EQ(three_rules.StateAt(1909094400).abbreviation, "XBT");
    const int64_t last = three_view.TransitionTime(three_view.transition_count() - 1);
    const ZoneState after = three_rules.StateAt(last + 400 * 86400);
    EXPECT_EQ(after.abbreviation,
              three_view.TypeState(three_view.TransitionType(three_view.transition_count() - 1))
                  .abbreviation);
  }
}

}  // namespace
}  // namespace kalendro
