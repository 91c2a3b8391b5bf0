// kalendro.dll's handler of the loader's notifications. The library keeps
// a slot of thread-local storage from its load to its unload, and a block
// of state for each thread that called (thread_pointer.h): the block goes
// at the thread's detach, and the slot with every block left when the
// library is unloaded, as does the C++ runtime's reserve. When the process
// ends (`reserved` not null) nothing is freed: the other threads are gone
// already, perhaps in the middle of a call, and the system takes back the
// whole heap.
//
// Only the DLL links this entry: in a program linked with the static
// library (the Windows test host) each thread's block lasts as long as the
// process.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include "platform/thread_pointer.h"

// The C++ runtime linked into the DLL takes a heap block when it loads, a
// reserve for raising exceptions without memory (the library raises none),
// and frees it only in this function of its own, kept for leak checkers.
namespace __gnu_cxx {
void __freeres();
}  // namespace __gnu_cxx

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID reserved) {
  switch (reason) {
    case DLL_THREAD_DETACH:
      kalendro::LetThreadGo();
      break;
    case DLL_PROCESS_DETACH:
      if (reserved == nullptr) {
        kalendro::ReleaseThreadBlocks();
        __gnu_cxx::__freeres();
      }
      break;
    default:
      break;
  }
  return TRUE;
}
