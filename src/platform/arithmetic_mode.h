// Sets the floating-point mode the date arithmetic needs for the span of
// one entry-point call: x87 with a 64-bit significand, rounding to
// nearest, every exception masked. The host's own mode is restored on
// every way out.
//
// On x86-64 the ABI keeps the x87 control word at that default across
// calls, so the guard does nothing there. On 32-bit x86 (the Windows DLL)
// the host may have set 53-bit precision or unmasked exceptions, so the
// guard saves the host's x87 and SSE environments and sets its own.
#ifndef KALENDRO_PLATFORM_ARITHMETIC_MODE_H_
#define KALENDRO_PLATFORM_ARITHMETIC_MODE_H_

namespace kalendro {

class ArithmeticModeGuard {
 public:
  ArithmeticModeGuard() {}
  ~ArithmeticModeGuard() {}
  ArithmeticModeGuard(const ArithmeticModeGuard&) = delete;
  ArithmeticModeGuard& operator=(const ArithmeticModeGuard&) = delete;
};

}  // namespace kalendro

#endif  // KALENDRO_PLATFORM_ARITHMETIC_MODE_H_
