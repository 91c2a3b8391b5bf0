// NETWORKDAYS and WORKDAY with region codes in the list of holidays,
// against a model that looks at each day in turn and asks ISHOLIDAY of
// every region listed: for every weekend form, regions with substitute
// days, spans within a year, across years, over the tables' whole years
// and beyond them, both ways, with dates of their own mixed in.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "test_support.h"

namespace kalendro {
namespace {

using testing::FakeHost;

constexpr int64_t kFirstSerial = -693593;  // 1 January 1
constexpr int64_t kLastSerial = 2958465;   // 31 December 9999
constexpr int64_t k1969 = 25204;           // 1 January 1969
constexpr int64_t k2101End = 73780;        // 31 December 2101

std::string Call(FakeHost& host, const std::vector<std::string>& words) {
  const std::string block = testing::Block(words);
  return host.extension().Call(block.data(), block.size());
}

// 0 = Monday; serial 0 was a Saturday.
size_t WeekdayOf(int64_t serial) {
  return static_cast<size_t>(((serial + 5) % 7 + 7) % 7);
}

// The weekend forms: every code, and masks with days off apart.
struct WeekendForm {
  std::string text;
  std::array<bool, 7> off{};
};
std::vector<WeekendForm> WeekendForms() {
  std::vector<WeekendForm> forms;
  const auto add = [&](std::string text, std::string_view mask) {
    WeekendForm form{std::move(text), {}};
    for (size_t i = 0; i < 7; ++i) form.off[i] = mask[i] == '1';
    forms.push_back(form);
  };
  add("", "0000011");
  const char* const two_day[] = {"0000011", "1000001", "1100000", "0110000",
                                 "0011000", "0001100", "0000110"};
  for (int code = 1; code <= 7; ++code) add(std::to_string(code), two_day[code - 1]);
  const char* const one_day[] = {"0000001", "1000000", "0100000", "0010000",
                                 "0001000", "0000100", "0000010"};
  for (int code = 11; code <= 17; ++code) add(std::to_string(code), one_day[code - 11]);
  for (const char* mask : {"0000000", "0101010", "1111110", "0111111", "1011011"}) add(mask, mask);
  return forms;
}

// ISHOLIDAY's answers, asked once for each region and day.
class HolidayModel {
 public:
  explicit HolidayModel(FakeHost& host) : host_(host) {}

  bool IsHoliday(const std::string& region, int64_t serial) {
    std::map<int64_t, bool>& days = known_[region];
    const auto found = days.find(serial);
    if (found != days.end()) return found->second;
    const std::string answer = Call(host_, {"ISHOLIDAY", std::to_string(serial), region});
    EXPECT_TRUE(answer == "1" || answer.empty()) << region << " " << serial;
    return days[serial] = answer == "1";
  }

 private:
  FakeHost& host_;
  std::map<std::string, std::map<int64_t, bool>> known_;
};

// A list of holidays: its text, its regions and its own dates.
struct ListCase {
  std::string text;
  std::vector<std::string> regions;
  std::set<int64_t> dates;
};

class Model {
 public:
  explicit Model(FakeHost& host) : holidays_(host) {}

  bool Works(int64_t serial, const WeekendForm& weekend, const ListCase& list) {
    if (weekend.off[WeekdayOf(serial)] || list.dates.count(serial) != 0) return false;
    for (const std::string& region : list.regions) {
      if (holidays_.IsHoliday(region, serial)) return false;
    }
    return true;
  }
  int64_t NetworkDays(int64_t start, int64_t end, const WeekendForm& weekend,
                      const ListCase& list) {
    int64_t n = 0;
    for (int64_t d = std::min(start, end); d <= std::max(start, end); ++d) {
      n += Works(d, weekend, list) ? 1 : 0;
    }
    return start <= end ? n : -n;
  }
  std::optional<int64_t> Workday(int64_t start, int64_t days, const WeekendForm& weekend,
                                 const ListCase& list) {
    int64_t d = start;
    for (int64_t left = days < 0 ? -days : days; left > 0;) {
      d += days > 0 ? 1 : -1;
      if (d < kFirstSerial || d > kLastSerial) return std::nullopt;
      if (Works(d, weekend, list)) --left;
    }
    return d;
  }

 private:
  HolidayModel holidays_;
};

std::string Answer(const std::optional<int64_t>& value) {
  return value ? std::to_string(*value) : "";
}

// The regions with substitute days (US, GB-ENG, AU-NSW, JP, NZ), one with
// many holidays of its own (DE-BY), and codes in other letter cases.
const std::vector<std::string> kRegions = {"US", "GB-ENG", "AU-NSW", "JP", "NZ", "DE-BY"};

class Lists {
 public:
  explicit Lists(uint64_t seed) : random_(seed) {}
  int64_t Uniform(int64_t low, int64_t high) {
    return std::uniform_int_distribution<int64_t>(low, high)(random_);
  }
  bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }

  // One to three regions (now and then one twice, in another case), and
  // by chance dates of the span's own, some of them the regions' holidays
  // (1 January, 25 December) and some given twice.
  ListCase Make(int64_t low, int64_t high) {
    ListCase list;
    const int64_t regions = Uniform(1, 3);
    for (int64_t i = 0; i < regions; ++i) {
      const std::string& region = kRegions[static_cast<size_t>(Uniform(0, kRegions.size() - 1))];
      list.regions.push_back(region);
      Put(list, Chance(0.3) ? Lower(region) : region);
      if (Chance(0.1)) Put(list, Lower(region));
    }
    if (Chance(0.5)) {
      for (int64_t i = Uniform(1, 6); i > 0; --i) {
        const int64_t day = Uniform(low - 3, high + 3);
        list.dates.insert(day);
        Put(list, std::to_string(day));
        if (Chance(0.2)) Put(list, std::to_string(day));
      }
    }
    return list;
  }

 private:
  static std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
  }
  void Put(ListCase& list, const std::string& item) {
    if (!list.text.empty()) list.text += Chance(0.2) ? "\t" : " ";
    list.text += item;
  }
  std::mt19937_64 random_;
};

// Spans within a year, across the turn of a year, and of many years, in
// either order, within the years the model has asked about.
TEST(RegionHolidayCountsTest, NetworkDaysAgreesWithTheModel) {
  FakeHost host;
  Model model(host);
  Lists lists(20260101);
  for (const WeekendForm& weekend : WeekendForms()) {
    for (int i = 0; i < 60; ++i) {
      const int64_t reach = i % 3 == 0 ? 40 : i % 3 == 1 ? 800 : 12000;
      int64_t start = lists.Uniform(k1969, k2101End);
      if (i % 5 == 0) start = start - start % 365 + 360;  // near a year's end
      const int64_t end = std::clamp(start + lists.Uniform(-reach, reach), k1969, k2101End);
      const ListCase list = lists.Make(std::min(start, end), std::max(start, end));
      ASSERT_EQ(Call(host, {"NETWORKDAYS", std::to_string(start), std::to_string(end), weekend.text,
                            list.text}),
                std::to_string(model.NetworkDays(start, end, weekend, list)))
          << start << " " << end << " [" << weekend.text << "] [" << list.text << "]";
    }
  }
}

// 1970 to 2100 whole, each region alone and all together, both ways.
TEST(RegionHolidayCountsTest, TheTablesYearsAreCountedWhole) {
  FakeHost host;
  Model model(host);
  const int64_t first = 25569;  // 1 January 1970
  const int64_t last = 73415;   // 31 December 2100
  std::vector<ListCase> lists;
  for (const std::string& region : kRegions) lists.push_back({region, {region}, {}});
  lists.push_back(
      {"US GB-ENG AU-NSW JP NZ DE-BY 25569 73415 40000", kRegions, {25569, 73415, 40000}});
  for (const WeekendForm& weekend : WeekendForms()) {
    for (const ListCase& list : lists) {
      const int64_t all = model.NetworkDays(first, last, weekend, list);
      ASSERT_EQ(Call(host, {"NETWORKDAYS", std::to_string(first), std::to_string(last),
                            weekend.text, list.text}),
                std::to_string(all))
          << weekend.text << " " << list.text;
      ASSERT_EQ(Call(host, {"NETWORKDAYS", std::to_string(last), std::to_string(first),
                            weekend.text, list.text}),
                std::to_string(-all))
          << weekend.text << " " << list.text;
    }
  }
}

// WORKDAY by counts of either sign and 0, short and of years, from days
// near a year's turn too.
TEST(RegionHolidayCountsTest, WorkdayAgreesWithTheModel) {
  FakeHost host;
  Model model(host);
  Lists lists(46380);
  for (const WeekendForm& weekend : WeekendForms()) {
    for (int i = 0; i < 40; ++i) {
      const int64_t reach = i % 4 == 0 ? 5 : i % 4 == 1 ? 300 : i % 4 == 2 ? 3000 : 9000;
      int64_t start = lists.Uniform(k1969 + 13000, k2101End - 13000);
      if (i % 5 == 0) start = start - start % 365 + 364;
      const int64_t days = i % 10 == 9 ? 0 : lists.Uniform(-reach, reach);
      const ListCase list = lists.Make(start - reach * 2, start + reach * 2);
      ASSERT_EQ(Call(host, {"WORKDAY", std::to_string(start), std::to_string(days), weekend.text,
                            list.text}),
                Answer(model.Workday(start, days, weekend, list)))
          << start << " " << days << " [" << weekend.text << "] [" << list.text << "]";
    }
  }
}

// Beyond the tables' years the rules hold on, as ISHOLIDAY answers: years
// around 3000, the calendar's first and last years (the walk leaving it
// fails), and a span longer than the years a thread keeps counts of
// (512), counted in parts.
TEST(RegionHolidayCountsTest, YearsBeyondTheTablesCountAsIsHolidayMarksThem) {
  FakeHost host;
  Model model(host);
  const WeekendForm usual{"", {false, false, false, false, false, true, true}};
  const WeekendForm friday_saturday{"7", {false, false, false, false, true, true, false}};
  struct Span {
    int64_t start;
    int64_t end;
  };
  const Span spans[] = {
      {398117, 405785},                    // 2990 to 3010
      {kFirstSerial, kFirstSerial + 800},  // the years 1 to 3
      {kLastSerial - 800, kLastSerial},    // 9997 to 9999
      {-182619, k2101End},                 // 1400 to 2101, 702 years
  };
  for (const Span& span : spans) {
    for (const WeekendForm* weekend : {&usual, &friday_saturday}) {
      for (const ListCase& list :
           {ListCase{"GB-ENG", {"GB-ENG"}, {}}, ListCase{"JP us", {"JP", "us"}, {}}}) {
        ASSERT_EQ(Call(host, {"NETWORKDAYS", std::to_string(span.start), std::to_string(span.end),
                              weekend->text, list.text}),
                  std::to_string(model.NetworkDays(span.start, span.end, *weekend, list)))
            << span.start << " " << span.end << " " << list.text;
        const int64_t count = model.NetworkDays(span.start, span.end, *weekend, list);
        const bool start_works = model.Works(span.start, *weekend, list);
        const bool end_works = model.Works(span.end, *weekend, list);
        // Across the whole span to its last working day, and back to the
        // first; a working day further leaves the calendar at its ends.
        ASSERT_EQ(
            Call(host, {"WORKDAY", std::to_string(span.start),
                        std::to_string(count - (start_works ? 1 : 0)), weekend->text, list.text}),
            Answer(model.Workday(span.start, count - (start_works ? 1 : 0), *weekend, list)))
            << span.start << " " << list.text;
        ASSERT_EQ(
            Call(host, {"WORKDAY", std::to_string(span.end),
                        std::to_string(-(count - (end_works ? 1 : 0))), weekend->text, list.text}),
            Answer(model.Workday(span.end, -(count - (end_works ? 1 : 0)), *weekend, list)))
            << span.end << " " << list.text;
      }
    }
  }
  EXPECT_EQ(Call(host, {"WORKDAY", std::to_string(kLastSerial - 800), "600", "", "GB-ENG"}), "");
  EXPECT_EQ(Call(host, {"WORKDAY", std::to_string(kFirstSerial + 800), "-600", "", "GB-ENG"}), "");
}

// The counts a thread keeps grow down and up from the years first asked
// for, and start afresh where that would hold more than 512 years: a
// sequence of spans of one list that takes each of those ways, and a
// second and third list in between that take the slots over.
TEST(RegionHolidayCountsTest, TheKeptCountsGrowAndStartAfresh) {
  FakeHost host;
  Model model(host);
  const WeekendForm usual{"", {false, false, false, false, false, true, true}};
  struct Step {
    const char* list;
    int first_year;
    int last_year;
  };
  const Step steps[] = {
      {"NZ", 2000, 2001}, {"NZ", 1990, 1991},     {"NZ", 2009, 2012}, {"NZ", 1985, 2020},
      {"JP", 2000, 2003}, {"AU-NSW", 2000, 2003}, {"NZ", 2400, 2402}, {"NZ", 1995, 1996},
      {"NZ", 1989, 2006}, {"NZ", 1700, 1702},     {"NZ", 1690, 1701},
  };
  // The serial of 1 January of a year, by the proleptic Gregorian calendar
  // (1 January 1900 is serial 2).
  const auto january_first = [](int64_t year) {
    const auto days_before = [](int64_t y) {
      --y;
      return y * 365 + y / 4 - y / 100 + y / 400;
    };
    return days_before(year) - days_before(1900) + 2;
  };
  for (const Step& step : steps) {
    const ListCase list{step.list, {step.list}, {}};
    // From 10 January of the first year to 20 December of the last.
    const int64_t start = january_first(step.first_year) + 9;
    const int64_t end = january_first(step.last_year + 1) - 12;
    ASSERT_EQ(
        Call(host, {"NETWORKDAYS", std::to_string(start), std::to_string(end), "", step.list}),
        std::to_string(model.NetworkDays(start, end, usual, list)))
        << step.list << " " << step.first_year << " " << step.last_year;
  }
}

// Days the list gives that are the regions' holidays too, and days two
// regions share, count once; a region's holiday on the weekend counts
// for nothing. Monday 21 to Monday 28 December 2026: six weekdays;
// Christmas on the Friday, Boxing Day on the Saturday (GB-ENG and AU-NSW
// observe it on the Monday, DE not).
TEST(RegionHolidayCountsTest, ADayIsTakenOffOnce) {
  FakeHost host;
  struct Case {
    const char* holidays;
    const char* answer;
  };
  const Case cases[] = {
      {"", "6"},
      {"US", "5"},
      {"DE", "5"},
      {"GB-ENG", "4"},
      {"GB-ENG 46381 2026-12-25 46384", "4"},
      {"GB-ENG AU-NSW", "4"},
      {"GB-ENG DE US gb-eng", "4"},
      {"46382 DE", "5"},  // Saturday the 26th
      {"gb-eng 46380", "3"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Call(host, {"NETWORKDAYS", "46377", "46384", "", c.holidays}), c.answer)
        << c.holidays;
    EXPECT_EQ(Call(host, {"NETWORKDAYS", "46384", "46377", "", c.holidays}),
              std::to_string(-std::stoi(c.answer)))
        << c.holidays;
  }
}

}  // namespace
}  // namespace kalendro
