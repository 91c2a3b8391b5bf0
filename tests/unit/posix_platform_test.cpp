// The parts of the POSIX platform layer that tests can read without
// changing anything on the machine.
#include "platform/posix_platform.h"

#include <gtest/gtest.h>

#include <clocale>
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
