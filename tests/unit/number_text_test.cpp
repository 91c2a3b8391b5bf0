// The text forms of numbers: every worked example and the edge cases that
// decide how hosts' texts are read. Failures are read as their fault.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "base/result.h"
#include "text/float_reading.h"
#include "text/integer_reading.h"
#include "text/number_writing.h"
#include "text/words.h"

namespace kalendro {
namespace {

// The value of a read that succeeded, or nothing for a failure: compared
// with the value expected, a failure never passes.
template <typename T>
std::optional<T> ValueOf(Result<T> read) {
  return read.ok() ? std::optional<T>(read.value()) : std::nullopt;
}

// A read as a table of cases expects it: the value when it is valid, and
// otherwise the failure `fault`.
template <typename T, typename Value>
void ExpectRead(Result<T> read, bool valid, Value value, Fault fault) {
  if (valid) {
    EXPECT_EQ(ValueOf(read), value);
  } else {
    EXPECT_EQ(read.fault(), fault);
  }
}

std::string Float(double value, char separator = '.') {
  char text[kFloatTextMax];
  return std::string(text, FloatText(value, separator, text));
}

// Each insertion, deletion, substitution or swap of neighbours counts one;
// the text is compared in any letter case, the word as it is.
TEST(EditDistanceTest, CountsTheEditsFromTheTextToTheWord) {
  const struct {
    const char* text;
    const char* word;
    size_t distance;
  } kCases[] = {
      {"weekday", "WEEKDAY", 0}, {"weekdy", "WEEKDAY", 1},  {"LEAPYAER", "LEAPYEAR", 1},
      {"eastr", "EASTER", 1},    {"xyzzy", "EASTER", 6},    {"", "UNIX", 4},
      {"unix", "", 4},           {"weekday", "weekday", 7},  // a lower-case word matches nothing
  };
  for (const auto& c : kCases) {
    EXPECT_EQ(EditDistance(c.text, c.word), c.distance) << c.text << " " << c.word;
  }
}

TEST(UpperAsciiTest, ChangesOnlyAsciiLetters) {
  EXPECT_TRUE(MatchesWord("sun1", "SUN1"));
  EXPECT_TRUE(MatchesWord("MoNtHs", "MONTHS"));
  EXPECT_FALSE(MatchesWord(" SUN1", "SUN1"));
  EXPECT_FALSE(MatchesWord("SUN1 ", "SUN1"));
  EXPECT_FALSE(MatchesWord("SUN", "SUN1"));
  // An accented letter stays as it is, so the word matches nothing.
  EXPECT_FALSE(
      MatchesWord("fr\xE9"
                  "day",
                  "FR\xC9"
                  "DAY"));
  EXPECT_EQ(UpperAscii('\xE9'), '\xE9');
  EXPECT_EQ(UpperAscii('{'), '{');
  EXPECT_EQ(UpperAscii('`'), '`');
}

struct IntCase {
  const char* text;
  bool valid;
  int64_t value;
};

TEST(ParseInt32Test, ReadsTheTwoForms) {
  const IntCase cases[] = {
      {"42", true, 42},
      {"  42", true, 42},
      {"+42", true, 42},
      {"042", true, 42},
      {"-42", true, -42},
      {"0", true, 0},
      {"-0", true, 0},
      {"$2A", true, 42},
      {"x2A", true, 42},
      {"X2A", true, 42},
      {"0x2A", true, 42},
      {"0X2a", true, 42},
      {"  $2a", true, 42},
      {"$0000002A", true, 42},
      {"2147483647", true, 2147483647},
      {"-2147483648", true, -2147483648LL},
      {"$80000000", true, -2147483648LL},
      {"$FFFFFFFF", true, -1},
      {"0000000000042", true, 42},
      {"", false, 0},
      {"   ", false, 0},
      {"42 ", false, 0},
      {"\t42", false, 0},
      {"-", false, 0},
      {"+", false, 0},
      {"- 42", false, 0},
      {"-$2A", false, 0},
      {"-0x2A", false, 0},
      {"+x2A", false, 0},
      {"$", false, 0},
      {"0x", false, 0},
      {"x", false, 0},
      {"2147483648", false, 0},
      {"-2147483649", false, 0},
      {"$100000000", false, 0},
      {"1.5", false, 0},
      {"1e3", false, 0},
      {"1,000", false, 0},
      {"$2G", false, 0},
      {"4 2", false, 0},
      {"0x-1", false, 0},
      {"$ 1", false, 0},
      {"4x", false, 0},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectRead(ParseInt32(c.text), c.valid, c.value, Fault::kNotAnInteger);
  }
}

TEST(IntArgumentTest, EmptyIsZeroButBlanksAreNot) {
  EXPECT_EQ(ValueOf(IntArgument("")), 0);
  EXPECT_EQ(ValueOf(IntArgument("7")), 7);
  EXPECT_EQ(IntArgument(" ").fault(), Fault::kNotAnInteger);
}

TEST(ParseInt64Test, ReadsTheTwoFormsWithSignedHex) {
  const IntCase cases[] = {
      {"$2A", true, 42},
      {"0x2A", true, 42},
      {"-$2A", true, -42},
      {"-0x2A", true, -42},
      {"+0X2A", true, 42},
      {"  -17", true, -17},
      {"9223372036854775807", true, std::numeric_limits<int64_t>::max()},
      {"-9223372036854775808", true, std::numeric_limits<int64_t>::min()},
      {"$FFFFFFFFFFFFFFFF", true, -1},
      {"-$FFFFFFFFFFFFFFFF", true, 1},
      {"$8000000000000000", true, std::numeric_limits<int64_t>::min()},
      {"-$8000000000000000", true, std::numeric_limits<int64_t>::min()},
      {"$FFFFFFFF", true, 4294967295LL},
      {"x2A", false, 0},
      {"X2A", false, 0},
      {"9223372036854775808", false, 0},
      {"-9223372036854775809", false, 0},
      {"$10000000000000000", false, 0},
      {"", false, 0},
      {"1 ", false, 0},
      {"- 1", false, 0},
  };
  for (const IntCase& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectRead(ParseInt64(c.text), c.valid, c.value, Fault::kNotAnInteger);
  }
}

struct FloatCase {
  const char* text;
  char separator;
  bool valid;
  double value;
};

TEST(ParseFloatTest, ReadsDecimalNumbers) {
  const FloatCase cases[] = {
      {" 1.5 ", '.', true, 1.5},
      {"1e3", '.', true, 1000},
      {"1.5E+2", '.', true, 150},
      {"1E", '.', true, 1},
      {"1E+", '.', true, 1},
      {"2.5e-1", '.', true, 0.25},
      {"5.", '.', true, 5},
      {".5", '.', true, 0.5},
      {"-.5", '.', true, -0.5},
      {"+7", '.', true, 7},
      {"0.1", '.', true, 0.1},
      {"000000000000000000000000000001.5", '.', true, 1.5},
      {"12,5", ',', true, 12.5},
      {"1E308", '.', true, 1e308},
      {"1.7976931348623157e308", '.', true, std::numeric_limits<double>::max()},
      {"4.9406564584124654E-324", '.', true, std::numeric_limits<double>::denorm_min()},
      {"1E-400", '.', true, 0},
      {"1E-4999", '.', true, 0},
      {"0E4999", '.', true, 0},
      {"12,5", '.', false, 0},
      {"12.5", ',', false, 0},
      {"1E500", '.', false, 0},
      {"1E309", '.', false, 0},
      {"1E49999", '.', false, 0},
      {"INF", '.', false, 0},
      {"NAN", '.', false, 0},
      {"", '.', false, 0},
      {"   ", '.', false, 0},
      {"-", '.', false, 0},
      {"E5", '.', false, 0},
      {".", '.', false, 0},
      {"-.E1", '.', false, 0},
      {"1.2.3", '.', false, 0},
      {"1 000", '.', false, 0},
      {"\t1", '.', false, 0},
      {"0x10", '.', false, 0},
      {"1e5x", '.', false, 0},
  };
  for (const FloatCase& c : cases) {
    SCOPED_TRACE(c.text);
    ExpectRead(ParseFloat(c.text, c.separator), c.valid, c.value, Fault::kNotAFloat);
  }
}

TEST(ParseFloatTest, LongMantissasRoundCorrectly) {
  // Halfway between 1 and the next double, then a hair above it: only the
  // digit far out decides the rounding.
  const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
  EXPECT_EQ(ValueOf(ParseFloat(halfway, '.')), 1.0);  // ties to even
  EXPECT_EQ(ValueOf(ParseFloat(halfway + std::string(2000, '0') + "1", '.')),
            std::nextafter(1.0, 2.0));
  EXPECT_EQ(ValueOf(ParseFloat("0." + std::string(498, '0') + "1E499", '.')), 1.0);
  // The exponent is read only while it stays below 500: a digit left over fails.
  EXPECT_EQ(ParseFloat("0." + std::string(5000, '0') + "1E5001", '.').fault(), Fault::kNotAFloat);
  EXPECT_EQ(ValueOf(ParseFloat(std::string(3000, '9') + "E-3000", '.')), 1.0);
}

TEST(ParseFloatTest, SeparatorCanBeAnyByte) {
  EXPECT_EQ(ValueOf(ParseFloat("1E5", 'E')), 1.5);  // the separator is read before an exponent
  EXPECT_EQ(ValueOf(ParseFloat("1 5", ' ')), 1.5);
  EXPECT_EQ(ValueOf(ParseFloat("15", '5')), 15);  // digits are read first
}

TEST(FloatTextTest, WorkedExamples) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {38590, "38590"},
      {38590.5, "38590.5"},
      {static_cast<double>(38590.0L + 1.0L / 24), "38590.0416666667"},
      {0.5, "0.5"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {2453608.5, "2453608.5"},
      {0.000012, "1.2E-5"},
      {1.0 / 86400, "1.15740740740741E-5"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {1.5e20, "1.5E20"},
      {1e15, "1E15"},
      {999999999999999, "999999999999999"},
      {999999999999999.9, "1E15"},
      {9007199254740992.0, "9.00719925474099E15"},
      {123456789012344.5, "123456789012345"},
      {0.1 + 0.2, "0.3"},
      {-0.25, "-0.25"},
      {0.0, "0"},
      {-0.0, "0"},
      {-38590, "-38590"},
      {-1.25, "-1.25"},
      {25568.999988425926, "25568.9999884259"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308"},
      {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324"},
      {0.00099999999999999999, "0.001"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {-std::numeric_limits<double>::quiet_NaN(), "NAN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Float(c.value), c.text);
  }
}

TEST(FloatTextTest, CommaSeparator) {
  EXPECT_EQ(Float(38590.5, ','), "38590,5");
  EXPECT_EQ(Float(0.000012, ','), "1,2E-5");
  EXPECT_EQ(Float(-0.25, ','), "-0,25");
  EXPECT_EQ(Float(38590, ','), "38590");
}

TEST(FloatTextTest, HalfwayAtTheFifteenthDigitRoundsAwayFromZero) {
  // Exactly halfway in binary and decimal: half-up, not half-to-even.
  EXPECT_EQ(Float(12345678901234.25), "12345678901234.3");
  EXPECT_EQ(Float(-12345678901234.25), "-12345678901234.3");
  // The 16th of the 18 digits decides: ...0511 rounds up, ...0488 down.
  EXPECT_EQ(Float(1.000000000000005), "1.00000000000001");
  EXPECT_EQ(Float(1.0000000000000049), "1");
}

// 15 digits do not round-trip every double, so the round trips check what
// does hold: any double's text reads back within half a unit of the 15th
// digit, and every 15-digit decimal reads back to the same text.
TEST(FloatTextTest, RoundTrips) {
  std::mt19937_64 random(20051226);
  std::uniform_int_distribution<uint64_t> bits;
  for (int i = 0; i < 20000; ++i) {
    double value = 0;
    const uint64_t pattern = bits(random);
    std::memcpy(&value, &pattern, sizeof(value));
    if (!std::isfinite(value)) continue;
    const std::string text = Float(value);
    const Result<double> back = ParseFloat(text, '.');
    ASSERT_TRUE(back.ok()) << text;
    EXPECT_LE(std::fabs(back.value() - value), std::fabs(value) * 5.01e-15) << text;
    EXPECT_EQ(Float(back.value()), text) << text;
  }
  std::uniform_int_distribution<int64_t> mantissa(100000000000000, 999999999999999);
  std::uniform_int_distribution<int> exponent(-300, 290);
  for (int i = 0; i < 20000; ++i) {
    // Fifteen digits, "E" and the exponent, in room for more than twice that.
    char text[64];
    char* end = std::to_chars(text, text + 32, mantissa(random)).ptr;
    *end++ = 'E';
    end = std::to_chars(end, text + sizeof(text), exponent(random)).ptr;
    const std::string_view written(text, static_cast<size_t>(end - text));
    const Result<double> value = ParseFloat(written, '.');
    ASSERT_TRUE(value.ok()) << written;
    EXPECT_EQ(ValueOf(ParseFloat(Float(value.value()), '.')), value.value()) << written;
  }
}

TEST(IntTextTest, Writes64BitValues) {
  char text[kIntTextMax];
  EXPECT_EQ(std::string(text, IntText(0, text)), "0");
  EXPECT_EQ(std::string(text, IntText(-42, text)), "-42");
  EXPECT_EQ(std::string(text, IntText(std::numeric_limits<int64_t>::min(), text)),
            "-9223372036854775808");
}

TEST(IntTextTest, SmallValuesFromTheTableMatchTheLongWay) {
  // Below 1000 SmallIntText stores one word of a table: every such value,
  // after a text already in the buffer, which the word's scratch bytes may
  // overwrite but never before the text; IntText beside it.
  for (uint32_t value = 0; value < 1000; ++value) {
    char text[2 + kIntTextMax];
    std::memset(text, 'x', sizeof(text));
    char* const start = text + 2;
    const char* end = SmallIntText(value, start);
    char expected[kIntTextMax];
    const char* expected_end = std::to_chars(expected, expected + sizeof(expected), value).ptr;
    ASSERT_EQ(std::string(start, static_cast<size_t>(end - start)),
              std::string(expected, static_cast<size_t>(expected_end - expected)))
        << value;
    ASSERT_EQ(std::string(text, 2), "xx") << value;
    ASSERT_EQ(std::string(start, static_cast<size_t>(IntText(value, start) - start)),
              std::string(expected, static_cast<size_t>(expected_end - expected)))
        << value;
  }
}

}  // namespace
}  // namespace kalendro
