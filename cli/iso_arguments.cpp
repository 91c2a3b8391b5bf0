#include "iso_arguments.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string>

#include "boundary/extension.h"
#include "core/iso_text.h"
#include "core/serial_date_time.h"
#include "keywords/keyword_table.h"
#include "platform/arithmetic_mode.h"
#include "platform/platform.h"
#include "text/number_writing.h"
#include "text/words.h"

namespace kalendro::cli {
namespace {

// The argument places of a keyword, from its record: the kind of each.
class Places {
 public:
  explicit Places(const KeywordEntry* entry) {
    if (entry != nullptr) arguments_ = entry->arguments();
  }

  bool IsSerial(size_t k) const {
    return k < arguments_.size() && arguments_[k].kind == ArgumentKind::kSerial;
  }
  // The date and time fields that begin at a year in place k (a year alone
  // is no run: EASTERSUNDAY 2025-04-20 means nothing), or 0.
  size_t FieldsFrom(size_t k) const {
    if (k >= arguments_.size() || arguments_[k].kind != ArgumentKind::kYear) return 0;
    size_t n = 1;
    while (k + n < arguments_.size() && IsDateTimeField(arguments_[k + n].kind) &&
           arguments_[k + n].kind != ArgumentKind::kYear) {
      ++n;
    }
    return n >= 2 ? n : 0;
  }

 private:
  std::span<const KeywordArgument> arguments_;
};

// The moment an argument stands for, if it is ISO text, "today" or "now".
// A text of digits alone is a number, though 20050826 is also ISO text.
bool MomentOf(std::string_view text, IsoMoment* moment) {
  const bool now = MatchesWord(text, "NOW");
  if (now || MatchesWord(text, "TODAY")) {
    // One reading of the local clock: its day, and for "now" its time.
    const LocalClockReading r = SystemPlatform().ReadLocalClock();
    const CalendarDate date{r.year, r.month, r.day};
    const TimeOfDay time{r.hour, r.minute, r.second, r.millisecond};
    if (!IsValidDate(date) || (now && !IsValidTime(time))) return false;
    const auto millisecond_of_day = static_cast<uint32_t>(
        3600000 * time.hour + 60000 * time.minute + 1000 * time.second + time.millisecond);
    moment->stamp = DayStamp{DayNumberOfDate(date), now ? millisecond_of_day : 0};
    moment->has_time = true;
    return true;
  }
  if (text.find_first_not_of("0123456789") == std::string_view::npos) return false;
  return ParseIsoDateTime(text, moment);
}

void AppendString(std::string_view text, std::string& block) {
  block.append(text);
  block.push_back('\0');
}

void AppendInt(int64_t value, std::string& block) {
  char text[24];
  AppendString(std::string_view(text, static_cast<size_t>(IntText(value, text) - text)), block);
}

// The moment's date and time as the fields from a year on.
void AppendFields(const IsoMoment& moment, size_t count, std::string& block) {
  const CalendarDate date = DateOfDayNumber(moment.stamp.day_number);
  const uint32_t r = moment.stamp.millisecond_of_day;
  const int64_t fields[7] = {date.year,      date.month,       date.day, r / 3600000,
                             r / 60000 % 60, r % 60000 / 1000, r % 1000};
  for (size_t i = 0; i < count && i < 7; ++i) AppendInt(fields[i], block);
  for (size_t i = 7; i < count; ++i) AppendString("", block);
}

// The moment's serial, with every digit the double needs to read back as
// itself, written with the library's decimal separator.
void AppendSerial(const IsoMoment& moment, std::string& block) {
  double serial = 0;
  {
    const ArithmeticModeGuard mode;
    serial = FromDayStamp(moment.stamp);
  }
  char text[64];
  char* end = std::to_chars(text, text + sizeof(text), serial, std::chars_format::fixed).ptr;
  if (char* point = static_cast<char*>(std::memchr(text, '.', static_cast<size_t>(end - text)))) {
    *point = ProcessExtension().decimal_point();
  }
  AppendString(std::string_view(text, static_cast<size_t>(end - text)), block);
}

}  // namespace

void AppendIsoBlock(const std::vector<std::string_view>& words, std::string& block) {
  if (words.empty()) return;
  AppendString(words[0], block);
  const Places places(FindKeyword(words[0]));
  size_t place = 0;
  for (size_t i = 1; i < words.size(); ++i) {
    IsoMoment moment;
    const size_t fields = places.FieldsFrom(place);
    const bool serial = places.IsSerial(place);
    if ((fields > 0 || serial) && MomentOf(words[i], &moment)) {
      if (serial) {
        AppendSerial(moment, block);
        ++place;
      } else {
        AppendFields(moment, fields, block);
        place += fields;
      }
      continue;
    }
    AppendString(words[i], block);
    ++place;
  }
}

namespace {

// The answer of a call of the library's own: `keyword` with `arguments`,
// in `block`. The call is the host's, not the keyword's: it takes no notes,
// so that the notes and the failure reported stay the keyword's, and a
// serial that cannot be written is no failure of the keyword's.
std::string_view OwnCall(std::initializer_list<std::string_view> words, std::string& block) {
  block.clear();
  for (const std::string_view word : words) {
    block.append(word);
    block.push_back('\0');
  }
  Extension& extension = ProcessExtension();
  CallNotes* const notes = extension.notes();
  extension.set_notes(nullptr);
  const char* text = FuncProcBounded(block.data(), block.size());
  extension.set_notes(notes);
  return text;
}

}  // namespace

std::string_view IsoAnswer(std::string_view keyword, std::string_view answer, char* buffer) {
  AnswerForm form;
  form.iso = true;
  return AnswerInForm(form, keyword, answer, buffer);
}

std::string_view AnswerInForm(const AnswerForm& form, std::string_view keyword,
                              std::string_view answer, char* buffer) {
  const KeywordEntry* entry = FindKeyword(keyword);
  if (!form.rewrites() || entry == nullptr || answer.empty() ||
      entry->answer_kind != AnswerKind::kSerial) {
    return answer;
  }
  // The answer lies in the result buffer, which the call overwrites: it is
  // copied first, and an answer that cannot be written is given back from
  // the copy.
  static std::string serial, block;
  serial.assign(answer);
  const std::string_view text =
      form.iso ? OwnCall({"DT2ISO", serial}, block)
               : OwnCall({"FORMATDT", serial, form.pattern, form.language}, block);
  const std::string_view written = text.empty() ? std::string_view(serial) : text;
  std::memcpy(buffer, written.data(), written.size());
  return std::string_view(buffer, written.size());
}

bool FormatWorks(const AnswerForm& form, char* why, size_t capacity) {
  std::string block;
  for (const std::string_view word :
       {std::string_view("FORMATDT"), std::string_view("38590.5"), form.pattern, form.language}) {
    block.append(word);
    block.push_back('\0');
  }
  CallNotes notes;
  Extension& extension = ProcessExtension();
  CallNotes* const before = extension.notes();
  extension.set_notes(&notes);
  FuncProcBounded(block.data(), block.size());
  extension.set_notes(before);
  if (notes.failure() == nullptr) return true;
  std::snprintf(why, capacity, "%s", notes.failure());
  return false;
}

}  // namespace kalendro::cli
