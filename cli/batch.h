// The batch mode of the command-line host: one call per input line, one
// answer line per call.
#ifndef KALENDRO_CLI_BATCH_H_
#define KALENDRO_CLI_BATCH_H_

namespace kalendro::cli {

// Reads calls from `input` until its end and writes the answers to
// `output`, both file descriptors. With `explain`, each line that failed
// or drew a note is explained on standard error as "line N: reason".
// Returns the process's exit status.
int RunBatch(int input, int output, bool explain = false);

}  // namespace kalendro::cli

#endif  // KALENDRO_CLI_BATCH_H_
