// The parts of the POSIX platform layer that tests can read without
// changing anything on the machine.
#include "platform/posix_platform.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

namespace kalendro {
namespace {

TEST(PosixPlatformTest, DecimalSeparatorComesFromTheNamedLocale) {
  EXPECT_EQ(DecimalSeparatorOfLocale("C"), '.');
  EXPECT_EQ(DecimalSeparatorOfLocale("de_DE.UTF-8"),
            ',');  // locales-all is installed by ci/setup.sh
  EXPECT_EQ(DecimalSeparatorOfLocale("en_US.UTF-8"), '.');
  // Pashto's separator is two bytes in UTF-8, which one character cannot hold.
  EXPECT_EQ(DecimalSeparatorOfLocale("ps_AF.UTF-8"), '.');
  EXPECT_EQ(DecimalSeparatorOfLocale("xx_NOWHERE"), '.');
}

// The environment selects the locale of "" as the C library does; the C
// locale under any of its names is "." without being loaded.
TEST(PosixPlatformTest, DecimalSeparatorOfTheEnvironmentsLocale) {
  struct Case {
    const char* lc_all;
    const char* lc_numeric;
    const char* lang;
    char separator;
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, '.'},         {nullptr, nullptr, "de_DE.UTF-8", ','},
      {nullptr, "de_DE.UTF-8", "C.UTF-8", ','}, {"", "de_DE.UTF-8", "C", ','},
      {"de_DE.UTF-8", "C", "C", ','},           {"C.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", '.'},
      {"POSIX", nullptr, "de_DE.UTF-8", '.'},   {nullptr, "C", "de_DE.UTF-8", '.'},
      {nullptr, nullptr, "C.utf8", '.'},
  };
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
  EXPECT_LE(now.second, 59);
  EXPECT_LE(now.millisecond, 999);
}

}  // namespace
}  // namespace kalendro
