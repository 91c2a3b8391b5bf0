#include "text/number_text.h"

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

// The value of a hexadecimal digit, or -1.
constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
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

}  // namespace

bool MatchesWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (UpperAscii(text[i]) != word[i]) return false;
  }
  return true;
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
  const size_t whole_begin = at;
  while (at < text.size() && IsDigit(text[at])) ++at;
  const size_t whole_end = at;
  size_t fraction_begin = at;
  size_t fraction_end = at;
  if (at < text.size() && text[at] == decimal_point) {
    fraction_begin = ++at;
    while (at < text.size() && IsDigit(text[at])) ++at;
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

char* FloatText(double value, char decimal_point, char* out) {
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
  if (magnitude < 1e15 && magnitude == std::trunc(magnitude)) {
    return std::to_chars(out, out + kIntTextMax, static_cast<int64_t>(magnitude)).ptr;
  }

  // The first 18 significant digits, correctly rounded: "d.ddd...e+X".
  char scientific[32];
  const char* end = std::to_chars(scientific, scientific + sizeof(scientific), magnitude,
                                  std::chars_format::scientific, 17)
                        .ptr;
  char digits[18];
  digits[0] = scientific[0];
  std::memcpy(digits + 1, scientific + 2, 17);
  int exponent = 0;  // |value| = 0.d1d2d3... x 10^exponent
  std::from_chars(scientific + 20 + (scientific[20] == '+' ? 1 : 0), end, exponent);
  exponent += 1;

  // Half-up to 15 digits, then without trailing zeros.
  int count = 15;
  if (digits[15] >= '5') {
    int at = 14;
    while (at >= 0 && digits[at] == '9') digits[at--] = '0';
    if (at >= 0) {
      ++digits[at];
    } else {
      digits[0] = '1';
      count = 1;
      ++exponent;
    }
  }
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

}  // namespace kalendro
