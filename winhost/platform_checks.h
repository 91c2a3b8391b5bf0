// Checks of the Win32 platform layer that need a real Windows process: the
// file time calls on files in a temporary folder of the checks' own, the
// file keywords of the loaded DLL on the same files, the readings that
// cannot change anything, and the host's zone by name (for a process whose
// TZ is Europe/Berlin). The system clock is never set.
#ifndef KALENDRO_WINHOST_PLATFORM_CHECKS_H_
#define KALENDRO_WINHOST_PLATFORM_CHECKS_H_

namespace kalendro::winhost {

using FuncProcFunction = const char* (*)(const char*);

// Runs every check, the file keywords through `func_proc` (the loaded
// DLL's entry) among them, prints each failure and the closing line
// "N passed, N failed", and returns the process's exit status.
int RunPlatformChecks(FuncProcFunction func_proc);

}  // namespace kalendro::winhost

#endif  // KALENDRO_WINHOST_PLATFORM_CHECKS_H_
