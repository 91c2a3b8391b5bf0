#include "iso_arguments.h"

#include <time.h>

#include <algorithm>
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
#include "library_call.h"
#include "platform/arithmetic_mode.h"
#include "platform/platform.h"
#include "relative_dates.h"
#include "text/number_writing.h"
#include "text/words.h"

namespace kalendro::cli {
namespace {

// The argument places of a keyword, from its record: the kind of each.
class Places {
 public:
  explicit Places(const KeywordEntry* entry) : entry_(entry) {
    if (entry != nullptr) arguments_ = entry->arguments();
  }

  const KeywordEntry* entry() const { return entry_; }
  size_t size() const { return arguments_.size(); }
  const KeywordArgument& operator[](size_t k) const { return arguments_[k]; }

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
  // The first place after k that holds an argument of the kind, or size().
  size_t NextOfKind(size_t k, ArgumentKind kind) const {
    for (size_t p = k + 1; p < arguments_.size(); ++p) {
      if (arguments_[p].kind == kind) return p;
    }
    return arguments_.size();
  }

 private:
  const KeywordEntry* entry_;
  std::span<const KeywordArgument> arguments_;
};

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

// The stamp's serial, with every digit the double needs to read back as
// itself, written with the library's decimal separator into `text` (64
// bytes); returns its length.
size_t SerialText(DayStamp stamp, char* text) {
  double serial = 0;
  {
    const ArithmeticModeGuard mode;
    serial = FromDayStamp(stamp);
  }
  char* end = std::to_chars(text, text + 63, serial, std::chars_format::fixed).ptr;
  if (char* point = static_cast<char*>(std::memchr(text, '.', static_cast<size_t>(end - text)))) {
    *point = ProcessExtension().decimal_point();
  }
  return static_cast<size_t>(end - text);
}

void AppendSerial(const IsoMoment& moment, std::string& block) {
  char text[64];
  AppendString(std::string_view(text, SerialText(moment.stamp, text)), block);
}

// The Unix epoch's day number.
constexpr int64_t kUnixEpochDay = kEpochDayNumber + 25569;

// The stamp of a Unix time in seconds and its milliseconds.
DayStamp StampOfUnixTime(int64_t seconds, int64_t milliseconds) {
  const int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
  return DayStamp{static_cast<int32_t>(kUnixEpochDay + days),
                  static_cast<uint32_t>((seconds - days * 86400) * 1000 + milliseconds)};
}

// The moment now as a place reads it: the local clock's reading, the
// system's clock in GMT, or that moved by the offset that `zone` has now
// (its wall time; the local clock's reading when the zone is none).
bool NowIn(MomentReading reading, std::string_view zone, DayStamp* now) {
  if (reading == MomentReading::kLocal || reading == MomentReading::kGmtUnlessOption) {
    const LocalClockReading r = SystemPlatform().ReadLocalClock();
    const CalendarDate date{r.year, r.month, r.day};
    const TimeOfDay time{r.hour, r.minute, r.second, r.millisecond};
    if (!IsValidDate(date) || !IsValidTime(time)) return false;
    *now = DayStamp{DayNumberOfDate(date),
                    static_cast<uint32_t>(3600000 * time.hour + 60000 * time.minute +
                                          1000 * time.second + time.millisecond)};
    return true;
  }
  timespec clock{};
  if (clock_gettime(CLOCK_REALTIME, &clock) != 0) return false;
  int64_t seconds = clock.tv_sec;
  const int64_t milliseconds = clock.tv_nsec / 1000000;
  if (reading == MomentReading::kZoneWall) {
    // The zone's offset at this moment, asked of the library itself.
    static std::string block;
    char serial[64];
    const size_t length = SerialText(StampOfUnixTime(seconds, milliseconds), serial);
    const std::string_view offset =
        CallLibrary({"ZONEOFFSET", std::string_view(serial, length), zone}, block);
    int64_t east = 0;
    if (offset.empty() ||
        std::from_chars(offset.data(), offset.data() + offset.size(), east).ec != std::errc()) {
      return NowIn(MomentReading::kLocal, zone, now);
    }
    seconds += east;
  }
  *now = StampOfUnixTime(seconds, milliseconds);
  return now->day_number >= 1 && now->day_number <= kLastDayNumber;
}

// How the place of a moment at `place`, filled by words[i], reads `now`:
// the keyword's reading, with GMT-LOCAL's option and the zone of ZONE2GMT
// looked up among the words (the places after it take one word each).
MomentReading ReadingAt(const Places& places, const std::vector<std::string_view>& words, size_t i,
                        size_t place, std::string_view* zone) {
  const KeywordEntry* entry = places.entry();
  const MomentReading reading = entry != nullptr ? entry->moments : MomentReading::kLocal;
  const auto word_of = [&](size_t p) {
    const size_t at = i + (p - place);
    return p < places.size() && at < words.size() ? words[at] : std::string_view();
  };
  if (reading == MomentReading::kGmtUnlessOption) {
    const size_t option = places.NextOfKind(place, ArgumentKind::kOptionWord);
    const std::span<const std::string_view> chosen =
        option < places.size() ? places[option].words : std::span<const std::string_view>();
    const bool local = !chosen.empty() && MatchesWord(word_of(option), chosen[0]);
    return local ? MomentReading::kLocal : MomentReading::kGmt;
  }
  if (reading == MomentReading::kZoneWall) {
    *zone = word_of(places.NextOfKind(place, ArgumentKind::kZone));
  }
  return reading;
}

// What an argument stands for where a moment may stand: ISO text, a word
// of the clock or a relative date (relative_dates.h), its "now" read as the
// place reads moments.
MomentRead MomentOf(std::string_view text, MomentReading reading, std::string_view zone,
                    IsoMoment* moment) {
  struct Place {
    MomentReading reading;
    std::string_view zone;
  };
  const Place place{reading, zone};
  const Clock clock{[](const void* context, DayStamp* now) {
                      const auto* p = static_cast<const Place*>(context);
                      return NowIn(p->reading, p->zone, now);
                    },
                    &place};
  return ReadMoment(text, clock, moment);
}

// Each argument of the call `words` (the keyword first) with the place it
// fills: `visit(i, place, fields, serial, moment)` for words[i], where
// `place` is the index of its place among the keyword's arguments, `fields`
// is the run of date and time fields that begins at its place (0 for
// none), `serial` whether the place holds a serial, and `moment` what the
// word stands for there (null when it is no moment or in no such place).
// The place moves on by the fields that a moment stands for.
template <typename Visit>
void ForEachArgument(const std::vector<std::string_view>& words, const Places& places,
                     Visit visit) {
  size_t place = 0;
  for (size_t i = 1; i < words.size(); ++i) {
    IsoMoment moment;
    const size_t fields = places.FieldsFrom(place);
    const bool serial = places.IsSerial(place);
    MomentRead read = MomentRead::kNone;
    bool joined = false;
    if (fields > 0 || serial) {
      std::string_view zone;
      const MomentReading reading = ReadingAt(places, words, i, place, &zone);
      read = MomentOf(words[i], reading, zone, &moment);
      // "next fri" given as two arguments, as a shell splits it unquoted.
      if (read == MomentRead::kNone && i + 1 < words.size() && IsDirectionWord(words[i]) &&
          WeekdayOfName(words[i + 1]) != 0) {
        char both[32];
        if (words[i].size() + 1 + words[i + 1].size() <= sizeof(both)) {
          const size_t first = words[i].copy(both, words[i].size());
          both[first] = ' ';
          const size_t length =
              first + 1 + words[i + 1].copy(both + first + 1, words[i + 1].size());
          read = MomentOf(std::string_view(both, length), reading, zone, &moment);
          joined = read == MomentRead::kMoment;
        }
      }
    }
    const bool is_moment = read == MomentRead::kMoment;
    visit(i, place, fields, serial, is_moment ? &moment : nullptr, read);
    place += is_moment && fields > 0 ? fields : 1;
    if (joined) ++i;
  }
}

}  // namespace

void AppendIsoBlock(const std::vector<std::string_view>& words, std::string& block) {
  if (words.empty()) return;
  AppendString(words[0], block);
  const Places places(FindKeyword(words[0]));
  ForEachArgument(
      words, places,
      [&](size_t i, size_t place, size_t fields, bool serial, const IsoMoment* moment, MomentRead) {
        if (moment == nullptr) {
          // A weekday's name where a weekday's number goes.
          const int weekday = place < places.size() && places[place].kind == ArgumentKind::kWeekday
                                  ? WeekdayOfName(words[i])
                                  : 0;
          if (weekday != 0) {
            AppendInt(weekday, block);
          } else {
            AppendString(words[i], block);
          }
        } else if (serial) {
          AppendSerial(*moment, block);
        } else {
          AppendFields(*moment, fields, block);
        }
      });
}

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// A date written in another form than ISO 8601's, as people write it:
// three groups of digits, or two and a month's English name (or the start
// of one, of three letters or more), between '/', '.', '-', ',' and
// blanks. The valid dates it may be go into `dates`: two when the day and
// the month could be either (01/02/2026), none when the year is not
// written with four digits. False for a text of another shape.
bool DateOfAnotherForm(std::string_view text, std::vector<CalendarDate>* dates) {
  static constexpr std::string_view kMonths[12] = {"JANUARY",   "FEBRUARY", "MARCH",    "APRIL",
                                                   "MAY",       "JUNE",     "JULY",     "AUGUST",
                                                   "SEPTEMBER", "OCTOBER",  "NOVEMBER", "DECEMBER"};
  std::string_view parts[3];
  size_t count = 0;
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (c == '/' || c == '.' || c == '-' || c == ',' || c == ' ') {
      ++at;
      continue;
    }
    if (!IsDigit(c) && !IsLetter(c)) return false;
    size_t end = at;
    while (end < text.size() && (IsDigit(c) ? IsDigit(text[end]) : IsLetter(text[end]))) ++end;
    if (count == 3) return false;
    parts[count++] = text.substr(at, end - at);
    at = end;
  }
  if (count != 3) return false;
  int month_name = 0;  // 1 to 12 for a named month
  int numbers[3] = {};
  size_t lengths[3] = {};
  size_t number_count = 0;
  for (const std::string_view part : parts) {
    if (IsLetter(part[0])) {
      if (month_name != 0 || part.size() < 3) return false;
      for (int m = 0; m < 12 && month_name == 0; ++m) {
        if (part.size() <= kMonths[m].size() &&
            MatchesWord(part, kMonths[m].substr(0, part.size()))) {
          month_name = m + 1;
        }
      }
      if (month_name == 0) return false;
      continue;
    }
    if (part.size() > 4) return false;
    std::from_chars(part.data(), part.data() + part.size(), numbers[number_count]);
    lengths[number_count++] = part.size();
  }
  // The year is the group of four digits, first or last.
  const bool year_first = lengths[0] == 4;
  if (!year_first && lengths[number_count - 1] != 4) return true;
  const int year = year_first ? numbers[0] : numbers[number_count - 1];
  const int* rest = year_first ? numbers + 1 : numbers;
  const auto add = [&](int month, int day) {
    if (month < 1 || month > 12 || day < 1 || day > 31) return;
    const CalendarDate date{static_cast<uint16_t>(year), static_cast<uint16_t>(month),
                            static_cast<uint16_t>(day)};
    if (!IsValidDate(date)) return;
    for (const CalendarDate& known : *dates) {
      if (known.month == date.month && known.day == date.day) return;
    }
    dates->push_back(date);
  };
  if (month_name != 0) {
    add(month_name, rest[0]);
  } else if (year_first) {
    add(rest[0], rest[1]);  // year, month, day
  } else {
    add(rest[1], rest[0]);  // day, month, year
    add(rest[0], rest[1]);  // month, day, year
  }
  return true;
}

std::string IsoDateText(const CalendarDate& date) {
  char text[24];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

// Whether the text has the shape of an ISO 8601 date in the extended form
// (2027-02-30, 2027-W54-1, 2027-400), with a time after it or none:
// ISO text that ISO2DT refuses for its fields.
bool LooksLikeIsoDate(std::string_view text, bool* with_time) {
  const size_t end = std::min(text.find_first_of("T "), text.size());
  const std::string_view date = text.substr(0, end);
  *with_time = end < text.size();
  const auto digits = [&](size_t from, size_t count) {
    if (from + count > date.size()) return false;
    for (size_t k = from; k < from + count; ++k) {
      if (!IsDigit(date[k])) return false;
    }
    return true;
  };
  if (date.size() < 8 || !digits(0, 4) || date[4] != '-') return false;
  if (date.size() == 10 && digits(5, 2) && date[7] == '-' && digits(8, 2)) return true;
  if (date.size() == 10 && date[5] == 'W' && digits(6, 2) && date[8] == '-' && digits(9, 1)) {
    return true;
  }
  return date.size() == 8 && digits(5, 3);
}

// The text in quotes, with the escapes of the library's notes for the
// backslash and control bytes, so that a message stays one line.
void AppendQuoted(std::string_view text, std::string& out) {
  out += '\'';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 32 && byte != 127 && c != '\\') {
      out += c;
      continue;
    }
    char escaped[8];
    std::snprintf(escaped, sizeof(escaped), c == '\\' ? "\\\\" : "\\x%02X", byte);
    out += escaped;
  }
  out += '\'';
}

}  // namespace

std::string MomentArgumentFault(const std::vector<std::string_view>& words, bool* relative) {
  *relative = false;
  if (words.empty()) return {};
  const Places places(FindKeyword(words[0]));
  std::string said;
  ForEachArgument(words, places,
                  [&](size_t i, size_t place, size_t fields, bool serial, const IsoMoment* moment,
                      MomentRead read) {
                    const bool iso_text =
                        place < places.size() && places[place].kind == ArgumentKind::kIsoText;
                    if (!said.empty() || moment != nullptr || (fields == 0 && !serial && !iso_text))
                      return;
                    const std::string_view text = words[i];
                    said = RelativeDateFault(text, read);
                    if (!said.empty()) {
                      *relative = true;
                      return;
                    }
                    bool with_time = false;
                    std::vector<CalendarDate> dates;
                    if (LooksLikeIsoDate(text, &with_time)) {
                      AppendQuoted(text, said);
                      said += with_time ? " is not a valid date and time" : " is not a valid date";
                    } else if (DateOfAnotherForm(text, &dates)) {
                      AppendQuoted(text, said);
                      said += " is no date: write ";
                      if (dates.empty()) said += "it as YYYY-MM-DD";
                      for (size_t k = 0; k < dates.size(); ++k) {
                        if (k > 0) said += " or ";
                        said += IsoDateText(dates[k]);
                      }
                      said += " (ISO 8601), or read it with PARSEDT";
                    }
                  });
  return said;
}

std::string NumberAsDateHint(const std::vector<std::string_view>& words) {
  if (words.empty()) return {};
  const Places places(FindKeyword(words[0]));
  std::string hint;
  ForEachArgument(words, places,
                  [&](size_t i, size_t, size_t fields, bool, const IsoMoment* moment, MomentRead) {
                    const std::string_view text = words[i];
                    if (!hint.empty() || moment != nullptr || fields == 0 || text.size() != 8 ||
                        text.find_first_not_of("0123456789") != std::string_view::npos) {
                      return;
                    }
                    IsoMoment date;
                    if (!ParseIsoDateTime(text, &date)) return;
                    hint = std::string(text) + " is a number here, the year; for the date write " +
                           IsoDateText(DateOfDayNumber(date.stamp.day_number));
                  });
  return hint;
}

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
      form.iso ? CallLibrary({"DT2ISO", serial}, block)
               : CallLibrary({"FORMATDT", serial, form.pattern, form.language}, block);
  const std::string_view written = text.empty() ? std::string_view(serial) : text;
  std::memcpy(buffer, written.data(), written.size());
  return std::string_view(buffer, written.size());
}

bool FormatWorks(const AnswerForm& form, char* why, size_t capacity) {
  std::string block;
  CallNotes notes;
  CallLibrary({"FORMATDT", "38590.5", form.pattern, form.language}, block, &notes);
  if (notes.failure() == nullptr) return true;
  std::snprintf(why, capacity, "%s", notes.failure());
  return false;
}

}  // namespace kalendro::cli
