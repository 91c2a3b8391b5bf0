// What the keyword benchmarks share: argument blocks and a call loop on
// a fake platform.
#ifndef KALENDRO_BENCH_BENCH_SUPPORT_H_
#define KALENDRO_BENCH_BENCH_SUPPORT_H_

#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>

#include "boundary/extension.h"
#include "platform/fake_platform.h"

namespace kalendro::bench {

// The argument block of a call: each word followed by its NUL.
inline std::string Block(std::initializer_list<const char*> words) {
  std::string block;
  for (const char* word : words) {
    block += word;
    block.push_back('\0');
  }
  return block;
}

// Calls the keyword over and over on a fake platform, with the block's
// size (as the command-line host calls) or without it (as a host calls
// FuncProc).
inline void RunCall(benchmark::State& state, std::initializer_list<const char*> words,
                    bool sized = true) {
  FakePlatform platform;
  Extension extension(platform);
  const std::string block = Block(words);
  const size_t size = sized ? block.size() : ArgumentCursor::kUnbounded;
  for (auto _ : state) benchmark::DoNotOptimize(extension.Call(block.data(), size));
}

}  // namespace kalendro::bench

#endif  // KALENDRO_BENCH_BENCH_SUPPORT_H_
