#include "text/words.h"

namespace kalendro {

bool MatchesWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (UpperAscii(text[i]) != word[i]) return false;
  }
  return true;
}

size_t detail::FindLongWord(std::string_view text, std::span<const std::string_view> words) {
  for (size_t i = 0; i < words.size(); ++i) {
    if (MatchesWord(text, words[i])) return i;
  }
  return words.size();
}

}  // namespace kalendro
