// Words: how keywords, option words, unit words and day names are
// compared with argument text, and the values of hexadecimal digits.
//
// Covers the upper-casing of ASCII letters, one byte at a time or eight at
// once in a word, the value of a hexadecimal digit (read by the integer
// forms and by the escapes of the batch format and the case files), the
// whole-word comparison of a text with an upper-case word, and the search
// of a list of such words.
//
// Rules, as worked examples:
//   UpperAscii('q')    -> 'Q'       UpperAscii('{')  -> '{'
//   UpperAscii('\xE9') -> '\xE9'    (only a to z change)
//   HexValue('7') -> 7    HexValue('b') -> 11    HexValue('F') -> 15
//   HexValue('g') -> -1   HexValue(' ') -> -1
//   LoadUpTo8("MONTHS", 6) -> 0x00005348544E4F4D  (byte i at bits 8 i)
//   UpperAsciiBytes(0x607A7B61415A40E1) -> 0x605A7B41415A40E1
//   MatchesWord("MoNtHs", "MONTHS") -> true
//   MatchesWord(" SUN1", "SUN1")    -> false  (nothing is trimmed)
//   MatchesWord("SUN", "SUN1")      -> false  (the lengths must agree)
//   MatchesWord("fr\xE9day", "FR\xC9DAY") -> false
//   FindWord("days", {"YEARS", "MONTHS", "DAYS"}) -> 2
//   FindWord("day",  {"YEARS", "MONTHS", "DAYS"}) -> 3  (none: words.size())
//   FindWord("",     {"YEARS", "MONTHS", "DAYS"}) -> 3
//
// Limits: ASCII letters only, with no locale and no other alphabet; bytes
// of 128 and above never change. The words compared with must be upper
// case already: a lower-case byte in a word matches nothing. LoadUpTo8
// reads exactly its n <= 8 bytes, and assumes a little-endian machine.
#ifndef KALENDRO_TEXT_WORDS_H_
#define KALENDRO_TEXT_WORDS_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

namespace kalendro {

// The byte with a to z replaced by A to Z; every other byte unchanged.
constexpr char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// A decimal digit, and the blanks before a number: the space character
// only, skipped from `at` on (to the text's end at most). The integer and
// float readings share them.
//   SkipSpaces("  42", 0) -> 2      SkipSpaces("\t42", 0) -> 0
constexpr bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
constexpr size_t SkipSpaces(std::string_view text, size_t at) {
  while (at < text.size() && text[at] == ' ') ++at;
  return at;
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

// The edit distance of `text`, upper-cased, to the upper-case `word`:
// insertions, deletions, substitutions and swaps of two neighbours each
// count one (the optimal string alignment distance). `text` has at most
// kMaxEditText bytes, so three rows of the table fit on the stack; the
// nearest keywords and the nearest words of the help are found by it.
//   EditDistance("weekdy", "WEEKDAY") -> 1    EditDistance("eatser", "EASTER") -> 1
inline constexpr size_t kMaxEditText = 24;
size_t EditDistance(std::string_view text, std::string_view word);

}  // namespace kalendro

#endif  // KALENDRO_TEXT_WORDS_H_
