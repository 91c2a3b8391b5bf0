// kalendro-detach-calls.dll: a library of the lifecycle checks' own that
// calls kalendro.dll from its own DLL_THREAD_DETACH, as a library that a
// host loaded before kalendro.dll may do. Its detach runs after
// kalendro.dll's in the same thread's exit (the loader notifies libraries
// in the reverse order of their loading), so each of its calls comes after
// kalendro.dll has let the thread go.
//
// Before calling, the detach fills fresh blocks of the process heap and of
// the C runtime's heap with 'A', so that a state freed by kalendro.dll's
// detach and still reached would be found refilled; each answer is
// compared with the one the same call gave on a thread that was not
// exiting, and the last answer is read again after more blocks were
// filled, since it must stay valid until the thread's next call.
#ifndef KALENDRO_WINHOST_DETACH_CALLS_H_
#define KALENDRO_WINHOST_DETACH_CALLS_H_

namespace kalendro::winhost {

using DetachFuncProc = const char* (*)(const char*);

// One call: its block as a host pads it, and the answer it must give.
struct DetachCall {
  const char* block;
  const char* answer;
};

struct DetachCallReport {
  int entered;   // watched threads whose detach began the calls
  int finished;  // and of those, the detaches that came back from them all
  int right;
  int wrong;
  char first_wrong[200];  // which call answered wrong first, and what
};

// The library's exports, found by name with GetProcAddress:
//   ArmDetachCalls     the calls that each watched thread's detach makes,
//                      through `func_proc`; `calls` must outlive the checks;
//   WatchThisThread    marks the calling thread: its detach makes them;
//   ReadDetachCallReport  what the detaches found so far.
using ArmDetachCallsFunction = void (*)(DetachFuncProc func_proc, const DetachCall* calls,
                                        int count);
using WatchThisThreadFunction = void (*)();
using ReadDetachCallReportFunction = void (*)(DetachCallReport* report);

}  // namespace kalendro::winhost

#endif  // KALENDRO_WINHOST_DETACH_CALLS_H_
