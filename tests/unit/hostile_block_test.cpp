// Argument blocks at their edges, as the fuzzer found them: draws past the
// end of a sized block and failures that quote such an empty argument.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "text/errors.h"
#include "text/keyword_call.h"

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
  EXPECT_STREQ(ConversionError("'%s' is not a valid integer value", std::string_view()).what(),
               "'' is not a valid integer value");
  char buffer[AnswerText::kCapacity + 1];
  AnswerText answer(buffer);
  answer.Append(std::string_view());
  EXPECT_STREQ(answer.Finish(), "");
}

}  // namespace
}  // namespace kalendro
