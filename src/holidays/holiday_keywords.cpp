#include "holidays/holiday_keywords.h"

#include "core/keyword_arguments.h"
#include "core/serial_date_time.h"
#include "holidays/easter.h"
#include "holidays/nth_weekday.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace kalendro {
namespace {

void AnswerFeast(KeywordCall& call, SerialDateTime (*feast)(uint16_t)) {
  call.AnswerFloat(feast(DrawYear(call)));
}

}  // namespace

void HandleEasterSunday(KeywordCall& call) {
  AnswerFeast(call, EasterSunday);
}
void HandleGoodFriday(KeywordCall& call) {
  AnswerFeast(call, GoodFriday);
}
void HandleAshWednesday(KeywordCall& call) {
  AnswerFeast(call, AshWednesday);
}
void HandlePalmSunday(KeywordCall& call) {
  AnswerFeast(call, PalmSunday);
}
void HandleAscension(KeywordCall& call) {
  AnswerFeast(call, Ascension);
}
void HandleWhitSunday(KeywordCall& call) {
  AnswerFeast(call, WhitSunday);
}

// The fourth Thursday of November.
void HandleThanksgiving(KeywordCall& call) {
  call.AnswerFloat(NthWeekdayDate(DrawYear(call), 11, 4, 4));
}

// The first Monday of September.
void HandleLaborDay(KeywordCall& call) {
  call.AnswerFloat(NthWeekdayDate(DrawYear(call), 9, 1, 1));
}

// "NTHDAY" year, month, weekday, occurrence; an empty argument is 0, so an
// empty year fails (there is no current-year fallback here).
void HandleNthDay(KeywordCall& call) {
  const uint16_t year = DrawYearField(call);
  const uint16_t month = DrawField(call);
  const uint16_t weekday = DrawField(call);
  const uint16_t occurrence = DrawField(call);
  call.AnswerFloat(NthWeekdayDate(year, month, weekday, occurrence));
}

// "LASTWEEKDAY" year, month, weekday; each integer as it is, with no
// reduction to 16 bits and no fallback to the current year.
void HandleLastWeekday(KeywordCall& call) {
  const std::string_view year_text = call.NextArgument();
  const std::string_view month_text = call.NextArgument();
  const std::string_view weekday_text = call.NextArgument();
  const int32_t year = IntArgumentOrThrow(year_text);
  const int32_t month = IntArgumentOrThrow(month_text);
  const int32_t weekday = IntArgumentOrThrow(weekday_text);
  if (year < 1 || year > 9999 || month < 1 || month > 12 || weekday < 1 || weekday > 7) {
    throw ConversionError("The year, month and weekday must lie in 1 to 9999, 1 to 12 and 1 to 7");
  }
  call.AnswerFloat(LastWeekdayDate(static_cast<uint16_t>(year), static_cast<uint16_t>(month),
                                   static_cast<uint16_t>(weekday)));
}

}  // namespace kalendro
