// The complete table of keyword functions and their dispatch.
#ifndef KALENDRO_BOUNDARY_KEYWORD_TABLE_H_
#define KALENDRO_BOUNDARY_KEYWORD_TABLE_H_

#include <cstddef>
#include <span>
#include <string_view>

#include "text/keyword_call.h"

namespace kalendro {

using KeywordHandler = void (*)(KeywordCall&);

struct KeywordEntry {
  std::string_view keyword;  // upper case
  KeywordHandler handler;
  const char* arguments;  // for usage texts, e.g. "year month day"
  const char* answer;     // what it answers, for usage texts
};

// All keywords, in table order.
std::span<const KeywordEntry> KeywordTable();

// The entry whose keyword equals `text` upper-cased by UpperAscii, byte
// for byte and in length; nullptr when none does. Nothing is trimmed.
const KeywordEntry* FindKeyword(std::string_view text);

// The keywords of the table nearest to `text` in any letter case, for a
// text that is none: those at the smallest edit distance (insertions,
// deletions, substitutions and swaps of neighbours, each counting one),
// when that distance is small for the text's length, in table order.
// Writes up to `nearest.size()` of them and returns how many.
//   "LEAPYAER" -> LEAPYEAR     "weekdy" -> WEEKDAY     "XYZZY" -> none
size_t NearestKeywords(std::string_view text, std::span<std::string_view> nearest);

}  // namespace kalendro

#endif  // KALENDRO_BOUNDARY_KEYWORD_TABLE_H_
