// NETWORKDAYS and WORKDAY against a plain model of what they count: each
// day of the span looked at in turn, for every weekend form, with lists of
// holidays written as serials and ISO dates; and the ways they fail, with
// what --explain says.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "arith/working_days.h"
#include "result_support.h"
#include "test_support.h"

namespace kalendro {
namespace {

using testing::FakeHost;

// The first and last serial day of the calendar.
constexpr int64_t kFirstSerial = -693593;
constexpr int64_t kLastSerial = 2958465;

// The model's days are serial days: 38590 is Friday 26 August 2005, and a
// serial before 0 stands for the day of its whole part toward zero (-1.25
// is 29 December 1899), as the library reads every serial.
int64_t ModelDayOf(double serial) {
  return static_cast<int64_t>(serial >= 0 ? std::floor(serial) : std::ceil(serial));
}

// 0 = Monday to 6 = Sunday; serial day 0 was a Saturday.
int ModelWeekday(int64_t serial_day) {
  return static_cast<int>(((serial_day + 5) % 7 + 7) % 7);
}

// A weekend as the keywords take it and as the model reads it: the days
// of no work, Monday first.
struct WeekendForm {
  std::string text;
  std::array<bool, 7> off;
};

constexpr bool kOff = true;
constexpr bool kWork = false;

std::vector<WeekendForm> WeekendForms() {
  std::vector<WeekendForm> forms = {
      {"", {kWork, kWork, kWork, kWork, kWork, kOff, kOff}},
      {"1", {kWork, kWork, kWork, kWork, kWork, kOff, kOff}},
      {"2", {kOff, kWork, kWork, kWork, kWork, kWork, kOff}},
      {"3", {kOff, kOff, kWork, kWork, kWork, kWork, kWork}},
      {"4", {kWork, kOff, kOff, kWork, kWork, kWork, kWork}},
      {"5", {kWork, kWork, kOff, kOff, kWork, kWork, kWork}},
      {"6", {kWork, kWork, kWork, kOff, kOff, kWork, kWork}},
      {"7", {kWork, kWork, kWork, kWork, kOff, kOff, kWork}},
      {"11", {kWork, kWork, kWork, kWork, kWork, kWork, kOff}},
      {"12", {kOff, kWork, kWork, kWork, kWork, kWork, kWork}},
      {"13", {kWork, kOff, kWork, kWork, kWork, kWork, kWork}},
      {"14", {kWork, kWork, kOff, kWork, kWork, kWork, kWork}},
      {"15", {kWork, kWork, kWork, kOff, kWork, kWork, kWork}},
      {"16", {kWork, kWork, kWork, kWork, kOff, kWork, kWork}},
      {"17", {kWork, kWork, kWork, kWork, kWork, kOff, kWork}},
  };
  // Masks: none off, the usual one, one working day only, and others
  // whose days off are not next to each other.
  for (const std::string_view mask : {"0000000", "0000011", "1000001", "0101010", "1111110",
                                      "0111111", "1110000", "0010100", "1011011"}) {
    WeekendForm form{std::string(mask), {}};
    for (size_t i = 0; i < 7; ++i) form.off[i] = mask[i] == '1';
    forms.push_back(form);
  }
  return forms;
}

// A holiday list as the keywords take it, and its days for the model.
struct HolidayList {
  std::string text;
  std::set<int64_t> days;
};

bool ModelWorks(int64_t day, const WeekendForm& weekend, const HolidayList& holidays) {
  return !weekend.off[static_cast<size_t>(ModelWeekday(day))] && holidays.days.count(day) == 0;
}

// Each day from the earlier to the later, both counted.
int64_t ModelNetworkDays(int64_t start, int64_t end, const WeekendForm& weekend,
                         const HolidayList& holidays) {
  int64_t count = 0;
  for (int64_t d = std::min(start, end); d <= std::max(start, end); ++d) {
    count += ModelWorks(d, weekend, holidays) ? 1 : 0;
  }
  return start <= end ? count : -count;
}

// A step at a time from the start, not counted; nothing where a step
// leaves the calendar.
std::optional<int64_t> ModelWorkday(int64_t start, int64_t days, const WeekendForm& weekend,
                                    const HolidayList& holidays) {
  int64_t d = start;
  for (int64_t left = days < 0 ? -days : days; left > 0;) {
    d += days > 0 ? 1 : -1;
    if (d < kFirstSerial || d > kLastSerial) return std::nullopt;
    if (ModelWorks(d, weekend, holidays)) --left;
  }
  return d;
}

std::string SerialText(double serial) {
  char text[32];
  const auto end = std::to_chars(text, text + sizeof(text), serial).ptr;
  return std::string(text, end);
}

// The ISO 8601 date of a serial day, from <chrono>: as YYYY-MM-DD, or as
// the ordinal date YYYY-DDD.
std::string IsoDateText(int64_t serial_day, bool ordinal) {
  using namespace std::chrono;
  const sys_days day = testing::kEpoch + days{serial_day};
  const year_month_day date{day};
  char text[16];
  if (ordinal) {
    const auto day_of_year = (day - sys_days{date.year() / January / 1}).count() + 1;
    std::snprintf(text, sizeof(text), "%04d-%03d", static_cast<int>(date.year()),
                  static_cast<int>(day_of_year));
  } else {
    std::snprintf(text, sizeof(text), "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
  }
  return text;
}

std::string Call(FakeHost& host, const std::vector<std::string>& words) {
  const std::string block = testing::Block(words);
  return host.extension().Call(block.data(), block.size());
}

std::string DecimalText(int64_t value) {
  return std::to_string(value);
}

class Cases {
 public:
  explicit Cases(uint64_t seed) : random_(seed) {}

  int64_t Uniform(int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(random_);
  }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  // A serial of the day with a time of day that the millisecond rounding
  // keeps within it; negative serials carry theirs below the day.
  double SerialOf(int64_t day) {
    static constexpr double kFractions[] = {0, 0, 0.25, 0.5, 0.75, 0.999};
    const double fraction = kFractions[Uniform(0, std::size(kFractions) - 1)];
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
  }

  // Holidays around the span from `around` for `span` days: serials with
  // and without fractions, ISO dates, the same day twice, days before the
  // span and after it, runs of days one after another (which push WORKDAY
  // on holiday after holiday), weekend days among them by chance.
  HolidayList Holidays(int64_t around, int64_t span) {
    HolidayList list;
    const int64_t count = Chance(0.2) ? 0 : Uniform(1, 24);
    const auto add = [&](int64_t day) {
      if (day < kFirstSerial || day > kLastSerial) return;
      if (!list.text.empty()) list.text += Chance(0.1) ? "\t" : Chance(0.2) ? "   " : " ";
      if (day >= 1 && Chance(0.4)) {
        list.text += IsoDateText(day, Chance(0.2));
      } else {
        list.text += SerialText(SerialOf(day));
      }
      list.days.insert(day);
    };
    for (int64_t i = 0; i < count; ++i) {
      const int64_t low = std::min(around, around + span) - 10;
      const int64_t high = std::max(around, around + span) + 10;
      const int64_t day = Uniform(low, high);
      add(day);
      if (Chance(0.15)) add(day);  // twice
      if (Chance(0.15)) {
        for (int64_t run = Uniform(1, 12), d = day + 1; run > 0; --run, ++d) add(d);
      }
    }
    if (Chance(0.1)) {
      list.text.insert(0, "  ");
      list.text.push_back(' ');
    }
    return list;
  }

 private:
  std::mt19937_64 random_;
};

// Each weekend form with random spans and holiday lists: most spans of up
// to a few months, some of years, counts of either sign and 0.
TEST(WorkingWeeksTest, NetworkDaysAndWorkdayAgreeWithADayByDayModel) {
  FakeHost host;
  Cases cases(20050826);
  for (const WeekendForm& weekend : WeekendForms()) {
    for (int i = 0; i < 300; ++i) {
      const bool long_span = i % 30 == 0;
      const int64_t reach = long_span ? 12 * 366 : cases.Chance(0.5) ? 15 : 120;
      const double start_serial = cases.SerialOf(cases.Uniform(kFirstSerial, kLastSerial));
      const int64_t start = ModelDayOf(start_serial);
      const double end_serial = cases.SerialOf(
          std::clamp(start + cases.Uniform(-reach, reach), kFirstSerial, kLastSerial));
      const int64_t end = ModelDayOf(end_serial);
      const HolidayList holidays = cases.Holidays(start, end - start);
      const std::string start_text = SerialText(start_serial);
      const std::string end_text = SerialText(end_serial);
      ASSERT_EQ(Call(host, {"NETWORKDAYS", start_text, end_text, weekend.text, holidays.text}),
                DecimalText(ModelNetworkDays(start, end, weekend, holidays)))
          << start_text << " " << end_text << " [" << weekend.text << "] [" << holidays.text << "]";

      // WORKDAY by a count of the same size, and by a fraction of a day
      // more, which is dropped.
      const int64_t days = cases.Chance(0.1) ? 0 : (end - start) / (long_span ? 1 : 2);
      const bool fraction = cases.Chance(0.3);
      const std::string days_text = fraction ? DecimalText(days) + ".7" : DecimalText(days);
      const std::optional<int64_t> reached = ModelWorkday(start, days, weekend, holidays);
      ASSERT_EQ(Call(host, {"WORKDAY", start_text, days_text, weekend.text, holidays.text}),
                reached ? DecimalText(*reached) : "")
          << start_text << " " << days_text << " [" << weekend.text << "] [" << holidays.text
          << "]";
    }
  }
}

// Every weekend form from one end of the calendar to the other, and
// counts that reach the last day exactly and one working day further.
TEST(WorkingWeeksTest, TheWholeCalendarIsCountedAndReachedToItsEnds) {
  FakeHost host;
  const HolidayList holidays{"0001-01-01 9999-12-31 2005-08-26",
                             {kFirstSerial, kLastSerial, 38590}};
  const std::string first = DecimalText(kFirstSerial);
  const std::string last = DecimalText(kLastSerial);
  for (const WeekendForm& weekend : WeekendForms()) {
    for (const HolidayList& list : {HolidayList{}, holidays}) {
      const int64_t all = ModelNetworkDays(kFirstSerial, kLastSerial, weekend, list);
      ASSERT_EQ(Call(host, {"NETWORKDAYS", first, last, weekend.text, list.text}), DecimalText(all))
          << weekend.text;
      ASSERT_EQ(Call(host, {"NETWORKDAYS", last, first, weekend.text, list.text}),
                DecimalText(-all))
          << weekend.text;
      // From the first day, which is not counted, to the last working
      // day; a working day further leaves the calendar.
      const bool first_works = ModelWorks(kFirstSerial, weekend, list);
      const int64_t after_first = all - (first_works ? 1 : 0);
      int64_t last_working = kLastSerial;
      while (!ModelWorks(last_working, weekend, list)) --last_working;
      ASSERT_EQ(Call(host, {"WORKDAY", first, DecimalText(after_first), weekend.text, list.text}),
                DecimalText(last_working))
          << weekend.text;
      ASSERT_EQ(
          Call(host, {"WORKDAY", first, DecimalText(after_first + 1), weekend.text, list.text}), "")
          << weekend.text;
      const bool last_works = ModelWorks(kLastSerial, weekend, list);
      const int64_t before_last = all - (last_works ? 1 : 0);
      int64_t first_working = kFirstSerial;
      while (!ModelWorks(first_working, weekend, list)) ++first_working;
      ASSERT_EQ(Call(host, {"WORKDAY", last, DecimalText(-before_last), weekend.text, list.text}),
                DecimalText(first_working))
          << weekend.text;
      ASSERT_EQ(
          Call(host, {"WORKDAY", last, DecimalText(-before_last - 1), weekend.text, list.text}), "")
          << weekend.text;
    }
  }
}

// A working day moved by the working days from it to a later working day,
// less one (the start is not counted by WORKDAY, the end is by
// NETWORKDAYS), lands on that later day, whatever holidays lie between.
TEST(WorkingWeeksTest, WorkdayUndoesNetworkDays) {
  FakeHost host;
  Cases cases(1125066644);
  const std::vector<WeekendForm> weekends = WeekendForms();
  for (int i = 0; i < 2000; ++i) {
    const WeekendForm& weekend = weekends[static_cast<size_t>(i) % weekends.size()];
    const int64_t start = cases.Uniform(1, 2900000);
    const int64_t end = start + cases.Uniform(1, 400);
    const HolidayList holidays = cases.Holidays(start, end - start);
    if (!ModelWorks(start, weekend, holidays) || !ModelWorks(end, weekend, holidays)) continue;
    const std::string count = Call(
        host, {"NETWORKDAYS", DecimalText(start), DecimalText(end), weekend.text, holidays.text});
    const int64_t days = std::stoll(count) - 1;
    ASSERT_EQ(
        Call(host, {"WORKDAY", DecimalText(start), DecimalText(days), weekend.text, holidays.text}),
        DecimalText(end))
        << start << " " << end << " [" << weekend.text << "] [" << holidays.text << "]";
    ASSERT_EQ(
        Call(host, {"WORKDAY", DecimalText(end), DecimalText(-days), weekend.text, holidays.text}),
        DecimalText(start))
        << start << " " << end << " [" << weekend.text << "] [" << holidays.text << "]";
  }
}

// The holidays' room holds 256 items, duplicates counted as given; the
// days are those of the distinct items.
TEST(WorkingWeeksTest, AHolidayListHoldsAtMost256Items) {
  FakeHost host;
  std::string full;
  for (int i = 0; i < 256; ++i) full.append(i == 0 ? "" : " ").append(DecimalText(38593 + i % 4));
  // Monday 29 August 2005 to Thursday 1 September, each many times.
  EXPECT_EQ(Call(host, {"NETWORKDAYS", "38590", "38597", "", full}), "2");
  EXPECT_EQ(Call(host, {"NETWORKDAYS", "38590", "38597", "", full + " 38593"}), "");
  EXPECT_EQ(host.FailureText({"NETWORKDAYS", "38590", "38597", "", full + " 38593"}),
            "more than 256 holidays or 8 regions");
  EXPECT_EQ(host.last_fault(), Fault::kTooManyHolidays);
  // 256 working days in a row, each a holiday: the day after them.
  std::string run;
  for (int i = 0; i < 256; ++i) run.append(i == 0 ? "" : " ").append(DecimalText(46000 + i));
  EXPECT_EQ(Call(host, {"WORKDAY", "45999", "1", "0000000", run}), "46256");
  EXPECT_EQ(Call(host, {"WORKDAY", "46256", "-1", "0000000", run}), "45999");
  EXPECT_EQ(Call(host, {"NETWORKDAYS", "45999", "46256", "0000000", run}), "2");
}

TEST(WorkingWeeksTest, FailuresSayWhatWasWrong) {
  const struct {
    std::initializer_list<std::string_view> call;
    Fault fault;
    std::string_view message;
  } cases[] = {
      {{"NETWORKDAYS", "38590", "38597", "0000012"},
       Fault::kNotAWeekend,
       "'0000012' is no weekend (1 to 7 or 11 to 17, or seven 0s and 1s from Monday to Sunday, "
       "1 for a day of no work, such as 0000011)"},
      {{"NETWORKDAYS", "38590", "38597", "8"}, Fault::kNotAWeekend, ""},
      {{"NETWORKDAYS", "38590", "38597", "10"}, Fault::kNotAWeekend, ""},
      {{"NETWORKDAYS", "38590", "38597", "18"}, Fault::kNotAWeekend, ""},
      {{"NETWORKDAYS", "38590", "38597", "0"}, Fault::kNotAWeekend, ""},
      {{"NETWORKDAYS", "38590", "38597", "01"}, Fault::kNotAWeekend, ""},
      {{"NETWORKDAYS", "38590", "38597", " 1"}, Fault::kNotAWeekend, ""},
      {{"NETWORKDAYS", "38590", "38597", "1.0"}, Fault::kNotAWeekend, ""},
      {{"NETWORKDAYS", "38590", "38597", "000011"}, Fault::kNotAWeekend, ""},
      {{"NETWORKDAYS", "38590", "38597", "00000110"}, Fault::kNotAWeekend, ""},
      {{"NETWORKDAYS", "38590", "38597", "SATSUN"}, Fault::kNotAWeekend, ""},
      {{"WORKDAY", "38590", "1", "0000021"}, Fault::kNotAWeekend, ""},
      {{"NETWORKDAYS", "38590", "38597", "1111111"},
       Fault::kNoWorkingDay,
       "'1111111' leaves no working day in the week"},
      {{"WORKDAY", "38590", "1", "1111111"}, Fault::kNoWorkingDay, ""},
      {{"NETWORKDAYS", "38590", "38597", "", "38593 Xmas"},
       Fault::kNotAHoliday,
       "'Xmas' is no holiday (a serial, an ISO 8601 date or a region's code, such as 46381, "
       "2026-12-25 or DE-BY)"},
      // Written as a code is, but no region: the nearest codes, as
      // ISHOLIDAY names them.
      {{"WORKDAY", "38590", "1", "", "DE-BY DE-XX"},
       Fault::kUnknownRegion,
       "'DE-XX' is no region of the holiday tables; did you mean DE-BB, DE-BE, DE-BW or DE-BY?"},
      {{"NETWORKDAYS", "38590", "38597", "", "38593 XY"}, Fault::kUnknownRegion, ""},
      {{"NETWORKDAYS", "38590", "38597", "", "us-ca9"}, Fault::kUnknownRegion, ""},
      {{"NETWORKDAYS", "38590", "38597", "", "DE-"}, Fault::kNotAHoliday, ""},
      {{"NETWORKDAYS", "38590", "38597", "", "DE-BYERN"}, Fault::kNotAHoliday, ""},
      {{"NETWORKDAYS", "38590", "38597", "", "D"}, Fault::kNotAHoliday, ""},
      {{"NETWORKDAYS", "38590", "38597", "", "DE_BY"}, Fault::kNotAHoliday, ""},
      {{"NETWORKDAYS", "38590", "38597", "", "Christmas"}, Fault::kNotAHoliday, ""},
      // Nine regions, each once, are one too many; one region nine times
      // is one.
      {{"NETWORKDAYS", "38590", "38597", "", "DE AT CH FR IT ES US GB JP"},
       Fault::kTooManyHolidays,
       "more than 256 holidays or 8 regions"},
      {{"WORKDAY", "38590", "1", "", "DE AT CH FR IT ES US GB JP"}, Fault::kTooManyHolidays, ""},
      {{"WORKDAY", "38590", "1", "", "2026-12-25T10:00"}, Fault::kNotAHoliday, ""},
      {{"WORKDAY", "38590", "1", "", "2026-02-29"}, Fault::kNotAHoliday, ""},
      {{"WORKDAY", "38590", "1", "", "38593,5"}, Fault::kNotAHoliday, ""},
      {{"WORKDAY", "38590", "1", "", "38593;38594"}, Fault::kNotAHoliday, ""},
      {{"NETWORKDAYS", "38590", "38597", "", "20261225"},
       Fault::kOutsideYears,
       "'20261225' lies outside the years 1 to 9999"},
      {{"NETWORKDAYS", "38590", "38597", "", "-693594"}, Fault::kOutsideYears, ""},
      {{"NETWORKDAYS", "38590", "2958466"}, Fault::kOutsideYears, ""},
      {{"NETWORKDAYS", "-693594", "38590"}, Fault::kOutsideYears, ""},
      {{"NETWORKDAYS", "", "38590"}, Fault::kNotAFloat, "'' is not a valid floating point value"},
      {{"WORKDAY", "2958466", "0"}, Fault::kOutsideYears, ""},
      {{"WORKDAY", "2958465", "1"},
       Fault::kDayReachedOutside,
       "the date reached lies outside the years 1 to 9999"},
      {{"WORKDAY", "-693593", "-1"}, Fault::kDayReachedOutside, ""},
      {{"WORKDAY", "38590", "1e300"}, Fault::kDayReachedOutside, ""},
      {{"WORKDAY", "38590", "-1e300"}, Fault::kDayReachedOutside, ""},
      {{"WORKDAY", "38590", "2147483647", "1000000"}, Fault::kDayReachedOutside, ""},
      {{"WORKDAY", "38590", ""}, Fault::kNotAFloat, "'' is not a valid floating point value"},
      {{"WORKDAY", "38590", "1x"}, Fault::kNotAFloat, ""},
  };
  for (const auto& [call, fault, message] : cases) {
    FakeHost host;
    const std::string text = host.FailureText(call);
    EXPECT_EQ(host.last_fault(), fault) << *call.begin() << " " << call.begin()[2];
    if (!message.empty()) {
      EXPECT_EQ(text, message);
    }
  }
}

// The operations themselves, on the week codes and the set the keyword
// layer makes: what the parameters hand them.
TEST(WorkingWeeksTest, WeekendCodesAndHolidaySets) {
  for (int code = -1; code <= 20; ++code) {
    const Result<WorkingWeek> week = WeekendOfCode(code);
    const bool known = (code >= 1 && code <= 7) || (code >= 11 && code <= 17);
    ASSERT_EQ(week.ok(), known) << code;
    if (known) {
      EXPECT_EQ(std::popcount(unsigned{week.value().weekend}), code <= 7 ? 2 : 1) << code;
    }
  }
  EXPECT_EQ(WeekendOfCode(1).value().weekend, kSaturdaySunday.weekend);
  EXPECT_EQ(WeekendOfDays(0x7F).fault(), Fault::kNoWorkingDay);
  EXPECT_EQ(testing::OkValue(WeekendOfDays(0x3F)).weekend, 0x3F);

  int32_t days[] = {732190, 732186, 732190, 5, 732186, 5};
  const HolidaySet set = SortedHolidays(days);
  EXPECT_EQ(std::vector<int32_t>(set.days.begin(), set.days.end()),
            (std::vector<int32_t>{5, 732186, 732190}));
  EXPECT_TRUE(SortedHolidays({}).days.empty());
}

}  // namespace
}  // namespace kalendro
