// The shortcuts of the number texts against the general ways they stand in
// for: ParseFloat's one-rounding path against strtod, which rounds every
// decimal text correctly, and FloatText's 128-bit digits, native and from
// 32-bit halves, against the 18 digits std::to_chars writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <random>
#include <string>

#include "base/result.h"
#include "text/float_reading.h"
#include "text/number_writing.h"

namespace kalendro {
namespace {

// The value of a read that succeeded, or nothing for a failure: compared
// with the value expected, a failure never passes.
std::optional<double> ValueOf(Result<double> read) {
  return read.ok() ? std::optional<double>(read.value()) : std::nullopt;
}

std::string Quick(double value, char separator = '.') {
  char text[kFloatTextMax];
  return std::string(text, FloatText(value, separator, text));
}

// The shortcut as a build without 128-bit integers takes it.
std::string InWordPairs(double value, char separator = '.') {
  char text[kFloatTextMax];
  return std::string(text, FloatTextBy<FloatDigits::kWordPairDigits>(value, separator, text));
}

std::string Long(double value, char separator = '.') {
  char text[kFloatTextMax];
  return std::string(text, FloatTextBy<FloatDigits::kToCharsDigits>(value, separator, text));
}

TEST(NumberTextShortcutTest, ParseFloatMatchesStrtodOnShortDecimals) {
  std::mt19937_64 random(38590);
  const auto digits = [&](size_t count) {
    std::string text;
    for (size_t i = 0; i < count; ++i) text += static_cast<char>('0' + random() % 10);
    return text;
  };
  for (int round = 0; round < 200000; ++round) {
    std::string text;
    if (random() % 8 == 0) text += random() % 2 ? "-" : "+";
    text += digits(random() % 12);
    if (random() % 4 != 0) text.append(".").append(digits(random() % 14));
    if (text.find_first_of("0123456789") == std::string::npos) continue;  // no mantissa
    if (random() % 4 == 0) {
      text += random() % 2 ? "E" : "e";
      const auto power = static_cast<int>(random() % 61) - 30;
      text += std::to_string(power);
    }
    const double expected = std::strtod(text.c_str(), nullptr);
    ASSERT_EQ(ValueOf(ParseFloat(text, '.')), expected) << text;
    ASSERT_EQ(ValueOf(ParseFloatBy<FloatGathering::kInDoubles>(text, '.')), expected) << text;
    // The same text written with a comma reads the same under ",".
    std::string comma = text;
    if (const size_t point = comma.find('.'); point != std::string::npos) comma[point] = ',';
    ASSERT_EQ(ValueOf(ParseFloat(comma, ',')), expected) << comma;
    ASSERT_EQ(ValueOf(ParseFloatBy<FloatGathering::kInDoubles>(comma, ',')), expected) << comma;
  }
}

TEST(NumberTextShortcutTest, ParseFloatInDoublesReadsEveryTextAsParseFloatDoes) {
  // Where gathering in a double must give way: sixteen digits beyond 2^53,
  // lone separators, and texts that are no plain decimal at all.
  const char* const texts[] = {"9007199254740993",
                               "9007199254740992",
                               "999999999999999",
                               "99999999999999.9",
                               "0.99999999999999",
                               "38590.5732667824",
                               "1.",
                               ".5",
                               ".",
                               "",
                               "1..2",
                               "12.3a",
                               "12:3",
                               "1 2",
                               "-1.5",
                               " 1.5",
                               "1.5 ",
                               "1E5",
                               "12345678.12345678",
                               "/1.5",
                               "00000000000000.1"};
  for (const char* text : texts) {
    const Result<double> expected = ParseFloat(text, '.');
    const Result<double> in_doubles = ParseFloatBy<FloatGathering::kInDoubles>(text, '.');
    EXPECT_EQ(in_doubles.fault(), expected.fault()) << text;
    EXPECT_EQ(ValueOf(in_doubles), ValueOf(expected)) << text;
  }
}

TEST(NumberTextShortcutTest, ParseFloatKeepsTheSignOfZero) {
  const Result<double> negative = ParseFloat("-0.000", '.');
  const Result<double> positive = ParseFloat("0.000", '.');
  ASSERT_TRUE(negative.ok() && positive.ok());
  EXPECT_TRUE(std::signbit(negative.value()));
  EXPECT_FALSE(std::signbit(positive.value()));
}

TEST(NumberTextShortcutTest, FloatTextMatchesTheLongWayOnRandomDoubles) {
  std::mt19937_64 random(20050826);
  // Any bit pattern from 0.0001 to 10^15, where the shortcut applies, and
  // a margin either side of it.
  uint64_t low = 0;
  uint64_t high = 0;
  const double low_value = 0.5e-4;
  const double high_value = 2e15;
  std::memcpy(&low, &low_value, sizeof(low));
  std::memcpy(&high, &high_value, sizeof(high));
  std::uniform_int_distribution<uint64_t> pattern(low, high);
  for (int round = 0; round < 300000; ++round) {
    double value = 0;
    const uint64_t bits = pattern(random);
    std::memcpy(&value, &bits, sizeof(value));
    ASSERT_EQ(Quick(value), Long(value)) << bits;
    ASSERT_EQ(Quick(-value, ','), Long(-value, ',')) << bits;
    ASSERT_EQ(InWordPairs(value), Long(value)) << bits;
  }
  // Serials: days with a time of day in milliseconds, as most answers are.
  for (int round = 0; round < 200000; ++round) {
    const double serial = static_cast<double>(random() % 2958466) +
                          static_cast<double>(random() % 86400000) / 86400000.0;
    ASSERT_EQ(Quick(serial), Long(serial)) << serial;
    ASSERT_EQ(InWordPairs(serial), Long(serial)) << serial;
  }
}

TEST(NumberTextShortcutTest, FloatTextMatchesTheLongWayAtEveryRoundingEdge) {
  // Decimals whose 16th digit is 5 and whose 17th and 18th decide: the
  // doubles nearest to them and a few steps either side.
  std::mt19937_64 random(1899);
  for (int round = 0; round < 100000; ++round) {
    std::string text = std::to_string(100000000000000u + random() % 900000000000000u);
    text += random() % 2 ? "5" : "4999";
    const auto power = static_cast<int>(random() % 19) - 33;  // from 1e-4 up to 1e15
    text.append("E").append(std::to_string(power));
    double value = std::strtod(text.c_str(), nullptr);
    for (int step = 0; step < 3; ++step) value = std::nextafter(value, 0.0);
    for (int step = 0; step < 7; ++step) {
      ASSERT_EQ(Quick(value), Long(value)) << text << " step " << step;
      ASSERT_EQ(InWordPairs(value), Long(value)) << text << " step " << step;
      value = std::nextafter(value, 1e300);
    }
  }
  // Either side of each power of ten that changes the whole part's digit
  // count, where the shortcut of 32-bit builds finds the count from the
  // whole part and takes its fraction in one 64-bit product.
  for (double power = 1; power <= 1e10; power *= 10) {
    for (const double offset : {-0.5, -1e-7, -1.0 / 1024, 1e-9, 0.25, 0.9999999}) {
      double value = power + offset;
      for (int step = 0; step < 5; ++step) {
        ASSERT_EQ(Quick(value), Long(value)) << value;
        ASSERT_EQ(InWordPairs(value), Long(value)) << value;
        value = std::nextafter(value, 1e300);
      }
    }
  }
  // Whole numbers, which the shortcut writes as integers below 2^31 and
  // from its digits above.
  for (const double value : {1.0, 38590.0, 2147483647.0, 2147483648.0, 3e9, 4294967297.0,
                             123456789012345.0, 999999999999999.0, 562949953421312.0}) {
    EXPECT_EQ(Quick(value), Long(value)) << value;
    EXPECT_EQ(Quick(-value), Long(-value)) << value;
    EXPECT_EQ(InWordPairs(value), Long(value)) << value;
  }
  // The ends of the range and the carry past the first digit.
  for (const double value :
       {1e-4, std::nextafter(1e-4, 0.0), 0.00099999999999999999, 999999999999999.9,
        999999999999999.4, 99999999999999.95, 9.9999999999999995, 0.99999999999999994, 0.1, 0.3}) {
    EXPECT_EQ(Quick(value), Long(value)) << value;
    EXPECT_EQ(InWordPairs(value), Long(value)) << value;
  }
}

}  // namespace
}  // namespace kalendro
