// The command-line host with ISO 8601: ISO arguments on a single call and
// with --batch --iso, serial answers printed by --iso, and --calendar.
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "child_process.h"

namespace kalendro {
namespace {

using testing::RunKalendro;

// One call's output with TZ=UTC; every output line ends in a newline.
// `answers`: whether the call is to exit with status 0, as one that
// answers does (a failed call exits 1).
std::string RunCli(const std::vector<std::string>& arguments, const std::string& input = "",
                   bool answers = true) {
  const testing::ChildOutput run = RunKalendro("UTC", arguments, input);
  EXPECT_EQ(run.finished, answers) << arguments.front();
  return run.out;
}

struct CallCase {
  std::vector<std::string> arguments;
  std::string answer;
  bool answers = true;  // false for a call that fails
};

TEST(CliIsoTest, IsoArgumentsStandForFieldsAndSerials) {
  const CallCase cases[] = {
      {{"WEEKNO", "2005-08-26"}, "34"},
      {{"WEEKNO", "2005-W34-5"}, "34"},
      {{"DAYOFYEAR", "2004-366"}, "366"},
      {{"ENCODEDT", "2005-08-26T13:45:30.250"}, "38590.5732667824"},
      {{"ENCODEDT", "2005-08-26T12:00+02:00"}, "38590.4166666667"},  // in GMT
      {{"INCTIME", "DAYS", "90", "2026-12-22"}, "46468"},
      {{"JULIAN", "2005-08-26T12:00", "MODIF"}, "53608.5"},  // the option after the fields
      {{"MONTHDAYS", "2004-02-10"}, "29"},
      {{"UNIX", "2005-08-26T14:30:44"}, "1125066644"},
      {{"DIFF", "DAYS", "2004-01-14", "2005-08-26T12:00"}, "590.5"},
      {{"DIFF", "DAYS", "2005-08-26T00:00:00.001", "38590"}, "1.15760485641658E-8"},
      {{"DECODEDT", "1899-12-29T06:00"}, "1899|12|29|6|0|0|0"},
      {{"AGEATDATE", "1970-05-01", "2005-08-26"}, "35"},
      // A number keeps its meaning, and a text that is neither is passed
      // on unchanged (to fail as before).
      {{"WEEKNO", "20050826"}, "", false},
      {{"WEEKNO", "2005", "8", "26"}, "34"},
      {{"DIFF", "DAYS", "38000", "38590.5"}, "590.5"},
      {{"WEEKNO", "2005-13-01"}, "", false},
      {{"DIFF", "DAYS", "2005-02-29", "38590"}, "", false},
      {{"EASTERSUNDAY", "2025-01-01"}, "", false},  // a year alone is no date
      {{"ISO2DT", "2005-08-26"}, "38590"},
  };
  for (const CallCase& c : cases) {
    EXPECT_EQ(RunCli(c.arguments, "", c.answers), c.answer + "\n")
        << c.arguments.front() << " " << c.arguments[1];
  }
}

TEST(CliIsoTest, TodayAndNowStandForTheClock) {
  // Read from the same clock as the empty fields (a midnight between the
  // two runs is the only way these can differ).
  EXPECT_EQ(RunCli({"DAYOFYEAR", "today"}), RunCli({"DAYOFYEAR", "", "", ""}));
  EXPECT_EQ(RunCli({"WEEKNO", "TODAY"}), RunCli({"WEEKNO"}));
  EXPECT_EQ(RunCli({"DIFF", "DAYS", "today", "today"}), "0\n");
  const double since_midnight = std::atof(RunCli({"DIFF", "DAYS", "today", "now"}).c_str());
  EXPECT_GE(since_midnight, 0);
  EXPECT_LT(since_midnight, 1);
}

TEST(CliIsoTest, IsoOptionPrintsSerialAnswersAsIsoText) {
  const CallCase cases[] = {
      {{"--iso", "EASTERSUNDAY", "2025"}, "2025-04-20"},
      {{"--iso", "ENCODEDT", "2005", "8", "26", "13", "45", "30", "250"},
       "2005-08-26T13:45:30.250"},
      {{"--iso", "INCTIME", "DAYS", "90", "2026-12-22"}, "2027-03-22"},
      {{"--iso", "ISO2DT", "2005-08-26T12:00+02:00"}, "2005-08-26T10:00:00"},
      {{"--iso", "ADDWORKDAYS", "2005-08-27T12:00", "1"}, "2005-08-29T12:00:00"},
      {{"--iso", "WEEK1START", "2004"}, "2003-12-29"},
      {{"--iso", "WEEKNO", "2005", "8", "26"}, "34"},  // no serial
      {{"--iso", "DIFF", "DAYS", "38000", "38590.5"}, "590.5"},
      {{"--iso", "ENCODEDATE", "1900", "2", "29"}, "", false},       // empty stays empty
      {{"--iso", "INCTIME", "DAYS", "1", "9999-12-31"}, "2958466"},  // no ISO form
      {{"--iso", "--", "EASTERSUNDAY", "2025"}, "2025-04-20"},
  };
  for (const CallCase& c : cases) {
    EXPECT_EQ(RunCli(c.arguments, "", c.answers), c.answer + "\n") << c.arguments[1];
  }
  // --explain tells why an ISO call failed, with --iso before or after it.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--iso", "--explain", "ENCODEDATE", "1900-02-29"},
        std::vector<std::string>{"--explain", "--iso", "ENCODEDATE", "1900-02-29"}}) {
    const testing::ChildOutput run = RunKalendro("UTC", arguments);
    EXPECT_FALSE(run.finished);  // exit status 1
    EXPECT_EQ(run.out, "\n");
  }
  EXPECT_EQ(RunCli({"--explain", "--iso", "EASTERSUNDAY", "2025"}), "2025-04-20\n");
}

TEST(CliIsoTest, BatchReadsAndWritesIsoOnlyWithTheIsoOption) {
  const std::string input =
      "WEEKNO\t2005-08-26\n"
      "EASTERSUNDAY\t2025\n"
      "WEEKNO\t2005\t8\t26\n"
      "\n"
      "NOSUCH\t2005-08-26\n"
      "SETDECSEP\t,\n"
      "DIFF\tDAYS\t2004-01-14\t2005-08-26T12:00\n"
      "ENCODEDT\t2005-08-26T12:00:00.001\n"
      "DECODEDT\t38590,5\n"
      "SETDECSEP\t.\n";
  EXPECT_EQ(RunCli({"--batch", "--iso"}, input),
            "34\n2025-04-20\n34\n\n\n,\n590,5\n2005-08-26T12:00:00.001\n2005|8|26|12|0|0|0\n.\n");
  // Without it the host calls the library faithfully.
  EXPECT_EQ(RunCli({"--batch"}, input), "\n45767\n34\n\n\n,\n\n\n2005|8|26|12|0|0|0\n.\n");
}

TEST(CliCalendarTest, PrintsAMonthWithWeekNumbersAndFeasts) {
  EXPECT_EQ(RunCli({"--calendar", "2005", "3"}),
            "       March 2005\n"
            " w| Mo Tu We Th Fr Sa Su\n"
            " 9|     1  2  3  4  5  6\n"
            "10|  7  8  9 10 11 12 13\n"
            "11| 14 15 16 17 18 19 20*\n"
            "12| 21 22 23 24 25*26 27*\n"
            "13| 28 29 30 31\n"
            "20* Palm Sunday\n"
            "25* Good Friday\n"
            "27* Easter Sunday\n");
  // Week 53 of the year before, and a year with a week 53 of its own.
  EXPECT_EQ(RunCli({"--calendar", "2021", "1"}),
            "      January 2021\n"
            " w| Mo Tu We Th Fr Sa Su\n"
            "53|              1  2  3\n"
            " 1|  4  5  6  7  8  9 10\n"
            " 2| 11 12 13 14 15 16 17\n"
            " 3| 18 19 20 21 22 23 24\n"
            " 4| 25 26 27 28 29 30 31\n");
  EXPECT_EQ(RunCli({"--calendar", "2026", "11"}),
            "      November 2026\n"
            " w| Mo Tu We Th Fr Sa Su\n"
            "44|                    1\n"
            "45|  2  3  4  5  6  7  8\n"
            "46|  9 10 11 12 13 14 15\n"
            "47| 16 17 18 19 20 21 22\n"
            "48| 23 24 25 26*27 28 29\n"
            "49| 30\n"
            "26* Thanksgiving\n");
}

TEST(CliCalendarTest, PrintsAYearInRowsOfThreeMonths) {
  const std::string year = RunCli({"--calendar", "2005"});
  EXPECT_EQ(year.rfind("                                   2005\n\n", 0), 0u) << year;
  EXPECT_NE(year.find("         January                   February                     March\n"),
            std::string::npos)
      << year;
  EXPECT_NE(
      year.find("53|                 1  2    5|     1  2  3  4  5  6    9|     1  2  3  4  5  6\n"),
      std::string::npos)
      << year;
  EXPECT_NE(year.find(" 5| 31                      9* Ash Wednesday          20* Palm Sunday\n"),
            std::string::npos)
      << year;
  for (const char* feast : {"Ash Wednesday", "Palm Sunday", "Good Friday", "Easter Sunday",
                            "Ascension", "Whit Sunday", "Labor Day", "Thanksgiving"}) {
    EXPECT_NE(year.find(feast), std::string::npos) << feast;
  }
  EXPECT_EQ(year.find('\x1b'), std::string::npos);  // no terminal, no highlight
}

TEST(CliCalendarTest, WrongArgumentsExitTwo) {
  for (const std::vector<std::string>& arguments : {
           std::vector<std::string>{"--calendar", "0"},
           std::vector<std::string>{"--calendar", "10000"},
           std::vector<std::string>{"--calendar", "2005", "13"},
           std::vector<std::string>{"--calendar", "x"},
           std::vector<std::string>{"--calendar", "2005", "1", "1"},
       }) {
    const testing::ChildOutput run = RunKalendro("UTC", arguments);
    EXPECT_FALSE(run.finished) << arguments[1];
    EXPECT_EQ(run.out, "") << arguments[1];
  }
}

// The current month on a terminal: today in reverse video, unless
// NO_COLOR is set.
std::string CalendarOnATerminal(const char* no_color) {
  int terminal = -1;
  const pid_t child = forkpty(&terminal, nullptr, nullptr, nullptr);
  if (child == 0) {
    char* argv[] = {const_cast<char*>(KALENDRO_CLI_PATH), const_cast<char*>("--calendar"), nullptr};
    std::string no_color_entry = std::string("NO_COLOR=") + (no_color ? no_color : "");
    char* envp[] = {const_cast<char*>("TZ=UTC"), no_color ? no_color_entry.data() : nullptr,
                    nullptr};
    execve(argv[0], argv, envp);
    _exit(127);
  }
  if (child < 0) return "forkpty failed";
  std::string out;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(terminal, buffer, sizeof(buffer));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;  // EIO once the child has closed the terminal
    out.append(buffer, static_cast<size_t>(got));
  }
  close(terminal);
  int status = 0;
  waitpid(child, &status, 0);
  return out;
}

TEST(CliCalendarTest, HighlightsTodayOnlyOnATerminalWithoutNoColor) {
  EXPECT_NE(CalendarOnATerminal(nullptr).find("\x1b[7m"), std::string::npos);
  EXPECT_EQ(CalendarOnATerminal("1").find('\x1b'), std::string::npos);
  EXPECT_EQ(RunCli({"--calendar"}).find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace kalendro
