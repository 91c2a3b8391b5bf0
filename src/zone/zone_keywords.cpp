#include "zone/zone_keywords.h"

namespace kalendro {

void HandleGmtBias(KeywordCall&) {}
void HandleGmtDiff(KeywordCall&) {}
void HandleGmtCurrent(KeywordCall&) {}
void HandleGmtLocal(KeywordCall&) {}
void HandleSetNewDateTime(KeywordCall&) {}
void HandleGetFileDateTime(KeywordCall&) {}
void HandleSetFileDateTime(KeywordCall&) {}

}  // namespace kalendro
