#include "arith/arith_keywords.h"

namespace kalendro {

void HandleIncTime(KeywordCall&) {}
void HandleDiff(KeywordCall&) {}
void HandleDiffAll(KeywordCall&) {}
void HandleDiffVds(KeywordCall&) {}
void HandleAgeAtDate(KeywordCall&) {}

}  // namespace kalendro
