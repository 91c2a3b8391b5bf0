// Names matched in a text as PARSEDT matches them, with names of the data's
// kinds written here: abbreviations with and without their dot, letters in
// any case, characters beyond ASCII, bytes that are no UTF-8.
#include "formats/name_match.h"

#include <gtest/gtest.h>

#include <string_view>

#include "names/name_case.h"

namespace kalendro::formats_detail {
namespace {

struct MatchCase {
  std::string_view text;
  std::string_view name;
  bool take_dot;
  size_t length;
};

TEST(NameMatchTest, CaseAndDots) {
  const MatchCase cases[] = {
      {"March 2005", "March", true, 5},
      {"MARCH", "March", true, 5},
      {"march.", "March", true, 6},
      {"march.", "March", false, 5},
      {"Mar. 2005", "Mar", true, 4},
      {"Mar. 2005", "Mar", false, 3},
      {"janv. 2005", "janv.", true, 5},
      {"janv 2005", "janv.", true, 4},
      {"JANV.", "janv.", false, 4},
      {"janvier", "janv.", true, 4},  // a prefix: the longest match is the caller's to find
      {"Ma", "Mar", true, 0},
      {"Mbr", "Mar", true, 0},
      {"", "Mar", true, 0},
      {"Mar", "", true, 0},
      {"Mar", ".", true, 0},
      {"a.m.", "a.m.", true, 4},
      {"A.M", "a.m.", true, 3},
      {"[x]", "{x}", true, 0},  // not letters: no case
      {"@", "`", true, 0},
      // Beyond ASCII, byte for byte where the case is the same.
      {"août 2005", "août", true, 5},
      {"марта", "марта", true, 10},
      {"1月", "1月", true, 4},
      {"11月", "1月", true, 0},
      {"1月", "11月", true, 0},
      {"ao\xc3", "août", true, 0},        // cut inside a character
      {"\xff\xfe", "\xff\xfe", true, 2},  // no UTF-8: the same bytes
      {"\xff", "\xfe", true, 0},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(NameMatch(c.text, 0, c.name, c.take_dot), c.length)
        << "'" << c.text << "' against '" << c.name << "'";
  }
  EXPECT_EQ(NameMatch("26 Mar", 3, "mar", true), 3u);
}

// Letters beyond ASCII in any case, once the letter-case tables have them.
TEST(NameMatchTest, CaseBeyondAscii) {
  if (UpperCaseOf(U'é') == U'é') GTEST_SKIP() << "the letter-case tables are ASCII only for now";
  const MatchCase cases[] = {
      {"AOÛT", "août", true, 5},   {"МАРТА", "марта", true, 10},
      {"MAYIS", "Mayıs", true, 5},  // "ı" upper-cases to "I"
      {"mayis", "Mayıs", true, 5},  // ... which folds to "i"
      {"ÉTÉ", "été", true, 5},
  };
  for (const MatchCase& c : cases) {
    EXPECT_EQ(NameMatch(c.text, 0, c.name, c.take_dot), c.length)
        << "'" << c.text << "' against '" << c.name << "'";
  }
  EXPECT_TRUE(SameLetter(U'K', U'\u212A'));  // the Kelvin sign folds to "k"
}

}  // namespace
}  // namespace kalendro::formats_detail
