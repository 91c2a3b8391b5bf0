/*
 * Runs case files by calling the library with a case's words and comparing the answer with the
 * expected one. RunFile parses the whole file, resets the state, then walks the lines in order: a
 * directive changes the state for the lines after it, and a call goes through Call to the loaded
 * library or to the linked-in extension on the fake platform. The mode, the fake platform and the
 * @only switch are shared between lines and start anew with each file, while the counters add up
 * across files until PrintSummary prints them.
 */
#include "case_runner.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "boundary/extension.h"
#include "platform/arithmetic_mode.h"
#include "platform/fake_platform.h"

namespace kalendro::conformance {
namespace {

// Changes ASCII letters alone, so the result does not depend on the C locale.
std::string Upper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

}  // namespace

CaseRunner::CaseRunner(const char* platform_name, FuncProcFunction func_proc)
    : platform_name_(platform_name), func_proc_(func_proc) {}

// Defined here, where Extension and FakePlatform are complete types; the header only declares
// them, and unique_ptr cannot delete an incomplete type.
CaseRunner::~CaseRunner() = default;

// Replaces the whole fake platform, so the clock, zone, ticks and files set by earlier directives
// are gone afterwards.
void CaseRunner::ResetFake(char locale_separator) {
  // The extension was built on a reference to the old platform, so it goes first; the reverse
  // order would leave it with a dangling reference.
  extension_.reset();
  fake_ = std::make_unique<FakePlatform>();
  // Set before the extension is built, so that the separator is already in place when it loads.
  fake_->locale_separator = locale_separator;
  extension_ = std::make_unique<Extension>(*fake_, zone_file_room_);
}

std::string CaseRunner::Call(const std::string& block, std::string* mode_fault) {
  // A host gives no size: pad with the nine empty strings that cover the
  // widest keyword, as the header asks.
  const std::string padded = fake_mode_ ? block : block + std::string(9, '\0');
  const char* answer = nullptr;
  // Comes after the padding, so the library call is the next thing to run in whatever mode the
  // hook sets.
  if (before_call) before_call();
  if (fake_mode_) {
    // The entry point's own guard, as the loaded library sets it.
    const ArithmeticModeGuard mode;
    // The fake path passes the exact size, which is why its block was not padded. The guard's
    // scope ends before after_call runs, so the hook sees the state after the guard is gone.
    answer = extension_->Call(padded.data(), padded.size());
  } else {
    answer = func_proc_(padded.data());
  }
  // The general text is used just when the hook failed without giving a reason; RunFile takes a
  // non-empty mode_fault as the sign of failure.
  if (after_call && !after_call(mode_fault) && mode_fault->empty()) {
    *mode_fault = "the call changed the host's floating-point mode";
  }
  // Copies the answer into a string up to its first NUL, so it no longer depends on the library's
  // buffer.
  return answer;
}

bool CaseRunner::Directive(const CaseLine& line, std::string* why) {
  const std::vector<std::string>& w = line.words;
  const std::string& name = w[0];
  // Text that does not start with a number counts as 0, without a complaint.
  auto number = [&](size_t i) { return std::strtoll(w[i].c_str(), nullptr, 10); };
  // The directive's own name is w[0], hence count + 1. It must succeed before w[1] and later words
  // are read.
  auto need = [&](size_t count) {
    if (w.size() == count + 1) return true;
    *why = "@" + name + " takes " + std::to_string(count) + " words";
    return false;
  };
  if (name == "only") {
    if (!need(1)) return false;
    if (w[1] != "all" && w[1] != "linux" && w[1] != "windows") {
      *why = "@only is linux, windows or all";
      return false;
    }
    // Holds until the next @only or the end of the file. Directives are still carried out while it
    // is false; just the calls are skipped.
    applies_ = w[1] == "all" || w[1] == platform_name_;
    return true;
  }
  if (name == "platform") {
    if (!need(1)) return false;
    if (w[1] == "fake") {
      fake_mode_ = true;
      // Repeating @platform fake also starts over with a fresh platform.
      ResetFake('.');
    } else if (w[1] == "system") {
      fake_mode_ = false;
    } else {
      *why = "@platform is system or fake";
      return false;
    }
    return true;
  }
  // The directives below change the fake platform, so they are refused in system mode, where they
  // would have no effect on the calls.
  if (!fake_mode_) {
    *why = "@" + name + " needs @platform fake";
    return false;
  }
  if (name == "clock") {
    if (!need(7)) return false;
    fake_->clock =
        LocalClockReading{static_cast<uint16_t>(number(1)), static_cast<uint16_t>(number(2)),
                          static_cast<uint16_t>(number(3)), static_cast<uint16_t>(number(4)),
                          static_cast<uint16_t>(number(5)), static_cast<uint16_t>(number(6)),
                          static_cast<uint16_t>(number(7))};
    return true;
  }
  if (name == "zone") {
    if (!need(4)) return false;
    const std::string& period = w[4];
    // The period is checked before the record is written, so a bad word leaves the zone as it was.
    ZonePeriod value = ZonePeriod::kUnknown;
    if (period == "standard") {
      value = ZonePeriod::kStandard;
    } else if (period == "daylight") {
      value = ZonePeriod::kDaylight;
    } else if (period == "invalid") {
      value = ZonePeriod::kInvalid;
    } else if (period != "unknown") {
      *why = "@zone period is unknown, standard, daylight or invalid";
      return false;
    }
    fake_->zone = TimeZoneRecord{static_cast<int32_t>(number(1)), static_cast<int32_t>(number(2)),
                                 static_cast<int32_t>(number(3)), value};
    return true;
  }
  if (name == "ticks") {
    if (!need(1)) return false;
    fake_->ticks = static_cast<uint32_t>(std::strtoull(w[1].c_str(), nullptr, 10));
    return true;
  }
  if (name == "locale") {  // a fresh extension that loads with this separator
    if (!need(1) || w[1].size() != 1) {
      *why = "@locale takes one character";
      return false;
    }
    ResetFake(w[1][0]);
    return true;
  }
  if (name == "accept-clock") {
    if (!need(1)) return false;
    // Any word but yes turns acceptance off.
    fake_->accept_clock = w[1] == "yes";
    return true;
  }
  if (name == "file") {  // @file PATH PACKED|directory
    if (!need(2)) return false;
    FakePlatform::FakeFile file;
    if (w[2] == "directory") {
      file.is_directory = true;
    } else {
      // Base 0 accepts decimal as well as hexadecimal with 0x; a leading 0 alone means octal.
      file.local_last_write = static_cast<PackedFileTime>(std::strtoull(w[2].c_str(), nullptr, 0));
    }
    fake_->files[w[1]] = file;
    return true;
  }
  if (name == "local-zone") {  // @local-zone NAME
    if (!need(1)) return false;
    fake_->local_zone_name = w[1];
    return true;
  }
  if (name == "host-code-page") {  // @host-code-page utf-8|latin1
    if (!need(1)) return false;
    fake_->host_latin1 = w[1] == "latin1";
    return true;
  }
  if (name == "zone-file") {  // @zone-file NAME TEXT, before the first zone call
    if (!need(2)) return false;
    fake_->zone_files[w[1]] = w[2];
    return true;
  }
  *why = "unknown directive @" + name;
  return false;
}

// Failing cases do not make this return false, so a caller must look at failed() too.
bool CaseRunner::RunFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot read\n", path);
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  std::vector<CaseLine> lines;
  std::string error;
  // The file is parsed in full before the first call, so a malformed line anywhere means that none
  // of its cases run.
  if (!ParseCaseFile(text.str(), &lines, &error)) {
    std::fprintf(stderr, "%s: %s\n", path, error.c_str());
    return false;
  }
  // Every file starts from the same state.
  fake_mode_ = false;
  applies_ = true;
  ResetFake('.');
  std::string fault;
  // Fake mode is off here, so this resets the loaded library, which outlives a single file;
  // ResetFake has already dealt with the fake side. The call is not counted as a case, though a
  // mode fault counts as a failure.
  Call(BuildBlock({"SETDECSEP", "."}), &fault);
  if (!fault.empty()) {
    std::fprintf(stderr, "%s: resetting the separator: %s\n", path, fault.c_str());
    ++failed_;
  }
  for (const CaseLine& line : lines) {
    if (line.directive) {
      std::string why;
      if (!Directive(line, &why)) {
        std::fprintf(stderr, "%s:%d: %s\n", path, line.line, why.c_str());
        // A bad directive ends the file, since later cases may rely on it. Results counted so far
        // remain.
        return false;
      }
      continue;
    }
    if (!applies_) {
      ++skipped_;
      continue;
    }
    // The real system clock is never set by a test: a run as root would
    // move the machine's clock.
    if (!fake_mode_ && Upper(line.words[0]) == "SETNEWDT") {
      std::fprintf(stderr, "%s:%d: SETNEWDT needs @platform fake\n", path, line.line);
      return false;
    }
    ++(fake_mode_ ? fake_calls_ : system_calls_);
    std::string why;
    const std::string answer = Call(BuildBlock(line.words), &why);
    // A right answer is not enough: a call that disturbed the floating-point mode fails, and the
    // report then names that fault instead of the answer.
    const bool mode_kept = why.empty();
    if (answer == line.expected && mode_kept) {
      ++passed_;
      continue;
    }
    ++failed_;
    std::string call;
    for (const std::string& word : line.words) call += QuoteWord(word) + " ";
    if (!mode_kept) {
      std::fprintf(stderr, "%s:%d: %s-> %s\n", path, line.line, call.c_str(), why.c_str());
    } else {
      std::fprintf(stderr, "%s:%d: %s-> %s, expected %s\n", path, line.line, call.c_str(),
                   QuoteWord(answer).c_str(), QuoteWord(line.expected).c_str());
    }
  }
  return true;
}

void CaseRunner::PrintSummary() const {
  std::printf(
      "%d cases through the library's FuncProc, %d on the fake platform, %d skipped "
      "(@only for another platform than %s)\n",
      system_calls_, fake_calls_, skipped_, platform_name_.c_str());
  // These two can add up to more than the cases run, because a fault while resetting the separator
  // is included in the failures.
  std::printf("%d passed, %d failed\n", passed_, failed_);
}

}  // namespace kalendro::conformance
