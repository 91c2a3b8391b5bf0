#include "keywords/call_notes.h"

#include <charconv>
#include <cstring>

#include "holidays/public_holidays.h"
#include "keywords/keyword_call.h"
#include "text/byte_escapes.h"
#include "zone/zone_catalog.h"

namespace kalendro {

class CallNotes::Writer {
 public:
  explicit Writer(char* note) : note_(note) {}
  ~Writer() { note_[length_] = '\0'; }

  Writer& operator<<(std::string_view text) {
    const size_t room = kNoteSize - 1 - length_;
    const size_t take = text.size() < room ? text.size() : room;
    if (take > 0) std::memcpy(note_ + length_, text.data(), take);
    length_ += take;
    return *this;
  }
  Writer& operator<<(int64_t value) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    return *this << std::string_view(digits, static_cast<size_t>(end - digits));
  }
  // An argument's bytes, with the escapes of text/byte_escapes.h for the
  // backslash, every control byte and DEL: a note is one line, and an
  // argument cannot forge another or send a terminal a control sequence.
  Writer& Argument(std::string_view text) {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 32 && byte != 127 && byte != '\\') {
        *this << std::string_view(&c, 1);
        continue;
      }
      char escaped[kByteEscapeMax];
      *this << std::string_view(escaped, static_cast<size_t>(EscapeByte(byte, escaped) - escaped));
    }
    return *this;
  }
  // An argument as given, in quotes.
  Writer& Quoted(std::string_view text) {
    *this << "'";
    return Argument(text) << "'";
  }
  // A field as given, with zeros before it up to `width` digits: 2 -> "02",
  // 99999 -> "99999", -1 -> "-1" (no zeros before a sign).
  Writer& Padded(int64_t value, int width) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    if (value >= 0) {
      for (auto length = end - digits; length < width; ++length) *this << "0";
    }
    return *this << std::string_view(digits, static_cast<size_t>(end - digits));
  }
  // A date and a time as a person reads them, "2005-02-29" and
  // "10:00:00.000".
  Writer& Date(int64_t year, int64_t month, int64_t day) {
    Padded(year, 4) << "-";
    Padded(month, 2) << "-";
    return Padded(day, 2);
  }
  Writer& Time(int64_t hour, int64_t minute, int64_t second, int64_t millisecond) {
    Padded(hour, 2) << ":";
    Padded(minute, 2) << ":";
    Padded(second, 2) << ".";
    return Padded(millisecond, 3);
  }
  // The words joined by ", ", or by " or " before the last one.
  Writer& Joined(std::span<const std::string_view> words, std::string_view last_join) {
    for (size_t i = 0; i < words.size(); ++i) {
      if (i > 0) *this << (i + 1 == words.size() ? last_join : std::string_view(", "));
      *this << words[i];
    }
    return *this;
  }

 private:
  char* note_;
  size_t length_ = 0;
};

char* CallNotes::NextNote() {
  // Beyond kMaxNotes the last note is overwritten; no call comes near.
  if (count_ < kMaxNotes) ++count_;
  return notes_[count_ - 1];
}

void CallNotes::UnknownKeyword(std::string_view text, std::span<const std::string_view> nearest) {
  unknown_keyword_ = true;
  Writer note(NextNote());
  if (text.empty()) {
    note << "no keyword given";
    return;
  }
  note.Argument(text) << " is not a keyword";
  if (nearest.empty()) return;
  note << "; did you mean ";
  note.Joined(nearest, " or ") << "?";
}

void CallNotes::UnknownWord(std::string_view role, std::string_view text,
                            std::span<const std::string_view> words, std::string_view outcome) {
  Writer note(NextNote());
  if (text.empty()) {
    note << "the empty text";
  } else {
    note.Argument(text);
  }
  note << " is not " << role << " of " << keyword_ << " (";
  note.Joined(words, ", ") << "); " << outcome;
}

void CallNotes::ReducedField(std::string_view name, int64_t given, uint16_t read) {
  Writer(NextNote()) << "the " << name << " " << given << " is read as " << int64_t{read}
                     << ", its low 16 bits";
}

namespace {

// Whether an argument of the kind, left out, reads as a value that can
// answer: time fields and counts as 0, options as none given.
constexpr bool EmptyStandsForAValue(ArgumentKind kind) {
  switch (kind) {
    case ArgumentKind::kHour:
    case ArgumentKind::kMinute:
    case ArgumentKind::kSecond:
    case ArgumentKind::kMillisecond:
    case ArgumentKind::kCount:
    case ArgumentKind::kMilliseconds:
    case ArgumentKind::kUnitWord:
    case ArgumentKind::kOptionWord:
    case ArgumentKind::kDayName:
    case ArgumentKind::kFormWord:
    case ArgumentKind::kLanguage:
      return true;
    default:
      return false;
  }
}

}  // namespace

void CallNotes::MissingArguments(std::span<const KeywordArgument> arguments, size_t given) {
  std::string_view missing[kMaxArguments];
  size_t count = 0;
  for (size_t i = given; i < arguments.size() && count < kMaxArguments; ++i) {
    if (!EmptyStandsForAValue(arguments[i].kind)) missing[count++] = arguments[i].name;
  }
  if (count == 0) return;
  // The arguments after the last that must be given, in brackets:
  // "WEEKDAY needs year month day [option]".
  size_t needed = arguments.size();
  while (needed > 0 && EmptyStandsForAValue(arguments[needed - 1].kind)) --needed;
  Writer note(missing_);
  note << keyword_ << " needs";
  for (size_t i = 0; i < arguments.size(); ++i) {
    note << (i == needed ? " [" : " ") << arguments[i].name;
  }
  if (needed < arguments.size()) note << "]";
  note << "; ";
  note.Joined(std::span<const std::string_view>(missing, count), " and ")
      << (count == 1 ? " is missing" : " are missing");
}

void CallNotes::FailedSerialSeparator(std::string_view text, char separator, char reads_with) {
  separator_that_reads_ = reads_with;
  Writer note(FailureBuffer());
  note.Quoted(text) << " is no number while the decimal separator is ";
  note.Quoted(std::string_view(&separator, 1));
}

void CallNotes::UnusedArguments(size_t drawn, std::span<const std::string_view> unused) {
  char* text = NextNote();
  unused_note_ = text;
  Writer note(text);
  note << keyword_ << " draws " << static_cast<int64_t>(drawn)
       << (drawn == 1 ? " argument" : " arguments") << "; not used: ";
  for (size_t i = 0; i < unused.size(); ++i) {
    if (i > 0) note << ", ";
    note.Quoted(unused[i]);
  }
}

void CallNotes::FailedZone(std::string_view text) {
  Writer note(FailureBuffer());
  if (text.empty()) {
    note << "no zone given";
    return;
  }
  note.Quoted(text) << " is no zone name and no POSIX TZ rule";
  const ZoneNameSuggestions suggestions = SuggestZoneNames(text);
  if (suggestions.count == 0) return;
  std::string_view nearest[ZoneNameSuggestions::kMax];
  for (size_t i = 0; i < suggestions.count; ++i) nearest[i] = suggestions.names[i].spelling();
  note << "; did you mean ";
  note.Joined(std::span<const std::string_view>(nearest, suggestions.count), " or ") << "?";
}

void CallNotes::FailedRegion(std::string_view text) {
  Writer note(FailureBuffer());
  if (text.empty()) {
    note << "no region given";
    return;
  }
  note.Quoted(text) << " is no region of the holiday tables";
  std::string_view nearest[4];
  const size_t count = SuggestRegions(text, nearest);
  if (count == 0) return;
  note << "; did you mean ";
  note.Joined(std::span<const std::string_view>(nearest, count), " or ") << "?";
}
static_assert(CallRoom::kMaxHolidays == 256, "the text of Fault::kTooManyHolidays names it");

std::string_view FaultText(Fault fault) {
  switch (fault) {
    case Fault::kNone:
      break;
    case Fault::kNotAnInteger:
      return "not a valid integer value";
    case Fault::kNotAFloat:
      return "not a valid floating point value";
    case Fault::kNotIsoText:
      return "not a valid ISO 8601 date and time";
    case Fault::kNotAForm:
      return "not an option of the keyword";
    case Fault::kNoSeparator:
      return "an empty decimal separator";
    case Fault::kBadSeparator:
      return "that cannot be the decimal separator";
    case Fault::kFieldOutside:
      return "a field lies outside its range";
    case Fault::kInvalidDate:
      return "the fields make no valid date";
    case Fault::kInvalidTime:
      return "the fields make no valid time of day";
    case Fault::kInvalidDateTime:
      return "the fields make no valid date and time";
    case Fault::kNoSuchDay:
      return "is no day of that month";
    case Fault::kOutsideYears:
      return "the date lies outside the years 1 to 9999";
    case Fault::kMonthStepOutside:
      return "the month step leaves the calendar (years 1 to 9999)";
    case Fault::kSpanOutside:
      return "a date of the span lies outside the calendar (years 1 to 9999)";
    case Fault::kDayReachedOutside:
      return "the date reached lies outside the years 1 to 9999";
    case Fault::kOverflow:
      return "floating-point overflow";
    case Fault::kInvalidOperation:
      return "invalid floating-point operation";
    case Fault::kOutOfRange:
      return "value outside the range of its integer type";
    case Fault::kNoFileMatch:
      return "no file matches";
    case Fault::kIsDirectory:
      return "the path is a directory";
    case Fault::kNotPackable:
      return "the last-write time lies outside 1980 to 2107";
    case Fault::kClockRefused:
      return "the system refused to set the clock";
    case Fault::kNoThreadState:
      return "no memory or thread-local storage slot was left for the thread's state";
    case Fault::kUnknownZone:
      return "no zone name and no POSIX TZ rule";
    case Fault::kBadZoneRule:
      return "not a valid POSIX time zone rule";
    case Fault::kBadZoneData:
      return "the zone data is damaged or of a kind not served";
    case Fault::kWallTimeTwice:
      return "the local time occurs twice in the zone";
    case Fault::kWallTimeSkipped:
      return "the local time never occurs in the zone";
    case Fault::kUnknownLanguage:
      return "no language of the data";
    case Fault::kUnknownConversion:
      return "no conversion of the pattern";
    case Fault::kTextMismatch:
      return "the text does not match the pattern";
    case Fault::kTextTooLong:
      return "the text would be longer than 511 bytes";
    case Fault::kNotInCodePage:
      return "a name cannot be written in the host's code page";
    case Fault::kUnknownRegion:
      return "no region of the holiday tables";
    case Fault::kNotAWeekend:
      return "no weekend of the working week";
    case Fault::kNoWorkingDay:
      return "the weekend leaves no working day in the week";
    case Fault::kNotAHoliday:
      return "no holiday: a holiday is a serial, an ISO 8601 date or a region's code";
    case Fault::kTooManyHolidays:
      return "more than 256 holidays or 8 regions";
  }
  return "";
}

void CallNotes::Failed(Fault fault) {
  Writer(FailureBuffer()) << FaultText(fault);
}

void CallNotes::FailedArgument(Fault fault, std::string_view text) {
  Writer note(FailureBuffer());
  switch (fault) {
    case Fault::kNotAnInteger:
      note.Quoted(text) << " is not a valid integer value";
      return;
    case Fault::kNotAFloat:
      note.Quoted(text) << " is not a valid floating point value";
      return;
    case Fault::kNotIsoText:
      note.Quoted(text) << " is not a valid ISO 8601 date and time";
      return;
    case Fault::kNotAForm:
      note.Quoted(text) << " is not an option of " << keyword_;
      return;
    case Fault::kBadSeparator:
      note.Quoted(std::string_view(text.data(), text.empty() ? 0 : 1))
          << " cannot be the decimal separator";
      return;
    case Fault::kNoFileMatch:
      note << "no file matches ";
      note.Quoted(text);
      return;
    case Fault::kUnknownLanguage:
      note.Quoted(text) << " is no language of the data (a BCP 47 tag of CLDR's locales, such as "
                           "de, de-AT, pt-BR or zh-Hant)";
      return;
    case Fault::kNotInCodePage:
      note.Quoted(text) << " is no text of the host's code page";
      return;
    case Fault::kTextTooLong:
      note << "the text is longer than 511 bytes";
      return;
    case Fault::kIsDirectory:
      note.Quoted(text) << " is a directory";
      return;
    case Fault::kNotAWeekend:
      note.Quoted(text) << " is no weekend (1 to 7 or 11 to 17, or seven 0s and 1s from Monday "
                           "to Sunday, 1 for a day of no work, such as 0000011)";
      return;
    case Fault::kNoWorkingDay:
      note.Quoted(text) << " leaves no working day in the week";
      return;
    case Fault::kNotAHoliday:
      note.Quoted(text) << " is no holiday (a serial, an ISO 8601 date or a region's code, "
                           "such as 46381, 2026-12-25 or DE-BY)";
      return;
    case Fault::kOutsideYears:
      note.Quoted(text) << " lies outside the years 1 to 9999";
      return;
    case Fault::kNotPackable:
      note << "the last-write time of ";
      note.Quoted(text) << " lies outside 1980 to 2107";
      return;
    default:
      note << FaultText(fault);
      return;
  }
}

void CallNotes::FailedDate(int64_t year, int64_t month, int64_t day) {
  Writer note(FailureBuffer());
  note << "'";
  note.Date(year, month, day) << "' is not a valid date";
}

void CallNotes::FailedTime(int64_t hour, int64_t minute, int64_t second, int64_t millisecond) {
  Writer note(FailureBuffer());
  note << "'";
  note.Time(hour, minute, second, millisecond) << "' is not a valid time of day";
}

void CallNotes::FailedDateTime(const int32_t (&fields)[7]) {
  Writer note(FailureBuffer());
  note << "'";
  note.Date(fields[0], fields[1], fields[2]) << " ";
  note.Time(fields[3], fields[4], fields[5], fields[6]) << "' is not a valid date and time";
}

void CallNotes::FailedField(std::string_view name, int64_t value, int32_t low, int32_t high) {
  Writer(FailureBuffer()) << "the " << name << " " << value << " lies outside " << int64_t{low}
                          << " to " << int64_t{high};
}

void CallNotes::FailedFields(Fault fault, std::span<const std::string_view> names,
                             std::span<const int64_t> values) {
  Writer note(FailureBuffer());
  for (size_t i = 0; i < names.size() && i < values.size(); ++i) {
    if (i > 0) note << ", ";
    note << names[i] << " " << values[i];
  }
  note << " " << FaultText(fault);
}

}  // namespace kalendro
