// kalendro: the command-line host. It calls the library as a script
// interpreter does: Init once, then FuncProc one call at a time, with the
// process-wide state carried from call to call.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "batch.h"
#include "boundary/extension.h"
#include "boundary/keyword_table.h"
#include "explain.h"
#include "help.h"
#include "kalendro/kalendro.h"
#include "options.h"

namespace {

void PrintListing() {
  for (const kalendro::KeywordEntry& entry : kalendro::KeywordTable()) {
    std::fputs((kalendro::cli::ListingLine(entry) + "\n").c_str(), stdout);
  }
}

// One call with the given keyword and arguments, printed with a newline.
// Arguments the keyword does not draw are named in any case; with
// `explain`, every note and the failure too.
int RunOneCall(int count, char** words, bool explain) {
  std::string block;
  for (int i = 0; i < count; ++i) {
    block.append(words[i]);
    block.push_back('\0');
  }
  kalendro::CallNotes notes;
  kalendro::Extension& extension = kalendro::ProcessExtension();
  extension.set_notes(&notes);
  const char* answer = kalendro::FuncProcBounded(block.data(), block.size());
  extension.set_notes(nullptr);
  std::fwrite(answer, 1, std::strlen(answer), stdout);
  std::fputc('\n', stdout);
  if (std::fflush(stdout) != 0) return 1;
  if (!explain) {
    if (notes.unused_arguments() != nullptr) {
      std::fprintf(stderr, "kalendro: %s\n", notes.unused_arguments());
    }
    return 0;
  }
  return kalendro::cli::ExplainLastCall(notes, extension.last_failure(), "kalendro: ", stderr) ? 1
                                                                                               : 0;
}

// --separator: set as SETDECSEP sets it, before the first call.
void SetSeparator(std::string_view separator) {
  std::string block = "SETDECSEP";
  block.push_back('\0');
  block.append(separator);
  block.push_back('\0');
  kalendro::FuncProcBounded(block.data(), block.size());
}

}  // namespace

int main(int argc, char** argv) {
  int32_t first_value = 0;
  int32_t buffer_size = 0;
  Init(0, 0, 0, &first_value, &buffer_size);

  kalendro::cli::Options options;
  if (const int status = kalendro::cli::ParseOptions(argc, argv, options)) return status;
  switch (options.mode) {
    case kalendro::cli::Options::Mode::kHelp:
      if (!options.help_topic.empty()) {
        const std::string entry = kalendro::cli::KeywordHelp(options.help_topic);
        if (entry.empty()) return kalendro::cli::UsageError("--help: no such keyword");
        std::fputs(entry.c_str(), stdout);
        return 0;
      }
      kalendro::cli::PrintHelp();
      return 0;
    case kalendro::cli::Options::Mode::kListKeywords:
      PrintListing();
      return 0;
    case kalendro::cli::Options::Mode::kVersion:
      std::printf("kalendro %d.%d.%d\n", KALENDRO_VERSION_MAJOR, KALENDRO_VERSION_MINOR,
                  KALENDRO_VERSION_PATCH);
      return 0;
    case kalendro::cli::Options::Mode::kBatch:
      if (options.has_separator) SetSeparator(options.separator);
      return kalendro::cli::RunBatch(STDIN_FILENO, STDOUT_FILENO, options.explain);
    case kalendro::cli::Options::Mode::kCall:
      break;
  }
  if (options.has_separator) SetSeparator(options.separator);
  return RunOneCall(options.word_count, options.words, options.explain);
}
