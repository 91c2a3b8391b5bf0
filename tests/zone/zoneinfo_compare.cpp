// The zone rules against Python's zoneinfo over the slim TZif files that
// zic makes of the installed tz database's source.
//
//   kalendro_zoneinfo_compare PYTHON CASES_SCRIPT TZDATA_ZI ZIC [ZONE ... | --all]
//
// compiles TZDATA_ZI with `ZIC -b slim` into a scratch folder of its own,
// runs CASES_SCRIPT (tests/zone/zoneinfo_cases.py) on it and checks every
// case line: StateAt's offset, abbreviation and DST flag (against the flag
// the data writes), and UtcOfLocal under all four options. It prints the tz
// version (the first line of TZDATA_ZI), what it compared, each mismatch
// (the first 20 in full), where zoneinfo's dst() differs from the data's
// flag and where zoneinfo's folds differ from the moments of a local time
// (reported, not failures: the flag and the moments are what the zone
// rules answer). Exits 0 when everything agreed, 77 (skipped) when a tool is
// missing, 1 otherwise. The scratch folder is removed.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "zone/zone_rules.h"

namespace {

using kalendro::Disambiguation;
using kalendro::Fault;
using kalendro::Result;
using kalendro::ZoneRules;
using kalendro::ZoneState;

constexpr int kSkipped = 77;

// Runs a program with arguments (no shell); true when it exited with 0.
bool Run(const std::vector<std::string>& command) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string Quoted(const std::string& word) {
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

struct Tally {
  long states = 0;
  long locals = 0;
  long twice = 0;
  long skipped = 0;
  long mismatches = 0;
  long python_dst_differs = 0;
  long folds_differ = 0;
  std::map<std::string, long> python_dst_differs_by_zone;
};

void Mismatch(Tally& tally, const std::string& zone, const std::string& line,
              const std::string& what) {
  if (++tally.mismatches <= 20)
    std::cout << "MISMATCH " << zone << ": " << line << ": " << what << "\n";
}

std::string Answer(const Result<int64_t>& result) {
  if (result.ok()) return std::to_string(result.value());
  if (result.fault() == Fault::kWallTimeTwice) return "twice";
  if (result.fault() == Fault::kWallTimeSkipped) return "skipped";
  return "fault " + std::to_string(static_cast<int>(result.fault()));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5) {
    std::cerr << "usage: " << argv[0] << " PYTHON CASES_SCRIPT TZDATA_ZI ZIC [ZONE ... | --all]\n";
    return 2;
  }
  const std::string python = argv[1];
  const std::string script = argv[2];
  const std::string source = argv[3];
  const std::string zic = argv[4];
  for (const std::string& tool : {python, script, source, zic}) {
    if (access(tool.c_str(), R_OK) != 0) {
      std::cout << "skipped: " << tool << " is missing\n";
      return kSkipped;
    }
  }
  std::string version;
  {
    std::ifstream in(source);
    std::getline(in, version);
  }
  std::cout << "tz database: " << source << ", " << version << "\n";

  std::string pattern =
      std::filesystem::temp_directory_path().string() + "/kalendro-zoneinfo-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::cerr << "no scratch folder\n";
    return 1;
  }
  const std::filesystem::path scratch = pattern;
  const std::string slim = (scratch / "slim").string();
  int status = 0;
  if (!Run({zic, "-b", "slim", "-d", slim, source})) {
    std::cerr << "zic failed\n";
    status = 1;
  }

  Tally tally;
  if (status == 0) {
    std::string command = Quoted(python) + " " + Quoted(script) + " " + Quoted(slim);
    for (int i = 5; i < argc; ++i) command += " " + Quoted(argv[i]);
    FILE* cases = popen(command.c_str(), "r");
    std::string zone;
    std::vector<unsigned char> bytes;
    ZoneRules rules;
    bool loaded = false;
    long zones = 0;
    std::string line;
    char buffer[512];
    while (cases != nullptr && std::fgets(buffer, sizeof buffer, cases) != nullptr) {
      line = buffer;
      if (!line.empty() && line.back() == '\n') line.pop_back();
      std::istringstream fields(line);
      std::string kind;
      fields >> kind;
      if (kind == "zone") {
        fields >> zone;
        std::ifstream file(slim + "/" + zone, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), {});
        const Result<ZoneRules> read = kalendro::ZoneRulesFromTzif(bytes.data(), bytes.size());
        loaded = read.ok();
        if (loaded) rules = read.value();
        if (!loaded) Mismatch(tally, zone, line, "the file does not read");
        ++zones;
      } else if (kind == "S" && loaded) {
        int64_t utc = 0;
        int32_t offset = 0;
        int flag = 0;
        int python_dst = 0;
        std::string abbreviation;
        fields >> utc >> offset >> flag >> abbreviation >> python_dst;
        const ZoneState state = rules.StateAt(utc);
        ++tally.states;
        if (state.offset != offset || state.is_dst != (flag != 0) ||
            state.abbreviation != abbreviation) {
          Mismatch(tally, zone, line,
                   "StateAt gives " + std::to_string(state.offset) + " " +
                       std::to_string(state.is_dst) + " " + std::string(state.abbreviation));
        }
        if (python_dst != flag) {
          ++tally.python_dst_differs;
          ++tally.python_dst_differs_by_zone[zone];
        }
      } else if (kind == "L" && loaded) {
        int64_t local = 0;
        std::string compatible;
        std::string earlier;
        std::string later;
        std::string how;
        int folds_agree = 1;
        fields >> local >> compatible >> earlier >> later >> how >> folds_agree;
        ++tally.locals;
        tally.twice += how == "twice";
        tally.skipped += how == "skipped";
        if (folds_agree == 0 && ++tally.folds_differ <= 20) {
          std::cout << "note " << zone << ": " << line << ": zoneinfo's folds differ\n";
        }
        const std::string expected[4] = {compatible, earlier, later,
                                         how == "one" ? compatible : how};
        const Disambiguation options[4] = {Disambiguation::kCompatible, Disambiguation::kEarlier,
                                           Disambiguation::kLater, Disambiguation::kReject};
        for (int i = 0; i < 4; ++i) {
          if (expected[i] == "-") continue;  // no answer known from zoneinfo
          const std::string got = Answer(rules.UtcOfLocal(local, options[i]));
          if (got != expected[i]) {
            Mismatch(tally, zone, line,
                     "option " + std::to_string(i) + " gives " + got + ", zoneinfo " + expected[i]);
          }
        }
      }
    }
    const int script_status = cases == nullptr ? -1 : pclose(cases);
    if (script_status != 0) {
      std::cerr << "the cases script failed\n";
      status = 1;
    }
    std::cout << zones << " zones, " << tally.states << " moments, " << tally.locals
              << " local times (" << tally.twice << " twice, " << tally.skipped << " skipped)\n";
  }
  if (tally.python_dst_differs != 0) {
    std::cout << "zoneinfo's dst() differs from the data's DST flag at " << tally.python_dst_differs
              << " moments:";
    for (const auto& [name, count] : tally.python_dst_differs_by_zone) {
      std::cout << " " << name << " " << count;
    }
    std::cout << "\n";
  }
  if (tally.folds_differ != 0) {
    std::cout << "zoneinfo's folds differ from the moments of the local time at "
              << tally.folds_differ << " local times\n";
  }
  if (tally.mismatches != 0) {
    std::cout << tally.mismatches << " mismatches\n";
    status = 1;
  }
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return status;
}
