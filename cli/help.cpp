#include "help.h"

#include <cstddef>

#include "text/words.h"

namespace kalendro::cli {
namespace {

std::string JoinWords(std::span<const std::string_view> words, std::string_view between) {
  std::string joined;
  for (const std::string_view word : words) {
    if (!joined.empty()) joined += between;
    joined += word;
  }
  return joined;
}

bool IsWordKind(ArgumentKind kind) {
  return kind == ArgumentKind::kUnitWord || kind == ArgumentKind::kOptionWord ||
         kind == ArgumentKind::kDayName || kind == ArgumentKind::kFormWord;
}

// A word a POSIX shell passes unchanged, or the word in single quotes.
std::string ShellWord(std::string_view word) {
  bool plain = !word.empty();
  for (const char c : word) {
    const bool safe = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '.' || c == ',' || c == '-' || c == '+' || c == '_' || c == '/' ||
                      c == ':';
    plain = plain && safe;
  }
  if (plain) return std::string(word);
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// What one argument may be, for --help KEYWORD.
std::string ArgumentDescription(const KeywordEntry& entry, const KeywordArgument& argument) {
  using enum ArgumentKind;
  std::string text;
  switch (argument.kind) {
    case kYear:
      text = "integer year; dates compose from 1 to 9999";
      break;
    case kMonth:
      text = "integer month, 1 to 12";
      break;
    case kDay:
      text = "integer day of the month, 1 to its length";
      break;
    case kHour:
      text = "integer hour, 0 to 23";
      break;
    case kMinute:
      text = "integer minute, 0 to 59";
      break;
    case kSecond:
      text = "integer second, 0 to 59";
      break;
    case kMillisecond:
      text = "integer millisecond, 0 to 999";
      break;
    case kWeekday:
      text = "integer weekday, 1 = Monday to 7 = Sunday";
      break;
    case kOccurrence:
      text = "integer: 1 for the first, 2 for the second, ...";
      break;
    case kCount:
      text = "signed 32-bit integer count of units";
      break;
    case kMilliseconds:
      text = "signed 32-bit integer count of milliseconds";
      break;
    case kUnixSeconds:
      text = "signed 64-bit integer, seconds since 1970-01-01 00:00 GMT";
      break;
    case kSerial:
      text = "serial date-time: days since 30 December 1899, time as fraction";
      break;
    case kUnitWord:
      text = "one of " + JoinWords(argument.words, ", ") + "; any other text selects no unit";
      break;
    case kOptionWord:
      text = JoinWords(argument.words, ", ") + " selects the option; any other text does not";
      break;
    case kDayName:
      text = "one of " + JoinWords(argument.words, ", ") + "; any other text names no day";
      break;
    case kPath:
      text = "file name; * and ? in its last component are wildcards";
      break;
    case kSeparator:
      text = "text whose first character becomes the decimal separator";
      break;
    case kIsoText:
      text =
          "ISO 8601 date (2005-08-26, 20050826, 2005-238, 2005-W34-5), optionally T or one blank "
          "and a time (13:45, 13:45:30.250, 134530) and a zone (Z, +02:00, -0530, +02)";
      break;
    case kFormWord:
      text = "empty for the default, or one of " + JoinWords(argument.words, ", ") +
             "; any other text fails";
      break;
    case kZone:
      text =
          "zone name in any letter case (Europe/Berlin, US/Eastern, UTC, W. Europe Standard Time; "
          "kalendro --zones lists them) or POSIX TZ rule (EST5EDT,M3.2.0,M11.1.0)";
      break;
    case kPattern:
      text = "text with % conversions as GNU date writes them (%Y-%m-%d, %A %d %B %Y, %H:%M:%S)";
      break;
    case kLanguage:
      text =
          "BCP 47 language tag of CLDR (de, de-AT, pt_BR, zh-Hant) in any letter case; empty: "
          "English as in the C locale";
      break;
    case kDateText:
      text = "date and time written as the pattern says";
      break;
    case kRegion:
      text =
          "ISO 3166 code of a country or of a subdivision (DE, DE-BY, AT-9, CH-ZH, GB-SCT, US) in "
          "any letter case; kalendro --regions lists them";
      break;
    case kWeekend:
      text =
          "weekend code: 1 Saturday+Sunday, 2 Sunday+Monday, ... 7 Friday+Saturday, 11 Sunday, "
          "12 Monday, ... 17 Saturday; or seven 0s and 1s from Monday to Sunday, 1 for a day of "
          "no work (0000011); empty: Saturday and Sunday";
      break;
    case kHolidays:
      text =
          "holidays separated by blanks, each a serial (its day counts), an ISO 8601 date "
          "(2026-12-25, 2026-359, 2026-W52-5) or a region's code (DE-BY, US: its public "
          "holidays), at most 256 dates and 8 regions; empty: none";
      break;
    case kDayCount:
      text = "number of days, its fraction dropped toward zero; empty: fails";
      break;
  }
  const bool field =
      IsDateTimeField(argument.kind) || argument.kind == kWeekday || argument.kind == kOccurrence;
  if (field && entry.whole_fields) {
    text += " (as given: a year outside 1 to 9999 fails)";
  } else if (field) {
    text += " (kept to its low 16 bits)";
  }
  if (argument.kind <= kMilliseconds) {
    if (entry.empty_date == EmptyDate::kToday && argument.kind <= kDay) {
      text += entry.arguments().size() > 2 && entry.arguments()[2].kind == kDay
                  ? "; year, month and day all empty: today"
                  : "; year and month both empty: the current month";
    } else if (entry.empty_date == EmptyDate::kCurrentYear && argument.kind == kYear) {
      text += "; empty: the current year";
    } else {
      text += "; empty: 0";
    }
  } else if (argument.kind == kSerial || argument.kind == kUnixSeconds ||
             argument.kind == kSeparator || argument.kind == kIsoText) {
    text += "; empty: fails";
  }
  if (IsWordKind(argument.kind)) text += "; any letter case";
  return text;
}

std::string EffectsText(const KeywordEntry& entry, std::string_view none) {
  std::string text;
  for (const EffectName& effect : kEffectNames) {
    if (!entry.has(effect.effect)) continue;
    if (!text.empty()) text += ',';
    text += effect.name;
  }
  return text.empty() ? std::string(none) : text;
}

std::string_view EmptyDateName(EmptyDate empty) {
  switch (empty) {
    case EmptyDate::kNone:
      return "-";
    case EmptyDate::kToday:
      return "today";
    case EmptyDate::kCurrentYear:
      return "current-year";
  }
  return "-";
}

}  // namespace

const char kListingFormat[] =
    "One keyword a line, in table order, fields separated by TAB:\n"
    "  KEYWORD  ANSWER  EMPTY  EFFECTS  ARGUMENT...\n"
    "ANSWER is integer, serial, number, truth, compound, offset, error-code,\n"
    "separator, iso-text or text. EMPTY is today (all date fields empty read\n"
    "today), current-year (an empty year reads the current year) or -. EFFECTS\n"
    "joins with \",\" what the keyword reads or does beyond its arguments (clock,\n"
    "zone, ticks, files, pauses, sets-clock, writes-files, sets-separator,\n"
    "zone-data), or is -.\n"
    "Each ARGUMENT is KIND:NAME, or KIND:NAME:WORD|WORD... for a unit, option,\n"
    "form or day-name.\n";

std::string SyntaxLine(const KeywordEntry& entry) {
  std::string line(entry.keyword);
  for (const KeywordArgument& argument : entry.arguments()) {
    line += ' ';
    line += argument.name;
    if (!argument.words.empty()) line += '(' + JoinWords(argument.words, "|") + ')';
  }
  return line;
}

std::string ExampleCommand(const KeywordEntry& entry, const KeywordExample& example) {
  std::string line = "kalendro " + ShellWord(entry.keyword);
  if (example.arguments.empty() && entry.arguments().empty()) return line;
  std::string_view rest = example.arguments;
  while (true) {
    const size_t tab = rest.find('\t');
    line += ' ';
    line += ShellWord(rest.substr(0, tab));
    if (tab == std::string_view::npos) break;
    rest.remove_prefix(tab + 1);
  }
  return line;
}

std::string ListingLine(const KeywordEntry& entry) {
  std::string line(entry.keyword);
  line += '\t';
  line += AnswerKindName(entry.answer_kind);
  line += '\t';
  line += EmptyDateName(entry.empty_date);
  line += '\t';
  line += EffectsText(entry, "-");
  for (const KeywordArgument& argument : entry.arguments()) {
    line += '\t';
    line += ArgumentKindName(argument.kind);
    line += ':';
    line += argument.name;
    if (!argument.words.empty()) line += ':' + JoinWords(argument.words, "|");
  }
  return line;
}

std::string SystemLine(const KeywordEntry& entry) {
  std::string text;
  for (const EffectName& effect : kEffectNames) {
    if (!entry.has(effect.effect)) continue;
    if (!text.empty()) text += "; ";
    text += effect.description;
    if (effect.effect == kReadsClock && entry.empty_date == EmptyDate::kToday) {
      text += " (only when its date arguments are empty)";
    } else if (effect.effect == kReadsClock && entry.empty_date == EmptyDate::kCurrentYear) {
      text += " (only when its year is empty)";
    }
  }
  return text.empty() ? "reads nothing beyond its arguments" : text;
}

ReferenceParts ReferencePartsOf(const KeywordEntry& entry) {
  ReferenceParts parts;
  parts.syntax = "**Syntax:** `" + SyntaxLine(entry) + "`";
  parts.summary = "**Summary:** " + std::string(entry.summary);
  parts.system = "**System:** " + SystemLine(entry);
  for (const KeywordExample& example : entry.examples()) {
    parts.examples.push_back("$ " + ExampleCommand(entry, example));
    parts.examples.emplace_back(example.answer);
  }
  return parts;
}

std::string KeywordOverview() {
  std::string text;
  for (const KeywordEntry& entry : KeywordTable()) {
    text += "  " + SyntaxLine(entry) + "\n      " + std::string(entry.summary) + "\n";
  }
  return text;
}

std::string KeywordHelp(std::string_view keyword) {
  const KeywordEntry* entry = FindKeyword(keyword);
  if (entry == nullptr) return {};
  std::string text = SyntaxLine(*entry) + "\n\n  " + std::string(entry->summary) + "\n";
  if (!entry->arguments().empty()) {
    text += "\nArguments:\n";
    for (const KeywordArgument& argument : entry->arguments()) {
      text +=
          "  " + std::string(argument.name) + ": " + ArgumentDescription(*entry, argument) + "\n";
    }
  }
  text += "\nAnswer: " + std::string(AnswerKindName(entry->answer_kind)) +
          "; the empty text when the call fails.\n";
  text += "It " + SystemLine(*entry) + ".\n";
  text +=
      "\nExamples (the clock at Friday 26 August 2005 14:30:44.250, one hour east\n"
      "of GMT with daylight saving time, \"report.txt\" written at 14:32:44):\n";
  for (const KeywordExample& example : entry->examples()) {
    text += "  " + ExampleCommand(*entry, example) + "\n    -> " +
            (example.answer.empty() ? std::string("(empty)") : std::string(example.answer)) + "\n";
  }
  return text;
}

}  // namespace kalendro::cli
