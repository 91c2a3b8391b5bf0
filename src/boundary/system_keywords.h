// The keywords of the boundary itself: the tick count, the pause and the
// decimal separator.
#ifndef KALENDRO_BOUNDARY_SYSTEM_KEYWORDS_H_
#define KALENDRO_BOUNDARY_SYSTEM_KEYWORDS_H_

#include "text/keyword_call.h"

namespace kalendro {

// "UPTIME": milliseconds since the system started, 0 to 4294967295.
void HandleUptime(KeywordCall& call);
// "WAIT" n: pauses n - 10 milliseconds (none for n below 10), answers "1".
void HandleWait(KeywordCall& call);
// "SETDECSEP" text: the first byte of a non-empty text becomes the decimal
// separator; answers the separator now in effect.
void HandleSetDecimalSeparator(KeywordCall& call);

}  // namespace kalendro

#endif  // KALENDRO_BOUNDARY_SYSTEM_KEYWORDS_H_
