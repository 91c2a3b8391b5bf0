// kalendro-lifecycle.exe: checks of what kalendro.dll takes from its host
// process and gives back, each in a process of its own:
//
//   kalendro-lifecycle --cycles           1,000 rounds of LoadLibrary, a
//       call, a call on a second thread and FreeLibrary; afterwards the
//       process can still allocate 1,000 thread-local storage slots, has
//       not kept the library's states on its heaps, and a new load
//       answers.
//   kalendro-lifecycle --no-slot          the library loaded when no slot
//       is left answers the empty text on every thread and leaves the
//       host's last error and errno; loaded again once slots are free, it
//       answers.
//   kalendro-lifecycle --exiting-threads  kalendro-detach-calls.dll,
//       loaded before kalendro.dll, calls it from the detach of 50 exiting
//       threads, with freed blocks refilled (see detach_calls.h); every
//       answer is the one the same call gives a thread that is not
//       exiting, and the states made for those calls do not pile up.
//
// [--library DLL] names the library (default kalendro.dll beside the
// program). Each prints its failures and the closing line "N passed, N
// failed"; a library that ends the process, or faults, says so at the stage
// it was in.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "check_tally.h"
#include "detach_calls.h"

namespace kalendro::winhost {
namespace {

using FuncProcFunction = const char* (*)(const char*);

constexpr char kUsage[] =
    "usage: kalendro-lifecycle [--library DLL] --cycles | --no-slot | --exiting-threads\n";

CheckTally tally("lifecycle");

void Check(bool ok, const char* what, long long found = 0, long long wanted = 0) {
  tally.Check(ok, what, found, wanted);
}

int Finish() {
  return tally.Finish();
}

// Where the checks are, for a library that aborts the process: the C
// runtime's abort raises SIGABRT in the program's runtime, which the
// library shares.
char stage[160] = "starting";

void SetStage(const char* format, long long value = 0) {
  std::snprintf(stage, sizeof(stage), format, value);
}

extern "C" void OnAbort(int) {
  std::fprintf(stderr, "lifecycle check failed: the library ended the process while %s\n", stage);
  std::fflush(stderr);
  std::_Exit(1);
}

// A fault in a library's detach would be swallowed by the loader, which
// catches what its notifications raise; it is told here first.
LONG CALLBACK OnAccessViolation(EXCEPTION_POINTERS* exception) {
  const EXCEPTION_RECORD& record = *exception->ExceptionRecord;
  if (record.ExceptionCode != EXCEPTION_ACCESS_VIOLATION) return EXCEPTION_CONTINUE_SEARCH;
  std::fprintf(stderr, "lifecycle check failed: access violation at %p, %s %p, while %s\n",
               record.ExceptionAddress, record.ExceptionInformation[0] == 0 ? "reading" : "writing",
               reinterpret_cast<void*>(record.ExceptionInformation[1]), stage);
  std::fflush(stderr);
  std::_Exit(1);
}

std::string Block(std::initializer_list<const char*> words) {
  std::string block;
  for (const char* word : words) block.append(word).push_back('\0');
  block.append(9, '\0');
  return block;
}

struct Library {
  HMODULE module = nullptr;
  FuncProcFunction func_proc = nullptr;
};

bool Load(const char* name, Library* library) {
  library->module = LoadLibraryA(name);
  if (library->module == nullptr) return false;
  library->func_proc = reinterpret_cast<FuncProcFunction>(
      reinterpret_cast<void*>(GetProcAddress(library->module, "FuncProc")));
  if (library->func_proc != nullptr) return true;
  FreeLibrary(library->module);
  return false;
}

// One call on a thread of its own, which ends when it has answered; the
// answer is copied before the thread exits.
struct ThreadCall {
  FuncProcFunction func_proc;
  const std::string* block;
  std::string answer;
};

DWORD WINAPI CallAndExit(void* argument) {
  auto* call = static_cast<ThreadCall*>(argument);
  call->answer = call->func_proc(call->block->data());
  return 0;
}

bool CallOnNewThread(ThreadCall* call) {
  const HANDLE thread = CreateThread(nullptr, 0, CallAndExit, call, 0, nullptr);
  if (thread == nullptr) return false;
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  return true;
}

// The bytes in use on every heap of the process.
long long HeapBytesInUse() {
  HANDLE heaps[256];
  const DWORD count = GetProcessHeaps(256, heaps);
  long long total = 0;
  for (DWORD i = 0; i < count && i < 256; ++i) {
    if (!HeapLock(heaps[i])) continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry)) {
      if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) total += entry.cbData;
    }
    HeapUnlock(heaps[i]);
  }
  return total;
}

const std::string kWeekBlock = Block({"WEEKNO", "2005", "8", "26"});
const std::string kMomentBlock = Block({"ENCODEDT", "2005", "8", "26", "13", "45", "30", "250"});
constexpr char kWeekAnswer[] = "34";
constexpr char kMomentAnswer[] = "38590.5732667824";

// One round: a load, a call here, a call on a thread that then ends, and
// the unload. False, with the failure told, when any step fails.
bool LoadCallUnload(const char* dll, int round) {
  Library library;
  if (!Load(dll, &library)) {
    Check(false, "a load in the rounds (the round found)", round, -1);
    return false;
  }
  const std::string here = library.func_proc(kWeekBlock.data());
  ThreadCall call{library.func_proc, &kMomentBlock, {}};
  const bool started = CallOnNewThread(&call);
  FreeLibrary(library.module);
  if (here != kWeekAnswer || !started || call.answer != kMomentAnswer) {
    Check(false, "the calls of a round answer (the round found)", round, -1);
    return false;
  }
  return true;
}

int RunCycles(const char* dll) {
  constexpr int kRounds = 1000;
  // The first round loads what the library itself loads and warms the
  // heaps; what the rounds after it keep is what is measured.
  SetStage("in round %lld of LoadLibrary, calls and FreeLibrary", 0);
  if (!LoadCallUnload(dll, 0)) return Finish();
  const long long heap_before = HeapBytesInUse();
  int round = 1;
  for (; round < kRounds; ++round) {
    SetStage("in round %lld of LoadLibrary, calls and FreeLibrary", round);
    if (!LoadCallUnload(dll, round)) break;
  }
  Check(round == kRounds, "every round loaded, answered on two threads and unloaded", round,
        kRounds);
  const long long kept = HeapBytesInUse() - heap_before;
  // Two states of over 512 bytes a round would be about a megabyte.
  Check(kept < 16 * 1024, "the heaps keep no state of the rounds (bytes kept)", kept, 0);

  SetStage("allocating slots after the rounds");
  std::vector<DWORD> slots;
  for (int i = 0; i < 1000; ++i) {
    const DWORD slot = TlsAlloc();
    if (slot == TLS_OUT_OF_INDEXES) break;
    slots.push_back(slot);
  }
  Check(slots.size() == 1000, "1,000 slots can be allocated after the rounds",
        static_cast<long long>(slots.size()), 1000);
  for (const DWORD slot : slots) TlsFree(slot);

  SetStage("in the load after the rounds");
  Library library;
  Check(Load(dll, &library), "a load after the rounds");
  if (library.module != nullptr) {
    Check(std::strcmp(library.func_proc(kWeekBlock.data()), kWeekAnswer) == 0,
          "a call after the rounds answers");
    FreeLibrary(library.module);
  }
  return Finish();
}

int RunNoSlot(const char* dll) {
  SetStage("taking every slot");
  std::vector<DWORD> slots;
  for (DWORD slot; (slot = TlsAlloc()) != TLS_OUT_OF_INDEXES;) slots.push_back(slot);
  Check(!slots.empty(), "some slots were free to take");

  SetStage("calling the library loaded with no slot left");
  Library library;
  Check(Load(dll, &library), "the library loads with no slot left");
  if (library.module != nullptr) {
    SetLastError(4242);
    errno = 4343;
    const std::string here = library.func_proc(kWeekBlock.data());
    const DWORD last_error = GetLastError();
    const int error_number = errno;
    Check(here.empty(), "a call with no slot answers the empty text");
    Check(last_error == 4242, "a call with no slot keeps the host's last error", last_error, 4242);
    Check(error_number == 4343, "a call with no slot keeps the host's errno", error_number, 4343);
    ThreadCall call{library.func_proc, &kMomentBlock, {"(not called)"}};
    Check(CallOnNewThread(&call) && call.answer.empty(),
          "a call with no slot on another thread answers the empty text");
    FreeLibrary(library.module);
  }
  for (const DWORD slot : slots) TlsFree(slot);

  SetStage("calling the library loaded again with slots free");
  Check(Load(dll, &library), "the library loads again");
  if (library.module != nullptr) {
    Check(std::strcmp(library.func_proc(kWeekBlock.data()), kWeekAnswer) == 0,
          "loaded with a slot, it answers");
    ThreadCall call{library.func_proc, &kMomentBlock, {}};
    Check(CallOnNewThread(&call) && call.answer == kMomentAnswer,
          "loaded with a slot, it answers on another thread");
    FreeLibrary(library.module);
  }
  return Finish();
}

// A thread that exits at once, or after one call of its own, so that the
// detach calls come both where the thread had a state and where it had
// none.
struct ExitingThread {
  WatchThisThreadFunction watch;
  FuncProcFunction func_proc;
  bool call_first;
};

DWORD WINAPI WatchAndExit(void* argument) {
  const auto* thread = static_cast<const ExitingThread*>(argument);
  thread->watch();
  if (thread->call_first) thread->func_proc(kWeekBlock.data());
  return 0;
}

int RunExitingThreads(const char* dll) {
  SetStage("loading the detach caller and the library");
  const HMODULE caller = LoadLibraryA("kalendro-detach-calls.dll");
  Check(caller != nullptr, "kalendro-detach-calls.dll loads");
  Library library;
  Check(caller != nullptr && Load(dll, &library), "the library loads after it");
  if (caller == nullptr || library.module == nullptr) return Finish();
  const auto find = [&](const char* name) {
    return reinterpret_cast<void*>(GetProcAddress(caller, name));
  };
  const auto arm = reinterpret_cast<ArmDetachCallsFunction>(find("ArmDetachCalls"));
  const auto watch = reinterpret_cast<WatchThisThreadFunction>(find("WatchThisThread"));
  const auto read = reinterpret_cast<ReadDetachCallReportFunction>(find("ReadDetachCallReport"));
  if (arm == nullptr || watch == nullptr || read == nullptr) {
    Check(false, "kalendro-detach-calls.dll has its three entries");
    return Finish();
  }

  // The calls, and their answers on this thread, which is not exiting: a
  // failing call among them, so that a stale answer cannot pass for one.
  const std::string blocks[] = {
      kWeekBlock,
      kMomentBlock,
      Block({"DECODETIME", "38590.5732667824"}),
      Block({"DIFF", "DAYS", "38590", "38600.25"}),
      Block({"DIFF", "DAYS", "1e308", "-1e308"}),
      Block({"DT2ISO", "38590.5"}),
  };
  constexpr int kCalls = sizeof(blocks) / sizeof(blocks[0]);
  std::string answers[kCalls];
  DetachCall calls[kCalls];
  for (int i = 0; i < kCalls; ++i) {
    answers[i] = library.func_proc(blocks[i].data());
    calls[i] = {blocks[i].data(), answers[i].c_str()};
  }
  Check(answers[0] == kWeekAnswer && answers[1] == kMomentAnswer && answers[4].empty() &&
            !answers[5].empty(),
        "the calls answer on a thread that is not exiting");
  arm(library.func_proc, calls, kCalls);

  constexpr int kThreads = 50;
  // One thread ends before the next starts; what the first one's detach
  // leaves on the heaps is the measure's base.
  long long heap_before = 0;
  int started = 0;
  for (int t = 0; t < kThreads; ++t) {
    SetStage("in the detach of exiting thread %lld", t);
    ExitingThread exiting{watch, library.func_proc, t % 2 == 0};
    const HANDLE thread = CreateThread(nullptr, 0, WatchAndExit, &exiting, 0, nullptr);
    if (thread == nullptr) continue;
    ++started;
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    if (t == 0) heap_before = HeapBytesInUse();
  }
  const long long kept = HeapBytesInUse() - heap_before;
  Check(started == kThreads, "every exiting thread started", started, kThreads);

  DetachCallReport report{};
  read(&report);
  Check(report.entered == started, "every exiting thread's detach called the library",
        report.entered, started);
  Check(report.finished == report.entered, "every detach came back from its calls", report.finished,
        report.entered);
  Check(report.wrong == 0, report.wrong == 0 ? "" : report.first_wrong, report.wrong, 0);
  Check(report.right == started * (kCalls + 1), "every call from a detach answered right",
        report.right, started * (kCalls + 1));
  // Measured from the first thread's end to the last one's, each leaving
  // the state its detach calls made: a state of over 512 bytes kept for
  // each thread would be some 25 KiB.
  Check(kept < 4 * 1024, "the states of exiting threads do not pile up (bytes kept)", kept, 0);

  SetStage("unloading after the exiting threads");
  FreeLibrary(library.module);
  FreeLibrary(caller);
  return Finish();
}

int Main(int argc, char** argv) {
  const char* dll = "kalendro.dll";
  const char* mode = nullptr;
  for (int at = 1; at < argc; ++at) {
    if (std::strcmp(argv[at], "--library") == 0 && at + 1 < argc) {
      dll = argv[++at];
    } else if (mode == nullptr && argv[at][0] == '-' && argv[at][1] == '-') {
      mode = argv[at];
    } else {
      mode = nullptr;
      break;
    }
  }
  std::signal(SIGABRT, OnAbort);
  AddVectoredExceptionHandler(1, OnAccessViolation);
  if (mode != nullptr && std::strcmp(mode, "--cycles") == 0) return RunCycles(dll);
  if (mode != nullptr && std::strcmp(mode, "--no-slot") == 0) return RunNoSlot(dll);
  if (mode != nullptr && std::strcmp(mode, "--exiting-threads") == 0) {
    return RunExitingThreads(dll);
  }
  std::fputs(kUsage, stderr);
  return 2;
}

}  // namespace
}  // namespace kalendro::winhost

int main(int argc, char** argv) {
  return kalendro::winhost::Main(argc, argv);
}
