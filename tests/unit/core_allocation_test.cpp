// A keyword call that succeeds allocates nothing on the heap: every
// operator new in this test binary is counted, and the core keywords'
// answering calls must leave the count unchanged.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

std::atomic<long> allocations{0};

}  // namespace

// All out of line: inlined into this file's own allocations, the pairing
// of malloc with the deletes would look mismatched to GCC.
[[gnu::noinline]] void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
  std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace kalendro {
namespace {

using testing::Block;
using testing::FakeHost;

TEST(CoreAllocationTest, AnsweringCallsAllocateNothing) {
  const std::vector<std::string> blocks = {
      Block({"VALIDDATE", "2005", "8", "26"}),
      Block({"ENCODEDATE", "2005", "8", "26"}),
      Block({"ENCODEDT", "2005", "8", "26", "13", "45", "30", "250"}),
      Block({"DECODETIME", "38590.5732667824"}),
      Block({"WEEKNO", "2005", "8", "26"}),
      Block({"WEEKNO", "", "", ""}),
      Block({"WEEK1START", "2005"}),
      Block({"WEEKDAY", "2005", "8", "26", "sun1"}),
      Block({"WEEKDAYNO", "2005", "8", "26"}),
      Block({"DAYOFYEAR", "2005", "8", "26"}),
      Block({"MONTHDAYS", "2004", "2"}),
      Block({"YEARDAYS", "0"}),
      Block({"LEAPYEAR", "2004"}),
      Block({"LEAPYEAR", ""}),  // the empty answer of a year that is not leap
      Block({"ISENDOFMONTH", "2005", "2", "28"}),
      Block({"ISDAYOFWEEK", "38590.5", "friday"}),
      Block({"JULIAN", "2005", "8", "26", "13", "45", "30", "250", "MODIF"}),
      Block({"UNIX", "2005", "8", "26", "12", "0", "0", "500"}),
      Block({"UNIX2DT", "-1"}),
  };
  FakeHost host;
  {
    // The count does see this binary's allocations.
    const long before = allocations.load();
    const std::string text(100, 'x');
    EXPECT_GT(allocations.load(), before);
  }
  for (const std::string& block : blocks) {
    const long before = allocations.load();
    const std::string_view answer = host.extension().Call(block.data(), block.size());
    const long after = allocations.load();
    EXPECT_EQ(host.extension().last_failure(), nullptr) << block.c_str();
    EXPECT_TRUE(!answer.empty() || block.starts_with("LEAPYEAR")) << block.c_str();
    EXPECT_EQ(after, before) << block.c_str();
  }
}

}  // namespace
}  // namespace kalendro
