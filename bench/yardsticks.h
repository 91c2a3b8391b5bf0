// Yardsticks: the bare minimum of the work two keyword calls do, written
// with the standard library, so that the cost of a whole FuncProc call can
// be read against them. Shared by the Google Benchmark targets and the
// callgrind driver, so both measure the same code.
#ifndef KALENDRO_BENCH_YARDSTICKS_H_
#define KALENDRO_BENCH_YARDSTICKS_H_

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace kalendro::bench {

// The ISO 8601 week of the date in three decimal texts, written to `out`:
// three std::from_chars reads, a validation of the fields, the week from
// the day of the year and the weekday of 1 January, std::to_chars.
// Returns the length written, 0 for texts that are no valid date.
inline size_t WeekNoYardstick(std::string_view year_text, std::string_view month_text,
                              std::string_view day_text, char* out) {
  int year = 0;
  int month = 0;
  int day = 0;
  const auto read = [](std::string_view text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
  };
  if (!read(year_text, year) || !read(month_text, month) || !read(day_text, day)) return 0;
  const auto leap = [](int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; };
  static constexpr int kDaysBefore[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
  static constexpr int kLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1) return 0;
  if (day > kLength[month] + (month == 2 && leap(year))) return 0;
  const int day_of_year = kDaysBefore[month] + (month > 2 && leap(year)) + day;  // 1..366
  // Weekday of 1 January, 0 = Monday: day 1 of year 1 is a Monday.
  const int before = year - 1;
  const int january_first = (before * 365 + before / 4 - before / 100 + before / 400) % 7;
  int week = (day_of_year + january_first + 6) / 7 - (january_first > 3 ? 1 : 0);
  if (week == 0) {
    // The last week of the previous year: 53 when that year's 1 January
    // was a Thursday, or a Wednesday in a leap year.
    const int previous_first = (january_first + 6 - leap(before)) % 7;
    week = previous_first == 3 || (previous_first == 2 && leap(before)) ? 53 : 52;
  } else if (week == 53) {
    // Week 1 of the next year unless this year has 53 weeks.
    if (!(january_first == 3 || (january_first == 2 && leap(year)))) week = 1;
  }
  return static_cast<size_t>(std::to_chars(out, out + 3, week).ptr - out);
}

// The distance in days between two serials in decimal texts (the span has
// no sign), in the 15-digit general form: two std::from_chars reads, a
// subtraction, std::to_chars. Returns the length written, 0 for a text
// that is no number.
inline size_t DiffDaysYardstick(std::string_view first_text, std::string_view second_text,
                                char* out) {
  double first = 0;
  double second = 0;
  const auto read = [](std::string_view text, double& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
  };
  if (!read(first_text, first) || !read(second_text, second)) return 0;
  const double difference = first >= second ? first - second : second - first;
  return static_cast<size_t>(
      std::to_chars(out, out + 32, difference, std::chars_format::general, 15).ptr - out);
}

// A fixed set of inputs, the same for the library and the yardsticks.
struct DateTexts {
  char year[8];
  char month[4];
  char day[4];
};

struct SerialTexts {
  char first[24];
  char second[24];
};

inline constexpr size_t kInputCount = 1024;

// Valid dates from 1900 to 2099, spread by a fixed generator.
inline void MakeDates(DateTexts (&dates)[kInputCount]) {
  uint32_t state = 20050826;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  static constexpr int kLength[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (DateTexts& date : dates) {
    const int year = 1900 + static_cast<int>(next() % 200);
    const int month = 1 + static_cast<int>(next() % 12);
    const int day = 1 + static_cast<int>(next() % static_cast<uint32_t>(kLength[month]));
    *std::to_chars(date.year, date.year + 7, year).ptr = '\0';
    *std::to_chars(date.month, date.month + 3, month).ptr = '\0';
    *std::to_chars(date.day, date.day + 3, day).ptr = '\0';
  }
}

// Serials of 1900 to 2099 with a time of day, written with up to ten
// fraction digits.
inline void MakeSerials(SerialTexts (&serials)[kInputCount]) {
  uint32_t state = 38590;
  const auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  const auto write = [&](char* out) {
    const double serial = 1.0 + static_cast<double>(next() % 73000) +
                          static_cast<double>(next() % 86400000) / 86400000.0;
    *std::to_chars(out, out + 23, serial, std::chars_format::fixed, 10).ptr = '\0';
  };
  for (SerialTexts& pair : serials) {
    write(pair.first);
    write(pair.second);
  }
}

}  // namespace kalendro::bench

#endif  // KALENDRO_BENCH_YARDSTICKS_H_
