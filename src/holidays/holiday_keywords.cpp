#include "holidays/holiday_keywords.h"

#include "core/arithmetic_model.h"
#include "core/serial_date_time.h"
#include "holidays/easter.h"
#include "holidays/nth_weekday.h"
#include "text/errors.h"

namespace kalendro {
namespace {

// The optional year argument (empty is the current year), kept to its low
// 16 bits.
uint16_t ReadHolidayYear(KeywordCall& call) {
  const std::string_view year = call.NextArgument();
  return Low16(ReadYearArgument(call.platform(), year));
}

void AnswerFeast(KeywordCall& call, SerialDateTime (*feast)(uint16_t)) {
  call.AnswerFloat(feast(ReadHolidayYear(call)));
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
  call.AnswerFloat(NthWeekdayDate(ReadHolidayYear(call), 11, 4, 4));
}

// The first Monday of September.
void HandleLaborDay(KeywordCall& call) {
  call.AnswerFloat(NthWeekdayDate(ReadHolidayYear(call), 9, 1, 1));
}

// "NTHDAY" year, month, weekday, occurrence; an empty argument is 0, so an
// empty year fails (there is no current-year fallback here).
void HandleNthDay(KeywordCall& call) {
  uint16_t values[4];
  std::string_view texts[4];
  for (std::string_view& text : texts) text = call.NextArgument();
  for (int k = 0; k < 4; ++k) values[k] = Low16(IntArgument(texts[k]));
  call.AnswerFloat(NthWeekdayDate(values[0], values[1], values[2], values[3]));
}

// "LASTWEEKDAY" year, month, weekday; each integer as it is, with no
// reduction to 16 bits and no fallback to the current year.
void HandleLastWeekday(KeywordCall& call) {
  int32_t values[3];
  std::string_view texts[3];
  for (std::string_view& text : texts) text = call.NextArgument();
  for (int k = 0; k < 3; ++k) values[k] = IntArgument(texts[k]);
  const auto [year, month, weekday] = values;
  if (year < 1 || year > 9999 || month < 1 || month > 12 || weekday < 1 || weekday > 7) {
    throw ConversionError("The year, month and weekday must lie in 1 to 9999, 1 to 12 and 1 to 7");
  }
  call.AnswerFloat(LastWeekdayDate(Low16(year), Low16(month), Low16(weekday)));
}

}  // namespace kalendro
