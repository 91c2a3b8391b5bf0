// kalendro-timing: nanoseconds per FuncProc call, in process, for the same
// loop on Linux (the shared library) and on Windows (kalendro.dll loaded
// with LoadLibraryA, as the interpreter loads it), so the two builds can be
// compared on one machine (bench/windows_compare.sh runs both, the Windows
// one under Wine).
//
//   kalendro-timing [ROUNDS]
//
// For each of WEEKNO year month day, ENCODEDT with seven fields, DIFF DAYS
// with two serials and DECODETIME, each round times 200,000 calls over 1,024
// different argument blocks, and the line printed holds the median of the
// rounds (default 15) with the fastest and the slowest round.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "kalendro/kalendro.h"
#include "yardsticks.h"

#if defined(_WIN32)
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#endif

namespace {

using FuncProcFunction = const char*(KALENDRO_CALL*)(const char*);
using InitFunction = const char*(KALENDRO_CALL*)(int32_t, int32_t, int32_t, int32_t*, int32_t*);

// The entry points: from the DLL on Windows, linked on Linux.
bool FindEntryPoints(InitFunction* init, FuncProcFunction* func_proc) {
#if defined(_WIN32)
  const HMODULE module = LoadLibraryA("kalendro.dll");
  if (module == nullptr) {
    std::fprintf(stderr, "kalendro-timing: cannot load kalendro.dll (error %lu)\n", GetLastError());
    return false;
  }
  *init = reinterpret_cast<InitFunction>(reinterpret_cast<void*>(GetProcAddress(module, "Init")));
  *func_proc = reinterpret_cast<FuncProcFunction>(
      reinterpret_cast<void*>(GetProcAddress(module, "FuncProc")));
  return *init != nullptr && *func_proc != nullptr;
#else
  *init = &Init;
  *func_proc = &FuncProc;
  return true;
#endif
}

std::string Block(std::initializer_list<std::string_view> words) {
  std::string block;
  for (const std::string_view word : words) block.append(word).push_back('\0');
  block.append(9, '\0');
  return block;
}

struct Workload {
  const char* name;
  std::vector<std::string> blocks;
};

std::vector<Workload> MakeWorkloads() {
  using kalendro::bench::kInputCount;
  static kalendro::bench::DateTexts dates[kInputCount];
  static kalendro::bench::SerialTexts serials[kInputCount];
  kalendro::bench::MakeDates(dates);
  kalendro::bench::MakeSerials(serials);
  std::vector<Workload> workloads = {
      {"WEEKNO", {}}, {"ENCODEDT", {}}, {"DIFF DAYS", {}}, {"DECODETIME", {}}};
  uint32_t state = 133045;
  const auto next = [&state](uint32_t range) {
    state = state * 1664525u + 1013904223u;
    return std::to_string((state >> 8) % range);
  };
  for (size_t i = 0; i < kInputCount; ++i) {
    const auto& date = dates[i];
    workloads[0].blocks.push_back(Block({"WEEKNO", date.year, date.month, date.day}));
    workloads[1].blocks.push_back(Block(
        {"ENCODEDT", date.year, date.month, date.day, next(24), next(60), next(60), next(1000)}));
    workloads[2].blocks.push_back(Block({"DIFF", "DAYS", serials[i].first, serials[i].second}));
    workloads[3].blocks.push_back(Block({"DECODETIME", serials[i].first}));
  }
  return workloads;
}

volatile unsigned sink = 0;

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 15;
  if (rounds < 1) {
    std::fprintf(stderr, "usage: kalendro-timing [ROUNDS]\n");
    return 2;
  }
  InitFunction init = nullptr;
  FuncProcFunction func_proc = nullptr;
  if (!FindEntryPoints(&init, &func_proc)) return 1;
  int32_t first_value = 0;
  int32_t buffer_size = 0;
  init(0, 0, 0, &first_value, &buffer_size);

  constexpr size_t kCalls = 200000;
  for (const Workload& workload : MakeWorkloads()) {
    for (const std::string& block : workload.blocks) {
      if (func_proc(block.data())[0] == '\0') {
        std::fprintf(stderr, "kalendro-timing: %s answered nothing\n", workload.name);
        return 1;
      }
    }
    std::vector<double> per_call;
    unsigned total = 0;
    for (int round = 0; round < rounds; ++round) {
      const auto start = std::chrono::steady_clock::now();
      for (size_t i = 0; i < kCalls; ++i) {
        total += static_cast<unsigned char>(func_proc(workload.blocks[i % 1024].data())[0]);
      }
      const std::chrono::duration<double, std::nano> spent =
          std::chrono::steady_clock::now() - start;
      per_call.push_back(spent.count() / kCalls);
    }
    sink = total;
    std::sort(per_call.begin(), per_call.end());
    std::printf("%-10s %7.1f ns per call (median of %d rounds; %.1f to %.1f)\n", workload.name,
                per_call[per_call.size() / 2], rounds, per_call.front(), per_call.back());
  }
  return 0;
}
