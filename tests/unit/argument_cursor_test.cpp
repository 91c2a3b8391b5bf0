// The argument cursor's integer draw, which reads plain digits on the way:
// it must read every text as NextArgument and IntArgument do, in sized and
// unsized blocks.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/errors.h"
#include "keywords/keyword_call.h"

namespace kalendro {
namespace {

// The integer draw against NextArgument and the general rules: the same
// value, emptiness and failure, and the cursor left at the same place.
void ExpectSameDraws(const char* block, size_t size, size_t draws, const std::string& what) {
  ArgumentCursor text_cursor(block, size);
  ArgumentCursor integer_cursor(block, size);
  for (size_t i = 0; i < draws; ++i) {
    const std::string_view text = text_cursor.NextArgument();
    bool text_fails = false;
    IntegerArgument expected;
    try {
      expected = ReadIntegerArgument(text);
    } catch (const ConversionError&) {
      text_fails = true;
    }
    if (text_fails) {
      EXPECT_THROW(integer_cursor.NextIntegerArgument(), ConversionError) << what << " " << text;
    } else {
      const IntegerArgument drawn = integer_cursor.NextIntegerArgument();
      EXPECT_EQ(drawn.value, expected.value) << what << " " << text;
      EXPECT_EQ(drawn.empty, expected.empty) << what << " " << text;
    }
    // Both cursors stand at the same place: the next texts agree.
    ArgumentCursor text_after = text_cursor;
    ArgumentCursor integer_after = integer_cursor;
    const std::string_view next = text_after.NextArgument();
    const std::string_view next_of_integer = integer_after.NextArgument();
    ASSERT_EQ(next_of_integer.data(), next.data()) << what << " after " << text;
    ASSERT_EQ(next_of_integer.size(), next.size()) << what << " after " << text;
  }
}

TEST(ArgumentCursorTest, IntegerDrawsReadAsTheGeneralRulesDo) {
  const std::vector<std::string> arguments = {
      "7",          "0",        "123456789", "999999999", "1234567890", "2147483647",
      "2147483648", "0012",     "",          " 12",       "12 ",        "+5",
      "-5",         "$1F",      "0x10",      "x10",       "12a",        "a12",
      "1.5",        "\xD9\xA3", "1\x7F",     "/",         ":",          "00000000000000000001"};
  // The arguments in one unsized block padded with empty strings, and in
  // the same block sized, with draws past its end.
  std::string block;
  for (const std::string& argument : arguments) block.append(argument).push_back('\0');
  ExpectSameDraws((block + std::string(4, '\0')).c_str(), ArgumentCursor::kUnbounded,
                  arguments.size() + 4, "unsized");
  ExpectSameDraws(block.data(), block.size(), arguments.size() + 3, "sized");
  // Each argument alone in an exactly sized block that ends without its
  // NUL, so that a sanitizer build sees any read past the end.
  for (const std::string& argument : arguments) {
    const auto exact = std::make_unique<char[]>(argument.size() + 1);
    std::memcpy(exact.get(), argument.data(), argument.size());
    ExpectSameDraws(exact.get(), argument.size(), 3, "cut off");
  }
}

// Several integer draws at once read as the draws one by one: the values,
// whether all texts were empty, the first failure, and the place after.
TEST(ArgumentCursorTest, SeveralIntegerDrawsReadAsOneByOne) {
  const std::vector<std::vector<std::string>> blocks = {
      {"2005", "8", "26"},      {"", "", ""},        {"", "", "0"},
      {" 2005", "+8", "$1A"},   {"2005", "x", "26"}, {"", "1e3", "26"},
      {"12345678901", "1", "2"}};
  for (const std::vector<std::string>& words : blocks) {
    std::string block;
    for (const std::string& word : words) block.append(word).push_back('\0');
    block += "NEXT";
    block.append(4, '\0');
    for (const size_t size : {ArgumentCursor::kUnbounded, block.size()}) {
      ArgumentCursor one_by_one(block.data(), size);
      ArgumentCursor at_once(block.data(), size);
      int32_t expected[3] = {};
      bool expected_empty = true;
      bool fails = false;
      try {
        for (int32_t& value : expected) {
          const IntegerArgument argument = one_by_one.NextIntegerArgument();
          value = argument.value;
          expected_empty = expected_empty && argument.empty;
        }
      } catch (const ConversionError&) {
        fails = true;
      }
      int32_t values[3] = {};
      if (fails) {
        EXPECT_THROW(at_once.NextIntegerArguments(values, 3), ConversionError) << block;
        continue;
      }
      EXPECT_EQ(at_once.NextIntegerArguments(values, 3), expected_empty) << block;
      for (int i = 0; i < 3; ++i) EXPECT_EQ(values[i], expected[i]) << block << " " << i;
      EXPECT_EQ(at_once.NextArgument(), "NEXT") << block;
    }
  }
  // Exactly sized blocks that end inside a field or before all are drawn,
  // so that a sanitizer build sees any read past the end.
  for (const std::string& text : {std::string("2005\0"
                                              "8",
                                              6),
                                  std::string("2005\0", 5), std::string("20", 2), std::string()}) {
    const auto exact = std::make_unique<char[]>(text.size());
    std::memcpy(exact.get(), text.data(), text.size());
    ArgumentCursor one_by_one(exact.get(), text.size());
    ArgumentCursor at_once(exact.get(), text.size());
    int32_t values[3] = {};
    const bool all_empty = at_once.NextIntegerArguments(values, 3);
    bool expected_empty = true;
    for (const int32_t value : values) {
      const IntegerArgument argument = one_by_one.NextIntegerArgument();
      EXPECT_EQ(value, argument.value) << text;
      expected_empty = expected_empty && argument.empty;
    }
    EXPECT_EQ(all_empty, expected_empty) << text;
    EXPECT_TRUE(at_once.NextArgument().empty());
  }
}

// Texts are found sixteen or 32 bytes at a time where those bytes can be
// read: every length up to past 32, wherever the block ends, and with the
// next page unmapped, so that a read beyond what may be read faults.
TEST(ArgumentCursorTest, TextDrawsEndAtTheirNulWhereverTheBlockEnds) {
  const auto page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  void* pages = mmap(nullptr, 2 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(pages, MAP_FAILED);
  ASSERT_EQ(mprotect(static_cast<char*>(pages) + page, page, PROT_NONE), 0);
  char* const page_end = static_cast<char*>(pages) + page;
  for (size_t length = 0; length <= 40; ++length) {
    const std::string text(length, 'x');
    // Unsized, the text and its NUL last on the page; then a text with
    // another after it, the second ending the page.
    char* block = page_end - length - 1;
    std::memcpy(block, text.c_str(), length + 1);
    ArgumentCursor unsized(block, ArgumentCursor::kUnbounded);
    EXPECT_EQ(unsized.NextArgument(), text);
    block = page_end - length - 3;
    std::memcpy(block, text.c_str(), length + 1);
    std::memcpy(block + length + 1, "y", 2);
    ArgumentCursor two(block, ArgumentCursor::kUnbounded);
    EXPECT_EQ(two.NextArgument(), text);
    EXPECT_EQ(two.NextArgument(), "y");
    // Sized to the page's end: with its NUL, and cut off without it.
    for (const size_t size : {length + 1, length}) {
      block = page_end - size;
      std::memcpy(block, text.c_str(), size);
      ArgumentCursor sized(block, size);
      EXPECT_EQ(sized.NextArgument(), text) << size;
      EXPECT_TRUE(sized.at_end());
      EXPECT_TRUE(sized.NextArgument().empty());
    }
  }
  munmap(pages, 2 * page);
}

}  // namespace
}  // namespace kalendro
