#include "formats/name_match.h"

#include "names/name_case.h"
#include "text/utf8.h"

namespace kalendro::formats_detail {

// Letters are the same in any case: equal, or equal by their simple case
// folding or simple upper case (Turkish "ı" upper-cases to "I", which
// folds to "i").
bool SameLetter(char32_t a, char32_t b) noexcept {
  return a == b || CaseFoldOf(a) == CaseFoldOf(b) || UpperCaseOf(a) == UpperCaseOf(b);
}

size_t NameMatch(std::string_view text, size_t at, std::string_view name, bool take_dot) noexcept {
  if (!name.empty() && name.back() == '.') name.remove_suffix(1);
  if (name.empty()) return 0;
  size_t t = at;
  size_t n = 0;
  while (n < name.size()) {
    if (t >= text.size()) return 0;
    const auto a = static_cast<unsigned char>(text[t]);
    const auto b = static_cast<unsigned char>(name[n]);
    if (a < 0x80 && b < 0x80) {
      const bool letter = (a | 0x20) >= 'a' && (a | 0x20) <= 'z';
      if (a != b && !(letter && (a | 0x20) == (b | 0x20))) return 0;
      ++t;
      ++n;
      continue;
    }
    const DecodedCodePoint x = DecodeUtf8(text, t);
    const DecodedCodePoint y = DecodeUtf8(name, n);
    if (x.length == 0 || y.length == 0) {
      // Bytes that are no UTF-8 match only themselves.
      if (a != b) return 0;
      ++t;
      ++n;
      continue;
    }
    if (!SameLetter(x.code_point, y.code_point)) return 0;
    t += x.length;
    n += y.length;
  }
  if (take_dot && t < text.size() && text[t] == '.') ++t;
  return t - at;
}

}  // namespace kalendro::formats_detail
