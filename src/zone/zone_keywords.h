// The keywords of the time zone, the system clock and file time stamps.
//
// Each handler draws its own arguments from the call and writes its answer;
// a failure is thrown, and the entry point answers the empty text.
#ifndef KALENDRO_ZONE_ZONE_KEYWORDS_H_
#define KALENDRO_ZONE_ZONE_KEYWORDS_H_

#include "text/keyword_call.h"

namespace kalendro {

void HandleGmtBias(KeywordCall& call);
void HandleGmtDiff(KeywordCall& call);
void HandleGmtCurrent(KeywordCall& call);
void HandleGmtLocal(KeywordCall& call);
void HandleSetNewDateTime(KeywordCall& call);
void HandleGetFileDateTime(KeywordCall& call);
void HandleSetFileDateTime(KeywordCall& call);

}  // namespace kalendro

#endif  // KALENDRO_ZONE_ZONE_KEYWORDS_H_
