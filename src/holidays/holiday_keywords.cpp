#include "holidays/holiday_keywords.h"

namespace kalendro {

void HandleEasterSunday(KeywordCall&) {}
void HandleGoodFriday(KeywordCall&) {}
void HandleAshWednesday(KeywordCall&) {}
void HandlePalmSunday(KeywordCall&) {}
void HandleAscension(KeywordCall&) {}
void HandleWhitSunday(KeywordCall&) {}
void HandleThanksgiving(KeywordCall&) {}
void HandleLaborDay(KeywordCall&) {}
void HandleNthDay(KeywordCall&) {}

}  // namespace kalendro
