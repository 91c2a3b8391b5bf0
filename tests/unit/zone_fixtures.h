// TZif fixtures for the zone tests: zic sources compiled into a scratch
// folder of the test's own, and the installed tz database's source
// compiled once per test process (both folders removed when done).
//
//   const CompiledZones zones("Zone Test/Fixed 5:30 - IST\n", "slim");
//   zones.Bytes("Test/Fixed")             -> the TZif file's bytes
//   InstalledZones("slim")->Bytes("Europe/Berlin")
//
// Without zic (KALENDRO_ZIC_PATH, as CMake found it) or the database's
// source (KALENDRO_TZDATA_ZI_PATH) nothing compiles: ok() is false and the
// tests skip.
#ifndef KALENDRO_TESTS_UNIT_ZONE_FIXTURES_H_
#define KALENDRO_TESTS_UNIT_ZONE_FIXTURES_H_

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "test_support.h"

namespace kalendro::testing {

inline bool HaveZic() {
  return std::string_view(KALENDRO_ZIC_PATH).size() > 0 && access(KALENDRO_ZIC_PATH, X_OK) == 0;
}

inline bool HaveTzdataSource() {
  return access(KALENDRO_TZDATA_ZI_PATH, R_OK) == 0;
}

// zic -b BLOAT -d FOLDER SOURCE, its output and warnings dropped; true when
// it exited with 0.
inline bool RunZic(const std::string& bloat, const std::string& folder, const std::string& source) {
  if (!HaveZic()) return false;
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const int quiet = open("/dev/null", O_WRONLY);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    execl(KALENDRO_ZIC_PATH, KALENDRO_ZIC_PATH, "-b", bloat.c_str(), "-d", folder.c_str(),
          source.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline std::vector<unsigned char> ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The zones of a zic source, compiled with -b slim or -b fat.
class CompiledZones {
 public:
  // From the text of a source.
  CompiledZones(std::string_view source_text, const std::string& bloat) {
    const std::string source = folder_.Path("source.zi");
    std::ofstream(source) << source_text;
    ok_ = !folder_.path().empty() && RunZic(bloat, folder_.Path("zones"), source);
  }
  // From a source file.
  struct SourceFile {
    std::string path;
  };
  CompiledZones(const SourceFile& source, const std::string& bloat) {
    const std::string& source_path = source.path;
    ok_ = !folder_.path().empty() && RunZic(bloat, folder_.Path("zones"), source_path);
  }

  bool ok() const { return ok_; }
  std::string Path(std::string_view zone) const {
    return folder_.Path("zones/" + std::string(zone));
  }
  std::vector<unsigned char> Bytes(std::string_view zone) const { return ReadBytes(Path(zone)); }
  // Every file under the folder, as zone names.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    const std::filesystem::path root = folder_.Path("zones");
    std::error_code ignored;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root, ignored)) {
      if (entry.is_regular_file()) {
        names.push_back(std::filesystem::relative(entry.path(), root).string());
      }
    }
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  ScratchFolder folder_;
  bool ok_ = false;
};

// The installed database compiled once per process with -b slim (as the
// library's data is) or -b fat; null without zic or the source.
inline const CompiledZones* InstalledZones(const std::string& bloat) {
  if (!HaveZic() || !HaveTzdataSource()) return nullptr;
  if (bloat == "fat") {
    static const CompiledZones fat(CompiledZones::SourceFile{KALENDRO_TZDATA_ZI_PATH}, "fat");
    return fat.ok() ? &fat : nullptr;
  }
  static const CompiledZones slim(CompiledZones::SourceFile{KALENDRO_TZDATA_ZI_PATH}, "slim");
  return slim.ok() ? &slim : nullptr;
}

// The first line of the database's source: "# version 2026f".
inline std::string TzdataVersion() {
  std::ifstream source(KALENDRO_TZDATA_ZI_PATH);
  std::string line;
  std::getline(source, line);
  return line;
}

}  // namespace kalendro::testing

#endif  // KALENDRO_TESTS_UNIT_ZONE_FIXTURES_H_
