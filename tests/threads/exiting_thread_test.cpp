// Calls of the shared library from a thread's exit, as another library's
// thread-exit destructor may make them: a pthread key destructor of the
// test's own, in the first round of destructors and in a later one, and a
// C++ thread_local object's destructor (which the C library runs before
// the key destructors). Each answer must be the one the same call gives
// on a thread that is not exiting, and the last one must still be there
// after fresh heap blocks were filled with 'A', since it is the thread's
// until its next call.
#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>

#include "kalendro/kalendro.h"

namespace {

std::string Block(std::initializer_list<const char*> words) {
  std::string block;
  for (const char* word : words) block.append(word).push_back('\0');
  block.append(9, '\0');
  return block;
}

// A failing call among them, so that a stale answer cannot pass for one,
// and a zone keyword, which reads the zone records kept per thread.
const std::vector<std::string>& Blocks() {
  static const std::vector<std::string> blocks = {
      Block({"WEEKNO", "2005", "8", "26"}),
      Block({"ENCODEDT", "2005", "8", "26", "13", "45", "30", "250"}),
      Block({"DIFF", "DAYS", "1e308", "-1e308"}),
      Block({"GMT-LOCAL", "38590.5"}),
      Block({"DT2ISO", "38590.5"}),
  };
  return blocks;
}

struct ExitCalls {
  std::vector<std::string> answers;  // what the calls from the exit gave
  std::string last_read_again;       // the last answer, read after the fill
  bool called = false;
};

// Heap blocks of sizes around a thread's state, filled with 'A': a state
// freed before the exit's calls and still reached would be found refilled.
std::vector<void*> FillHeap() {
  std::vector<void*> fill;
  for (size_t size = 16; size <= 1088; size += 16) {
    for (int copy = 0; copy < 2; ++copy) {
      void* const block = std::malloc(size);
      if (block != nullptr) std::memset(block, 'A', size);
      fill.push_back(block);
    }
  }
  return fill;
}

void FreeHeap(const std::vector<void*>& fill) {
  for (void* const block : fill) std::free(block);
}

void CallFromExit(ExitCalls* calls) {
  const std::vector<void*> before = FillHeap();
  const char* answer = "";
  for (const std::string& block : Blocks()) {
    answer = FuncProc(block.data());
    calls->answers.emplace_back(answer);
  }
  const std::vector<void*> after = FillHeap();
  calls->last_read_again = answer;
  FreeHeap(after);
  FreeHeap(before);
  calls->called = true;
}

// The key's destructor makes the calls in the round of destructors given
// by `rounds_left` reaching 1, setting the key again before that so that
// the C library runs it once more.
struct KeyCalls {
  ExitCalls calls;
  int rounds_left = 1;
};

pthread_key_t exit_key;

extern "C" void OnKeyDestroyed(void* value) {
  auto* key_calls = static_cast<KeyCalls*>(value);
  if (--key_calls->rounds_left > 0) {
    pthread_setspecific(exit_key, key_calls);
    return;
  }
  CallFromExit(&key_calls->calls);
}

struct ThreadLocalCalls {
  ExitCalls* calls = nullptr;
  ~ThreadLocalCalls() {
    if (calls != nullptr) CallFromExit(calls);
  }
};

thread_local ThreadLocalCalls thread_local_calls;

enum class Exit { kKeyDestructor, kKeyDestructorLaterRound, kThreadLocalDestructor };

struct ExitCase {
  const char* name;
  Exit exit;
  bool call_first;  // the thread calls before it exits, so it has state
};

constexpr ExitCase kExitCases[] = {
    {"key destructor, thread that called before", Exit::kKeyDestructor, true},
    {"key destructor, first call in the exit", Exit::kKeyDestructor, false},
    {"key destructor in a later round, thread that called", Exit::kKeyDestructorLaterRound, true},
    {"key destructor in a later round, first call there", Exit::kKeyDestructorLaterRound, false},
    {"thread_local destructor, thread that called", Exit::kThreadLocalDestructor, true},
    {"thread_local destructor, first call in the exit", Exit::kThreadLocalDestructor, false},
};

TEST(ExitingThread, CallsFromTheThreadsExitAnswerAsOtherCallsDo) {
  std::vector<std::string> expected;
  for (const std::string& block : Blocks()) expected.emplace_back(FuncProc(block.data()));
  ASSERT_EQ(expected[0], "34");
  ASSERT_EQ(expected[2], "");
  ASSERT_NE(expected[4], "");
  ASSERT_EQ(pthread_key_create(&exit_key, OnKeyDestroyed), 0);

  for (const ExitCase& exit_case : kExitCases) {
    SCOPED_TRACE(exit_case.name);
    KeyCalls key_calls;
    key_calls.rounds_left = exit_case.exit == Exit::kKeyDestructorLaterRound ? 3 : 1;
    std::thread thread([&] {
      if (exit_case.exit == Exit::kThreadLocalDestructor) {
        thread_local_calls.calls = &key_calls.calls;
      } else {
        pthread_setspecific(exit_key, &key_calls);
      }
      if (exit_case.call_first) FuncProc(Blocks()[1].data());
    });
    thread.join();
    ASSERT_TRUE(key_calls.calls.called);
    EXPECT_EQ(key_calls.calls.answers, expected);
    EXPECT_EQ(key_calls.calls.last_read_again, expected.back());
  }
  pthread_key_delete(exit_key);
}

}  // namespace
