// Small helpers shared by the unit tests.
#ifndef KALENDRO_TESTS_UNIT_TEST_SUPPORT_H_
#define KALENDRO_TESTS_UNIT_TEST_SUPPORT_H_

#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "boundary/extension.h"
#include "keywords/call_notes.h"
#include "keywords/keyword_table.h"
#include "platform/fake_platform.h"

namespace kalendro::testing {

// The argument block of a call: each word followed by its NUL.
template <typename Words = std::initializer_list<std::string_view>>
std::string Block(const Words& words) {
  std::string block;
  for (const std::string_view word : words) {
    block.append(word);
    block.push_back('\0');
  }
  return block;
}

// Days from 30 December 1899 to a proleptic Gregorian date, by the
// era-of-400-years method: independent of the library's own calendar code,
// for checking it.
inline int64_t IndependentSerialDay(int64_t year, int month, int day) {
  year -= month <= 2 ? 1 : 0;
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t day_of_year = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 693899;  // 1 March of year 0 to the epoch
}

// The epoch and the first and last day of the calendar, for sweeps
// against <chrono>.
constexpr std::chrono::sys_days kEpoch = std::chrono::year{1899} / std::chrono::December / 30;
constexpr std::chrono::sys_days kFirstDay = std::chrono::year{1} / std::chrono::January / 1;
constexpr std::chrono::sys_days kLastDay = std::chrono::year{9999} / std::chrono::December / 31;

// A folder of the test's own under TMPDIR (else /tmp), removed with
// everything in it when the test is done: a test run leaves nothing behind.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern =
        std::string(base != nullptr && base[0] != '\0' ? base : "/tmp") + "/kalendro-test-XXXXXX";
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder, empty when it could not be made.
  const std::string& path() const { return path_; }
  std::string Path(std::string_view name) const { return path_ + "/" + std::string(name); }

 private:
  std::string path_;
};

// The scratch folder of this test process, removed when it exits.
inline const ScratchFolder& ProcessScratchFolder() {
  static const ScratchFolder folder;
  return folder;
}

// An extension on a fake platform, called with bounded blocks.
class FakeHost {
 public:
  explicit FakeHost(char locale_separator = '.') {
    platform.locale_separator = locale_separator;
    extension_ = std::make_unique<Extension>(platform, zone_file_room_);
  }

  std::string Call(std::initializer_list<std::string_view> words) {
    const std::string block = Block(words);
    return extension_->Call(block.data(), block.size());
  }
  // The fault of the calling thread's last call, Fault::kNone when it
  // answered.
  Fault last_fault() const { return extension_->last_fault(); }
  // The failure text of the call, made with notes taken; the empty text
  // when it answered.
  std::string FailureText(std::initializer_list<std::string_view> words);
  Extension& extension() { return *extension_; }

  FakePlatform platform;

 private:
  // Room for the fake system's zone files (platform.zone_files).
  std::vector<unsigned char> zone_file_room_ = std::vector<unsigned char>(size_t{1} << 16);
  std::unique_ptr<Extension> extension_;
};

// Notes taken by the calling thread's calls while it lives: the notes
// are the thread's, not an extension's, so they must be let go before they
// end.
class NotesTaken {
 public:
  explicit NotesTaken(Extension& extension) : extension_(extension) {
    extension_.set_notes(&notes_);
  }
  ~NotesTaken() { extension_.set_notes(nullptr); }
  NotesTaken(const NotesTaken&) = delete;
  NotesTaken& operator=(const NotesTaken&) = delete;

  const CallNotes& notes() const { return notes_; }

 private:
  Extension& extension_;
  CallNotes notes_;
};

inline std::string FakeHost::FailureText(std::initializer_list<std::string_view> words) {
  const NotesTaken taken(*extension_);
  Call(words);
  const char* failure = taken.notes().failure();
  return failure != nullptr ? failure : "";
}

// The block of a record's example: the keyword, then the arguments that
// the example joins with TAB.
inline std::string ExampleBlock(const KeywordEntry& entry, const KeywordExample& example) {
  std::string block(entry.keyword);
  block.push_back('\0');
  if (!example.arguments.empty() || !entry.arguments().empty()) {
    for (const char c : example.arguments) block.push_back(c == '\t' ? '\0' : c);
    block.push_back('\0');
  }
  return block;
}

// The fake platform as the records' examples describe it: as it starts
// out, with the file "report.txt" last written 26 August 2005 14:32:44.
inline void PrepareExamplePlatform(FakePlatform& platform) {
  platform.files["report.txt"] = {false, 0x331A7416, {}};
  platform.local_zone_name = "Europe/Berlin";
  // The version that the examples name, whatever the build's data is: a
  // system whose data has only its version line, so that every zone
  // answers from the embedded copy.
  platform.zone_files["tzdata.zi"] = "# version 2026f\n";
}

// What a shell command line printed and its exit status (128 + the
// signal for one that a signal ended).
struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `line` through the shell, whose standard error the line itself
// sends into the file `err_file` ("... 2> 'err_file'"), read back here.
inline CommandRun RunShellLine(const std::string& line, const std::string& err_file) {
  CommandRun run;
  FILE* pipe = popen(line.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> chunk{};
  size_t got = 0;
  while ((got = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.out.append(chunk.data(), got);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ifstream err(err_file, std::ios::binary);
  run.err.assign(std::istreambuf_iterator<char>(err), std::istreambuf_iterator<char>());
  return run;
}

}  // namespace kalendro::testing

#endif  // KALENDRO_TESTS_UNIT_TEST_SUPPORT_H_
