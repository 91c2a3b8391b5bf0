// The entry points, the argument block and the keywords of the boundary.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "kalendro/kalendro.h"
#include "keywords/keyword_table.h"
#include "result_support.h"
#include "test_support.h"

namespace kalendro {
namespace {

using testing::Block;
using testing::FakeHost;

TEST(EntryPointsTest, InitNamesTheExtensionAndWritesItsTwoValues) {
  int32_t first = 0;
  int32_t size = 0;
  EXPECT_STREQ(Init(1, 2, 3, &first, &size), "KALENDRO");
  EXPECT_EQ(first, 12);
  EXPECT_EQ(size, 512);
  EXPECT_STREQ(Init(0, 0, 0, nullptr, nullptr), "KALENDRO");
}

TEST(EntryPointsTest, StatusWordIsAlwaysZero) {
  EXPECT_EQ(StatProc(), 0);
  const std::string block = Block({"anything", "at", "all"});
  EXPECT_EQ(CommandProc(block.data()), 0);
  EXPECT_EQ(CommandProc(nullptr), 0);
  FuncProc(Block({"WAIT", "x"}).data());
  EXPECT_EQ(StatProc(), 0);
}

TEST(EntryPointsTest, NullBlockAnswersEmpty) {
  EXPECT_STREQ(FuncProc(nullptr), "");
}

TEST(EntryPointsTest, FailureAfterAnAnswerAnswersEmpty) {
  const std::string good = Block({"WAIT", "0"});
  const std::string bad = Block({"WAIT", "1.5"});
  EXPECT_STREQ(FuncProc(good.data()), "1");
  EXPECT_STREQ(FuncProc(bad.data()), "");
  EXPECT_STREQ(FuncProc(good.data()), "1");
}

TEST(KeywordTableTest, KeepsTheFirstFortyOneInPlaceAndFindsEveryKeyword) {
  // However many keywords the table holds: the first forty-one keep their
  // places, and every later one follows them.
  const auto table = KeywordTable();
  ASSERT_GT(table.size(), 41u);
  EXPECT_EQ(table.front().keyword, "UPTIME");
  EXPECT_EQ(table[28].keyword, "INCTIME");
  EXPECT_EQ(table[40].keyword, "SETFILEDT");
  EXPECT_EQ(table[41].keyword, "DECODEDATE");
  for (const KeywordEntry& entry : table) {
    EXPECT_EQ(FindKeyword(entry.keyword), &entry) << entry.keyword;
  }
}

TEST(KeywordTableTest, MatchesWholeKeywordsInAnyLetterCase) {
  EXPECT_NE(FindKeyword("uptime"), nullptr);
  EXPECT_NE(FindKeyword("UpTiMe"), nullptr);
  EXPECT_NE(FindKeyword("gmt-local"), nullptr);
  EXPECT_EQ(FindKeyword(" UPTIME"), nullptr);
  EXPECT_EQ(FindKeyword("UPTIME "), nullptr);
  EXPECT_EQ(FindKeyword("UPTIMES"), nullptr);
  EXPECT_EQ(FindKeyword(""), nullptr);
  EXPECT_EQ(FindKeyword("THANKSGIVINGS"), nullptr);
}

TEST(UptimeTest, AnswersTheTickCountWithoutSign) {
  FakeHost host;
  host.platform.ticks = 123456;
  EXPECT_EQ(host.Call({"UPTIME"}), "123456");
  EXPECT_EQ(host.Call({"uptime"}), "123456");
  EXPECT_EQ(host.Call({" UPTIME"}), "");
  host.platform.ticks = 4294967295u;  // just before the count wraps
  EXPECT_EQ(host.Call({"UPTIME"}), "4294967295");
  host.platform.ticks = 0;
  EXPECT_EQ(host.Call({"UPTIME"}), "0");
}

TEST(WaitTest, PausesTenMillisecondsLessThanAsked) {
  FakeHost host;
  EXPECT_EQ(host.Call({"WAIT", "1010"}), "1");
  EXPECT_EQ(host.Call({"WAIT", "10"}), "1");
  ASSERT_EQ(host.platform.pauses.size(), 2u);
  EXPECT_EQ(host.platform.pauses[0], 1000u);
  EXPECT_EQ(host.platform.pauses[1], 0u);
}

TEST(WaitTest, ShortOrEmptyWaitsDoNotPauseAndBadTextsFailFirst) {
  FakeHost host;
  EXPECT_EQ(host.Call({"WAIT", "9"}), "1");
  EXPECT_EQ(host.Call({"WAIT", ""}), "1");
  EXPECT_EQ(host.Call({"WAIT", "-2147483648"}), "1");
  EXPECT_EQ(host.Call({"WAIT"}), "1");  // a draw past the block is empty
  EXPECT_EQ(host.Call({"WAIT", "abc"}), "");
  EXPECT_EQ(host.Call({"WAIT", "100.5"}), "");
  EXPECT_TRUE(host.platform.pauses.empty());
}

TEST(SetDecimalSeparatorTest, ChangesEveryLaterParseAndFormat) {
  FakeHost host;
  EXPECT_EQ(host.Call({"SETDECSEP", ","}), ",");
  EXPECT_EQ(host.extension().decimal_point(), ',');
  EXPECT_EQ(host.Call({"SETDECSEP", ";;;"}), ";");
  EXPECT_EQ(host.Call({"SETDECSEP", ""}), "");
  EXPECT_EQ(host.last_fault(), Fault::kNoSeparator);
  EXPECT_EQ(host.extension().decimal_point(), ';');
}

// A separator that a number text could hold already would make answers
// read back as other numbers ("3859005" for 38590.5): it fails and the
// separator stays as it was.
TEST(SetDecimalSeparatorTest, RefusesBytesThatBelongToNumbers) {
  FakeHost host;
  EXPECT_EQ(host.Call({"SETDECSEP", ","}), ",");
  const char* refused[] = {"0", "5", "9", "+", "-", "E", "e", " ", "\t", "\x01", "\x1F", "0,"};
  for (const char* separator : refused) {
    EXPECT_EQ(host.Call({"SETDECSEP", separator}), "") << static_cast<int>(separator[0]);
    EXPECT_EQ(host.last_fault(), Fault::kBadSeparator);
    EXPECT_EQ(host.extension().decimal_point(), ',');
  }
  EXPECT_EQ(host.Call({"ENCODEDT", "2005", "8", "26", "12", "0", "0", "0"}), "38590,5");
  // Every other byte still serves, and numbers keep their texts with it.
  const char* accepted[] = {"!", "x", "D", "d", "/", "\x7F", "\xFF", "\\"};
  for (const char* separator : accepted) {
    EXPECT_EQ(host.Call({"SETDECSEP", separator}), std::string(1, separator[0]));
    EXPECT_EQ(host.Call({"ENCODEDT", "2005", "8", "26", "12", "0", "0", "0"}),
              std::string("38590") + separator[0] + "5");
  }
}

TEST(SetDecimalSeparatorTest, StartsFromTheLocale) {
  FakeHost host(',');
  EXPECT_EQ(host.extension().decimal_point(), ',');
}

TEST(ArgumentBlockTest, BoundedBlockNeverReadsPastItsEnd) {
  FakeHost host;
  // A block whose last string has no NUL: the cursor stops at the size.
  const std::string block(
      "WAIT\0"
      "2000",
      9);
  auto copy = std::make_unique<char[]>(block.size());
  std::memcpy(copy.get(), block.data(), block.size());
  EXPECT_STREQ(host.extension().Call(copy.get(), block.size()), "1");
  EXPECT_EQ(host.platform.pauses.back(), 1990u);
  EXPECT_STREQ(host.extension().Call(copy.get(), 3), "");  // "WAI"
  EXPECT_STREQ(host.extension().Call(copy.get(), 0), "");
}

TEST(ArgumentBlockTest, UnknownKeywordIsNoFailure) {
  FakeHost host;
  EXPECT_EQ(host.Call({"WAIT", "x"}), "");
  EXPECT_EQ(host.last_fault(), Fault::kNotAnInteger);
  EXPECT_EQ(host.Call({"NOSUCHKEYWORD", "1", "2"}), "");
  EXPECT_EQ(host.last_fault(), Fault::kNone);
  EXPECT_EQ(host.Call({"", "1"}), "");
  EXPECT_EQ(host.last_fault(), Fault::kNone);
  EXPECT_EQ(host.FailureText({"NOSUCHKEYWORD", "1", "2"}), "");
  EXPECT_EQ(host.FailureText({"WAIT", "x"}), "'x' is not a valid integer value");
}

}  // namespace
}  // namespace kalendro
