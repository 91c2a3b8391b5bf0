// Runs conformance case files against the library on Linux.
//
// Cases under "@platform system" go through the real shared library,
// loaded with dlopen and called exactly as a host calls it. Cases under
// "@platform fake" go through the static library's Extension on a fake
// platform whose clock, zone, tick count and files the directives set.
//
//   kalendro_conformance --library build/src/libkalendro.so tests/cases/*.cases
#include <dlfcn.h>

#include <cstdio>
#include <cstring>

#include "case_runner.h"

int main(int argc, char** argv) {
  using namespace kalendro::conformance;
  if (argc < 4 || std::strcmp(argv[1], "--library") != 0) {
    std::fprintf(stderr, "usage: kalendro_conformance --library LIB.so FILE.cases...\n");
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
  bool files_ok = true;
  for (int i = 3; i < argc; ++i) files_ok = runner.RunFile(argv[i]) && files_ok;
  runner.PrintSummary();
  return files_ok && runner.failed() == 0 ? 0 : 1;
}
