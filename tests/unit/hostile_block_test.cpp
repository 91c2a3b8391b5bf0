// Argument blocks at their edges, as the fuzzer found them: draws past the
// end of a sized block and failures that quote such an empty argument.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"
#include "keywords/answer_text.h"
#include "keywords/argument_cursor.h"
#include "keywords/call_notes.h"
#include "text/float_reading.h"
#include "text/integer_reading.h"

namespace kalendro {
namespace {

TEST(HostileBlockTest, DrawsPastTheEndAreEmptyArgumentsWithAnAddress) {
  // An exactly sized copy, so that a sanitizer build sees any read past it.
  const std::string text("DIFF\0DA", 7);
  const auto block = std::make_unique<char[]>(text.size());
  std::memcpy(block.get(), text.data(), text.size());
  ArgumentCursor cursor(block.get(), text.size());
  EXPECT_EQ(cursor.NextArgument(), "DIFF");
  EXPECT_EQ(cursor.NextArgument(), "DA");  // cut off by the end of the block
  for (int draw = 0; draw < 3; ++draw) {
    const std::string_view past = cursor.NextArgument();
    EXPECT_TRUE(past.empty());
    EXPECT_NE(past.data(), nullptr);
  }
  ArgumentCursor empty_block(block.get(), 0);
  EXPECT_NE(empty_block.NextArgument().data(), nullptr);
}

TEST(HostileBlockTest, FailuresAndAnswersTakeEmptyTextsWithoutAddress) {
  CallNotes notes;
  notes.FailedArgument(Fault::kNotAnInteger, std::string_view());
  EXPECT_STREQ(notes.failure(), "'' is not a valid integer value");
  // The number readings fail on such a text, or give IntArgument's 0, and
  // never read at its address.
  EXPECT_EQ(ParseInt32(std::string_view()).fault(), Fault::kNotAnInteger);
  EXPECT_EQ(ParseInt64(std::string_view()).fault(), Fault::kNotAnInteger);
  EXPECT_EQ(ParseFloat(std::string_view(), '.').fault(), Fault::kNotAFloat);
  EXPECT_EQ(ParseFloatBy<FloatGathering::kInDoubles>(std::string_view(), '.').fault(),
            Fault::kNotAFloat);
  const Result<int32_t> empty = IntArgument(std::string_view());
  EXPECT_TRUE(empty.ok() && empty.value() == 0);
  char buffer[AnswerText::kCapacity + 1];
  AnswerText answer(buffer);
  answer.Append(std::string_view());
  EXPECT_STREQ(answer.Finish(), "");
}

}  // namespace
}  // namespace kalendro
