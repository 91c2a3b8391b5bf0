// The arithmetic model of every date computation.
//
// Each floating-point step is carried out in the 80-bit extended format
// (64-bit significand, rounding to nearest with ties to even) and rounded
// to a double where a value is stored. Doing the same steps in doubles can
// change the last printed digit or the rounding of a half second, so every
// algorithm writes its steps with Extended and stores with StoreDouble.
//
// Conversions to integers check the range first: a value outside it, an
// overflow or a NaN is a returned fault, never undefined behaviour.
#ifndef KALENDRO_CORE_ARITHMETIC_MODEL_H_
#define KALENDRO_CORE_ARITHMETIC_MODEL_H_

#include <cmath>
#include <cstdint>
#include <limits>

#include "base/result.h"

namespace kalendro {

using Extended = long double;
static_assert(std::numeric_limits<Extended>::digits == 64,
              "the date arithmetic needs the 80-bit extended format");

inline constexpr Extended kTwoTo63 = 9223372036854775808.0L;

// Rounds an extended result to the double that is stored. A result beyond
// the largest double is Fault::kOverflow, a NaN Fault::kInvalidOperation.
inline Result<double> StoreDouble(Extended value) {
  const double stored = static_cast<double>(value);
  // One test on the common path, and which fault only on the rare one.
  if (!std::isfinite(stored)) [[unlikely]]
    return std::isnan(stored) ? Fault::kInvalidOperation : Fault::kOverflow;
  return stored;
}

namespace detail {

// An extended value known to round into the signed 64-bit range, rounded
// by the current rounding mode (to nearest, ties to even, as the entry
// points set it). On x87 one store does it; the plain conversion would
// switch the control word to truncation and back, which costs more than
// the rest of a day split.
inline int64_t RoundInRange(Extended value) {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  int64_t rounded;
  __asm__("fistpll %0" : "=m"(rounded) : "t"(value) : "st");
  return rounded;
#else
  return static_cast<int64_t>(std::rint(value));
#endif
}

}  // namespace detail

// `value` rounded to the nearest integer, ties to even, as a signed 64-bit
// integer; outside that range (or a NaN) Fault::kOutOfRange.
inline Result<int64_t> RoundToInt64(Extended value) {
  // 2^63 - 0.5 is the tie that rounds up to 2^63; every value from -2^63
  // up to below it rounds into the range.
  if (!(value >= -kTwoTo63 && value < kTwoTo63 - 0.5L)) [[unlikely]]
    return Fault::kOutOfRange;
  return detail::RoundInRange(value);
}

// `value` truncated toward zero as a signed 64-bit integer; outside that
// range (or a NaN) Fault::kOutOfRange.
inline Result<int64_t> TruncateToInt64(Extended value) {
  if (!(value > -kTwoTo63 - 1 && value < kTwoTo63)) [[unlikely]]
    return Fault::kOutOfRange;
  // Of [2^63 - 0.5, 2^63) only 2^63 - 0.5 is representable, and it would
  // round out of the range; no value lies strictly between -2^63 - 1 and
  // -2^63.
  if (value >= kTwoTo63 - 0.5L) return int64_t{INT64_MAX};
  // Round to nearest, then step back toward zero where that went outward.
  int64_t whole = detail::RoundInRange(value);
  if (value >= 0) {
    if (static_cast<Extended>(whole) > value) --whole;
  } else if (static_cast<Extended>(whole) < value) {
    ++whole;
  }
  return whole;
}

// The low 32 bits of a 64-bit integer, read as two's complement.
constexpr int32_t Low32(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

// The low 16 bits: a field handed a 32-bit argument keeps these.
constexpr uint16_t Low16(int64_t value) {
  return static_cast<uint16_t>(static_cast<uint64_t>(value));
}

}  // namespace kalendro

#endif  // KALENDRO_CORE_ARITHMETIC_MODEL_H_
