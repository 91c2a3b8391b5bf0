#include "holidays/holiday_keywords.h"

#include "core/arithmetic_model.h"
#include "core/serial_date_time.h"
#include "holidays/easter.h"
#include "holidays/nth_weekday.h"

namespace kalendro {
namespace {

// The optional year argument (empty is the current year), kept to its low
// 16 bits.
uint16_t ReadHolidayYear(KeywordCall& call) {
  const std::string_view year = call.NextArgument();
  return NarrowYear(ReadYearArgument(call.platform(), year), call.notes());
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
  int32_t given[4];
  std::string_view texts[4];
  for (std::string_view& text : texts) text = call.NextArgument();
  for (int k = 0; k < 4; ++k) given[k] = IntArgument(texts[k]);
  call.AnswerFloat(NthWeekdayDate(NarrowYear(given[0], call.notes()), Low16(given[1]),
                                  Low16(given[2]), Low16(given[3])));
}

}  // namespace kalendro
