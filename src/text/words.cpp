#include "text/words.h"

#include <algorithm>
#include <utility>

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

size_t EditDistance(std::string_view text, std::string_view word) {
  size_t rows[3][kMaxEditText + 1];
  size_t* before = rows[0];
  size_t* previous = rows[1];
  size_t* current = rows[2];
  for (size_t j = 0; j <= text.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= word.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j <= text.size(); ++j) {
      const char t = UpperAscii(text[j - 1]);
      const size_t substitution = previous[j - 1] + (t == word[i - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
      if (i > 1 && j > 1 && t == word[i - 2] && UpperAscii(text[j - 2]) == word[i - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[text.size()];
}

}  // namespace kalendro
