// The conversions of a date pattern, read one at a time: the flags after
// "%", the modifier, the letter. One grammar for writing (FORMATDT,
// ZONEFORMAT) and reading (PARSEDT); which conversions each of them knows
// is theirs to say.
//
//   LexConversion("Y-%m", ...)   -> {code 'Y', pad 0, upper false, length 2}
//   LexConversion("-d", ...)     -> {code 'd', pad '-', length 3}
//   LexConversion("^_B", ...)    -> {code 'B', pad '_', upper true, length 4}
//   LexConversion("3N", ...)     -> {code kMillisecondsCode, length 3}
//   LexConversion(":z", ...)     -> {code kColonOffsetCode, length 3}
//   LexConversion("OB", ...)     -> {code kStandaloneWideCode, length 3}
//   LexConversion("Ey", ...), ("5d", ...), ("Od", ...) -> {code 0, length 3}
//   LexConversion("", ...)       -> {code 0, length 1} (a "%" at the end)
//
// The length counts from the "%" through the letter; an unknown
// conversion's length reaches through the byte that made it unknown, or
// the whole UTF-8 character it begins, or the end of the pattern.
#ifndef KALENDRO_FORMATS_PATTERN_LEXER_H_
#define KALENDRO_FORMATS_PATTERN_LEXER_H_

#include <cstddef>
#include <string_view>

#include "text/utf8.h"

namespace kalendro::formats_detail {

// The codes of the conversions that are not one letter.
// (Bytes no pattern has after "%", so that a switch over the byte after
// "%" takes them and the letters alike.)
inline constexpr char kMillisecondsCode = '\1';    // %3N
inline constexpr char kColonOffsetCode = '\2';     // %:z
inline constexpr char kStandaloneAbbrCode = '\3';  // %Ob
inline constexpr char kStandaloneWideCode = '\4';  // %OB

struct PatternConversion {
  char code = 0;       // the letter, or one of the codes above; 0 for no conversion
  char pad = 0;        // the last of the flags "-", "_", "0", or 0 for none
  bool upper = false;  // the flag "^"
  size_t length = 0;   // bytes from the "%" through the letter
};

// The conversion whose "%" lies just before `at` (at <= end).
constexpr PatternConversion LexConversion(const char* at, const char* end) noexcept {
  PatternConversion conversion;
  const char* const percent = at - 1;
  const auto unknown = [&](const char* through) {
    // Through the whole character at `through`, when there is one.
    size_t span = 1;
    if (through < end && static_cast<unsigned char>(*through) >= 0x80) {
      const DecodedCodePoint decoded =
          DecodeUtf8(std::string_view(through, static_cast<size_t>(end - through)), 0);
      if (decoded.length > 1) span = decoded.length;
    }
    conversion.code = 0;
    conversion.length = static_cast<size_t>(through - percent) + (through < end ? span : 0);
    return conversion;
  };
  for (;;) {
    if (at == end) return unknown(at);
    const char c = *at;
    if (c == '-' || c == '_' || c == '0') {
      conversion.pad = c;
    } else if (c == '^') {
      conversion.upper = true;
    } else {
      break;
    }
    ++at;
  }
  const char c = *at;
  char code = c;
  if (c == '3' || c == ':' || c == 'O') {
    if (at + 1 == end) return unknown(at + 1);
    const char letter = at[1];
    if (c == '3' && letter == 'N') {
      code = kMillisecondsCode;
    } else if (c == ':' && letter == 'z') {
      code = kColonOffsetCode;
    } else if (c == 'O' && letter == 'b') {
      code = kStandaloneAbbrCode;
    } else if (c == 'O' && letter == 'B') {
      code = kStandaloneWideCode;
    } else {
      return unknown(at + 1);
    }
    ++at;
  } else if (static_cast<unsigned char>(c) >= 0x80 || c == 'E' || (c >= '1' && c <= '9')) {
    // A character that is no letter of the table, the E modifier, a
    // field width: "%Ey", "%5d" reach through the letter after them.
    if (c == 'E' || (c >= '1' && c <= '9')) return unknown(at + 1 < end ? at + 1 : at);
    return unknown(at);
  }
  conversion.code = code;
  conversion.length = static_cast<size_t>(at + 1 - percent);
  return conversion;
}

// The bytes after "%" that are a whole conversion by themselves: the
// letters (but the modifiers E and O) and "%". Most conversions are one
// of them, and take this table's one look.
struct PlainConversionBytes {
  bool plain[256];
};
inline constexpr PlainConversionBytes kPlainConversionBytes = [] {
  PlainConversionBytes table{};
  for (int c = 'A'; c <= 'Z'; ++c) table.plain[c] = table.plain[c + 32] = true;
  table.plain[static_cast<unsigned char>('E')] = table.plain[static_cast<unsigned char>('O')] =
      false;
  table.plain[static_cast<unsigned char>('%')] = true;
  return table;
}();

// LexConversion, with the plain letters first.
constexpr PatternConversion NextConversion(const char* at, const char* end) noexcept {
  if (at != end && kPlainConversionBytes.plain[static_cast<unsigned char>(*at)]) [[likely]] {
    PatternConversion conversion;
    conversion.code = *at;
    conversion.length = 2;
    return conversion;
  }
  return LexConversion(at, end);
}

// The conversions of the pattern table, which FormatMoment writes and
// ParseMoment reads (the zone conversions %z, %:z and %Z apart, which only
// ZONEFORMAT writes).
constexpr bool IsTableConversion(char code) noexcept {
  switch (code) {
    case 'Y':
    case 'C':
    case 'y':
    case 'G':
    case 'g':
    case 'm':
    case 'd':
    case 'e':
    case 'j':
    case 'H':
    case 'I':
    case 'k':
    case 'l':
    case 'M':
    case 'S':
    case 'N':
    case kMillisecondsCode:
    case 'p':
    case 'a':
    case 'A':
    case 'b':
    case 'h':
    case 'B':
    case kStandaloneAbbrCode:
    case kStandaloneWideCode:
    case 'u':
    case 'w':
    case 'V':
    case 'U':
    case 'W':
    case 'F':
    case 'T':
    case 'R':
    case 'D':
    case 's':
    case 'n':
    case 't':
    case '%':
      return true;
    default:
      return false;
  }
}

// The conversions that write or read a number first: a number conversion
// that another one follows directly takes exactly its natural width.
constexpr bool StartsWithNumber(char code) noexcept {
  switch (code) {
    case 'Y':
    case 'C':
    case 'y':
    case 'G':
    case 'g':
    case 'm':
    case 'd':
    case 'e':
    case 'j':
    case 'H':
    case 'I':
    case 'k':
    case 'l':
    case 'M':
    case 'S':
    case 'N':
    case kMillisecondsCode:
    case 'u':
    case 'w':
    case 'V':
    case 'U':
    case 'W':
    case 's':
    case 'F':
    case 'D':
    case 'T':
    case 'R':
      return true;
    default:
      return false;
  }
}

}  // namespace kalendro::formats_detail

#endif  // KALENDRO_FORMATS_PATTERN_LEXER_H_
