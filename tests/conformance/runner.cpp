// Runs conformance case files against the library.
//
// Cases under "@platform system" go through the real shared library,
// loaded with dlopen and called exactly as a host calls it. Cases under
// "@platform fake" go through the static library's Extension on a fake
// platform whose clock, zone, tick count and files the directives set.
//
//   kalendro_conformance --library build/src/libkalendro.so tests/cases/*.cases
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "boundary/extension.h"
#include "case_file.h"
#include "platform/fake_platform.h"

namespace kalendro::conformance {
namespace {

using FuncProcFunction = const char* (*)(const char*);
using InitFunction = const char* (*)(int32_t, int32_t, int32_t, int32_t*, int32_t*);

struct Runner {
  FuncProcFunction library_func_proc = nullptr;
  bool fake_mode = false;
  std::unique_ptr<FakePlatform> fake;
  std::unique_ptr<Extension> extension;
  bool applies = true;  // the current @only section covers this platform
  int passed = 0;
  int failed = 0;

  void ResetFake(char locale_separator) {
    extension.reset();
    fake = std::make_unique<FakePlatform>();
    fake->locale_separator = locale_separator;
    extension = std::make_unique<Extension>(*fake);
  }

  std::string Call(const std::string& block) {
    if (fake_mode) return extension->Call(block.data(), block.size());
    // A host gives no size: pad with the nine empty strings that cover the
    // widest keyword, as the header asks.
    std::string padded = block + std::string(9, '\0');
    return library_func_proc(padded.data());
  }

  bool Directive(const CaseLine& line, std::string* why) {
    const std::vector<std::string>& w = line.words;
    const std::string& name = w[0];
    auto number = [&](size_t i) { return std::strtoll(w[i].c_str(), nullptr, 10); };
    auto need = [&](size_t count) {
      if (w.size() == count + 1) return true;
      *why = "@" + name + " takes " + std::to_string(count) + " words";
      return false;
    };
    if (name == "only") {
      if (!need(1)) return false;
      applies = w[1] == "all" || w[1] == "linux";
      return true;
    }
    if (name == "platform") {
      if (!need(1)) return false;
      if (w[1] == "fake") {
        fake_mode = true;
        ResetFake('.');
      } else if (w[1] == "system") {
        fake_mode = false;
      } else {
        *why = "@platform is system or fake";
        return false;
      }
      return true;
    }
    if (!fake_mode) {
      *why = "@" + name + " needs @platform fake";
      return false;
    }
    if (name == "clock") {
      if (!need(7)) return false;
      fake->clock =
          LocalClockReading{static_cast<uint16_t>(number(1)), static_cast<uint16_t>(number(2)),
                            static_cast<uint16_t>(number(3)), static_cast<uint16_t>(number(4)),
                            static_cast<uint16_t>(number(5)), static_cast<uint16_t>(number(6)),
                            static_cast<uint16_t>(number(7))};
      return true;
    }
    if (name == "zone") {
      if (!need(4)) return false;
      const std::string& period = w[4];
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
      fake->zone = TimeZoneRecord{static_cast<int32_t>(number(1)), static_cast<int32_t>(number(2)),
                                  static_cast<int32_t>(number(3)), value};
      return true;
    }
    if (name == "ticks") {
      if (!need(1)) return false;
      fake->ticks = static_cast<uint32_t>(std::strtoull(w[1].c_str(), nullptr, 10));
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
      fake->accept_clock = w[1] == "yes";
      return true;
    }
    if (name == "file") {  // @file PATH PACKED|directory
      if (!need(2)) return false;
      FakePlatform::FakeFile file;
      if (w[2] == "directory") {
        file.is_directory = true;
      } else {
        file.local_last_write =
            static_cast<PackedFileTime>(std::strtoull(w[2].c_str(), nullptr, 0));
      }
      fake->files[w[1]] = file;
      return true;
    }
    *why = "unknown directive @" + name;
    return false;
  }

  bool RunFile(const char* path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "%s: cannot read\n", path);
      return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<CaseLine> lines;
    std::string error;
    if (!ParseCaseFile(text.str(), &lines, &error)) {
      std::fprintf(stderr, "%s: %s\n", path, error.c_str());
      return false;
    }
    // Every file starts from the same state.
    fake_mode = false;
    applies = true;
    ResetFake('.');
    Call(BuildBlock({"SETDECSEP", "."}));
    for (const CaseLine& line : lines) {
      if (line.directive) {
        std::string why;
        if (!Directive(line, &why)) {
          std::fprintf(stderr, "%s:%d: %s\n", path, line.line, why.c_str());
          return false;
        }
        continue;
      }
      if (!applies) continue;
      const std::string answer = Call(BuildBlock(line.words));
      if (answer == line.expected) {
        ++passed;
        continue;
      }
      ++failed;
      std::string call;
      for (const std::string& word : line.words) call += QuoteWord(word) + " ";
      std::fprintf(stderr, "%s:%d: %s-> %s, expected %s\n", path, line.line, call.c_str(),
                   QuoteWord(answer).c_str(), QuoteWord(line.expected).c_str());
    }
    return true;
  }
};

}  // namespace
}  // namespace kalendro::conformance

int main(int argc, char** argv) {
  using kalendro::conformance::Runner;
  if (argc < 4 || std::strcmp(argv[1], "--library") != 0) {
    std::fprintf(stderr, "usage: kalendro_conformance --library LIB.so FILE.cases...\n");
    return 2;
  }
  void* library = dlopen(argv[2], RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    std::fprintf(stderr, "cannot load %s: %s\n", argv[2], dlerror());
    return 2;
  }
  Runner runner;
  auto init = reinterpret_cast<kalendro::conformance::InitFunction>(dlsym(library, "Init"));
  runner.library_func_proc =
      reinterpret_cast<kalendro::conformance::FuncProcFunction>(dlsym(library, "FuncProc"));
  if (init == nullptr || runner.library_func_proc == nullptr) {
    std::fprintf(stderr, "%s lacks Init or FuncProc\n", argv[2]);
    return 2;
  }
  int32_t first = 0;
  int32_t size = 0;
  init(0, 0, 0, &first, &size);
  bool files_ok = true;
  for (int i = 3; i < argc; ++i) files_ok = runner.RunFile(argv[i]) && files_ok;
  std::printf("%d passed, %d failed\n", runner.passed, runner.failed);
  return files_ok && runner.failed == 0 ? 0 : 1;
}
