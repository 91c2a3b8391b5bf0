// The names of dates: a language tag found (a binary search of the folded
// locale names) or not, a name resolved up a locale's chain (de-AT holds
// few names itself, de holds them), and the letter case of a character
// outside ASCII (a search of the case runs).
//   build/bench/kalendro_benchmarks --benchmark_filter=Names
#include <benchmark/benchmark.h>

#include <string_view>

#include "names/date_names.h"
#include "names/name_case.h"

namespace kalendro {
namespace {

void BM_Names_FindTag(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string_view tag : {"de-AT", "ZH_hant_TW", "en-US-POSIX", "xx-YY"}) {
      benchmark::DoNotOptimize(DateNamesOf(tag));
    }
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_Names_FindTag);

void BM_Names_MonthUpTheChain(benchmark::State& state) {
  const DateNames names = DateNamesOf("de-AT").value();
  for (auto _ : state) {
    for (int month = 1; month <= 12; ++month) {
      benchmark::DoNotOptimize(names.Month(month, NameWidth::kWide, NameContext::kFormat));
    }
  }
  state.SetItemsProcessed(state.iterations() * 12);
}
BENCHMARK(BM_Names_MonthUpTheChain);

void BM_Names_CaseFold(benchmark::State& state) {
  for (auto _ : state) {
    for (const char32_t c : {U'Ä', U'Я', U'Σ', U'\u212A', U'月'}) {
      benchmark::DoNotOptimize(CaseFoldOf(c));
    }
  }
  state.SetItemsProcessed(state.iterations() * 5);
}
BENCHMARK(BM_Names_CaseFold);

}  // namespace
}  // namespace kalendro
