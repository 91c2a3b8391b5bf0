// The command line of the kalendro host: options, then a keyword and its
// arguments.
//
//   kalendro [OPTION ...] [--] KEYWORD [ARG ...]
//   kalendro [OPTION ...] --batch [KEYWORD]
//   kalendro --calendar [YEAR [MONTH] | MONTH YEAR | YYYY-MM] [--sunday] [--region CODE]
//   kalendro --zones [PREFIX]
//   kalendro --list-languages
//
// Options come before the keyword, in any order; "--" ends them, so a
// keyword or argument that starts with "-" can follow it. Everything after
// the keyword is an argument, whatever it looks like.
#ifndef KALENDRO_CLI_OPTIONS_H_
#define KALENDRO_CLI_OPTIONS_H_

#include <string_view>

namespace kalendro::cli {

struct Options {
  enum class Mode {
    kCall,
    kBatch,
    kCalendar,
    kHelp,
    kListKeywords,
    kVersion,
    kZones,
    kLanguages,
    kRegions
  };
  Mode mode = Mode::kCall;
  bool explain = false;
  // -q, --quiet: no warning and no reason of a failure on standard error.
  bool quiet = false;
  // --iso: ISO arguments read and serial answers written as ISO text.
  bool iso = false;
  // --format PATTERN: serial answers written through FORMATDT, in the
  // language of --lang TAG.
  bool has_format = false;
  std::string_view format;
  bool has_language = false;
  std::string_view language;
  // --separator C: the decimal separator set before the first call.
  std::string_view separator;
  bool has_separator = false;
  // --help TOPIC: a keyword, another word to look up, or "options"; empty
  // for the help.
  std::string_view help_topic;
  // --batch KEYWORD: the keyword of every line, whose fields are then its
  // arguments; empty when each line begins with its keyword.
  std::string_view batch_keyword;
  // --zones PREFIX: the start of the zone names to list, empty for all.
  std::string_view zone_prefix;
  // The keyword and its arguments (kCall), or the year and month of
  // --calendar.
  int word_count = 0;
  char** words = nullptr;
};

// Reads the command line into `options`. Returns 0 when it is well formed;
// otherwise writes what is wrong, with a hint to --help, on standard error
// and returns the exit status for wrong usage, 2.
int ParseOptions(int argc, char** argv, Options& options);

// The exit status for wrong usage.
inline constexpr int kUsageStatus = 2;

// Writes "kalendro: MESSAGE" and the short usage to standard error;
// returns kUsageStatus.
int UsageError(std::string_view message);

// The short usage text; the help (the keywords by family and how to
// learn more); and the help of the options (the options, the batch format,
// the format of the keyword listing).
extern const char kUsage[];
void PrintHelp();
void PrintOptionsHelp();

}  // namespace kalendro::cli

#endif  // KALENDRO_CLI_OPTIONS_H_
