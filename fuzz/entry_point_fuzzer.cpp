// libFuzzer target for the exported entry points as a host calls them:
// FuncProc in its unbounded form, with the block padded by the empty
// strings the header asks for, under a floating-point state and an errno
// of the host's own. The system platform is a fake
// (fake_system_platform.cpp).
//
// Input layout:
//   byte 0   the host's floating-point state before the call (an entry of
//            kHostStates) and, in bit 7, whether the block ends in a string
//            without its NUL (which the padding then ends);
//   byte 1.. the block: the keyword and its arguments, NUL-separated.
//
// Every input is checked for:
//   - no read outside the padded block, an exactly sized heap copy;
//   - an answer of at most 511 bytes, equal to the answer of the sized
//     call in the default floating-point state;
//   - the host's x87 control and status words and MXCSR, flags included,
//     and its errno exactly as they were;
//   - CommandProc and StatProc answer 0.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "boundary/extension.h"
#include "fake_system_platform.h"
#include "fpu_state.h"
#include "kalendro/kalendro.h"

namespace {

using kalendro::conformance::FpuState;

// The host's state before the call: the default, and each rounding with
// flags raised, with every exception unmasked, and with an inexact result
// of the host's own left pending, in 64-bit and 53-bit x87 precision.
constexpr FpuState kHostStates[] = {
    {0x037F, 0x0000, 0x1F80}, {0x037F, 0x003F, 0x1FBF}, {0x077F, 0x0001, 0x3F81},
    {0x0B7F, 0x0000, 0x5F80}, {0x0F7F, 0x0020, 0x7FA0}, {0x0340, 0x0000, 0x0000},
    {0x0740, 0x0000, 0x2000}, {0x0B40, 0x00A0, 0x4020}, {0x0F40, 0x00A0, 0x6020},
    {0x0240, 0x00A0, 0x0020}, {0x0E40, 0x0000, 0x6000}, {0x027F, 0x0000, 0x9F80},
};
constexpr size_t kStateCount = sizeof(kHostStates) / sizeof(kHostStates[0]);
constexpr size_t kPadding = 9;

[[noreturn]] void Violation(const char* what, const char* block) {
  std::fprintf(stderr, "property violated: %s (keyword '%s')\n", what, block);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kalendro;
  if (size == 0) return 0;
  const FpuState host = kHostStates[(data[0] & 0x7F) % kStateCount];
  const bool cut_last = (data[0] & 0x80) != 0;
  const size_t block_size = size - 1 + (cut_last ? 0 : 1);
  // The sized block, and the same block as an unsized host passes it.
  const std::unique_ptr<char[]> block(new char[block_size]);
  std::memcpy(block.get(), data + 1, size - 1);
  if (!cut_last) block[block_size - 1] = '\0';
  const size_t padded_size = block_size + kPadding + (cut_last ? 1 : 0);
  const std::unique_ptr<char[]> padded(new char[padded_size]);
  std::memcpy(padded.get(), block.get(), block_size);
  std::memset(padded.get() + block_size, 0, padded_size - block_size);

  FakePlatform& platform = FuzzedSystemPlatform();
  platform.pauses.clear();
  platform.clock_settings.clear();
  const std::string reset("SETDECSEP\0.\0", 12);
  FuncProcBounded(reset.data(), reset.size());

  std::string expected = FuncProcBounded(block.get(), block_size);
  if (expected.size() > 511) Violation("answer longer than 511 bytes", block.get());
  // A SETDECSEP call must find the separator as the sized call did.
  FuncProcBounded(reset.data(), reset.size());

  const FpuState own = conformance::ReadFpuState();
  conformance::LoadFpuState(host);
  errno = 1234;
  const char* answer = FuncProc(padded.get());
  const int errno_after = errno;
  const FpuState after = conformance::ReadFpuState();
  conformance::LoadFpuState(own);
  if (after.control != host.control ||
      (after.status & conformance::kStatusFlags) != (host.status & conformance::kStatusFlags) ||
      after.mxcsr != host.mxcsr) {
    Violation("the host's floating-point state changed", block.get());
  }
  if (errno_after != 1234) Violation("errno changed", block.get());
  if (expected != answer) {
    Violation("the unsized call in the host's state answered differently", block.get());
  }
  if (CommandProc(padded.get()) != 0 || StatProc() != 0) {
    Violation("CommandProc or StatProc answered other than 0", block.get());
  }
  return 0;
}
