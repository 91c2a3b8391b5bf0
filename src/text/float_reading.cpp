#include "text/float_reading.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "platform/arithmetic_mode.h"
#include "text/words.h"

namespace kalendro {
namespace {

// The value of `digits` (the integer of all mantissa digits) times
// 10^power, when it can be had exactly with one rounding: Clinger's fast
// path. With digits at most 2^53 and a power of ten of at most 22, both
// are exact doubles, and one multiplication or division rounds once, to
// the nearest double. False when the text needs the general way. Only
// where doubles are computed as doubles (not in x87 registers, which
// would round twice).
bool QuickDecimal(uint64_t digits, int64_t power, double* value) {
#if FLT_EVAL_METHOD == 0
  static constexpr double kPowers[23] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                         1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr uint64_t kExactLimit = uint64_t{1} << 53;
  if (digits > kExactLimit || power < -22 || power > 22) return false;
  const auto exact = static_cast<double>(digits);
  *value = power < 0 ? exact / kPowers[-power] : exact * kPowers[power];
  return true;
#else
  (void)digits, (void)power, (void)value;
  return false;
#endif
}

// True when the four bytes of `word` are all decimal digits: each has the
// high nibble 3, and so has each plus 6 (which takes ':' to '?' past it).
// A byte whose addition carries into the next has a high nibble F itself.
constexpr bool FourDigits(uint32_t word) {
  return ((word & 0xF0F0F0F0u) | (((word + 0x06060606u) & 0xF0F0F0F0u) >> 4)) == 0x33333333u;
}
static_assert(FourDigits(0x39383130u) && !FourDigits(0x3938312Eu) && !FourDigits(0x3A383130u));

// The value of four digit bytes, the first in the lowest byte: pairs of
// digits in one product, then the two pairs.
constexpr uint32_t FourDigitsValue(uint32_t word) {
  const uint32_t digits = word - 0x30303030u;
  const uint32_t pairs = digits * 10 + (digits >> 8);  // bytes 0 and 2: d0 d1 and d2 d3
  return (pairs & 0xFF) * 100 + ((pairs >> 16) & 0xFF);
}
static_assert(FourDigitsValue(0x37303032u) == 2007);

// ParseFloat of the common text: one to nineteen digits and at most one
// separator, nothing else (no blank, sign or exponent). True with the
// value when that is the text and its value needs one rounding only;
// false for the general way, which gives the same value for such a text.
[[gnu::always_inline]] inline bool QuickPlainDecimal(std::string_view text, char decimal_point,
                                                     double* value) {
  static_assert(std::endian::native == std::endian::little, "the first byte is the lowest");
  const char* at = text.data();
  const char* const end = at + text.size();
  const auto digit_at = [](const char* byte) {
    return static_cast<uint32_t>(static_cast<unsigned char>(*byte)) - uint32_t{'0'};
  };
  // The whole part, at most nine digits in 32 bits (a serial has seven at
  // most); any more join it in 64 bits.
  uint32_t whole = 0;
  const char* const whole_stop = end - at > 9 ? at + 9 : end;
  for (uint32_t digit; at != whole_stop && (digit = digit_at(at)) <= 9; ++at) {
    whole = whole * 10 + digit;
  }
  uint64_t digits = whole;  // wraps beyond 19 digits, and is then unused
  for (uint32_t digit; at != end && (digit = digit_at(at)) <= 9; ++at) digits = digits * 10 + digit;
  const char* point = nullptr;
  if (at != end) {
    if (*at != decimal_point) return false;
    point = at++;
    // The fraction eight digits a step, as two words of four, while eight
    // remain; then the rest one at a time, gathered in 32 bits.
    while (end - at >= 8) {
      uint32_t first = 0;
      uint32_t second = 0;
      std::memcpy(&first, at, 4);
      std::memcpy(&second, at + 4, 4);
      if (!FourDigits(first) || !FourDigits(second)) break;
      digits = digits * 100000000u + (FourDigitsValue(first) * 10000u + FourDigitsValue(second));
      at += 8;
    }
    uint32_t rest = 0;
    uint32_t scale = 1;  // 10 to the rest's digits, below 10^8
    for (; at != end; ++at) {
      const uint32_t digit = digit_at(at);
      if (digit > 9) return false;
      rest = rest * 10 + digit;
      scale *= 10;
    }
    digits = digits * scale + rest;
  }
  const size_t count = text.size() - (point != nullptr ? 1 : 0);
  if (count == 0 || count > 19) return false;
  const auto fraction = point != nullptr ? static_cast<int64_t>(end - point - 1) : 0;
  return QuickDecimal(digits, -fraction, value);
}

// QuickPlainDecimal for a text of at most 16 bytes, its digits gathered in
// a double, as a 32-bit build gathers them: one instruction for each
// product and sum, where a 64-bit integer takes several. Up to 15 digits
// every partial value is an integer below 2^53 and exact; 16 bytes without
// a separator are left to the integer way. The same value as
// QuickPlainDecimal wherever it answers.
[[gnu::always_inline]] inline bool QuickPlainDecimalInDoubles(std::string_view text,
                                                              char decimal_point, double* value) {
#if FLT_EVAL_METHOD == 0
  static constexpr double kScales[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const size_t n = text.size();
  if (n - 1 >= 16) return false;
  const char* at = text.data();
  const char* const end = at + n;
  const auto digit_at = [](const char* byte) {
    return static_cast<uint32_t>(static_cast<unsigned char>(*byte)) - uint32_t{'0'};
  };
  // Every integer here lies below 2^31: converted as a signed one, which
  // SSE2 does in one instruction.
  const auto exact = [](uint32_t v) { return static_cast<double>(static_cast<int32_t>(v)); };
  uint32_t whole = 0;
  const char* const whole_stop = n > 9 ? at + 9 : end;
  for (uint32_t digit; at != whole_stop && (digit = digit_at(at)) <= 9; ++at) {
    whole = whole * 10 + digit;
  }
  double digits = exact(whole);
  for (uint32_t digit; at != end && (digit = digit_at(at)) <= 9; ++at) {
    digits = digits * 10 + exact(digit);
  }
  size_t fraction = 0;
  if (at != end) {
    if (*at != decimal_point) return false;
    const char* const point = at++;
    while (end - at >= 8) {
      uint32_t first = 0;
      uint32_t second = 0;
      std::memcpy(&first, at, 4);
      std::memcpy(&second, at + 4, 4);
      if (!FourDigits(first) || !FourDigits(second)) return false;
      digits = digits * 1e8 + exact(FourDigitsValue(first) * 10000u + FourDigitsValue(second));
      at += 8;
    }
    uint32_t rest = 0;
    uint32_t scale = 1;
    for (; at != end; ++at) {
      const uint32_t digit = digit_at(at);
      if (digit > 9) return false;
      rest = rest * 10 + digit;
      scale *= 10;
    }
    digits = digits * exact(scale) + exact(rest);
    fraction = static_cast<size_t>(end - point - 1);
    if (n == 1) return false;  // a lone separator
  } else if (n == 16) {
    return false;
  }
  *value = digits / kScales[fraction];
  return true;
#else
  (void)text, (void)decimal_point, (void)value;
  return false;
#endif
}

// ParseFloat of any text the quick way does not take: out of line, so
// that its large frame costs nothing to the common text.
[[gnu::noinline]] Result<double> ParseFloatInFull(std::string_view text, char decimal_point) {
  size_t at = SkipSpaces(text, 0);
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  // The mantissa digits are also gathered as one integer, which is exact
  // while there are at most 19 of them (10^19 < 2^64). They are taken nine
  // at a time in 32 bits, and each run of nine joins the 64-bit integer
  // with one product: a 32-bit build would otherwise do a 64-bit multiply
  // per digit.
  uint64_t mantissa = 0;
  size_t mantissa_digits = 0;
  const auto gather = [&] {
    for (;;) {
      uint32_t run = 0;
      size_t count = 0;
      for (; count < 9 && at < text.size() && IsDigit(text[at]); ++at, ++count) {
        run = run * 10 + static_cast<uint32_t>(text[at] - '0');
      }
      if (count == 0) return;
      static constexpr uint32_t kRunScale[10] = {1,      10,      100,      1000,      10000,
                                                 100000, 1000000, 10000000, 100000000, 1000000000};
      mantissa = mantissa * kRunScale[count] + run;  // wraps beyond 19 digits, then unused
      mantissa_digits += count;
      if (count < 9) return;
    }
  };
  const size_t whole_begin = at;
  gather();
  const size_t whole_end = at;
  size_t fraction_begin = at;
  size_t fraction_end = at;
  if (at < text.size() && text[at] == decimal_point) {
    fraction_begin = ++at;
    gather();
    fraction_end = at;
  }
  const bool mantissa_fits = mantissa_digits <= 19;
  if (whole_begin == whole_end && fraction_begin == fraction_end) {
    return Fault::kNotAFloat;
  }
  int64_t exponent = 0;
  if (at < text.size() && (text[at] == 'E' || text[at] == 'e')) {
    ++at;
    bool exponent_negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
      exponent_negative = text[at] == '-';
      ++at;
    }
    while (at < text.size() && IsDigit(text[at]) && exponent < 500) {
      exponent = exponent * 10 + (text[at] - '0');
      ++at;
    }
    // A digit left unread here makes the text fail below.
    if (exponent_negative) exponent = -exponent;
  }
  at = SkipSpaces(text, at);
  if (at != text.size()) return Fault::kNotAFloat;

  double quick = 0;
  if (mantissa_fits &&
      QuickDecimal(mantissa, exponent - static_cast<int64_t>(fraction_end - fraction_begin),
                   &quick)) {
    return negative ? -quick : quick;
  }

  // The value is the integer of all mantissa digits times 10^power. Keep
  // its significant digits only: leading and trailing zeros go into the
  // power, and digits beyond what can decide the rounding of a double are
  // replaced by one sticky digit, so a text of any length fits a small
  // buffer.
  constexpr size_t kKeptDigits = 800;
  char normal[kKeptDigits + 2 + 24];
  size_t kept = 0;
  size_t significant = 0;   // digits from the first nonzero one on
  size_t last_nonzero = 0;  // count of significant digits up to the last nonzero one
  bool sticky = false;
  auto take = [&](std::string_view digits) {
    for (const char digit : digits) {
      if (significant == 0 && digit == '0') continue;
      ++significant;
      if (digit != '0') last_nonzero = significant;
      if (kept < kKeptDigits) {
        normal[kept++] = digit;
      } else if (digit != '0') {
        sticky = true;
      }
    }
  };
  // (Views of the text, not substr, which may throw.)
  take(std::string_view(text.data() + whole_begin, whole_end - whole_begin));
  const auto fraction_length = static_cast<int64_t>(fraction_end - fraction_begin);
  take(std::string_view(text.data() + fraction_begin, fraction_end - fraction_begin));
  if (last_nonzero == 0) return negative ? -0.0 : 0.0;

  // value = (significant digits) x 10^power, with trailing zeros removed.
  const auto trailing_zeros = static_cast<int64_t>(significant - last_nonzero);
  int64_t power = exponent - fraction_length + trailing_zeros;
  // 10^(magnitude) <= value < 10^(magnitude + 1)
  const int64_t magnitude = static_cast<int64_t>(last_nonzero) - 1 + power;
  size_t digits = last_nonzero;
  if (digits > kKeptDigits) {
    power += static_cast<int64_t>(digits - kKeptDigits);
    digits = kKeptDigits;
  }
  if (magnitude > 309) return Fault::kNotAFloat;
  if (magnitude < -400) return negative ? -0.0 : 0.0;
  if (sticky) {
    normal[digits++] = '1';
    --power;
  }
  size_t length = digits;
  normal[length++] = 'e';
  length = static_cast<size_t>(std::to_chars(normal + length, normal + sizeof(normal), power).ptr -
                               normal);
  double value = 0;
  std::from_chars_result parsed{};
  {
    // The runtime's conversion must round once, as it does where doubles
    // are computed in SSE registers (see DoubleRoundingScope).
    const DoubleRoundingScope rounding;
    parsed = std::from_chars(normal, normal + length, value);
  }
  const auto [end, error] = parsed;
  if (error == std::errc::result_out_of_range) {
    if (magnitude > 0) return Fault::kNotAFloat;
    value = 0;  // below half the smallest subnormal
  } else if (error != std::errc() || end != normal + length) {
    return Fault::kNotAFloat;
  }
  if (std::isinf(value)) return Fault::kNotAFloat;
  return negative ? -value : value;
}

}  // namespace

template <FloatGathering kWay>
Result<double> ParseFloatBy(std::string_view text, char decimal_point) {
  if constexpr (kWay == FloatGathering::kInDoubles) {
    if (double quick = 0; QuickPlainDecimalInDoubles(text, decimal_point, &quick)) return quick;
  }
  if (double quick = 0; QuickPlainDecimal(text, decimal_point, &quick)) return quick;
  return ParseFloatInFull(text, decimal_point);
}

template Result<double> ParseFloatBy<FloatGathering::kInIntegers>(std::string_view, char);
template Result<double> ParseFloatBy<FloatGathering::kInDoubles>(std::string_view, char);

}  // namespace kalendro
