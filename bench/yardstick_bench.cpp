// Whole FuncProc calls beside the yardsticks that do the bare minimum of
// the same work, and what the C library's clock and zone conversions cost.
// bench/callgrind.sh counts the instructions of the same calls.
#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "kalendro/kalendro.h"
#include "yardsticks.h"

namespace kalendro::bench {
namespace {

// Argument blocks as a host passes them, padded with empty strings.
std::string HostBlock(std::initializer_list<std::string_view> words) {
  std::string block;
  for (const std::string_view word : words) block.append(word).push_back('\0');
  block.append(9, '\0');
  return block;
}

struct Inputs {
  DateTexts dates[kInputCount];
  SerialTexts serials[kInputCount];
  std::vector<std::string> weekno_blocks;
  std::vector<std::string> diff_blocks;

  Inputs() {
    int32_t first_value = 0;
    int32_t buffer_size = 0;
    Init(0, 0, 0, &first_value, &buffer_size);
    MakeDates(dates);
    MakeSerials(serials);
    for (const DateTexts& date : dates) {
      weekno_blocks.push_back(HostBlock({"WEEKNO", date.year, date.month, date.day}));
    }
    for (const SerialTexts& pair : serials) {
      diff_blocks.push_back(HostBlock({"DIFF", "DAYS", pair.first, pair.second}));
    }
  }
};

const Inputs& TheInputs() {
  static const Inputs inputs;
  return inputs;
}

void BM_WeekNo_FuncProc(benchmark::State& state) {
  const Inputs& inputs = TheInputs();
  size_t at = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FuncProc(inputs.weekno_blocks[at].data()));
    at = (at + 1) % kInputCount;
  }
}
BENCHMARK(BM_WeekNo_FuncProc);

void BM_WeekNo_Yardstick(benchmark::State& state) {
  const Inputs& inputs = TheInputs();
  size_t at = 0;
  char out[32];
  for (auto _ : state) {
    const DateTexts& date = inputs.dates[at];
    benchmark::DoNotOptimize(WeekNoYardstick(date.year, date.month, date.day, out));
    benchmark::ClobberMemory();
    at = (at + 1) % kInputCount;
  }
}
BENCHMARK(BM_WeekNo_Yardstick);

void BM_DiffDays_FuncProc(benchmark::State& state) {
  const Inputs& inputs = TheInputs();
  size_t at = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FuncProc(inputs.diff_blocks[at].data()));
    at = (at + 1) % kInputCount;
  }
}
BENCHMARK(BM_DiffDays_FuncProc);

void BM_DiffDays_Yardstick(benchmark::State& state) {
  const Inputs& inputs = TheInputs();
  size_t at = 0;
  char out[32];
  for (auto _ : state) {
    const SerialTexts& pair = inputs.serials[at];
    benchmark::DoNotOptimize(DiffDaysYardstick(pair.first, pair.second, out));
    benchmark::ClobberMemory();
    at = (at + 1) % kInputCount;
  }
}
BENCHMARK(BM_DiffDays_Yardstick);

// The C library's local-time conversions with TZ unset, where the zone
// comes from /etc/localtime: localtime_r converts with the zone loaded
// last, while tzset (and localtime, which calls it) looks at the zone file
// again on every call.
class UnsetZone {
 public:
  UnsetZone() {
    if (const char* zone = std::getenv("TZ")) saved_ = zone, had_ = true;
    unsetenv("TZ");
    tzset();
  }
  ~UnsetZone() {
    if (had_) setenv("TZ", saved_.c_str(), 1);
    tzset();
  }

 private:
  std::string saved_;
  bool had_ = false;
};

void BM_Clock_LocaltimeR(benchmark::State& state) {
  const UnsetZone zone;
  const time_t now = std::time(nullptr);
  for (auto _ : state) {
    tm fields{};
    benchmark::DoNotOptimize(localtime_r(&now, &fields));
  }
}
BENCHMARK(BM_Clock_LocaltimeR);

void BM_Clock_TzsetLocaltimeR(benchmark::State& state) {
  const UnsetZone zone;
  const time_t now = std::time(nullptr);
  for (auto _ : state) {
    tzset();
    tm fields{};
    benchmark::DoNotOptimize(localtime_r(&now, &fields));
  }
}
BENCHMARK(BM_Clock_TzsetLocaltimeR);

void BM_Clock_Localtime(benchmark::State& state) {
  const UnsetZone zone;
  const time_t now = std::time(nullptr);
  for (auto _ : state) benchmark::DoNotOptimize(std::localtime(&now));
}
BENCHMARK(BM_Clock_Localtime);

// "today" as the library reads it: FuncProc WEEKNO with empty fields.
void BM_WeekNo_FuncProcToday(benchmark::State& state) {
  const UnsetZone zone;
  const std::string block = HostBlock({"WEEKNO", "", "", ""});
  for (auto _ : state) benchmark::DoNotOptimize(FuncProc(block.data()));
}
BENCHMARK(BM_WeekNo_FuncProcToday);

// The zone record as the zone keywords read it, afresh on every call.
void BM_GmtBias_FuncProc(benchmark::State& state) {
  const UnsetZone zone;
  const std::string block = HostBlock({"GMTBIAS"});
  for (auto _ : state) benchmark::DoNotOptimize(FuncProc(block.data()));
}
BENCHMARK(BM_GmtBias_FuncProc);

// What the zone record's check of the zone file costs on its own.
void BM_Clock_StatZoneFile(benchmark::State& state) {
  for (auto _ : state) {
    struct stat file {};
    benchmark::DoNotOptimize(stat("/etc/localtime", &file));
  }
}
BENCHMARK(BM_Clock_StatZoneFile);

}  // namespace
}  // namespace kalendro::bench
