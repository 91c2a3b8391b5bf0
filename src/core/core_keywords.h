// The keywords of the date-time core: composing and splitting, the calendar queries and the epoch
// conversions.
//
// Each handler draws its own arguments from the call and writes its answer;
// a failure is thrown, and the entry point answers the empty text.
#ifndef KALENDRO_CORE_CORE_KEYWORDS_H_
#define KALENDRO_CORE_CORE_KEYWORDS_H_

#include <string_view>

#include "text/keyword_call.h"

namespace kalendro {

// The option word of "WEEKDAY" that selects the numbering 1 = Sunday.
inline constexpr std::string_view kWeekdayOptionWords[] = {"SUN1"};
// The option word of "JULIAN" that selects the Modified Julian Date.
inline constexpr std::string_view kJulianOptionWords[] = {"MODIF"};
// The day names of "ISDAYOFWEEK", Monday first.
inline constexpr std::string_view kDayNameWords[] = {
    "MONDAY", "TUESDAY", "WEDNESDAY", "THURSDAY", "FRIDAY", "SATURDAY", "SUNDAY",
};

// The option words of "DT2ISO": the date alone, always to the
// millisecond, the ISO week date.
inline constexpr std::string_view kDateTimeToIsoOptionWords[] = {"DATE", "FULL", "WEEK"};

void HandleValidDate(KeywordCall& call);
void HandleEncodeDateTime(KeywordCall& call);
void HandleEncodeDate(KeywordCall& call);
void HandleDecodeTime(KeywordCall& call);
void HandleDecodeDate(KeywordCall& call);
void HandleDecodeDateTime(KeywordCall& call);
void HandleDateTimeToIso(KeywordCall& call);
void HandleIsoToDateTime(KeywordCall& call);
void HandleWeekNo(KeywordCall& call);
void HandleWeek1Start(KeywordCall& call);
void HandleIsoYear(KeywordCall& call);
void HandleWeekday(KeywordCall& call);
void HandleWeekdayNo(KeywordCall& call);
void HandleDayOfYear(KeywordCall& call);
void HandleMonthDays(KeywordCall& call);
void HandleYearDays(KeywordCall& call);
void HandleLeapYear(KeywordCall& call);
void HandleIsEndOfMonth(KeywordCall& call);
void HandleIsDayOfWeek(KeywordCall& call);
void HandleJulian(KeywordCall& call);
void HandleUnix(KeywordCall& call);
void HandleUnixToDateTime(KeywordCall& call);

}  // namespace kalendro

#endif  // KALENDRO_CORE_CORE_KEYWORDS_H_
