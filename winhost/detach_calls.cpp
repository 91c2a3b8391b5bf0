// kalendro-detach-calls.dll (see detach_calls.h).
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include "detach_calls.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kalendro::winhost {
namespace {

// Sizes from 16 to 1,088 bytes, two blocks of each from each heap: a freed
// thread state of kalendro.dll (a little over 512 bytes) lies among them,
// whichever heap and size class it came from.
constexpr int kFillSizes = 68;
constexpr int kFillCopies = 2;
constexpr int kFillBlocks = kFillSizes * kFillCopies;

// The pointers of one filling, 136 from each heap, kept so that FreeHeaps can give the blocks
// back.
struct Fill {
  void* heap_blocks[kFillBlocks];
  void* runtime_blocks[kFillBlocks];
};

// Block i gets 16 * (i / 2 + 1) bytes: blocks 0 and 1 get 16, blocks 134 and 135 get 1,088. A
// failed allocation leaves null in its place and the filling goes on.
void FillHeaps(Fill* fill) {
  for (int i = 0; i < kFillBlocks; ++i) {
    const size_t size = 16 * static_cast<size_t>(i / kFillCopies + 1);
    fill->heap_blocks[i] = HeapAlloc(GetProcessHeap(), 0, size);
    fill->runtime_blocks[i] = std::malloc(size);
    if (fill->heap_blocks[i] != nullptr) std::memset(fill->heap_blocks[i], 'A', size);
    if (fill->runtime_blocks[i] != nullptr) std::memset(fill->runtime_blocks[i], 'A', size);
  }
}

void FreeHeaps(Fill* fill) {
  for (int i = 0; i < kFillBlocks; ++i) {
    if (fill->heap_blocks[i] != nullptr) HeapFree(GetProcessHeap(), 0, fill->heap_blocks[i]);
    std::free(fill->runtime_blocks[i]);
  }
}

// Non-null in a watched thread. A new thread's slot starts out null, so a thread that did not call
// WatchThisThread exits without making the calls.
DWORD watch_slot = TLS_OUT_OF_INDEXES;
DetachFuncProc armed_func_proc = nullptr;
const DetachCall* armed_calls = nullptr;
int armed_count = 0;
// Guards report, which exiting threads write and ReadDetachCallReport copies.
CRITICAL_SECTION report_lock;
DetachCallReport report = {};

// The wrong answer that finds the count at 0 is put into words; later ones are just counted. At
// most 100 characters of the answer are kept, to fit first_wrong.
void Record(bool right, int call, const char* what, const char* answer) {
  EnterCriticalSection(&report_lock);
  if (right) {
    ++report.right;
  } else if (report.wrong++ == 0) {
    std::snprintf(report.first_wrong, sizeof(report.first_wrong), "call %d %s: '%.100s'", call,
                  what, answer);
  }
  LeaveCriticalSection(&report_lock);
}

// The calls of one exiting thread, after kalendro.dll's detach.
void CallFromDetach() {
  EnterCriticalSection(&report_lock);
  ++report.entered;
  LeaveCriticalSection(&report_lock);
  // Both fillings stay allocated until the last answer has been read again; blocks freed earlier
  // could be handed out anew and lose their 'A's.
  Fill fills[2];
  FillHeaps(&fills[0]);
  const char* answer = "";
  for (int i = 0; i < armed_count; ++i) {
    answer = armed_func_proc(armed_calls[i].block);
    Record(std::strcmp(answer, armed_calls[i].answer) == 0, i, "answered", answer);
  }
  // The last answer is still the thread's until its next call.
  FillHeaps(&fills[1]);
  // The index armed_count - 1 needs at least one armed call, which DllMain tests before coming
  // here.
  Record(std::strcmp(answer, armed_calls[armed_count - 1].answer) == 0, armed_count - 1,
         "read again", answer);
  FreeHeaps(&fills[1]);
  FreeHeaps(&fills[0]);
  EnterCriticalSection(&report_lock);
  ++report.finished;
  LeaveCriticalSection(&report_lock);
}

}  // namespace
}  // namespace kalendro::winhost

using namespace kalendro::winhost;

// Keeps the pointers without copying what they point to, and takes no lock, so it must run before
// a watched thread exits.
extern "C" __declspec(dllexport) void ArmDetachCalls(DetachFuncProc func_proc,
                                                     const DetachCall* calls, int count) {
  armed_func_proc = func_proc;
  armed_calls = calls;
  armed_count = count;
}

extern "C" __declspec(dllexport) void WatchThisThread() {
  TlsSetValue(watch_slot, reinterpret_cast<void*>(1));
}

extern "C" __declspec(dllexport) void ReadDetachCallReport(DetachCallReport* out) {
  EnterCriticalSection(&report_lock);
  *out = report;
  LeaveCriticalSection(&report_lock);
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  switch (reason) {
    case DLL_PROCESS_ATTACH:
      InitializeCriticalSection(&report_lock);
      watch_slot = TlsAlloc();
      // FALSE makes the load itself fail, so no thread is watched without a slot.
      return watch_slot != TLS_OUT_OF_INDEXES;
    case DLL_THREAD_DETACH:
      // The notification runs on the exiting thread, so TlsGetValue reads that thread's own mark.
      if (armed_count > 0 && TlsGetValue(watch_slot) != nullptr) CallFromDetach();
      break;
    case DLL_PROCESS_DETACH:
      TlsFree(watch_slot);
      DeleteCriticalSection(&report_lock);
      break;
    default:
      break;
  }
  return TRUE;
}
