// Core keyword calls through the FuncProc path, each beside a yardstick
// that does the bare minimum of the same work: walk the argument block,
// parse the integers with std::from_chars, compute with <chrono>, and
// write the answer with std::to_chars. The ratio of a pair is what the
// call protocol, the text rules and the arithmetic model cost on top.
#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

#include "bench_support.h"
#include "boundary/extension.h"
#include "platform/fake_platform.h"

namespace kalendro {
namespace {

namespace chr = std::chrono;

constexpr chr::sys_days kEpoch = chr::year{1899} / chr::December / 30;

using bench::Block;

// As a host calls FuncProc: no block size.
void RunCall(benchmark::State& state, std::initializer_list<const char*> words) {
  bench::RunCall(state, words, /*sized=*/false);
}

// The yardstick's argument walk: the next NUL-terminated string.
struct Walk {
  const char* at;
  std::string_view Next() {
    const std::string_view word(at, std::strlen(at));
    at += word.size() + 1;
    return word;
  }
};

template <typename Int>
bool ParseWord(std::string_view word, Int& value) {
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  return error == std::errc() && end == word.data() + word.size();
}

// The yardstick's result buffer, written as FuncProc writes its own.
char yardstick_answer[512];

const char* AnswerDouble(double value) {
  char* end =
      std::to_chars(yardstick_answer, yardstick_answer + 511, value, std::chars_format::general, 15)
          .ptr;
  *end = '\0';
  return yardstick_answer;
}

// Year, month and day texts as a chrono date; false when they are no date.
bool ParseDate(Walk& walk, chr::year_month_day& date) {
  int y = 0;
  unsigned m = 0;
  unsigned d = 0;
  if (!ParseWord(walk.Next(), y) || !ParseWord(walk.Next(), m) || !ParseWord(walk.Next(), d)) {
    return false;
  }
  date = chr::year{y} / chr::month{m} / chr::day{d};
  return date.ok();
}

// Seven field texts as a serial date-time; false when they are none.
bool ParseDateTime(Walk& walk, double& serial) {
  chr::year_month_day date;
  if (!ParseDate(walk, date)) return false;
  unsigned h = 0;
  unsigned mi = 0;
  unsigned s = 0;
  unsigned ms = 0;
  if (!ParseWord(walk.Next(), h) || !ParseWord(walk.Next(), mi) || !ParseWord(walk.Next(), s) ||
      !ParseWord(walk.Next(), ms) || h > 23 || mi > 59 || s > 59 || ms > 999) {
    return false;
  }
  const double time = ((h * 60 + mi) * 60 + s) * 1000 + ms;
  serial = static_cast<double>((chr::sys_days{date} - kEpoch).count()) + time / 86400000;
  return true;
}

const char* YardstickWeekNo(const char* block) {
  Walk walk{block};
  walk.Next();  // the keyword
  chr::year_month_day date;
  if (!ParseDate(walk, date)) return "";
  // The ISO week belongs to the year of its Thursday.
  const chr::sys_days days{date};
  const chr::sys_days thursday = days - (chr::weekday{days} - chr::Thursday);
  const chr::sys_days new_year = chr::year_month_day{thursday}.year() / chr::January / 1;
  const auto week = (thursday - new_year).count() / 7 + 1;
  char* end = std::to_chars(yardstick_answer, yardstick_answer + 511, week).ptr;
  *end = '\0';
  return yardstick_answer;
}

const char* YardstickEncodeDateTime(const char* block) {
  Walk walk{block};
  walk.Next();
  double serial = 0;
  if (!ParseDateTime(walk, serial)) return "";
  return AnswerDouble(serial);
}

const char* YardstickJulian(const char* block) {
  Walk walk{block};
  walk.Next();
  double serial = 0;
  if (!ParseDateTime(walk, serial)) return "";
  return AnswerDouble(serial + 2415018.5);
}

const char* YardstickUnixToDateTime(const char* block) {
  Walk walk{block};
  walk.Next();
  int64_t seconds = 0;
  if (!ParseWord(walk.Next(), seconds)) return "";
  return AnswerDouble(static_cast<double>(seconds) / 86400 + 25569);
}

void RunYardstick(benchmark::State& state, const char* (*yardstick)(const char*),
                  std::initializer_list<const char*> words) {
  const std::string block = Block(words);
  for (auto _ : state) benchmark::DoNotOptimize(yardstick(block.data()));
}

#define KALENDRO_CORE_PAIR(name, yardstick, ...)      \
  void BM_FuncProc_##name(benchmark::State& state) {  \
    RunCall(state, {__VA_ARGS__});                    \
  }                                                   \
  BENCHMARK(BM_FuncProc_##name);                      \
  void BM_Yardstick_##name(benchmark::State& state) { \
    RunYardstick(state, yardstick, {__VA_ARGS__});    \
  }                                                   \
  BENCHMARK(BM_Yardstick_##name)

KALENDRO_CORE_PAIR(WeekNo, YardstickWeekNo, "WEEKNO", "2005", "8", "26");
KALENDRO_CORE_PAIR(EncodeDateTime, YardstickEncodeDateTime, "ENCODEDT", "2005", "8", "26", "13",
                   "45", "30", "250");
KALENDRO_CORE_PAIR(Julian, YardstickJulian, "JULIAN", "2005", "8", "26", "13", "45", "30", "250",
                   "");
KALENDRO_CORE_PAIR(UnixToDateTime, YardstickUnixToDateTime, "UNIX2DT", "1125057600");

}  // namespace
}  // namespace kalendro
