// The record of a keyword: everything the project knows about it.
//
// A record holds the keyword, the handler that the table builds from its
// operation and its parameters (keywords/invoke.h), the arguments those
// parameters draw with their kinds and short names, what an empty date
// argument means, the kind of its answer, its family, what it reads from
// the system beyond its arguments and what it changes there, a one-line
// summary, and worked examples. The usage texts, the keyword listing, the
// reference's syntax lines, examples and family lists, the fuzzer's
// knowledge of clock readers and the allocation test's calls all derive
// from the records in keywords/keyword_table.cpp.
//
// The examples are answers on the fake platform as it starts out (Friday
// 26 August 2005 14:30:44.250 local time, one hour east of GMT with
// daylight saving time in effect, tick count 123456, decimal separator
// "."), with one file, "report.txt", last written 26 August 2005 14:32:44,
// the host's zone named Europe/Berlin, and system zone data of version
// 2026f that holds no zone (so the embedded copy answers for each).
// Each example starts from that state afresh.
#ifndef KALENDRO_KEYWORDS_KEYWORD_RECORD_H_
#define KALENDRO_KEYWORDS_KEYWORD_RECORD_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/result.h"

namespace kalendro {

class KeywordCall;

// A keyword's handler: draws the call's arguments, runs the operation and
// writes the answer; Fault::kNone when it answered.
using KeywordHandler = Fault (*)(KeywordCall&);

// What an argument text stands for. The seven field kinds from kYear to
// kMillisecond always come in calendar order: a keyword's first kYear
// argument begins a run of year, month, day (MONTHDAYS stops after the
// month), optionally followed by hour, minute, second, millisecond.
enum class ArgumentKind : uint8_t {
  // Integers read by IntArgument (the empty text is 0), kept to their low
  // 16 bits as calendar and clock fields (unless the keyword takes its
  // fields as given).
  kYear,
  kMonth,
  kDay,
  kHour,
  kMinute,
  kSecond,
  kMillisecond,
  kWeekday,     // an integer weekday, 1 = Monday to 7 = Sunday
  kOccurrence,  // an integer: first, second, ... of the month
  kCount,       // a signed 32-bit integer count of a unit
  kMilliseconds,
  kUnixSeconds,  // a signed 64-bit integer; the empty text fails
  kSerial,       // a serial date-time as a float; the empty text fails
  kUnitWord,     // one of `words`; any other text selects no unit
  kOptionWord,   // `words` holds the one word that selects the option
  kDayName,      // one of `words`
  kPath,         // a file name, taken unchanged
  kSeparator,    // its first character is used
  kIsoText,      // an ISO 8601 date or date and time
  kFormWord,     // one of `words` or the empty text (the default); any other text fails
  kZone,         // a zone name of the catalog or a POSIX TZ rule text
  kPattern,      // a pattern of % conversions (FORMATDT's), in the host's code page
  kLanguage,     // a BCP 47 language tag of CLDR's locales, or the empty text (English)
  kDateText,     // a date as people write it, read by a pattern, in the host's code page
  kRegion,       // an ISO 3166 code of a country or a subdivision of the holiday tables
  kWeekend,      // a weekend code (1 to 7, 11 to 17), seven 0s and 1s, or empty (Saturday, Sunday)
  kHolidays,     // serials and ISO 8601 dates separated by blanks, or empty (none)
  kDayCount,     // a number of days as a float, its fraction dropped; the empty text fails
};

// The name of a kind as the keyword listing writes it, e.g. "unix-seconds".
std::string_view ArgumentKindName(ArgumentKind kind);

// True for kYear to kMillisecond.
constexpr bool IsDateTimeField(ArgumentKind kind) {
  return kind <= ArgumentKind::kMillisecond;
}

// True for the kinds read as integers.
constexpr bool IsIntegerKind(ArgumentKind kind) {
  return kind <= ArgumentKind::kUnixSeconds;
}

struct KeywordArgument {
  ArgumentKind kind;
  std::string_view name;  // short, for syntax lines: "year", "serial1", "unit"
  std::span<const std::string_view> words = {};  // the words of a word argument
};

// What an empty date argument means: all of a keyword's date fields
// empty give today, an empty year the current year; kNone: they read as 0.
enum class EmptyDate : uint8_t { kNone, kToday, kCurrentYear };

enum class AnswerKind : uint8_t {
  kInteger,     // a decimal integer
  kSerial,      // a serial date-time, written as a float
  kNumber,      // another float (a span, a Julian Date)
  kTruth,       // "1" or the empty text
  kCompound,    // integers joined by "|"
  kOffsetText,  // "GMT" and an offset in hours
  kErrorCode,   // "0" or the system's error number
  kSeparator,   // the decimal separator now in effect
  kIsoText,     // an ISO 8601 date or date and time
  kText,        // a text as it is: a zone's abbreviation, name or data version
};

std::string_view AnswerKindName(AnswerKind kind);

// How a keyword reads the moment it is given (a serial, or date and time
// fields): as local time (or time of no zone, as the calendar keywords
// read a date), or as a moment in GMT. The library computes the same
// either way; the reading tells a host what a moment of "now" is there:
// the command line's `now` and `today` follow it.
enum class MomentReading : uint8_t {
  kLocal,
  kGmt,              // UNIX, JULIAN, the zone keywords that take a GMT moment
  kGmtUnlessOption,  // GMT, and local time when the option word is given (GMT-LOCAL)
  kZoneWall,         // the wall time of the keyword's first named zone (ZONE2GMT)
};

std::string_view MomentReadingName(MomentReading reading);

// The families of keywords, as the reference groups them.
enum class KeywordFamily : uint8_t {
  kBoundary,
  kCalendar,
  kComposing,
  kReadable,
  kHolidays,
  kArithmetic,
  kZone,
};

// The families in the reference's order, with their headings there.
struct FamilyName {
  KeywordFamily family;
  std::string_view heading;
};
inline constexpr FamilyName kFamilyNames[] = {
    {KeywordFamily::kBoundary, "The boundary"},
    {KeywordFamily::kCalendar, "Calendar queries"},
    {KeywordFamily::kComposing, "Composing and converting"},
    {KeywordFamily::kReadable, "Readable dates"},
    {KeywordFamily::kHolidays, "Holidays"},
    {KeywordFamily::kArithmetic, "Date arithmetic"},
    {KeywordFamily::kZone, "Time zone, clock and files"},
};

// What a keyword reads from the system beyond its arguments, and what it
// does to it. A keyword with kReadsClock reads it only where the record's
// EmptyDate says so, or always (DIFFALL, GMTCURRENT).
enum KeywordEffect : uint16_t {
  kReadsClock = 1 << 0,
  kReadsZone = 1 << 1,
  kReadsTicks = 1 << 2,
  kReadsFiles = 1 << 3,
  kPauses = 1 << 4,
  kSetsClock = 1 << 5,
  kWritesFiles = 1 << 6,
  kSetsSeparator = 1 << 7,  // changes the decimal separator of later calls
  kReadsZoneData = 1 << 8,  // the system's compiled zone data, once per zone and process
};

// The flags in listing order, with their names in the listing and what
// they mean in a sentence.
struct EffectName {
  KeywordEffect effect;
  std::string_view name;
  std::string_view description;
};
inline constexpr EffectName kEffectNames[] = {
    {kReadsClock, "clock", "reads the local clock"},
    {kReadsZone, "zone", "reads the time zone record"},
    {kReadsTicks, "ticks", "reads the milliseconds since the system started"},
    {kReadsFiles, "files", "reads a file's last-write time"},
    {kPauses, "pauses", "pauses the calling thread"},
    {kSetsClock, "sets-clock", "sets the system clock"},
    {kWritesFiles, "writes-files", "sets a file's last-write time"},
    {kSetsSeparator, "sets-separator", "sets the decimal separator of the calls that follow"},
    {kReadsZoneData, "zone-data",
     "reads the system's compiled zone data, once for each zone the process names"},
};

// One worked example: the argument texts joined by TAB (no keyword) and
// the answer on the fake platform described above.
struct KeywordExample {
  std::string_view arguments;
  std::string_view answer;
};

inline constexpr size_t kMaxArguments = 9;
inline constexpr size_t kMaxExamples = 6;

struct KeywordEntry {
  std::string_view keyword;  // upper case
  KeywordHandler handler = nullptr;
  std::array<KeywordArgument, kMaxArguments> argument_list{};
  uint8_t argument_count = 0;
  EmptyDate empty_date = EmptyDate::kNone;
  AnswerKind answer_kind = AnswerKind::kInteger;
  KeywordFamily family = KeywordFamily::kBoundary;
  uint16_t effects = 0;
  std::string_view summary;  // one line: what the answer looks like
  std::array<KeywordExample, kMaxExamples> example_list{};
  uint8_t example_count = 0;
  // The integer fields are taken as given, never reduced to 16 bits: a
  // year outside 1 to 9999 fails (67541 is no longer 2005).
  bool whole_fields = false;
  // How its moment arguments are read.
  MomentReading moments = MomentReading::kLocal;

  constexpr std::span<const KeywordArgument> arguments() const {
    return {argument_list.data(), argument_count};
  }
  constexpr std::span<const KeywordExample> examples() const {
    return {example_list.data(), example_count};
  }
  constexpr bool has(KeywordEffect effect) const { return (effects & effect) != 0; }
};

// A text as a template argument: the names and sentences of a keyword's
// parameters, written where the record names them.
template <size_t N>
struct FixedString {
  char chars[N];
  constexpr FixedString(const char (&text)[N]) {  // NOLINT: from a literal
    for (size_t i = 0; i < N; ++i) chars[i] = text[i];
  }
  constexpr std::string_view view() const { return {chars, N - 1}; }
};

}  // namespace kalendro

#endif  // KALENDRO_KEYWORDS_KEYWORD_RECORD_H_
