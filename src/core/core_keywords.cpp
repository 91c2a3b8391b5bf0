#include "core/core_keywords.h"

#include <iterator>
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
  const std::string_view year = call.NextArgument();
  const std::string_view month = call.NextArgument();
  const std::string_view day = call.NextArgument();
  const SerialDateTime date = ReadDateTriple(call.platform(), year, month, day);
  NoteYearText(year, call.notes());
  return date;
}

// Draws the seven field texts of a date and time.
void DrawDateTimeFields(KeywordCall& call, std::string_view (&fields)[7]) {
  for (std::string_view& field : fields) field = call.NextArgument();
}

// The Sunday-first weekday that each of kDayNameWords selects.
constexpr int kDayNameWeekdays[] = {2, 3, 4, 5, 6, 7, 1};
static_assert(std::size(kDayNameWeekdays) == std::size(kDayNameWords));

// An option word: true when it is the keyword's one word. An empty option
// is the plain reading; any other text is noted with what was done instead.
bool ReadOption(KeywordCall& call, std::string_view text, std::span<const std::string_view> word,
                std::string_view outcome) {
  if (FindWord(text, word) == 0) return true;
  if (!text.empty()) call.NoteUnknownWord("an option", text, word, outcome);
  return false;
}

}  // namespace

void HandleValidDate(KeywordCall& call) {
  // No fallback to today: an empty field is 0, which is never valid.
  const int32_t year = IntArgument(call.NextArgument());
  const int32_t month = IntArgument(call.NextArgument());
  const int32_t day = IntArgument(call.NextArgument());
  call.AnswerTruth(DateFieldsValid(NarrowYear(year, call.notes()), Low16(month), Low16(day)));
}

void HandleEncodeDateTime(KeywordCall& call) {
  std::string_view fields[7];
  DrawDateTimeFields(call, fields);
  call.AnswerFloat(ReadDateTimeFields(fields));
  NoteYearText(fields[0], call.notes());
}

void HandleEncodeDate(KeywordCall& call) {
  const int32_t year = IntArgument(call.NextArgument());
  const int32_t month = IntArgument(call.NextArgument());
  const int32_t day = IntArgument(call.NextArgument());
  call.AnswerFloat(DatePart(ComposeDate(NarrowYear(year, call.notes()), Low16(month), Low16(day))));
}

void HandleDecodeTime(KeywordCall& call) {
  const TimeOfDay time = SplitTime(call.ParseFloat(call.NextArgument()));
  call.answer().AppendJoined({time.hour, time.minute, time.second, time.millisecond});
}

void HandleWeekNo(KeywordCall& call) {
  call.AnswerInt(IsoWeekNumber(DrawDateTriple(call)));
}

void HandleWeek1Start(KeywordCall& call) {
  const int32_t year = ReadYearArgument(call.platform(), call.NextArgument());
  call.AnswerFloat(IsoWeekOneStart(NarrowYear(year, call.notes())));
}

void HandleWeekday(KeywordCall& call) {
  const SerialDateTime date = DrawDateTriple(call);
  const bool sunday_first = ReadOption(call, call.NextArgument(), kWeekdayOptionWords,
                                       "the weekday is counted from Monday");
  call.AnswerInt(sunday_first ? WeekdaySundayFirst(date) : WeekdayMondayFirst(date));
}

void HandleWeekdayNo(KeywordCall& call) {
  call.AnswerInt(WeekdayOccurrence(DrawDateTriple(call)));
}

void HandleDayOfYear(KeywordCall& call) {
  call.AnswerInt(OrdinalDay(DrawDateTriple(call)));
}

void HandleMonthDays(KeywordCall& call) {
  const std::string_view year = call.NextArgument();
  const std::string_view month = call.NextArgument();
  call.AnswerInt(MonthLengthAt(ReadYearMonthPair(call.platform(), year, month)));
  NoteYearText(year, call.notes());
}

void HandleYearDays(KeywordCall& call) {
  // No range check: year 0 has 366 days here, though it does not compose.
  const int32_t year = ReadYearArgument(call.platform(), call.NextArgument());
  call.AnswerInt(YearLength(NarrowYear(year, call.notes())));
}

void HandleLeapYear(KeywordCall& call) {
  // Unlike YEARDAYS, the year must compose: year 0 fails.
  const int32_t year = ReadYearArgument(call.platform(), call.NextArgument());
  const SerialDateTime new_year = ComposeDate(NarrowYear(year, call.notes()), 1, 1);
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
    date = ComposeDate(NarrowYear(year, call.notes()), Low16(month), 15);
  }
  call.AnswerTruth(day == MonthLengthAt(date));
}

void HandleIsDayOfWeek(KeywordCall& call) {
  // The serial is read before the day name is drawn.
  const SerialDateTime date = call.ParseFloat(call.NextArgument());
  const std::string_view name = call.NextArgument();
  // A name that matches none (FRI, the empty text) is false.
  const size_t index = FindWord(name, kDayNameWords);
  if (index < std::size(kDayNameWords)) {
    call.AnswerTruth(WeekdayIs(date, kDayNameWeekdays[index]));
    return;
  }
  call.NoteUnknownWord("a day name", name, kDayNameWords, "the answer is false");
}

void HandleJulian(KeywordCall& call) {
  // All eight arguments are drawn before any is converted.
  std::string_view fields[7];
  DrawDateTimeFields(call, fields);
  const std::string_view option = call.NextArgument();
  const SerialDateTime moment = ReadDateTimeFields(fields);
  NoteYearText(fields[0], call.notes());
  call.AnswerFloat(ReadOption(call, option, kJulianOptionWords, "the Julian Date is answered")
                       ? ToModifiedJulianDate(moment)
                       : ToJulianDate(moment));
}

void HandleUnix(KeywordCall& call) {
  std::string_view fields[7];
  DrawDateTimeFields(call, fields);
  call.AnswerInt(ToUnixSeconds(ReadDateTimeFields(fields)));
  NoteYearText(fields[0], call.notes());
}

void HandleUnixToDateTime(KeywordCall& call) {
  // A 64-bit integer, and unlike the field arguments an empty text fails.
  call.AnswerFloat(FromUnixSeconds(ParseInt64(call.NextArgument())));
}

}  // namespace kalendro
