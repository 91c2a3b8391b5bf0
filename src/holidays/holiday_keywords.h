// The holiday keywords: Easter and its feasts, and the n-th weekday rules.
//
// Each handler draws its own arguments from the call and writes its answer;
// a failure is thrown, and the entry point answers the empty text.
#ifndef KALENDRO_HOLIDAYS_HOLIDAY_KEYWORDS_H_
#define KALENDRO_HOLIDAYS_HOLIDAY_KEYWORDS_H_

#include "text/keyword_call.h"

namespace kalendro {

void HandleEasterSunday(KeywordCall& call);
void HandleGoodFriday(KeywordCall& call);
void HandleAshWednesday(KeywordCall& call);
void HandlePalmSunday(KeywordCall& call);
void HandleAscension(KeywordCall& call);
void HandleWhitSunday(KeywordCall& call);
void HandleThanksgiving(KeywordCall& call);
void HandleLaborDay(KeywordCall& call);
void HandleNthDay(KeywordCall& call);
void HandleLastWeekday(KeywordCall& call);

}  // namespace kalendro

#endif  // KALENDRO_HOLIDAYS_HOLIDAY_KEYWORDS_H_
