#include "options.h"

#include <cstdio>

#include "help.h"

namespace kalendro::cli {

const char kUsage[] =
    "usage: kalendro [-q | --explain] [--iso | --format PATTERN [--lang TAG]] [--separator C]\n"
    "                [--] KEYWORD [ARG ...]\n"
    "       kalendro [--explain] [--iso | --format PATTERN [--lang TAG]] [--separator C]\n"
    "                --batch [KEYWORD] < CALLS\n"
    "       kalendro --calendar [YEAR [MONTH] | MONTH YEAR | YYYY-MM] [--sunday]\n"
    "                [--region CODE]\n"
    "       kalendro -h | --help [KEYWORD | WORD | options]\n"
    "       kalendro --list-keywords\n"
    "       kalendro --zones [PREFIX]\n"
    "       kalendro --list-languages\n"
    "       kalendro --regions\n"
    "       kalendro -V | --version\n";

int UsageError(std::string_view message) {
  std::fprintf(stderr, "kalendro: %.*s\n%s", static_cast<int>(message.size()), message.data(),
               kUsage);
  return kUsageStatus;
}

namespace {

bool IsOption(std::string_view word) {
  return word.size() > 1 && word[0] == '-';
}

int UnknownOption(std::string_view word) {
  std::fprintf(stderr,
               "kalendro: unknown option '%.*s'; 'kalendro --help' lists the options (put '--' "
               "before a keyword that starts with '-')\n",
               static_cast<int>(word.size()), word.data());
  return kUsageStatus;
}

// The one-character value of --separator; "." or "," as a rule.
int ReadSeparator(std::string_view value, Options& options) {
  if (value.size() != 1) {
    return UsageError("--separator takes one character, such as '.' or ','");
  }
  options.separator = value;
  options.has_separator = true;
  return 0;
}

}  // namespace

int ParseOptions(int argc, char** argv, Options& options) {
  int i = 1;
  bool batch = false;
  for (; i < argc; ++i) {
    const std::string_view word = argv[i];
    if (word == "--") {
      ++i;
      break;
    }
    if (!IsOption(word)) break;
    if (word == "-h" || word == "--help") {
      options.mode = Options::Mode::kHelp;
      if (i + 1 < argc) options.help_topic = argv[i + 1];
      if (i + 2 < argc) return UsageError("--help takes at most one keyword");
      return 0;
    }
    if (word == "--list-keywords") {
      options.mode = Options::Mode::kListKeywords;
      if (i + 1 < argc) return UsageError("--list-keywords takes no arguments");
      return 0;
    }
    if (word == "--zones") {
      options.mode = Options::Mode::kZones;
      if (i + 1 < argc) options.zone_prefix = argv[i + 1];
      if (i + 2 < argc) return UsageError("--zones takes at most one prefix");
      return 0;
    }
    if (word == "--list-languages") {
      options.mode = Options::Mode::kLanguages;
      if (i + 1 < argc) return UsageError("--list-languages takes no arguments");
      return 0;
    }
    if (word == "--regions") {
      options.mode = Options::Mode::kRegions;
      if (i + 1 < argc) return UsageError("--regions takes no arguments");
      return 0;
    }
    if (word == "-V" || word == "--version") {
      options.mode = Options::Mode::kVersion;
      if (i + 1 < argc) return UsageError("--version takes no arguments");
      return 0;
    }
    if (word == "--calendar") {
      if (options.explain || options.quiet || options.iso || options.has_format ||
          options.has_language || options.has_separator || batch) {
        return UsageError("--calendar takes no other option");
      }
      options.mode = Options::Mode::kCalendar;
      options.word_count = argc - i - 1;
      options.words = argv + i + 1;
      return 0;
    }
    if (word == "--explain") {
      options.explain = true;
    } else if (word == "-q" || word == "--quiet") {
      options.quiet = true;
    } else if (word == "--iso") {
      options.iso = true;
    } else if (word == "--format" || word.starts_with("--format=")) {
      if (word == "--format" && i + 1 >= argc) return UsageError("--format needs a pattern");
      options.format = word == "--format" ? std::string_view(argv[++i]) : word.substr(9);
      options.has_format = true;
    } else if (word == "--lang" || word.starts_with("--lang=")) {
      if (word == "--lang" && i + 1 >= argc) return UsageError("--lang needs a language tag");
      options.language = word == "--lang" ? std::string_view(argv[++i]) : word.substr(7);
      options.has_language = true;
    } else if (word == "--batch") {
      batch = true;
    } else if (word == "--separator") {
      if (i + 1 >= argc) return UsageError("--separator needs a character");
      if (const int status = ReadSeparator(argv[++i], options)) return status;
    } else if (word.starts_with("--separator=")) {
      if (const int status = ReadSeparator(word.substr(12), options)) return status;
    } else {
      return UnknownOption(word);
    }
  }
  if (options.quiet && options.explain) {
    return UsageError("--quiet says nothing and --explain says everything; give one");
  }
  if (options.iso && options.has_format) {
    return UsageError("--iso and --format both say how to write answers; give one");
  }
  if (options.has_language && !options.has_format) {
    return UsageError("--lang gives the language of --format's names; give --format too");
  }
  if (batch) {
    if (i + 1 < argc) {
      return UsageError(
          "--batch takes at most a keyword; it reads the calls' arguments from standard input");
    }
    if (i < argc) options.batch_keyword = argv[i];
    options.mode = Options::Mode::kBatch;
    return 0;
  }
  if (i >= argc) return UsageError("no keyword given");
  options.mode = Options::Mode::kCall;
  options.word_count = argc - i;
  options.words = argv + i;
  return 0;
}

// What the program does, after the usage in both helps; each goes on with
// its own words from "the fraction".
const char kAbout[] =
    "\n"
    "Runs keyword functions of the Kalendro date and time library as a host\n"
    "script interpreter calls them, and prints each answer on a line of its own.\n"
    "Dates are serial numbers: days since 30 December 1899, the time of day as\n";

void PrintHelp() {
  std::fputs(kUsage, stdout);
  std::fputs(kAbout, stdout);
  std::fputs(
      "the fraction; an ISO 8601 date (2005-08-26) or today or now may stand in\n"
      "their place, and --iso prints serial answers as ISO 8601 text.\n"
      "\n"
      "Keywords (any letter case), by family:\n",
      stdout);
  std::fputs(KeywordOverview().c_str(), stdout);
  std::fputs(
      "\n"
      "  kalendro --help KEYWORD   the keyword's entry: arguments, answer, how it\n"
      "                            fails, what is worth knowing, and examples.\n"
      "  kalendro --help WORD      the keywords whose names or summaries say WORD\n"
      "                            (--help easter, --help 'working days').\n"
      "  kalendro --help options   the options, the batch format and the format of\n"
      "                            --list-keywords.\n",
      stdout);
}

void PrintOptionsHelp() {
  std::fputs(kUsage, stdout);
  std::fputs(kAbout, stdout);
  std::fputs(
      "the fraction. A failed call answers the empty line.\n"
      "\n"
      "  KEYWORD ARG ...    one call; arguments the keyword draws and the command\n"
      "                     line does not give are empty. A call that fails, or\n"
      "                     a keyword that does not exist, says why on standard\n"
      "                     error ('kalendro: WEEKNO failed: ...', with the nearest\n"
      "                     keywords) and exits 1; a false answer is an empty\n"
      "                     line with status 0. An argument the keyword does not\n"
      "                     draw, a unit, option or day word it does not know and\n"
      "                     a field read through its low 16 bits are warned of\n"
      "                     ('kalendro: warning: ...'), still with status 0.\n"
      "                     An ISO 8601 date or date and time (2005-08-26,\n"
      "                     2005-08-26T13:45:30.250, 2005-W34-5, 2005-238) or the\n"
      "                     word today or now may stand in the place of a year,\n"
      "                     month, day ... (for all those fields) or of a serial;\n"
      "                     a text that is a number stays a number. Also\n"
      "                     tomorrow, yesterday, steps [DATE]+N / [DATE]-N with\n"
      "                     the unit d, w, m or y (+3d, 2026-01-31+1m, today-2w)\n"
      "                     and next, last or this with a weekday (next fri,\n"
      "                     '2026-12-25 last mon'); weekday names (MON) for\n"
      "                     NTHDAY's and LASTWEEKDAY's weekday. now is the\n"
      "                     moment as the keyword reads moments: local time, or\n"
      "                     GMT for UNIX, JULIAN and the zone keywords.\n"
      "  -q, --quiet        say nothing on standard error of a call; the exit\n"
      "                     status stays.\n"
      "  --explain          say on standard error everything the library noted\n"
      "                     of the call, each note without 'warning:'. With\n"
      "                     --batch: 'line N: reason' for each line that failed\n"
      "                     or drew a note (a batch says nothing without it).\n"
      "  --iso              print every answer that is a serial as ISO 8601 text,\n"
      "                     as DT2ISO writes it (2025-04-20, 2005-08-26T12:00:00).\n"
      "  --format PATTERN   print every answer that is a serial through FORMATDT\n"
      "                     with PATTERN (%Y-%m-%d %H:%M, %A %d %B %Y; see\n"
      "                     --help FORMATDT). Also --format=PATTERN.\n"
      "  --lang TAG         the language of --format's names (de, de-AT, pt-BR).\n"
      "  --separator C      the decimal separator before the first call, as\n"
      "                     SETDECSEP C does; it starts as the locale's (LC_ALL,\n"
      "                     LC_NUMERIC, LANG). --separator . reads and writes\n"
      "                     38590.5 in any locale. Also --separator=C.\n"
      "  --batch            one call per line of standard input, one answer line\n"
      "                     per call. Fields are separated by TAB, the first is the\n"
      "                     keyword. In a field, \\t \\n \\r \\\\ and \\xHH (not \\x00)\n"
      "                     stand for those bytes; any other backslash stands for\n"
      "                     itself. A raw NUL byte ends its field's text. A carriage\n"
      "                     return before the newline is ignored. Answers use the\n"
      "                     same escapes for backslash and every byte below 32.\n"
      "                     The decimal separator set by SETDECSEP carries over to\n"
      "                     the following lines. A line longer than 64 MiB is not\n"
      "                     called; it answers the empty line. With --iso or\n"
      "                     --format, ISO arguments are read and serial answers\n"
      "                     written as on a single call; without them, lines\n"
      "                     pass unchanged.\n"
      "  --batch KEYWORD    each line holds the keyword's arguments (TAB\n"
      "                     between them), read as on a single call: ISO and\n"
      "                     relative dates too.\n"
      "  --calendar [YEAR [MONTH]] [--sunday] [--region CODE]\n"
      "                     a month (with YEAR alone, the whole year) as a calendar:\n"
      "                     weeks from Monday with their ISO week numbers, the\n"
      "                     feasts marked * and listed, today highlighted on a\n"
      "                     terminal unless NO_COLOR is set. Without arguments,\n"
      "                     the current month. Also MONTH YEAR (cal's order)\n"
      "                     and YYYY-MM; after them --sunday starts weeks on\n"
      "                     Sunday (the week number is its Monday's) and\n"
      "                     --region CODE marks the region's public holidays\n"
      "                     in place of the feasts and lists their names.\n"
      "  --                 ends the options: the next word is the keyword.\n"
      "  -h, --help         the keywords by family, and how to learn more.\n"
      "  --help KEYWORD     the keyword's entry: syntax, arguments, answer, how it\n"
      "                     fails, what is worth knowing, and examples.\n"
      "  --help WORD        the keywords whose names or summaries say WORD.\n"
      "  --help options     this help.\n"
      "  --list-keywords    the keyword records, machine-readable (see below).\n"
      "  --zones [PREFIX]   the zone names the zone keywords take (those that\n"
      "                     begin with PREFIX, in any letter case), one a line:\n"
      "                     the tz database's zones and links, then the Windows\n"
      "                     names, each with the zone it stands for.\n"
      "  --list-languages   the language tags that FORMATDT, ZONEFORMAT and PARSEDT\n"
      "                     take, one a line (every locale of CLDR).\n"
      "  --regions          the regions that HOLIDAY, ISHOLIDAY and NEXTHOLIDAY take,\n"
      "                     one a line: the ISO 3166 code, a tab, and the language\n"
      "                     of its local holiday names.\n"
      "  -V, --version      the version.\n"
      "\n"
      "Options come before the keyword; everything after it is an argument.\n"
      "Wrong usage exits with status 2.\n",
      stdout);
  std::fputs("\nThe format of --list-keywords:\n", stdout);
  std::fputs(kListingFormat, stdout);
}

}  // namespace kalendro::cli
