// The batch mode of the command-line host: one call per input line, one
// answer line per call.
#ifndef KALENDRO_CLI_BATCH_H_
#define KALENDRO_CLI_BATCH_H_

#include "iso_arguments.h"

namespace kalendro::cli {

// Reads calls from `input` until its end and writes the answers to
// `output`, both file descriptors. With a form that rewrites answers
// (--iso, --format), each call's ISO arguments are read and its serial
// answer written in the form, as on a single call; without one every line
// passes to the library unchanged. With `explain`,
// each line that failed or drew a note is explained on standard error as
// "line N: reason"; a line whose keyword field is a keyword and more after
// a blank ("WEEKNO 2005 8 26") is told that fields are separated by TAB. With a `keyword`, every
// line holds only the arguments of a call of it (an empty line none), read as on a single call: ISO
// and relative dates too, whatever the form. Returns the process's exit status.
//   --batch WEEKNO, line "2005-08-26"  -> the answer of WEEKNO 2005 8 26: 34
int RunBatch(int input, int output, const AnswerForm& form = {}, bool explain = false,
             std::string_view keyword = {});

// Reports a failed write of standard output (errno says why) and returns
// the exit status for it: 1, or 0 without a word for a reader that has
// gone away (EPIPE, when SIGPIPE is ignored). Every mode ends this way.
int WriteFailure();

}  // namespace kalendro::cli

#endif  // KALENDRO_CLI_BATCH_H_
