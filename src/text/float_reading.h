// Float reading: argument text read as a double, correctly rounded, with
// the decimal separator in effect.
//
// Covers every float argument of the keywords (serials, spans, fractions
// of a day). A text is leading spaces, an optional sign, digits with at
// most one separator (at least one digit), an optional exponent, and
// trailing spaces; its value is rounded once, to the nearest double (ties
// to even). A text of any other form, or one whose value lies beyond the
// largest double, is a failure, Fault::kNotAFloat; nothing here says why
// in words, nor throws.
//
// Rules, as worked examples (with '.' as the separator unless given):
//   ParseFloat("38590.5")  -> 38590.5      ParseFloat(" 1.5 ") -> 1.5
//   ParseFloat("5.")       -> 5            ParseFloat(".5")    -> 0.5
//   ParseFloat("-.5")      -> -0.5         ParseFloat("-0.000") -> -0.0
//   ParseFloat("1.5E+2")   -> 150          ParseFloat("2.5e-1") -> 0.25
//   ParseFloat("1E")       -> 1            ParseFloat("1E+")   -> 1
//   ParseFloat("12,5", ',') -> 12.5        ParseFloat("12,5")  -> kNotAFloat
//   ParseFloat("1E5", 'E')  -> 1.5         (the separator is read first)
//   ParseFloat("1.7976931348623157e308") -> the largest double
//   ParseFloat("1E309")    -> kNotAFloat   (beyond the largest double)
//   ParseFloat("4.9406564584124654E-324") -> the smallest subnormal
//   ParseFloat("1E-400")   -> 0            (below half the smallest subnormal)
//   ParseFloat("0E4999")   -> 0            ParseFloat("1E49999") -> kNotAFloat
//   ParseFloat("1.00000000000000011102230246251565404236316680908203125") -> 1
//       (halfway between 1 and the next double: to even; a 1 two
//        thousand digits further on rounds it up)
//   ParseFloat(".")   -> kNotAFloat        ParseFloat("")      -> kNotAFloat
//   ParseFloat("E5")  -> kNotAFloat        ParseFloat("1.2.3") -> kNotAFloat
//   ParseFloat("1 000") -> kNotAFloat      ParseFloat("\t1")   -> kNotAFloat
//   ParseFloat("INF") -> kNotAFloat        ParseFloat("0x10")  -> kNotAFloat
//
// The common text, one to nineteen digits and at most one separator with
// nothing else, is read by a quick way that declines (answers false)
// wherever its one rounding would not be exact; the full way reads every
// text and gives the same value for those.
//
// Limits: the exponent's digits are read while it stays below 500, so it
// reaches 4999 at most, and a digit left over fails; a mantissa may have
// any number of digits (beyond 800 significant ones, the rest count only
// as whether they are all zeros). Only the space character is a blank. No
// hexadecimal floats, no INF or NAN, no digit groups. The separator may be
// any byte, and is looked for after the digits. Where doubles are computed
// in x87 registers (FLT_EVAL_METHOD other than 0) the quick ways decline
// and the full way reads everything. Nothing here allocates or reads the C
// locale.
#ifndef KALENDRO_TEXT_FLOAT_READING_H_
#define KALENDRO_TEXT_FLOAT_READING_H_

#include <cstdint>
#include <string_view>

#include "base/result.h"

namespace kalendro {

// A float written with `decimal_point`, rounded to the nearest double:
// leading spaces, an optional sign, digits with at most one separator (at
// least one digit), an optional exponent ("E" or "e", an optional sign,
// digits, read while the exponent stays below 500; "E" with no digits is
// 0), trailing spaces. A value beyond the largest double fails; one too
// small becomes a subnormal or 0. A lone separator is no number. Failures
// are Fault::kNotAFloat.
inline Result<double> ParseFloat(std::string_view text, char decimal_point);

// How ParseFloat's quick way gathers a short text's digits: in a 64-bit
// integer, or first in a double, as a build without a 128-bit integer
// (32-bit x86) gathers them, where one instruction does each product and
// sum. ParseFloat is ParseFloatBy of the build's way; the tests hold both
// ways against strtod on every build.
enum class FloatGathering : uint8_t { kInIntegers, kInDoubles };
template <FloatGathering kWay>
Result<double> ParseFloatBy(std::string_view text, char decimal_point);

inline Result<double> ParseFloat(std::string_view text, char decimal_point) {
#if defined(__SIZEOF_INT128__)
  return ParseFloatBy<FloatGathering::kInIntegers>(text, decimal_point);
#else
  return ParseFloatBy<FloatGathering::kInDoubles>(text, decimal_point);
#endif
}

}  // namespace kalendro

#endif  // KALENDRO_TEXT_FLOAT_READING_H_
