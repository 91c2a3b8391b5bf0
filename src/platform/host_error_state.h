// Keeps the host's error state across one entry-point call: errno and, on
// Windows, the thread's last error, which the platform's system calls set
// when they fail. The host finds both as it left them.
#ifndef KALENDRO_PLATFORM_HOST_ERROR_STATE_H_
#define KALENDRO_PLATFORM_HOST_ERROR_STATE_H_

#include <cerrno>

namespace kalendro {

#if defined(_WIN32)
// GetLastError and SetLastError, without windows.h in every file.
unsigned long ThreadLastError();
void SetThreadLastError(unsigned long error);
#endif

class HostErrorState {
 public:
  // `error_number` is the calling thread's errno, whose address a caller
  // may have kept (it never changes for a thread).
  explicit HostErrorState(int& error_number = errno)
      : error_number_(error_number), host_errno_(error_number) {
#if defined(_WIN32)
    host_last_error_ = ThreadLastError();
#endif
  }
  ~HostErrorState() {
#if defined(_WIN32)
    SetThreadLastError(host_last_error_);
#endif
    error_number_ = host_errno_;
  }
  HostErrorState(const HostErrorState&) = delete;
  HostErrorState& operator=(const HostErrorState&) = delete;

 private:
  int& error_number_;
  int host_errno_;
#if defined(_WIN32)
  unsigned long host_last_error_;
#endif
};

}  // namespace kalendro

#endif  // KALENDRO_PLATFORM_HOST_ERROR_STATE_H_
