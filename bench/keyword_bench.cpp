// Whole keyword calls through the entry point's code, on a fake platform.
#include <benchmark/benchmark.h>

#include "bench_support.h"

namespace kalendro {
namespace {

using bench::RunCall;

void BM_FuncProc_Uptime(benchmark::State& state) {
  RunCall(state, {"UPTIME"});
}
BENCHMARK(BM_FuncProc_Uptime);

void BM_FuncProc_SetDecimalSeparator(benchmark::State& state) {
  RunCall(state, {"SETDECSEP", "."});
}
BENCHMARK(BM_FuncProc_SetDecimalSeparator);

void BM_FuncProc_UnknownKeyword(benchmark::State& state) {
  RunCall(state, {"NOSUCH", "1"});
}
BENCHMARK(BM_FuncProc_UnknownKeyword);

void BM_FuncProc_FailingCall(benchmark::State& state) {
  RunCall(state, {"WAIT", "x"});
}
BENCHMARK(BM_FuncProc_FailingCall);

}  // namespace
}  // namespace kalendro
