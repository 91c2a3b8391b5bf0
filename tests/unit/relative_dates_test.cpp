// Relative dates as the command line reads them, with "today" from the
// fake platform's clock; the expected dates are written out by hand.
#include "relative_dates.h"

#include <gtest/gtest.h>

#include <string>

#include "core/iso_text.h"
#include "platform/fake_platform.h"

namespace kalendro::cli {
namespace {

// The fake platform's local clock as the command line's clock.
Clock ClockOf(FakePlatform& platform) {
  return Clock{[](const void* context, DayStamp* now) {
                 auto* fake = static_cast<FakePlatform*>(const_cast<void*>(context));
                 const LocalClockReading r = fake->ReadLocalClock();
                 const CalendarDate date{r.year, r.month, r.day};
                 if (!IsValidDate(date)) return false;
                 *now = DayStamp{
                     DayNumberOfDate(date),
                     static_cast<uint32_t>(((r.hour * 60 + r.minute) * 60 + r.second) * 1000 +
                                           r.millisecond)};
                 return true;
               },
               &platform};
}

// The moment as ISO text (its time only when not midnight), or what was
// read when it is no moment.
std::string Read(std::string_view text, FakePlatform& platform) {
  IsoMoment moment;
  switch (ReadMoment(text, ClockOf(platform), &moment)) {
    case MomentRead::kNone:
      return "none";
    case MomentRead::kMalformed:
      return "malformed";
    case MomentRead::kOutside:
      return "outside";
    case MomentRead::kNoClock:
      return "no clock";
    case MomentRead::kMoment:
      break;
  }
  char out[kIsoTextMax];
  return std::string(out, IsoDateTimeText(moment.stamp, IsoTextForm::kShortest, out));
}

struct Case {
  const char* text;
  const char* read;
};

TEST(RelativeDatesTest, StepsFromAGivenBase) {
  FakePlatform platform;  // today is Friday 26 August 2005
  const Case cases[] = {
      // Months and years clamp the day to the month's end.
      {"2026-01-31+1m", "2026-02-28"},
      {"2024-01-31+1m", "2024-02-29"},
      {"2024-03-31-1m", "2024-02-29"},
      {"2024-02-29+1y", "2025-02-28"},
      {"2024-02-29+4y", "2028-02-29"},
      {"2024-02-29-1Y", "2023-02-28"},
      {"2026-12-31+2m", "2027-02-28"},
      {"2026-01-15-13m", "2024-12-15"},
      // Chained steps apply from left to right.
      {"2026-01-31+1m-1d", "2026-02-27"},
      {"2026-01-31-1d+1m", "2026-02-28"},
      {"2026-02-28+1d+1d", "2026-03-02"},
      {"2026-12-25 +1w -2d", "2026-12-30"},
      {"2026-12-31+1d", "2027-01-01"},
      {"2024-02-28+1d", "2024-02-29"},
      {"2026-12-25-52w", "2025-12-26"},
      // The base's time of day stays; ISO's other forms are bases too.
      {"2026-12-25T08:30+2w", "2027-01-08T08:30:00"},
      {"2026-12-25 08:30:15.5+1M", "2027-01-25T08:30:15.500"},
      {"2026-W52-5+1d", "2026-12-26"},
      {"2026-359+0d", "2026-12-25"},
      // The years 1 to 9999 bound every step.
      {"9999-12-31+1d", "outside"},
      {"0001-01-01-1d", "outside"},
      {"9999-12-31-1d", "9999-12-30"},
      {"2026-01-01+99999999d", "outside"},
      {"2026-01-01+8000y", "outside"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text, platform), c.read) << c.text;
}

TEST(RelativeDatesTest, WordsAndStepsCountFromTheClock) {
  FakePlatform platform;
  platform.clock = {2024, 2, 29, 14, 30, 44, 250};  // a Thursday, a leap day
  const Case cases[] = {
      {"today", "2024-02-29"},
      {"TODAY", "2024-02-29"},
      {"now", "2024-02-29T14:30:44.250"},
      {"tomorrow", "2024-03-01"},
      {"Yesterday", "2024-02-28"},
      {"+3d", "2024-03-03"},
      {"-2w", "2024-02-15"},
      {"+1y", "2025-02-28"},
      {"today+1m-1d", "2024-03-28"},
      {"tomorrow+1m", "2024-04-01"},
      {"now+1d", "2024-03-01T14:30:44.250"},
      {"now-1m", "2024-01-29T14:30:44.250"},
      {"next fri", "2024-03-01"},  // steps and weekdays with no base: today at midnight
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text, platform), c.read) << c.text;
}

TEST(RelativeDatesTest, WeekdayWordsFromEachDayOfTheWeek) {
  // From each weekday of the week of 21 December 2026 (Monday to Sunday),
  // as GNU date's -d counts them: "this" is the base day or the next such
  // day, "next" the first after it, "last" the last before it.
  FakePlatform platform;
  struct WeekdayCase {
    const char* base;
    const char* this_fri;
    const char* next_fri;
    const char* last_fri;
  };
  const WeekdayCase cases[] = {
      {"2026-12-21", "2026-12-25", "2026-12-25", "2026-12-18"},
      {"2026-12-22", "2026-12-25", "2026-12-25", "2026-12-18"},
      {"2026-12-23", "2026-12-25", "2026-12-25", "2026-12-18"},
      {"2026-12-24", "2026-12-25", "2026-12-25", "2026-12-18"},
      {"2026-12-25", "2026-12-25", "2027-01-01", "2026-12-18"},
      {"2026-12-26", "2027-01-01", "2027-01-01", "2026-12-25"},
      {"2026-12-27", "2027-01-01", "2027-01-01", "2026-12-25"},
  };
  for (const WeekdayCase& c : cases) {
    const std::string base = c.base;
    EXPECT_EQ(Read(base + " this fri", platform), c.this_fri) << c.base;
    EXPECT_EQ(Read(base + " next friday", platform), c.next_fri) << c.base;
    EXPECT_EQ(Read(base + " LAST Fri", platform), c.last_fri) << c.base;
  }
  // Every weekday from one base day (what `date -d 'next mon'` said on
  // Friday 25 December 2026), the steps after the weekday.
  const Case from_friday[] = {
      {"2026-12-25 next mon", "2026-12-28"},
      {"2026-12-25 next tue", "2026-12-29"},
      {"2026-12-25 next wed", "2026-12-30"},
      {"2026-12-25 next thu", "2026-12-31"},
      {"2026-12-25 next sat", "2026-12-26"},
      {"2026-12-25 next sun", "2026-12-27"},
      {"2026-12-25 last sunday", "2026-12-20"},
      {"2026-12-25 last thursday", "2026-12-24"},
      {"2026-12-25 this sat+1w", "2027-01-02"},
      {"2026-12-25T08:30 next mon", "2026-12-28T08:30:00"},
      {"2026-12-25   next   mon", "2026-12-28"},
  };
  for (const Case& c : from_friday) EXPECT_EQ(Read(c.text, platform), c.read) << c.text;
}

TEST(RelativeDatesTest, OtherTextsAreNoMomentOrMalformed) {
  FakePlatform platform;
  const Case cases[] = {
      // Numbers and words keep their meaning.
      {"", "none"},
      {"20050826", "none"},
      {"-5", "none"},
      {"+3", "none"},
      {"38590.5", "none"},
      {"-1e5", "none"},
      {"WEEKS", "none"},
      {"fri", "none"},
      {"next", "none"},
      {"2005-08-26T12:00+02", "2005-08-26T10:00:00"},  // a zone, no step
      // Written as relative dates, but none of the forms.
      {"+3x", "malformed"},
      {"-2weeks", "malformed"},
      {"today+", "none"},
      {"today+3", "malformed"},
      {"2026-01-31+1q", "malformed"},
      {"2026-02-30+1d", "malformed"},
      {"next friyay", "malformed"},
      {"next 5", "malformed"},
      {"someday+1d", "none"},
  };
  for (const Case& c : cases) EXPECT_EQ(Read(c.text, platform), c.read) << "'" << c.text << "'";
  EXPECT_NE(RelativeDateFault("+3x", MomentRead::kMalformed).find("d, w, m or y"),
            std::string::npos);
  EXPECT_EQ(RelativeDateFault("9999-12-31+1d", MomentRead::kOutside),
            "'9999-12-31+1d' lies outside the years 1 to 9999");
}

TEST(RelativeDatesTest, WeekdayNames) {
  const std::pair<const char*, int> cases[] = {
      {"MON", 1},      {"monday", 1}, {"Tue", 2},   {"WEDNESDAY", 3}, {"thu", 4}, {"fri", 5},
      {"Saturday", 6}, {"SUN", 7},    {"Thurs", 0}, {"mo", 0},        {"", 0},    {"1", 0},
  };
  for (const auto& [name, number] : cases) EXPECT_EQ(WeekdayOfName(name), number) << name;
}

}  // namespace
}  // namespace kalendro::cli
