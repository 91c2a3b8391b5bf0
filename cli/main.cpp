// kalendro: the command-line host. It calls the library as a script
// interpreter does: Init once, then FuncProc one call at a time, with the
// process-wide state carried from call to call.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "boundary/extension.h"
#include "boundary/keyword_table.h"
#include "calendar.h"
#include "help.h"
#include "iso_arguments.h"
#include "kalendro/kalendro.h"

namespace {

constexpr char kUsage[] =
    "usage: kalendro [--iso] KEYWORD [ARG ...]\n"
    "       kalendro [--iso] --explain KEYWORD [ARG ...]\n"
    "       kalendro --batch [--iso] < CALLS\n"
    "       kalendro --calendar [YEAR [MONTH]]\n"
    "       kalendro --help [KEYWORD] | --list-keywords | --version\n";

void PrintHelp() {
  std::fputs(kUsage, stdout);
  std::fputs(
      "\n"
      "Runs keyword functions of the Kalendro date and time library as a host\n"
      "script interpreter calls them, and prints each answer on a line of its own.\n"
      "Dates are serial numbers: days since 30 December 1899, the time of day as\n"
      "the fraction. A failed call answers the empty line.\n"
      "\n"
      "  KEYWORD ARG ...    one call; arguments the keyword draws and the command\n"
      "                     line does not give are empty. Exit status 0.\n"
      "                     An ISO 8601 date or date and time (2005-08-26,\n"
      "                     2005-08-26T13:45:30.250, 2005-W34-5, 2005-238) or the\n"
      "                     word today or now may stand in the place of a year,\n"
      "                     month, day ... (for all those fields) or of a serial;\n"
      "                     a text that is a number stays a number.\n"
      "  --explain ...      one call; when it failed, say why on standard error\n"
      "                     and exit with status 1.\n"
      "  --iso              print every answer that is a serial as ISO 8601 text,\n"
      "                     as DT2ISO writes it (2025-04-20, 2005-08-26T12:00:00).\n"
      "  --batch            one call per line of standard input, one answer line\n"
      "                     per call. Fields are separated by TAB, the first is the\n"
      "                     keyword. In a field, \\t \\n \\r \\\\ and \\xHH (not \\x00)\n"
      "                     stand for those bytes; any other backslash stands for\n"
      "                     itself. A raw NUL byte ends its field's text. A carriage\n"
      "                     return before the newline is ignored. Answers use the\n"
      "                     same escapes for backslash and every byte below 32.\n"
      "                     The decimal separator set by SETDECSEP carries over to\n"
      "                     the following lines. A line longer than 64 MiB is not\n"
      "                     called; it answers the empty line. With --iso, ISO\n"
      "                     arguments are read and serial answers written as\n"
      "                     on a single call; without it, lines pass unchanged.\n"
      "  --calendar [YEAR [MONTH]]\n"
      "                     a month (with YEAR alone, the whole year) as a calendar:\n"
      "                     weeks from Monday with their ISO week numbers, the\n"
      "                     feasts marked * and listed, today highlighted on a\n"
      "                     terminal unless NO_COLOR is set. Without arguments,\n"
      "                     the current month.\n"
      "  --help KEYWORD     the keyword's entry: syntax, arguments, answer and\n"
      "                     examples.\n"
      "  --list-keywords    the keyword records, machine-readable (see below).\n"
      "\n"
      "Keywords (any letter case), their arguments and answers:\n",
      stdout);
  std::fputs(kalendro::cli::KeywordOverview().c_str(), stdout);
  std::fputs("\nThe format of --list-keywords:\n", stdout);
  std::fputs(kalendro::cli::kListingFormat, stdout);
}

void PrintListing() {
  for (const kalendro::KeywordEntry& entry : kalendro::KeywordTable()) {
    std::fputs((kalendro::cli::ListingLine(entry) + "\n").c_str(), stdout);
  }
}

// Flushes standard output; a write that failed, now or before, is
// reported and gives the exit status.
int FinishOutput() {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  if (errno == 0) errno = EIO;
  return kalendro::cli::WriteFailure();
}

int UsageError(const char* message) {
  std::fprintf(stderr, "kalendro: %s\n%s", message, kUsage);
  return 2;
}

// One call with the given keyword and arguments, ISO texts among them
// read, printed with a newline.
int RunOneCall(int count, char** words, bool explain, bool iso) {
  std::string block;
  kalendro::cli::AppendIsoBlock(std::vector<std::string_view>(words, words + count), block);
  char iso_text[kalendro::Extension::kResultBufferSize];
  std::string_view answer = kalendro::FuncProcBounded(block.data(), block.size());
  if (iso) answer = kalendro::cli::IsoAnswer(words[0], answer, iso_text);
  std::fwrite(answer.data(), 1, answer.size(), stdout);
  std::fputc('\n', stdout);
  if (const int status = FinishOutput(); status != 0) return status;
  if (explain) {
    if (const char* reason = kalendro::ProcessExtension().last_failure()) {
      std::fprintf(stderr, "kalendro: %s failed: %s\n", words[0], reason);
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  int32_t first_value = 0;
  int32_t buffer_size = 0;
  Init(0, 0, 0, &first_value, &buffer_size);

  // --iso may come before everything that makes a call, and after --explain.
  bool iso = false;
  if (argc >= 2 && std::string_view(argv[1]) == "--iso") {
    iso = true;
    --argc;
    ++argv;
  }
  if (argc >= 3 && std::string_view(argv[1]) == "--explain" &&
      std::string_view(argv[2]) == "--iso") {
    iso = true;
    argv[2] = argv[1];
    --argc;
    ++argv;
  }
  if (argc < 2) return UsageError("no keyword given");
  const std::string_view first = argv[1];
  if (first == "--help" || first == "-h") {
    if (argc > 3) return UsageError("--help takes at most one keyword");
    if (argc == 3) {
      const std::string entry = kalendro::cli::KeywordHelp(argv[2]);
      if (entry.empty()) return UsageError("--help: no such keyword");
      std::fputs(entry.c_str(), stdout);
      return 0;
    }
    PrintHelp();
    return FinishOutput();
  }
  if (first == "--list-keywords") {
    if (argc != 2) return UsageError("--list-keywords takes no arguments");
    PrintListing();
    return 0;
  }
  if (first == "--version") {
    if (argc != 2) return UsageError("--version takes no arguments");
    std::printf("kalendro %s\n", KALENDRO_VERSION);
    return FinishOutput();
  }
  if (first == "--batch") {
    if (argc == 3 && std::string_view(argv[2]) == "--iso") iso = true;
    if (argc != 2 && !(argc == 3 && iso)) {
      return UsageError("--batch reads its calls from standard input");
    }
    return kalendro::cli::RunBatch(STDIN_FILENO, STDOUT_FILENO, iso);
  }
  if (first == "--calendar") {
    if (iso) return UsageError("--calendar takes no --iso");
    return kalendro::cli::PrintCalendar(argc - 2, argv + 2);
  }
  if (first == "--explain") {
    if (argc < 3) return UsageError("--explain needs a keyword");
    return RunOneCall(argc - 2, argv + 2, true, iso);
  }
  if (first == "--") {
    if (argc < 3) return UsageError("no keyword given");
    return RunOneCall(argc - 2, argv + 2, false, iso);
  }
  if (first.size() > 1 && first.substr(0, 2) == "--") return UsageError("unknown option");
  return RunOneCall(argc - 1, argv + 1, false, iso);
}
