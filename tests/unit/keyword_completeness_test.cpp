// What a new keyword touches, enforced: its record (keyword_table.cpp) and
// its operation are there by construction, and the rest must follow. Every
// keyword of the table has case lines in tests/cases; its reference entry
// is written, not left as generated; and the documents say what the
// records give for them (the counts, the reference's syntax, summary,
// examples and system lines, its index by family, the manual page's list),
// as `cmake --build BUILD --target update-docs` writes it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "docs_generation.h"
#include "keywords/keyword_table.h"

namespace kalendro {
namespace {

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

std::filesystem::path Source(const char* relative) {
  return std::filesystem::path(KALENDRO_SOURCE_DIR) / relative;
}

TEST(KeywordCompletenessTest, DocumentsSayWhatTheRecordsGive) {
  struct Document {
    const char* path;
    std::string (*updated)(const std::string&);
  };
  const Document documents[] = {
      {"README.md", docs::UpdatedReadme},
      {"docs/keywords.md", docs::UpdatedReference},
      {"docs/kalendro.1", docs::UpdatedManualPage},
  };
  for (const Document& document : documents) {
    const std::string text = ReadFile(Source(document.path));
    EXPECT_TRUE(document.updated(text) == text)
        << document.path
        << " does not say what the keyword records give: run "
           "`cmake --build BUILD --target update-docs` and commit the result";
  }
}

TEST(KeywordCompletenessTest, ReferenceEntriesAreWritten) {
  std::istringstream reference(ReadFile(Source("docs/keywords.md")));
  size_t number = 0;
  for (std::string line; std::getline(reference, line);) {
    ++number;
    EXPECT_EQ(line.find(docs::kUnwrittenMark), std::string::npos)
        << "docs/keywords.md:" << number << " is still to be written: " << line;
  }
}

// The keyword of a case line: its first word, upper-cased, without the
// double quotes a quoted word has.
std::string CaseKeyword(const std::string& line) {
  std::string word;
  size_t at = line.find_first_not_of(' ');
  if (at == std::string::npos) return word;
  const bool quoted = line[at] == '"';
  if (quoted) ++at;
  for (; at < line.size() && line[at] != (quoted ? '"' : ' '); ++at) {
    word += line[at] >= 'a' && line[at] <= 'z' ? static_cast<char>(line[at] - 'a' + 'A') : line[at];
  }
  return word;
}

TEST(KeywordCompletenessTest, EveryKeywordHasCases) {
  std::set<std::string> called;
  for (const auto& file : std::filesystem::directory_iterator(Source("tests/cases"))) {
    if (file.path().extension() != ".cases") continue;
    std::istringstream lines(ReadFile(file.path()));
    for (std::string line; std::getline(lines, line);) {
      if (line.empty() || line[0] == '#' || line[0] == '@') continue;
      if (line.find(" -> ") == std::string::npos) continue;
      called.insert(CaseKeyword(line));
    }
  }
  for (const KeywordEntry& entry : KeywordTable()) {
    EXPECT_TRUE(called.count(std::string(entry.keyword)) == 1)
        << entry.keyword << " has no case lines in tests/cases";
  }
}

TEST(KeywordCompletenessTest, NumberNamesAreEnglish) {
  const std::pair<size_t, const char*> names[] = {
      {0, "zero"},       {7, "seven"},       {13, "thirteen"},     {40, "forty"},
      {41, "forty-one"}, {49, "forty-nine"}, {100, "one hundred"}, {102, "one hundred and two"},
  };
  for (const auto& [n, name] : names) EXPECT_EQ(docs::NumberName(n), name) << n;
}

}  // namespace
}  // namespace kalendro
