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
#include "holidays/public_holidays.h"
#include "iso_arguments.h"
#include "kalendro/kalendro.h"
#include "keywords/keyword_table.h"
#include "library_call.h"
#include "names/date_names.h"
#include "options.h"
#include "text/words.h"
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

// --batch KEYWORD with no such keyword is wrong usage, said with the
// library's words (which name the nearest keywords) before any line is read.
int CheckBatchKeyword(std::string_view keyword) {
  if (keyword.empty() || kalendro::FindKeyword(keyword) != nullptr) return 0;
  std::string block;
  kalendro::CallNotes notes;
  kalendro::cli::CallLibrary({keyword}, block, &notes);
  return kalendro::cli::UsageError(std::string("--batch: ") +
                                   (notes.size() > 0 ? notes[0] : "no such keyword"));
}

// The line said in place of "X is not a keyword" for the words of the
// command line that stand for a moment: they are arguments.
std::string ArgumentWordAsKeyword(std::string_view word) {
  const bool now = kalendro::MatchesWord(word, "NOW");
  const char* stands_for = now                                        ? "the moment now"
                           : kalendro::MatchesWord(word, "TODAY")     ? "today's date"
                           : kalendro::MatchesWord(word, "TOMORROW")  ? "tomorrow's date"
                           : kalendro::MatchesWord(word, "YESTERDAY") ? "yesterday's date"
                                                                      : nullptr;
  if (stands_for == nullptr) return {};
  return std::string(word) + " is an argument, not a keyword: it stands for " + stands_for +
         " where a keyword takes a date or a serial, as in 'kalendro " +
         (now ? "UNIX now" : "WEEKNO today") + "'" + (now ? "; GMTCURRENT answers now in GMT" : "");
}

// One call with the given keyword and arguments, ISO texts among them
// read, printed with a newline. What the call's notes say is told as
// `telling` says; a call that failed or named no keyword exits 1.
int RunOneCall(int count, char** words, kalendro::cli::Telling telling,
               const kalendro::cli::AnswerForm& form) {
  const std::vector<std::string_view> call(words, words + count);
  std::string block;
  kalendro::cli::AppendIsoBlock(call, block);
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
  std::string failure, missing_hint, unknown_keyword;
  if (notes.failure() != nullptr) {
    // Said in place of the library's words only for the argument that
    // failed, which both quote first.
    bool relative = false;
    failure = kalendro::cli::MomentArgumentFault(call, &relative);
    const std::string_view quoted = std::string_view(failure).substr(0, failure.find("' is") + 1);
    if (!relative && !std::string_view(notes.failure()).starts_with(quoted)) failure.clear();
    missing_hint = kalendro::cli::NumberAsDateHint(call);
  }
  if (notes.unknown_keyword()) unknown_keyword = ArgumentWordAsKeyword(call[0]);
  const kalendro::cli::CallerView view{failure, missing_hint, unknown_keyword};
  return kalendro::cli::TellLastCall(notes, "kalendro: ", stderr, telling, view) ? 1 : 0;
}

// --separator: set as SETDECSEP sets it, before the first call. A
// separator that SETDECSEP refuses (a digit, a sign, a blank) is wrong
// usage.
int SetSeparator(std::string_view separator) {
  std::string block;
  if (!kalendro::cli::CallLibrary({"SETDECSEP", separator}, block).empty()) return 0;
  return kalendro::cli::UsageError("--separator: '" + std::string(separator) +
                                   "' cannot be the decimal separator");
}

// --help TOPIC for a keyword or a word to look up; wrong usage, with the
// nearest words, when nothing is on it.
int PrintTopicHelp(std::string_view topic) {
  std::string text = kalendro::cli::KeywordHelp(topic);
  if (text.empty()) text = kalendro::cli::TopicHelp(topic);
  if (!text.empty()) {
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  std::string message = "--help: no keyword is named or described by '" + std::string(topic) + "'";
  const std::vector<std::string> nearest = kalendro::cli::NearestTopicWords(topic);
  for (size_t i = 0; i < nearest.size(); ++i) {
    message += (i == 0 ? "; nearest words: " : ", ") + nearest[i];
  }
  std::fprintf(stderr, "kalendro: %s\n'kalendro --help' lists the keywords by family\n",
               message.c_str());
  return kalendro::cli::kUsageStatus;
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
      if (options.help_topic.empty()) {
        kalendro::cli::PrintHelp();
      } else if (kalendro::MatchesWord(options.help_topic, "OPTIONS")) {
        kalendro::cli::PrintOptionsHelp();
      } else if (const int status = PrintTopicHelp(options.help_topic)) {
        return status;
      }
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
    case kalendro::cli::Options::Mode::kRegions:
      for (size_t i = 0; i < kalendro::RegionCount(); ++i) {
        char code[kalendro::kRegionCodeMax];
        const kalendro::Region region = kalendro::RegionAt(i);
        const std::string_view language = kalendro::RegionLanguage(region);
        std::printf("%.*s\t%.*s\n", static_cast<int>(kalendro::RegionCode(region, code)), code,
                    static_cast<int>(language.size()), language.data());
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
      if (const int status = CheckBatchKeyword(options.batch_keyword)) return status;
      return kalendro::cli::RunBatch(STDIN_FILENO, STDOUT_FILENO, form, options.explain,
                                     options.batch_keyword);
    case kalendro::cli::Options::Mode::kCall:
      break;
  }
  if (options.has_separator) {
    if (const int status = SetSeparator(options.separator)) return status;
  }
  if (const int status = CheckFormat(form)) return status;
  const kalendro::cli::Telling telling = options.explain ? kalendro::cli::Telling::kExplain
                                         : options.quiet ? kalendro::cli::Telling::kQuiet
                                                         : kalendro::cli::Telling::kWarnings;
  return RunOneCall(options.word_count, options.words, telling, form);
}
