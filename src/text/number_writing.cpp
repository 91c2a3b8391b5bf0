#include "text/number_writing.h"

#include <charconv>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/float_digits.h"

namespace kalendro {

char* detail::IntTextForms(int64_t value, char* out) {
  // In 32 bits where the value fits: a 32-bit build divides 64-bit
  // integers by a call per digit pair.
  if (value >= INT32_MIN && value <= INT32_MAX) {
    return std::to_chars(out, out + kIntTextMax, static_cast<int32_t>(value)).ptr;
  }
  return std::to_chars(out, out + kIntTextMax, value).ptr;
}

namespace {

// The digits come from float_digits.h.
using float_digits::FifteenDigits;
using float_digits::FifteenDigitsText;
using float_digits::kDigitBuffer;
using float_digits::NativeWide;
using float_digits::QuickFifteenDigits;
using float_digits::RoundedFifteenDigits;
using float_digits::WordPair;

#if defined(__SSE2__)
// Row n has its first n bytes all ones: the bytes of a fixed-notation text
// that come before its separator, n whole digits.
struct SeparatorMasks {
  alignas(16) unsigned char rows[16][16];
};
constexpr SeparatorMasks kSeparatorMasks = [] {
  SeparatorMasks masks{};
  for (int n = 0; n < 16; ++n) {
    for (int i = 0; i < n; ++i) masks.rows[n][i] = 0xFF;
  }
  return masks;
}();
#endif

// The text of 15 digits rounded and cut to `count`: buffer[1, 16) holds
// them, buffer[0] a '0'. |value| = 0.d1d2d3... x 10^exponent.
inline char* DigitsText(const char* buffer, int count, int exponent, char decimal_point,
                        char* out) {
  const char* const digits = buffer + 1;
  if (exponent > 0 && exponent <= 15) {
    // The whole part and the fraction in one 16-byte store, which needs no
    // call and no loop: the digits past `count` are zeros, and what is
    // written beyond the text's end lies within the room that FloatText has
    // anyway (the sign and 16 bytes, below kFloatTextMax).
    static_assert(1 + 16 <= kFloatTextMax);
#if defined(__SSE2__)
    // Byte i of the text is digit i before the separator, and digit i - 1
    // (byte i of the buffer) after it.
    const __m128i text = _mm_loadu_si128(reinterpret_cast<const __m128i*>(buffer));
    const __m128i before =
        _mm_load_si128(reinterpret_cast<const __m128i*>(kSeparatorMasks.rows[exponent]));
    const __m128i placed = _mm_or_si128(_mm_and_si128(before, _mm_srli_si128(text, 1)),
                                        _mm_andnot_si128(before, text));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), placed);
    out[exponent] = decimal_point;
#else
    char staged[16 + kDigitBuffer];
    std::memcpy(staged, digits, 16);
    staged[exponent] = decimal_point;
    std::memcpy(staged + exponent + 1, digits + exponent, 16);
    std::memcpy(out, staged, 16);
#endif
    return out + (count > exponent ? count + 1 : exponent);
  }
  if (exponent > 15 || exponent < -3) {
    *out++ = digits[0];
    if (count > 1) {
      *out++ = decimal_point;
      std::memcpy(out, digits + 1, static_cast<size_t>(count - 1));
      out += count - 1;
    }
    *out++ = 'E';
    return std::to_chars(out, out + 6, exponent - 1).ptr;
  }
  *out++ = '0';
  *out++ = decimal_point;
  for (int i = 0; i < -exponent; ++i) *out++ = '0';
  std::memcpy(out, digits, static_cast<size_t>(count));
  return out + count;
}

// FloatText of the common answers, the values from 0.0001 to below 10^15:
// a fraction (a serial with a time of day, a span) by its digits from its
// exact binary value, a whole number by IntText. Null for any other value,
// which FullFloatText writes.
template <typename Wide>
inline char* QuickFloatText(double value, char decimal_point, char* out) {
  const double magnitude = std::fabs(value);
  uint64_t q = 0;
  int exponent = 0;
  switch (QuickFifteenDigits<Wide>(magnitude, &q, &exponent)) {
    case FifteenDigits::kNone:
      return nullptr;
    case FifteenDigits::kWhole: {
      // Most serials are whole days, their own 15-digit form.
      if (value < 0) *out++ = '-';
      // A 32-bit build converts to a 64-bit integer by a runtime call.
      const int64_t whole = sizeof(void*) >= 8 || magnitude >= 2147483648.0
                                ? static_cast<int64_t>(magnitude)
                                : static_cast<int32_t>(magnitude);
      return IntText(whole, out);
    }
    case FifteenDigits::kFound:
      break;
  }
  char buffer[kDigitBuffer];
  const int count = FifteenDigitsText<Wide>(q, buffer);
  if (value < 0) *out++ = '-';
  return DigitsText(buffer, count, exponent, decimal_point, out);
}

// FloatText of every value: zeros, NaNs, infinities, whole numbers, and
// the digits from std::to_chars where the shortcut is not taken.
[[gnu::noinline]] char* FullFloatText(double value, char decimal_point, char* out) {
  if (value == 0) {
    *out++ = '0';
    return out;
  }
  if (std::isnan(value)) {
    std::memcpy(out, "NAN", 3);
    return out + 3;
  }
  if (value < 0) *out++ = '-';
  const double magnitude = std::fabs(value);
  if (std::isinf(magnitude)) {
    std::memcpy(out, "INF", 3);
    return out + 3;
  }
  // Whole numbers below 10^15 are their own 15-digit form; most serials
  // are whole days.
  if (magnitude < 1e15) {
    const auto whole = static_cast<int64_t>(magnitude);
    if (static_cast<double>(whole) == magnitude) return IntText(whole, out);
  }
  // 15 digits rounded half-up from the first 18, then without trailing
  // zeros.
  char buffer[kDigitBuffer];
  std::memset(buffer, '0', kDigitBuffer);
  int exponent = 0;
  RoundedFifteenDigits(magnitude, buffer + 1, &exponent);
  int count = 15;
  while (count > 1 && buffer[count] == '0') --count;
  return DigitsText(buffer, count, exponent, decimal_point, out);
}

}  // namespace

// The shortcut inline, everything else in FullFloatText.
template <FloatDigits kWay>
char* FloatTextBy(double value, char decimal_point, char* out) {
  if constexpr (kWay == FloatDigits::kNativeDigits) {
    if (char* end = QuickFloatText<NativeWide>(value, decimal_point, out)) return end;
  } else if constexpr (kWay == FloatDigits::kWordPairDigits) {
    if (char* end = QuickFloatText<WordPair>(value, decimal_point, out)) return end;
  }
  return FullFloatText(value, decimal_point, out);
}

template char* FloatTextBy<FloatDigits::kNativeDigits>(double, char, char*);
template char* FloatTextBy<FloatDigits::kWordPairDigits>(double, char, char*);
template char* FloatTextBy<FloatDigits::kToCharsDigits>(double, char, char*);

}  // namespace kalendro
