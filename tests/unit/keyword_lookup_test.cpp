// The keyword lookup reads and upper-cases the text a word at a time and
// finds it through a perfect hash: every keyword in every letter case, and
// nothing that differs from one in any byte or in its length.
#include <gtest/gtest.h>

#include <string>

#include "boundary/keyword_table.h"

namespace kalendro {
namespace {

std::string Lower(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

TEST(KeywordLookupTest, FindsEveryKeywordInAnyLetterCase) {
  for (const KeywordEntry& entry : KeywordTable()) {
    EXPECT_EQ(FindKeyword(entry.keyword), &entry) << entry.keyword;
    EXPECT_EQ(FindKeyword(Lower(entry.keyword)), &entry) << entry.keyword;
  }
}

TEST(KeywordLookupTest, MatchesNoNearMiss) {
  for (const KeywordEntry& entry : KeywordTable()) {
    const std::string word(entry.keyword);
    for (size_t i = 0; i < word.size(); ++i) {
      std::string changed = word;
      // The same letter with the high bit set: an accented letter, which
      // upper-casing leaves alone.
      changed[i] = static_cast<char>(changed[i] | 0x80);
      EXPECT_EQ(FindKeyword(changed), nullptr) << word << " at " << i;
      changed[i] = static_cast<char>(word[i] ^ 0x01);
      EXPECT_EQ(FindKeyword(changed), nullptr) << word << " at " << i;
    }
    EXPECT_EQ(FindKeyword(word.substr(0, word.size() - 1)), nullptr) << word;
    EXPECT_EQ(FindKeyword(word + "S"), nullptr) << word;
    EXPECT_EQ(FindKeyword(" " + word), nullptr) << word;
    EXPECT_EQ(FindKeyword(word + std::string(1, '\0')), nullptr) << word;
  }
  // Characters next to the letter ranges are not letters.
  EXPECT_EQ(FindKeyword("@PTIME"), nullptr);
  EXPECT_EQ(FindKeyword("UPTIM["), nullptr);
  EXPECT_EQ(FindKeyword("`ptime"), nullptr);
  EXPECT_EQ(FindKeyword("uptim{"), nullptr);
  EXPECT_EQ(FindKeyword(""), nullptr);
}

}  // namespace
}  // namespace kalendro
