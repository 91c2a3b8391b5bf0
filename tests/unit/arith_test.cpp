// The calendar increments, the spans, the breakdown of a difference and
// the age at a date, checked against computations written here on their
// own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <random>

#include "arith/increments.h"
#include "arith/spans.h"
#include "result_support.h"
#include "test_support.h"

namespace kalendro {
namespace {

bool Leap(int64_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysIn(int64_t year, int month) {
  static constexpr int kLengths[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && Leap(year) ? 29 : kLengths[month];
}

// A moment on a date with a time of day, in the system's convention: the
// time of day is the magnitude of the fraction, so it is subtracted from a
// day before the epoch.
double Moment(int64_t day, double time_of_day) {
  return day >= 0 ? static_cast<double>(day) + time_of_day : static_cast<double>(day) - time_of_day;
}

constexpr double kMillisecond = 1.0 / 86400000;

TEST(SerialDayTest, AgreesWithKnownSerials) {
  EXPECT_EQ(testing::IndependentSerialDay(1899, 12, 30), 0);
  EXPECT_EQ(testing::IndependentSerialDay(2005, 8, 26), 38590);
  EXPECT_EQ(testing::IndependentSerialDay(1, 1, 1), -693593);
  EXPECT_EQ(testing::IndependentSerialDay(9999, 12, 31), 2958465);
}

// AddMonths against a plain field computation: the months counted from
// year 0, the day clamped to the end of the month reached.
TEST(AddMonthsTest, MatchesFieldComputationWithEndOfMonthClamping) {
  const int64_t years[] = {1, 2, 1899, 1900, 2000, 2004, 2005, 9998, 9999};
  const double times[] = {0.0, 0.25, 0.75};
  for (const int64_t year : years) {
    for (int month = 1; month <= 12; ++month) {
      for (int day = 1; day <= DaysIn(year, month); ++day) {
        const int64_t base_day = testing::IndependentSerialDay(year, month, day);
        for (const double time : times) {
          const double base = Moment(base_day, time);
          for (int32_t count = -30; count <= 30; ++count) {
            const int64_t total = year * 12 + (month - 1) + count;
            const int64_t new_year = total / 12;
            const int new_month = static_cast<int>(total % 12) + 1;
            if (new_year < 1 || new_year > 9999) {
              EXPECT_EQ(AddMonths(base, count).fault(), Fault::kMonthStepOutside)
                  << year << "-" << month << "-" << day << " " << count;
              continue;
            }
            const int new_day = std::min(day, DaysIn(new_year, new_month));
            const double expected =
                Moment(testing::IndependentSerialDay(new_year, new_month, new_day), time);
            ASSERT_EQ(testing::OkValue(AddMonths(base, count)), expected)
                << year << "-" << month << "-" << day << " +" << time << " " << count;
          }
        }
      }
    }
  }
}

TEST(AddMonthsTest, FieldsWrapInSixteenBits) {
  const double base = testing::IndependentSerialDay(2005, 8, 26) + 0.5;
  // 65536 years bring the 16-bit year round to itself.
  EXPECT_EQ(testing::OkValue(AddMonths(base, 12 * 65536)), base);
  EXPECT_EQ(AddMonths(base, INT32_MAX).fault(), Fault::kMonthStepOutside);
  EXPECT_EQ(AddMonths(base, INT32_MIN).fault(), Fault::kMonthStepOutside);
  // A moment in the year 65536 splits with the year 0 and still moves.
  EXPECT_EQ(testing::OkValue(AddMonths(testing::IndependentSerialDay(65536, 3, 1), 12 * 2005)),
            testing::IndependentSerialDay(2005, 3, 1));
  EXPECT_EQ(AddMonths(testing::IndependentSerialDay(65536, 3, 1), 0).fault(),
            Fault::kMonthStepOutside);
}

TEST(AddMonthsTest, MomentOutsideTheCalendarFails) {
  // 30 December of year 0, 1 January 10000.
  EXPECT_EQ(AddMonths(-693594, 0).fault(), Fault::kMonthStepOutside);
  EXPECT_EQ(AddMonths(2958466, 0).fault(), Fault::kMonthStepOutside);
  // 1 January of year 1, 12:00.
  EXPECT_EQ(testing::OkValue(AddMonths(-693593.5, 1)), -693562.5);
  // Beyond the 32-bit day range.
  EXPECT_EQ(AddMonths(1e300, 1).fault(), Fault::kOutOfRange);
  // Within half a millisecond of midnight the date is the following day's,
  // and the moment's own fraction is put back.
  EXPECT_EQ(testing::OkValue(AddMonths(0.9999999999, 0)), 1.9999999999);
}

TEST(PlainStepsTest, MoveTheSerialItself) {
  using testing::OkValue;
  EXPECT_DOUBLE_EQ(OkValue(AddHours(-1.25, 1)), -1.25 + 1.0 / 24);
  EXPECT_EQ(OkValue(AddDays(-1.25, 1)), -0.25);
  EXPECT_EQ(OkValue(AddDays(-1.25, 2)), 0.75);
  EXPECT_EQ(OkValue(AddHours(38590.5, -36)), 38589);
  EXPECT_EQ(OkValue(AddMinutes(38590.5, 90)), 38590.5625);
  EXPECT_EQ(OkValue(AddWeeks(38590.25, 1)), OkValue(AddDays(38590.25, 7)));
  EXPECT_EQ(OkValue(AddSeconds(38590.25, 0)), 38590.25);
  // 7 x weeks wraps in 32 bits.
  EXPECT_EQ(OkValue(AddWeeks(0, INT32_MIN)), static_cast<double>(INT32_MIN));
}

struct SpanCase {
  SpanUnit unit;
  double a;
  double b;
  double expected;
};

TEST(SpanTest, UnitSpansIgnoreTheOrder) {
  const SpanCase cases[] = {
      {SpanUnit::kYears, 0, 730.5, 2},        {SpanUnit::kMonths, 0, 30.4375, 1},
      {SpanUnit::kWeeks, 14, 0, 2},           {SpanUnit::kDays, 1.5, 0.25, 1.25},
      {SpanUnit::kHours, 0.25, 0.5, 6},       {SpanUnit::kMinutes, 0, 0.5, 720},
      {SpanUnit::kSeconds, -0.5, 0.5, 86400}, {SpanUnit::kMilliseconds, 0, 0.25, 21600000},
      {SpanUnit::kNone, 0, 0.25, 0},
  };
  for (const SpanCase& c : cases) {
    const auto unit = static_cast<int>(c.unit);
    EXPECT_EQ(testing::OkValue(SpanIn(c.unit, c.a, c.b)), c.expected)
        << unit << ": " << c.a << " " << c.b;
    EXPECT_EQ(testing::OkValue(SpanIn(c.unit, c.b, c.a)), c.expected)
        << unit << ": " << c.b << " " << c.a;
  }
}

TEST(SpanTest, DistanceBeyondTheLargestDoubleFails) {
  EXPECT_EQ(SpanIn(SpanUnit::kDays, 1e308, -1e308).fault(), Fault::kOverflow);
  EXPECT_EQ(SpanIn(SpanUnit::kMilliseconds, 1e301, 0).fault(), Fault::kOverflow);
  EXPECT_DOUBLE_EQ(testing::OkValue(SpanIn(SpanUnit::kMilliseconds, 1e300, 0)), 8.64e307);
  EXPECT_EQ(testing::OkValue(SpanIn(SpanUnit::kDays, 1e308, 0)), 1e308);
}

// Steps `moving` by the breakdown's counts toward `fixed`, leaving it as it
// is for a calendar count of 0.
double StepBy(const Breakdown& b, double fixed, double moving) {
  using testing::OkValue;
  const int sign = moving < fixed ? 1 : -1;
  if (b.years != 0) moving = OkValue(AddMonths(moving, 12 * sign * b.years));
  if (b.months != 0) moving = OkValue(AddMonths(moving, sign * b.months));
  moving = OkValue(AddDays(moving, static_cast<int32_t>(sign * b.days)));
  moving = OkValue(AddHours(moving, sign * b.hours));
  moving = OkValue(AddMinutes(moving, sign * b.minutes));
  moving = OkValue(AddSeconds(moving, sign * b.seconds));
  return OkValue(AddMilliseconds(moving, sign * b.milliseconds));
}

void ExpectSoundBreakdown(double fixed, double moving) {
  SCOPED_TRACE(::testing::Message() << std::setprecision(17) << "F=" << fixed << " M=" << moving);
  const Breakdown b = testing::OkValue(DifferenceBreakdown(fixed, moving));
  EXPECT_GE(b.years, 0);
  EXPECT_GE(b.months, 0);
  EXPECT_GE(b.days, 0);
  EXPECT_TRUE(b.hours >= 0 && b.hours < 24);
  EXPECT_TRUE(b.minutes >= 0 && b.minutes < 60);
  EXPECT_TRUE(b.seconds >= 0 && b.seconds < 60);
  EXPECT_TRUE(b.milliseconds >= 0 && b.milliseconds < 1000);
  // The calendar steps never overshoot, so at most one year and one month
  // short of the next are left for the finer counts.
  EXPECT_LE(b.months, 24);
  EXPECT_LE(b.days, 62);
  EXPECT_LE(std::fabs(StepBy(b, fixed, moving) - fixed), kMillisecond);
}

TEST(DifferenceBreakdownTest, RandomPairsInBothOrdersLandOnTheFixedMoment) {
  std::mt19937_64 random(20050826);
  std::uniform_real_distribution<double> anywhere(-693593.0, 2958465.0);
  std::uniform_real_distribution<double> nearby(-800.0, 800.0);
  std::uniform_int_distribution<int> milliseconds(0, 86399999);
  for (int k = 0; k < 20000; ++k) {
    const double a = anywhere(random);
    const double b = anywhere(random);
    ExpectSoundBreakdown(a, b);
    ExpectSoundBreakdown(b, a);
    // Close pairs on whole milliseconds, as moments composed from fields.
    const double day = std::floor(std::fabs(anywhere(random)) / 2);
    const double c = day + milliseconds(random) * kMillisecond;
    const double d = std::floor(day + nearby(random)) + milliseconds(random) * kMillisecond;
    ExpectSoundBreakdown(c, d);
    ExpectSoundBreakdown(d, c);
    if (HasFailure()) return;
  }
}

// The breakdown's rule taken step by step, each calendar trial splitting
// the moving moment in full: the date after rounding to the millisecond,
// the months counted from year 0, the day clamped, the moment's own time of
// day put back. Fails where the breakdown fails.
bool MonthStepTheLongWay(double moment, int64_t months, double* result) {
  const CalendarDate date = DateOfDayNumber(testing::OkValue(ToDayStamp(moment)).day_number);
  if (date.month == 0) return false;
  const int64_t total = int64_t{date.year} * 12 + (date.month - 1) + months;
  const int64_t year = total / 12;
  if (total < 12 || year > 9999) return false;
  const int month = static_cast<int>(total % 12) + 1;
  const int day = std::min<int>(date.day, DaysIn(year, month));
  const int64_t whole = testing::IndependentSerialDay(year, month, day);
  const long double time_of_day =
      std::fabs(static_cast<long double>(moment) - static_cast<long double>(std::trunc(moment)));
  *result = static_cast<double>(whole >= 0 ? whole + time_of_day : whole - time_of_day);
  return true;
}

bool InCalendar(double x) {
  if (!(x > -1e7 && x < 1e7)) return false;
  const int32_t day = testing::OkValue(ToDayStamp(x)).day_number;
  return day >= 1 && day <= 3652059;
}

Result<Breakdown> BreakdownTheLongWay(double fixed, double moving) {
  if (!InCalendar(moving)) return Fault::kSpanOutside;
  // |fixed - moving| in extended precision, stored.
  const auto distance = [&] {
    const long double x = fixed;
    const long double y = moving;
    return static_cast<double>(fixed >= moving ? x - y : y - x);
  };
  const auto step = [&](long double average, int64_t months_per_unit) -> Result<int32_t> {
    const bool forward = moving < fixed;
    const auto count = static_cast<int64_t>(static_cast<double>(distance() / average));
    for (int64_t units = count; units > 0; --units) {
      double target = 0;
      if (MonthStepTheLongWay(moving, (forward ? units : -units) * months_per_unit, &target)) {
        if (forward ? target <= fixed : target >= fixed) {
          moving = target;
          return static_cast<int32_t>(units);
        }
      } else if (!InCalendar(fixed)) {
        return Fault::kSpanOutside;
      }
    }
    return 0;
  };
  Breakdown b;
  const Result<int32_t> years = step(365.25L, 12);
  if (!years.ok()) return years.fault();
  b.years = years.value();
  const Result<int32_t> months = step(30.4375L, 1);
  if (!months.ok()) return months.fault();
  b.months = months.value();
  const auto rest = static_cast<int64_t>(std::nearbyint(distance() * 86400000.0L));
  b.days = rest / 86400000;
  const auto of_day = static_cast<int32_t>(rest % 86400000);
  b.hours = of_day / 3600000;
  b.minutes = of_day / 60000 % 60;
  b.seconds = of_day / 1000 % 60;
  b.milliseconds = of_day % 1000;
  return b;
}

void ExpectBreakdownByTheRule(double fixed, double moving) {
  SCOPED_TRACE(::testing::Message() << std::setprecision(17) << "F=" << fixed << " M=" << moving);
  const Result<Breakdown> by_rule = BreakdownTheLongWay(fixed, moving);
  if (!by_rule.ok()) {
    EXPECT_EQ(DifferenceBreakdown(fixed, moving).fault(), by_rule.fault());
    return;
  }
  const Breakdown expected = by_rule.value();
  const Breakdown b = testing::OkValue(DifferenceBreakdown(fixed, moving));
  EXPECT_EQ(b.years, expected.years);
  EXPECT_EQ(b.months, expected.months);
  EXPECT_EQ(b.days, expected.days);
  EXPECT_EQ(b.hours, expected.hours);
  EXPECT_EQ(b.minutes, expected.minutes);
  EXPECT_EQ(b.seconds, expected.seconds);
  EXPECT_EQ(b.milliseconds, expected.milliseconds);
}

TEST(DifferenceBreakdownTest, AgreesWithTheRuleTakenStepByStep) {
  // The breakdown keeps the moving moment's date from one calendar step to
  // the next; the rule splits it afresh at every trial. Times of day a
  // hair before midnight (where the split reads the next day) and at 0.999
  // and above (where the kept date gives way to a split) among them, and
  // steps that end on the last days of months.
  std::mt19937_64 random(38590);
  std::uniform_real_distribution<double> anywhere(-693593.0, 2958465.0);
  std::uniform_int_distribution<int> nearby(-1200, 1200);
  const double times[] = {0.0,
                          0.5,
                          0.999,
                          0.9995,
                          1 - 0.4 / 86400000,
                          0.9999999999,
                          1 - 0.6 / 86400000,
                          0.0004 / 86400000};
  std::uniform_int_distribution<size_t> pick(0, std::size(times) - 1);
  for (int k = 0; k < 40000; ++k) {
    const double a = anywhere(random);
    const double b = anywhere(random);
    ExpectBreakdownByTheRule(a, b);
    ExpectBreakdownByTheRule(b, a);
    const double day = std::floor(anywhere(random));
    const double c = Moment(static_cast<int64_t>(day), times[pick(random)]);
    const double d = Moment(static_cast<int64_t>(day) + nearby(random), times[pick(random)]);
    ExpectBreakdownByTheRule(c, d);
    ExpectBreakdownByTheRule(d, c);
    if (HasFailure()) return;
  }
}

TEST(DifferenceBreakdownTest, MomentsAHairBeforeMidnightLandOnTheFixedMoment) {
  // A calendar step reads such a moment as the following day's date.
  const double hair = 0.9999999999;
  const double pairs[][2] = {
      {38960, 38590 + hair},     {38590 + hair, 37000 + hair}, {2, hair},
      {38590 + hair, 38590},     {-693000 - hair, 0 - hair},   {2958464 + hair, 2958000},
      {-693592 - hair, -690000}, {38617, 38589 + hair},
  };
  for (const auto& pair : pairs) {
    ExpectSoundBreakdown(pair[0], pair[1]);
    ExpectSoundBreakdown(pair[1], pair[0]);
  }
}

TEST(DifferenceBreakdownTest, SwappingTheOrderDoesNotRunAway) {
  // The moving moment one day later than the fixed one, and the reverse.
  const Breakdown later = testing::OkValue(DifferenceBreakdown(38590, 38591));
  const Breakdown earlier = testing::OkValue(DifferenceBreakdown(38591, 38590));
  for (const Breakdown& b : {later, earlier}) {
    EXPECT_EQ(b.years + b.months + b.hours + b.minutes + b.seconds + b.milliseconds, 0);
    EXPECT_EQ(b.days, 1);
  }
}

TEST(DifferenceBreakdownTest, CalendarStepLeavingTheCalendarCountsAsPassing) {
  // Fixed 31 December 9999 23:59, moving 1 December 9999: a month step would
  // reach January 10000.
  const Breakdown forward = testing::OkValue(DifferenceBreakdown(2958465 + 1439.0 / 1440, 2958435));
  EXPECT_EQ(forward.months, 0);
  EXPECT_EQ(forward.days, 30);
  EXPECT_EQ(forward.hours, 23);
  EXPECT_EQ(forward.minutes, 59);
  // Fixed 1 January of year 1 at 21:36, moving 31 January of year 1: a
  // month back would reach year 0.
  const Breakdown backward = testing::OkValue(DifferenceBreakdown(-693593.9, -693563));
  EXPECT_EQ(backward.months, 0);
  EXPECT_EQ(backward.days, 30);
  EXPECT_EQ(backward.hours, 21);
  EXPECT_EQ(backward.minutes, 36);
}

TEST(DifferenceBreakdownTest, FailsOutsideTheCalendar) {
  const struct {
    double fixed;
    double moving;
    Fault fault;
  } failures[] = {
      {0, -693594, Fault::kSpanOutside},
      {0, 2958466, Fault::kSpanOutside},
      {2958466, 2958466, Fault::kSpanOutside},
      {0, 1e300, Fault::kSpanOutside},
      // A hair before the midnight that ends 31 December 9999 splits as 10000.
      {0, 2958465.9999999999, Fault::kSpanOutside},
      {0, -693593.9999999999, Fault::kSpanOutside},
      // A fixed moment outside: a calendar step toward it leaves the calendar.
      {3000000, 2958465, Fault::kSpanOutside},
      {-1e12, 0, Fault::kSpanOutside},
      // Years beyond the 64-bit range.
      {1e300, 0, Fault::kOutOfRange},
  };
  for (const auto& c : failures) {
    EXPECT_EQ(DifferenceBreakdown(c.fixed, c.moving).fault(), c.fault)
        << c.fixed << " " << c.moving;
  }
  // ... but with no calendar step to take, the distance is counted.
  const Breakdown near = testing::OkValue(DifferenceBreakdown(2958466.5, 2958465));
  EXPECT_EQ(near.days, 1);
  EXPECT_EQ(near.hours, 12);
}

// The age by the calendar fields that SplitDate gives.
int32_t AgeBySplitDate(double birth, double date) {
  if (date < birth) return -1;
  const CalendarDate b = testing::OkValue(SplitDate(std::trunc(birth)));
  const CalendarDate d = testing::OkValue(SplitDate(std::trunc(date)));
  int32_t age = d.year - b.year;
  if (d.month < b.month || (d.month == b.month && d.day < b.day)) --age;
  return age;
}

TEST(AgeInYearsTest, AgreesWithTheSplitDateOnRandomPairs) {
  std::mt19937_64 random(19700826);
  std::uniform_real_distribution<double> anywhere(-693593.0, 2958465.99);
  for (int k = 0; k < 100000; ++k) {
    const double a = anywhere(random);
    const double b = anywhere(random);
    ASSERT_EQ(testing::OkValue(AgeInYears(a, b)), AgeBySplitDate(a, b)) << a << " " << b;
  }
}

TEST(AgeInYearsTest, BirthdaysAndTheOrder) {
  const double leap_birth = testing::IndependentSerialDay(2004, 2, 29);
  const double birth = testing::IndependentSerialDay(1970, 8, 26) + 23.0 / 24;
  const struct {
    double birth;
    double date;
    int32_t age;
  } cases[] = {
      {leap_birth, static_cast<double>(testing::IndependentSerialDay(2005, 2, 28)), 0},
      {leap_birth, static_cast<double>(testing::IndependentSerialDay(2005, 3, 1)), 1},
      {leap_birth, static_cast<double>(testing::IndependentSerialDay(2008, 2, 29)), 4},
      {birth, static_cast<double>(testing::IndependentSerialDay(2005, 8, 25)), 34},
      {birth, testing::IndependentSerialDay(2005, 8, 26) + 1.0 / 24, 35},
      {birth, birth, 0},
      {birth, birth - 1.0 / 24, -1},
      {birth, birth - 400, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(testing::OkValue(AgeInYears(c.birth, c.date)), c.age) << c.birth << " " << c.date;
  }
}

TEST(AgeInYearsTest, SerialsOutsideTheCalendarStayOrderly) {
  // Below 1 March of year 0 and beyond the 32-bit day range the wrapping
  // day-count arithmetic gives some fixed answer; it never fails or
  // misbehaves.
  EXPECT_TRUE(AgeInYears(-1e15, 1e15).ok());
  EXPECT_TRUE(AgeInYears(-9e18, 9e18).ok());
  EXPECT_TRUE(AgeInYears(-3e6, 5e9).ok());
  EXPECT_EQ(testing::OkValue(AgeInYears(1e300, 0)), -1);  // decided before any truncation
  EXPECT_EQ(AgeInYears(0, 1e300).fault(), Fault::kOutOfRange);
}

}  // namespace
}  // namespace kalendro
