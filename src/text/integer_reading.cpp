#include "text/integer_reading.h"

#include "text/words.h"

namespace kalendro {
namespace {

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

Result<int32_t> detail::ParseInt32Forms(std::string_view text) {
  int32_t value = 0;
  if (TryParseInt32Forms(text, &value)) return value;
  return Fault::kNotAnInteger;
}

Result<int64_t> ParseInt64(std::string_view text) {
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
  if (!read) return Fault::kNotAnInteger;
  // Two's complement: the negation wraps, so -$8000000000000000 stays
  // the smallest value and -$FFFFFFFFFFFFFFFF is 1.
  const uint64_t bits = negative ? 0 - magnitude : magnitude;
  return static_cast<int64_t>(bits);
}

}  // namespace kalendro
