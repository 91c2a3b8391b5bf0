// kalendro: the command-line host. It calls the library as a script
// interpreter does: Init once, then FuncProc one call at a time, with the
// process-wide state carried from call to call.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "batch.h"
#include "boundary/extension.h"
#include "boundary/keyword_table.h"
#include "help.h"
#include "kalendro/kalendro.h"

namespace {

constexpr char kUsage[] =
    "usage: kalendro KEYWORD [ARG ...]\n"
    "       kalendro --explain KEYWORD [ARG ...]\n"
    "       kalendro --batch < CALLS\n"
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
      "  --explain ...      one call; when it failed, say why on standard error\n"
      "                     and exit with status 1.\n"
      "  --batch            one call per line of standard input, one answer line\n"
      "                     per call. Fields are separated by TAB, the first is the\n"
      "                     keyword. In a field, \\t \\n \\r \\\\ and \\xHH (not \\x00)\n"
      "                     stand for those bytes; any other backslash stands for\n"
      "                     itself. A raw NUL byte ends its field's text. A carriage\n"
      "                     return before the newline is ignored. Answers use the\n"
      "                     same escapes for backslash and every byte below 32.\n"
      "                     The decimal separator set by SETDECSEP carries over to\n"
      "                     the following lines. A line longer than 64 MiB is not\n"
      "                     called; it answers the empty line.\n"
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

// One call with the given keyword and arguments, printed with a newline.
int RunOneCall(int count, char** words, bool explain) {
  std::string block;
  for (int i = 0; i < count; ++i) {
    block.append(words[i]);
    block.push_back('\0');
  }
  const char* answer = kalendro::FuncProcBounded(block.data(), block.size());
  std::fwrite(answer, 1, std::strlen(answer), stdout);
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
    if (argc != 2) return UsageError("--batch reads its calls from standard input");
    return kalendro::cli::RunBatch(STDIN_FILENO, STDOUT_FILENO);
  }
  if (first == "--explain") {
    if (argc < 3) return UsageError("--explain needs a keyword");
    return RunOneCall(argc - 2, argv + 2, true);
  }
  if (first == "--") {
    if (argc < 3) return UsageError("no keyword given");
    return RunOneCall(argc - 2, argv + 2, false);
  }
  if (first.size() > 1 && first.substr(0, 2) == "--") return UsageError("unknown option");
  return RunOneCall(argc - 1, argv + 1, false);
}
