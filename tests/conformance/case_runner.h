// Runs conformance case files against the library, for every host of it:
// the Linux runner (the shared library loaded with dlopen) and the Windows
// host program (kalendro.dll loaded with LoadLibraryA).
//
// Cases under "@platform system" go through the loaded library's FuncProc,
// called exactly as a host calls it. Cases under "@platform fake" go
// through the same library code, linked in, on a fake platform whose
// clock, zone, tick count and files the directives set. "@only" sections
// for another platform are counted as skipped, never dropped silently.
#ifndef KALENDRO_TESTS_CONFORMANCE_CASE_RUNNER_H_
#define KALENDRO_TESTS_CONFORMANCE_CASE_RUNNER_H_

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "case_file.h"

namespace kalendro {
class Extension;
class FakePlatform;
}  // namespace kalendro

namespace kalendro::conformance {

using FuncProcFunction = const char* (*)(const char*);
using InitFunction = const char* (*)(int32_t, int32_t, int32_t, int32_t*, int32_t*);

class CaseRunner {
 public:
  // `platform_name` is "linux" or "windows": the "@only" sections that
  // apply here besides "all". `func_proc` is the loaded library's entry.
  CaseRunner(const char* platform_name, FuncProcFunction func_proc);
  ~CaseRunner();

  // Called just before and just after every call, either way. A host that
  // changes the floating-point mode around calls sets these; `after_call`
  // returns false and says why when the call left something wrong.
  std::function<void()> before_call;
  std::function<bool(std::string* why)> after_call;

  // Runs one file from the same starting state as every other. Returns
  // false when the file cannot be read or holds a malformed line.
  bool RunFile(const char* path);

  int passed() const { return passed_; }
  int failed() const { return failed_; }
  int skipped() const { return skipped_; }
  int system_calls() const { return system_calls_; }
  int fake_calls() const { return fake_calls_; }

  // The closing lines: how the cases went which way, then "N passed, N failed".
  void PrintSummary() const;

 private:
  void ResetFake(char locale_separator);
  // One call; a complaint of after_call lands in `mode_fault`.
  std::string Call(const std::string& block, std::string* mode_fault);
  bool Directive(const CaseLine& line, std::string* why);

  std::string platform_name_;
  FuncProcFunction func_proc_;
  bool fake_mode_ = false;
  std::unique_ptr<FakePlatform> fake_;
  // Room for the fake system's zone files (@zone-file).
  std::vector<unsigned char> zone_file_room_ = std::vector<unsigned char>(size_t{1} << 16);
  std::unique_ptr<Extension> extension_;
  bool applies_ = true;  // the current @only section covers this platform
  int passed_ = 0;
  int failed_ = 0;
  int skipped_ = 0;
  int system_calls_ = 0;
  int fake_calls_ = 0;
};

}  // namespace kalendro::conformance

#endif  // KALENDRO_TESTS_CONFORMANCE_CASE_RUNNER_H_
