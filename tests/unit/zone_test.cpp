// The zone readings, the GMT conversions, the GMTDIFF text, the packed
// file date-time and the SETNEWDT clock record, on the fake platform.
#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "keywords/system_operations.h"
#include "result_support.h"
#include "test_support.h"
#include "zone/file_time.h"
#include "zone/time_zone.h"

namespace kalendro {
namespace {

using testing::FakeHost;
using testing::OkValue;

TEST(MinuteToDay, IsTheExtendedValueNearestToOneOver1440) {
  // 1/1440 = 0.000b60b60b... in hex; 64 significant bits, the next bit 0.
  static_assert(kMinuteToDay == 0xb60b60b60b60b60bp-74L);
}

struct ReadingCase {
  TimeZoneRecord zone;
  int32_t base;
  int32_t with_daylight;
  int32_t effective;
};

TEST(ZoneReadings, EachReadsTheRecordItsOwnWay) {
  const ReadingCase cases[] = {
      {{-60, 0, -60, ZonePeriod::kDaylight}, -60, -120, -120},
      {{-60, 0, -60, ZonePeriod::kStandard}, -60, -60, -60},
      {{300, 15, -60, ZonePeriod::kStandard}, 300, 300, 315},
      {{300, 15, -60, ZonePeriod::kDaylight}, 300, 240, 240},
      {{-330, 15, -60, ZonePeriod::kUnknown}, -330, -330, -330},
      // No record: GMT, whatever the fields hold.
      {{-60, 7, -60, ZonePeriod::kInvalid}, 0, 0, 0},
      // A sum beyond 32 bits wraps as the record's own arithmetic does.
      {{INT32_MAX, 1, 1, ZonePeriod::kDaylight}, INT32_MAX, INT32_MIN, INT32_MIN},
      {{INT32_MIN, -1, 0, ZonePeriod::kStandard}, INT32_MIN, INT32_MIN, INT32_MAX},
  };
  for (const ReadingCase& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.zone.bias << " " << c.zone.standard_bias << " " << c.zone.daylight_bias << " "
                 << static_cast<int>(c.zone.period));
    EXPECT_EQ(BaseBias(c.zone), c.base);
    EXPECT_EQ(BiasWithDaylight(c.zone), c.with_daylight);
    EXPECT_EQ(EffectiveBias(c.zone), c.effective);
  }
}

TEST(ZoneReadings, ReadTheRecordAfreshOnEveryCall) {
  FakeHost host;
  host.platform.zone = {-60, 0, -60, ZonePeriod::kDaylight};
  EXPECT_EQ(host.Call({"GMTBIAS"}), "-120");
  host.platform.zone.period = ZonePeriod::kStandard;
  EXPECT_EQ(host.Call({"GMTBIAS"}), "-60");
  host.platform.zone = {300, 0, -60, ZonePeriod::kStandard};
  EXPECT_EQ(host.Call({"GMTDIFF"}), "GMT-5");
}

TEST(GmtConversion, AddsTheBiasProductInExtendedPrecision) {
  // The bias in days is rounded to 64 bits and the sum rounded once to a
  // double; doing either step in doubles gives the last bit one higher.
  const double moment = 0x1.b41e85b1e8e3ep-10;  // 0.0016636628247192055
  EXPECT_EQ(OkValue(LocalToGmt(moment, -345)), -0x1.e7426d9f46d8ep-3);
  EXPECT_NE(OkValue(LocalToGmt(moment, -345)), moment + -345 * (1.0 / 1440));
  // The current moment of the fake clock, 2005-08-26 14:30:44.250, in GMT.
  FakeHost host;
  EXPECT_EQ(OkValue(LocalToGmt(0x1.2d7d359876543p+15, -120)), 0x1.2d7d0aedcba98p+15);
  EXPECT_EQ(OkValue(GmtNow({-60, 0, -60, ZonePeriod::kDaylight}, 0x1.2d7d359876543p+15)),
            0x1.2d7d0aedcba98p+15);
  EXPECT_EQ(host.Call({"GMTCURRENT"}), "38590.5213454861");
}

TEST(GmtConversion, RoundTripGivesTheMomentBackToTheLastBit) {
  const double moment = 0x1.2d7d3598153cdp+15;  // 38590.6046759259
  EXPECT_EQ(OkValue(LocalToGmt(moment, -345)), 0x1.2d7cbaed6a922p+15);
  for (const int32_t bias : {-60, -120, -330, 210, -345, 300, 0, 1, -840}) {
    EXPECT_EQ(OkValue(GmtToLocal(OkValue(LocalToGmt(moment, bias)), bias)), moment) << bias;
  }
  FakeHost host;
  host.platform.zone = {-345, 0, 0, ZonePeriod::kUnknown};
  const std::string gmt = host.Call({"GMT-LOCAL", "38590.6046759259", "2gmt"});
  EXPECT_EQ(gmt, "38590.3650925926");
  EXPECT_EQ(host.Call({"GMT-LOCAL", gmt, ""}), "38590.6046759259");
}

TEST(GmtConversion, UsesThePeriodInEffectNowNotTheMoments) {
  // A winter moment converted while daylight time is in effect takes the
  // summer offset.
  FakeHost host;
  host.platform.zone = {-60, 0, -60, ZonePeriod::kDaylight};
  EXPECT_EQ(host.Call({"GMT-LOCAL", "38353.5", "2GMT"}), "38353.4166666667");  // 1 January 2005
}

TEST(GmtConversion, DrawsTheMomentBeforeTheOption) {
  FakeHost host;
  EXPECT_EQ(host.Call({"GMT-LOCAL", "", "2GMT"}), "");
  EXPECT_EQ(host.Call({"GMT-LOCAL", "1E400", "2GMT"}), "");
  EXPECT_EQ(host.Call({"GMT-LOCAL", "1E308", "2GMT"}), "1E308");
}

struct OffsetTextCase {
  int32_t bias;
  char separator;
  const char* text;
};

TEST(GmtOffsetText, SignIsSeenFromGmtAndHalfHoursAreFloats) {
  const OffsetTextCase cases[] = {
      {0, '.', "GMT"},
      {-60, '.', "GMT+1"},
      {300, '.', "GMT-5"},
      {-330, '.', "GMT+5.5"},
      {-330, ',', "GMT+5,5"},
      {210, '.', "GMT-3.5"},
      {210, ',', "GMT-3,5"},
      {-345, '.', "GMT+5.75"},
      {-345, ',', "GMT+5,75"},
      {-60, ',', "GMT+1"},
      {-20, '.', "GMT+0.333333333333333"},
      {-1440, '.', "GMT+24"},
      {INT32_MIN, '.', "GMT+35791394.1333333"},
      {INT32_MAX, '.', "GMT-35791394.1166667"},
  };
  for (const OffsetTextCase& c : cases) {
    char text[kGmtOffsetTextMax];
    const char* end = GmtOffsetText(c.bias, c.separator, text);
    EXPECT_EQ(std::string(static_cast<const char*>(text), end), c.text) << c.bias;
  }
}

TEST(GmtOffsetText, NeverShowsDaylightTime) {
  FakeHost host;
  host.platform.zone = {-60, 0, -60, ZonePeriod::kDaylight};
  EXPECT_EQ(host.Call({"GMTDIFF"}), "GMT+1");
  EXPECT_EQ(host.Call({"GMTBIAS"}), "-120");
  host.platform.zone.period = ZonePeriod::kStandard;
  EXPECT_EQ(host.Call({"GMTDIFF"}), "GMT+1");
  EXPECT_EQ(host.Call({"GMTBIAS"}), "-60");
}

// SETNEWDT hands the clock the GMT fields, weekday 0 = Sunday.
struct ClockCase {
  TimeZoneRecord zone;
  std::initializer_list<std::string_view> call;
  SystemTime expected;
};

void ExpectSameTime(const SystemTime& got, const SystemTime& want) {
  EXPECT_EQ(got.year, want.year);
  EXPECT_EQ(got.month, want.month);
  EXPECT_EQ(got.day_of_week, want.day_of_week);
  EXPECT_EQ(got.day, want.day);
  EXPECT_EQ(got.hour, want.hour);
  EXPECT_EQ(got.minute, want.minute);
  EXPECT_EQ(got.second, want.second);
  EXPECT_EQ(got.milliseconds, want.milliseconds);
}

TEST(SetNewDateTime, HandsTheClockTheGmtFields) {
  const ClockCase cases[] = {
      // One hour east with daylight time: 14:30 local is 12:30 GMT, Friday.
      {{-60, 0, -60, ZonePeriod::kDaylight},
       {"SETNEWDT", "2005", "8", "26", "14", "30", "0", "0"},
       {2005, 8, 5, 26, 12, 30, 0, 0}},
      {{-60, 0, -60, ZonePeriod::kDaylight},
       {"SETNEWDT", "2005", "8", "26", "14", "30", "15", "999"},
       {2005, 8, 5, 26, 12, 30, 15, 999}},
      // Back over midnight and the year: Friday 31 December 2004.
      {{-60, 0, -60, ZonePeriod::kStandard},
       {"SETNEWDT", "2005", "1", "1", "0", "30", "0", ""},
       {2004, 12, 5, 31, 23, 30, 0, 0}},
      // West of GMT; StandardBias is never added for the clock.
      {{300, 15, -60, ZonePeriod::kStandard},
       {"SETNEWDT", "2005", "12", "31", "22", "0", "0", "0"},
       {2006, 1, 0, 1, 3, 0, 0, 0}},
      // No zone record: the local time is taken as GMT.
      {{-60, 0, -60, ZonePeriod::kInvalid},
       {"SETNEWDT", "2005", "8", "26", "14", "30", "0", "0"},
       {2005, 8, 5, 26, 14, 30, 0, 0}},
  };
  for (const ClockCase& c : cases) {
    FakeHost host;
    host.platform.zone = c.zone;
    EXPECT_EQ(host.Call(c.call), "1");
    ASSERT_EQ(host.platform.clock_settings.size(), 1u);
    ExpectSameTime(host.platform.clock_settings[0], c.expected);
  }
}

TEST(SetNewDateTime, RefusedClockAnswersEmpty) {
  FakeHost host;
  host.platform.accept_clock = false;
  EXPECT_EQ(host.Call({"SETNEWDT", "2005", "8", "26", "14", "30", "0", "0"}), "");
  ASSERT_EQ(host.platform.clock_settings.size(), 1u);  // it was asked
  ExpectSameTime(host.platform.clock_settings[0], {2005, 8, 5, 26, 12, 30, 0, 0});
  // A failure, not a false answer: the host's diagnostics can say why.
  EXPECT_EQ(host.last_fault(), Fault::kClockRefused);
  EXPECT_EQ(host.FailureText({"SETNEWDT", "2005", "8", "26", "14", "30", "0", "0"}),
            "the system refused to set the clock");
}

TEST(SetNewDateTime, BadFieldsLeaveTheClockAlone) {
  FakeHost host;
  const struct {
    std::initializer_list<std::string_view> call;
    Fault fault;
  } cases[] = {
      {{"SETNEWDT", "", "8", "26", "14", "30", "0", "0"}, Fault::kInvalidDateTime},
      {{"SETNEWDT", "2005", "2", "29", "14", "30", "0", "0"}, Fault::kInvalidDateTime},
      {{"SETNEWDT", "2005", "8", "26", "14", "30", "60", "0"}, Fault::kInvalidDateTime},
      {{"SETNEWDT", "2005", "8", "26", "14", "30", "0", "x"}, Fault::kNotAnInteger},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host.Call(c.call), "");
    EXPECT_EQ(host.last_fault(), c.fault);
  }
  EXPECT_TRUE(host.platform.clock_settings.empty());
}

struct PackCase {
  double moment;
  PackedFileTime packed;
};

TEST(PackFileDate, KeepsEvenSecondsWithin1980To2107) {
  const PackCase cases[] = {
      {ComposeValidDateTime(2005, 8, 26, 14, 30, 44, 0), 0x331A73D6},
      {ComposeValidDateTime(2005, 8, 26, 14, 30, 45, 0), 0x331A73D6},  // odd second down
      {ComposeValidDateTime(2005, 8, 26, 14, 30, 45, 999), 0x331A73D6},
      {ComposeValidDateTime(1980, 1, 1, 0, 0, 0, 0), 0x00210000},
      {ComposeValidDateTime(2107, 12, 31, 23, 59, 59, 0), 0xFF9FBF7D},
      {ComposeValidDateTime(1979, 12, 31, 23, 59, 59, 0), 0},
      {ComposeValidDateTime(2108, 1, 1, 0, 0, 0, 0), 0},
      {-1.25, 0},
  };
  for (const PackCase& c : cases) EXPECT_EQ(OkValue(PackFileDate(c.moment)), c.packed) << c.moment;
  // Beyond the 32-bit day range there is no date to pack.
  EXPECT_EQ(PackFileDate(1e300).fault(), Fault::kOutOfRange);
}

TEST(UnpackFileDate, ComposesTheFieldsOrFails) {
  EXPECT_EQ(OkValue(UnpackFileDate(0x331A73D6)), ComposeValidDateTime(2005, 8, 26, 14, 30, 44, 0));
  EXPECT_EQ(OkValue(UnpackFileDate(0x00210000)), 29221.0);
  const struct {
    PackedFileTime packed;
    Fault fault;
  } bad[] = {
      {0x00000000u, Fault::kInvalidDate},  // day 0, month 0
      {0x00200000u, Fault::kInvalidDate},  // day 0
      {0x01A10000u, Fault::kInvalidDate},  // month 13
      {0x005E0000u, Fault::kInvalidDate},  // 30 February 1980
      {0x0021001Eu, Fault::kInvalidTime},  // second 60
      {0x0021C000u, Fault::kInvalidTime},  // hour 24
      {0x00210780u, Fault::kInvalidTime},  // minute 60
  };
  for (const auto& c : bad) {
    EXPECT_EQ(UnpackFileDate(c.packed).fault(), c.fault) << std::hex << c.packed;
  }
}

TEST(FileLastWrite, PathIsCopiedAndBounded) {
  FakeHost host;
  host.platform.files["/data/a"].local_last_write = 0x331A73D6;
  // The path is the block's last string, cut off without its NUL.
  const std::string block = testing::Block({"GETFILEDT", "/data/a"});
  EXPECT_STREQ(host.extension().Call(block.data(), block.size() - 1), "38590.6046759259");

  const std::string longest(kPathBufferSize - 1, 'a');
  host.platform.files[longest].local_last_write = 0x00210000;
  EXPECT_EQ(host.Call({"GETFILEDT", longest}), "29221");
  EXPECT_EQ(host.Call({"SETFILEDT", longest, "2005", "8", "26", "14", "30", "45"}), "0");
  EXPECT_EQ(host.platform.files[longest].local_last_write, 0x331A73D6u);

  const std::string too_long(kPathBufferSize, 'a');
  host.platform.files[too_long].local_last_write = 0x00210000;
  EXPECT_EQ(host.Call({"GETFILEDT", too_long}), "");
  EXPECT_EQ(host.Call({"SETFILEDT", too_long, "2005", "8", "26", "14", "30", "45"}),
            std::to_string(ENAMETOOLONG));
  EXPECT_EQ(host.platform.files[too_long].local_last_write, 0x00210000u);
}

TEST(SetFileDateTime, BadFieldsTouchNoFile) {
  FakeHost host;
  host.platform.files["/data/a"].local_last_write = 0x00210000;
  EXPECT_EQ(host.Call({"SETFILEDT", "/data/a", "2005", "13", "26", "14", "30", "45"}), "");
  EXPECT_EQ(host.Call({"SETFILEDT", "/data/a", "2005", "8", "26", "14", "30", "x"}), "");
  EXPECT_EQ(host.Call({"SETFILEDT", "/data/a", "2005", "8", "26", "14", "30", "45", "7"}), "0");
  EXPECT_EQ(host.Call({"SETFILEDT", "/data/a", "1979", "8", "26", "14", "30", "45"}), "22");
  EXPECT_EQ(host.platform.files["/data/a"].local_last_write, 0x331A73D6u);
}

}  // namespace
}  // namespace kalendro
