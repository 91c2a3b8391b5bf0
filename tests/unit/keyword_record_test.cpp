// The keyword records: their worked examples answer as written, and their
// structure holds what the listing, the reference and the command-line
// host rely on.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "keywords/keyword_table.h"
#include "test_support.h"

namespace kalendro {
namespace {

TEST(KeywordRecordTest, EveryExampleAnswersAsWritten) {
  for (const KeywordEntry& entry : KeywordTable()) {
    for (const KeywordExample& example : entry.examples()) {
      testing::FakeHost host;
      testing::PrepareExamplePlatform(host.platform);
      const std::string block = testing::ExampleBlock(entry, example);
      EXPECT_EQ(std::string(host.extension().Call(block.data(), block.size())), example.answer)
          << entry.keyword << " [" << example.arguments << "]";
    }
  }
}

TEST(KeywordRecordTest, ArgumentsAreWellFormed) {
  for (const KeywordEntry& entry : KeywordTable()) {
    const auto arguments = entry.arguments();
    std::set<std::string_view> names;
    for (size_t i = 0; i < arguments.size(); ++i) {
      const KeywordArgument& argument = arguments[i];
      EXPECT_TRUE(names.insert(argument.name).second) << entry.keyword << " " << argument.name;
      const bool is_word =
          argument.kind == ArgumentKind::kUnitWord || argument.kind == ArgumentKind::kOptionWord ||
          argument.kind == ArgumentKind::kDayName || argument.kind == ArgumentKind::kFormWord;
      EXPECT_EQ(is_word, !argument.words.empty()) << entry.keyword << " " << argument.name;
      if (argument.kind == ArgumentKind::kOptionWord) {
        EXPECT_EQ(argument.words.size(), 1u);
      }
      // Date and time fields come in calendar order: each one after the
      // field above it.
      if (IsDateTimeField(argument.kind) && argument.kind != ArgumentKind::kYear) {
        ASSERT_GT(i, 0u) << entry.keyword;
        EXPECT_EQ(static_cast<int>(arguments[i - 1].kind), static_cast<int>(argument.kind) - 1)
            << entry.keyword << " " << argument.name;
      }
    }
    if (entry.empty_date != EmptyDate::kNone) {
      EXPECT_TRUE(entry.has(kReadsClock)) << entry.keyword;
      ASSERT_FALSE(arguments.empty()) << entry.keyword;
      EXPECT_EQ(arguments.front().kind, ArgumentKind::kYear) << entry.keyword;
    }
    EXPECT_FALSE(entry.summary.empty()) << entry.keyword;
    EXPECT_EQ(entry.summary.find('\n'), std::string_view::npos) << entry.keyword;
    for (const KeywordExample& example : entry.examples()) {
      size_t texts = example.arguments.empty() ? 0 : 1;
      for (const char c : example.arguments) texts += c == '\t' ? 1 : 0;
      if (arguments.empty()) {
        EXPECT_EQ(texts, 0u) << entry.keyword;
      }
      EXPECT_LE(texts, arguments.size()) << entry.keyword << " [" << example.arguments << "]";
    }
  }
}

}  // namespace
}  // namespace kalendro
