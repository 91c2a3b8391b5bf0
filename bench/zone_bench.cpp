// The zone keywords on the fake platform, and the POSIX zone record, which
// every zone keyword reads afresh. Run under different zones to compare:
//   TZ=Asia/Tokyo build/bench/kalendro_benchmarks --benchmark_filter=Zone
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "boundary/extension.h"
#include "platform/fake_platform.h"
#include "platform/posix_platform.h"

namespace kalendro {
namespace {

using bench::Block;

void RunZoneCall(benchmark::State& state, std::initializer_list<const char*> words) {
  bench::RunCall(state, words);
}

void BM_Zone_FakeGmtDiff(benchmark::State& state) {
  RunZoneCall(state, {"GMTDIFF"});
}
BENCHMARK(BM_Zone_FakeGmtDiff);

void BM_Zone_FakeGmtLocal(benchmark::State& state) {
  RunZoneCall(state, {"GMT-LOCAL", "38590.6046759259", "2GMT"});
}
BENCHMARK(BM_Zone_FakeGmtLocal);

void BM_Zone_FakeSetNewDateTime(benchmark::State& state) {
  FakePlatform platform;
  Extension extension(platform);
  const std::string block = Block({"SETNEWDT", "2005", "8", "26", "14", "30", "0", "0"});
  for (auto _ : state) {
    benchmark::DoNotOptimize(extension.Call(block.data(), block.size()));
    platform.clock_settings.clear();
  }
}
BENCHMARK(BM_Zone_FakeSetNewDateTime);

void BM_Zone_PosixReadTimeZone(benchmark::State& state) {
  PosixPlatform platform;
  for (auto _ : state) benchmark::DoNotOptimize(platform.ReadTimeZone());
}
BENCHMARK(BM_Zone_PosixReadTimeZone);

// A wildcard pattern against one 250-byte name that almost matches it: a
// star and then 120 to 240 literal bytes, the case that used to cost
// seconds per search of a large directory; and two stars, whose bound is
// the product of the lengths.
void BM_Wildcard_StarThenLiteral(benchmark::State& state) {
  std::string name(249, 'a');
  name.push_back('c');
  std::string pattern(1, '*');
  pattern.append(static_cast<size_t>(state.range(0)), 'a');
  pattern.push_back('b');
  for (auto _ : state) benchmark::DoNotOptimize(WildcardMatches(pattern.c_str(), name.c_str()));
}
BENCHMARK(BM_Wildcard_StarThenLiteral)->Arg(120)->Arg(240);

void BM_Wildcard_TwoStars(benchmark::State& state) {
  std::string name(249, 'a');
  name.push_back('c');
  std::string pattern(1, '*');
  pattern.append(120, 'a');
  pattern.append("b*");
  for (auto _ : state) benchmark::DoNotOptimize(WildcardMatches(pattern.c_str(), name.c_str()));
}
BENCHMARK(BM_Wildcard_TwoStars);

}  // namespace
}  // namespace kalendro
