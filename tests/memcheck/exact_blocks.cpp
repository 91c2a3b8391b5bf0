// Blocks of exactly the size of their strings, at every alignment, so that
// a memory checker sees any read past them: every keyword record's
// examples called on the fake platform through a block that holds the
// keyword and the example's arguments, padded with empty strings to the
// keyword's argument count and nothing more, copied to the heap at each
// of sixteen offsets. Each answer must be the one the same call gives from
// a block with generous padding. Run under Valgrind's memcheck by ctest,
// where it is found; the cursor's vector loads must read no byte that
// memcheck counts as outside the block.
//
//   kalendro_exact_blocks      (exit status 1 on a different answer)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "boundary/extension.h"
#include "keywords/keyword_table.h"
#include "platform/fake_platform.h"
#include "test_support.h"

namespace kalendro {
namespace {

// The block of a record's example, padded with empty strings up to the
// keyword's argument count.
std::string Block(const KeywordEntry& entry, const KeywordExample& example) {
  std::string block = testing::ExampleBlock(entry, example);
  const size_t strings = 1 + entry.arguments().size();
  for (size_t held = static_cast<size_t>(std::count(block.begin(), block.end(), '\0'));
       held < strings; ++held) {
    block.push_back('\0');
  }
  return block;
}

int Run() {
  int failures = 0;
  size_t calls = 0;
  for (const KeywordEntry& entry : KeywordTable()) {
    for (const KeywordExample& example : entry.examples()) {
      const std::string block = Block(entry, example);
      FakePlatform padded_platform;
      testing::PrepareExamplePlatform(padded_platform);
      Extension padded_extension(padded_platform);
      const std::string padded = block + std::string(64, '\0');
      const std::string expected = padded_extension.Call(padded.data(), ArgumentCursor::kUnbounded);
      for (size_t offset = 0; offset < 16; ++offset) {
        char* const memory = static_cast<char*>(std::malloc(block.size() + offset));
        std::memcpy(memory + offset, block.data(), block.size());
        FakePlatform platform;
        testing::PrepareExamplePlatform(platform);
        Extension extension(platform);
        const std::string answer = extension.Call(memory + offset, ArgumentCursor::kUnbounded);
        std::free(memory);
        ++calls;
        if (answer != expected) {
          std::fprintf(stderr, "%s %s at offset %zu: '%s', padded '%s'\n",
                       std::string(entry.keyword).c_str(), std::string(example.arguments).c_str(),
                       offset, answer.c_str(), expected.c_str());
          ++failures;
        }
      }
    }
  }
  std::printf("%zu calls from exactly sized blocks, %d different\n", calls, failures);
  return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace kalendro

int main() {
  return kalendro::Run();
}
