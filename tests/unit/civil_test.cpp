// The calendar's rules in civil/civil.h: the day-count decoder's routes
// agree with each other and with the days-from-civil computation over the
// whole calendar, its wrapping instances keep their widths, and the packed
// FAT layout round-trips.
#include "civil/civil.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "test_support.h"

namespace kalendro {
namespace {

template <typename Field>
bool Same(const CivilFields<Field>& a, const CivilFields<Field>& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

TEST(CivilTest, DecoderAndDaysFromCivilAgreeOnEveryDayOfTheCalendar) {
  for (int64_t t = DaysFromCivil(1, 1, 1); t <= DaysFromCivil(9999, 12, 31); ++t) {
    const auto split = CivilFromDayCount<uint16_t, uint64_t>(t);
    ASSERT_EQ(DaysFromCivil(split.year, split.month, split.day), t) << t;
    ASSERT_EQ(testing::IndependentSerialDay(split.year, split.month, split.day), t) << t;
    // The 16-bit and 32-bit instances of the method read the calendar alike.
    const auto month_length = CivilFromDayCount<uint16_t, int32_t>(t);
    const auto age = CivilFromDayCount<int32_t, int32_t>(t);
    ASSERT_TRUE(Same(split, month_length)) << t;
    ASSERT_TRUE(age.year == split.year && age.month == split.month && age.day == split.day) << t;
  }
}

TEST(CivilTest, YearOfCycleDayIsTheCalendarOverFourCenturies) {
  // Every day of the cycle from 1 January 2001, against the decoder.
  const int32_t first = DaysFromCivil(2001, 1, 1);
  for (uint32_t day = 0; day < 146097; ++day) {
    const auto split = CivilFromDayCount<uint16_t, uint64_t>(first + static_cast<int32_t>(day));
    const YearOfCycle year = YearOfCycleDay(day);
    ASSERT_EQ(year.year, split.year - 2001u) << day;
    ASSERT_EQ(year.day_of_year + 1,
              static_cast<uint32_t>(DayOfYear(split.year, split.month, split.day)))
        << day;
    ASSERT_EQ(year.leap, IsGregorianLeapYear(split.year)) << day;
  }
}

TEST(CivilTest, TheShortRouteIsTheMethodOverTheWhole32BitRange) {
  // The unsigned route against the same method in exact signed arithmetic,
  // up to the largest day number, where the 16-bit year has wrapped.
  const int64_t first = -693593;
  const int64_t last = int64_t{INT32_MAX} - kEpochDayNumber;
  for (int64_t t = first; t <= last; t += (t < 4'000'000 ? 1 : 997)) {
    ASSERT_TRUE(
        Same(CivilFromDayCount<uint16_t, uint64_t>(t), CivilFromDayCount<uint16_t, int64_t>(t)))
        << t;
  }
  EXPECT_TRUE(Same(CivilFromDayCount<uint16_t, uint64_t>(last),
                   CivilFromDayCount<uint16_t, int64_t>(last)));
}

TEST(CivilTest, TheWrappingInstancesWrapBeyondTheirRange) {
  // Beyond about the year 1.47 million the scaled count leaves 32 bits:
  // the instances with a 32-bit count wrap to a fixed, meaningless date,
  // the exact one does not.
  const int64_t far = 600'000'000;
  using Exact = CivilFields<uint16_t>;
  const Exact exact = CivilFromDayCount<uint16_t, uint64_t>(far);
  const Exact wrapped = CivilFromDayCount<uint16_t, int32_t>(far);
  EXPECT_FALSE(Same(exact, wrapped));
}

struct FatCase {
  FatFields fields;
  uint32_t packed;
};

TEST(CivilTest, FatLayoutPacksAndUnpacks) {
  const FatCase cases[] = {
      {{2005, 8, 26, 14, 32, 44}, 0x331A7416},
      {{1980, 1, 1, 0, 0, 0}, 0x00210000},
      {{2107, 12, 31, 23, 59, 58}, 0xFF9FBF7D},
  };
  for (const FatCase& c : cases) {
    EXPECT_EQ(PackFatDateTime(c.fields), c.packed) << c.fields.year;
    const FatFields back = UnpackFatDateTime(c.packed);
    EXPECT_EQ(back.year, c.fields.year);
    EXPECT_EQ(back.month, c.fields.month);
    EXPECT_EQ(back.day, c.fields.day);
    EXPECT_EQ(back.hour, c.fields.hour);
    EXPECT_EQ(back.minute, c.fields.minute);
    EXPECT_EQ(back.second, c.fields.second);
  }
  EXPECT_EQ(UnpackFatDateTime(PackFatDateTime({2005, 8, 26, 14, 32, 45})).second, 44);
  EXPECT_EQ(UnpackFatDateTime(0).month, 0);
}

TEST(CivilTest, LeapYearsAndMonthLengths) {
  EXPECT_TRUE(IsGregorianLeapYear(2000));
  EXPECT_FALSE(IsGregorianLeapYear(1900));
  EXPECT_TRUE(IsGregorianLeapYear(0));
  EXPECT_EQ(MonthLength(2004, 2), 29);
  EXPECT_EQ(MonthLength(2100, 2), 28);
  EXPECT_EQ(YearLength(65535), 365);
}

}  // namespace
}  // namespace kalendro
