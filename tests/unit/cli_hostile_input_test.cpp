// The command-line host's batch mode under hostile input: huge lines,
// stray bytes, broken escapes, odd line ends, and a reader that goes away.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "test_support.h"

namespace kalendro {
namespace {

const std::string kCli = KALENDRO_CLI_PATH;

struct ShellRun {
  int exit_code = -1;  // -1 when the process did not exit normally
  int signal = 0;
  std::string out;
};

// A file of the test's own in the process's scratch folder.
std::string TempFile(const std::string& name, const std::string& contents) {
  const std::string path = testing::ProcessScratchFolder().Path(name);
  std::ofstream file(path, std::ios::binary);
  file << contents;
  return path;
}

// Runs `command` as a bash script and collects its standard output.
ShellRun Shell(const std::string& command) {
  ShellRun run;
  FILE* pipe = popen(("bash " + TempFile("script", command)).c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 65536> chunk{};
  size_t got = 0;
  while ((got = fread(chunk.data(), 1, chunk.size(), pipe)) > 0) run.out.append(chunk.data(), got);
  const int status = pclose(pipe);
  if (WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

ShellRun Batch(const std::string& input) {
  return Shell(kCli + " --batch < " + TempFile("input", input));
}

size_t CountLines(const std::string& text) {
  size_t lines = 0;
  for (const char c : text) lines += c == '\n';
  return lines;
}

TEST(CliHostileInputTest, LinesOfMegabytesAreAnsweredWhole) {
  // Leading blanks are free before an integer, so this is a valid call.
  const std::string spaces(6 << 20, ' ');
  const std::string input = "WAIT\t" + spaces + "5\n" + "SETDECSEP\tx" + spaces + "\n" +
                            std::string(3 << 20, 'Q') + "\tWAIT\n" + "WAIT\t0\n";
  const ShellRun run = Batch(input);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "1\nx\n\n1\n");
}

// The memory limit for a host run, as a shell prefix; none under
// AddressSanitizer, which reserves far more address space than it uses.
std::string MemoryLimit(int mebibytes) {
#if defined(__SANITIZE_ADDRESS__)
  return (void)mebibytes, "";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return (void)mebibytes, "";
#endif
#endif
  return "ulimit -v " + std::to_string(mebibytes * 1024) + "; ";
}

TEST(CliHostileInputTest, AnEndlessLineIsDroppedWithinBoundedMemory) {
  // 600 MiB of NUL bytes and no newline, then more calls: the host may not
  // keep such a line, but it must neither crash nor swallow what follows.
  // The memory limit makes a host that tries to keep it all fail.
  const ShellRun run = Shell("{ head -c 629145600 /dev/zero; printf 'x\\nWAIT\\t0\\n'; } | (" +
                             MemoryLimit(400) + kCli + " --batch 2>/dev/null)");
  EXPECT_EQ(run.signal, 0);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.out, "\n1\n");
}

// The limit is the same whether the line arrives from a file, in reads of
// any size, or from a pipe: a line of 64 MiB is called, one byte more is
// not.
TEST(CliHostileInputTest, TheLineLimitHoldsExactlyFromAFileAndAPipe) {
  const size_t limit = 64 << 20;
  auto wait_line = [](size_t length) {  // "WAIT", TAB, blanks, "5": a valid call
    return "WAIT\t" + std::string(length - 6, ' ') + "5\n";
  };
  // The same with CRLF: the carriage return is no part of the line.
  auto crlf_line = [](size_t length) { return "WAIT\t" + std::string(length - 6, ' ') + "5\r\n"; };
  const std::string input = wait_line(limit) + wait_line(limit + 1) +
                            wait_line(limit + 500 * 1024) + "WAIT\t0\n" + crlf_line(limit) +
                            crlf_line(limit + 1) + wait_line(limit + 1);
  const std::string path = TempFile("limit", input);
  for (const std::string& command :
       {kCli + " --batch < " + path, "cat " + path + " | " + kCli + " --batch"}) {
    const ShellRun run = Shell(command + " 2>/dev/null");
    EXPECT_EQ(run.exit_code, 0) << command;
    EXPECT_EQ(run.out, "1\n\n\n1\n1\n\n\n") << command;
  }
  std::remove(path.c_str());
}

TEST(CliHostileInputTest, StrayBytesEscapesAndLineEnds) {
  struct Case {
    std::string line;  // one batch line with its newline
    std::string answer;
  };
  const std::vector<Case> cases = {
      {"\n", "\n"},                           // no keyword at all
      {"\tWAIT\t0\n", "\n"},                  // an empty first field
      {"\t\t\t\t\t\t\t\t\t\t\t\t\n", "\n"},   // only separators
      {std::string("WA\0IT\t0\n", 8), "\n"},  // a NUL cuts the keyword to WA
      {std::string("\0WAIT\t0\n", 8), "\n"},  //
      {"WAIT\t0\r\n", "1\n"},                 // CRLF
      {"WAIT\t0\r\r\n", "\n"},                // only one CR is a line end
      {"\r\n", "\n"},                         //
      {"SETDECSEP\t\\\n", "\\\\\n"},          // a lone backslash at the end
      {"SETDECSEP\t\\x\n", "\\\\\n"},         // \x with no digits
      {"SETDECSEP\t\\x4\n", "\\\\\n"},        // \x with one digit
      {"SETDECSEP\t\\xZZ\n", "\\\\\n"},       // \x with no hex digits
      {"SETDECSEP\t\\x00\n", "\\\\\n"},       // \x00 is no escape
      {"SETDECSEP\t\\\\x41\n", "\\\\\n"},     // an escaped backslash, then x41
      {"SETDECSEP\t\\x41\n", "A\n"},          //
      {"SETDECSEP\t\\xff\n", "\xff\n"},       // lower-case hex, a high byte
      {"SETDECSEP\t\\x1b\n", "\n"},           // a control byte is no separator
      {"SETDECSEP\t\\n\n", "\n"},             //
      {"SETDECSEP\t\\", "\\\\\n"},            // a backslash and no final newline
      {"SETDECSEP\t.", ".\n"},                // back to "." and no final newline
  };
  // All lines in one run, so each answer also shows the line kept its
  // place; the last case carries no newline, the one before it is run
  // alone for the same reason.
  std::string input;
  std::string expected;
  for (size_t i = 0; i + 2 < cases.size(); ++i) {
    input += cases[i].line;
    expected += cases[i].answer;
  }
  const ShellRun all = Batch(input + cases.back().line);
  EXPECT_EQ(all.exit_code, 0);
  EXPECT_EQ(all.out, expected + cases.back().answer);
  const Case& unterminated = cases[cases.size() - 2];
  EXPECT_EQ(Batch(unterminated.line).out, unterminated.answer);
}

TEST(CliHostileInputTest, RandomBytesGiveOneAnswerLinePerLine) {
  std::mt19937 random(20050826);
  std::string input;
  const char* keywords[] = {"WAIT\t", "SETDECSEP\t", "uptime", "WEEKNO\t", "DIFF\tDAYS\t", ""};
  for (int line = 0; line < 20000; ++line) {
    input += keywords[random() % 6];
    const size_t length = random() % 40;
    for (size_t i = 0; i < length; ++i) {
      // Mostly bytes of every kind; fewer newlines so that lines vary.
      char c = static_cast<char>(random() % 256);
      if (c == '\n' && random() % 4 != 0) c = '\t';
      input += c;
    }
    input += '\n';
  }
  const ShellRun run = Batch(input);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(CountLines(run.out), CountLines(input));
}

// Plain lines take a path of their own, many lines at a time; with
// --explain every line is called alone. Both give the same answers on a
// long input of calls of every shape: valid and failing, escapes in
// arguments and answers, raw NULs, CRLF, empty lines, long answers; read
// from a file and in pieces from a pipe.
TEST(CliHostileInputTest, PlainAndExplainedBatchesAnswerAlike) {
  std::mt19937 random(38590);
  const char* calls[] = {"WEEKNO\t2005\t8\t26",
                         "DIFF\tDAYS\t40591.3418043287\t42786.5104089352",
                         "SETDECSEP\t\\\\",
                         "ENCODEDT\t2005\t8\t26\t13\t45\t30\t250",
                         "SETDECSEP\t.",
                         "DT2ISO\t38590.5732667824",
                         "LEAPYEAR\t2024",
                         "WEEKNO\t2005\t\x38\t26",
                         "WEEKNO\t2005\t8",
                         "NOSUCH\tx",
                         "",
                         "ISO2DT\t2005-08-26T13:45:30.250",
                         "INCTIME\tMONTHS\t3\t2025\t1\t31\t0\t0\t0\t0"};
  std::string input;
  for (int line = 0; line < 60000; ++line) {
    std::string text = calls[random() % std::size(calls)];
    if (random() % 16 == 0) text.insert(random() % (text.size() + 1), 1, '\0');
    if (random() % 16 == 0) text += "\r";
    input += text + "\n";
  }
  const std::string path = TempFile("calls", input);
  const ShellRun plain = Shell(kCli + " --batch < " + path);
  EXPECT_EQ(plain.exit_code, 0);
  EXPECT_EQ(CountLines(plain.out), CountLines(input));
  EXPECT_EQ(Shell(kCli + " --explain --batch < " + path + " 2>/dev/null").out, plain.out);
  EXPECT_EQ(Shell("dd if=" + path + " bs=1000 status=none | " + kCli + " --batch").out, plain.out);
  std::remove(path.c_str());
}

// A big input whose reader stops after the first line.
class ClosedOutputTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string input;
    for (int i = 0; i < 1000000; ++i) input += "WAIT\t0\n";
    big_ = new std::string(TempFile("big", input));
  }
  static void TearDownTestSuite() {
    std::remove(big_->c_str());
    delete big_;
  }
  static std::string* big_;
};
std::string* ClosedOutputTest::big_ = nullptr;

TEST_F(ClosedOutputTest, EndsWithZeroOrTheSigpipeStatus) {
  // The shell reports the host's own status: 0, or 128 + SIGPIPE when
  // the signal ended it. `timeout` turns a hang into status 124.
  const ShellRun run = Shell("timeout 60 " + kCli + " --batch < " + *big_ +
                             " 2>&1 | head -1; echo \"status ${PIPESTATUS[0]}\"");
  EXPECT_TRUE(run.out == "1\nstatus 0\n" || run.out == "1\nstatus 141\n") << run.out;
}

TEST_F(ClosedOutputTest, WithSigpipeIgnoredEndsQuietlyWithZero) {
  const ShellRun run = Shell("trap '' PIPE; timeout 60 " + kCli + " --batch < " + *big_ +
                             " 2>&1 | head -1; echo \"status ${PIPESTATUS[0]}\"");
  EXPECT_EQ(run.out, "1\nstatus 0\n");
}

TEST_F(ClosedOutputTest, AClosedStandardOutputIsAnErrorNotACrash) {
  const ShellRun run = Shell(kCli + " --batch < " + *big_ + " >&- 2>/dev/null; echo \"status $?\"");
  EXPECT_EQ(run.out, "status 1\n");
}

}  // namespace
}  // namespace kalendro
