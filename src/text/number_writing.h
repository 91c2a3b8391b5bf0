// Number writing: integers and floats as answer text.
//
// Covers every number a keyword answers: integers (counts, fields, the
// parts of a compound answer) in decimal, and floats (serials, spans) in
// the general form with 15 significant digits and the decimal separator
// in effect.
//
// Rules, as worked examples:
//   IntText(0) -> "0"       IntText(42) -> "42"      IntText(-42) -> "-42"
//   IntText(INT64_MIN) -> "-9223372036854775808"
//   SmallIntText(7) -> "7"  SmallIntText(250) -> "250"
//   FloatText(38590, '.')              -> "38590"
//   FloatText(38590.5, '.')            -> "38590.5"
//   FloatText(38590 + 1.0 / 24, '.')   -> "38590.0416666667"
//   FloatText(1.0 / 3, '.')            -> "0.333333333333333"
//   FloatText(0.1 + 0.2, '.')          -> "0.3"
//   FloatText(12345678901234.25, '.')  -> "12345678901234.3"  (half-up)
//   FloatText(0.0001, '.')  -> "0.0001"   FloatText(0.00001, '.')  -> "1E-5"
//   FloatText(0.000012, '.') -> "1.2E-5"  FloatText(1.5e20, '.')   -> "1.5E20"
//   FloatText(999999999999999, '.') -> "999999999999999"
//   FloatText(999999999999999.9, '.') -> "1E15"  FloatText(1e15, '.') -> "1E15"
//   FloatText(-0.25, ',')   -> "-0,25"    FloatText(38590.5, ',')  -> "38590,5"
//   FloatText(0.0) and FloatText(-0.0) -> "0"
//   FloatText(the largest double)  -> "1.79769313486232E308"
//   FloatText(the smallest subnormal) -> "4.94065645841247E-324"
//   FloatText(infinity) -> "INF"  FloatText(-infinity) -> "-INF"  FloatText(NaN) -> "NAN"
//
// Limits: 15 digits do not read back to every double (the text of a
// double reads back within half a unit of its 15th digit). The writers
// write no terminating NUL and need room at `out` for their longest text,
// kIntTextMax or kFloatTextMax bytes, whatever the text: FloatText may
// write bytes past its text's end within that room, and SmallIntText
// always writes four. Nothing here allocates or reads the C locale.
#ifndef KALENDRO_TEXT_NUMBER_WRITING_H_
#define KALENDRO_TEXT_NUMBER_WRITING_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kalendro {

// The longest texts IntText and FloatText write (no terminating NUL).
inline constexpr size_t kIntTextMax = 20;
inline constexpr size_t kFloatTextMax = 24;

// The decimal digits of `value`, with "-" when negative. Returns the end
// of what was written (at most kIntTextMax bytes).
inline char* IntText(int64_t value, char* out);

// IntText of a value below 1000, from a table: one stored word, with no
// test of the digit count. Writes four bytes at `out` whatever the text's
// length. A compound answer of many small counts (the parts of a
// breakdown) writes its parts this way.
inline char* SmallIntText(uint32_t value, char* out);

// `value` in the general form with 15 significant digits: its first 18
// correctly rounded digits are rounded half-up to 15 and trailing zeros
// dropped; fixed notation from 0.0001 to below 10^15, otherwise scientific
// ("1.5E20", "1E-5"). 0 and -0 are "0"; infinities "INF" and "-INF", a NaN
// "NAN". Returns the end of what was written (at most kFloatTextMax bytes).
inline char* FloatText(double value, char decimal_point, char* out);

// The ways FloatText finds the digits of the common answers (0.0001 to
// below 10^15): its shortcut's 128-bit products from the build's own
// integers, or formed from 32-bit halves, as a build without a 128-bit
// integer (32-bit x86) forms them; or every value the long way, its 18
// digits from std::to_chars, which the shortcut must match. FloatText is
// FloatTextBy<kNativeDigits>; the tests hold every way against the others
// on every build.
enum class FloatDigits : uint8_t { kNativeDigits, kWordPairDigits, kToCharsDigits };
template <FloatDigits kWay>
char* FloatTextBy(double value, char decimal_point, char* out);

namespace detail {

// IntText for every value.
char* IntTextForms(int64_t value, char* out);

// The texts of 0 to 999, each in the low bytes of a word (the first digit
// lowest) with its length in the top byte.
struct SmallIntTexts {
  uint32_t words[1000];
};
inline constexpr SmallIntTexts kSmallIntTexts = [] {
  SmallIntTexts texts{};
  for (uint32_t v = 0; v < 1000; ++v) {
    const uint32_t hundreds = v / 100;
    const uint32_t tens = v / 10 % 10;
    const uint32_t ones = v % 10;
    uint32_t word = 0;
    if (v >= 100) {
      word = (3u << 24) | ('0' + ones) << 16 | ('0' + tens) << 8 | ('0' + hundreds);
    } else if (v >= 10) {
      word = (2u << 24) | ('0' + ones) << 8 | ('0' + tens);
    } else {
      word = (1u << 24) | ('0' + ones);
    }
    texts.words[v] = word;
  }
  return texts;
}();
static_assert(kSmallIntTexts.words[7] == 0x01000037u && kSmallIntTexts.words[250] == 0x03303532u);

}  // namespace detail

inline char* IntText(int64_t value, char* out) {
  // Most integer answers are small counts (weeks, weekdays, days of the
  // month or the year, a truth value): up to three digits are written
  // here, inline, with no call.
  // The quotients by products: v x 41 / 4096 is v / 100 below 1000, and
  // v x 205 / 2048 is v / 10 below 1029.
  if (static_cast<uint64_t>(value) < 1000) {
    auto v = static_cast<uint32_t>(value);
    if (v >= 100) {
      const uint32_t hundreds = v * 41 >> 12;
      *out++ = static_cast<char>('0' + hundreds);
      v -= 100 * hundreds;
      const uint32_t tens = v * 205 >> 11;
      *out++ = static_cast<char>('0' + tens);
      *out++ = static_cast<char>('0' + v - 10 * tens);
      return out;
    }
    const uint32_t tens = v * 205 >> 11;
    if (tens != 0) *out++ = static_cast<char>('0' + tens);
    *out++ = static_cast<char>('0' + v - 10 * tens);
    return out;
  }
  return detail::IntTextForms(value, out);
}

inline char* FloatText(double value, char decimal_point, char* out) {
  return FloatTextBy<FloatDigits::kNativeDigits>(value, decimal_point, out);
}

inline char* SmallIntText(uint32_t value, char* out) {
  const uint32_t word = detail::kSmallIntTexts.words[value];
  std::memcpy(out, &word, sizeof(word));
  return out + (word >> 24);
}

}  // namespace kalendro

#endif  // KALENDRO_TEXT_NUMBER_WRITING_H_
