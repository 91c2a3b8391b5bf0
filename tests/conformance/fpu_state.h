// Reading and setting the floating-point state of the host thread on x86
// (32-bit and 64-bit): the x87 control and status words and SSE's MXCSR.
// A host program sets a state of its own before each call of the library
// and checks afterwards that the library handed back exactly that state.
#ifndef KALENDRO_TESTS_CONFORMANCE_FPU_STATE_H_
#define KALENDRO_TESTS_CONFORMANCE_FPU_STATE_H_

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

namespace kalendro::conformance {

struct FpuState {
  uint16_t control = 0;  // x87 control word
  uint16_t status = 0;   // x87 status word
  uint32_t mxcsr = 0;
};

// The x87 status bits a call must leave as it found them: the six
// exception flags, stack fault and the exception summary.
inline constexpr uint16_t kStatusFlags = 0x00FF;

// The 28-byte protected-mode x87 environment: control, status and tag
// word, then the last instruction and operand pointers.
struct X87Environment {
  uint32_t words[7];
};

inline FpuState ReadFpuState() {
  X87Environment environment;
  uint32_t mxcsr = 0;
  // fnstenv masks every exception as a side effect; fldenv puts the
  // environment back as it was.
  __asm__ __volatile__("fnstenv %0\n\tfldenv %0\n\tstmxcsr %1"
                       : "=m"(environment), "=m"(mxcsr)
                       :
                       : "memory");
  FpuState state;
  state.control = static_cast<uint16_t>(environment.words[0]);
  state.status = static_cast<uint16_t>(environment.words[1]);
  state.mxcsr = mxcsr;
  return state;
}

// Sets the control word, the status word (its flags included, so a flag
// can be left raised for the library to preserve) and MXCSR.
inline void LoadFpuState(const FpuState& state) {
  X87Environment environment;
  __asm__ __volatile__("fnstenv %0" : "=m"(environment) : : "memory");
  environment.words[0] = (environment.words[0] & 0xFFFF0000u) | state.control;
  environment.words[1] = (environment.words[1] & 0xFFFF0000u) | state.status;
  __asm__ __volatile__("fldenv %0\n\tldmxcsr %1" : : "m"(environment), "m"(state.mxcsr) : "memory");
}

// Sets the next of `states` before each call and checks it after,
// restoring the host's own state in between so the host's code runs as
// usual.
class FpuCheck {
 public:
  template <size_t N>
  explicit FpuCheck(const FpuState (&states)[N]) : FpuCheck(states, N) {}
  FpuCheck(const FpuState* states, size_t count)
      : states_(states), count_(count), own_(ReadFpuState()) {}

  void Before() {
    wanted_ = states_[next_++ % count_];
    LoadFpuState(wanted_);
  }

  bool After(std::string* why) const {
    const FpuState found = ReadFpuState();
    LoadFpuState(own_);
    if (found.control == wanted_.control &&
        (found.status & kStatusFlags) == (wanted_.status & kStatusFlags) &&
        found.mxcsr == wanted_.mxcsr) {
      return true;
    }
    char text[160];
    std::snprintf(text, sizeof(text),
                  "left x87 control %04X status %04X and MXCSR %04lX, set %04X %04X %04lX",
                  found.control, found.status & kStatusFlags,
                  static_cast<unsigned long>(found.mxcsr), wanted_.control, wanted_.status,
                  static_cast<unsigned long>(wanted_.mxcsr));
    *why = text;
    return false;
  }

 private:
  const FpuState* states_;
  size_t count_;
  size_t next_ = 0;
  FpuState wanted_;
  FpuState own_;
};

}  // namespace kalendro::conformance

#endif  // KALENDRO_TESTS_CONFORMANCE_FPU_STATE_H_
