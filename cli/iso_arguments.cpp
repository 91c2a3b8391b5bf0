#include "iso_arguments.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "boundary/extension.h"
#include "boundary/keyword_table.h"
#include "core/iso_text.h"
#include "core/serial_date_time.h"
#include "platform/arithmetic_mode.h"
#include "platform/platform.h"
#include "text/number_text.h"

namespace kalendro::cli {
namespace {

// What an argument place of a keyword holds.
enum class Place { kOther, kYear, kDateField, kSerial };

// The places of a keyword's arguments, from the words of its usage text
// ("year month day hour ...", "serial1 serial2").
class Places {
 public:
  explicit Places(const KeywordEntry* entry) {
    if (entry == nullptr) return;
    std::string_view words = entry->arguments;
    while (!words.empty() && count_ < kMax) {
      const size_t blank = words.find(' ');
      const std::string_view word = words.substr(0, blank);
      places_[count_++] = PlaceOfWord(word);
      words = blank == std::string_view::npos ? std::string_view() : words.substr(blank + 1);
    }
  }

  Place at(size_t k) const { return k < count_ ? places_[k] : Place::kOther; }
  // The date fields that begin at place k: a year and what follows it.
  size_t FieldsFrom(size_t k) const {
    size_t n = 1;
    while (at(k + n) == Place::kDateField) ++n;
    return n;
  }

 private:
  static constexpr size_t kMax = 16;

  static Place PlaceOfWord(std::string_view word) {
    if (word == "year") return Place::kYear;
    for (const std::string_view field :
         {"month", "day", "hour", "minute", "second", "millisecond"}) {
      if (word == field) return Place::kDateField;
    }
    if (word.substr(0, 6) == "serial" || word == "birth" || word == "date") return Place::kSerial;
    return Place::kOther;
  }

  std::array<Place, kMax> places_{};
  size_t count_ = 0;
};

// The moment an argument stands for, if it is ISO text, "today" or "now".
// A text of digits alone is a number, though 20050826 is also ISO text.
bool MomentOf(std::string_view text, IsoMoment* moment) {
  if (MatchesWord(text, "TODAY") || MatchesWord(text, "NOW")) {
    const ArithmeticModeGuard mode;
    const SerialDateTime now =
        MatchesWord(text, "NOW") ? LocalNow(SystemPlatform()) : LocalToday(SystemPlatform());
    moment->stamp = ToDayStamp(now);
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
    const Place kind = places.at(place);
    if ((kind == Place::kYear || kind == Place::kSerial) && MomentOf(words[i], &moment)) {
      if (kind == Place::kSerial) {
        AppendSerial(moment, block);
        ++place;
        continue;
      }
      const size_t fields = places.FieldsFrom(place);
      if (fields >= 2) {
        AppendFields(moment, fields, block);
        place += fields;
        continue;
      }
    }
    AppendString(words[i], block);
    ++place;
  }
}

std::string_view IsoAnswer(std::string_view keyword, std::string_view answer, char* buffer) {
  const KeywordEntry* entry = FindKeyword(keyword);
  if (entry == nullptr || answer.empty() || std::strncmp(entry->answer, "serial", 6) != 0) {
    return answer;
  }
  // The library's own DT2ISO writes it. The answer lies in the result
  // buffer, which that call overwrites: it is copied first, and an answer
  // DT2ISO cannot write is given back from the copy.
  constexpr std::string_view kDateTimeToIso("DT2ISO\0", 7);
  char block[kDateTimeToIso.size() + Extension::kResultBufferSize + 1];
  std::memcpy(block, kDateTimeToIso.data(), kDateTimeToIso.size());
  std::memcpy(block + kDateTimeToIso.size(), answer.data(), answer.size());
  const size_t size = kDateTimeToIso.size() + answer.size();
  block[size] = '\0';
  const char* text = FuncProcBounded(block, size + 1);
  const size_t length = std::strlen(text);
  if (length == 0) {
    std::memcpy(buffer, block + kDateTimeToIso.size(), answer.size());
    return std::string_view(buffer, answer.size());
  }
  std::memcpy(buffer, text, length);
  return std::string_view(buffer, length);
}

}  // namespace kalendro::cli
