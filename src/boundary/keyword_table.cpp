#include "boundary/keyword_table.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "arith/arith_keywords.h"
#include "boundary/keyword_lookup.h"
#include "boundary/system_keywords.h"
#include "core/core_keywords.h"
#include "holidays/holiday_keywords.h"
#include "zone/zone_keywords.h"

namespace kalendro {
namespace {

// A record from lists, checked against the fixed room of the entry: a
// list that does not fit stops the compilation.
constexpr KeywordEntry Record(std::string_view keyword, KeywordHandler handler,
                              std::initializer_list<KeywordArgument> arguments,
                              EmptyDate empty_date, AnswerKind answer_kind, uint16_t effects,
                              std::string_view summary,
                              std::initializer_list<KeywordExample> examples) {
  if (arguments.size() > kMaxArguments || examples.size() > kMaxExamples || examples.size() == 0) {
    throw "a keyword record needs one to kMaxExamples examples and at most kMaxArguments arguments";
  }
  KeywordEntry entry{};
  entry.keyword = keyword;
  entry.handler = handler;
  size_t i = 0;
  for (const KeywordArgument& argument : arguments) entry.argument_list[i++] = argument;
  entry.argument_count = static_cast<uint8_t>(arguments.size());
  entry.empty_date = empty_date;
  entry.answer_kind = answer_kind;
  entry.effects = effects;
  entry.summary = summary;
  i = 0;
  for (const KeywordExample& example : examples) entry.example_list[i++] = example;
  entry.example_count = static_cast<uint8_t>(examples.size());
  return entry;
}

// The record of a keyword whose integer fields are taken as given.
constexpr KeywordEntry WithWholeFields(KeywordEntry entry) {
  entry.whole_fields = true;
  return entry;
}

using enum ArgumentKind;
using enum EmptyDate;

constexpr KeywordArgument kYearArg{kYear, "year"};
constexpr KeywordArgument kMonthArg{kMonth, "month"};
constexpr KeywordArgument kDayArg{kDay, "day"};
constexpr KeywordArgument kHourArg{kHour, "hour"};
constexpr KeywordArgument kMinuteArg{kMinute, "minute"};
constexpr KeywordArgument kSecondArg{kSecond, "second"};
constexpr KeywordArgument kMillisecondArg{kMillisecond, "millisecond"};
constexpr KeywordArgument kSerialArg{kSerial, "serial"};

constexpr KeywordEntry kKeywords[] = {
    Record("UPTIME", HandleUptime, {}, kNone, AnswerKind::kInteger, kReadsTicks,
           "milliseconds since the system started, 0 to 4294967295 (wraps after 49.7 days)",
           {{"", "123456"}}),
    Record("WAIT", HandleWait, {{kMilliseconds, "milliseconds"}}, kNone, AnswerKind::kInteger,
           kPauses, "\"1\", after a pause of milliseconds - 10 (none below 10)",
           {{"1010", "1"}, {"", "1"}, {"1.5", ""}}),
    Record("SETDECSEP", HandleSetDecimalSeparator, {{kSeparator, "separator"}}, kNone,
           AnswerKind::kSeparator, kSetsSeparator,
           "the decimal separator now in effect, e.g. \",\"", {{",", ","}, {";;", ";"}, {"", ""}}),
    Record("WEEKNO", HandleWeekNo, {kYearArg, kMonthArg, kDayArg}, kToday, AnswerKind::kInteger,
           kReadsClock, "the ISO 8601 week number, 1 to 53",
           {{"2005\t8\t26", "34"}, {"2008\t12\t29", "1"}, {"2010\t1\t3", "53"}, {"\t\t", "34"}}),
    Record("WEEK1START", HandleWeek1Start, {kYearArg}, kCurrentYear, AnswerKind::kSerial,
           kReadsClock, "the serial of the Monday that begins ISO week 1, e.g. 38355 for 2005",
           {{"2005", "38355"}, {"2009", "39811"}, {"", "38355"}}),
    Record("WEEKDAY", HandleWeekday,
           {kYearArg, kMonthArg, kDayArg, {kOptionWord, "option", kWeekdayOptionWords}}, kToday,
           AnswerKind::kInteger, kReadsClock,
           "the weekday, 1 = Monday to 7 = Sunday (1 = Sunday with SUN1)",
           {{"2005\t8\t26", "5"}, {"2005\t8\t26\tSUN1", "6"}, {"\t\t\tsun1", "6"}}),
    Record("WEEKDAYNO", HandleWeekdayNo, {kYearArg, kMonthArg, kDayArg}, kToday,
           AnswerKind::kInteger, kReadsClock,
           "which occurrence of its weekday in its month the day is, 1 to 5",
           {{"2005\t8\t26", "4"}, {"2005\t8\t29", "5"}}),
    Record("DAYOFYEAR", HandleDayOfYear, {kYearArg, kMonthArg, kDayArg}, kToday,
           AnswerKind::kInteger, kReadsClock, "the day of the year, 1 to 366",
           {{"2004\t12\t31", "366"}, {"\t\t", "238"}}),
    Record("MONTHDAYS", HandleMonthDays, {kYearArg, kMonthArg}, kToday, AnswerKind::kInteger,
           kReadsClock, "the length of the month in days, 28 to 31",
           {{"2004\t2", "29"}, {"2005\t2", "28"}, {"\t", "31"}}),
    Record("YEARDAYS", HandleYearDays, {kYearArg}, kCurrentYear, AnswerKind::kInteger, kReadsClock,
           "the length of the year in days, 365 or 366", {{"2004", "366"}, {"", "365"}}),
    Record("LEAPYEAR", HandleLeapYear, {kYearArg}, kCurrentYear, AnswerKind::kTruth, kReadsClock,
           "\"1\" for a leap year, the empty text otherwise",
           {{"2004", "1"}, {"1900", ""}, {"2000", "1"}}),
    Record("ISENDOFMONTH", HandleIsEndOfMonth, {kYearArg, kMonthArg, kDayArg}, kToday,
           AnswerKind::kTruth, kReadsClock,
           "\"1\" for the last day of its month, the empty text otherwise",
           {{"2004\t2\t29", "1"}, {"2005\t2\t45", ""}, {"\t\t", ""}}),
    Record("VALIDDATE", HandleValidDate, {kYearArg, kMonthArg, kDayArg}, kNone, AnswerKind::kTruth,
           0, "\"1\" when the fields make a date from 1 January 1 to 31 December 9999",
           {{"2004\t2\t29", "1"}, {"2005\t2\t29", ""}}),
    Record("ENCODEDT", HandleEncodeDateTime,
           {kYearArg, kMonthArg, kDayArg, kHourArg, kMinuteArg, kSecondArg, kMillisecondArg}, kNone,
           AnswerKind::kSerial, 0, "the serial of the date and time, e.g. 38590.5732667824",
           {{"2005\t8\t26\t13\t45\t30\t250", "38590.5732667824"},
            {"1899\t12\t30\t0\t0\t0\t0", "0"},
            {"2005\t8\t26\t24\t0\t0\t0", ""}}),
    Record("ENCODEDATE", HandleEncodeDate, {kYearArg, kMonthArg, kDayArg}, kNone,
           AnswerKind::kSerial, 0, "the serial of the date, e.g. 38590 for 26 August 2005",
           {{"2005\t8\t26", "38590"}, {"1\t1\t1", "-693593"}, {"1900\t2\t29", ""}}),
    Record("DECODETIME", HandleDecodeTime, {kSerialArg}, kNone, AnswerKind::kCompound, 0,
           "hour|minute|second|millisecond of the time of day, e.g. 13|45|30|250",
           {{"38590.5732667824", "13|45|30|250"}, {"-1.25", "6|0|0|0"}}),
    Record(
        "JULIAN", HandleJulian,
        {kYearArg,
         kMonthArg,
         kDayArg,
         kHourArg,
         kMinuteArg,
         kSecondArg,
         kMillisecondArg,
         {kOptionWord, "option", kJulianOptionWords}},
        kNone, AnswerKind::kNumber, 0,
        "the Julian Date, e.g. 2453609 (the Modified Julian Date with MODIF)",
        {{"2005\t8\t26\t12\t0\t0\t0", "2453609"}, {"2005\t8\t26\t12\t0\t0\t0\tMODIF", "53608.5"}}),
    Record("UNIX", HandleUnix,
           {kYearArg, kMonthArg, kDayArg, kHourArg, kMinuteArg, kSecondArg, kMillisecondArg}, kNone,
           AnswerKind::kInteger, 0, "the Unix time in whole seconds, e.g. 1125066644",
           {{"2005\t8\t26\t14\t30\t44\t0", "1125066644"}, {"1970\t1\t1\t0\t0\t0\t0", "0"}}),
    Record("UNIX2DT", HandleUnixToDateTime, {{kUnixSeconds, "unix-seconds"}}, kNone,
           AnswerKind::kSerial, 0, "the serial of the Unix time, e.g. 38590.6046759259",
           {{"1125066644", "38590.6046759259"}, {"0", "25569"}, {"", ""}}),
    Record("EASTERSUNDAY", HandleEasterSunday, {kYearArg}, kCurrentYear, AnswerKind::kSerial,
           kReadsClock, "the serial of Easter Sunday, e.g. 38438 (27 March 2005)",
           {{"2005", "38438"}, {"", "38438"}}),
    Record("GOODFRIDAY", HandleGoodFriday, {kYearArg}, kCurrentYear, AnswerKind::kSerial,
           kReadsClock, "the serial of Good Friday, two days before Easter Sunday",
           {{"2005", "38436"}}),
    Record("ASHWDAY", HandleAshWednesday, {kYearArg}, kCurrentYear, AnswerKind::kSerial,
           kReadsClock, "the serial of Ash Wednesday, 46 days before Easter Sunday",
           {{"2005", "38392"}}),
    Record("PALMSUNDAY", HandlePalmSunday, {kYearArg}, kCurrentYear, AnswerKind::kSerial,
           kReadsClock, "the serial of Palm Sunday, a week before Easter Sunday",
           {{"2005", "38431"}}),
    Record("ASCENSION", HandleAscension, {kYearArg}, kCurrentYear, AnswerKind::kSerial, kReadsClock,
           "the serial of Ascension Day, 39 days after Easter Sunday", {{"2005", "38477"}}),
    Record("WHITSUNDAY", HandleWhitSunday, {kYearArg}, kCurrentYear, AnswerKind::kSerial,
           kReadsClock, "the serial of Whit Sunday, 49 days after Easter Sunday",
           {{"2005", "38487"}}),
    Record("THANKSGIVING", HandleThanksgiving, {kYearArg}, kCurrentYear, AnswerKind::kSerial,
           kReadsClock, "the serial of the fourth Thursday of November", {{"2005", "38680"}}),
    Record("LABORDAY", HandleLaborDay, {kYearArg}, kCurrentYear, AnswerKind::kSerial, kReadsClock,
           "the serial of the first Monday of September", {{"2005", "38600"}}),
    Record("NTHDAY", HandleNthDay,
           {kYearArg, kMonthArg, {kWeekday, "weekday"}, {kOccurrence, "occurrence"}}, kNone,
           AnswerKind::kSerial, 0,
           "the serial of the occurrence-th weekday (1 = Monday) of the month",
           {{"2005\t11\t4\t4", "38680"}, {"2005\t8\t3\t5", "38595"}, {"2005\t8\t4\t5", ""}}),
    Record("INCTIME", HandleIncTime,
           {{kUnitWord, "unit", kIncTimeUnitWords},
            {kCount, "count"},
            kYearArg,
            kMonthArg,
            kDayArg,
            kHourArg,
            kMinuteArg,
            kSecondArg,
            kMillisecondArg},
           kNone, AnswerKind::kSerial, 0,
           "the serial of the moment count units later (earlier when negative)",
           {{"MONTHS\t1\t2005\t1\t31\t12\t0\t0\t0", "38411.5"},
            {"HOURS\t-36\t2005\t8\t26\t0\t0\t0\t0", "38588.5"},
            {"YEARS\t1\t2005\t8\t26\t0\t0\t0\t0", "38590"}}),
    Record("DIFF", HandleDiff,
           {{kUnitWord, "unit", kDiffUnitWords}, {kSerial, "serial1"}, {kSerial, "serial2"}}, kNone,
           AnswerKind::kNumber, 0,
           "the span between the serials in the unit, never negative, e.g. 590.25 days",
           {{"DAYS\t38000.25\t38590.5", "590.25"},
            {"HOURS\t38590.5\t38590", "12"},
            {"YEARS\t36585\t38590", "5.48939082819986"},
            {"FORTNIGHTS\t38000\t38590", "0"}}),
    Record("DIFFALL", HandleDiffAll,
           {kYearArg, kMonthArg, kDayArg, kHourArg, kMinuteArg, kSecondArg, kMillisecondArg}, kNone,
           AnswerKind::kCompound, kReadsClock,
           "years|months|days|hours|minutes|seconds|milliseconds between the moment and now",
           {{"2005\t1\t1\t0\t0\t0\t0", "0|7|25|14|30|44|250"},
            {"2006\t1\t1\t0\t0\t0\t0", "0|4|5|9|29|15|750"}}),
    Record("DIFFVDS", HandleDiffVds, {{kSerial, "serial1"}, {kSerial, "serial2"}}, kNone,
           AnswerKind::kCompound, 0,
           "years|months|days|hours|minutes|seconds|milliseconds between the serials",
           {{"38590.75\t38000", "1|7|12|18|0|0|0"}, {"38000\t38590.75", "1|7|12|18|0|0|0"}}),
    Record("GMTBIAS", HandleGmtBias, {}, kNone, AnswerKind::kInteger, kReadsZone,
           "minutes to add to local time for GMT, daylight saving time included: -120 in Paris in "
           "summer",
           {{"", "-120"}}),
    Record("GMTDIFF", HandleGmtDiff, {}, kNone, AnswerKind::kOffsetText, kReadsZone,
           "the standard offset from GMT in hours: GMT+1 in Paris all year, GMT+5.75 in Kathmandu",
           {{"", "GMT+1"}}),
    Record("GMTCURRENT", HandleGmtCurrent, {}, kNone, AnswerKind::kSerial, kReadsClock | kReadsZone,
           "the serial of the current moment in GMT", {{"", "38590.5213454861"}}),
    Record("GMT-LOCAL", HandleGmtLocal, {kSerialArg, {kOptionWord, "option", kGmtLocalOptionWords}},
           kNone, AnswerKind::kSerial, kReadsZone,
           "the GMT serial converted to local time (local time to GMT with 2GMT)",
           {{"38590.5", "38590.5833333333"}, {"38590.5\t2GMT", "38590.4166666667"}}),
    Record("AGEATDATE", HandleAgeAtDate, {{kSerial, "birth"}, {kSerial, "date"}}, kNone,
           AnswerKind::kInteger, 0, "the completed years of age at the date, -1 before the birth",
           {{"36585\t36950", "0"}, {"36585\t36951", "1"}, {"38590\t38000", "-1"}}),
    Record("ISDAYOFWEEK", HandleIsDayOfWeek, {kSerialArg, {kDayName, "day-name", kDayNameWords}},
           kNone, AnswerKind::kTruth, 0,
           "\"1\" when the serial falls on the named day, the empty text otherwise",
           {{"38590\tFRIDAY", "1"}, {"38590\tmonday", ""}, {"38590\tFRI", ""}}),
    Record("SETNEWDT", HandleSetNewDateTime,
           {kYearArg, kMonthArg, kDayArg, kHourArg, kMinuteArg, kSecondArg, kMillisecondArg}, kNone,
           AnswerKind::kTruth, kReadsZone | kSetsClock,
           "\"1\" when the system clock now shows the local time given, the empty text when the "
           "system refused",
           {{"2005\t8\t26\t14\t30\t0\t0", "1"}}),
    Record("GETFILEDT", HandleGetFileDateTime, {{kPath, "path"}}, kNone, AnswerKind::kSerial,
           kReadsFiles | kReadsZone, "the serial of the file's last-write time, to the even second",
           {{"report.txt", "38590.6060648148"}, {"missing.txt", ""}}),
    Record("SETFILEDT", HandleSetFileDateTime,
           {{kPath, "path"}, kYearArg, kMonthArg, kDayArg, kHourArg, kMinuteArg, kSecondArg}, kNone,
           AnswerKind::kErrorCode, kWritesFiles | kReadsZone,
           "\"0\" when the file's last-write time was set, else the system's error number",
           {{"report.txt\t2005\t8\t26\t14\t30\t44", "0"},
            {"missing.txt\t2005\t8\t26\t14\t30\t44", "2"}}),
    Record("DECODEDATE", HandleDecodeDate, {kSerialArg}, kNone, AnswerKind::kCompound, 0,
           "year|month|day of the serial's date, e.g. 2005|8|26; years 1 to 9999 only",
           {{"38590.75", "2005|8|26"}, {"-1.25", "1899|12|29"}, {"2958466", ""}}),
    Record("DECODEDT", HandleDecodeDateTime, {kSerialArg}, kNone, AnswerKind::kCompound, 0,
           "year|month|day|hour|minute|second|millisecond of the serial, to the millisecond",
           {{"38590.5732667824", "2005|8|26|13|45|30|250"},
            {"38590.99999999999", "2005|8|27|0|0|0|0"},
            {"-1.25", "1899|12|29|6|0|0|0"}}),
    Record("DT2ISO", HandleDateTimeToIso,
           {kSerialArg, {kFormWord, "option", kDateTimeToIsoOptionWords}}, kNone,
           AnswerKind::kIsoText, 0,
           "the serial as ISO 8601 text, e.g. 2005-08-26T13:45:30.250 (DATE: the date, FULL: "
           "always to the millisecond, WEEK: the week date)",
           {{"38590.5732667824", "2005-08-26T13:45:30.250"},
            {"38590", "2005-08-26"},
            {"38590.5	FULL", "2005-08-26T12:00:00.000"},
            {"38590	WEEK", "2005-W34-5"}}),
    Record("ISO2DT", HandleIsoToDateTime, {{kIsoText, "text"}}, kNone, AnswerKind::kSerial, 0,
           "the serial of an ISO 8601 date or date and time; with a zone, the moment in GMT",
           {{"2005-08-26T13:45:30.250", "38590.5732667824"},
            {"2005-W34-5", "38590"},
            {"1899-12-29T06:00", "-1.25"},
            {"2005-02-29", ""}}),
    WithWholeFields(Record(
        "ISOYEAR", HandleIsoYear, {kYearArg, kMonthArg, kDayArg}, kToday, AnswerKind::kInteger,
        kReadsClock, "the ISO 8601 week-numbering year of the date, e.g. 2020 for 3 January 2021",
        {{"2021\t1\t3", "2020"}, {"2024\t12\t30", "2025"}, {"\t\t", "2005"}})),
    WithWholeFields(Record("LASTWEEKDAY", HandleLastWeekday,
                           {kYearArg, kMonthArg, {kWeekday, "weekday"}}, kNone, AnswerKind::kSerial,
                           0, "the serial of the last given weekday (1 = Monday) of the month",
                           {{"2027\t5\t1", "46538"}, {"2005\t8\t5", "38590"}, {"2005\t8\t8", ""}})),
    Record("WORKDAYS", HandleWorkDays, {{kSerial, "serial1"}, {kSerial, "serial2"}}, kNone,
           AnswerKind::kInteger, 0,
           "the working days (Monday to Friday) from the earlier date, counted, to the later",
           {{"38590\t38593", "1"}, {"38593\t38590", "1"}, {"38590\t38597", "5"}}),
    Record("ADDWORKDAYS", HandleAddWorkDays, {kSerialArg, {kCount, "count"}}, kNone,
           AnswerKind::kSerial, 0,
           "the serial moved by count working days onto a working day, its time of day kept",
           {{"38591.5\t1", "38593.5"}, {"38591\t-1", "38590"}, {"38591\t0", "38591"}}),
};

constexpr size_t kLongestKeyword = 12;
static_assert(
    [] {
      for (const KeywordEntry& entry : kKeywords) {
        if (entry.keyword.size() > kLongestKeyword) return false;
      }
      return true;
    }(),
    "no keyword is longer than kLongestKeyword");

using keyword_lookup::KeywordPattern;
using keyword_lookup::KeywordSlot;

static_assert(std::size(kKeywords) <= keyword_lookup::kMaxKeywords);
static_assert(std::size(kKeywords) < 255, "slot entries fit a byte");

constexpr bool HashIsPerfect(uint32_t multiplier) {
  bool taken[size_t{1} << keyword_lookup::kHashBits] = {};
  for (const KeywordEntry& entry : kKeywords) {
    const size_t slot = KeywordSlot(entry.keyword, multiplier);
    if (taken[slot]) return false;
    taken[slot] = true;
  }
  return true;
}

constexpr uint32_t FindHashMultiplier() {
  uint32_t multiplier = 0x6659FD93;
  while (!HashIsPerfect(multiplier)) multiplier += 2;
  return multiplier;
}

constexpr keyword_lookup::Tables MakeLookupTables() {
  keyword_lookup::Tables tables{};
  tables.multiplier = FindHashMultiplier();
  for (size_t k = 0; k < std::size(kKeywords); ++k) {
    const std::string_view keyword = kKeywords[k].keyword;
    KeywordPattern& pattern = tables.patterns[k];
    for (size_t i = 0; i < keyword.size(); ++i) {
      const char c = keyword[i];
      if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-')) {
        throw "a keyword is upper-case letters, digits and '-'";
      }
      const unsigned char letter = c >= 'A' && c <= 'Z' ? 0x20 : 0;
      pattern.letters[i] = letter;
      pattern.pattern[i] = static_cast<unsigned char>(c) | letter;
    }
    pattern.entry = &kKeywords[k];
    tables.slots[KeywordSlot(keyword, tables.multiplier)] = static_cast<unsigned char>(k + 1);
  }
  return tables;
}

}  // namespace

constinit const keyword_lookup::Tables keyword_lookup::kTables = MakeLookupTables();

std::string_view ArgumentKindName(ArgumentKind kind) {
  switch (kind) {
    case kYear:
      return "year";
    case kMonth:
      return "month";
    case kDay:
      return "day";
    case kHour:
      return "hour";
    case kMinute:
      return "minute";
    case kSecond:
      return "second";
    case kMillisecond:
      return "millisecond";
    case kWeekday:
      return "weekday";
    case kOccurrence:
      return "occurrence";
    case kCount:
      return "count";
    case kMilliseconds:
      return "milliseconds";
    case kUnixSeconds:
      return "unix-seconds";
    case kSerial:
      return "serial";
    case kUnitWord:
      return "unit";
    case kOptionWord:
      return "option";
    case kDayName:
      return "day-name";
    case kPath:
      return "path";
    case kSeparator:
      return "separator";
    case kIsoText:
      return "iso-text";
    case kFormWord:
      return "form";
  }
  return "?";
}

std::string_view AnswerKindName(AnswerKind kind) {
  switch (kind) {
    case AnswerKind::kInteger:
      return "integer";
    case AnswerKind::kSerial:
      return "serial";
    case AnswerKind::kNumber:
      return "number";
    case AnswerKind::kTruth:
      return "truth";
    case AnswerKind::kCompound:
      return "compound";
    case AnswerKind::kOffsetText:
      return "offset";
    case AnswerKind::kErrorCode:
      return "error-code";
    case AnswerKind::kSeparator:
      return "separator";
    case AnswerKind::kIsoText:
      return "iso-text";
  }
  return "?";
}

std::span<const KeywordEntry> KeywordTable() {
  return kKeywords;
}

const KeywordEntry* FindKeyword(std::string_view text) {
  const size_t n = text.size();
  if (n > kLongestKeyword) return nullptr;
#if defined(KALENDRO_BLOCK_BYTES)
  alignas(16) char bytes[16] = {};
  std::memcpy(bytes, text.data(), n);
  const KeywordEntry* entry =
      keyword_lookup::FindSixteen(_mm_load_si128(reinterpret_cast<const __m128i*>(bytes)), n);
  // A text that a NUL ends early compares as its part before the NUL.
  return entry != nullptr && entry->keyword.size() == n ? entry : nullptr;
#else
  for (const KeywordEntry& entry : kKeywords) {
    if (MatchesWord(text, entry.keyword)) return &entry;
  }
  return nullptr;
#endif
}

const KeywordEntry* keyword_lookup::DrawKeywordByBytes(ArgumentCursor& arguments) {
  return FindKeyword(arguments.NextArgument());
}

namespace {

// The edit distance of `text`, upper-cased, to `keyword`: insertions,
// deletions, substitutions and swaps of two neighbours each count one
// (the optimal string alignment distance). `text` has at most kMaxText
// bytes, so three rows of the table fit on the stack.
constexpr size_t kMaxText = 24;

size_t EditDistance(std::string_view text, std::string_view keyword) {
  size_t rows[3][kMaxText + 1];
  size_t* before = rows[0];
  size_t* previous = rows[1];
  size_t* current = rows[2];
  for (size_t j = 0; j <= text.size(); ++j) previous[j] = j;
  for (size_t i = 1; i <= keyword.size(); ++i) {
    current[0] = i;
    for (size_t j = 1; j <= text.size(); ++j) {
      const char t = UpperAscii(text[j - 1]);
      const size_t substitution = previous[j - 1] + (t == keyword[i - 1] ? 0 : 1);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, substitution});
      if (i > 1 && j > 1 && t == keyword[i - 2] && UpperAscii(text[j - 2]) == keyword[i - 1]) {
        current[j] = std::min(current[j], before[j - 2] + 1);
      }
    }
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[text.size()];
}

}  // namespace

size_t NearestKeywords(std::string_view text, std::span<std::string_view> nearest) {
  if (text.empty() || text.size() > kMaxText) return 0;
  // One edit in a text of up to four bytes, two from five bytes on: in a
  // short text two edits leave too little of it to suggest anything.
  const size_t allowed = text.size() < 5 ? 1 : 2;
  size_t best = allowed + 1;
  size_t count = 0;
  for (const KeywordEntry& entry : kKeywords) {
    const size_t distance = EditDistance(text, entry.keyword);
    if (distance > best) continue;
    if (distance < best) {
      best = distance;
      count = 0;
    }
    if (count < nearest.size()) nearest[count++] = entry.keyword;
  }
  return count;
}

}  // namespace kalendro
