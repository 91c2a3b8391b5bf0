// The keywords of the time zone, the system clock and file time stamps.
//
// Each handler draws its own arguments from the call and writes its answer;
// a failure is thrown, and the entry point answers the empty text.
#ifndef KALENDRO_ZONE_ZONE_KEYWORDS_H_
#define KALENDRO_ZONE_ZONE_KEYWORDS_H_

#include <string_view>

#include "text/keyword_call.h"

namespace kalendro {

// The option word of "GMT-LOCAL" that converts local time to GMT.
inline constexpr std::string_view kGmtLocalOptionWords[] = {"2GMT"};

void HandleGmtBias(KeywordCall& call);
void HandleGmtDiff(KeywordCall& call);
void HandleGmtCurrent(KeywordCall& call);
void HandleGmtLocal(KeywordCall& call);
void HandleSetNewDateTime(KeywordCall& call);
void HandleGetFileDateTime(KeywordCall& call);
void HandleSetFileDateTime(KeywordCall& call);

}  // namespace kalendro

#endif  // KALENDRO_ZONE_ZONE_KEYWORDS_H_
