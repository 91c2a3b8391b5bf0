// The conversions of the arithmetic model: ties to even, truncation toward
// zero, and the range checked before any conversion.
#include "core/arithmetic_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "result_support.h"

namespace kalendro {
namespace {

constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();

// The expected value is read only when valid is true; a failing row is checked for its fault
// alone, so its 0 is just filler.
struct ConversionCase {
  Extended value;
  bool valid;
  int64_t expected;
};

TEST(ArithmeticModelTest, RoundToInt64RoundsHalfToEvenWithinTheRange) {
  // The rows at the edges need a 64-bit significand: just below 2^63 such a type still steps by
  // 0.5, so 2^63 - 1 and 2^63 - 0.5 are exact, while in a double both would become 2^63.
  const ConversionCase cases[] = {
      {0.5L, true, 0},
      {1.5L, true, 2},
      {2.5L, true, 2},
      {-0.5L, true, 0},
      {-1.5L, true, -2},
      {-2.5L, true, -2},
      {std::nextafter(0.5L, 1.0L), true, 1},
      {std::nextafter(-2.5L, -3.0L), true, -3},
      {1125057600.5L, true, 1125057600},
      {1125057601.5L, true, 1125057602},
      {-0.0L, true, 0},
      {kTwoTo63 - 1, true, INT64_MAX},
      {-kTwoTo63, true, INT64_MIN},
      {-kTwoTo63 - 1, false, 0},
      // The tie just below 2^63 rounds to the even 2^63, outside the range.
      {kTwoTo63 - 0.5L, false, 0},
      {kTwoTo63, false, 0},
      {1e300L, false, 0},
      {-kInf, false, 0},
      {kNaN, false, 0},
  };
  for (const ConversionCase& c : cases) {
    if (c.valid) {
      // The cast serves the failure message only, and there 2^63 - 1 prints the same as 2^63.
      EXPECT_EQ(testing::OkValue(RoundToInt64(c.value)), c.expected)
          << static_cast<double>(c.value);
    } else {
      EXPECT_EQ(RoundToInt64(c.value).fault(), Fault::kOutOfRange) << static_cast<double>(c.value);
    }
  }
}

// Truncation accepts 2^63 - 0.5, which rounding refuses: dropping the half leaves 2^63 - 1, the
// largest 64-bit value.
TEST(ArithmeticModelTest, TruncateToInt64TakesTheWholePartTowardZero) {
  const ConversionCase cases[] = {
      {2.9L, true, 2},
      {-2.9L, true, -2},
      {0.9999999999L, true, 0},
      {-0.9999999999L, true, 0},
      {3.0L, true, 3},
      {-3.0L, true, -3},
      {kTwoTo63 - 0.5L, true, INT64_MAX},
      {kTwoTo63 - 1, true, INT64_MAX},
      {-kTwoTo63, true, INT64_MIN},
      {kTwoTo63, false, 0},
      {-kTwoTo63 - 1, false, 0},
      {kInf, false, 0},
      {kNaN, false, 0},
  };
  for (const ConversionCase& c : cases) {
    if (c.valid) {
      EXPECT_EQ(testing::OkValue(TruncateToInt64(c.value)), c.expected)
          << static_cast<double>(c.value);
    } else {
      EXPECT_EQ(TruncateToInt64(c.value).fault(), Fault::kOutOfRange)
          << static_cast<double>(c.value);
    }
  }
}

// 1e400 and 1e-400 are finite and nonzero as extended values, so it is the narrowing to double
// that overflows or gives 0.
TEST(ArithmeticModelTest, StoreDoubleFailsOnOverflowAndInvalidResults) {
  EXPECT_EQ(testing::OkValue(StoreDouble(0.1L)), 0.1);
  EXPECT_EQ(StoreDouble(1e400L).fault(), Fault::kOverflow);
  EXPECT_EQ(StoreDouble(-1e400L).fault(), Fault::kOverflow);
  EXPECT_EQ(StoreDouble(kNaN).fault(), Fault::kInvalidOperation);
  // Underflow is no error.
  EXPECT_EQ(testing::OkValue(StoreDouble(1e-400L)), 0.0);
}

// 67541 is 65536 + 2005, so its low 16 bits are 2005. The two differ in sign: -1 reads as 65535
// through Low16 but stays -1 through Low32.
TEST(ArithmeticModelTest, FieldsKeepTheLowBits) {
  EXPECT_EQ(Low16(67541), 2005);
  EXPECT_EQ(Low16(-1), 65535);
  EXPECT_EQ(Low16(65536), 0);
  EXPECT_EQ(Low32(int64_t{1} << 32 | 7), 7);
  EXPECT_EQ(Low32(-1), -1);
}

}  // namespace
}  // namespace kalendro
