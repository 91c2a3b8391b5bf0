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

}  // namespace kalendro

#endif  // KALENDRO_BOUNDARY_KEYWORD_TABLE_H_
