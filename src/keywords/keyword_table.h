// The keyword table: one record per keyword function (keywords/keyword_record.h),
// in table order, and the lookups on it.
//
// A new keyword is its record in keyword_table.cpp: the operation it runs
// (a function of the value code, keywords/system_operations.h for those
// that act on the system), the parameters that draw its arguments
// (keywords/parameters.h), its answer kind, family, summary and examples.
// Everything else that knows the keywords reads the records.
#ifndef KALENDRO_KEYWORDS_KEYWORD_TABLE_H_
#define KALENDRO_KEYWORDS_KEYWORD_TABLE_H_

#include <cstddef>
#include <span>
#include <string_view>

#include "keywords/keyword_record.h"

namespace kalendro {

// All keywords, in table order.
std::span<const KeywordEntry> KeywordTable();

// The entry whose keyword equals `text` upper-cased by UpperAscii, byte
// for byte and in length; nullptr when none does. Nothing is trimmed.
// (DrawKeyword, the lookup of a call's keyword in its block, is in
// keywords/keyword_lookup.h.)
const KeywordEntry* FindKeyword(std::string_view text);

// The keywords of the table nearest to `text` in any letter case, for a
// text that is none: those at the smallest edit distance (insertions,
// deletions, substitutions and swaps of neighbours, each counting one),
// when that distance is small for the text's length, in table order.
// Writes up to `nearest.size()` of them and returns how many.
//   "LEAPYAER" -> LEAPYEAR     "weekdy" -> WEEKDAY     "XYZZY" -> none
size_t NearestKeywords(std::string_view text, std::span<std::string_view> nearest);

// The keywords to suggest for a text that is none, best first and each
// once: those that a common name of another library or language stands
// for (ADDDAYS -> INCTIME, DATEDIFF -> DIFF), those that begin with the
// text or hold it, those that the text holds (of at least four letters
// each), then the nearest by NearestKeywords. Writes up to
// `suggested.size()` of them and returns how many.
//   "EASTER" -> EASTERSUNDAY    "ISLEAPYEAR" -> LEAPYEAR    "XYZZY" -> none
size_t SuggestKeywords(std::string_view text, std::span<std::string_view> suggested);

}  // namespace kalendro

#endif  // KALENDRO_KEYWORDS_KEYWORD_TABLE_H_
