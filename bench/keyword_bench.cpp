// Whole keyword calls through the entry point's code, on a fake platform.
#include <benchmark/benchmark.h>

#include <string>

#include "boundary/extension.h"
#include "platform/fake_platform.h"

namespace kalendro {
namespace {

std::string Block(std::initializer_list<const char*> words) {
  std::string block;
  for (const char* word : words) {
    block += word;
    block.push_back('\0');
  }
  return block;
}

void RunCall(benchmark::State& state, std::initializer_list<const char*> words) {
  FakePlatform platform;
  Extension extension(platform);
  const std::string block = Block(words);
  for (auto _ : state) benchmark::DoNotOptimize(extension.Call(block.data(), block.size()));
}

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
