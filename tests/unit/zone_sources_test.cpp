// Where named zones answer from: the system's compiled data when it names
// its version, else the embedded copy; each zone's file read once.
#include "keywords/zone_sources.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "test_support.h"
#include "zone/zone_catalog.h"

namespace kalendro {
namespace {

using testing::FakeHost;

// The embedded bytes of a zone, to stand in as the system's file of
// another: Tokyo's rules under Berlin's name show which data answered.
std::string EmbeddedBytes(std::string_view name) {
  const std::optional<ZoneName> found = FindZoneName(name);
  EXPECT_TRUE(found.has_value()) << name;
  const std::span<const unsigned char> bytes = found->zone().tzif();
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

constexpr std::string_view kWinter = "46037.5";  // 2026-01-15 12:00 GMT

TEST(ZoneSourcesTest, TheSystemsDataAnswersWhenItNamesItsVersion) {
  FakeHost host;
  host.platform.zone_files["tzdata.zi"] = "# version 2031a\n# more lines\n";
  host.platform.zone_files["Europe/Berlin"] = EmbeddedBytes("Asia/Tokyo");
  EXPECT_EQ(host.Call({"ZONEVERSION"}), "2031a");
  EXPECT_EQ(host.Call({"ZONEOFFSET", kWinter, "Europe/Berlin"}), "32400");
  // A zone the system's data lacks, or holds damaged, answers from the
  // embedded copy.
  host.platform.zone_files["America/New_York"] = "TZif2 and nothing else";
  EXPECT_EQ(host.Call({"ZONEOFFSET", kWinter, "America/New_York"}), "-18000");
  EXPECT_EQ(host.Call({"ZONEOFFSET", kWinter, "Asia/Kolkata"}), "19800");
}

TEST(ZoneSourcesTest, WithoutAVersionTheEmbeddedCopyAnswersAndNoZoneFileIsRead) {
  for (const std::string& first_line : {std::string(), std::string("# version \n"),
                                        std::string("# version 2031a"),  // no line end
                                        std::string("version 2031a\n")}) {
    FakeHost host;
    if (!first_line.empty()) host.platform.zone_files["tzdata.zi"] = first_line;
    host.platform.zone_files["Europe/Berlin"] = EmbeddedBytes("Asia/Tokyo");
    EXPECT_EQ(host.Call({"ZONEOFFSET", kWinter, "Europe/Berlin"}), "3600") << first_line;
    EXPECT_EQ(host.Call({"ZONEVERSION"}), std::string(ZoneDataVersion())) << first_line;
    EXPECT_EQ(host.platform.zone_file_reads, 1) << "only tzdata.zi was looked at";
  }
}

// Each zone's file is read at its first use only; a Link and a Windows
// name share their zone's rules.
TEST(ZoneSourcesTest, EachZoneIsReadOnceWhateverNameItIsCalledBy) {
  FakeHost host;
  host.platform.zone_files["tzdata.zi"] = "# version 2031a\n";
  host.platform.zone_files["America/New_York"] = EmbeddedBytes("America/New_York");
  for (int round = 0; round < 3; ++round) {
    for (const std::string_view name :
         {"America/New_York", "US/Eastern", "america/new_york", "Eastern Standard Time"}) {
      EXPECT_EQ(host.Call({"ZONEOFFSET", kWinter, name}), "-18000") << name;
    }
  }
  EXPECT_EQ(host.platform.zone_file_reads, 2) << "tzdata.zi and the one zone";
}

// A file that does not fit in what is left of the room answers from the
// embedded copy, and the room is not used up by it.
TEST(ZoneSourcesTest, AFileBeyondTheRoomAnswersFromTheEmbeddedCopy) {
  FakePlatform platform;
  platform.zone_files["tzdata.zi"] = "# version 2031a\n";
  const std::string tokyo = EmbeddedBytes("Asia/Tokyo");
  platform.zone_files["Europe/Berlin"] = tokyo + std::string(4096, '\0');  // too big
  platform.zone_files["Europe/Paris"] = tokyo;
  std::vector<unsigned char> room(tokyo.size() + 100);
  Extension extension(platform, room);
  const std::string berlin = testing::Block({"ZONEOFFSET", kWinter, "Europe/Berlin"});
  EXPECT_STREQ(extension.Call(berlin.data(), berlin.size()), "3600");
  const std::string paris = testing::Block({"ZONEOFFSET", kWinter, "Europe/Paris"});
  EXPECT_STREQ(extension.Call(paris.data(), paris.size()), "32400") << "the room is still free";
}

TEST(ZoneSourcesTest, VersionLines) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"# version 2026f\n", "2026f"},
      {"# version 2026f\n# redo\n", "2026f"},
      {"# version 1996l\n", "1996l"},
      {"# version 2026f", ""},
      {"# version \n", ""},
      {"# version 2026f-1\n", ""},
      {"#version 2026f\n", ""},
      {"", ""},
      {"# version 0123456789abcdefg\n", ""},  // longer than 15
  };
  for (const auto& [text, version] : cases) {
    EXPECT_EQ(VersionOfZoneSource(text), version) << text;
  }
}

// Many threads naming zones for the first time at once: each zone is read
// once, and every thread sees its rules whole (the thread sanitizer build
// runs this too).
TEST(ZoneSourcesTest, FirstUsesOnManyThreadsReadEachZoneOnce) {
  FakeHost host;
  host.platform.zone_files["tzdata.zi"] = "# version 2031a\n";
  const std::vector<std::string_view> zones = {"Europe/Berlin", "Asia/Tokyo", "America/New_York",
                                               "Australia/Sydney"};
  for (const std::string_view zone : zones) {
    host.platform.zone_files[std::string(zone)] = EmbeddedBytes(zone);
  }
  const std::vector<std::string> expected = {"3600", "32400", "-18000", "39600"};
  std::vector<std::thread> threads;
  std::vector<int> wrong(16, 0);
  for (int t = 0; t < 16; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        const size_t z = static_cast<size_t>(t + i) % zones.size();
        const std::string block = testing::Block({"ZONEOFFSET", kWinter, zones[z]});
        if (host.extension().Call(block.data(), block.size()) != expected[z]) ++wrong[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (int t = 0; t < 16; ++t) EXPECT_EQ(wrong[t], 0) << "thread " << t;
  EXPECT_EQ(host.platform.zone_file_reads, 1 + static_cast<int>(zones.size()));
}

}  // namespace
}  // namespace kalendro
