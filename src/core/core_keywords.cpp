#include "core/core_keywords.h"

#include <iterator>
#include <span>
#include <string_view>

#include "core/arithmetic_model.h"
#include "core/calendar.h"
#include "core/epoch.h"
#include "core/iso_text.h"
#include "core/keyword_arguments.h"
#include "core/serial_date_time.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace kalendro {
namespace {

// The Sunday-first weekday that each of kDayNameWords selects.
constexpr int kDayNameWeekdays[] = {2, 3, 4, 5, 6, 7, 1};
static_assert(std::size(kDayNameWeekdays) == std::size(kDayNameWords));

// Draws an option word: true when it is the keyword's one word. An empty
// option is the plain reading; any other text is noted with what was done
// instead.
bool DrawOption(KeywordCall& call, std::span<const std::string_view> word,
                std::string_view outcome) {
  const std::string_view text = call.NextArgument();
  if (FindWord(text, word) == 0) return true;
  if (!text.empty()) call.NoteUnknownWord("an option", text, word, outcome);
  return false;
}

// The forms of DT2ISO in the order of its option words.
constexpr IsoTextForm kIsoOptionForms[] = {IsoTextForm::kDate, IsoTextForm::kFull,
                                           IsoTextForm::kWeek};
static_assert(std::size(kIsoOptionForms) == std::size(kDateTimeToIsoOptionWords));

}  // namespace

void HandleValidDate(KeywordCall& call) {
  // No fallback to today: an empty field is 0, which is never valid.
  const uint16_t year = DrawYearField(call);
  const uint16_t month = DrawField(call);
  const uint16_t day = DrawField(call);
  call.AnswerTruth(DateFieldsValid(year, month, day));
}

void HandleEncodeDateTime(KeywordCall& call) {
  call.AnswerFloat(DrawMoment(call));
}

void HandleEncodeDate(KeywordCall& call) {
  const uint16_t year = DrawYearField(call);
  const uint16_t month = DrawField(call);
  const uint16_t day = DrawField(call);
  call.AnswerFloat(DatePart(ComposeDate(year, month, day)));
}

void HandleDecodeTime(KeywordCall& call) {
  const TimeOfDay time = SplitTime(call.DrawFloat());
  call.answer().AppendJoined({time.hour, time.minute, time.second, time.millisecond});
}

void HandleDecodeDate(KeywordCall& call) {
  const DayStamp stamp = ToDayStampInYearRange(call.ParseFloat(call.NextArgument()));
  const CalendarDate date = DateOfDayNumber(stamp.day_number);
  call.answer().AppendJoined({date.year, date.month, date.day});
}

void HandleDecodeDateTime(KeywordCall& call) {
  // The stamp's millisecond rounding carries a time just short of
  // midnight into the next day, so the fields always compose back.
  const DayStamp stamp = ToDayStampInYearRange(call.ParseFloat(call.NextArgument()));
  const CalendarDate date = DateOfDayNumber(stamp.day_number);
  const uint32_t r = stamp.millisecond_of_day;
  call.answer().AppendJoined(
      {date.year, date.month, date.day, r / 3600000, r / 60000 % 60, r % 60000 / 1000, r % 1000});
}

void HandleDateTimeToIso(KeywordCall& call) {
  // The serial is read before the option is drawn.
  const SerialDateTime moment = call.ParseFloat(call.NextArgument());
  const std::string_view option = call.NextArgument();
  // No option is the shortest form; an option word that names no form
  // fails.
  IsoTextForm form = IsoTextForm::kShortest;
  if (!option.empty()) {
    const size_t index = FindWord(option, kDateTimeToIsoOptionWords);
    if (index == std::size(kIsoOptionForms)) {
      throw ConversionError("'%s' is not an option of DT2ISO", option);
    }
    form = kIsoOptionForms[index];
  }
  const DayStamp stamp = ToDayStampInYearRange(moment);
  call.answer().AppendWritten<kIsoTextMax>(
      [&](char* text) { return IsoDateTimeText(stamp, form, text); });
}

void HandleIsoToDateTime(KeywordCall& call) {
  const std::string_view text = call.NextArgument();
  IsoMoment moment;
  if (!ParseIsoDateTime(text, &moment)) {
    throw ConversionError("'%s' is not a valid ISO 8601 date and time", text);
  }
  call.AnswerFloat(FromDayStamp(moment.stamp));
}

void HandleIsoYear(KeywordCall& call) {
  call.AnswerInt(IsoWeekYear(DrawWholeDate(call)));
}

void HandleWeekNo(KeywordCall& call) {
  call.AnswerInt(IsoWeekOfDate(DrawDateFields(call)));
}

void HandleWeek1Start(KeywordCall& call) {
  call.AnswerFloat(IsoWeekOneStart(DrawYear(call)));
}

void HandleWeekday(KeywordCall& call) {
  const SerialDateTime date = DrawDate(call);
  const bool sunday_first =
      DrawOption(call, kWeekdayOptionWords, "the weekday is counted from Monday");
  call.AnswerInt(sunday_first ? WeekdaySundayFirst(date) : WeekdayMondayFirst(date));
}

void HandleWeekdayNo(KeywordCall& call) {
  call.AnswerInt((DrawDateFields(call).day - 1) / 7 + 1);  // as WeekdayOccurrence
}

void HandleDayOfYear(KeywordCall& call) {
  const CalendarDate date = DrawDateFields(call);  // as OrdinalDay
  call.AnswerInt(DayOfYear(date.year, date.month, date.day));
}

void HandleMonthDays(KeywordCall& call) {
  call.AnswerInt(MonthLengthAt(DrawYearMonth(call)));
}

void HandleYearDays(KeywordCall& call) {
  // No range check: year 0 has 366 days here, though it does not compose.
  call.AnswerInt(YearLength(DrawYear(call)));
}

void HandleLeapYear(KeywordCall& call) {
  // Unlike YEARDAYS, the year must compose: year 0 fails.
  const SerialDateTime new_year = ComposeDate(DrawYear(call), 1, 1);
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
    const int32_t year = IntArgumentOrThrow(year_text);
    const int32_t month = IntArgumentOrThrow(month_text);
    // The day is compared as given, never reduced or tested against the
    // month: 2005, 2, 45 is simply not the end of February.
    day = IntArgumentOrThrow(day_text);
    date = ComposeDate(NarrowYear(year, call.notes()), Low16(month), 15);
  }
  call.AnswerTruth(day == MonthLengthAt(date));
}

void HandleIsDayOfWeek(KeywordCall& call) {
  // The serial is read before the day name is drawn.
  const SerialDateTime date = call.DrawFloat();
  const std::string_view name = call.NextArgument();
  const size_t index = FindWord(name, kDayNameWords);
  if (index < std::size(kDayNameWords)) {
    call.AnswerTruth(WeekdayIs(date, kDayNameWeekdays[index]));
    return;
  }
  // A name that matches none (FRI, the empty text) is false.
  call.NoteUnknownWord("a day name", name, kDayNameWords, "the answer is false");
}

void HandleJulian(KeywordCall& call) {
  const SerialDateTime moment = DrawMoment(call);
  call.AnswerFloat(DrawOption(call, kJulianOptionWords, "the Julian Date is answered")
                       ? ToModifiedJulianDate(moment)
                       : ToJulianDate(moment));
}

void HandleUnix(KeywordCall& call) {
  call.AnswerInt(ToUnixSeconds(DrawMoment(call)));
}

void HandleUnixToDateTime(KeywordCall& call) {
  // A 64-bit integer, and unlike the field arguments an empty text fails.
  call.AnswerFloat(FromUnixSeconds(call.DrawInt64()));
}

}  // namespace kalendro
