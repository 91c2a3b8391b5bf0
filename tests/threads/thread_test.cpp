// Calls of every keyword on many threads at once must give each thread
// exactly the answers one thread alone gets: no answer torn or mixed with
// another thread's, no race on the zone records (run under
// ThreadSanitizer in CI), and a decimal separator that one thread sets
// reaches the later calls of every thread.
//
//   kalendro_thread_test [THREADS [CALLS]]     (default 8 and 20000)
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "boundary/extension.h"
#include "keywords/keyword_table.h"
#include "platform/posix_platform.h"

namespace kalendro {
namespace {

// A platform every thread may use at once: a clock and tick count that
// stand still, no pause and no clock setting, and the real zone and file
// code of the POSIX platform (whose zone records are what is under test).
class SteadyPlatform final : public Platform {
 public:
  LocalClockReading ReadLocalClock() override { return {2005, 8, 26, 14, 30, 44, 250}; }
  TimeZoneRecord ReadTimeZone() override { return system_.ReadTimeZone(); }
  uint32_t TickCount() override { return 123456; }
  void Pause(uint32_t) override {}
  bool SetSystemClock(const SystemTime&) override { return false; }
  char LocaleDecimalSeparator() override { return '.'; }
  FileLookup FindFileLastWrite(const char* path, PackedFileTime* packed) override {
    return system_.FindFileLastWrite(path, packed);
  }
  int32_t SetFileLastWrite(const char* path, PackedFileTime packed) override {
    return system_.SetFileLastWrite(path, packed);
  }
  ZoneFileRead ReadZoneFile(const char* name, unsigned char* out, size_t capacity) override {
    return system_.ReadZoneFile(name, out, capacity);
  }
  size_t LocalZoneName(char* out, size_t capacity) override {
    return system_.LocalZoneName(out, capacity);
  }
  bool HostTextIsUtf8() override { return true; }
  Result<size_t> HostTextOfUtf8(std::string_view utf8, char* out, size_t capacity) override {
    return system_.HostTextOfUtf8(utf8, out, capacity);
  }
  Result<size_t> Utf8OfHostText(std::string_view text, char* out, size_t capacity) override {
    return system_.Utf8OfHostText(text, out, capacity);
  }

 private:
  PosixPlatform system_;
};

std::string Block(const std::vector<std::string>& words) {
  std::string block;
  for (const std::string& word : words) {
    block += word;
    block.push_back('\0');
  }
  return block;
}

// Arguments for each keyword: answers and failures both, so that a torn
// failure text would show too. `file` is a file of the test's own. A
// keyword missing here is called with its record's examples.
std::map<std::string_view, std::vector<std::vector<std::string>>> ArgumentsByKeyword(
    const std::string& file, const std::string& folder) {
  const std::vector<std::string> date = {"2005", "8", "26"};
  return {
      {"UPTIME", {{}}},
      {"WAIT", {{"0"}, {"x"}}},
      {"SETDECSEP", {{"."}, {""}, {"0"}}},
      {"WEEKNO", {date, {"2004", "12", "31"}, {"2005", "13", "1"}}},
      {"WEEK1START", {{"2005"}, {"x"}}},
      {"WEEKDAY", {{"2005", "8", "28", "SUN1"}, {"2005", "8", "28"}}},
      {"WEEKDAYNO", {date}},
      {"DAYOFYEAR", {{"2004", "12", "31"}}},
      {"MONTHDAYS", {{"2004", "2"}}},
      {"YEARDAYS", {{"1900"}}},
      {"LEAPYEAR", {{"2000"}, {"1900"}}},
      {"ISENDOFMONTH", {{"2005", "8", "31"}}},
      {"VALIDDATE", {{"1900", "2", "29"}, {"2000", "2", "29"}}},
      {"ENCODEDT", {{"2005", "8", "26", "13", "45", "30", "250"}, {"2005", "8", "26", "24"}}},
      {"ENCODEDATE", {date}},
      {"DECODETIME", {{"38590.5732667824"}, {"1e400"}}},
      {"JULIAN", {{"2005", "8", "26", "12", "0", "0", "0", "MODIF"}, {"2005", "8", "26"}}},
      {"UNIX", {{"2005", "8", "26", "13", "45", "30", "250"}}},
      {"UNIX2DT", {{"1125063930"}, {"x"}}},
      {"EASTERSUNDAY", {{"2005"}}},
      {"GOODFRIDAY", {{"2005"}}},
      {"ASHWDAY", {{"2005"}}},
      {"PALMSUNDAY", {{"2005"}}},
      {"ASCENSION", {{"2005"}}},
      {"WHITSUNDAY", {{"2005"}}},
      {"THANKSGIVING", {{"2005"}}},
      {"LABORDAY", {{"2005"}}},
      {"NTHDAY", {{"2005", "11", "4", "4"}}},
      // Each thread's memo of holiday years, through years and regions in turn.
      {"ISHOLIDAY",
       {{"38579", "DE-SL"},
        {"38590", "DE"},
        {"44561", "US"},
        {"46356", "GB-SCT"},
        {"45505", "CH"},
        {"46148", "JP"},
        {"38579", "XX"}}},
      {"HOLIDAY",
       {{"38579", "DE-SL"}, {"46745", "US"}, {"45505", "CH-GE", "LOCAL"}, {"1", "DE-XX"}}},
      {"NEXTHOLIDAY", {{"38590.5", "DE"}, {"44560", "US"}, {"2958460", "DE"}}},
      {"INCTIME", {{"MONTHS", "1", "2005", "1", "31"}, {"MSECS", "-1", "2005", "8", "26"}}},
      {"DIFF", {{"DAYS", "38590.5", "38500"}, {"DAYS", "1e308", "-1e308"}}},
      {"DIFFALL", {{"2000", "2", "29", "12", "0", "0", "0"}}},
      {"DIFFVDS", {{"38590.75", "36000.1"}}},
      {"GMTBIAS", {{}}},
      {"GMTDIFF", {{}}},
      {"GMTCURRENT", {{}}},
      {"GMT-LOCAL", {{"38590.5"}, {"38590.5", "2GMT"}}},
      {"AGEATDATE", {{"20000", "38590"}}},
      {"ISDAYOFWEEK", {{"38590", "FRIDAY"}, {"38590", "MONDAY"}}},
      {"SETNEWDT", {{"2005", "8", "26", "12", "0", "0", "0"}}},
      {"GETFILEDT", {{file}, {folder + "/*.txt"}, {folder + "/missing"}}},
      {"SETFILEDT",
       {{file, "2005", "8", "26", "14", "30", "44"}, {folder + "/missing", "2005", "8", "26"}}},
  };
}

struct CallCase {
  std::string block;
  std::string answer;  // what one thread alone gets
};

int Run(int threads, int calls_per_thread) {
  char folder_pattern[] = "/tmp/kalendro-threads-XXXXXX";
  if (mkdtemp(folder_pattern) == nullptr) {
    std::perror("mkdtemp");
    return 2;
  }
  const std::string folder = folder_pattern;
  const std::string file = folder + "/data.txt";
  std::ofstream(file) << "data\n";

  SteadyPlatform platform;
  Extension extension(platform);
  const auto arguments = ArgumentsByKeyword(file, folder);
  std::vector<CallCase> cases;
  int status = 0;
  for (const KeywordEntry& entry : KeywordTable()) {
    std::vector<std::vector<std::string>> calls;
    if (const auto found = arguments.find(entry.keyword); found != arguments.end()) {
      calls = found->second;
    } else if (!entry.has(kReadsFiles) && !entry.has(kWritesFiles)) {
      // The record's worked examples: a keyword needs no calls of its own
      // here unless it works on files, which must be the test's own.
      for (const KeywordExample& example : entry.examples()) {
        std::vector<std::string> words;
        for (size_t at = 0;;) {
          const size_t tab = example.arguments.find('\t', at);
          words.emplace_back(example.arguments.substr(at, tab - at));
          if (tab == std::string_view::npos) break;
          at = tab + 1;
        }
        calls.push_back(words);
      }
    }
    if (calls.empty()) {
      std::fprintf(stderr, "no calls of %.*s here\n", static_cast<int>(entry.keyword.size()),
                   entry.keyword.data());
      status = 1;
      continue;
    }
    for (const auto& words : calls) {
      std::vector<std::string> block_words = {std::string(entry.keyword)};
      block_words.insert(block_words.end(), words.begin(), words.end());
      cases.push_back({Block(block_words), ""});
    }
  }
  // Twice alone: the file's time is set by the first round.
  for (int round = 0; round < 2; ++round) {
    for (CallCase& c : cases) {
      c.answer = extension.Call(c.block.data(), c.block.size());
    }
  }

  std::atomic<int> wrong{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&, t] {
      for (int i = 0; i < calls_per_thread; ++i) {
        const CallCase& c = cases[static_cast<size_t>(i * 7 + t) % cases.size()];
        const char* answer = extension.Call(c.block.data(), c.block.size());
        if (c.answer != answer && wrong.fetch_add(1) < 10) {
          std::fprintf(stderr, "%s: \"%s\" instead of \"%s\"\n", c.block.c_str(), answer,
                       c.answer.c_str());
        }
      }
    });
  }
  for (std::thread& worker : workers) worker.join();
  if (wrong.load() != 0) {
    std::fprintf(stderr, "%d of %d answers wrong\n", wrong.load(), threads * calls_per_thread);
    status = 1;
  }

  // Zones named for the first time on many threads at once: each zone's
  // rules are made once, from the system's data where it has them, while
  // the other threads wait or read them; every answer is the one a thread
  // alone got from the embedded copy above.
  {
    std::vector<unsigned char> room(size_t{1} << 20);
    Extension fresh(platform, room);
    std::vector<const CallCase*> zone_cases;
    for (const CallCase& c : cases) {
      if (c.block.starts_with("ZONE") || c.block.starts_with("GMT2ZONE")) zone_cases.push_back(&c);
    }
    std::atomic<int> zone_wrong{0};
    std::vector<std::thread> first_users;
    for (int t = 0; t < threads; ++t) {
      first_users.emplace_back([&, t] {
        for (size_t i = 0; i < zone_cases.size(); ++i) {
          const CallCase& c = *zone_cases[(i + static_cast<size_t>(t)) % zone_cases.size()];
          const char* answer = fresh.Call(c.block.data(), c.block.size());
          if (c.answer != answer && zone_wrong.fetch_add(1) < 10) {
            std::fprintf(stderr, "first use of %s: \"%s\" instead of \"%s\"\n", c.block.c_str(),
                         answer, c.answer.c_str());
          }
        }
      });
    }
    for (std::thread& user : first_users) user.join();
    if (zone_wrong.load() != 0 || zone_cases.empty()) status = 1;
  }

  // A separator set on one thread holds for every thread's later calls.
  const std::string comma = Block({"SETDECSEP", ","});
  const std::string encode = Block({"ENCODEDT", "2005", "8", "26", "12", "0", "0", "0"});
  std::thread([&] { extension.Call(comma.data(), comma.size()); }).join();
  std::string seen;
  std::thread([&] { seen = extension.Call(encode.data(), encode.size()); }).join();
  if (seen != "38590,5") {
    std::fprintf(stderr, "after SETDECSEP , on another thread: %s\n", seen.c_str());
    status = 1;
  }

  std::filesystem::remove_all(folder);
  if (status == 0) {
    std::printf("threads: %d threads x %d calls of %zu kinds, every answer as alone\n", threads,
                calls_per_thread, cases.size());
  }
  return status;
}

}  // namespace
}  // namespace kalendro

int main(int argc, char** argv) {
  const int threads = argc > 1 ? std::atoi(argv[1]) : 8;
  const int calls = argc > 2 ? std::atoi(argv[2]) : 20000;
  return kalendro::Run(threads, calls);
}
