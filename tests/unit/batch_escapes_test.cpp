// The batch line format as functions: the byte-by-byte conversion of a
// line into its argument block, and the fast one that finds the newline
// itself, which must agree on every line.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "escapes.h"

namespace kalendro::cli {
namespace {

// The block of `line` (no newline) by LineToBlock, CR dropped as the
// batch host drops it.
std::string SlowBlock(std::string line) {
  if (!line.empty() && line.back() == '\r') line.pop_back();
  line.push_back('\0');  // room for the block's NUL
  const size_t size = LineToBlock(line.data(), line.size() - 1);
  return line.substr(0, size);
}

// The block of `line` by NewlineLineToBlock, with its newline and then
// bytes that must stay untouched.
std::string FastBlock(const std::string& line, size_t* length) {
  const std::string after = std::string("\tnext\\t\0line\n", 13) + std::string(kLineStep, '\t');
  std::string buffer = line + "\n" + after;
  size_t block_size = 0;
  *length = NewlineLineToBlock(buffer.data(), line.size() + 1, &block_size);
  EXPECT_EQ(buffer.substr(line.size() + 1), after) << "bytes after the newline changed";
  return buffer.substr(0, block_size);
}

TEST(BatchEscapesTest, FieldsAndEscapes) {
  struct Case {
    std::string line;
    std::string block;
  };
  const std::vector<Case> cases = {
      {"WEEKNO\t2005\t8\t26", std::string("WEEKNO\0002005\0008\00026\0", 17)},
      {"", std::string("\0", 1)},
      {"\t", std::string("\0\0", 2)},
      {"a\\tb\\nc\\rd\\\\e", std::string("a\tb\nc\rd\\e\0", 10)},
      {"\\x41\\x7a\\xFF", std::string("Az\xff\0", 4)},
      {"\\x00\\x4\\xg1\\q\\", std::string("\\x00\\x4\\xg1\\q\\\0", 15)},
      {std::string("ab\0cd\tef", 8), std::string("ab\0ef\0", 6)},
      {"x\r", std::string("x\0", 2)},
      {"x\r\r", std::string("x\r\0", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlowBlock(c.line), c.block) << c.line;
    size_t length = 0;
    EXPECT_EQ(FastBlock(c.line, &length), c.block) << c.line;
    EXPECT_EQ(length, c.line.size());
  }
}

TEST(BatchEscapesTest, FastConversionAgreesWithByteByByteOnRandomLines) {
  std::mt19937 random(38590);
  const std::string alphabet("\t\t\t\\\\xtnr0aF7\r\0 ", 16);
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    const size_t length = random() % 70;
    for (size_t i = 0; i < length; ++i) {
      line += random() % 4 == 0 ? static_cast<char>(random() % 256)
                                : alphabet[random() % alphabet.size()];
    }
    std::erase(line, '\n');
    size_t fast_length = 0;
    const std::string fast = FastBlock(line, &fast_length);
    ASSERT_EQ(fast, SlowBlock(line)) << round;
    ASSERT_EQ(fast_length, line.size());
    // The padded block of a host that gives no size: the same block, then
    // nothing but empty strings.
    std::vector<char> padded;
    ASSERT_EQ(PaddedLineBlock(line, &padded), fast.size()) << round;
    ASSERT_EQ(std::string(padded.data(), fast.size()), fast) << round;
    ASSERT_EQ(std::string(padded.data() + fast.size(), padded.size() - fast.size()),
              std::string(kBlockPadding, '\0'))
        << round;
  }
}

// Whole buffers of lines, split as the batch splits its input: every line's
// block, in order, as the line alone gives it, and its length; wherever
// the escapes, raw NULs and carriage returns fall among the windows the
// split reads, and whether the first line is empty or the last one long.
TEST(BatchEscapesTest, BuffersOfLinesSplitAsEachLineAlone) {
  std::mt19937 random(45658);
  const std::string plain = "\t\t\t0123456789WEEKNO.";
  const std::string rare("\\\0\rxtn", 6);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> lines(random() % 40);
    // Most buffers are plain but for a few bytes, as real input is.
    const unsigned rare_in = round % 3 == 0 ? 0 : 4 + random() % 200;
    for (std::string& line : lines) {
      const size_t length = random() % 8 == 0 ? random() % 200 : random() % 40;
      for (size_t i = 0; i < length; ++i) {
        line += rare_in != 0 && random() % rare_in == 0 ? rare[random() % rare.size()]
                                                        : plain[random() % plain.size()];
      }
    }
    std::string input;
    for (const std::string& line : lines) input += line + "\n";
    // The byte before the input, and the slack after it.
    const std::string after(kLineStep, '\\');
    std::string buffer = std::string(1, '\0') + input + after;
    char* const begin = buffer.data() + 1;
    size_t index = 0;
    size_t announced = 0;  // lines that may still come before the next announcement
    const bool whole = ForEachLineBlock(
        begin, begin + input.size(),
        [&](char* block, size_t size, size_t length) {
          EXPECT_LT(index, lines.size()) << round;
          if (index >= lines.size()) return false;
          EXPECT_GT(announced, 0u) << round << " " << index;
          --announced;
          EXPECT_EQ(std::string(block, size), SlowBlock(lines[index])) << round << " " << index;
          EXPECT_EQ(length, lines[index].size()) << round << " " << index;
          ++index;
          return true;
        },
        [&](size_t count) {
          EXPECT_LE(count, kWindowLines);
          announced = count;
          return true;
        });
    EXPECT_TRUE(whole);
    ASSERT_EQ(index, lines.size()) << round;
    EXPECT_EQ(buffer.substr(1 + input.size()), after) << "the slack changed";
  }
}

// The split stops at the first line, or before the first run of lines,
// whose handler says so.
TEST(BatchEscapesTest, BufferSplitStopsWhenAHandlerFails) {
  std::string input;
  for (int i = 0; i < 100; ++i) input += "WEEKNO\t2005\t8\t" + std::to_string(i % 28 + 1) + "\n";
  const auto split = [&](size_t line_stop, size_t run_stop) {
    std::string buffer = std::string(1, '\0') + input + std::string(kLineStep, '\0');
    size_t calls = 0;
    size_t runs = 0;
    const bool whole = ForEachLineBlock(
        buffer.data() + 1, buffer.data() + 1 + input.size(),
        [&](char*, size_t, size_t) { return ++calls < line_stop; },
        [&](size_t) { return ++runs < run_stop; });
    return std::make_pair(whole, calls);
  };
  EXPECT_EQ(split(37, 1000), std::make_pair(false, size_t{37}));
  const auto [whole, calls] = split(1000, 3);
  EXPECT_FALSE(whole);
  EXPECT_GT(calls, 0u);
  EXPECT_LT(calls, 100u);
  EXPECT_EQ(split(1000, 1000), std::make_pair(true, size_t{100}));
}

// Bytes after a raw NUL are dropped: none of them may come back as a
// further argument through the padding.
TEST(BatchEscapesTest, PaddedBlockHoldsNothingOfTheLineAfterARawNul) {
  std::vector<char> block(64, 'x');  // a block left from a longer line
  const std::string line("WEEKDAY\t2005\t8\t28\0SUN1\r", 24);
  const size_t size = PaddedLineBlock(line, &block);
  EXPECT_EQ(std::string(block.data(), block.size()),
            std::string("WEEKDAY\0002005\0008\00028\0", 18) + std::string(kBlockPadding, '\0'));
  EXPECT_EQ(size, 18u);
}

TEST(BatchEscapesTest, AnswersEscapeBackslashAndControlBytes) {
  const std::string text = std::string("a\\b\tc\nd\re\x01\x1f\x7f\xff\0", 14);
  char out[4 * 14];
  const char* end = EscapeAnswer(text.data(), text.size(), out);
  EXPECT_EQ(std::string(out, static_cast<size_t>(end - out)),
            std::string("a\\\\b\\tc\\nd\\re\\x01\\x1F\x7f\xff\\x00"));
  // A NUL-terminated answer, found in the same pass, escapes the same up to
  // its NUL.
  char out_text[4 * 14];
  const char* text_end = EscapeAnswerText(text.c_str(), out_text);
  EXPECT_EQ(std::string(out_text, static_cast<size_t>(text_end - out_text)),
            std::string("a\\\\b\\tc\\nd\\re\\x01\\x1F\x7f\xff"));
  EXPECT_EQ(EscapeAnswerText("", out_text), out_text);
}

// The answer read sixteen bytes at a time from its buffer escapes as
// EscapeAnswerText does, wherever the byte to escape lies: in the first or
// a later sixteen, at their edges, or none at all; and the bytes of the
// buffer past the answer's NUL never count.
TEST(BatchEscapesTest, BufferedAnswersEscapeAsAnswersDo) {
  const std::string plain = "38590.5732667824|2005|8|26|13|45|30|250|abcdefghijklmnopqrstuvwxyz";
  const char specials[] = {'\\', '\t', '\x1f', '\n', '\x01'};
  struct Case {
    size_t size;
    size_t special_at;  // npos: none
  };
  constexpr size_t kNone = std::string::npos;
  const Case cases[] = {{0, kNone},  {1, kNone}, {15, kNone}, {16, kNone}, {17, kNone},
                        {47, kNone}, {1, 0},     {16, 15},    {17, 16},    {40, 31},
                        {40, 39},    {33, 2},    {5, kNone}};
  for (const Case& c : cases) {
    for (const char special : specials) {
      char buffer[kAnswerBufferSize];
      // Past the answer's NUL, bytes that would need an escape.
      std::memset(buffer, '\\', sizeof(buffer));
      std::memcpy(buffer, plain.data(), c.size);
      buffer[c.size] = '\0';
      if (c.special_at != kNone) buffer[c.special_at] = special;
      char expected[4 * kAnswerBufferSize];
      const char* expected_end = EscapeAnswerText(buffer, expected);
      char out[4 * kAnswerBufferSize];
      const char* end = EscapeBufferedAnswer(buffer, out);
      EXPECT_EQ(std::string(out, static_cast<size_t>(end - out)),
                std::string(expected, static_cast<size_t>(expected_end - expected)))
          << c.size << " " << c.special_at << " " << static_cast<int>(special);
    }
  }
  // The longest answer fills its buffer but for the NUL.
  char buffer[kAnswerBufferSize];
  std::memset(buffer, '7', sizeof(buffer));
  buffer[kAnswerBufferSize - 1] = '\0';
  char out[4 * kAnswerBufferSize];
  EXPECT_EQ(std::string(out, static_cast<size_t>(EscapeBufferedAnswer(buffer, out) - out)),
            std::string(kAnswerBufferSize - 1, '7'));
  // The empty answer may lie anywhere.
  EXPECT_EQ(EscapeBufferedAnswer("", out), out);
}

// An answer line is the buffered answer's escapes and a newline, also for
// the answers of sixteen bytes and more, and those with a byte to escape
// in their first sixteen or just after them.
TEST(BatchEscapesTest, AnswerLinesAreTheEscapedAnswerAndANewline) {
  const std::string plain = "-21950.168604606|2005|8|26|13|45|30|250";
  const size_t sizes[] = {0, 1, 2, 15, 16, 17, 18, 32, 39};
  for (const size_t size : sizes) {
    for (size_t special_at = 0; special_at <= size + 1; ++special_at) {
      char buffer[kAnswerBufferSize];
      std::memset(buffer, '\\', sizeof(buffer));
      std::memcpy(buffer, plain.data(), size);
      buffer[size] = '\0';
      if (special_at < size) buffer[special_at] = '\t';
      char expected[4 * kAnswerBufferSize];
      char* expected_end = EscapeBufferedAnswer(buffer, expected);
      *expected_end++ = '\n';
      char out[4 * kAnswerBufferSize];
      const char* end = AppendBufferedAnswerLine(buffer, out);
      EXPECT_EQ(std::string(out, static_cast<size_t>(end - out)),
                std::string(expected, static_cast<size_t>(expected_end - expected)))
          << size << " " << special_at;
    }
  }
  char out[4];
  EXPECT_EQ(std::string(out, static_cast<size_t>(AppendBufferedAnswerLine("", out) - out)), "\n");
}

}  // namespace
}  // namespace kalendro::cli
