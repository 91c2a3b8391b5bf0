// ISO 8601 on the command line: arguments written as ISO dates and times,
// and serial answers printed as ISO text.
//
// What each argument place of a keyword holds comes from its record in
// the keyword table (the argument kinds and the answer kind). In the place of a year that begins
// date fields (year, month and maybe day and the time fields), one ISO text stands for all of those
// fields; in the place of a serial, an ISO text stands for its serial. The
// words today, now, tomorrow and yesterday and the relative dates of
// relative_dates.h (+3d, 2026-01-31+1m, next fri) may stand in either
// place. In the place of a weekday's number (NTHDAY, LASTWEEKDAY), a
// weekday's English name or its first three letters stands for its number,
// 1 = Monday to 7 = Sunday.
//
//   WEEKNO 2005-08-26                 -> WEEKNO 2005 8 26
//   ENCODEDT 2005-08-26T13:45:30.250  -> ENCODEDT 2005 8 26 13 45 30 250
//   INCTIME DAYS 90 2026-12-22        -> INCTIME DAYS 90 2026 12 22 0 0 0 0
//   DIFF DAYS 2004-01-14 2005-08-26T12:00 -> DIFF DAYS 38000 38590.5
//   WEEKNO 2026-12-25+1w              -> WEEKNO 2027 1 1
//   NTHDAY 2027 5 MON 1               -> NTHDAY 2027 5 1 1
//
// ISO texts are read as ISO2DT reads them (a zone designator gives the
// moment in GMT). A text that is a number keeps its meaning as a number
// (20050826 stays the integer), and any other text is passed on unchanged.
//
// "now", and the today that relative dates count from, is the moment as
// the keyword reads its moments (its record's
// MomentReading): the local clock's date and time for most, the moment in
// GMT for UNIX, JULIAN, GMT-LOCAL without 2GMT and the zone keywords that
// take a GMT moment, the named zone's wall time for ZONE2GMT and
// ZONE2ZONE. "today" is that moment's date at midnight.
//
//   UNIX now                          -> what `date +%s` says, in any zone
#ifndef KALENDRO_CLI_ISO_ARGUMENTS_H_
#define KALENDRO_CLI_ISO_ARGUMENTS_H_

#include <string>
#include <string_view>
#include <vector>

namespace kalendro::cli {

// Appends the argument block of the call `words` (the keyword, then its
// arguments) to `block`, each string with its NUL, the ISO texts in it
// replaced as above. `block` is the caller's, so that a batch reuses its
// memory from line to line.
void AppendIsoBlock(const std::vector<std::string_view>& words, std::string& block);

// What the command line can say of a failed call that the library
// cannot: that an argument in the place of a moment (a year that begins
// date fields, a serial, an ISO text) is an ISO date with fields out of range, or a
// date in another form, with the ISO text to write, or a relative date
// that is none of the forms or leaves the years 1 to 9999 (then
// `*relative` is true: the command line read the text itself, and what it
// says stands in place of the library's words). Empty when no such
// argument was given.
//   WEEKNO 2027-02-30  -> "'2027-02-30' is not a valid date"
//   WEEKNO +3x         -> "'+3x' is no relative date: write [DATE]+N ..."
//   WEEKNO 31/12/2026  -> "'31/12/2026' is no date: write 2026-12-31 (ISO 8601), or
//                         read it with PARSEDT"
std::string MomentArgumentFault(const std::vector<std::string_view>& words, bool* relative);

// For a number of eight digits in the place of a year that begins date
// fields, which is read as the year though it is also a basic ISO date:
//   WEEKDAY 20261231   -> "20261231 is a number here, the year; for the date
//                         write 2026-12-31"
// Empty when there is none.
std::string NumberAsDateHint(const std::vector<std::string_view>& words);

// The answer as --iso prints it: a serial answer of the keyword in
// DT2ISO's form without option, any other answer (the empty one, an
// answer that is no serial, a serial outside the years 1 to 9999) as it
// is. The ISO text is written into `buffer`, which holds at least 512
// bytes.
std::string_view IsoAnswer(std::string_view keyword, std::string_view answer, char* buffer);

// How serial answers are printed: as they are, as --iso writes them, or
// through FORMATDT with --format's pattern and --lang's language.
struct AnswerForm {
  bool iso = false;
  bool formatted = false;
  std::string_view pattern;
  std::string_view language;

  // Serial answers rewritten, and so ISO arguments read in a batch too.
  bool rewrites() const { return iso || formatted; }
};

// The answer as the form prints it: a serial answer of the keyword
// through DT2ISO or FORMATDT, any other answer (and a serial they cannot
// write) as it is; written into `buffer`, which holds at least 512 bytes.
std::string_view AnswerInForm(const AnswerForm& form, std::string_view keyword,
                              std::string_view answer, char* buffer);

// Checks --format's pattern and --lang's language with one FORMATDT call;
// on failure writes why into `why` (at least 320 bytes) and returns false.
bool FormatWorks(const AnswerForm& form, char* why, size_t capacity);

}  // namespace kalendro::cli

#endif  // KALENDRO_CLI_ISO_ARGUMENTS_H_
