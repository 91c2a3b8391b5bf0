// The command-line host as a user runs it: usage, single calls, batch lines.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "boundary/keyword_table.h"

namespace kalendro {
namespace {

struct ProcessResult {
  int status = -1;
  std::string out;
};

// Runs a shell command line, optionally with `input` on standard input.
ProcessResult RunShell(const std::string& command, const std::string& input = "") {
  // One file per process: ctest runs the tests of this binary in parallel.
  const std::string input_file =
      ::testing::TempDir() + "kalendro_cli_input_" + std::to_string(getpid());
  {
    std::ofstream file(input_file, std::ios::binary);
    file << input;
  }
  ProcessResult run;
  FILE* pipe = popen((command + " < " + input_file).c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> chunk{};
  size_t got = 0;
  while ((got = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.out.append(chunk.data(), got);
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

const std::string kCli = KALENDRO_CLI_PATH;

TEST(CliTest, UsageErrorsExitTwo) {
  EXPECT_EQ(RunShell(kCli + " 2>/dev/null").status, 2);
  EXPECT_EQ(RunShell(kCli + " --nonsense 2>/dev/null").status, 2);
  EXPECT_EQ(RunShell(kCli + " --batch extra 2>/dev/null").status, 2);
  EXPECT_EQ(RunShell(kCli + " --explain 2>/dev/null").status, 2);
}

TEST(CliTest, HelpListsEveryKeyword) {
  const ProcessResult run = RunShell(kCli + " --help");
  EXPECT_EQ(run.status, 0);
  for (const KeywordEntry& entry : KeywordTable()) {
    EXPECT_NE(run.out.find(std::string(entry.keyword)), std::string::npos) << entry.keyword;
  }
  EXPECT_NE(RunShell(kCli + " --version").out.find("kalendro "), std::string::npos);
}

TEST(CliTest, ListsEveryKeywordRecordOnALine) {
  const ProcessResult run = RunShell(kCli + " --list-keywords");
  EXPECT_EQ(run.status, 0);
  std::vector<std::string> lines;
  for (size_t start = 0; start < run.out.size();) {
    const size_t end = run.out.find('\n', start);
    ASSERT_NE(end, std::string::npos) << "the listing ends with a newline";
    lines.push_back(run.out.substr(start, end - start));
    start = end + 1;
  }
  const auto table = KeywordTable();
  ASSERT_EQ(lines.size(), table.size());
  for (size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(lines[i].substr(0, lines[i].find('\t')), table[i].keyword);
  }
  EXPECT_EQ(lines[3], "WEEKNO\tinteger\ttoday\tclock\tyear:year\tmonth:month\tday:day");
  EXPECT_EQ(lines[28],
            "INCTIME\tserial\t-\t-\tunit:unit:MONTHS|WEEKS|DAYS|HOURS|MINS|SECS|MSECS\t"
            "count:count\tyear:year\tmonth:month\tday:day\thour:hour\tminute:minute\t"
            "second:second\tmillisecond:millisecond");
  EXPECT_EQ(lines[34], "GMTCURRENT\tserial\t-\tclock,zone");
  EXPECT_EQ(RunShell(kCli + " --list-keywords x 2>/dev/null").status, 2);
}

TEST(CliTest, HelpKeywordPrintsTheKeywordsEntry) {
  const ProcessResult overview = RunShell(kCli + " --help");
  EXPECT_NE(overview.out.find("--help KEYWORD"), std::string::npos);
  EXPECT_NE(overview.out.find("--list-keywords"), std::string::npos);

  const ProcessResult run = RunShell(kCli + " --help inctime");
  EXPECT_EQ(run.status, 0);
  for (const char* part : {
           "INCTIME unit(MONTHS|WEEKS|DAYS|HOURS|MINS|SECS|MSECS) count year month day hour "
           "minute second millisecond\n",
           "unit: one of MONTHS, WEEKS, DAYS, HOURS, MINS, SECS, MSECS; any other text",
           "count: signed 32-bit integer",
           "Answer: serial",
           "kalendro INCTIME MONTHS 1 2005 1 31 12 0 0 0\n    -> 38411.5\n",
       }) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part << "\nin:\n" << run.out;
  }
  const ProcessResult weekno = RunShell(kCli + " --help WEEKNO");
  EXPECT_NE(weekno.out.find("year, month and day all empty: today"), std::string::npos)
      << weekno.out;
  EXPECT_NE(weekno.out.find("kalendro WEEKNO '' '' ''\n    -> 34"), std::string::npos)
      << weekno.out;
  EXPECT_NE(RunShell(kCli + " --help LEAPYEAR").out.find("kalendro LEAPYEAR 1900\n    -> (empty)"),
            std::string::npos);
  EXPECT_EQ(RunShell(kCli + " --help NOSUCHKEYWORD 2>/dev/null").status, 2);
  EXPECT_EQ(RunShell(kCli + " --help WEEKNO WEEKDAY 2>/dev/null").status, 2);
}

TEST(CliTest, OneCallPrintsTheAnswerAndExitsZeroEvenWhenEmpty) {
  EXPECT_EQ(RunShell(kCli + " SETDECSEP ,").out, ",\n");
  const ProcessResult empty = RunShell(kCli + " WAIT x");
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "\n");
  EXPECT_EQ(RunShell(kCli + " wait").out, "1\n");  // the missing argument is empty
}

TEST(CliTest, ExplainTellsAFailureFromAnEmptyAnswer) {
  const ProcessResult failed = RunShell(kCli + " --explain WAIT x 2>&1");
  EXPECT_EQ(failed.status, 1);
  EXPECT_NE(failed.out.find("'x' is not a valid integer value"), std::string::npos);
  const ProcessResult unknown = RunShell(kCli + " --explain NOSUCH 2>&1");
  EXPECT_EQ(unknown.status, 0);
  EXPECT_EQ(unknown.out, "\n");
}

TEST(CliTest, BatchAnswersOneLinePerCallWithEscapes) {
  const std::string input =
      "WAIT\t0\n"
      "SETDECSEP\t\\t\n"      // a TAB cannot be the separator
      "SETDECSEP\t\\x2C\r\n"  // \x2C is a comma; the CR is dropped
      "SETDECSEP\t\\q\n"      // an invalid escape stands for itself
      "\n"                    // no keyword: the empty answer
      "SETDECSEP\t\\\\\n"     // a backslash
      "WAIT\t\\x00\n"         // \x00 is no escape: the text is \x00, no integer
      "SETDECSEP\t.";         // no final newline
  const ProcessResult run = RunShell(kCli + " --batch", input);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, "1\n\n,\n\\\\\n\n\\\\\n\n.\n");
}

TEST(CliTest, BatchCarriesTheSeparatorAndCutsFieldsAtRawNul) {
  const std::string input = std::string("SETDECSEP\t,\nSETDECSEP\t\nWAIT\t2\0x\t\n", 32);
  const ProcessResult run = RunShell(kCli + " --batch", input);
  EXPECT_EQ(run.out, ",\n\n1\n");  // the empty separator fails; "2\0x" reads as "2"
}

// A write that fails (standard output closed, a full disk) is reported on
// standard error with status 1 in every mode.
TEST(CliTest, EveryModeReportsAFailedWrite) {
  const std::string modes[] = {"--help", "--version", "WEEKNO 2005 8 26",
                               "--explain WEEKNO 2005 8 26", "--batch"};
  for (const std::string& mode : modes) {
    for (const char* output : {">/dev/full", ">&-"}) {
      const std::string command =
          "{ " + kCli + " " + mode + " " + output + "; echo \"status $?\"; } 2>&1";
      const ProcessResult run = RunShell(command, "WEEKNO\t2005\t8\t26\n");
      EXPECT_NE(run.out.find("kalendro: writing standard output"), std::string::npos)
          << command << ": " << run.out;
      EXPECT_NE(run.out.find("status 1\n"), std::string::npos) << command << ": " << run.out;
    }
  }
}

}  // namespace
}  // namespace kalendro
