// kalendro: the command-line host. It calls the library as a script
// interpreter does: Init once, then FuncProc one call at a time, with the
// process-wide state carried from call to call.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "batch.h"
#include "boundary/extension.h"
#include "calendar.h"
#include "explain.h"
#include "help.h"
#include "iso_arguments.h"
#include "kalendro/kalendro.h"
#include "keywords/keyword_table.h"
#include "names/date_names.h"
#include "options.h"
#include "zone/zone_catalog.h"

namespace {

void PrintListing() {
  for (const kalendro::KeywordEntry& entry : kalendro::KeywordTable()) {
    std::fputs((kalendro::cli::ListingLine(entry) + "\n").c_str(), stdout);
  }
}

// The catalog's names that begin with `prefix`: the tz names, then each
// Windows name with the tz Zone it stands for after a TAB.
void PrintZoneNames(std::string_view prefix) {
  for (const kalendro::ZoneName name : kalendro::ZoneNamesWithPrefix(prefix)) {
    if (name.kind() == kalendro::ZoneNameKind::kWindows) continue;
    const std::string_view spelling = name.spelling();
    std::fwrite(spelling.data(), 1, spelling.size(), stdout);
    std::fputc('\n', stdout);
  }
  for (const kalendro::ZoneName name : kalendro::ZoneNamesWithPrefix(prefix)) {
    if (name.kind() != kalendro::ZoneNameKind::kWindows) continue;
    const std::string line =
        std::string(name.spelling()) + "\t" + std::string(name.zone().name()) + "\n";
    std::fputs(line.c_str(), stdout);
  }
}

// Flushes standard output; a write that failed, now or before, is
// reported and gives the exit status.
int FinishOutput() {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  if (errno == 0) errno = EIO;
  return kalendro::cli::WriteFailure();
}

// A --format pattern or --lang language that FORMATDT refuses is wrong
// usage, said once, rather than every answer printed as a plain serial.
int CheckFormat(const kalendro::cli::AnswerForm& form) {
  if (!form.formatted) return 0;
  char why[kalendro::CallNotes::kNoteSize];
  if (kalendro::cli::FormatWorks(form, why, sizeof(why))) return 0;
  return kalendro::cli::UsageError(std::string("--format: ") + why);
}

// One call with the given keyword and arguments, ISO texts among them
// read, printed with a newline. Arguments the keyword does not draw are
// named in any case; with `explain`, every note and the failure too.
int RunOneCall(int count, char** words, bool explain, const kalendro::cli::AnswerForm& form) {
  std::string block;
  kalendro::cli::AppendIsoBlock(std::vector<std::string_view>(words, words + count), block);
  kalendro::CallNotes notes;
  kalendro::Extension& extension = kalendro::ProcessExtension();
  extension.set_notes(&notes);
  std::string_view answer = kalendro::FuncProcBounded(block.data(), block.size());
  extension.set_notes(nullptr);
  char written[kalendro::Extension::kResultBufferSize];
  answer = kalendro::cli::AnswerInForm(form, words[0], answer, written);
  std::fwrite(answer.data(), 1, answer.size(), stdout);
  std::fputc('\n', stdout);
  if (const int status = FinishOutput(); status != 0) return status;
  if (!explain) {
    if (notes.unused_arguments() != nullptr) {
      std::fprintf(stderr, "kalendro: %s\n", notes.unused_arguments());
    }
    return 0;
  }
  return kalendro::cli::ExplainLastCall(notes, "kalendro: ", stderr) ? 1 : 0;
}

// --separator: set as SETDECSEP sets it, before the first call. A
// separator that SETDECSEP refuses (a digit, a sign, a blank) is wrong
// usage.
int SetSeparator(std::string_view separator) {
  std::string block = "SETDECSEP";
  block.push_back('\0');
  block.append(separator);
  block.push_back('\0');
  if (*kalendro::FuncProcBounded(block.data(), block.size()) != '\0') return 0;
  return kalendro::cli::UsageError("--separator: '" + std::string(separator) +
                                   "' cannot be the decimal separator");
}

}  // namespace

int main(int argc, char** argv) {
  int32_t first_value = 0;
  int32_t buffer_size = 0;
  Init(0, 0, 0, &first_value, &buffer_size);

  kalendro::cli::Options options;
  if (const int status = kalendro::cli::ParseOptions(argc, argv, options)) return status;
  const kalendro::cli::AnswerForm form{options.iso, options.has_format, options.format,
                                       options.language};
  switch (options.mode) {
    case kalendro::cli::Options::Mode::kHelp:
      if (!options.help_topic.empty()) {
        const std::string entry = kalendro::cli::KeywordHelp(options.help_topic);
        if (entry.empty()) return kalendro::cli::UsageError("--help: no such keyword");
        std::fputs(entry.c_str(), stdout);
        return FinishOutput();
      }
      kalendro::cli::PrintHelp();
      return FinishOutput();
    case kalendro::cli::Options::Mode::kListKeywords:
      PrintListing();
      return FinishOutput();
    case kalendro::cli::Options::Mode::kZones:
      PrintZoneNames(options.zone_prefix);
      return FinishOutput();
    case kalendro::cli::Options::Mode::kLanguages:
      for (size_t i = 0; i < kalendro::LanguageCount(); ++i) {
        const std::string_view tag = kalendro::LanguageTag(i);
        std::fwrite(tag.data(), 1, tag.size(), stdout);
        std::fputc('\n', stdout);
      }
      return FinishOutput();
    case kalendro::cli::Options::Mode::kVersion:
      std::printf("kalendro %d.%d.%d\n", KALENDRO_VERSION_MAJOR, KALENDRO_VERSION_MINOR,
                  KALENDRO_VERSION_PATCH);
      return FinishOutput();
    case kalendro::cli::Options::Mode::kCalendar:
      if (const int status = kalendro::cli::PrintCalendar(options.word_count, options.words)) {
        return status;
      }
      return FinishOutput();
    case kalendro::cli::Options::Mode::kBatch:
      if (options.has_separator) {
        if (const int status = SetSeparator(options.separator)) return status;
      }
      if (const int status = CheckFormat(form)) return status;
      return kalendro::cli::RunBatch(STDIN_FILENO, STDOUT_FILENO, form, options.explain);
    case kalendro::cli::Options::Mode::kCall:
      break;
  }
  if (options.has_separator) {
    if (const int status = SetSeparator(options.separator)) return status;
  }
  if (const int status = CheckFormat(form)) return status;
  return RunOneCall(options.word_count, options.words, options.explain, form);
}
