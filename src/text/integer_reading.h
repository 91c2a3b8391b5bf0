// Integer reading: argument text read as a signed 32-bit or 64-bit
// integer, by one set of rules for every keyword.
//
// Covers the integer arguments of the keywords (years, months, days,
// counts, fields of a moment) and the 64-bit ones (a file time, a tick
// count). A text is leading spaces and then either an optional sign and
// decimal digits, or a hexadecimal number after a prefix. A text of any
// other form is a failure, Fault::kNotAnInteger; nothing here says why in
// words, nor throws.
//
// Rules, as worked examples (values, or the fault, as Result gives them):
//   ParseInt32("42")        -> 42           ParseInt32("  42")   -> 42
//   ParseInt32("+42")       -> 42           ParseInt32("-0")     -> 0
//   ParseInt32("0000000000042") -> 42       (leading zeros are free)
//   ParseInt32("$2A")       -> 42           ParseInt32("x2A")    -> 42
//   ParseInt32("0X2a")      -> 42           ParseInt32("$FFFFFFFF") -> -1
//   ParseInt32("$80000000") -> -2147483648  (two's complement)
//   ParseInt32("-2147483648") -> -2147483648
//   ParseInt32("2147483648")  -> kNotAnInteger  (beyond the range)
//   ParseInt32("$100000000")  -> kNotAnInteger  (beyond 32 bits)
//   ParseInt32("42 ")  -> kNotAnInteger     ParseInt32("\t42") -> kNotAnInteger
//   ParseInt32("-$2A") -> kNotAnInteger     ParseInt32("1e3")  -> kNotAnInteger
//   ParseInt32("")     -> kNotAnInteger     ParseInt32("   ") -> kNotAnInteger
//   IntArgument("")    -> 0                 IntArgument(" ")   -> kNotAnInteger
//   ParseInt64("-0x2A") -> -42              ParseInt64("-$FFFFFFFFFFFFFFFF") -> 1
//   ParseInt64("-$8000000000000000") -> -9223372036854775808
//   ParseInt64("x2A")   -> kNotAnInteger    (64 bits: "$", "0x", "0X" only)
//
// Limits: only the space character is a blank, and only before the
// number; no digit groups, no exponent, no fraction. Hexadecimal takes at
// most the width of the integer (FFFFFFFF, FFFFFFFFFFFFFFFF), leading
// zeros aside. Nothing here allocates or reads the C locale.
#ifndef KALENDRO_TEXT_INTEGER_READING_H_
#define KALENDRO_TEXT_INTEGER_READING_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/result.h"

namespace kalendro {

// A signed 32-bit integer: leading spaces, then either an optional sign
// and decimal digits (-2147483648 to 2147483647), or a hexadecimal number
// after "$", "x", "X", "0x" or "0X" of at most FFFFFFFF read as two's
// complement, with no sign. Anything else fails with Fault::kNotAnInteger.
inline Result<int32_t> ParseInt32(std::string_view text);

// ParseInt32, except that the empty text is 0.
inline Result<int32_t> IntArgument(std::string_view text) {
  return text.empty() ? 0 : ParseInt32(text);
}

// A signed 64-bit integer, as ParseInt32 but with the 64-bit range, the
// hexadecimal prefixes "$", "0x" and "0X" only, and a sign allowed before a
// hexadecimal number (negating its two's-complement value). Anything else
// fails with Fault::kNotAnInteger.
Result<int64_t> ParseInt64(std::string_view text);

namespace detail {

// ParseInt32 for every form: blanks, signs, hexadecimal, range checks.
Result<int32_t> ParseInt32Forms(std::string_view text);
// ParseInt32Forms that answers whether `text` is an integer, with its
// value in `*value` when it is (else `*value` is left as it was), for a
// reader that keeps its values in place.
bool TryParseInt32Forms(std::string_view text, int32_t* value);

}  // namespace detail

inline Result<int32_t> ParseInt32(std::string_view text) {
  // Most arguments are a few plain digits: up to nine of them can neither
  // overflow nor start a prefix ("0x" is not all digits), so they need no
  // other test. Inline, so that a handler's fields are read side by side.
  if (!text.empty() && text.size() <= 9) {
    uint32_t value = 0;
    size_t at = 0;
    for (; at < text.size(); ++at) {
      const auto digit = static_cast<uint32_t>(static_cast<unsigned char>(text[at]) - '0');
      if (digit > 9) break;
      value = value * 10 + digit;
    }
    if (at == text.size()) return static_cast<int32_t>(value);
  }
  return detail::ParseInt32Forms(text);
}

}  // namespace kalendro

#endif  // KALENDRO_TEXT_INTEGER_READING_H_
