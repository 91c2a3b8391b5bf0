// Letter case of the characters of names: the simple (one code point to
// one) Unicode upper case, for writing names in capitals, and the simple
// case folding, for reading names in any letter case. Both are ICU's
// (u_toupper, u_foldCase with U_FOLD_CASE_DEFAULT), compiled into the
// library's tables at build time (src/names/name_data.h).
//
//   UpperCaseOf(U'é') -> U'É'    UpperCaseOf(U'ß') -> U'ß' (no simple upper)
//   UpperCaseOf(U'ı') -> U'I'    (Turkish dotless i)
//   CaseFoldOf(U'Ä')  -> U'ä'    CaseFoldOf(U'\u212A' (Kelvin sign)) -> U'k'
//   CaseFoldOf(U'ς')  -> U'σ'    CaseFoldOf(U'ı') -> U'ı' (folds as itself)
//   CaseFoldOf(U'İ')  -> U'İ'    (only a full folding, i + U+0307, exists)
//
// Exact for every character that occurs in a name of the data and for
// every character that folds as one of those does; other characters keep
// their case (ASCII letters always map).
#ifndef KALENDRO_NAMES_NAME_CASE_H_
#define KALENDRO_NAMES_NAME_CASE_H_

namespace kalendro {

char32_t UpperCaseOf(char32_t c) noexcept;
char32_t CaseFoldOf(char32_t c) noexcept;

}  // namespace kalendro

#endif  // KALENDRO_NAMES_NAME_CASE_H_
