// The epoch conversions: the digits that extended precision decides, the
// half seconds, the linear reading before 1899, and sweeps over every day
// that can be composed.
#include "core/epoch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/arithmetic_model.h"
#include "result_support.h"
#include "text/number_writing.h"

namespace kalendro {
namespace {

using testing::OkValue;

std::string Text(double value) {
  char text[kFloatTextMax];
  return std::string(text, FloatText(value, '.', text));
}

std::string Text(const Result<double>& value) {
  return Text(OkValue(value));
}

// The serial of a date's midnight.
double DateSerial(uint16_t year, uint16_t month, uint16_t day) {
  return SerialDayOfDate({year, month, day}).days;
}

TEST(EpochTest, JulianDatesCarryTheRoundingOfTheirSteps) {
  const SerialDateTime moment = ComposeValidDateTime(2005, 8, 26, 13, 45, 30, 250);
  EXPECT_EQ(Text(ToJulianDate(moment)), "2453609.07326678");
  EXPECT_EQ(Text(ToModifiedJulianDate(moment)), "53608.5732667823");
  // The serial plus 15018 directly shows other last digits: the Modified
  // Julian Date must come from the Julian Date double.
  EXPECT_EQ(Text(StoreDouble(Extended{moment} + 15018)), "53608.5732667824");
  EXPECT_EQ(OkValue(ToJulianDate(ComposeValidDateTime(2005, 8, 26, 12, 0, 0, 0))), 2453609);
  EXPECT_EQ(OkValue(ToModifiedJulianDate(DateSerial(1858, 11, 17))), 0);
  EXPECT_EQ(OkValue(ToJulianDate(DateSerial(1, 1, 1))), 1721425.5);
  // The instant that was composed, not the day the split reads.
  EXPECT_EQ(OkValue(ToJulianDate(-0.75)), 2415017.75);
  // The two readings by the option of the keyword.
  EXPECT_EQ(OkValue(JulianDateOf(moment, JulianReading::kJulianDate)),
            OkValue(ToJulianDate(moment)));
  EXPECT_EQ(OkValue(JulianDateOf(moment, JulianReading::kModifiedJulianDate)),
            OkValue(ToModifiedJulianDate(moment)));
  // Far beyond the calendar the split fails.
  EXPECT_EQ(ToJulianDate(1e300).fault(), Fault::kOutOfRange);
}

struct UnixCase {
  uint16_t year, month, day, hour, minute, second, millisecond;
  int64_t seconds;
};

TEST(EpochTest, UnixSecondsRoundHalfSecondsBySideOfTheDouble) {
  const UnixCase cases[] = {
      {1970, 1, 1, 0, 0, 0, 0, 0},
      {1970, 1, 1, 0, 0, 0, 500, 1},
      {1969, 12, 31, 23, 59, 59, 500, -1},
      {1969, 12, 31, 23, 59, 59, 501, 0},
      {1969, 12, 31, 23, 59, 59, 499, -1},
      {2005, 8, 26, 12, 0, 0, 0, 1125057600},
      {2005, 8, 26, 12, 0, 0, 499, 1125057600},
      {2005, 8, 26, 12, 0, 0, 500, 1125057600},
      {2005, 8, 26, 12, 0, 1, 500, 1125057602},
      {2005, 8, 26, 12, 0, 0, 999, 1125057601},
      {9999, 12, 31, 23, 59, 59, 999, 253402300800},
      {1, 1, 1, 0, 0, 0, 0, -62135596800},
      {1899, 12, 29, 6, 0, 0, 0, -2209226400},
  };
  for (const UnixCase& c : cases) {
    const SerialDateTime moment =
        ComposeValidDateTime(c.year, c.month, c.day, c.hour, c.minute, c.second, c.millisecond);
    EXPECT_EQ(OkValue(ToUnixSeconds(moment)), c.seconds)
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
        << c.second << "." << c.millisecond;
  }
  EXPECT_EQ(ToUnixSeconds(1e300).fault(), Fault::kOutOfRange);
}

TEST(EpochTest, FromUnixSecondsTakesEverySixtyFourBitValue) {
  EXPECT_EQ(FromUnixSeconds(0), 25569);
  EXPECT_EQ(FromUnixSeconds(1125057600), 38590.5);
  EXPECT_EQ(Text(FromUnixSeconds(-1)), "25568.9999884259");
  EXPECT_EQ(Text(FromUnixSeconds(INT64_MAX)), "106751991192870");
  EXPECT_EQ(Text(FromUnixSeconds(INT64_MIN)), "-106751991141732");
}

// Every composable day: the Julian Date is the serial plus 2415018.5 (its
// formula is Gregorian in every year, and linear before 1899 where a time
// of day composes below the day's number).
TEST(EpochSweepTest, JulianDateIsTheSerialPlusItsEpoch) {
  const double last_millisecond = TimeFraction({23, 59, 59, 999});
  for (SerialDateTime day = -693593; day <= 2958465; ++day) {
    for (const double fraction : {0.0, last_millisecond}) {
      const SerialDateTime moment = OkValue(StoreDouble(Extended{day} + fraction));
      ASSERT_EQ(OkValue(ToJulianDate(moment)), OkValue(StoreDouble(Extended{moment} + 2415018.5L)))
          << moment;
    }
  }
}

// Unix time and back are exact on whole days, and a time below the half
// second keeps its second.
TEST(EpochSweepTest, UnixSecondsOfEveryDay) {
  const double noon_and_a_bit = TimeFraction({12, 0, 0, 499});
  for (SerialDateTime day = -693593; day <= 2958465; ++day) {
    const int64_t seconds = (static_cast<int64_t>(day) - kUnixEpochSerial) * 86400;
    ASSERT_EQ(OkValue(ToUnixSeconds(day)), seconds) << day;
    ASSERT_EQ(FromUnixSeconds(seconds), day) << day;
    ASSERT_EQ(OkValue(ToUnixSeconds(OkValue(StoreDouble(Extended{day} + noon_and_a_bit)))),
              seconds + 43200)
        << day;
  }
}

}  // namespace
}  // namespace kalendro
