// The keywords of the date arithmetic: increments, spans, differences, ages and
// working days.
//
// Each handler draws its own arguments from the call and writes its answer;
// a failure is thrown, and the entry point answers the empty text.
#ifndef KALENDRO_ARITH_ARITH_KEYWORDS_H_
#define KALENDRO_ARITH_ARITH_KEYWORDS_H_

#include <string_view>

#include "text/keyword_call.h"

namespace kalendro {

// The unit words of "INCTIME", in the order of its increments.
inline constexpr std::string_view kIncTimeUnitWords[] = {
    "MONTHS", "WEEKS", "DAYS", "HOURS", "MINS", "SECS", "MSECS",
};
// The unit words of "DIFF", in the order of its spans.
inline constexpr std::string_view kDiffUnitWords[] = {
    "YEARS", "MONTHS", "WEEKS", "DAYS", "HOURS", "MINS", "SECS", "MSECS",
};

void HandleIncTime(KeywordCall& call);
void HandleDiff(KeywordCall& call);
void HandleDiffAll(KeywordCall& call);
void HandleDiffVds(KeywordCall& call);
void HandleAgeAtDate(KeywordCall& call);
void HandleWorkDays(KeywordCall& call);
void HandleAddWorkDays(KeywordCall& call);

}  // namespace kalendro

#endif  // KALENDRO_ARITH_ARITH_KEYWORDS_H_
