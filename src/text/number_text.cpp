#include "text/number_text.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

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

// Above this, one more digit could wrap 64 bits.
constexpr uint64_t kLargestBeforeDigit = (UINT64_MAX - 9) / 10;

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

size_t FindWord(std::string_view text, std::span<const std::string_view> words) {
  for (size_t i = 0; i < words.size(); ++i) {
    if (MatchesWord(text, words[i])) return i;
  }
  return words.size();
}

int32_t detail::ParseInt32Forms(std::string_view text) {
  size_t at = SkipSpaces(text, 0);
  uint64_t magnitude = 0;
  if (at < text.size() && (text[at] == '$' || text[at] == 'x' || text[at] == 'X')) {
    if (ReadHex(text, at + 1, 0xFFFFFFFFu, &magnitude)) {
      return static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    }
  } else if (at + 1 < text.size() && text[at] == '0' &&
             (text[at + 1] == 'x' || text[at + 1] == 'X')) {
    if (ReadHex(text, at + 2, 0xFFFFFFFFu, &magnitude)) {
      return static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    }
  } else {
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) ++at;
    if (ReadDecimal(text, at, negative ? 2147483648u : 2147483647u, &magnitude)) {
      return negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                      : static_cast<int32_t>(magnitude);
    }
  }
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

double ParseFloat(std::string_view text, char decimal_point) {
  size_t at = SkipSpaces(text, 0);
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
    negative = text[at] == '-';
    ++at;
  }
  // The mantissa digits are also gathered as one integer while it fits.
  uint64_t mantissa = 0;
  bool mantissa_fits = true;
  auto gather = [&](char c) {
    mantissa_fits &= mantissa <= kLargestBeforeDigit;
    mantissa = mantissa * 10 + static_cast<uint64_t>(c - '0');
  };
  const size_t whole_begin = at;
  while (at < text.size() && IsDigit(text[at])) gather(text[at++]);
  const size_t whole_end = at;
  size_t fraction_begin = at;
  size_t fraction_end = at;
  if (at < text.size() && text[at] == decimal_point) {
    fraction_begin = ++at;
    while (at < text.size() && IsDigit(text[at])) gather(text[at++]);
    fraction_end = at;
  }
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

char* IntText(int64_t value, char* out) {
  return std::to_chars(out, out + kIntTextMax, value).ptr;
}

namespace {

// The first 18 significant digits of `magnitude`, correctly rounded by
// std::to_chars, rounded half-up to 15. Sets the exponent X with
// magnitude = 0.d1d2d3... x 10^X.
void RoundedFifteenDigits(double magnitude, char (&digits)[18], int* exponent) {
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

#if defined(__SIZEOF_INT128__)
// The same digits from the double's exact binary value, for
// 0.0001 <= magnitude < 10^15, in 128-bit integers: magnitude = m / 2^s
// with m < 2^53 and s at most 67. With X the decimal exponent
// (10^(X-1) <= magnitude < 10^X) and P = 10^(15 - X), at most 10^18,
// magnitude x P = q + r with q the first 15 digits and r in [0, 1). The 18
// correctly rounded digits have 5 or more as their 16th exactly when
// 1000 r rounds to 500 or more, that is when r >= 0.4995 (a tie at 499.5
// goes to the even 500). So the answer is q, plus one when
// 10000 r >= 4995, and no 18-digit text is needed. False outside the
// range.
bool QuickFifteenDigits(double magnitude, char (&digits)[18], int* exponent) {
  if (!(magnitude >= 1e-4 && magnitude < 1e15)) return false;
  uint64_t bits = 0;
  std::memcpy(&bits, &magnitude, sizeof(bits));
  const auto biased = static_cast<int>(bits >> 52);  // no sign bit
  if (biased >= 1075) return false;                  // a whole number
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int s = 1075 - biased;  // from 1 to 67 in the range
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
  using Wide = unsigned __int128;
  // floor(log10(2^e)) + 1 for the binary exponent e, corrected below.
  int x = (((biased - 1023) * 1233) >> 12) + 1;
  x = x < -3 ? -3 : (x > 15 ? 15 : x);
  Wide scaled = 0;
  uint64_t q = 0;
  for (;;) {
    scaled = Wide{m} * kPowersOfTen[15 - x];
    q = static_cast<uint64_t>(scaled >> s);
    if (q >= kBeyond && x < 15) {
      ++x;
    } else if (q < kLowest && x > -3) {
      --x;
    } else {
      break;
    }
  }
  if (q < kLowest || q >= kBeyond) return false;
  const Wide remainder = scaled & ((Wide{1} << s) - 1);
  if (remainder * 10000u >= (Wide{4995} << s)) ++q;
  if (q == kBeyond) {  // the carry passed the first digit
    q = kLowest;
    ++x;
  }
  // Two digits at a time: the first seven, then the last eight.
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  const auto put_pairs = [&](char* at, uint32_t value, int pairs) {
    for (int i = pairs - 1; i >= 0; --i) {
      std::memcpy(at + 2 * i, kPairs + 2 * (value % 100), 2);
      value /= 100;
    }
  };
  const auto high = static_cast<uint32_t>(q / 100000000u);  // 7 digits
  const auto low = static_cast<uint32_t>(q % 100000000u);   // 8 digits
  digits[0] = static_cast<char>('0' + high / 1000000u);
  put_pairs(digits + 1, high % 1000000u, 3);
  put_pairs(digits + 7, low, 4);
  *exponent = x;
  return true;
}
#else
bool QuickFifteenDigits(double, char (&)[18], int*) {
  return false;
}
#endif

char* WriteFloatText(double value, char decimal_point, char* out, bool quick) {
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
    if (static_cast<double>(whole) == magnitude)
      return std::to_chars(out, out + kIntTextMax, whole).ptr;
  }

  // 15 digits rounded half-up from the first 18, then without trailing
  // zeros.
  char digits[18];
  int exponent = 0;  // |value| = 0.d1d2d3... x 10^exponent
  if (!quick || !QuickFifteenDigits(magnitude, digits, &exponent)) {
    RoundedFifteenDigits(magnitude, digits, &exponent);
  }
  int count = 15;
  while (count > 1 && digits[count - 1] == '0') --count;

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
  if (exponent > 0) {
    for (int i = 0; i < exponent; ++i) *out++ = i < count ? digits[i] : '0';
    if (count > exponent) {
      *out++ = decimal_point;
      std::memcpy(out, digits + exponent, static_cast<size_t>(count - exponent));
      out += count - exponent;
    }
    return out;
  }
  *out++ = '0';
  *out++ = decimal_point;
  for (int i = 0; i < -exponent; ++i) *out++ = '0';
  std::memcpy(out, digits, static_cast<size_t>(count));
  return out + count;
}

}  // namespace

char* FloatText(double value, char decimal_point, char* out) {
  return WriteFloatText(value, decimal_point, out, true);
}

char* FloatTextThroughToChars(double value, char decimal_point, char* out) {
  return WriteFloatText(value, decimal_point, out, false);
}

}  // namespace kalendro
