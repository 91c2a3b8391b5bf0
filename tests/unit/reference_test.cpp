// The keyword reference (docs/keywords.md) cannot drift from the code: it
// has one entry per keyword of the table, in table order and no other; the
// parts of each entry that follow from the record (syntax, summary,
// examples, what it reads) are those the record gives; and every example
// of the reference and the README answers as written.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "help.h"
#include "iso_arguments.h"
#include "keywords/keyword_table.h"
#include "test_support.h"

namespace kalendro {
namespace {

std::vector<std::string> ReadLines(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file.good()) << path;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

const std::vector<std::string>& Reference() {
  static const std::vector<std::string> lines =
      ReadLines(std::string(KALENDRO_SOURCE_DIR) + "/docs/keywords.md");
  return lines;
}

// A heading "## WEEKNO": upper-case letters, digits and dashes only.
bool IsKeywordHeading(const std::string& line, std::string* keyword) {
  if (line.rfind("## ", 0) != 0 || line.size() == 3) return false;
  for (const char c : line.substr(3)) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) return false;
  }
  *keyword = line.substr(3);
  return true;
}

struct Entry {
  std::string keyword;
  std::vector<std::string> lines;
};

std::vector<Entry> KeywordEntries() {
  std::vector<Entry> entries;
  bool in_entry = false;
  for (const std::string& line : Reference()) {
    std::string keyword;
    if (IsKeywordHeading(line, &keyword)) {
      entries.push_back({keyword, {}});
      in_entry = true;
    } else if (line.rfind("## ", 0) == 0 || line.rfind("# ", 0) == 0) {
      in_entry = false;
    } else if (in_entry) {
      entries.back().lines.push_back(line);
    }
  }
  return entries;
}

// The words of a command line as a POSIX shell splits them, for the forms
// the examples use: blanks between words, single quotes, backslashes.
std::vector<std::string> ShellWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  bool in_word = false;
  bool quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\'') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == ' ') {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else if (c == '\'') {
      quoted = in_word = true;
    } else if (c == '\\' && i + 1 < line.size()) {
      word += line[++i];
      in_word = true;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

struct Example {
  std::string command;  // after "$ "
  std::string answer;
};

// A line of a manual page's example as it renders: "\-" is a dash, "\e"
// a backslash, "\(aq" a quote.
std::string Unescaped(const std::string& line) {
  std::string text;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line.compare(i, 2, "\\-") == 0) {
      text += '-';
      ++i;
    } else if (line.compare(i, 2, "\\e") == 0) {
      text += '\\';
      ++i;
    } else if (line.compare(i, 4, "\\(aq") == 0) {
      text += '\'';
      i += 3;
    } else {
      text += line[i];
    }
  }
  return text;
}

// Every "$ kalendro KEYWORD ..." line of a document and the line after it,
// in fenced or indented code blocks of Markdown or the .EX blocks of a
// manual page; calls of the host's options ("$ kalendro --batch") are left
// out.
std::vector<Example> ExamplesOf(const std::vector<std::string>& document) {
  std::vector<Example> examples;
  std::vector<std::string> lines;
  for (const std::string& line : document) lines.push_back(Unescaped(line));
  bool fenced = false;
  bool failing = false;  // a block of failing calls, which FailingCallsOf reads
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (line.rfind("```", 0) == 0 || line == ".EX" || line == ".EE") {
      fenced = !fenced;
      failing = fenced && line == "```console";
      continue;
    }
    if (failing) continue;
    const size_t indent = fenced ? 0 : 4;
    if (!fenced && line.rfind("    ", 0) != 0) continue;
    const std::string_view text = std::string_view(line).substr(indent);
    if (text.rfind("$ kalendro ", 0) != 0 || text.rfind("$ kalendro -", 0) == 0) continue;
    const std::string next = i + 1 < lines.size() ? lines[i + 1] : "";
    examples.push_back(
        {std::string(text.substr(2)), next.size() > indent ? next.substr(indent) : ""});
  }
  return examples;
}

TEST(ReferenceTest, HasOneEntryPerKeywordInTableOrder) {
  const std::vector<Entry> entries = KeywordEntries();
  const auto table = KeywordTable();
  for (const Entry& entry : entries) {
    EXPECT_NE(FindKeyword(entry.keyword), nullptr)
        << "the reference has an entry for " << entry.keyword << ", which the table lacks";
  }
  for (const KeywordEntry& record : table) {
    size_t found = 0;
    for (const Entry& entry : entries) found += entry.keyword == record.keyword ? 1 : 0;
    EXPECT_EQ(found, 1u) << "entries in the reference for " << record.keyword;
  }
  ASSERT_EQ(entries.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) EXPECT_EQ(entries[i].keyword, table[i].keyword);
}

TEST(ReferenceTest, EntriesShowWhatTheRecordsSay) {
  for (const Entry& entry : KeywordEntries()) {
    const KeywordEntry* record = FindKeyword(entry.keyword);
    if (record == nullptr) continue;
    const cli::ReferenceParts parts = cli::ReferencePartsOf(*record);
    auto has_line = [&](const std::string& wanted) {
      for (const std::string& line : entry.lines) {
        if (line == wanted) return true;
      }
      return false;
    };
    EXPECT_TRUE(has_line(parts.syntax)) << entry.keyword << " lacks the line\n" << parts.syntax;
    EXPECT_TRUE(has_line(parts.summary)) << entry.keyword << " lacks the line\n" << parts.summary;
    EXPECT_TRUE(has_line(parts.system)) << entry.keyword << " lacks the line\n" << parts.system;

    // The first code block after "**Examples:**" holds the record's
    // examples, exactly.
    std::vector<std::string> block;
    bool after_heading = false;
    bool inside = false;
    for (const std::string& line : entry.lines) {
      if (line == "**Examples:**") after_heading = true;
      if (!after_heading) continue;
      if (line.rfind("```", 0) == 0) {
        if (inside) break;
        inside = true;
        continue;
      }
      if (inside) block.push_back(line);
    }
    std::string expected;
    for (const std::string& line : parts.examples) expected += line + "\n";
    std::string shown;
    for (const std::string& line : block) shown += line + "\n";
    EXPECT_EQ(shown, expected) << entry.keyword << ": the examples of its record, as a code block";
  }
}

// Runs each example on the fake platform the records' examples describe,
// a fresh one for each, with its arguments as the command line passes them
// (an ISO date in a date's place becomes the date's fields).
void ExpectExamplesAnswer(const std::vector<Example>& examples, const char* document) {
  for (const Example& example : examples) {
    const std::vector<std::string> words = ShellWords(example.command);
    ASSERT_GE(words.size(), 2u) << document << ": " << example.command;
    std::string block;
    cli::AppendIsoBlock(std::vector<std::string_view>(words.begin() + 1, words.end()), block);
    testing::FakeHost host;
    testing::PrepareExamplePlatform(host.platform);
    EXPECT_EQ(std::string(host.extension().Call(block.data(), block.size())), example.answer)
        << document << ": " << example.command;
  }
}

// What the command line (the real program, in the C locale) prints on
// standard output for a command "kalendro ...", and its exit status; its
// standard error goes to `err`.
using CommandLineRun = testing::CommandRun;
CommandLineRun RunCommandLine(const std::string& command) {
  const testing::ScratchFolder folder;
  const std::string err_file = folder.Path("err");
  const std::string line = "cd '" + folder.Path("") + "' && LC_ALL=C '" KALENDRO_CLI_PATH "'" +
                           command.substr(std::string("kalendro").size()) + " 2> '" + err_file +
                           "' < /dev/null";
  return testing::RunShellLine(line, err_file);
}

// The examples that the reference also shows with ISO 8601 dates answer so
// on the command line itself, on the real clock and zone (they read
// neither), with nothing on standard error.
TEST(ReferenceTest, IsoFormsOfTheExamplesAnswerOnTheCommandLine) {
  size_t shown = 0;
  for (const KeywordEntry& record : KeywordTable()) {
    for (const auto& [command, answer] : cli::ReferencePartsOf(record).iso_examples) {
      const CommandLineRun run = RunCommandLine(command);
      EXPECT_EQ(run.status, 0) << command;
      EXPECT_EQ(run.out, answer + "\n") << command;
      EXPECT_EQ(run.err, "") << command;
      ++shown;
    }
  }
  EXPECT_GT(shown, 50u);
}

// Which examples have an ISO form, and what it is.
TEST(ReferenceTest, IsoFormsStandForTheSameCall) {
  const struct {
    const char* keyword;
    KeywordExample example;
    const char* command;  // nullptr: none
    const char* answer;
  } kCases[] = {
      {"WEEKNO", {"2005\t8\t26", "34"}, "kalendro WEEKNO 2005-08-26", "34"},
      {"ENCODEDT",
       {"2005\t8\t26\t13\t45\t30\t250", "38590.5732667824"},
       "kalendro --iso ENCODEDT 2005-08-26T13:45:30.250",
       "2005-08-26T13:45:30.250"},
      {"EASTERSUNDAY", {"2005", "38438"}, "kalendro --iso EASTERSUNDAY 2005", "2005-03-27"},
      {"DIFF",
       {"DAYS\t38000.25\t38590.5", "590.25"},
       "kalendro DIFF DAYS 2004-01-14T06:00:00 2005-08-26T12:00:00",
       "590.25"},
      // A serial that no ISO text stands for exactly stays.
      {"ZONE2GMT",
       {"46018.5416666667\tEurope/Berlin", "46018.5"},
       "kalendro --iso ZONE2GMT 46018.5416666667 Europe/Berlin",
       "2025-12-27T12:00:00"},
      {"WEEKNO", {"\t\t", "34"}, nullptr, nullptr},                            // today
      {"WEEKNO", {"2005\t2\t30", ""}, nullptr, nullptr},                       // fails
      {"WEEKNO", {"67541\t8\t26", "34"}, nullptr, nullptr},                    // not a plain year
      {"DIFF", {"WEEKS\t0.5\t0.25", "0.0357142857142857"}, nullptr, nullptr},  // times of day
      {"DIFF", {"FORTNIGHTS\t38000\t38590", "0"}, nullptr, nullptr},           // no unit
      {"GMT-LOCAL", {"38590.5", "38590.5833333333"}, nullptr, nullptr},        // the zone
      {"LEAPYEAR", {"2004", "1"}, nullptr, nullptr},                           // no date, no serial
  };
  for (const auto& c : kCases) {
    const KeywordEntry* entry = FindKeyword(c.keyword);
    ASSERT_NE(entry, nullptr);
    std::string command;
    std::string answer;
    const bool has = cli::IsoExample(*entry, c.example, command, answer);
    EXPECT_EQ(has, c.command != nullptr)
        << c.keyword << " " << c.example.arguments << ": " << command;
    if (has && c.command != nullptr) {
      EXPECT_EQ(command, c.command);
      EXPECT_EQ(answer, c.answer);
    }
  }
}

// A failing call of an entry's "Fails" part: the command and what the
// command line says on standard error.
struct FailingCall {
  std::string command;
  std::string err;
};

// The calls of the "```console" block that follows the entry's
// "**Fails:**" line (after one empty line); none when there is no such
// block.
std::vector<FailingCall> FailingCallsOf(const Entry& entry) {
  std::vector<FailingCall> calls;
  size_t at = 0;
  while (at < entry.lines.size() && entry.lines[at].rfind("**Fails:**", 0) != 0) ++at;
  if (at + 2 >= entry.lines.size() || !entry.lines[at + 1].empty() ||
      entry.lines[at + 2] != "```console") {
    return calls;
  }
  for (size_t i = at + 3; i < entry.lines.size() && entry.lines[i] != "```"; ++i) {
    const std::string& line = entry.lines[i];
    if (line.rfind("$ ", 0) == 0) {
      calls.push_back({line.substr(2), ""});
    } else if (!calls.empty()) {
      calls.back().err += line + "\n";
    }
  }
  return calls;
}

// Every way to fail that an entry names is shown by a call that fails so
// on the command line: the empty answer line, status 1, and on standard
// error what the entry shows. Only a keyword that never fails shows none.
TEST(ReferenceTest, EachFailsLineShowsCallsThatFail) {
  for (const Entry& entry : KeywordEntries()) {
    std::string fails;
    for (const std::string& line : entry.lines) {
      if (line.rfind("**Fails:**", 0) == 0) fails = line;
    }
    ASSERT_FALSE(fails.empty()) << entry.keyword << " has no Fails line";
    const std::vector<FailingCall> calls = FailingCallsOf(entry);
    const bool never = fails.rfind("**Fails:** Never", 0) == 0;
    EXPECT_EQ(calls.empty(), never) << entry.keyword << ": " << fails;
    for (const FailingCall& call : calls) {
      ASSERT_EQ(call.command.rfind("kalendro ", 0), 0u) << call.command;
      EXPECT_EQ(ShellWords(call.command).at(1), entry.keyword) << call.command;
      const CommandLineRun run = RunCommandLine(call.command);
      EXPECT_EQ(run.status, 1) << call.command;
      EXPECT_EQ(run.out, "\n") << call.command;
      EXPECT_EQ(run.err, call.err) << call.command;
    }
  }
}

// --help KEYWORD reads each entry's prose from the reference built into
// it: what the keyword is for, its answer, how it fails with the failing
// calls, and what is worth knowing where the entry says it.
TEST(ReferenceTest, HelpHasEachEntrysProse) {
  for (const Entry& entry : KeywordEntries()) {
    const cli::ReferenceProse prose = cli::ReferenceProseOf(entry.keyword);
    EXPECT_FALSE(prose.about.empty()) << entry.keyword;
    EXPECT_FALSE(prose.answer.empty()) << entry.keyword;
    EXPECT_FALSE(prose.fails.empty()) << entry.keyword;
    const std::vector<FailingCall> calls = FailingCallsOf(entry);
    ASSERT_EQ(prose.failing_calls.size(), calls.size()) << entry.keyword;
    for (size_t i = 0; i < calls.size(); ++i) {
      EXPECT_EQ(prose.failing_calls[i].first, calls[i].command);
      EXPECT_EQ(prose.failing_calls[i].second + "\n", calls[i].err);
    }
    const bool worth_knowing = std::any_of(
        entry.lines.begin(), entry.lines.end(),
        [](const std::string& line) { return line.rfind("**Worth knowing:**", 0) == 0; });
    EXPECT_EQ(!prose.worth_knowing.empty(), worth_knowing) << entry.keyword;
    for (const std::string& paragraph : prose.about) {
      EXPECT_EQ(paragraph.find("**"), std::string::npos) << entry.keyword << ": " << paragraph;
      EXPECT_EQ(paragraph.find("](#"), std::string::npos) << entry.keyword << ": " << paragraph;
    }
  }
}

TEST(ReferenceTest, EveryExampleOfTheReferenceAnswersAsShown) {
  const std::vector<Example> examples = ExamplesOf(Reference());
  size_t record_examples = 0;
  for (const KeywordEntry& record : KeywordTable()) record_examples += record.examples().size();
  EXPECT_GT(examples.size(), record_examples);  // the records' and the introduction's
  ExpectExamplesAnswer(examples, "docs/keywords.md");
}

TEST(ReferenceTest, EveryExampleOfTheReadmeAnswersAsShown) {
  const std::vector<Example> examples =
      ExamplesOf(ReadLines(std::string(KALENDRO_SOURCE_DIR) + "/README.md"));
  EXPECT_FALSE(examples.empty());
  ExpectExamplesAnswer(examples, "README.md");
}

// The index "Keywords by family" links every keyword of the table once,
// and no other.
TEST(ReferenceTest, FamilyIndexLinksEveryKeywordOnce) {
  std::vector<std::string> linked;
  bool in_index = false;
  for (const std::string& line : Reference()) {
    if (line.rfind("## ", 0) == 0) in_index = line == "## Keywords by family";
    if (!in_index) continue;
    for (size_t at = line.find('['); at != std::string::npos; at = line.find('[', at + 1)) {
      const size_t end = line.find(']', at);
      if (end != std::string::npos) linked.push_back(line.substr(at + 1, end - at - 1));
    }
  }
  for (const std::string& keyword : linked) {
    EXPECT_NE(FindKeyword(keyword), nullptr) << "the index links " << keyword;
  }
  for (const KeywordEntry& record : KeywordTable()) {
    EXPECT_EQ(std::count(linked.begin(), linked.end(), std::string(record.keyword)), 1)
        << record.keyword << " in the index";
  }
}

// The listing lines that the reference shows (indented, a keyword and a
// TAB) are what --list-keywords prints for them.
TEST(ReferenceTest, ListingExamplesAreTheListing) {
  size_t shown = 0;
  for (const std::string& line : Reference()) {
    if (line.rfind("    ", 0) != 0) continue;
    const std::string text = line.substr(4);
    const size_t tab = text.find('\t');
    if (tab == std::string::npos) continue;
    const KeywordEntry* entry = FindKeyword(text.substr(0, tab));
    if (entry == nullptr) continue;
    EXPECT_EQ(text, cli::ListingLine(*entry));
    ++shown;
  }
  EXPECT_GT(shown, 0u);
}

const std::vector<std::string>& ManualPage() {
  static const std::vector<std::string> lines =
      ReadLines(std::string(KALENDRO_SOURCE_DIR) + "/docs/kalendro.1");
  return lines;
}

TEST(ReferenceTest, EveryExampleOfTheManualPageAnswersAsShown) {
  const std::vector<Example> examples = ExamplesOf(ManualPage());
  EXPECT_FALSE(examples.empty());
  ExpectExamplesAnswer(examples, "docs/kalendro.1");
}

// The KEYWORDS section of the manual page lists every keyword once, and
// nothing else.
TEST(ReferenceTest, ManualPageListsEveryKeyword) {
  std::vector<std::string> listed;
  bool in_section = false;
  for (const std::string& line : ManualPage()) {
    if (line.rfind(".SH", 0) == 0) {
      in_section = line == ".SH KEYWORDS";
      continue;
    }
    if (!in_section) continue;
    // A list of keywords: upper-case letters, digits, dashes, commas and
    // blanks only; the families' names and the prose have lower case.
    const std::string text = Unescaped(line);
    const bool is_list = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
      return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == ',' || c == ' ';
    });
    if (!is_list) continue;
    for (size_t start = 0; start < text.size();) {
      size_t end = text.find(',', start);
      if (end == std::string::npos) end = text.size();
      listed.push_back(text.substr(start, end - start));
      start = end + 1;
      while (start < text.size() && text[start] == ' ') ++start;
    }
  }
  for (const std::string& keyword : listed) {
    EXPECT_NE(FindKeyword(keyword), nullptr) << "the manual page lists " << keyword;
  }
  for (const KeywordEntry& record : KeywordTable()) {
    EXPECT_EQ(std::count(listed.begin(), listed.end(), std::string(record.keyword)), 1)
        << record.keyword << " in the manual page";
  }
}

TEST(ReferenceTest, ShellWordsSplitsAsAShellDoes) {
  EXPECT_EQ(ShellWords("kalendro WEEKNO '' '' ''"),
            (std::vector<std::string>{"kalendro", "WEEKNO", "", "", ""}));
  EXPECT_EQ(ShellWords("kalendro X 'a b' 'it'\\''s'"),
            (std::vector<std::string>{"kalendro", "X", "a b", "it's"}));
}

}  // namespace
}  // namespace kalendro
