// Finding the keyword a call names, from the sixteen bytes at the start
// of its block where they can be read at once (see text/block_bytes.h):
//
//   DrawKeyword("weekNo\0" "2005\0" ...) -> WEEKNO's entry, the cursor at "2005"
//   DrawKeyword("WEEKNOS\0" ...)          -> nullptr
//
// A text names a keyword when each of its bytes is the keyword's byte, or
// the lower-case letter of a keyword's letter, and it has the keyword's
// length (FindKeyword's rule). The slot of a text is a hash of its first
// eight bytes with bit 5 of each cleared, which folds the letter case; no
// two keywords share these eight bytes, and the multiplier is chosen so
// that no two share a slot (a perfect hash): a lookup reads one slot and
// tests one keyword. There are 2048 slots, for at most 96 keywords.
// Inline, as the first step of every call; the tables are built from the
// keyword records at compile time (keyword_table.cpp).
#ifndef KALENDRO_KEYWORDS_KEYWORD_LOOKUP_H_
#define KALENDRO_KEYWORDS_KEYWORD_LOOKUP_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "keywords/argument_cursor.h"
#include "keywords/block_bytes.h"
#include "keywords/keyword_table.h"

namespace kalendro {
namespace keyword_lookup {

inline constexpr size_t kHashBits = 11;
inline constexpr size_t kMaxKeywords = 96;

// Both tests of a keyword at once, on the text's sixteen bytes with those
// after its end cleared: OR-ed with `letters` (0x20 at each letter of the
// keyword, 0 elsewhere) they must equal `pattern` (the keyword OR-ed the
// same way, zeros after its end). A keyword holds letters, digits and '-',
// and a text byte passes at a letter only as that letter in either case.
struct KeywordPattern {
  alignas(16) unsigned char pattern[16] = {};
  alignas(16) unsigned char letters[16] = {};
  const KeywordEntry* entry = nullptr;
};

struct Tables {
  KeywordPattern patterns[kMaxKeywords];
  unsigned char slots[size_t{1} << kHashBits];  // a keyword's index plus one, or 0
  uint32_t multiplier;
};
extern const Tables kTables;

// Two 32-bit halves, so that the 32-bit build hashes as cheaply.
constexpr size_t HashSlot(uint32_t low, uint32_t high, uint32_t multiplier) {
  return ((low * 0x9E3779B1u) ^ high) * multiplier >> (32 - kHashBits);
}

constexpr uint32_t FoldedHalf(std::string_view keyword, size_t from) {
  uint32_t half = 0;
  for (size_t i = from; i < from + 4 && i < keyword.size(); ++i) {
    half |= uint32_t{static_cast<unsigned char>(keyword[i] & 0xDF)} << (8 * (i - from));
  }
  return half;
}

constexpr size_t KeywordSlot(std::string_view keyword, uint32_t multiplier) {
  return HashSlot(FoldedHalf(keyword, 0), FoldedHalf(keyword, 4), multiplier);
}

// Whether no two of the keywords share a slot under the multiplier: a
// bit per slot, so that a multiplier tried costs a step per keyword and
// few to clear the bits.
constexpr bool HashIsPerfect(std::span<const std::string_view> keywords, uint32_t multiplier) {
  uint64_t taken[(size_t{1} << kHashBits) / 64] = {};
  for (const std::string_view keyword : keywords) {
    const size_t slot = KeywordSlot(keyword, multiplier);
    const uint64_t bit = uint64_t{1} << (slot % 64);
    if ((taken[slot / 64] & bit) != 0) return false;
    taken[slot / 64] |= bit;
  }
  return true;
}

// The first odd multiplier from `start` on that makes the hash perfect.
// With 2048 slots for at most kMaxKeywords (96) keywords, a table of 96
// tries about ten multipliers, rarely fifty: well within the limits of
// GCC and Clang on the steps of one constant evaluation (the unit tests
// search for tables of 96 at compile time).
constexpr uint32_t PerfectMultiplier(std::span<const std::string_view> keywords, uint32_t start) {
  uint32_t multiplier = start | 1;
  while (!HashIsPerfect(keywords, multiplier)) multiplier += 2;
  return multiplier;
}

#if defined(KALENDRO_BLOCK_BYTES)
// The keyword named by the text in `bytes`, which a NUL ends after
// `length` bytes (at most 15), or nullptr.
inline const KeywordEntry* FindSixteen(__m128i bytes, size_t length) {
  // From kKeep + 16 - n, sixteen bytes keep the first n.
  alignas(16) static constexpr unsigned char kKeep[32] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                          0xFF, 0xFF, 0xFF, 0xFF};
  const __m128i text =
      _mm_and_si128(bytes, _mm_loadu_si128(reinterpret_cast<const __m128i*>(kKeep + 16 - length)));
  const __m128i folded = _mm_and_si128(text, _mm_set1_epi8(static_cast<char>(0xDF)));
  const auto low = static_cast<uint32_t>(_mm_cvtsi128_si32(folded));
  const auto high = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_shuffle_epi32(folded, 1)));
  const unsigned slot = kTables.slots[HashSlot(low, high, kTables.multiplier)];
  if (slot == 0) return nullptr;
  const KeywordPattern& candidate = kTables.patterns[slot - 1];
  const __m128i letters = _mm_load_si128(reinterpret_cast<const __m128i*>(candidate.letters));
  const __m128i pattern = _mm_load_si128(reinterpret_cast<const __m128i*>(candidate.pattern));
  const __m128i same = _mm_cmpeq_epi8(_mm_or_si128(text, letters), pattern);
  return _mm_movemask_epi8(same) == 0xFFFF ? candidate.entry : nullptr;
}
#endif

// DrawKeyword where the sixteen bytes cannot be read at once or hold no
// NUL: the text drawn and found by FindKeyword.
const KeywordEntry* DrawKeywordByBytes(ArgumentCursor& arguments);

}  // namespace keyword_lookup

// Draws the next argument of `arguments` and finds it as FindKeyword does.
inline const KeywordEntry* DrawKeyword(ArgumentCursor& arguments) {
#if defined(KALENDRO_BLOCK_BYTES)
  __m128i bytes;
  size_t length = 0;
  if (arguments.PeekSixteen(&bytes, &length)) {
    arguments.SkipArgument(length);
    return keyword_lookup::FindSixteen(bytes, length);
  }
#endif
  return keyword_lookup::DrawKeywordByBytes(arguments);
}

}  // namespace kalendro

#endif  // KALENDRO_KEYWORDS_KEYWORD_LOOKUP_H_
