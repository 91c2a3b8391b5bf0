// Whole keyword calls of the date arithmetic and the holidays, through the
// entry point's code on a fake platform.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "bench_support.h"
#include "boundary/extension.h"
#include "platform/fake_platform.h"

namespace kalendro {
namespace {

using bench::RunCall;

void BM_FuncProc_IncTimeMonths(benchmark::State& state) {
  RunCall(state, {"INCTIME", "MONTHS", "13", "2005", "1", "31", "12", "30", "15", "250"});
}
BENCHMARK(BM_FuncProc_IncTimeMonths);

void BM_FuncProc_IncTimeHours(benchmark::State& state) {
  RunCall(state, {"INCTIME", "HOURS", "-36", "2005", "8", "26", "12", "30", "15", "250"});
}
BENCHMARK(BM_FuncProc_IncTimeHours);

void BM_FuncProc_DiffVds(benchmark::State& state) {
  RunCall(state, {"DIFFVDS", "38590.5", "38000.2708333333333"});
}
BENCHMARK(BM_FuncProc_DiffVds);

void BM_FuncProc_EasterSunday(benchmark::State& state) {
  RunCall(state, {"EASTERSUNDAY", "2005"});
}
BENCHMARK(BM_FuncProc_EasterSunday);

void BM_FuncProc_NthDay(benchmark::State& state) {
  RunCall(state, {"NTHDAY", "2005", "8", "3", "5"});
}
BENCHMARK(BM_FuncProc_NthDay);

}  // namespace
}  // namespace kalendro
