// Letter case of the characters of names: the simple (one code point to
// one) Unicode upper case, for writing names in capitals, and the simple
// case folding, for reading names in any letter case.
//
//   UpperCaseOf(U'é') -> U'É'    UpperCaseOf(U'ß') -> U'ß' (no simple upper)
//   CaseFoldOf(U'Ä')  -> U'ä'    CaseFoldOf(U'K' (Kelvin sign)) -> U'k'
//
// Exact for every character that occurs in a name of the data and for
// every character that folds to one of those; other characters keep
// their case (ASCII letters always map).
#ifndef KALENDRO_NAMES_NAME_CASE_H_
#define KALENDRO_NAMES_NAME_CASE_H_

namespace kalendro {

char32_t UpperCaseOf(char32_t c) noexcept;
char32_t CaseFoldOf(char32_t c) noexcept;

}  // namespace kalendro

#endif  // KALENDRO_NAMES_NAME_CASE_H_
