// What --explain says about a call: why it failed, or what the library
// noted while it answered (see CallNotes).
#ifndef KALENDRO_CLI_EXPLAIN_H_
#define KALENDRO_CLI_EXPLAIN_H_

#include <cstdio>

#include "keywords/call_notes.h"

namespace kalendro::cli {

// Writes one line per note of the call just made, and a line for its
// failure, each after `prefix` ("kalendro: ", "line 12: "). True when the
// call failed or named no keyword: a mistake, not just an answer to note.
bool ExplainLastCall(const CallNotes& notes, const char* prefix, std::FILE* out);

}  // namespace kalendro::cli

#endif  // KALENDRO_CLI_EXPLAIN_H_
