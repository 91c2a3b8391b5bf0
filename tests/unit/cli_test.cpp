// The command-line host as a user runs it: usage, single calls, batch lines.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "keywords/keyword_table.h"
#include "names/date_names.h"
#include "test_support.h"
#include "zone/zone_catalog.h"

namespace kalendro {
namespace {

using ProcessResult = testing::CommandRun;

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs a shell command line, optionally with `input` on standard input;
// standard output and standard error are kept apart.
ProcessResult RunShell(const std::string& command, const std::string& input = "") {
  const testing::ScratchFolder folder;
  const std::string input_file = folder.Path("input");
  const std::string err_file = folder.Path("err");
  {
    std::ofstream file(input_file, std::ios::binary);
    file << input;
  }
  return testing::RunShellLine("(" + command + ") < " + input_file + " 2> " + err_file, err_file);
}

const std::string kCli = KALENDRO_CLI_PATH;

TEST(CliTest, UsageErrorsExitTwoAndSayWhatIsWrong) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "no keyword given"},
      {" --nonsense WEEKNO", "unknown option '--nonsense'; 'kalendro --help' lists the options"},
      {" -x", "unknown option '-x'"},
      {" --batch WEEKNO extra", "--batch takes at most a keyword"},
      {" --batch WEKNO", "--batch: WEKNO is not a keyword; did you mean WEEKNO?"},
      {" --explain", "no keyword given"},
      {" --explain --", "no keyword given"},
      {" --separator", "--separator needs a character"},
      {" --separator ,, WEEKNO", "--separator takes one character"},
      {" --version extra", "--version takes no arguments"},
  };
  for (const auto& [arguments, message] : cases) {
    const ProcessResult run = RunShell(kCli + arguments);
    EXPECT_EQ(run.status, 2) << arguments;
    EXPECT_EQ(run.out, "") << arguments;
    EXPECT_NE(run.err.find("kalendro: " + message), std::string::npos) << arguments << run.err;
  }
}

TEST(CliTest, OptionsComeInAnyOrderBeforeTheKeywordAndDashDashEndsThem) {
  const std::pair<std::string, std::string> cases[] = {
      {" -- WEEKNO 2005 8 26", "34\n"},
      {" --explain -- WEEKNO 2005 8 26", "34\n"},
      {" --separator , -- DECODETIME 38590,5", "12|0|0|0\n"},
      {" --separator=, --explain DECODETIME 38590,5", "12|0|0|0\n"},
      {" --separator . DECODETIME 38590.5", "12|0|0|0\n"},
      {" --separator , ENCODEDT 2005 8 26 12 0 0 0", "38590,5\n"},
      {" DIFF DAYS -1 --explain", "\n"},  // after the keyword, all are arguments
      {" -- --help", "\n"},               // a keyword, though not one of the table
  };
  for (const auto& [arguments, answer] : cases) {
    EXPECT_EQ(RunShell(kCli + arguments).out, answer) << arguments;
  }
}

// --help lists the keywords by family, one a line, and says how to learn
// more; --help options lists the options.
TEST(CliTest, HelpListsEveryKeywordAndTheOptionsHelpEveryOption) {
  for (const char* help : {" --help", " -h", " --explain -h"}) {
    const ProcessResult run = RunShell(kCli + help);
    EXPECT_EQ(run.status, 0);
    for (const KeywordEntry& entry : KeywordTable()) {
      EXPECT_NE(run.out.find(std::string("\n  ").append(entry.keyword).append(" ")),
                std::string::npos)
          << entry.keyword;
    }
    for (const FamilyName& family : kFamilyNames) {
      EXPECT_NE(run.out.find(std::string("\n").append(family.heading).append(":\n")),
                std::string::npos)
          << family.heading;
    }
    for (const char* more : {"--help KEYWORD", "--help WORD", "--help options"}) {
      EXPECT_NE(run.out.find(more), std::string::npos) << more;
    }
    // The list fits a terminal of 80 columns.
    for (size_t start = run.out.find("by family:"); start < run.out.size();) {
      const size_t end = run.out.find('\n', start);
      EXPECT_LE(end - start, 79u) << run.out.substr(start, end - start);
      start = end + 1;
    }
  }
  for (const char* help : {" --help options", " -h OPTIONS"}) {
    const ProcessResult run = RunShell(kCli + help);
    EXPECT_EQ(run.status, 0);
    for (const char* option : {"-h, --help", "-V, --version", "--explain", "--batch",
                               "--separator C", "--  ", "The format of --list-keywords"}) {
      EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
  }
  for (const char* version : {" --version", " -V"}) {
    const ProcessResult run = RunShell(kCli + version);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "kalendro " KALENDRO_VERSION_TEXT "\n");
  }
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
           "kalendro --iso INCTIME MONTHS 1 2005-01-31T12:00\n    -> 2005-02-28T12:00:00\n",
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

  // What the reference says beyond the record: what the keyword is for,
  // how it fails and what is worth knowing.
  const ProcessResult gmt_local = RunShell(kCli + " --help gmt-local");
  for (const char* part :
       {"\n  A moment converted from GMT to local time", "\nFails: When the serial is empty",
        "\nWorth knowing: The offset is the one in effect now"}) {
    EXPECT_NE(gmt_local.out.find(part), std::string::npos) << part << "\nin:\n" << gmt_local.out;
  }
}

// --help WORD for a word that is no keyword names the keywords whose
// names or summaries say it, and the nearest words when none does.
TEST(CliTest, HelpOnAWordNamesTheKeywordsOnIt) {
  const struct {
    const char* topic;
    std::vector<std::string_view> keywords;
  } kTopics[] = {
      {"age", {"AGEATDATE"}},
      {"'working days'", {"WORKDAYS", "ADDWORKDAYS", "NETWORKDAYS", "WORKDAY"}},
      {"EASTER",
       {"EASTERSUNDAY", "GOODFRIDAY", "ASHWDAY", "PALMSUNDAY", "ASCENSION", "WHITSUNDAY"}},
      {"'Unix time'", {"UNIX", "UNIX2DT"}},
  };
  for (const auto& topic : kTopics) {
    const ProcessResult run = RunShell(kCli + " --help " + topic.topic);
    EXPECT_EQ(run.status, 0) << topic.topic;
    std::vector<std::string_view> named;
    for (const KeywordEntry& entry : KeywordTable()) {
      if (run.out.find(std::string("\n  ").append(entry.keyword).append(" ")) !=
          std::string::npos) {
        named.push_back(entry.keyword);
      }
    }
    EXPECT_EQ(named, topic.keywords) << topic.topic << ":\n" << run.out;
  }
  const struct {
    const char* topic;
    const char* nearest;
  } kMisspelt[] = {
      {"eastr", "nearest words: east, easter\n"},
      {"'workng days'", "nearest words: working\n"},
      {"xyzzy", "described by 'xyzzy'\n"},
  };
  for (const auto& misspelt : kMisspelt) {
    const ProcessResult run = RunShell(kCli + " --help " + misspelt.topic);
    EXPECT_EQ(run.status, 2) << misspelt.topic;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(misspelt.nearest), std::string::npos) << run.err;
  }
}

// A false answer is an empty line with status 0; a failure is an empty
// line too, but exits 1 and says why.
TEST(CliTest, OneCallPrintsTheAnswerAndExitsZeroUnlessItFailed) {
  EXPECT_EQ(RunShell(kCli + " SETDECSEP ,").out, ",\n");
  const ProcessResult failed = RunShell(kCli + " WAIT x");
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out, "\n");
  EXPECT_EQ(failed.err, "kalendro: WAIT failed: 'x' is not a valid integer value\n");
  const ProcessResult false_answer = RunShell(kCli + " LEAPYEAR 2023");
  EXPECT_EQ(false_answer.status, 0);
  EXPECT_EQ(false_answer.out, "\n");
  EXPECT_EQ(false_answer.err, "");
  EXPECT_EQ(RunShell(kCli + " wait").out, "1\n");  // the missing argument is empty
}

// A call's command line, and what it prints on standard output and
// standard error, and its exit status.
struct CallReportCase {
  std::string arguments;
  std::string out;
  std::string err;
  int status;
};

void ExpectCallReports(std::span<const CallReportCase> cases, const std::string& before = "") {
  for (const CallReportCase& c : cases) {
    const ProcessResult run = RunShell(before + kCli + " " + c.arguments);
    EXPECT_EQ(run.out, c.out) << c.arguments;
    EXPECT_EQ(run.err, c.err) << c.arguments;
    EXPECT_EQ(run.status, c.status) << c.arguments;
  }
}

// Without --explain a single call reports as a Unix tool does: a failure
// or an unknown keyword on standard error with status 1, the notes as
// warnings with status 0; -q says nothing and keeps the status.
TEST(CliTest, FailuresAreErrorsAndNotesWarningsUnlessQuiet) {
  const CallReportCase cases[] = {
      {"WEEKNO 2005 8 26", "34\n", "", 0},
      {"LEAPYEAR 2023", "\n", "", 0},
      {"ENCODEDATE 1900 2 29", "\n",
       "kalendro: ENCODEDATE failed: '1900-02-29' is not a valid date\n", 1},
      {"LEAPYAER 2024", "\n", "kalendro: LEAPYAER is not a keyword; did you mean LEAPYEAR?\n", 1},
      {"LEAPYEAR 2024 5", "1\n", "kalendro: warning: LEAPYEAR draws 1 argument; not used: '5'\n",
       0},
      {"INCTIME DAY 5 2025 1 1", "45658\n",
       "kalendro: warning: DAY is not a unit of INCTIME (MONTHS, WEEKS, DAYS, HOURS, MINS, SECS, "
       "MSECS); the date is answered unchanged\n",
       0},
      {"WEEKDAY 2005 8 26 SUN2", "5\n",
       "kalendro: warning: SUN2 is not an option of WEEKDAY (SUN1); the weekday is counted from "
       "Monday\n",
       0},
      {"ISDAYOFWEEK 38590 FRI", "\n",
       "kalendro: warning: FRI is not a day name of ISDAYOFWEEK (MONDAY, TUESDAY, WEDNESDAY, "
       "THURSDAY, FRIDAY, SATURDAY, SUNDAY); the answer is false\n",
       0},
      {"LEAPYEAR 67560", "1\n",
       "kalendro: warning: the year 67560 is read as 2024, its low 16 bits\n", 0},
      // Warnings first, then the failure.
      {"ENCODEDATE 67560 2 30", "\n",
       "kalendro: warning: the year 67560 is read as 2024, its low 16 bits\n"
       "kalendro: ENCODEDATE failed: '2024-02-30' is not a valid date\n",
       1},
      // -q and --quiet: the same answers and statuses, nothing said.
      {"-q ENCODEDATE 1900 2 29", "\n", "", 1},
      {"--quiet LEAPYAER 2024", "\n", "", 1},
      {"-q LEAPYEAR 2024 5", "1\n", "", 0},
      {"--quiet LEAPYEAR 67560", "1\n", "", 0},
      {"-q --iso EASTERSUNDAY 2025", "2025-04-20\n", "", 0},
      // --explain keeps its notes as they were, without "warning: ".
      {"--explain LEAPYEAR 2024 5", "1\n", "kalendro: LEAPYEAR draws 1 argument; not used: '5'\n",
       0},
  };
  ExpectCallReports(cases);
  // One of -q and --explain; neither goes with --calendar.
  for (const char* wrong :
       {" -q --explain WEEKNO", " --explain --quiet WEEKNO", " -q --calendar"}) {
    const ProcessResult run = RunShell(kCli + wrong);
    EXPECT_EQ(run.status, 2) << wrong;
    EXPECT_EQ(run.out, "") << wrong;
  }
}

// The messages name the argument and the form it should have.
TEST(CliTest, MessagesNameTheArgumentAndTheExpectedForm) {
  const CallReportCase cases[] = {
      // Arguments the call needed and the command line did not give.
      {"WEEKNO 2027 3", "\n", "kalendro: WEEKNO needs year month day; day is missing\n", 1},
      {"WEEKNO 2027", "\n", "kalendro: WEEKNO needs year month day; month and day are missing\n",
       1},
      {"DIFF DAYS 1", "\n", "kalendro: DIFF needs unit serial1 serial2; serial2 is missing\n", 1},
      {"UNIX2DT", "\n", "kalendro: UNIX2DT needs unix-seconds; unix-seconds is missing\n", 1},
      {"INCTIME DAYS 1 2026", "\n",
       "kalendro: INCTIME needs unit count year month day [hour minute second millisecond]; month "
       "and day are missing\n",
       1},
      {"NTHDAY 2027 5 1", "\n",
       "kalendro: NTHDAY needs year month weekday occurrence; occurrence is missing\n", 1},
      // An empty argument given is no missing one; nor is a time field
      // left out where the date fails.
      {"WEEKNO 2027 3 ''", "\n", "kalendro: WEEKNO failed: '2027-03-00' is not a valid date\n", 1},
      {"ENCODEDT 2027 2 30", "\n",
       "kalendro: ENCODEDT failed: '2027-02-30 00:00:00.000' is not a valid date and time\n", 1},
      // A number of eight digits is a year, which says so.
      {"WEEKDAY 20261231", "\n",
       "kalendro: warning: the year 20261231 is read as 10607, its low 16 bits\n"
       "kalendro: WEEKDAY needs year month day [option]; month and day are missing (20261231 is a "
       "number here, the year; for the date write 2026-12-31)\n",
       1},
      // Dates in another form or order where an ISO date or a serial is
      // read.
      {"WEEKNO 31/12/2026", "\n",
       "kalendro: WEEKNO failed: '31/12/2026' is no date: write 2026-12-31 (ISO 8601), or read it "
       "with PARSEDT\n",
       1},
      {"WEEKNO 12/31/2026", "\n",
       "kalendro: WEEKNO failed: '12/31/2026' is no date: write 2026-12-31 (ISO 8601), or read it "
       "with PARSEDT\n",
       1},
      {"DECODEDATE 26.08.2005", "\n",
       "kalendro: DECODEDATE failed: '26.08.2005' is no date: write 2005-08-26 (ISO 8601), or read "
       "it with PARSEDT\n",
       1},
      {"WEEKNO 2026/12/31", "\n",
       "kalendro: WEEKNO failed: '2026/12/31' is no date: write 2026-12-31 (ISO 8601), or read it "
       "with PARSEDT\n",
       1},
      {"DIFF DAYS 38000 01/02/2026", "\n",
       "kalendro: DIFF failed: '01/02/2026' is no date: write 2026-02-01 or 2026-01-02 (ISO 8601), "
       "or read it with PARSEDT\n",
       1},
      {"WEEKNO 'Dec 31, 2026'", "\n",
       "kalendro: WEEKNO failed: 'Dec 31, 2026' is no date: write 2026-12-31 (ISO 8601), or read "
       "it with PARSEDT\n",
       1},
      {"WEEKNO 31.12.26", "\n",
       "kalendro: WEEKNO failed: '31.12.26' is no date: write it as YYYY-MM-DD (ISO 8601), or read "
       "it with PARSEDT\n",
       1},
      {"ISO2DT 31/12/2026", "\n",
       "kalendro: ISO2DT failed: '31/12/2026' is no date: write 2026-12-31 (ISO 8601), or read it "
       "with PARSEDT\n",
       1},
      // Only for the argument that failed: here it is the one before.
      {"AGEATDATE x 31/12/2026", "\n",
       "kalendro: AGEATDATE failed: 'x' is not a valid floating point value\n", 1},
      // In a place that reads no date, the library's words stand.
      {"WAIT 31/12/2026", "\n",
       "kalendro: WAIT failed: '31/12/2026' is not a valid integer value\n", 1},
      {"DECODETIME x", "\n",
       "kalendro: DECODETIME failed: 'x' is not a valid floating point value\n", 1},
      // ISO dates whose fields make no date.
      {"WEEKNO 2027-02-30", "\n", "kalendro: WEEKNO failed: '2027-02-30' is not a valid date\n", 1},
      {"DIFF DAYS 2027-02-29 38000", "\n",
       "kalendro: DIFF failed: '2027-02-29' is not a valid date\n", 1},
      {"ENCODEDT 2027-02-28T25:00", "\n",
       "kalendro: ENCODEDT failed: '2027-02-28T25:00' is not a valid date and time\n", 1},
      {"ISO2DT 2027-W54-1", "\n", "kalendro: ISO2DT failed: '2027-W54-1' is not a valid date\n", 1},
      // A dotted number under a comma separator, and the other way round.
      {"--separator , DECODETIME 38590.5", "\n",
       "kalendro: DECODETIME failed: '38590.5' is no number while the decimal separator is ','; "
       "--separator . changes it\n",
       1},
      {"DIFF DAYS 1,5 2", "\n",
       "kalendro: DIFF failed: '1,5' is no number while the decimal separator is '.'; --separator "
       ", changes it\n",
       1},
      // Every field read through its low 16 bits.
      {"NTHDAY 2027 5 1 -1", "\n",
       "kalendro: warning: the occurrence -1 is read as 65535, its low 16 bits\n"
       "kalendro: NTHDAY failed: year 2027, month 5, weekday 1, occurrence 65535 is no day of that "
       "month\n",
       1},
      {"NTHDAY 2027 5 65537 1", "46510\n",
       "kalendro: warning: the weekday 65537 is read as 1, its low 16 bits\n", 0},
      {"WEEKNO 2027 65539 1", "9\n",
       "kalendro: warning: the month 65539 is read as 3, its low 16 bits\n", 0},
      {"ENCODEDT 2027 1 1 65548 0 0 0", "46388.5\n",
       "kalendro: warning: the hour 65548 is read as 12, its low 16 bits\n", 0},
      {"MONTHDAYS 67563 2", "28\n",
       "kalendro: warning: the year 67563 is read as 2027, its low 16 bits\n", 0},
      // Unknown keywords: common names, parts of keywords, and the words
      // that are arguments.
      {"EASTER 2027", "\n", "kalendro: EASTER is not a keyword; did you mean EASTERSUNDAY?\n", 1},
      {"ADDDAYS 1", "\n", "kalendro: ADDDAYS is not a keyword; did you mean INCTIME?\n", 1},
      {"datediff", "\n", "kalendro: datediff is not a keyword; did you mean DIFF?\n", 1},
      {"ISLEAPYEAR 2024", "\n", "kalendro: ISLEAPYEAR is not a keyword; did you mean LEAPYEAR?\n",
       1},
      {"Sunday", "\n",
       "kalendro: Sunday is not a keyword; did you mean EASTERSUNDAY, PALMSUNDAY or WHITSUNDAY?\n",
       1},
      {"today", "\n",
       "kalendro: today is an argument, not a keyword: it stands for today's date where a keyword "
       "takes a date or a serial, as in 'kalendro WEEKNO today'\n",
       1},
      {"NOW", "\n",
       "kalendro: NOW is an argument, not a keyword: it stands for the moment now where a keyword "
       "takes a date or a serial, as in 'kalendro UNIX now'; GMTCURRENT answers now in GMT\n",
       1},
  };
  ExpectCallReports(cases);
}

// `now` stands for the current moment as the keyword reads moments: in
// GMT for UNIX, so that it answers what `date +%s` does in any zone.
TEST(CliTest, NowIsTheMomentAsTheKeywordReadsIt) {
  for (const char* zone : {"Europe/Berlin", "America/New_York", "Asia/Kolkata", "UTC"}) {
    const std::string tz = std::string("TZ=") + zone + " ";
    const long long before = static_cast<long long>(time(nullptr));
    const ProcessResult unix_now = RunShell(tz + kCli + " UNIX now");
    const long long after = static_cast<long long>(time(nullptr));
    EXPECT_EQ(unix_now.status, 0) << zone;
    const long long seconds = std::atoll(unix_now.out.c_str());
    EXPECT_GE(seconds, before - 1) << zone;  // UNIX rounds to the nearest second
    EXPECT_LE(seconds, after + 1) << zone;
    // GMT places read GMT's now, local places the local clock's, and
    // ZONE2GMT the named zone's wall time: every moment below is now.
    // The library's own GMT now, as a serial.
    const double gmt = std::atof(RunShell(tz + kCli + " GMTCURRENT").out.c_str());
    const std::string places[] = {
        "GMT2ZONE now UTC",
        "GMT-LOCAL now 2GMT",
        "ZONE2GMT now America/Chicago",
        "ZONE2GMT now " + std::string(zone),
        "ZONE2ZONE now Asia/Tokyo UTC",
        "DIFF DAYS 1 now",  // the local moment, less a day
    };
    for (const std::string& call : places) {
      const ProcessResult run = RunShell(tz + kCli + " " + call);
      EXPECT_EQ(run.status, 0) << zone << " " << call;
      double value = std::atof(run.out.c_str());
      if (call.starts_with("DIFF")) {
        // DIFF's serial is local time: back to GMT through GMT-LOCAL.
        const ProcessResult gmt_of_local =
            RunShell(tz + kCli + " GMT-LOCAL " + std::to_string(value + 1) + " 2GMT");
        value = std::atof(gmt_of_local.out.c_str());
      }
      EXPECT_NEAR(value, gmt, 2.0 / 86400) << zone << " " << call;
    }
    // JULIAN's Julian Date is of Universal Time.
    const double julian = std::atof(RunShell(tz + kCli + " JULIAN now").out.c_str());
    EXPECT_NEAR(julian, gmt + 2415018.5, 2.0 / 86400) << zone;
    // today in a GMT place is GMT's date.
    const long long midnight = std::atoll(RunShell(tz + kCli + " UNIX today").out.c_str());
    EXPECT_EQ(midnight % 86400, 0) << zone;
    EXPECT_LE(seconds - midnight, 86400 + 1) << zone;
  }
}

// What --explain says, from the library's own notes: the answer is printed
// as always, the reasons go to standard error.
struct ExplainCase {
  std::string arguments;
  std::string answer;
  std::string err;
  int status;
};

TEST(CliTest, ExplainNamesTheMistake) {
  const ExplainCase cases[] = {
      {"WAIT x", "", "kalendro: WAIT failed: 'x' is not a valid integer value\n", 1},
      {"LEAPYAER 2024", "", "kalendro: LEAPYAER is not a keyword; did you mean LEAPYEAR?\n", 1},
      {"LEAPYEAR 2023", "", "", 0},  // a false answer: nothing went wrong
      {"INCTIME DAY 5 2025 1 1", "45658",
       "kalendro: DAY is not a unit of INCTIME (MONTHS, WEEKS, DAYS, HOURS, MINS, SECS, MSECS); "
       "the date is answered unchanged\n",
       0},
      {"LEAPYEAR 67560", "1", "kalendro: the year 67560 is read as 2024, its low 16 bits\n", 0},
      {"ENCODEDT 2025 2 30 10 0 0 99999", "",
       "kalendro: the millisecond 99999 is read as 34463, its low 16 bits\n"
       "kalendro: ENCODEDT failed: '2025-02-30 10:00:00.99999' is not a valid date and time\n",
       1},
      {"WEEKNO 2005 8 26 9", "34", "kalendro: WEEKNO draws 3 arguments; not used: '9'\n", 0},
  };
  for (const ExplainCase& c : cases) {
    // The German locale's separator must not change any of it.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
      const ProcessResult run =
          RunShell("LC_ALL=" + std::string(locale) + " " + kCli + " --explain " + c.arguments);
      EXPECT_EQ(run.out, c.answer + "\n") << c.arguments;
      EXPECT_EQ(run.err, c.err) << c.arguments;
      EXPECT_EQ(run.status, c.status) << c.arguments;
    }
  }
}

TEST(CliTest, TheSeparatorStartsAsTheLocalesAndSeparatorForcesOne) {
  const std::string german = "LC_ALL=de_DE.UTF-8 " + kCli;
  EXPECT_EQ(RunShell(german + " ENCODEDT 2005 8 26 12 0 0 0").out, "38590,5\n");
  const ProcessResult point = RunShell(german + " --explain DECODETIME 38590.5");
  EXPECT_EQ(point.status, 1);
  EXPECT_EQ(point.err,
            "kalendro: DECODETIME failed: '38590.5' is no number while the decimal separator is "
            "','; --separator . changes it\n");
  EXPECT_EQ(RunShell(german + " --separator . DECODETIME 38590.5").out, "12|0|0|0\n");
  EXPECT_EQ(RunShell(german + " --separator . ENCODEDT 2005 8 26 12 0 0 0").out, "38590.5\n");
  EXPECT_EQ(RunShell(german + " --separator . --batch", "ENCODEDT\t2005\t8\t26\t12\n").out,
            "38590.5\n");
}

TEST(CliTest, WithoutExplainNotesAreWarnings) {
  const ProcessResult unused = RunShell(kCli + " LEAPYEAR 2024 5");
  EXPECT_EQ(unused.out, "1\n");
  EXPECT_EQ(unused.err, "kalendro: warning: LEAPYEAR draws 1 argument; not used: '5'\n");
  EXPECT_EQ(unused.status, 0);
  const ProcessResult unit = RunShell(kCli + " INCTIME DAY 5 2025 1 1");
  EXPECT_EQ(unit.out, "45658\n");
  EXPECT_EQ(unit.err,
            "kalendro: warning: DAY is not a unit of INCTIME (MONTHS, WEEKS, DAYS, HOURS, MINS, "
            "SECS, MSECS); the date is answered unchanged\n");
  EXPECT_EQ(unit.status, 0);
}

TEST(CliTest, BatchExplainNamesEachLineThatFailedOrDrewANote) {
  const std::string input =
      "WEEKNO\t2005\t8\t26\n"
      "LEAPYAER\t2024\n"
      "DIFF\tDAY\t1\t2\n"
      "ENCODEDATE\t1900\t2\t29\n"
      "DECODETIME\t38590,5";  // the last line, without its newline
  for (const char* locale : {"C", "de_DE.UTF-8"}) {
    const ProcessResult run = RunShell(
        "LC_ALL=" + std::string(locale) + " " + kCli + " --separator , --batch --explain", input);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "34\n\n0\n\n12|0|0|0\n");
    EXPECT_EQ(run.err,
              "line 2: LEAPYAER is not a keyword; did you mean LEAPYEAR?\n"
              "line 3: DAY is not a unit of DIFF (YEARS, MONTHS, WEEKS, DAYS, HOURS, MINS, SECS, "
              "MSECS); the answer is 0\n"
              "line 4: ENCODEDATE failed: '1900-02-29' is not a valid date\n");
  }
  // Without --explain the batch says nothing, and a failed line is no
  // failure of the stream.
  const ProcessResult silent = RunShell(kCli + " --batch", input);
  EXPECT_EQ(silent.err, "");
  EXPECT_EQ(silent.status, 0);
  const ProcessResult quiet = RunShell(kCli + " --batch -q", input);
  EXPECT_EQ(quiet.err, "");
  EXPECT_EQ(quiet.status, 0);
  // A line that lacks arguments says so, as a single call does.
  EXPECT_EQ(RunShell(kCli + " --batch --explain", "WEEKNO\t2027\t3\nWEEKNO\t2027\t3\t1\n").err,
            "line 1: WEEKNO needs year month day; day is missing\n");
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
  const std::string modes[] = {
      "--help",  "--version",         "WEEKNO 2005 8 26", "--explain WEEKNO 2005 8 26",
      "--batch", "--calendar 2005 3", "--calendar 2005",  "--zones"};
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

// A reader that has gone away ends every mode quietly with status 0, also
// when the program ignores SIGPIPE and so sees its writes fail (EPIPE): the
// pipe's reading end is closed before the program starts.
TEST(CliTest, EveryModeEndsQuietlyWhenTheReaderHasGone) {
  const std::vector<std::vector<std::string>> modes = {{"WEEKNO", "2005", "8", "26"},
                                                       {"--help"},
                                                       {"--batch"},
                                                       {"--calendar", "2005", "3"},
                                                       {"--calendar", "2005"}};
  for (const std::vector<std::string>& mode : modes) {
    const testing::ScratchFolder folder;
    const std::string err_path = folder.Path("err");
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[0]);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      signal(SIGPIPE, SIG_IGN);
      dup2(ends[1], STDOUT_FILENO);
      const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(err, STDERR_FILENO);
      const int null_input = open("/dev/null", O_RDONLY);
      dup2(null_input, STDIN_FILENO);
      std::vector<char*> argv = {const_cast<char*>(kCli.c_str())};
      for (const std::string& word : mode) argv.push_back(const_cast<char*>(word.c_str()));
      argv.push_back(nullptr);
      execv(kCli.c_str(), argv.data());
      _exit(127);
    }
    close(ends[1]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << mode.front() << " " << status;
    EXPECT_EQ(ReadFile(err_path), "") << mode.front();
  }
}

// --iso writes the keyword's serial answer through DT2ISO, but the
// failure and the notes reported are the keyword's own: a serial that
// DT2ISO cannot write prints as the number, with no failure.
TEST(CliTest, IsoKeepsTheKeywordsOwnFailureAndNotes) {
  const ProcessResult far = RunShell(kCli + " --iso --explain UNIX2DT 999999999999");
  EXPECT_EQ(far.out, "11599643.0740625\n");
  EXPECT_EQ(far.err, "");
  EXPECT_EQ(far.status, 0);
  const ProcessResult noted = RunShell(kCli + " --iso --explain ENCODEDT 67541 8 26 1 2 3 4");
  EXPECT_EQ(noted.out, "2005-08-26T01:02:03.004\n");
  EXPECT_EQ(noted.err, "kalendro: the year 67541 is read as 2005, its low 16 bits\n");
  EXPECT_EQ(noted.status, 0);
  const std::string input =
      "WEEKNO\t2005\t8\t26\t12\n"
      "INCTIME\tDAY\t5\t2025\t1\t1\t0\t0\t0\t0\n"
      "LEAPYEAR\t67560\n"
      "UNIX2DT\t999999999999\n"
      "ENCODEDT\t67541\t8\t26\t1\t2\t3\t4\n"
      "WEEKDAY\t2005\t8\t26\tSUN2\n";
  const ProcessResult batch = RunShell(kCli + " --batch --iso --explain", input);
  EXPECT_EQ(batch.out, "34\n2025-01-01\n1\n11599643.0740625\n2005-08-26T01:02:03.004\n5\n");
  EXPECT_EQ(batch.err,
            "line 1: WEEKNO draws 3 arguments; not used: '12'\n"
            "line 2: DAY is not a unit of INCTIME (MONTHS, WEEKS, DAYS, HOURS, MINS, SECS, "
            "MSECS); the date is answered unchanged\n"
            "line 3: the year 67560 is read as 2024, its low 16 bits\n"
            "line 5: the year 67541 is read as 2005, its low 16 bits\n"
            "line 6: SUN2 is not an option of WEEKDAY (SUN1); the weekday is counted from "
            "Monday\n");
  EXPECT_EQ(batch.status, 0);
}

// A note quotes the bytes of an argument with the batch's escapes: it
// stays one line, and holds no control byte to forge a line or reach the
// terminal.
TEST(CliTest, NotesEscapeTheBytesOfArguments) {
  const std::string input =
      "X\\nline 9: forged\\x1b[31m\t1\n"
      "WEEKNO\t2005\t8\t26\ta\\tb\\\\c\x7f\n"
      "DIFF\tD\\rAY\t1\t2\n";
  const ProcessResult run = RunShell(kCli + " --batch --explain", input);
  EXPECT_EQ(run.err,
            "line 1: X\\nline 9: forged\\x1B[31m is not a keyword\n"
            "line 2: WEEKNO draws 3 arguments; not used: 'a\\tb\\\\c\\x7F'\n"
            "line 3: D\\rAY is not a unit of DIFF (YEARS, MONTHS, WEEKS, DAYS, HOURS, MINS, SECS, "
            "MSECS); the answer is 0\n");
}

TEST(CliTest, ZonesListsTheNamesThatBeginWithThePrefix) {
  const ProcessResult berlin = RunShell(kCli + " --zones europe/b");
  EXPECT_EQ(berlin.out,
            "Europe/Belfast\nEurope/Belgrade\nEurope/Berlin\nEurope/Bratislava\n"
            "Europe/Brussels\nEurope/Bucharest\nEurope/Budapest\nEurope/Busingen\n");
  EXPECT_EQ(berlin.status, 0);
  // Windows names after the tz names, each with the zone it stands for.
  EXPECT_EQ(RunShell(kCli + " --zones 'w. europe'").out,
            "W. Europe Standard Time\tEurope/Berlin\n");
  const ProcessResult none = RunShell(kCli + " --zones Mars/");
  EXPECT_EQ(none.out, "");
  EXPECT_EQ(none.status, 0);
  const ProcessResult all = RunShell(kCli + " --zones");
  EXPECT_EQ(static_cast<size_t>(std::count(all.out.begin(), all.out.end(), '\n')),
            ZoneName::Count());
  EXPECT_EQ(RunShell(kCli + " --zones Europe America").status, 2);
}

// The zone data and the host's zone come from the environment: TZDIR's
// data when it names its version, the built-in copy with
// KALENDRO_TZDATA=embedded; the zone TZ names.
TEST(CliTest, ZoneDataAndTheLocalZoneFollowTheEnvironment) {
  const testing::ScratchFolder folder;
  ASSERT_FALSE(folder.path().empty());
  std::filesystem::create_directories(folder.Path("Europe"));
  std::ofstream(folder.Path("tzdata.zi")) << "# version 2031a\n";
  {
    // Tokyo's rules under Berlin's name show which data answers.
    const std::span<const unsigned char> tokyo = FindZoneName("Asia/Tokyo")->zone().tzif();
    std::ofstream(folder.Path("Europe/Berlin"), std::ios::binary)
        .write(reinterpret_cast<const char*>(tokyo.data()),
               static_cast<std::streamsize>(tokyo.size()));
  }
  const std::string tzdir = "TZDIR=" + folder.path() + " ";
  EXPECT_EQ(RunShell(tzdir + kCli + " ZONEVERSION").out, "2031a\n");
  EXPECT_EQ(RunShell(tzdir + kCli + " ZONEOFFSET 46037.5 Europe/Berlin").out, "32400\n");
  EXPECT_EQ(RunShell(tzdir + kCli + " ZONEOFFSET 46037.5 Asia/Kolkata").out, "19800\n")
      << "a zone the system's data lacks answers from the built-in copy";
  const std::string embedded = "KALENDRO_TZDATA=embedded " + tzdir;
  EXPECT_EQ(RunShell(embedded + kCli + " ZONEVERSION").out, std::string(ZoneDataVersion()) + "\n");
  EXPECT_EQ(RunShell(embedded + kCli + " ZONEOFFSET 46037.5 Europe/Berlin").out, "3600\n");

  EXPECT_EQ(RunShell("TZ=:europe/berlin " + kCli + " LOCALZONE").out, "Europe/Berlin\n");
  EXPECT_EQ(RunShell("TZ=/usr/share/zoneinfo/US/Eastern " + kCli + " LOCALZONE").out,
            "US/Eastern\n");
  EXPECT_EQ(RunShell("TZ=CET-1CEST,M3.5.0,M10.5.0/3 " + kCli + " LOCALZONE").out, "\n");
}

TEST(CliTest, ExplainNamesTheNearestZoneNames) {
  const ProcessResult run = RunShell(kCli + " --explain ZONEOFFSET now berlin");
  EXPECT_EQ(run.err,
            "kalendro: ZONEOFFSET failed: 'berlin' is no zone name and no POSIX TZ rule; did you "
            "mean Europe/Berlin?\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(RunShell(kCli + " --explain ZONE2GMT 2026-03-29T02:30 Europe/Berlin REJECT").err,
            "kalendro: ZONE2GMT failed: the local time never occurs in the zone\n");
}

// --format writes every serial answer through FORMATDT (other answers as
// they are), in one call and in a batch, where it reads ISO arguments as
// --iso does; a pattern or language FORMATDT refuses is wrong usage, said
// once before any call.
TEST(CliTest, FormatWritesSerialAnswersThroughFormatdt) {
  const ProcessResult easter = RunShell(kCli + " --format '%A %-d %B %Y' EASTERSUNDAY 2027");
  EXPECT_EQ(easter.out, "Sunday 28 March 2027\n");
  EXPECT_EQ(easter.status, 0);
  EXPECT_EQ(RunShell(kCli + " --lang=de --format='%-d. %B' EASTERSUNDAY 2027").out, "28. März\n");
  EXPECT_EQ(RunShell(kCli + " --format %F WEEKNO 2005 8 26").out, "34\n");
  EXPECT_EQ(RunShell(kCli + " --format %F ENCODEDATE 2005 2 30").out, "\n");
  const ProcessResult batch = RunShell(kCli + " --batch --format '%d.%m.%Y' --lang fr",
                                       "EASTERSUNDAY\t2027\nINCTIME\tDAYS\t1\t2026-12-31\n"
                                       "LEAPYEAR\t2024\n");
  EXPECT_EQ(batch.out, "28.03.2027\n01.01.2027\n1\n");
  EXPECT_EQ(batch.status, 0);

  for (const char* wrong :
       {" --format '%Q' WEEKNO 2005 8 26", " --format %F --lang xx WEEKNO",
        " --lang de WEEKNO 2005 8 26", " --iso --format %F WEEKNO", " --format"}) {
    const ProcessResult run = RunShell(kCli + wrong);
    EXPECT_EQ(run.status, 2) << wrong;
    EXPECT_EQ(run.out, "") << wrong;
  }
  EXPECT_NE(RunShell(kCli + " --format '%Q' WEEKNO").err.find("'%Q' is no conversion of FORMATDT"),
            std::string::npos);
}

TEST(CliTest, ListLanguagesNamesEveryTagFormatdtTakes) {
  const ProcessResult run = RunShell(kCli + " --list-languages");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(static_cast<size_t>(std::count(run.out.begin(), run.out.end(), '\n')), LanguageCount());
  EXPECT_NE(run.out.find("\nde-AT\n"), std::string::npos);
  EXPECT_NE(run.out.find("\nzh-Hant\n"), std::string::npos);
  EXPECT_EQ(RunShell(kCli + " --list-languages de").status, 2);
}

// The date `days` from today in GMT, as `date` computes it: the clock as
// the C library reads it, apart from the library's.
std::string GmtDateFromToday(int days) {
  const time_t now = time(nullptr) + static_cast<time_t>(days) * 86400;
  tm parts{};
  gmtime_r(&now, &parts);
  char text[16];
  std::strftime(text, sizeof(text), "%Y-%m-%d", &parts);
  return text;
}

TEST(CliRelativeDatesTest, DatesFromTodayMatchTheClock) {
  // TZ=UTC: the local date is the GMT date (a midnight between the two
  // readings is the one way they can differ).
  const std::pair<std::string, int> cases[] = {
      {"today", 0}, {"tomorrow", 1}, {"yesterday", -1}, {"+3d", 3}, {"-2w", -14}, {"today+10d", 10},
  };
  for (const auto& [text, days] : cases) {
    const ProcessResult run = RunShell("TZ=UTC " + kCli + " --iso INCTIME DAYS 0 '" + text + "'");
    EXPECT_EQ(run.status, 0) << text << run.err;
    EXPECT_EQ(run.out, GmtDateFromToday(days) + "\n") << text;
  }
  // now keeps its time of day through a step; next fri lies 1 to 7 days on.
  const ProcessResult step = RunShell("TZ=UTC " + kCli + " --iso INCTIME DAYS 0 now+1d");
  EXPECT_EQ(step.out.rfind(GmtDateFromToday(1) + "T", 0), 0u) << step.out << step.err;
  const ProcessResult week = RunShell("TZ=UTC " + kCli + " DIFF DAYS today 'next fri'");
  const int ahead = std::atoi(week.out.c_str());
  EXPECT_TRUE(ahead >= 1 && ahead <= 7) << week.out;
  EXPECT_EQ(RunShell("TZ=UTC " + kCli + " ISDAYOFWEEK 'last fri' FRIDAY").out, "1\n");
}

TEST(CliRelativeDatesTest, RelativeDatesAndWeekdayNamesInEveryPlace) {
  const std::pair<std::string, std::string> cases[] = {
      {"--iso INCTIME DAYS 0 2026-01-31+1m", "2026-02-28"},  // a serial's place
      {"WEEKNO 2026-12-25+1w", "53"},                        // a year's fields
      {"--iso DIFF DAYS 2026-12-25 '2026-12-25 next fri'", "7"},
      {"ISDAYOFWEEK next fri FRIDAY", "1"},  // as two arguments
      {"NTHDAY 2027 5 MON 1", "46510"},      // 3 May 2027
      {"--iso NTHDAY 2027 5 mon 1", "2027-05-03"},
      {"--iso NTHDAY 2027 5 Sunday 2", "2027-05-09"},
      {"--iso LASTWEEKDAY 2027 5 monday", "2027-05-31"},
      {"LASTWEEKDAY 2027 5 1", "46538"},
  };
  for (const auto& [arguments, answer] : cases) {
    const ProcessResult run = RunShell(kCli + " " + arguments);
    EXPECT_EQ(run.status, 0) << arguments << run.err;
    EXPECT_EQ(run.out, answer + "\n") << arguments;
  }
}

TEST(CliRelativeDatesTest, MalformedRelativeDatesSayWhichFormsExist) {
  const std::pair<std::string, std::string> cases[] = {
      {"WEEKNO +3x",
       "'+3x' is no relative date: write [DATE]+N or [DATE]-N with the unit d, w, m "
       "or y (+3d, 2026-01-31+1m, today-2w), tomorrow, yesterday, or next, last or "
       "this with a weekday (next fri)"},
      {"DT2ISO 'next friyay'", "'next friyay' is no relative date"},
      {"DT2ISO today+3", "'today+3' is no relative date"},
      {"DT2ISO 9999-12-31+1d", "'9999-12-31+1d' lies outside the years 1 to 9999"},
  };
  for (const auto& [arguments, message] : cases) {
    const ProcessResult run = RunShell(kCli + " " + arguments);
    EXPECT_EQ(run.status, 1) << arguments;
    EXPECT_EQ(run.out, "\n") << arguments;
    EXPECT_NE(run.err.find(message), std::string::npos) << arguments << run.err;
  }
}

TEST(CliBatchKeywordTest, LinesHoldTheArguments) {
  // ISO, relative and plain fields, an empty line (no arguments: today's
  // week, as on a single call) and a failing line.
  const ProcessResult run =
      RunShell("TZ=UTC " + kCli + " --batch WEEKNO",
               "2005-08-26\n2026-12-25+1w\n2005\t8\t26\r\n2026-12-25 next fri\nx\n2005-08-26");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "34\n53\n34\n53\n\n34\n");
  const ProcessResult today = RunShell("TZ=UTC " + kCli + " --batch WEEKNO", "\n");
  EXPECT_EQ(today.out, RunShell("TZ=UTC " + kCli + " WEEKNO").out);
  // With --iso the answers are ISO text; the arguments are read either way.
  EXPECT_EQ(
      RunShell(kCli + " --iso --batch INCTIME", "DAYS\t3\t2026-12-25\nMONTHS\t1\t2026-01-31\n").out,
      "2026-12-28\n2026-02-28\n");
  EXPECT_EQ(RunShell(kCli + " --batch NTHDAY", "2027\t5\tMON\t1\n").out, "46510\n");
  const ProcessResult explained = RunShell(kCli + " --explain --batch DT2ISO", "38590\n+3x\n");
  EXPECT_EQ(explained.out, "2005-08-26\n\n");
  EXPECT_NE(explained.err.find("line 2: "), std::string::npos) << explained.err;
}

TEST(CliBatchKeywordTest, AKeywordFieldWithBlanksIsToldOfTabs) {
  const ProcessResult run =
      RunShell(kCli + " --explain --batch", "WEEKNO 2005 8 26\nWEEKNO\t2005\t8\t26\nWEKNO\t1\n");
  EXPECT_EQ(run.out, "\n34\n\n");
  EXPECT_NE(run.err.find("line 1: WEEKNO 2005 8 26 is not a keyword; did you mean WEEKNO? (the "
                         "fields of a line are separated by TAB, not blanks)"),
            std::string::npos)
      << run.err;
  // A keyword without blanks that is none draws no such note.
  EXPECT_EQ(run.err.find("line 3: WEKNO is not a keyword; did you mean WEEKNO? (the"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("line 3: "), std::string::npos) << run.err;
}

TEST(CliCalendarFormsTest, OrdersOfMonthAndYearAgree) {
  const std::string december = RunShell(kCli + " --calendar 2026 12").out;
  EXPECT_NE(december.find("December 2026"), std::string::npos) << december;
  for (const char* form : {"12 2026", "2026-12"}) {
    EXPECT_EQ(RunShell(kCli + " --calendar " + form).out, december) << form;
  }
  // Both numbers 12 or less: YEAR MONTH, as before.
  EXPECT_NE(RunShell(kCli + " --calendar 12 5").out.find("May 12"), std::string::npos);
  for (const char* wrong : {"2026-13", "2026-1", "13 2026x", "2026 12 --sundays"}) {
    const ProcessResult run = RunShell(kCli + " --calendar " + wrong);
    EXPECT_EQ(run.status, 2) << wrong;
    EXPECT_EQ(run.out, "") << wrong;
  }
}

TEST(CliCalendarFormsTest, SundayWeeksShowTheWeekOfTheirMonday) {
  EXPECT_EQ(RunShell(kCli + " --calendar 2026 5 --sunday").out,
            "        May 2026\n"
            " w| Su Mo Tu We Th Fr Sa\n"
            "18|                 1  2\n"
            "19|  3  4  5  6  7  8  9\n"
            "20| 10 11 12 13 14*15 16\n"
            "21| 17 18 19 20 21 22 23\n"
            "22| 24*25 26 27 28 29 30\n"
            "23| 31\n"
            "14* Ascension\n"
            "24* Whit Sunday\n");
  // A month that begins on a Sunday starts its first row with it, in the
  // week of the Monday after it (1 November 2026 lies in week 44 itself).
  EXPECT_NE(RunShell(kCli + " --calendar 2026-11 --sunday").out.find("45|  1  2  3"),
            std::string::npos);
}

TEST(CliCalendarFormsTest, ARegionsHolidaysStandInPlaceOfTheFeasts) {
  EXPECT_EQ(RunShell(kCli + " --calendar 2026 12 --region DE").out,
            "      December 2026\n"
            " w| Mo Tu We Th Fr Sa Su\n"
            "49|     1  2  3  4  5  6\n"
            "50|  7  8  9 10 11 12 13\n"
            "51| 14 15 16 17 18 19 20\n"
            "52| 21 22 23 24 25*26*27\n"
            "53| 28 29 30 31\n"
            "25* Christmas Day\n"
            "26* St. Stephen's Day\n");
  // Thanksgiving is a feast, and no holiday of Bavaria; Epiphany is one.
  const std::string year = RunShell(kCli + " --calendar 2026 --region=de-by").out;
  EXPECT_EQ(year.find("Thanksgiving"), std::string::npos);
  EXPECT_NE(year.find(" 6* Epiphany"), std::string::npos) << year;
  EXPECT_NE(RunShell(kCli + " --calendar 11 2026 --region US").out.find("26* Thanksgiving"),
            std::string::npos);
  const ProcessResult unknown = RunShell(kCli + " --calendar 2026 --region DE-BX");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.out, "");
  EXPECT_NE(unknown.err.find("kalendro: --region: 'DE-BX' is no region of the holiday tables; did "
                             "you mean DE-BB, DE-BE, DE-BW or DE-BY?"),
            std::string::npos)
      << unknown.err;
  EXPECT_EQ(RunShell(kCli + " --calendar 2026 --region").status, 2);
}

}  // namespace
}  // namespace kalendro
