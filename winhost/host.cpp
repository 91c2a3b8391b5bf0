// kalendro-host.exe: a Windows host of kalendro.dll that calls it as the
// script interpreter does. It loads the DLL with LoadLibraryA, finds the
// four entry points with GetProcAddress, calls Init once, and then
//
//   kalendro-host FILE.cases...     runs conformance case files through
//                                   FuncProc (the "@platform fake" cases
//                                   through the same library code built in);
//   kalendro-host --batch < CALLS   answers batch lines as kalendro --batch;
//   kalendro-host --platform-checks checks the Win32 platform layer and
//                                   the DLL's file keywords in a temporary
//                                   folder of its own.
//
// Before every call the host sets a floating-point state of its own and
// afterwards checks that the library handed it back unchanged, flags
// included: by default the x87 in 64-bit precision with all exceptions
// masked and none, some or all flags raised; with --x87-53 53-bit
// precision, rounding toward zero and every x87 and SSE exception
// unmasked, the state a hostile interpreter might keep, once with a
// precision exception of its own still pending. The library must give
// the same answers either way.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "case_runner.h"
#include "escapes.h"
#include "fpu_state.h"
#include "platform_checks.h"

namespace kalendro::winhost {
namespace {

using conformance::FpuCheck;
using conformance::FpuState;

using CommandProcFunction = int32_t(__cdecl*)(const char*);
using StatProcFunction = int32_t(__cdecl*)();

constexpr char kUsage[] =
    "usage: kalendro-host [--library DLL] [--x87-53] FILE.cases...\n"
    "       kalendro-host [--library DLL] [--x87-53] --batch < CALLS\n"
    "       kalendro-host [--library DLL] --platform-checks\n";

// The states set before the calls, one after the other. They take every
// way out of the library's guard: no flag raised, some flags raised, all
// flags raised, and a precision exception the host left pending.
// 64-bit precision, nearest, every exception masked.
constexpr FpuState kUsualStates[] = {
    {0x037F, 0x0000, 0x1F80}, {0x037F, 0x0005, 0x1F85}, {0x037F, 0x003F, 0x1FBF}};
// 53-bit precision, rounding toward zero, every x87 and SSE exception
// unmasked; in the second, the host's own inexact result left a precision
// exception pending (flag and exception summary set).
constexpr FpuState kHostileStates[] = {{0x0E40, 0x0000, 0x6000}, {0x0E40, 0x00A0, 0x6020}};

struct Library {
  conformance::InitFunction init = nullptr;
  CommandProcFunction command_proc = nullptr;
  conformance::FuncProcFunction func_proc = nullptr;
  StatProcFunction stat_proc = nullptr;
};

bool LoadLibraryEntryPoints(const char* name, Library* library) {
  const HMODULE module = LoadLibraryA(name);
  if (module == nullptr) {
    std::fprintf(stderr, "kalendro-host: cannot load %s (error %lu)\n", name, GetLastError());
    return false;
  }
  // GetProcAddress answers a generic function pointer; each is cast to the
  // entry point's real type, as an interpreter does.
  auto find = [&](const char* entry) {
    const FARPROC address = GetProcAddress(module, entry);
    if (address == nullptr) std::fprintf(stderr, "kalendro-host: %s lacks %s\n", name, entry);
    return reinterpret_cast<void*>(address);
  };
  library->init = reinterpret_cast<conformance::InitFunction>(find("Init"));
  library->command_proc = reinterpret_cast<CommandProcFunction>(find("CommandProc"));
  library->func_proc = reinterpret_cast<conformance::FuncProcFunction>(find("FuncProc"));
  library->stat_proc = reinterpret_cast<StatProcFunction>(find("StatProc"));
  return library->init && library->command_proc && library->func_proc && library->stat_proc;
}

// Init as an interpreter calls it, and the other two entry points once.
bool CheckInit(const Library& library) {
  int32_t first_value = 0;
  int32_t buffer_size = 0;
  const char* name = library.init(0, 0, 0, &first_value, &buffer_size);
  bool ok = true;
  if (name == nullptr || std::strcmp(name, "KALENDRO") != 0 || first_value != 12 ||
      buffer_size != 512) {
    std::fprintf(stderr, "kalendro-host: Init answered %s, %d, %d\n", name ? name : "(null)",
                 first_value, buffer_size);
    ok = false;
  }
  if (library.stat_proc() != 0 || library.command_proc("") != 0 || library.stat_proc() != 0) {
    std::fprintf(stderr, "kalendro-host: StatProc or CommandProc did not answer 0\n");
    ok = false;
  }
  return ok;
}

int RunCases(const Library& library, FpuCheck& fpu, int count, char** files) {
  conformance::CaseRunner runner("windows", library.func_proc);
  runner.before_call = [&] { fpu.Before(); };
  runner.after_call = [&](std::string* why) { return fpu.After(why); };
  bool files_ok = true;
  for (int i = 0; i < count; ++i) files_ok = runner.RunFile(files[i]) && files_ok;
  runner.PrintSummary();
  return files_ok && runner.failed() == 0 ? 0 : 1;
}

// The batch format of kalendro --batch: one call per line, TAB between the
// fields, escapes as in cli/escapes.h, one answer line per call.
int RunBatch(const Library& library, FpuCheck& fpu) {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  std::string pending;
  std::vector<char> block;
  std::string out;
  int faults = 0;
  long line_number = 0;
  auto answer_line = [&](std::string_view line) {
    ++line_number;
    cli::PaddedLineBlock(line, &block);
    fpu.Before();
    const char* answer = library.func_proc(block.data());
    std::string why;
    if (!fpu.After(&why)) {
      std::fprintf(stderr, "kalendro-host: line %ld: %s\n", line_number, why.c_str());
      ++faults;
    }
    const size_t length = std::strlen(answer);
    const size_t at = out.size();
    out.resize(at + 4 * length + 1);
    char* end = cli::EscapeAnswer(answer, length, out.data() + at);
    *end++ = '\n';
    out.resize(static_cast<size_t>(end - out.data()));
  };

  char chunk[1 << 16];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof(chunk), stdin)) > 0) {
    pending.append(chunk, got);
    size_t begin = 0;
    for (size_t newline; (newline = pending.find('\n', begin)) != std::string::npos;
         begin = newline + 1) {
      answer_line(pending.substr(begin, newline - begin));
    }
    pending.erase(0, begin);
    if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size()) return 1;
    out.clear();
  }
  if (!pending.empty()) answer_line(pending);  // a last line without its newline
  if (std::fwrite(out.data(), 1, out.size(), stdout) != out.size() || std::fflush(stdout) != 0) {
    return 1;
  }
  return faults == 0 ? 0 : 1;
}

int Main(int argc, char** argv) {
  const char* dll = "kalendro.dll";
  bool hostile = false;
  bool batch = false;
  bool checks = false;
  int at = 1;
  for (; at < argc; ++at) {
    if (std::strcmp(argv[at], "--library") == 0 && at + 1 < argc) {
      dll = argv[++at];
    } else if (std::strcmp(argv[at], "--x87-53") == 0) {
      hostile = true;
    } else if (std::strcmp(argv[at], "--batch") == 0) {
      batch = true;
    } else if (std::strcmp(argv[at], "--platform-checks") == 0) {
      checks = true;
    } else if (argv[at][0] == '-') {
      std::fputs(kUsage, stderr);
      return 2;
    } else {
      break;
    }
  }
  if (checks + batch + (at < argc) != 1) {  // one of the three modes
    std::fputs(kUsage, stderr);
    return 2;
  }
  Library library;
  if (!LoadLibraryEntryPoints(dll, &library)) return 2;
  if (!CheckInit(library)) return 1;
  if (checks) return RunPlatformChecks(library.func_proc);
  FpuCheck fpu = hostile ? FpuCheck(kHostileStates) : FpuCheck(kUsualStates);
  if (batch) return RunBatch(library, fpu);
  std::printf("kalendro-host: %s, x87 before each call: %s\n", dll,
              hostile ? "53-bit precision, toward zero, every exception unmasked"
                      : "64-bit precision, nearest, exceptions masked, flags raised or not");
  return RunCases(library, fpu, argc - at, argv + at);
}

}  // namespace
}  // namespace kalendro::winhost

int main(int argc, char** argv) {
  return kalendro::winhost::Main(argc, argv);
}
