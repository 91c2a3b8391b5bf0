#include "core/core_keywords.h"

#include <string_view>

#include "core/arithmetic_model.h"
#include "core/calendar.h"
#include "core/epoch.h"
#include "core/serial_date_time.h"
#include "text/number_text.h"

namespace kalendro {
namespace {

// Draws the year, month and day texts and reads them as a date, today
// when all three are empty.
SerialDateTime DrawDateTriple(KeywordCall& call) {
  int32_t fields[3];
  const bool all_empty = call.NextIntegerArguments(fields, 3);
  return ReadDateTriple(call.platform(), fields, all_empty);
}

// The same date as its fields, for the facts that need no serial.
CalendarDate DrawDateTripleFields(KeywordCall& call) {
  int32_t fields[3];
  const bool all_empty = call.NextIntegerArguments(fields, 3);
  return ReadDateTripleFields(call.platform(), fields, all_empty);
}

// The day names in the order they are tested, with the Sunday-first
// weekday each selects.
struct DayName {
  std::string_view word;
  int weekday;
};
constexpr DayName kDayNames[] = {
    {"MONDAY", 2}, {"TUESDAY", 3},  {"WEDNESDAY", 4}, {"THURSDAY", 5},
    {"FRIDAY", 6}, {"SATURDAY", 7}, {"SUNDAY", 1},
};

}  // namespace

void HandleValidDate(KeywordCall& call) {
  // No fallback to today: an empty field is 0, which is never valid.
  const int32_t year = IntArgument(call.NextArgument());
  const int32_t month = IntArgument(call.NextArgument());
  const int32_t day = IntArgument(call.NextArgument());
  call.AnswerTruth(DateFieldsValid(Low16(year), Low16(month), Low16(day)));
}

void HandleEncodeDateTime(KeywordCall& call) {
  call.AnswerFloat(DrawDateTimeFields(call));
}

void HandleEncodeDate(KeywordCall& call) {
  const int32_t year = IntArgument(call.NextArgument());
  const int32_t month = IntArgument(call.NextArgument());
  const int32_t day = IntArgument(call.NextArgument());
  call.AnswerFloat(DatePart(ComposeDate(Low16(year), Low16(month), Low16(day))));
}

void HandleDecodeTime(KeywordCall& call) {
  const TimeOfDay time = SplitTime(call.ParseFloat(call.NextArgument()));
  call.answer().AppendJoined({time.hour, time.minute, time.second, time.millisecond});
}

void HandleWeekNo(KeywordCall& call) {
  call.AnswerInt(IsoWeekOfDate(DrawDateTripleFields(call)));
}

void HandleWeek1Start(KeywordCall& call) {
  const int32_t year = ReadYearArgument(call.platform(), call.NextArgument());
  call.AnswerFloat(IsoWeekOneStart(Low16(year)));
}

void HandleWeekday(KeywordCall& call) {
  const SerialDateTime date = DrawDateTriple(call);
  const bool sunday_first = MatchesWord(call.NextArgument(), "SUN1");
  call.AnswerInt(sunday_first ? WeekdaySundayFirst(date) : WeekdayMondayFirst(date));
}

void HandleWeekdayNo(KeywordCall& call) {
  call.AnswerInt((DrawDateTripleFields(call).day - 1) / 7 + 1);  // as WeekdayOccurrence
}

void HandleDayOfYear(KeywordCall& call) {
  const CalendarDate date = DrawDateTripleFields(call);  // as OrdinalDay
  call.AnswerInt(detail::DayOfYear(date.year, date.month, date.day));
}

void HandleMonthDays(KeywordCall& call) {
  const std::string_view year = call.NextArgument();
  const std::string_view month = call.NextArgument();
  call.AnswerInt(MonthLengthAt(ReadYearMonthPair(call.platform(), year, month)));
}

void HandleYearDays(KeywordCall& call) {
  // No range check: year 0 has 366 days here, though it does not compose.
  const int32_t year = ReadYearArgument(call.platform(), call.NextArgument());
  call.AnswerInt(YearLength(Low16(year)));
}

void HandleLeapYear(KeywordCall& call) {
  // Unlike YEARDAYS, the year must compose: year 0 fails.
  const int32_t year = ReadYearArgument(call.platform(), call.NextArgument());
  const SerialDateTime new_year = ComposeDate(Low16(year), 1, 1);
  call.AnswerTruth(IsGregorianLeapYear(SplitDate(new_year).year));
}

void HandleIsEndOfMonth(KeywordCall& call) {
  const std::string_view year_text = call.NextArgument();
  const std::string_view month_text = call.NextArgument();
  const std::string_view day_text = call.NextArgument();
  SerialDateTime date = 0;
  int32_t day = 0;
  if (year_text.empty() && month_text.empty() && day_text.empty()) {
    date = LocalToday(call.platform());
    day = SplitDate(date).day;
  } else {
    const int32_t year = IntArgument(year_text);
    const int32_t month = IntArgument(month_text);
    // The day is compared as given, never reduced or tested against the
    // month: 2005, 2, 45 is simply not the end of February.
    day = IntArgument(day_text);
    date = ComposeDate(Low16(year), Low16(month), 15);
  }
  call.AnswerTruth(day == MonthLengthAt(date));
}

void HandleIsDayOfWeek(KeywordCall& call) {
  // The serial is read before the day name is drawn.
  const SerialDateTime date = call.ParseFloat(call.NextArgument());
  const std::string_view name = call.NextArgument();
  for (const DayName& day_name : kDayNames) {
    if (MatchesWord(name, day_name.word)) {
      call.AnswerTruth(WeekdayIs(date, day_name.weekday));
      return;
    }
  }
  // A name that matches none (FRI, the empty text) is false.
}

void HandleJulian(KeywordCall& call) {
  // The moment's fields, then the option. (Drawing changes nothing, so
  // reading the fields before the option is drawn fails as reading them
  // after it would.)
  const SerialDateTime moment = DrawDateTimeFields(call);
  const std::string_view option = call.NextArgument();
  call.AnswerFloat(MatchesWord(option, "MODIF") ? ToModifiedJulianDate(moment)
                                                : ToJulianDate(moment));
}

void HandleUnix(KeywordCall& call) {
  call.AnswerInt(ToUnixSeconds(DrawDateTimeFields(call)));
}

void HandleUnixToDateTime(KeywordCall& call) {
  // A 64-bit integer, and unlike the field arguments an empty text fails.
  call.AnswerFloat(FromUnixSeconds(ParseInt64(call.NextArgument())));
}

}  // namespace kalendro
