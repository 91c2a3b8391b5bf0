#include "holidays/holiday_keywords.h"

#include "core/keyword_arguments.h"
#include "core/serial_date_time.h"
#include "holidays/easter.h"
#include "holidays/nth_weekday.h"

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

}  // namespace kalendro
