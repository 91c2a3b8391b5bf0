// The keywords of the date arithmetic: increments, spans, differences, ages and
// working days.
//
// Each handler draws its own arguments from the call and writes its answer;
// a failure is thrown, and the entry point answers the empty text.
#ifndef KALENDRO_ARITH_ARITH_KEYWORDS_H_
#define KALENDRO_ARITH_ARITH_KEYWORDS_H_

#include "text/keyword_call.h"

namespace kalendro {

void HandleIncTime(KeywordCall& call);
void HandleDiff(KeywordCall& call);
void HandleDiffAll(KeywordCall& call);
void HandleDiffVds(KeywordCall& call);
void HandleAgeAtDate(KeywordCall& call);
void HandleWorkDays(KeywordCall& call);
void HandleAddWorkDays(KeywordCall& call);

}  // namespace kalendro

#endif  // KALENDRO_ARITH_ARITH_KEYWORDS_H_
