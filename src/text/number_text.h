// The text forms of numbers in arguments and answers.
//
// Every number crosses the boundary as 8-bit text. These functions read
// argument text as integers and floats and write integers and floats as
// answer text, by one set of rules for every keyword:
//
//   ParseInt32("  42")  -> 42        ParseInt32("42 ")   -> fails
//   ParseInt32("$2A")   -> 42        ParseInt32("-$2A")  -> fails
//   ParseInt32("$FFFFFFFF") -> -1    ParseInt64("-0x2A") -> -42
//   ParseFloat("1.5E+2") -> 150      ParseFloat("1E")    -> 1
//   ParseFloat("12,5") with '.'  -> fails, with ',' -> 12.5
//   FloatText(1.0 / 3)  -> "0.333333333333333"
//   FloatText(0.00001)  -> "1E-5"    FloatText(1.5e20)   -> "1.5E20"
//
// Nothing here allocates, reads the C locale or trims anything but the
// leading (and, for floats, trailing) space characters.
#ifndef KALENDRO_TEXT_NUMBER_TEXT_H_
#define KALENDRO_TEXT_NUMBER_TEXT_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace kalendro {

// The longest texts IntText and FloatText write (no terminating NUL).
inline constexpr size_t kIntTextMax = 20;
inline constexpr size_t kFloatTextMax = 24;

// The byte with a to z replaced by A to Z; every other byte unchanged.
constexpr char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The value of a hexadecimal digit (0-9, A-F, a-f), or -1. The number
// forms and the escapes of the batch format and the case files read their
// hexadecimal digits with it.
constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The first n bytes of `text` (n <= 8) in the low bytes of a word, zeros
// above, without reading past them: two overlapping loads where n >= 4.
inline uint64_t LoadUpTo8(const char* text, size_t n) {
  static_assert(std::endian::native == std::endian::little, "byte i lands at bits 8 i");
  if (n >= 4) {
    uint32_t first = 0;
    uint32_t last = 0;
    std::memcpy(&first, text, 4);
    std::memcpy(&last, text + n - 4, 4);
    return first | uint64_t{last} << (8 * (n - 4));
  }
  uint64_t word = 0;
  for (size_t i = 0; i < n; ++i) word |= uint64_t{static_cast<unsigned char>(text[i])} << (8 * i);
  return word;
}

// UpperAscii on the eight bytes of a word at once: a byte from a to z
// (bytes of 128 and above never count) loses its 0x20 bit.
constexpr uint64_t UpperAsciiBytes(uint64_t word) {
  constexpr uint64_t kHighBits = 0x8080808080808080;
  const uint64_t seven_bits = word & ~kHighBits;
  const uint64_t at_least_a = seven_bits + 0x1F1F1F1F1F1F1F1F;  // 0x80 - 'a' per byte
  const uint64_t above_z = seven_bits + 0x0505050505050505;     // 0x80 - ('z' + 1)
  const uint64_t lower_case = at_least_a & ~above_z & ~word & kHighBits;
  return word ^ (lower_case >> 2);
}
static_assert(UpperAsciiBytes(0x607A7B61415A40E1) == 0x605A7B41415A40E1);

// True when `text`, upper-cased by UpperAscii, equals `word` byte for byte
// and in length. Keywords, option words, unit words and day names are
// compared this way; nothing is trimmed.
bool MatchesWord(std::string_view text, std::string_view word);

namespace detail {
// FindWord of any text, one byte at a time.
size_t FindLongWord(std::string_view text, std::span<const std::string_view> words);
}  // namespace detail

// The index of the first of `words` that `text` matches by MatchesWord,
// or words.size() when it matches none. The option words, unit words and
// day names of the keywords are such lists, and their handlers dispatch
// on the index. A text of one to eight bytes (nearly every such word) is
// upper-cased once as one integer, and each word of its length compared
// as one.
inline size_t FindWord(std::string_view text, std::span<const std::string_view> words) {
  const size_t n = text.size();
  if (n - 1 >= 8) return detail::FindLongWord(text, words);
  const uint64_t upper = UpperAsciiBytes(LoadUpTo8(text.data(), n));
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].size() == n && LoadUpTo8(words[i].data(), n) == upper) return i;
  }
  return words.size();
}

// A signed 32-bit integer: leading spaces, then either an optional sign
// and decimal digits (-2147483648 to 2147483647), or a hexadecimal number
// after "$", "x", "X", "0x" or "0X" of at most FFFFFFFF read as two's
// complement, with no sign. Anything else fails with the conversion error
// "'%s' is not a valid integer value".
inline int32_t ParseInt32(std::string_view text);

// ParseInt32, except that the empty text is 0.
inline int32_t IntArgument(std::string_view text) {
  return text.empty() ? 0 : ParseInt32(text);
}

// A signed 64-bit integer, as ParseInt32 but with the 64-bit range, the
// hexadecimal prefixes "$", "0x" and "0X" only, and a sign allowed before a
// hexadecimal number (negating its two's-complement value).
int64_t ParseInt64(std::string_view text);

// A float written with `decimal_point`, rounded to the nearest double:
// leading spaces, an optional sign, digits with at most one separator (at
// least one digit), an optional exponent ("E" or "e", an optional sign,
// digits, read while the exponent stays below 500; "E" with no digits is
// 0), trailing spaces. A value beyond the largest double fails; one too
// small becomes a subnormal or 0. A lone separator is no number. Failures
// carry "'%s' is not a valid floating point value".
double ParseFloat(std::string_view text, char decimal_point);

// ParseFloat with a short text's digits gathered in a double, as a build
// without a 128-bit integer (32-bit x86) gathers them; the tests hold it
// against strtod on every build.
double ParseFloatInDoubles(std::string_view text, char decimal_point);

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
char* FloatText(double value, char decimal_point, char* out);

// FloatText with its shortcut's 128-bit products formed from 32-bit
// halves, as a build without a 128-bit integer (32-bit x86) forms them;
// the tests hold it against the long way on every build.
char* FloatTextInWordPairs(double value, char decimal_point, char* out);

// FloatText the long way, with its 18 digits always from std::to_chars;
// the tests hold FloatText's shortcut against it.
char* FloatTextThroughToChars(double value, char decimal_point, char* out);

namespace detail {

// ParseInt32 for every form: blanks, signs, hexadecimal, range checks.
int32_t ParseInt32Forms(std::string_view text);
// ParseInt32Forms that answers whether `text` is an integer instead of
// failing, for a reader that fails from its caller's frame: a failure's
// unwinding costs by the frame.
bool TryParseInt32Forms(std::string_view text, int32_t* value);
// The failure of ParseInt32 for `text`.
[[noreturn, gnu::cold]] void FailNotAnInteger(std::string_view text);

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

inline int32_t ParseInt32(std::string_view text) {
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

inline char* SmallIntText(uint32_t value, char* out) {
  const uint32_t word = detail::kSmallIntTexts.words[value];
  std::memcpy(out, &word, sizeof(word));
  return out + (word >> 24);
}

}  // namespace kalendro

#endif  // KALENDRO_TEXT_NUMBER_TEXT_H_
