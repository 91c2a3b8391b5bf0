// The zone record the POSIX platform reads from the system's zone data,
// and the zone keywords through the command-line host, under TZ settings
// given to child processes only. Needs the zone data (tzdata) installed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "child_process.h"
#include "platform/posix_platform.h"
#include "zone/time_zone.h"

namespace kalendro {
namespace {

using testing::InZone;
using testing::RunKalendro;

time_t Utc(int year, int month, int day, int hour = 12) {
  tm fields{};
  fields.tm_year = year - 1900;
  fields.tm_mon = month - 1;
  fields.tm_mday = day;
  fields.tm_hour = hour;
  return timegm(&fields);
}

const char* PeriodName(ZonePeriod period) {
  switch (period) {
    case ZonePeriod::kUnknown:
      return "unknown";
    case ZonePeriod::kStandard:
      return "standard";
    case ZonePeriod::kDaylight:
      return "daylight";
    case ZonePeriod::kInvalid:
      return "invalid";
  }
  return "?";
}

std::string RecordText(const TimeZoneRecord& zone) {
  return std::to_string(zone.bias) + " " + std::to_string(zone.standard_bias) + " " +
         std::to_string(zone.daylight_bias) + " " + PeriodName(zone.period);
}

// The zones these tests name come from the system's zone data.
class PosixZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(access("/usr/share/zoneinfo/Europe/Berlin", R_OK), 0)
        << "the zone data is missing (Debian and Ubuntu: apt-get install tzdata)";
  }
};
using PosixZoneRecord = PosixZoneTest;
using PosixZoneKeywords = PosixZoneTest;

struct RecordCase {
  const char* tz;
  time_t moment;
  const char* record;  // bias, standard bias, daylight bias, period
};

TEST_F(PosixZoneRecord, ReadsStandardAndDaylightOffsetsFromTheZoneData) {
  const RecordCase cases[] = {
      // Northern hemisphere: daylight time in July.
      {"Europe/Berlin", Utc(2025, 1, 15), "-60 0 -60 standard"},
      {"Europe/Berlin", Utc(2025, 7, 15), "-60 0 -60 daylight"},
      {"America/New_York", Utc(2025, 7, 15), "300 0 -60 daylight"},
      // Southern hemisphere: daylight time in January.
      {"Australia/Sydney", Utc(2025, 1, 15), "-600 0 -60 daylight"},
      {"Australia/Sydney", Utc(2025, 7, 15), "-600 0 -60 standard"},
      // Half-hour offsets, and a half-hour daylight shift.
      {"America/St_Johns", Utc(2025, 7, 15), "210 0 -60 daylight"},
      {"Australia/Lord_Howe", Utc(2025, 1, 15), "-630 0 -30 daylight"},
      {"Australia/Lord_Howe", Utc(2025, 7, 15), "-630 0 -30 standard"},
      // No daylight saving time (though some of these had it once).
      {"Asia/Kolkata", Utc(2025, 7, 15), "-330 0 0 unknown"},
      {"Asia/Kathmandu", Utc(2025, 7, 15), "-345 0 0 unknown"},
      {"Asia/Tokyo", Utc(2025, 7, 15), "-540 0 0 unknown"},
      {"UTC", Utc(2025, 7, 15), "0 0 0 unknown"},
      {"", Utc(2025, 7, 15), "0 0 0 unknown"},
      {"<+0530>-5:30", Utc(2025, 7, 15), "-330 0 0 unknown"},
      {"EST5EDT,M3.2.0,M11.1.0", Utc(2025, 1, 15), "300 0 -60 standard"},
      // Sao Paulo left daylight time in February 2019: 2019 still has it,
      // 2020 has none.
      {"America/Sao_Paulo", Utc(2019, 1, 15), "180 0 -60 daylight"},
      {"America/Sao_Paulo", Utc(2019, 7, 15), "180 0 -60 standard"},
      {"America/Sao_Paulo", Utc(2020, 7, 15), "180 0 0 unknown"},
      // The zone data flags Irish winter time, not summer time, as
      // daylight time (a negative shift); the record follows its flags.
      {"Europe/Dublin", Utc(2025, 1, 15), "-60 0 60 daylight"},
      {"Europe/Dublin", Utc(2025, 7, 15), "-60 0 60 standard"},
      // A daylight period of six weeks (Ramadan, 23 February to 6 April) is
      // found from any moment of the year.
      {"Africa/Casablanca", Utc(2025, 3, 15), "-60 0 60 daylight"},
      {"Africa/Casablanca", Utc(2025, 7, 15), "-60 0 60 standard"},
      {"Africa/Casablanca", Utc(2025, 10, 15), "-60 0 60 standard"},
  };
  for (const RecordCase& c : cases) {
    const auto result = InZone(c.tz, [&] { return RecordText(ZoneRecordAt(c.moment)); });
    ASSERT_TRUE(result.finished) << c.tz;
    EXPECT_EQ(result.out, c.record) << c.tz << " at " << c.moment;
  }
}

// For every zone and the 15th of every month: the offsets the record's
// readings give are those the C library reports for that moment.
TEST_F(PosixZoneRecord, ReadingsAgreeWithTheCLibraryAllYear) {
  const char* zones[] = {"Europe/Berlin",
                         "Europe/London",
                         "Australia/Sydney",
                         "Australia/Adelaide",
                         "Asia/Kolkata",
                         "Asia/Tokyo",
                         "America/Santiago",
                         "America/New_York",
                         "Pacific/Chatham",
                         "Europe/Dublin",
                         "UTC"};
  for (const char* zone : zones) {
    const auto result = InZone(zone, [] {
      std::string mismatches;
      for (const int year : {2005, 2025}) {
        for (int month = 1; month <= 12; ++month) {
          const time_t moment = Utc(year, month, 15);
          tm local{};
          localtime_r(&moment, &local);
          const TimeZoneRecord record = ZoneRecordAt(moment);
          const int32_t minutes_west = static_cast<int32_t>(-local.tm_gmtoff / 60);
          const bool daylight = record.period == ZonePeriod::kDaylight;
          if (EffectiveBias(record) != minutes_west || BiasWithDaylight(record) != minutes_west ||
              daylight != (local.tm_isdst > 0)) {
            mismatches += std::to_string(year) + "-" + std::to_string(month) + ": " +
                          RecordText(record) + " vs " + std::to_string(minutes_west) + "; ";
          }
        }
      }
      return mismatches;
    });
    ASSERT_TRUE(result.finished) << zone;
    EXPECT_EQ(result.out, "") << zone;
  }
}

TEST_F(PosixZoneRecord, FollowsAChangedTzWithoutTzset) {
  const auto result = InZone("Europe/Berlin", [] {
    std::string seen = RecordText(ZoneRecordAt(Utc(2025, 1, 15)));
    setenv("TZ", "Asia/Tokyo", 1);  // nobody calls tzset
    seen += "; " + RecordText(ZoneRecordAt(Utc(2025, 1, 15)));
    setenv("TZ", "Europe/Berlin", 1);
    seen += "; " + RecordText(ZoneRecordAt(Utc(2025, 1, 15)));
    return seen;
  });
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.out, "-60 0 -60 standard; -540 0 0 unknown; -60 0 -60 standard");
}

TEST_F(PosixZoneRecord, SearchesEveryYearOnItsOwn) {
  const auto result = InZone("America/Sao_Paulo", [] {
    return RecordText(ZoneRecordAt(Utc(2020, 7, 15))) + "; " +
           RecordText(ZoneRecordAt(Utc(2019, 7, 15))) + "; " +
           RecordText(ZoneRecordAt(Utc(2020, 1, 15)));
  });
  ASSERT_TRUE(result.finished);
  EXPECT_EQ(result.out, "180 0 0 unknown; 180 0 -60 standard; 180 0 0 unknown");
}

// What the C library says of the current moment in `tz`: minutes west.
int32_t MinutesWestNow(const char* tz) {
  const auto result = InZone(tz, [] {
    const time_t now = std::time(nullptr);
    tm local{};
    localtime_r(&now, &local);
    return std::to_string(-local.tm_gmtoff / 60);
  });
  EXPECT_TRUE(result.finished);
  return static_cast<int32_t>(std::strtol(result.out.c_str(), nullptr, 10));
}

double UtcNowSerial() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return 25569.0 + (static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9) / 86400.0;
}

struct KeywordZoneCase {
  const char* tz;
  const char* gmt_diff;
};

TEST_F(PosixZoneKeywords, AnswerTheOffsetsOfTheZoneTzSelects) {
  const KeywordZoneCase cases[] = {
      {"Europe/Berlin", "GMT+1"},      {"Australia/Sydney", "GMT+10"},
      {"Asia/Kolkata", "GMT+5.5"},     {"Asia/Kathmandu", "GMT+5.75"},
      {"America/St_Johns", "GMT-3.5"}, {"America/New_York", "GMT-5"},
      {"Asia/Tokyo", "GMT+9"},         {"UTC", "GMT"},
  };
  for (const KeywordZoneCase& c : cases) {
    const double before = UtcNowSerial();
    const auto run =
        RunKalendro(c.tz, {"--batch"}, "GMTBIAS\nGMTDIFF\nGMTCURRENT\nGMT-LOCAL\t38590.5\t2GMT\n");
    const double after = UtcNowSerial();
    ASSERT_TRUE(run.finished) << c.tz;
    char bias[32] = {}, diff[32] = {};
    double current = 0, converted = 0;
    ASSERT_EQ(std::sscanf(run.out.c_str(), "%31s %31s %lf %lf", bias, diff, &current, &converted),
              4)
        << run.out;
    const int32_t west = MinutesWestNow(c.tz);
    EXPECT_EQ(std::string(bias), std::to_string(west)) << c.tz;
    EXPECT_EQ(std::string(diff), c.gmt_diff) << c.tz;
    // The current moment in GMT is the real one, to the second.
    EXPECT_GE(current, before - 1.0 / 86400) << c.tz;
    EXPECT_LE(current, after + 1.0 / 86400) << c.tz;
    EXPECT_NEAR((converted - 38590.5) * 1440, west, 1e-6) << c.tz;
  }
}

TEST_F(PosixZoneKeywords, WithoutTzUseTheSystemZone) {
  const auto run = RunKalendro(nullptr, {"GMTBIAS"});
  ASSERT_TRUE(run.finished);
  EXPECT_EQ(run.out, std::to_string(MinutesWestNow(nullptr)) + "\n");
}

}  // namespace
}  // namespace kalendro
