// Names matched in a text as PARSEDT matches them: in any letter case,
// code point by code point, with the trailing "." of an abbreviation
// optional.
//
//   NameMatch("janv. 2005", 0, "janv.", true)  -> 5
//   NameMatch("janv 2005", 0, "janv.", true)   -> 4
//   NameMatch("JANVIER", 0, "janvier", true)   -> 7
//   NameMatch("Mar. 2005", 0, "Mar", false)    -> 3 (the dot left to the pattern)
//   NameMatch("Ma", 0, "Mar", true)            -> 0
//
// Two letters are the same when they are equal, or equal by their simple
// case folding (CaseFoldOf) or by their simple upper case (UpperCaseOf):
// Turkish "MAYIS" matches "Mayıs", whose "ı" upper-cases to "I". Bytes
// that are no UTF-8 match only themselves.
#ifndef KALENDRO_FORMATS_NAME_MATCH_H_
#define KALENDRO_FORMATS_NAME_MATCH_H_

#include <cstddef>
#include <string_view>

namespace kalendro::formats_detail {

bool SameLetter(char32_t a, char32_t b) noexcept;

// The bytes of `text` from `at` on that `name` matches, the name's
// trailing "." optional and, when `take_dot`, a "." after it in the text
// taken too; 0 when it does not match, or the name is empty.
size_t NameMatch(std::string_view text, size_t at, std::string_view name, bool take_dot) noexcept;

}  // namespace kalendro::formats_detail

#endif  // KALENDRO_FORMATS_NAME_MATCH_H_
