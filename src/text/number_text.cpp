#include "text/number_text.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/arithmetic_mode.h"
#include "text/errors.h"

namespace kalendro {
namespace {

constexpr const char* kNotAnInteger = "'%s' is not a valid integer value";
constexpr const char* kNotAFloat = "'%s' is not a valid floating point value";

constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

size_t SkipSpaces(std::string_view text, size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
}

// Reads one or more hexadecimal digits that run to the end of `text`,
// with leading zeros free and a value of at most `limit`.
bool ReadHex(std::string_view text, size_t at, uint64_t limit, uint64_t* value) {
  if (at >= text.size()) return false;
  uint64_t result = 0;
  for (; at < text.size(); ++at) {
    const int digit = HexValue(text[at]);
    if (digit < 0) return false;
    if (result > (limit - static_cast<uint64_t>(digit)) / 16) return false;
    result = result * 16 + static_cast<uint64_t>(digit);
  }
  *value = result;
  return true;
}

// Reads one or more decimal digits that run to the end of `text`, with a
// value of at most `limit`.
bool ReadDecimal(std::string_view text, size_t at, uint64_t limit, uint64_t* value) {
  if (at >= text.size()) return false;
  // Above this, one more digit could wrap the 64 bits; every limit lies far
  // below ten times it, so such a number fails anyway. The test per digit
  // is then a comparison with a constant, not a division by a variable.
  constexpr uint64_t kLargestBeforeDigit = (UINT64_MAX - 9) / 10;
  uint64_t result = 0;
  for (; at < text.size(); ++at) {
    if (!IsDigit(text[at])) return false;
    if (result > kLargestBeforeDigit) return false;
    result = result * 10 + static_cast<uint64_t>(text[at] - '0');
  }
  if (result > limit) return false;
  *value = result;
  return true;
}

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

}  // namespace

bool MatchesWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (UpperAscii(text[i]) != word[i]) return false;
  }
  return true;
}

size_t detail::FindLongWord(std::string_view text, std::span<const std::string_view> words) {
  for (size_t i = 0; i < words.size(); ++i) {
    if (MatchesWord(text, words[i])) return i;
  }
  return words.size();
}

bool detail::TryParseInt32Forms(std::string_view text, int32_t* value) {
  size_t at = SkipSpaces(text, 0);
  uint64_t magnitude = 0;
  if (at < text.size() && (text[at] == '$' || text[at] == 'x' || text[at] == 'X')) {
    if (ReadHex(text, at + 1, 0xFFFFFFFFu, &magnitude)) {
      *value = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
      return true;
    }
  } else if (at + 1 < text.size() && text[at] == '0' &&
             (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    if (ReadHex(text, at + 2, 0xFFFFFFFFu, &magnitude)) {
      *value = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
      return true;
    }
  } else {
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    if (ReadDecimal(text, at, negative ? 2147483648u : 2147483647u, &magnitude)) {
      *value = negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                        : static_cast<int32_t>(magnitude);
      return true;
    }
  }
  return false;
}

int32_t detail::ParseInt32Forms(std::string_view text) {
  int32_t value = 0;
  if (TryParseInt32Forms(text, &value)) return value;
  // Thrown here, not through FailNotAnInteger: one frame fewer to unwind.
  throw ConversionError(kNotAnInteger, text);
}

void detail::FailNotAnInteger(std::string_view text) {
  throw ConversionError(kNotAnInteger, text);
}

int64_t ParseInt64(std::string_view text) {
  size_t at = SkipSpaces(text, 0);
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
  uint64_t magnitude = 0;
  bool read = false;
  if (at < text.size() && text[at] == '$') {
    read = ReadHex(text, at + 1, UINT64_MAX, &magnitude);
  } else if (at + 1 < text.size() && text[at] == '0' &&
             (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    read = ReadHex(text, at + 2, UINT64_MAX, &magnitude);
  } else {
    read =
        ReadDecimal(text, at, negative ? 9223372036854775808u : 9223372036854775807u, &magnitude);
  }
  if (!read) throw ConversionError(kNotAnInteger, text);
  // Two's complement: the negation wraps, so -$8000000000000000 stays
  // the smallest value and -$FFFFFFFFFFFFFFFF is 1.
  const uint64_t bits = negative ? 0 - magnitude : magnitude;
  return static_cast<int64_t>(bits);
}

namespace {

// ParseFloat of the common text: one to nineteen digits and at most one
// separator, nothing else (no blank, sign or exponent). True with the
// value when that is the text and its value needs one rounding only;
// false for the general way, which gives the same value for such a text.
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

bool QuickPlainDecimal(std::string_view text, char decimal_point, double* value) {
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
[[gnu::noinline]] double ParseFloatInFull(std::string_view text, char decimal_point) {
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
    throw ConversionError(kNotAFloat, text);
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
  if (at != text.size()) throw ConversionError(kNotAFloat, text);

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
  take(text.substr(whole_begin, whole_end - whole_begin));
  const auto fraction_length = static_cast<int64_t>(fraction_end - fraction_begin);
  take(text.substr(fraction_begin, fraction_end - fraction_begin));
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
  if (magnitude > 309) throw ConversionError(kNotAFloat, text);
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
    if (magnitude > 0) throw ConversionError(kNotAFloat, text);
    value = 0;  // below half the smallest subnormal
  } else if (error != std::errc() || end != normal + length) {
    throw ConversionError(kNotAFloat, text);
  }
  if (std::isinf(value)) throw ConversionError(kNotAFloat, text);
  return negative ? -value : value;
}

}  // namespace

double ParseFloat(std::string_view text, char decimal_point) {
#if !defined(__SIZEOF_INT128__)
  if (double quick = 0; QuickPlainDecimalInDoubles(text, decimal_point, &quick)) return quick;
#endif
  if (double quick = 0; QuickPlainDecimal(text, decimal_point, &quick)) return quick;
  return ParseFloatInFull(text, decimal_point);
}

double ParseFloatInDoubles(std::string_view text, char decimal_point) {
  if (double quick = 0; QuickPlainDecimalInDoubles(text, decimal_point, &quick)) return quick;
  return ParseFloat(text, decimal_point);
}

char* detail::IntTextForms(int64_t value, char* out) {
  // In 32 bits where the value fits: a 32-bit build divides 64-bit
  // integers by a call per digit pair.
  if (value >= INT32_MIN && value <= INT32_MAX) {
    return std::to_chars(out, out + kIntTextMax, static_cast<int32_t>(value)).ptr;
  }
  return std::to_chars(out, out + kIntTextMax, value).ptr;
}

namespace {

// The first 18 significant digits of `magnitude`, correctly rounded by
// std::to_chars, rounded half-up to 15. Sets the exponent X with
// magnitude = 0.d1d2d3... x 10^X; writes digits[0, 18).
void RoundedFifteenDigits(double magnitude, char* digits, int* exponent) {
  // "d.ddd...e+X"
  char scientific[32];
  const char* end = std::to_chars(scientific, scientific + sizeof(scientific), magnitude,
                                  std::chars_format::scientific, 17)
                        .ptr;
  digits[0] = scientific[0];
  std::memcpy(digits + 1, scientific + 2, 17);
  std::from_chars(scientific + 20 + (scientific[20] == '+' ? 1 : 0), end, *exponent);
  *exponent += 1;
  if (digits[15] >= '5') {
    int at = 14;
    while (at >= 0 && digits[at] == '9') digits[at--] = '0';
    if (at >= 0) {
      ++digits[at];
    } else {
      digits[0] = '1';
      ++*exponent;
    }
  }
}

// An unsigned 128-bit product of two 64-bit integers in two 64-bit words,
// from four 32-bit products: what a 32-bit build, which has no 128-bit
// integer, multiplies with.
struct WordPair {
  uint64_t high = 0;
  uint64_t low = 0;
};

WordPair MultiplyWide(WordPair, uint64_t a, uint64_t b) {
  const uint64_t a0 = static_cast<uint32_t>(a);
  const uint64_t a1 = a >> 32;
  const uint64_t b0 = static_cast<uint32_t>(b);
  const uint64_t b1 = b >> 32;
  const uint64_t p00 = a0 * b0;
  const uint64_t p01 = a0 * b1;
  const uint64_t p10 = a1 * b0;
  const uint64_t middle = (p00 >> 32) + static_cast<uint32_t>(p01) + static_cast<uint32_t>(p10);
  return WordPair{a1 * b1 + (p01 >> 32) + (p10 >> 32) + (middle >> 32),
                  middle << 32 | static_cast<uint32_t>(p00)};
}

// floor(v / 2^s) mod 2^64, for 1 <= s <= 127.
uint64_t BitsFrom(WordPair v, int s) {
  if (s >= 64) return v.high >> (s - 64);
  return v.high << (64 - s) | v.low >> s;
}

// (v mod 2^s) x 10000 >= 4995 x 2^s, for 1 <= s <= 67.
bool FractionReachesHalf(WordPair v, int s) {
  const uint64_t remainder_high = s > 64 ? v.high & ((uint64_t{1} << (s - 64)) - 1) : 0;
  const uint64_t remainder_low = s >= 64 ? v.low : v.low & ((uint64_t{1} << s) - 1);
  WordPair left = MultiplyWide(WordPair{}, remainder_low, 10000);  // below 2^81
  left.high += remainder_high * 10000;
  const WordPair right = s >= 64 ? WordPair{uint64_t{4995} << (s - 64), 0}
                                 : WordPair{uint64_t{4995} >> (64 - s), uint64_t{4995} << s};
  return left.high != right.high ? left.high > right.high : left.low >= right.low;
}

#if defined(__SIZEOF_INT128__)
using NativeWide = unsigned __int128;

NativeWide MultiplyWide(NativeWide, uint64_t a, uint64_t b) {
  return NativeWide{a} * b;
}

uint64_t BitsFrom(NativeWide v, int s) {
  return static_cast<uint64_t>(v >> s);
}

bool FractionReachesHalf(NativeWide v, int s) {
  const NativeWide remainder = v & ((NativeWide{1} << s) - 1);
  return remainder * 10000u >= (NativeWide{4995} << s);
}
#else
using NativeWide = WordPair;
#endif

// q / 10^8 and q % 10^8 for q < 10^15 (7 and 8 digits). A 32-bit build
// divides a 64-bit integer by a call of the runtime; with WordPair
// products, as there, the quotient is estimated in 32-bit products from
// the top bits of q and corrected.
struct EightDigitSplit {
  uint32_t high;
  uint32_t low;
};

template <typename Wide>
EightDigitSplit SplitAtEighthDigit(uint64_t q) {
  if constexpr (!std::is_same_v<Wide, WordPair>) {
    return {static_cast<uint32_t>(q / 100000000u), static_cast<uint32_t>(q % 100000000u)};
  } else {
    // floor(q / 2^26) < 2^24 times floor(2^58 / 10^8), over 2^32, falls
    // short of q / 10^8 by less than 0.7: the estimate is the quotient or
    // one below it.
    const auto top = static_cast<uint32_t>(q >> 26);
    constexpr auto kMultiplier = static_cast<uint32_t>((uint64_t{1} << 58) / 100000000u);
    auto high = static_cast<uint32_t>((uint64_t{top} * kMultiplier) >> 32);
    uint64_t low = q - uint64_t{high} * 100000000u;
    if (low >= 100000000u) {
      ++high;
      low -= 100000000u;
    }
    return {high, static_cast<uint32_t>(low)};
  }
}

// The low 64 bits of a wide product.
#if defined(__SIZEOF_INT128__)
uint64_t LowWord(NativeWide v) {
  return static_cast<uint64_t>(v);
}
#endif
uint64_t LowWord(WordPair v) {
  return v.low;
}

// FractionReachesHalf, where the remainder has at most 64 bits (s <= 64,
// every magnitude from 2^-12 on): shifted to the top of a word it is
// r x 2^64, and r >= 0.4995 exactly when that word reaches
// ceil(0.4995 x 2^64) (0.4995 x 2^64 is no integer).
constexpr uint64_t kHalfWord = 9214148664817921033u;  // ceil(4995 x 2^64 / 10000)

template <typename Wide>
bool RemainderReachesHalf(Wide scaled, int s) {
  if (s <= 64) return LowWord(scaled) << (64 - s) >= kHalfWord;
  return FractionReachesHalf(scaled, s);
}

// QuickFifteenDigits from 1 to below 10^9 (serials with a time of day,
// most spans) for a build without a 128-bit integer: the whole part W and
// the fraction F / 2^s apart. With X the digit count of W, found exactly,
// and k = 15 - X, magnitude x 10^k is W 10^k + F 5^k / 2^(s - k); where
// F 5^k fits 64 bits (F < 2^s, so when s and the bits of 5^k leave room:
// serials from about 1922 on) that is one 64-bit product and a shift, with
// no wide product and no search for X. 1 with the digits, 0 for a whole
// number, -1 where the product would not fit.
int SplitFifteenDigits(double magnitude, uint64_t* digits, int* exponent) {
  static constexpr uint32_t kPowers[10] = {1,      10,      100,      1000,      10000,
                                           100000, 1000000, 10000000, 100000000, 1000000000};
  static constexpr uint64_t kScales[15] = {
      1u,           10u,           100u,           1000u,           10000u,
      100000u,      1000000u,      10000000u,      100000000u,      1000000000u,
      10000000000u, 100000000000u, 1000000000000u, 10000000000000u, 100000000000000u};
  static constexpr uint64_t kFives[15] = {
      1u,      5u,       25u,      125u,      625u,       3125u,       15625u,     78125u,
      390625u, 1953125u, 9765625u, 48828125u, 244140625u, 1220703125u, 6103515625u};
  static constexpr int kFiveBits[15] = {1, 3, 5, 7, 10, 12, 14, 17, 19, 21, 24, 26, 28, 31, 33};
  const auto whole = static_cast<int32_t>(magnitude);
  if (static_cast<double>(whole) == magnitude) return 0;
  uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof(bits));
  const int s = 1075 - static_cast<int>(static_cast<uint32_t>(bits >> 32) >> 20);  // 23 to 52
  // floor(log10(W)) is t or t - 1 for this t of W's bit length.
  const auto w = static_cast<uint32_t>(whole);
  const int t = ((32 - std::countl_zero(w)) * 1233) >> 12;
  const int x = t + (w >= kPowers[t] ? 1 : 0);
  const int k = 15 - x;  // from 6 to 14
  if (s + kFiveBits[k] > 64) return -1;
  const uint64_t scaled = (bits & ((uint64_t{1} << s) - 1)) * kFives[k];
  const int shift = s - k;  // at least 9
  uint64_t q = w * kScales[k] + (scaled >> shift);
  // The remainder at the top of a word, as RemainderReachesHalf reads it.
  if (scaled << (64 - shift) >= kHalfWord) ++q;
  *exponent = x;
  if (q == 1000000000000000u) {  // the carry passed the first digit
    q = 100000000000000u;
    ++*exponent;
  }
  *digits = q;
  return 1;
}

// What QuickFifteenDigits found: the digits, a whole number (which IntText
// writes faster), or a value outside its range.
enum class FifteenDigits { kNone, kWhole, kFound };

// The first 15 digits from the double's exact binary value, for
// 0.0001 <= magnitude < 10^15, in 128-bit integers (`Wide`, native or a
// WordPair): magnitude = m / 2^s with m < 2^53 and s at most 67. With X
// the decimal exponent (10^(X-1) <= magnitude < 10^X) and P = 10^(15 - X),
// at most 10^18, magnitude x P = q + r with q the first 15 digits and r in
// [0, 1). The 18 correctly rounded digits have 5 or more as their 16th
// exactly when 1000 r rounds to 500 or more, that is when r >= 0.4995 (a
// tie at 499.5 goes to the even 500). So the answer is q, plus one when
// 10000 r >= 4995, and no 18-digit text is needed. Gives the 15 digits as
// one integer (10^14 to below 10^15) and X.
template <typename Wide>
FifteenDigits QuickFifteenDigits(double magnitude, uint64_t* digits, int* exponent) {
  if (std::is_same_v<Wide, WordPair> && magnitude >= 1 && magnitude < 1e9) {
    if (const int split = SplitFifteenDigits(magnitude, digits, exponent); split >= 0) {
      return split > 0 ? FifteenDigits::kFound : FifteenDigits::kWhole;
    }
  }
  if (!(magnitude >= 1e-4 && magnitude < 1e15)) return FifteenDigits::kNone;
  uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof(bits));
  const auto biased = static_cast<int>(bits >> 52);  // no sign bit
  if (biased >= 1075) return FifteenDigits::kWhole;
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int s = 1075 - biased;  // from 1 to 67 in the range
  if (s < 64 && (m & ((uint64_t{1} << s) - 1)) == 0) return FifteenDigits::kWhole;
  static constexpr uint64_t kPowersOfTen[19] = {1u,
                                                10u,
                                                100u,
                                                1000u,
                                                10000u,
                                                100000u,
                                                1000000u,
                                                10000000u,
                                                100000000u,
                                                1000000000u,
                                                10000000000u,
                                                100000000000u,
                                                1000000000000u,
                                                10000000000000u,
                                                100000000000000u,
                                                1000000000000000u,
                                                10000000000000000u,
                                                100000000000000000u,
                                                1000000000000000000u};
  constexpr uint64_t kLowest = 100000000000000u;   // 10^14
  constexpr uint64_t kBeyond = 1000000000000000u;  // 10^15
  // floor(log10(2^e)) + 1 for the binary exponent e, corrected below.
  int x = (((biased - 1023) * 1233) >> 12) + 1;
  x = x < -3 ? -3 : (x > 15 ? 15 : x);
  Wide scaled{};
  uint64_t q = 0;
  for (;;) {
    scaled = MultiplyWide(Wide{}, m, kPowersOfTen[15 - x]);
    q = BitsFrom(scaled, s);
    if (q >= kBeyond && x < 15) {
      ++x;
    } else if (q < kLowest && x > -3) {
      --x;
    } else {
      break;
    }
  }
  if (q < kLowest || q >= kBeyond) return FifteenDigits::kNone;
  if (RemainderReachesHalf(scaled, s)) ++q;
  if (q == kBeyond) {  // the carry passed the first digit
    q = kLowest;
    ++x;
  }
  *digits = q;
  *exponent = x;
  return FifteenDigits::kFound;
}

// The text of a float's digits is laid out in a buffer of this size: a
// '0', the 15 digits (and the 3 more RoundedFifteenDigits writes), then
// room enough that 16 bytes can be read from any of the first 17 places.
constexpr size_t kDigitBuffer = 48;

#if defined(__SSE2__)
// The 16 digit bytes of `high` and then `low` (each below 10^8, with its
// leading zeros), all at once in the lanes of one register: each value is
// split at its fourth digit by a product with 2^45 / 10^4, each group of
// four spread over four 16-bit lanes, and there two products with
// 2^16-scaled reciprocals give the group over 1000, 100, 10 and 1 (from
// four times the group: exact for every group below 10^4), and each lane
// less ten times the lane before it is one digit.
__m128i SixteenDigits(uint32_t high, uint32_t low) {
  const __m128i values = _mm_set_epi32(0, static_cast<int>(low), 0, static_cast<int>(high));
  const __m128i upper = _mm_srli_epi64(
      _mm_mul_epu32(values, _mm_set1_epi32(static_cast<int>(0xD1B71759u))), 45);  // v / 10^4
  const __m128i lower = _mm_sub_epi32(values, _mm_mul_epu32(upper, _mm_set1_epi32(10000)));
  // 32-bit lanes: high / 10^4, high % 10^4, low / 10^4, low % 10^4, each
  // times four; then each in four 16-bit lanes.
  const __m128i groups = _mm_slli_epi32(_mm_or_si128(upper, _mm_slli_epi64(lower, 32)), 2);
  const __m128i pairs = _mm_shufflehi_epi16(_mm_shufflelo_epi16(groups, _MM_SHUFFLE(2, 2, 0, 0)),
                                            _MM_SHUFFLE(2, 2, 0, 0));
  const __m128i scale = _mm_setr_epi16(8389, 5243, 13108, -32768, 8389, 5243, 13108, -32768);
  const __m128i shift = _mm_setr_epi16(128, 2048, 8192, -32768, 128, 2048, 8192, -32768);
  const __m128i ten = _mm_set1_epi16(10);
  const auto digits_of = [&](__m128i spread) {
    const __m128i leading = _mm_mulhi_epu16(_mm_mulhi_epu16(spread, scale), shift);
    return _mm_sub_epi16(leading, _mm_slli_epi64(_mm_mullo_epi16(leading, ten), 16));
  };
  const __m128i first = digits_of(_mm_unpacklo_epi32(pairs, pairs));
  const __m128i second = digits_of(_mm_unpackhi_epi32(pairs, pairs));
  return _mm_add_epi8(_mm_packus_epi16(first, second), _mm_set1_epi8('0'));
}
#endif

// Writes '0' and the 15 digits of q (10^14 <= q < 10^15) to buffer[0, 16)
// and returns how many of the digits run up to the last nonzero one.
template <typename Wide>
int FifteenDigitsText(uint64_t q, char* buffer) {
  const auto [high, low] = SplitAtEighthDigit<Wide>(q);  // 7 and 8 digits
#if defined(__SSE2__)
  const __m128i text = SixteenDigits(high, low);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(buffer), text);
  // Byte i holds digit i: the highest byte that is no '0' ends them (the
  // first digit never is one).
  const auto zeros =
      static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(text, _mm_set1_epi8('0'))));
  return 31 - std::countl_zero(~zeros & 0xFFFEu);
#else
  // Two digits at a time from groups of four.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const auto put_four = [&](char* at, uint32_t group) {  // group < 10000
    std::memcpy(at, kPairs + 2 * (group / 100), 2);
    std::memcpy(at + 2, kPairs + 2 * (group % 100), 2);
  };
  std::memset(buffer + 16, '0', kDigitBuffer - 16);  // read past the digits, never shown
  put_four(buffer, high / 10000u);
  put_four(buffer + 4, high % 10000u);
  put_four(buffer + 8, low / 10000u);
  put_four(buffer + 12, low % 10000u);
  int count = 15;
  while (buffer[count] == '0') --count;
  return count;
#endif
}

// Where the 18 digits come from.
enum class DigitSource { kNative, kWordPairs, kToChars };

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

// The shortcut inline, everything else in FullFloatText.
inline char* WriteFloatText(double value, char decimal_point, char* out, DigitSource source) {
  if (source == DigitSource::kNative) {
    if (char* end = QuickFloatText<NativeWide>(value, decimal_point, out)) return end;
  } else if (source == DigitSource::kWordPairs) {
    if (char* end = QuickFloatText<WordPair>(value, decimal_point, out)) return end;
  }
  return FullFloatText(value, decimal_point, out);
}

}  // namespace

char* FloatText(double value, char decimal_point, char* out) {
  return WriteFloatText(value, decimal_point, out, DigitSource::kNative);
}

char* FloatTextInWordPairs(double value, char decimal_point, char* out) {
  return WriteFloatText(value, decimal_point, out, DigitSource::kWordPairs);
}

char* FloatTextThroughToChars(double value, char decimal_point, char* out) {
  return WriteFloatText(value, decimal_point, out, DigitSource::kToChars);
}

}  // namespace kalendro
