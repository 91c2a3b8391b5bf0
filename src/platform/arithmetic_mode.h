// Sets the floating-point mode the date arithmetic needs for the span of
// one entry-point call: x87 with a 64-bit significand, rounding to
// nearest, every exception masked. The host's own mode is restored on
// every way out.
//
// On x86-64 the ABI keeps the x87 control word at that default across
// calls, so the guard does nothing there. On 32-bit x86 (the Windows DLL)
// the host may have set 53-bit precision (the usual setting of a Windows
// process) or unmasked exceptions, so the guard saves the host's x87 and
// SSE environments and sets its own.
#ifndef KALENDRO_PLATFORM_ARITHMETIC_MODE_H_
#define KALENDRO_PLATFORM_ARITHMETIC_MODE_H_

#include <cstdint>

namespace kalendro {

#if defined(__i386__)

// The x87 control word of the date arithmetic: every exception masked
// (bits 0-5), 64-bit significand (precision control 11), rounding to
// nearest (rounding control 00), and the reserved bit 6 that is always set.
inline constexpr uint16_t kExtendedControlWord = 0x037F;
// MXCSR with every exception masked, rounding to nearest, no flush to zero
// or denormals-are-zero, and no exception flag set.
inline constexpr uint32_t kDefaultMxcsr = 0x1F80;

class ArithmeticModeGuard {
 public:
  ArithmeticModeGuard() {
    // fnstenv stores the whole environment (control word, status word with
    // its exception flags, tag word) without waiting for a pending
    // exception, and masks every exception. fnclex then clears the flags,
    // so the library starts clean and never trips over a flag of the host.
    __asm__ __volatile__("fnstenv %0\n\tfnclex\n\tfldcw %1"
                         : "=m"(host_x87_)
                         : "m"(kExtendedControlWord)
                         : "memory");
#if defined(__SSE__)
    __asm__ __volatile__("stmxcsr %0\n\tldmxcsr %1"
                         : "=m"(host_mxcsr_)
                         : "m"(kDefaultMxcsr)
                         : "memory");
#endif
  }

  // fldenv brings back the host's control word and its status flags
  // exactly: the flags the library raised are dropped, so no exception the
  // host has unmasked becomes pending on its side.
  ~ArithmeticModeGuard() {
#if defined(__SSE__)
    __asm__ __volatile__("ldmxcsr %0" : : "m"(host_mxcsr_) : "memory");
#endif
    __asm__ __volatile__("fldenv %0" : : "m"(host_x87_) : "memory");
  }

  ArithmeticModeGuard(const ArithmeticModeGuard&) = delete;
  ArithmeticModeGuard& operator=(const ArithmeticModeGuard&) = delete;

 private:
  // The 28-byte protected-mode x87 environment.
  struct X87Environment {
    uint32_t words[7];
  };
  X87Environment host_x87_;
#if defined(__SSE__)
  uint32_t host_mxcsr_;
#endif
};

// Rounds x87 results to double precision (53-bit significand) for its
// span, then puts the previous precision back. The C++ runtime of the
// 32-bit build does its double arithmetic on the x87; under the 64-bit
// precision of the date arithmetic, the exact fast path of its
// std::from_chars rounds twice and can miss the nearest double by one bit
// (8745217980967208e22, for one). At 53 bits it rounds once, as SSE does.
class DoubleRoundingScope {
 public:
  DoubleRoundingScope() {
    __asm__ __volatile__("fnstcw %0" : "=m"(previous_) : : "memory");
    const uint16_t double_precision = static_cast<uint16_t>((previous_ & ~0x0300u) | 0x0200u);
    __asm__ __volatile__("fldcw %0" : : "m"(double_precision) : "memory");
  }
  ~DoubleRoundingScope() { __asm__ __volatile__("fldcw %0" : : "m"(previous_) : "memory"); }
  DoubleRoundingScope(const DoubleRoundingScope&) = delete;
  DoubleRoundingScope& operator=(const DoubleRoundingScope&) = delete;

 private:
  uint16_t previous_;
};

#else

class DoubleRoundingScope {
 public:
  DoubleRoundingScope() {}
  ~DoubleRoundingScope() {}
  DoubleRoundingScope(const DoubleRoundingScope&) = delete;
  DoubleRoundingScope& operator=(const DoubleRoundingScope&) = delete;
};

class ArithmeticModeGuard {
 public:
  ArithmeticModeGuard() {}
  ~ArithmeticModeGuard() {}
  ArithmeticModeGuard(const ArithmeticModeGuard&) = delete;
  ArithmeticModeGuard& operator=(const ArithmeticModeGuard&) = delete;
};

#endif

}  // namespace kalendro

#endif  // KALENDRO_PLATFORM_ARITHMETIC_MODE_H_
