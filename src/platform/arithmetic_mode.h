// Sets the floating-point mode the date arithmetic needs for the span of
// one entry-point call: x87 with a 64-bit significand, rounding to
// nearest, every x87 and SSE exception masked, no flush to zero. The
// host's own mode and its exception flags are put back on every way out,
// and no flag the call raised is left behind.
//
// The x87 control word and MXCSR are callee-saved, not fixed: a host may
// have set 53-bit precision (the usual setting of a 32-bit Windows
// process), another rounding (fesetround) or unmasked exceptions
// (feenableexcept), on 32-bit and 64-bit x86 alike. Where the host is in
// the default mode with no x87 flag raised (a 64-bit host that leaves the
// x87 alone), the guard only reads the three words, compares the x87 ones
// and loads the default MXCSR, and afterwards puts MXCSR back and clears
// the x87 flags the call raised: about sixteen instructions.
#ifndef KALENDRO_PLATFORM_ARITHMETIC_MODE_H_
#define KALENDRO_PLATFORM_ARITHMETIC_MODE_H_

#include <cstdint>

namespace kalendro {

#if defined(__i386__) || defined(__x86_64__)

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
    __asm__ __volatile__("fnstcw %0" : "=m"(host_control_) : : "memory");
    __asm__ __volatile__("fnstsw %0" : "=a"(host_status_) : : "memory");
    // The usual case: the default mode and no x87 flag raised, so that
    // nothing needs setting now, and afterwards clearing the x87 flags the
    // call raised restores the host's status.
    // One test of both words, without a branch for each.
    usual_ = ((host_control_ ^ kExtendedControlWord) | (host_status_ & kStatusFlags)) == 0;
    if (__builtin_expect(!usual_, 0)) EnterFromOtherMode(host_control_, host_status_);
#if defined(__SSE__)
    // Unlike fldcw, loading MXCSR is cheap: setting the default outright
    // takes one instruction where comparing first would take four.
    __asm__ __volatile__("stmxcsr %0" : "=m"(host_mxcsr_) : : "memory");
    __asm__ __volatile__("ldmxcsr %0" : : "m"(kDefaultMxcsr) : "memory");
#endif
  }

  // Brings back the host's control words and its status flags exactly: the
  // flags the library raised are dropped, so no exception the host has
  // unmasked becomes pending on its side, and the host's own flags stay.
  ~ArithmeticModeGuard() {
#if defined(__SSE__)
    // MXCSR holds its flags beside the mode: one load restores both.
    __asm__ __volatile__("ldmxcsr %0" : : "m"(host_mxcsr_) : "memory");
#endif
    if (__builtin_expect(usual_, 1)) {
      __asm__ __volatile__("fnclex" : : : "memory");
    } else {
      LeaveToOtherMode(host_control_, host_status_);
    }
  }

  ArithmeticModeGuard(const ArithmeticModeGuard&) = delete;
  ArithmeticModeGuard& operator=(const ArithmeticModeGuard&) = delete;

 private:
  // The exception flags (bits 0-5), stack fault and exception summary.
  static constexpr uint16_t kStatusFlags = 0x00FF;
  static constexpr uint16_t kExceptionSummary = 0x0080;

  // The 28-byte protected-mode x87 environment: control, status and tag
  // word, then the last instruction and operand pointers.
  struct X87Environment {
    uint32_t words[7];
  };

  // The host keeps another mode or has flags raised: the ways out of line,
  // so that the usual way stays a few instructions.
  [[gnu::noinline]] static void EnterFromOtherMode(uint16_t host_control, uint16_t host_status) {
    if ((host_status & kExceptionSummary) != 0) {
      // The host left an unmasked exception pending, which the next
      // waiting instruction (fldcw among them) would raise here. fnstenv
      // masks every exception without waiting; fnclex drops the flags.
      X87Environment discarded;
      __asm__ __volatile__("fnstenv %0\n\tfnclex" : "=m"(discarded) : : "memory");
    }
    if (host_control != kExtendedControlWord || (host_status & kExceptionSummary) != 0) {
      __asm__ __volatile__("fldcw %0" : : "m"(kExtendedControlWord) : "memory");
    }
  }

  [[gnu::noinline]] static void LeaveToOtherMode(uint16_t host_control, uint16_t host_status) {
    uint16_t status;
    __asm__ __volatile__("fnstsw %0" : "=a"(status) : : "memory");
    if (((status ^ host_status) & kStatusFlags) == 0) {
      // Nothing raised that the host had not raised already: the usual
      // case once a host has done any inexact arithmetic of its own.
      __asm__ __volatile__("fldcw %0" : : "m"(host_control) : "memory");
    } else if ((host_status & kStatusFlags) == 0) {
      __asm__ __volatile__("fnclex\n\tfldcw %0" : : "m"(host_control) : "memory");
    } else {
      // Only fldenv sets flags: the host's words go back in one step, so a
      // flag the host has unmasked is pending again only in the host.
      X87Environment environment;
      __asm__ __volatile__("fnstenv %0" : "=m"(environment) : : "memory");
      environment.words[0] = (environment.words[0] & 0xFFFF0000u) | host_control;
      environment.words[1] = (environment.words[1] & 0xFFFF0000u) | host_status;
      __asm__ __volatile__("fldenv %0" : : "m"(environment) : "memory");
    }
  }

  uint16_t host_control_;
  uint16_t host_status_;
  bool usual_;
#if defined(__SSE__)
  uint32_t host_mxcsr_;
#endif
};

#else

class ArithmeticModeGuard {
 public:
  ArithmeticModeGuard() {}
  ~ArithmeticModeGuard() {}
  ArithmeticModeGuard(const ArithmeticModeGuard&) = delete;
  ArithmeticModeGuard& operator=(const ArithmeticModeGuard&) = delete;
};

#endif

#if defined(__i386__)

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

#endif

}  // namespace kalendro

#endif  // KALENDRO_PLATFORM_ARITHMETIC_MODE_H_
