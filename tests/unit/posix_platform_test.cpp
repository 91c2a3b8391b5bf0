// The parts of the POSIX platform layer that tests can read without
// changing anything on the machine.
#include "platform/posix_platform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "test_support.h"

namespace kalendro {
namespace {

// Environment variables set for one test and put back as they were.
class ScopedEnvironment {
 public:
  ScopedEnvironment() = default;
  // A copy would hold the same saved values and put them back a second time from its own
  // destructor.
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    // Goes backwards because a name can be saved more than once. With TZDIR set to "zones" and
    // then to its parent, the entries are the original and "zones"; undone in reverse, "zones"
    // comes back first and the original last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->was_set) {
        setenv(it->name.c_str(), it->value.c_str(), 1);
      } else {
        unsetenv(it->name.c_str());
      }
    }
  }
  // nullptr unsets it.
  void Set(const char* name, const char* value) {
    const char* old = std::getenv(name);
    // The old value is copied into a string before the environment changes, since the pointer from
    // getenv may not outlive setenv or unsetenv.
    saved_.push_back({name, old != nullptr ? old : "", old != nullptr});
    if (value == nullptr) {
      unsetenv(name);
    } else {
      setenv(name, value, 1);
    }
  }

 private:
  struct Saved {
    std::string name;
    std::string value;
    // Keeps a variable that was set but empty apart from one that was not set; value is "" for
    // both.
    bool was_set;
  };
  std::vector<Saved> saved_;
};

TEST(PosixPlatformTest, DecimalSeparatorComesFromTheNamedLocale) {
  EXPECT_EQ(DecimalSeparatorOfLocale("C"), '.');
  EXPECT_EQ(DecimalSeparatorOfLocale("de_DE.UTF-8"),
            ',');  // locales-all is installed by ci/setup.sh
  EXPECT_EQ(DecimalSeparatorOfLocale("en_US.UTF-8"), '.');
  // Pashto's separator is two bytes in UTF-8, which one character cannot hold.
  EXPECT_EQ(DecimalSeparatorOfLocale("ps_AF.UTF-8"), '.');
  // An unknown name also gives '.', so that result does not tell whether the locale was found.
  EXPECT_EQ(DecimalSeparatorOfLocale("xx_NOWHERE"), '.');
}

// The environment selects the locale of "" as the C library does; the C
// locale under any of its names is "." without being loaded.
TEST(PosixPlatformTest, DecimalSeparatorOfTheEnvironmentsLocale) {
  // In the three settings nullptr means unset and "" means set but empty.
  struct Case {
    const char* lc_all;
    const char* lc_numeric;
    const char* lang;
    char separator;
  };
  // LC_ALL goes before LC_NUMERIC, and that before LANG; an empty value is passed over. So "",
  // "de_DE.UTF-8", "C" gives ',' from LC_NUMERIC, while unset, "C", "de_DE.UTF-8" gives '.'
  // although LANG is German.
  const Case cases[] = {
      {nullptr, nullptr, nullptr, '.'},         {nullptr, nullptr, "de_DE.UTF-8", ','},
      {nullptr, "de_DE.UTF-8", "C.UTF-8", ','}, {"", "de_DE.UTF-8", "C", ','},
      {"de_DE.UTF-8", "C", "C", ','},           {"C.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", '.'},
      {"POSIX", nullptr, "de_DE.UTF-8", '.'},   {nullptr, "C", "de_DE.UTF-8", '.'},
      {nullptr, nullptr, "C.utf8", '.'},
  };
  // The order must match that of values in the loop below, which pairs the two by index.
  const char* const names[] = {"LC_ALL", "LC_NUMERIC", "LANG"};
  std::string saved[3];
  bool was_set[3] = {};
  for (int i = 0; i < 3; ++i) {
    const char* value = std::getenv(names[i]);
    was_set[i] = value != nullptr;
    if (value != nullptr) saved[i] = value;
  }
  for (const Case& c : cases) {
    const char* values[] = {c.lc_all, c.lc_numeric, c.lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i] == nullptr) {
        unsetenv(names[i]);
      } else {
        setenv(names[i], values[i], 1);
      }
    }
    // EXPECT and not ASSERT: a failed case must not leave the function before the loop at the end
    // restores the variables.
    EXPECT_EQ(DecimalSeparatorOfLocale(""), c.separator)
        << "LC_ALL=" << (c.lc_all ? c.lc_all : "(unset)")
        << " LC_NUMERIC=" << (c.lc_numeric ? c.lc_numeric : "(unset)")
        << " LANG=" << (c.lang ? c.lang : "(unset)");
  }
  for (int i = 0; i < 3; ++i) {
    if (was_set[i]) {
      setenv(names[i], saved[i].c_str(), 1);
    } else {
      unsetenv(names[i]);
    }
  }
}

TEST(PosixPlatformTest, ReadingTheLocaleLeavesTheProcessLocaleAlone) {
  // With nullptr setlocale only asks. The answer is copied because a later setlocale call may
  // overwrite the C library's string.
  const std::string before = std::setlocale(LC_ALL, nullptr);
  DecimalSeparatorOfLocale("de_DE.UTF-8");
  EXPECT_EQ(before, std::setlocale(LC_ALL, nullptr));
}

TEST(PosixPlatformTest, LocalClockGivesFieldsInRange) {
  PosixPlatform platform;
  const LocalClockReading now = platform.ReadLocalClock();
  EXPECT_GE(now.year, 2000);
  EXPECT_GE(now.month, 1);
  EXPECT_LE(now.month, 12);
  EXPECT_GE(now.day, 1);
  EXPECT_LE(now.day, 31);
  EXPECT_LE(now.hour, 23);
  EXPECT_LE(now.minute, 59);
  // The C library's tm_sec can be 60 in a leap second; a reading here has to stay within 59.
  EXPECT_LE(now.second, 59);
  EXPECT_LE(now.millisecond, 999);
}

}  // namespace
}  // namespace kalendro

namespace kalendro {
namespace {

// A leading colon is dropped, and of a path only what follows "zoneinfo/" counts, less a "posix/"
// or "right/" after it. A rule text passes unchanged; a path without "zoneinfo/" gives the empty
// name.
TEST(PosixPlatformTest, ZoneNameOfTheSetting) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"Europe/Berlin", "Europe/Berlin"},
      {":Europe/Berlin", "Europe/Berlin"},
      {"/usr/share/zoneinfo/America/New_York", "America/New_York"},
      {"../usr/share/zoneinfo/Asia/Tokyo", "Asia/Tokyo"},
      {"/usr/share/zoneinfo/posix/Asia/Tokyo", "Asia/Tokyo"},
      {"/opt/zoneinfo/right/UTC", "UTC"},
      {"CET-1CEST,M3.5.0,M10.5.0/3", "CET-1CEST,M3.5.0,M10.5.0/3"},
      {"/etc/zones/berlin", ""},
      {"./berlin", ""},
      {"", ""},
      {":", ""},
  };
  for (const auto& [setting, name] : cases) EXPECT_EQ(ZoneNameOfSetting(setting), name) << setting;
}

// The directory TZDIR names is read, a name that could leave it is not,
// and KALENDRO_TZDATA=embedded turns the system's data off.
TEST(PosixPlatformTest, ReadsZoneFilesFromTheDirectoryTzdirNames) {
  // Declared before the environment, so it is destroyed after it: TZDIR is restored while this
  // object still exists.
  const testing::ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  std::filesystem::create_directories(folder.Path("Europe"));
  // The temporary stream closes at the end of the statement, so the bytes are in the file before
  // anything reads it.
  std::ofstream(folder.Path("Europe/Berlin")) << "TZif2 bytes";
  std::ofstream(folder.Path("secret")) << "outside";
  std::filesystem::create_directories(folder.Path("zones/Etc"));
  ScopedEnvironment environment;
  // A value inherited from the shell that runs the tests could otherwise turn the reading off.
  environment.Set("KALENDRO_TZDATA", nullptr);
  environment.Set("TZDIR", folder.Path("zones").c_str());
  PosixPlatform platform;
  unsigned char bytes[64] = {};
  // Europe/Berlin lies one level above "zones", so it must not be found, even where the system has
  // its own copy.
  EXPECT_FALSE(platform.ReadZoneFile("Europe/Berlin", bytes, sizeof(bytes)).found);
  // From "zones" this path leads to a file that exists, so the refusal is due to the name and not
  // to a missing file.
  EXPECT_FALSE(platform.ReadZoneFile("../secret", bytes, sizeof(bytes)).found);
  EXPECT_FALSE(platform.ReadZoneFile("Etc", bytes, sizeof(bytes)).found) << "a directory";

  // The same platform object sees the new value, so TZDIR has to be read at each call and not once
  // in the constructor.
  environment.Set("TZDIR", folder.path().c_str());
  const ZoneFileRead whole = platform.ReadZoneFile("Europe/Berlin", bytes, sizeof(bytes));
  EXPECT_TRUE(whole.found);
  EXPECT_EQ(whole.size, 11u);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), whole.read), "TZif2 bytes");
  // With room for 4 bytes, size still tells the whole file's 11 and read the 4 stored, which is
  // how a caller notices a partial read.
  const ZoneFileRead start = platform.ReadZoneFile("Europe/Berlin", bytes, 4);
  EXPECT_EQ(start.size, 11u);
  EXPECT_EQ(start.read, 4u);
  // This resolves to "secret" inside TZDIR, yet the ".." alone is enough to refuse it.
  EXPECT_FALSE(platform.ReadZoneFile("Europe/../secret", bytes, sizeof(bytes)).found);
  EXPECT_FALSE(platform.ReadZoneFile(folder.Path("secret").c_str(), bytes, sizeof(bytes)).found);

  environment.Set("KALENDRO_TZDATA", "embedded");
  EXPECT_FALSE(platform.ReadZoneFile("Europe/Berlin", bytes, sizeof(bytes)).found);
}

TEST(PosixPlatformTest, LocalZoneNameFromTzOrTheLinkOfEtcLocaltime) {
  ScopedEnvironment environment;
  PosixPlatform platform;
  char name[64];
  environment.Set("TZ", ":America/New_York");
  // The count leaves out the colon and any terminator: "America/New_York" has 16 characters.
  ASSERT_EQ(platform.LocalZoneName(name, sizeof(name)), 16u);
  EXPECT_EQ(std::string_view(name, 16), "America/New_York");
  // One byte short gives 0 and not a shortened name, which could be taken for another zone.
  EXPECT_EQ(platform.LocalZoneName(name, 15), 0u) << "a name longer than the room";
  // An empty TZ counts as set: the result is no name, not the one from /etc/localtime.
  environment.Set("TZ", "");
  EXPECT_EQ(platform.LocalZoneName(name, sizeof(name)), 0u);
  // With TZ unset the link of /etc/localtime, whatever this machine's is.
  environment.Set("TZ", nullptr);
  char link[4096];
  // readlink adds no NUL and returns -1 where there is no link, so the view below takes its length
  // from the result, and a failure expects the empty name.
  const ssize_t length = readlink("/etc/localtime", link, sizeof(link));
  const std::string_view expected =
      length > 0 ? ZoneNameOfSetting(std::string_view(link, static_cast<size_t>(length))) : "";
  const size_t got = platform.LocalZoneName(name, sizeof(name));
  EXPECT_EQ(std::string_view(name, got), expected);
}

}  // namespace
}  // namespace kalendro
