// What the command-line host tells about the keywords, all of it derived
// from the keyword records: the overview of --help, the entry of
// --help KEYWORD and the machine-readable --list-keywords.
#ifndef KALENDRO_CLI_HELP_H_
#define KALENDRO_CLI_HELP_H_

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "keywords/keyword_table.h"

namespace kalendro::cli {

// The syntax of a call, the words of word arguments in parentheses:
//   "INCTIME unit(MONTHS|WEEKS|DAYS|HOURS|MINS|SECS|MSECS) count year ..."
std::string SyntaxLine(const KeywordEntry& entry);

// One example as a command line, arguments quoted for a POSIX shell where
// needed: "kalendro WEEKNO '' '' ''" for three empty arguments.
std::string ExampleCommand(const KeywordEntry& entry, const KeywordExample& example);

// One line of --list-keywords: TAB-separated fields
//   KEYWORD, answer kind, empty-date rule, effects, then one field per
//   argument: kind:name, or kind:name:WORD|WORD|... for a word argument.
// The effects are the names of kEffectNames joined by "," or "-" for none;
// the empty-date rule is "today", "current-year" or "-".
//   "WEEKNO\tinteger\ttoday\tclock\tyear:year\tmonth:month\tday:day"
std::string ListingLine(const KeywordEntry& entry);

// The description of the listing's format, for --help and the manual.
extern const char kListingFormat[];

// What the keyword reads or does beyond its arguments, in words:
//   "reads the local clock (only when its date arguments are empty)"
//   "reads the time zone record; sets the system clock"
//   "reads nothing beyond its arguments"
std::string SystemLine(const KeywordEntry& entry);

// How the keyword reads its moment, for a keyword that reads it other
// than as local time, as a line of --help KEYWORD (the empty text for
// local time):
//   "Its moment is read in GMT: on the command line, now is the moment in GMT.\n"
std::string MomentsLine(const KeywordEntry& entry);

// The parts of a keyword's entry in the reference (docs/keywords.md) that
// follow from its record, each a whole line of the entry:
struct ReferenceParts {
  std::string syntax;   // "**Syntax:** `WEEKNO year month day`"
  std::string summary;  // "**Summary:** the ISO 8601 week number, 1 to 53"
  std::string system;   // "**System:** " and the SystemLine
  // The lines of the examples' code block: each "$ " and the command,
  // then the answer on a line of its own (empty for the empty answer);
  // after an example that the command line can also write with ISO 8601
  // dates, that form too (see IsoExample).
  std::vector<std::string> examples;
  // The ISO forms among them, command (without "$ ") and answer.
  std::vector<std::pair<std::string, std::string>> iso_examples;
};
ReferenceParts ReferencePartsOf(const KeywordEntry& entry);

// An example as the command line can also write it, with ISO 8601 dates
// (the reference and --help KEYWORD show it after the example): a year,
// month and day (and time fields) given as decimal numbers of a valid date
// become one ISO text, a serial that an ISO text stands for exactly
// becomes that text, and a serial answer is asked for with --iso and shown
// as --iso prints it. Only for an example that answers and reads nothing
// from the system but the tz database's zones (the clock only when it
// gives the date), so that it answers the same on any machine; false when
// there is no such form, or it would be the example itself.
//   WEEKNO 2005 8 26 -> 34               "kalendro WEEKNO 2005-08-26", "34"
//   EASTERSUNDAY 2005 -> 38438           "kalendro --iso EASTERSUNDAY 2005", "2005-03-27"
bool IsoExample(const KeywordEntry& entry, const KeywordExample& example, std::string& command,
                std::string& answer);

// The keyword part of --help: the keywords by family, each on a line with
// its summary (cut short with "..." where it would pass 79 columns).
std::string KeywordOverview();

// What the reference (docs/keywords.md, built into the program) says of a
// keyword beyond its record, as plain text without Markdown: the
// paragraphs between the summary and the arguments (a list item is a
// paragraph that starts with "- "), and the lines of its answer, of how it
// fails with the calls shown failing, and of what is worth knowing (empty
// where the entry has none).
struct ReferenceProse {
  std::vector<std::string> about;
  std::string answer;
  std::string fails;
  // The calls that fail shown below it: each command (without "$ ") and
  // what the command line says of it.
  std::vector<std::pair<std::string, std::string>> failing_calls;
  std::string worth_knowing;
};
ReferenceProse ReferenceProseOf(std::string_view keyword);

// The entry of --help KEYWORD: syntax, summary, what it is for, arguments,
// answer, how it fails, what is worth knowing, what it reads or changes,
// and the examples. Empty when `keyword` names none (in any letter case).
std::string KeywordHelp(std::string_view keyword);

// The keywords that --help WORD names for a word that is no keyword, in
// table order: those whose name holds the topic's letters, and those whose
// summary has a word that begins with each word of the topic, in any
// letter case.
//   "age" -> AGEATDATE     "working days" -> WORKDAYS, ADDWORKDAYS, NETWORKDAYS, WORKDAY
std::vector<std::string_view> KeywordsOnTopic(std::string_view topic);

// The words of the summaries and the keywords nearest to the words of a
// topic that none begins, for --help WORD when no keyword is on it: those
// at the smallest edit distance, when that is small for the word's length.
//   "eastr" -> easter      "xyzzy" -> none
std::vector<std::string> NearestTopicWords(std::string_view topic);

// What --help WORD prints for a word that is no keyword: the keywords on
// it, each with its summary, and how to see one's entry. Empty when none
// is on it.
std::string TopicHelp(std::string_view topic);

}  // namespace kalendro::cli

#endif  // KALENDRO_CLI_HELP_H_
