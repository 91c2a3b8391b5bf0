// The keyword lookup reads the text sixteen bytes at once where it can and
// finds it through a perfect hash: every keyword in every letter case, and
// nothing that differs from one in any byte or in its length, whether it is
// drawn from a block or looked up as a text.
#include "keywords/keyword_lookup.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "keywords/keyword_table.h"

namespace kalendro {
namespace {

std::string Lower(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// A table of kMaxKeywords made-up keywords of 5 to 12 letters, from a
// seed: the compile-time search for a perfect multiplier ends for it
// within the step limits of constant evaluation (GCC's and Clang's alike,
// or this file does not compile).
constexpr bool SearchEndsForFullTable(uint32_t seed) {
  char letters[keyword_lookup::kMaxKeywords][12] = {};
  std::string_view words[keyword_lookup::kMaxKeywords];
  uint32_t x = seed;
  const auto next = [&x] {
    x = x * 1664525u + 1013904223u;
    return x >> 24;
  };
  for (size_t k = 0; k < keyword_lookup::kMaxKeywords; ++k) {
    const size_t n = 5 + next() % 8;
    for (size_t i = 0; i < n; ++i) letters[k][i] = static_cast<char>('A' + next() % 26);
    words[k] = std::string_view(letters[k], n);
  }
  return keyword_lookup::PerfectMultiplier(words, 0x665A0525) % 2 == 1;
}
static_assert(SearchEndsForFullTable(1) && SearchEndsForFullTable(2) && SearchEndsForFullTable(3) &&
              SearchEndsForFullTable(4));
// The entry whose keyword is the upper-case text exactly, by a plain walk
// of the table; null for none.
const KeywordEntry* EntryNamed(std::string_view text) {
  for (const KeywordEntry& entry : KeywordTable()) {
    if (entry.keyword == text) return &entry;
  }
  return nullptr;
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
      // Bit 5 tells the letter cases apart, and nothing else: a digit or
      // '-' with it flipped is another byte.
      if (!(word[i] >= 'A' && word[i] <= 'Z')) {
        changed[i] = static_cast<char>(word[i] ^ 0x20);
        EXPECT_EQ(FindKeyword(changed), nullptr) << word << " at " << i;
      }
    }
    // A byte fewer or an S more is no keyword, unless it is another one
    // (WORKDAY and WORKDAYS).
    const std::string shorter = word.substr(0, word.size() - 1);
    EXPECT_EQ(FindKeyword(shorter), EntryNamed(shorter)) << word;
    EXPECT_EQ(FindKeyword(word + "S"), EntryNamed(word + "S")) << word;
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

// Draws `text` from a block where it is followed by its NUL and `after`.
const KeywordEntry* Drawn(const std::string& text, const std::string& after, bool sized) {
  const std::string block = text + std::string(1, '\0') + after;
  ArgumentCursor cursor(block.data(), sized ? block.size() : ArgumentCursor::kUnbounded);
  const KeywordEntry* entry = DrawKeyword(cursor);
  EXPECT_EQ(cursor.position(), block.data() + text.size() + 1) << text;
  return entry;
}

TEST(KeywordLookupTest, DrawsAsItFinds) {
  // Whatever follows the NUL (another argument, letters that would extend
  // the keyword, nothing), the draw finds what FindKeyword finds.
  const std::string afters[] = {"2005", "SSSSSSSSSSSSSSSSSSSS", ""};
  for (const KeywordEntry& entry : KeywordTable()) {
    const std::string word(entry.keyword);
    for (const std::string& after : afters) {
      for (const bool sized : {true, false}) {
        EXPECT_EQ(Drawn(word, after, sized), &entry) << word;
        EXPECT_EQ(Drawn(Lower(word), after, sized), &entry) << word;
        EXPECT_EQ(Drawn(word.substr(1), after, sized), FindKeyword(word.substr(1))) << word;
        EXPECT_EQ(Drawn(word + "S", after, sized), FindKeyword(word + "S")) << word;
      }
    }
  }
  EXPECT_EQ(Drawn("", "WEEKNO", true), nullptr);
  EXPECT_EQ(Drawn("WEEKNOWEEKNOWEEKNO", "", false), nullptr);
}

TEST(KeywordLookupTest, DrawsAKeywordThatEndsAPage) {
  // The page after the block is not mapped: a read of sixteen bytes from
  // the keyword would fault, so the draw must take the bytes one by one.
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  void* pages = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(pages, MAP_FAILED);
  ASSERT_EQ(mprotect(static_cast<char*>(pages) + page, page, PROT_NONE), 0);
  for (const size_t size : {std::strlen("weekno") + 1, std::strlen("gmt-local") + 1, size_t{16}}) {
    char* const block = static_cast<char*>(pages) + page - size;
    std::memset(block, 0, size);
    std::memcpy(block,
                size == 16  ? "NOKEYWORDOFSIXT"
                : size == 7 ? "weekno"
                            : "gmt-local",
                size - 1);
    for (const size_t bound : {ArgumentCursor::kUnbounded, size}) {
      ArgumentCursor cursor(block, bound);
      const KeywordEntry* entry = DrawKeyword(cursor);
      EXPECT_EQ(entry, size == 16 ? nullptr : FindKeyword(block)) << block;
      EXPECT_EQ(cursor.position(), block + size);
    }
  }
  munmap(pages, 2 * page);
}

}  // namespace
}  // namespace kalendro
