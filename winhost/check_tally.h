// The tally of the Windows test programs' checks: each failure printed
// on standard error with what was found and wanted, and the closing line
// "N passed, N failed" whose exit status ci/windows.sh reads.
//
//   CheckTally tally("platform");
//   tally.Check(code == 0, "SetFileLastWrite answers 0", code, 0);
//     -> on failure: "platform check failed: SetFileLastWrite answers 0 (found 5, wanted 0)"
//   return tally.Finish();  -> "1 passed, 0 failed", exit status 0
#ifndef KALENDRO_WINHOST_CHECK_TALLY_H_
#define KALENDRO_WINHOST_CHECK_TALLY_H_

#include <cstdio>

namespace kalendro::winhost {

class CheckTally {
 public:
  explicit constexpr CheckTally(const char* subject) : subject_(subject) {}

  void Check(bool ok, const char* what, long long found = 0, long long wanted = 0) {
    if (ok) {
      ++passed_;
      return;
    }
    ++failed_;
    std::fprintf(stderr, "%s check failed: %s (found %lld, wanted %lld)\n", subject_, what, found,
                 wanted);
  }

  // Prints the closing line; the exit status, 1 when a check failed.
  int Finish() const {
    std::printf("%d passed, %d failed\n", passed_, failed_);
    return failed_ == 0 ? 0 : 1;
  }

 private:
  const char* subject_;
  int passed_ = 0;
  int failed_ = 0;
};

}  // namespace kalendro::winhost

#endif  // KALENDRO_WINHOST_CHECK_TALLY_H_
