// The argument cursor's integer draw, which reads plain digits on the way:
// it must read every text as NextArgument and IntArgument do, in sized and
// unsized blocks.
#include "keywords/argument_cursor.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "text/integer_reading.h"

namespace kalendro {
namespace {

// The integer draw of one field against NextArgument and IntArgument: the
// same value, emptiness and failure; after a failure the cursor stands at
// the field that is none, else both cursors stand at the same place.
void ExpectSameDraws(const char* block, size_t size, size_t draws, const std::string& what) {
  ArgumentCursor text_cursor(block, size);
  ArgumentCursor integer_cursor(block, size);
  for (size_t i = 0; i < draws; ++i) {
    const std::string_view text = text_cursor.NextArgument();
    const Result<int32_t> expected = IntArgument(text);
    int32_t drawn = 0;
    const FieldScan scan = integer_cursor.ScanIntegerFields(&drawn, 1);
    if (!expected.ok()) {
      EXPECT_EQ(scan, FieldScan::kNotAnInteger) << what << " " << text;
      const std::string_view failed = integer_cursor.PeekArgument();
      EXPECT_EQ(failed.data(), text.data()) << what << " " << text;
      EXPECT_EQ(failed.size(), text.size()) << what << " " << text;
      integer_cursor.NextArgument();
    } else {
      EXPECT_EQ(scan, text.empty() ? FieldScan::kAllEmpty : FieldScan::kRead)
          << what << " " << text;
      EXPECT_EQ(drawn, expected.value()) << what << " " << text;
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

// What a scan of `count` fields should give, read one text at a time by
// NextArgument and IntArgument: the values, the scan, and where the
// cursor should stand after it.
struct ExpectedScan {
  int32_t values[3] = {};
  FieldScan scan = FieldScan::kAllEmpty;
  const char* position = nullptr;
};

ExpectedScan ScanOneByOne(ArgumentCursor cursor, size_t count) {
  ExpectedScan expected;
  for (size_t i = 0; i < count; ++i) {
    const char* const start = cursor.position();
    const std::string_view text = cursor.NextArgument();
    const Result<int32_t> value = IntArgument(text);
    if (!value.ok()) {
      expected.scan = FieldScan::kNotAnInteger;
      expected.position = start;
      return expected;
    }
    expected.values[i] = value.value();
    if (!text.empty()) expected.scan = FieldScan::kRead;
  }
  expected.position = cursor.position();
  return expected;
}

// Several integer fields scanned at once read as the texts one by one: the
// values, whether all texts were empty, the first failure with the cursor
// at it, and the place after.
TEST(ArgumentCursorTest, SeveralIntegerFieldsScanAsOneByOne) {
  const std::vector<std::vector<std::string>> blocks = {
      {"2005", "8", "26"},       {"", "", ""},        {"", "", "0"},
      {" 2005", "+8", "$1A"},    {"2005", "x", "26"}, {"", "1e3", "26"},
      {"12345678901", "1", "2"}, {"1", "2", "3 "},    {"0012345678", "", "7"}};
  for (const std::vector<std::string>& words : blocks) {
    std::string block;
    for (const std::string& word : words) block.append(word).push_back('\0');
    block += "NEXT";
    block.append(4, '\0');
    for (const size_t size : {ArgumentCursor::kUnbounded, block.size()}) {
      const ExpectedScan expected = ScanOneByOne(ArgumentCursor(block.data(), size), 3);
      ArgumentCursor at_once(block.data(), size);
      int32_t values[3] = {};
      EXPECT_EQ(at_once.ScanIntegerFields(values, 3), expected.scan) << block;
      EXPECT_EQ(at_once.position(), expected.position) << block;
      if (expected.scan == FieldScan::kNotAnInteger) continue;
      for (int i = 0; i < 3; ++i) EXPECT_EQ(values[i], expected.values[i]) << block << " " << i;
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
    const ExpectedScan expected = ScanOneByOne(ArgumentCursor(exact.get(), text.size()), 3);
    ArgumentCursor at_once(exact.get(), text.size());
    int32_t values[3] = {};
    EXPECT_EQ(at_once.ScanIntegerFields(values, 3), expected.scan) << text;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(values[i], expected.values[i]) << text << " " << i;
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
