// Runs conformance case files against the library on Linux.
//
// Cases under "@platform system" go through the real shared library,
// loaded with dlopen and called exactly as a host calls it. Cases under
// "@platform fake" go through the static library's Extension on a fake
// platform whose clock, zone, tick count and files the directives set.
//
//   kalendro_conformance --library build/src/libkalendro.so tests/cases/*.cases
//
// With --hostile-fpu (x86 only) every call runs under another
// floating-point state of the host, one after the other: each of the four
// roundings in the x87 and in SSE, 64-bit and 53-bit x87 precision, every
// exception masked or unmasked, and an inexact result of the host's own
// left pending. After each call the state must be exactly as it was set,
// and the answers must be those of the default mode.
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "case_runner.h"
#if defined(__i386__) || defined(__x86_64__)
#include "fpu_state.h"
#endif

namespace {

#if defined(__i386__) || defined(__x86_64__)
std::vector<kalendro::conformance::FpuState> HostileStates() {
  std::vector<kalendro::conformance::FpuState> states;
  for (uint16_t rounding = 0; rounding < 4; ++rounding) {
    for (const uint16_t precision : {0x0300, 0x0200}) {
      const auto x87_mode = static_cast<uint16_t>(0x0040 | precision | rounding << 10);
      const uint32_t sse_mode = static_cast<uint32_t>(rounding) << 13;
      // Masked with a flag raised, unmasked, and unmasked with an inexact
      // result pending (flag and exception summary set).
      states.push_back({static_cast<uint16_t>(x87_mode | 0x003F), 0x0001, sse_mode | 0x1F81});
      states.push_back({x87_mode, 0x0000, sse_mode});
      states.push_back({x87_mode, 0x00A0, sse_mode | 0x0020});
    }
  }
  return states;
}
#endif

}  // namespace

int main(int argc, char** argv) {
  using namespace kalendro::conformance;
  bool hostile = false;
  if (argc > 1 && std::strcmp(argv[1], "--hostile-fpu") == 0) {
    hostile = true;
    --argc;
    ++argv;
  }
  if (argc < 4 || std::strcmp(argv[1], "--library") != 0) {
    std::fprintf(stderr,
                 "usage: kalendro_conformance [--hostile-fpu] --library LIB.so FILE.cases...\n");
    return 2;
  }
  void* library = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[2], dlerror());
    return 2;
  }
  auto init = reinterpret_cast<InitFunction>(dlsym(library, "Init"));
  auto func_proc = reinterpret_cast<FuncProcFunction>(dlsym(library, "FuncProc"));
  if (init == nullptr || func_proc == nullptr) {
    std::fprintf(stderr, "%s lacks Init or FuncProc\n", argv[2]);
    return 2;
  }
  int32_t first = 0;
  int32_t size = 0;
  init(0, 0, 0, &first, &size);
  CaseRunner runner("linux", func_proc);
#if defined(__i386__) || defined(__x86_64__)
  const std::vector<FpuState> states = HostileStates();
  FpuCheck fpu(states.data(), states.size());
  if (hostile) {
    runner.before_call = [&] { fpu.Before(); };
    runner.after_call = [&](std::string* why) { return fpu.After(why); };
  }
#else
  if (hostile) {
    std::fprintf(stderr, "--hostile-fpu needs an x86 build\n");
    return 2;
  }
#endif
  bool files_ok = true;
  for (int i = 3; i < argc; ++i) files_ok = runner.RunFile(argv[i]) && files_ok;
  runner.PrintSummary();
  return files_ok && runner.failed() == 0 ? 0 : 1;
}
