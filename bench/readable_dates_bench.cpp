// The readable-date keywords through the FuncProc path, as a host calls
// them. DT2ISO should cost no more than BM_FuncProc_EncodeDateTime
// (core_bench.cpp), the composition it undoes.
#include <benchmark/benchmark.h>

#include "bench_support.h"

namespace kalendro {
namespace {

void RunUnsized(benchmark::State& state, std::initializer_list<const char*> words) {
  bench::RunCall(state, words, /*sized=*/false);
}

void BM_FuncProc_DateTimeToIso(benchmark::State& state) {
  RunUnsized(state, {"DT2ISO", "38590.5732667824", "", "", "", "", "", "", "", "", ""});
}
BENCHMARK(BM_FuncProc_DateTimeToIso);

void BM_FuncProc_DateTimeToIsoWeek(benchmark::State& state) {
  RunUnsized(state, {"DT2ISO", "38590", "WEEK", "", "", "", "", "", "", "", ""});
}
BENCHMARK(BM_FuncProc_DateTimeToIsoWeek);

void BM_FuncProc_IsoToDateTime(benchmark::State& state) {
  RunUnsized(state, {"ISO2DT", "2005-08-26T13:45:30.250", "", "", "", "", "", "", "", "", ""});
}
BENCHMARK(BM_FuncProc_IsoToDateTime);

void BM_FuncProc_WorkDays(benchmark::State& state) {
  RunUnsized(state, {"WORKDAYS", "38000.25", "2958465", "", "", "", "", "", "", "", ""});
}
BENCHMARK(BM_FuncProc_WorkDays);

void BM_FuncProc_AddWorkDays(benchmark::State& state) {
  RunUnsized(state, {"ADDWORKDAYS", "38591.5", "-100000", "", "", "", "", "", "", "", ""});
}
BENCHMARK(BM_FuncProc_AddWorkDays);

}  // namespace
}  // namespace kalendro
