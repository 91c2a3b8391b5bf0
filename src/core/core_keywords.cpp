#include "core/core_keywords.h"

namespace kalendro {

void HandleValidDate(KeywordCall&) {}
void HandleEncodeDateTime(KeywordCall&) {}
void HandleEncodeDate(KeywordCall&) {}
void HandleDecodeTime(KeywordCall&) {}
void HandleWeekNo(KeywordCall&) {}
void HandleWeek1Start(KeywordCall&) {}
void HandleWeekday(KeywordCall&) {}
void HandleWeekdayNo(KeywordCall&) {}
void HandleDayOfYear(KeywordCall&) {}
void HandleMonthDays(KeywordCall&) {}
void HandleYearDays(KeywordCall&) {}
void HandleLeapYear(KeywordCall&) {}
void HandleIsEndOfMonth(KeywordCall&) {}
void HandleIsDayOfWeek(KeywordCall&) {}
void HandleJulian(KeywordCall&) {}
void HandleUnix(KeywordCall&) {}
void HandleUnixToDateTime(KeywordCall&) {}

}  // namespace kalendro
