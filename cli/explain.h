// What the command line says about a call: why it failed, or what the
// library noted while it answered (see CallNotes).
#ifndef KALENDRO_CLI_EXPLAIN_H_
#define KALENDRO_CLI_EXPLAIN_H_

#include <cstdio>
#include <string_view>

#include "keywords/call_notes.h"

namespace kalendro::cli {

// How much is said of a call.
enum class Telling {
  // --explain: every note and the failure, as they are.
  kExplain,
  // The default of a single call: the failure and an unknown keyword as
  // errors, every other note as "warning: ...".
  kWarnings,
  // -q: nothing.
  kQuiet,
};

// What the command line knows better than the library of the call just
// made, each empty when it knows nothing more:
struct CallerView {
  // The reason of a failure, in place of the library's failure text
  // ("'31/12/2026' is no date: ...").
  std::string_view failure;
  // Said after the reason of a failure of missing arguments, in
  // parentheses.
  std::string_view missing_hint;
  // A whole line in place of the note of an unknown keyword.
  std::string_view unknown_keyword;
};

// Writes what `telling` says of the call just made, each line after
// `prefix` ("kalendro: ", "line 12: "): the notes, then the failure as
// "KEYWORD failed: REASON" (or "KEYWORD needs ARGUMENTS; day is missing"
// when arguments the call needed were not given). True when the call
// failed or named no keyword: a mistake, not just an answer to note.
bool TellLastCall(const CallNotes& notes, const char* prefix, std::FILE* out, Telling telling,
                  const CallerView& view = {});

// TellLastCall with kExplain.
inline bool ExplainLastCall(const CallNotes& notes, const char* prefix, std::FILE* out) {
  return TellLastCall(notes, prefix, out, Telling::kExplain);
}

}  // namespace kalendro::cli

#endif  // KALENDRO_CLI_EXPLAIN_H_
