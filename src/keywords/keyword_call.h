// One keyword call: the cursor over its argument block, the answer it
// writes, the decimal separator in effect, the platform, the rules of the
// named zones and, when someone asked, the notes.
//
// The argument conventions (keywords/parameters.h) draw the call's
// arguments through it, and the keyword record's invoker writes the
// answer. A failure is returned as its Fault; the Fail functions here
// return that Fault and, for a call taking notes, first write the text
// that says why (the only place failure texts are formed). They are out
// of line and cold, so that a call that answers pays nothing for them.
#ifndef KALENDRO_KEYWORDS_KEYWORD_CALL_H_
#define KALENDRO_KEYWORDS_KEYWORD_CALL_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/result.h"
#include "holidays/holiday_counts.h"
#include "holidays/public_holidays.h"
#include "keywords/answer_text.h"
#include "keywords/argument_cursor.h"
#include "keywords/call_notes.h"
#include "keywords/zone_sources.h"
#include "platform/platform.h"
#include "text/float_reading.h"
#include "zone/zone_rules.h"

namespace kalendro {

// What a call writes besides its notes, kept with the calling thread: the
// answer (valid until the thread's next call), and the rules of the zones
// a call gives as POSIX TZ rule texts, one for each zone argument a keyword
// takes.
//
// The texts of a host that does not speak UTF-8 are converted into the
// room too: the pattern and the text a call reads, and the UTF-8 text a
// call writes before it is converted into the answer. The days of a list
// of holidays are sorted there, kMaxHolidays of them at most, and its
// regions kept. The counts of the regions' years (some 64 KB, zeros until
// used) are held beside the room by whoever makes it, so that the room's
// first values stay small.
struct CallRoom {
  static constexpr size_t kAnswerSize = AnswerText::kCapacity + 1;
  static constexpr size_t kZoneSlots = 2;
  static constexpr size_t kTextSlots = 2;
  static constexpr size_t kMaxHolidays = 256;
  char answer[kAnswerSize];
  ZoneRules zone_rules[kZoneSlots];
  char texts[kTextSlots][kAnswerSize];
  char written[kAnswerSize];
  // The years of public holidays the thread's calls computed last, and
  // the counts of the regions' years that lists of holidays named.
  HolidayYears holiday_years;
  HolidayTallies* holiday_tallies;
  RegionList holiday_regions;
  int32_t holidays[kMaxHolidays];
};

class KeywordCall {
 public:
  // The call of `block` (see ArgumentCursor for `size`), answering into
  // `result`, with the separator in effect when it starts. `notes` is
  // null unless someone asked why the call answers what it does.
  KeywordCall(const char* block, size_t size, CallRoom& room, char decimal_point,
              Platform& platform, ZoneSources& zones, CallNotes* notes = nullptr)
      : arguments_(block, size),
        answer_(room.answer),
        decimal_point_(decimal_point),
        platform_(platform),
        zones_(zones),
        notes_(notes),
        room_(room) {}

  ArgumentCursor& arguments() { return arguments_; }
  AnswerText& answer() { return answer_; }
  Platform& platform() const { return platform_; }
  ZoneSources& zones() const { return zones_; }
  // The rules of a zone given as a POSIX TZ rule text, made for the call
  // (CallRoom::kZoneSlots of them).
  ZoneRules* zone_scratch(size_t slot) { return &room_.zone_rules[slot]; }
  // Room for a host's text converted to UTF-8 (CallRoom::kTextSlots of
  // them), and for the UTF-8 text a call writes.
  std::span<char> text_scratch(size_t slot) { return room_.texts[slot]; }
  std::span<char> written_scratch() { return room_.written; }
  HolidayYears& holiday_years() { return room_.holiday_years; }
  HolidayTallies& holiday_tallies() { return *room_.holiday_tallies; }
  // Room for the regions of a list of holidays.
  RegionList& holiday_regions() { return room_.holiday_regions; }
  // Room for the day numbers of a list of holidays.
  std::span<int32_t> holiday_scratch() { return room_.holidays; }
  char decimal_point() const { return decimal_point_; }
  void set_decimal_point(char separator) { decimal_point_ = separator; }
  CallNotes* notes() const { return notes_; }

  // The failures, each written down for a call taking notes (see
  // CallNotes for the texts); the argument a failure names is the one the
  // cursor stands at, where it says so.
  [[gnu::cold, gnu::noinline]] Fault Fail(Fault fault) const {
    if (notes_ != nullptr) notes_->Failed(fault);
    return fault;
  }
  [[gnu::cold, gnu::noinline]] Fault FailArgument(Fault fault, std::string_view text) const {
    if (notes_ != nullptr) notes_->FailedArgument(fault, text);
    return fault;
  }
  // A serial that is no number: for a call taking notes, said so with
  // the separator in effect when the other of '.' and ',' would read it.
  [[gnu::cold, gnu::noinline]] Fault FailSerial(std::string_view text) const {
    if (notes_ != nullptr) {
      const char other = decimal_point_ == '.' ? ',' : '.';
      if (text.find(other) != std::string_view::npos && ParseFloat(text, other).ok()) {
        notes_->FailedSerialSeparator(text, decimal_point_, other);
      } else {
        notes_->FailedArgument(Fault::kNotAFloat, text);
      }
    }
    return Fault::kNotAFloat;
  }
  // The argument at the cursor is the one that failed.
  [[gnu::cold, gnu::noinline]] Fault FailArgumentHere(Fault fault) const {
    if (notes_ != nullptr) notes_->FailedArgument(fault, arguments_.PeekArgument());
    return fault;
  }
  [[gnu::cold, gnu::noinline]] Fault FailDate(int64_t year, int64_t month, int64_t day) const {
    if (notes_ != nullptr) notes_->FailedDate(year, month, day);
    return Fault::kInvalidDate;
  }
  [[gnu::cold, gnu::noinline]] Fault FailTime(int64_t hour, int64_t minute, int64_t second,
                                              int64_t millisecond) const {
    if (notes_ != nullptr) notes_->FailedTime(hour, minute, second, millisecond);
    return Fault::kInvalidTime;
  }
  [[gnu::cold, gnu::noinline]] Fault FailDateTime(const int32_t (&fields)[7]) const {
    if (notes_ != nullptr) notes_->FailedDateTime(fields);
    return Fault::kInvalidDateTime;
  }
  [[gnu::cold, gnu::noinline]] Fault FailField(std::string_view name, int64_t value, int32_t low,
                                               int32_t high) const {
    if (notes_ != nullptr) notes_->FailedField(name, value, low, high);
    return Fault::kFieldOutside;
  }

  // `text` is neither a zone name nor a POSIX TZ rule; the nearest names
  // go into the failure text.
  [[gnu::cold, gnu::noinline]] Fault FailZone(std::string_view text) const {
    if (notes_ != nullptr) notes_->FailedZone(text);
    return Fault::kUnknownZone;
  }
  // `text` is no region of the holiday tables; the nearest codes go into
  // the failure text.
  [[gnu::cold, gnu::noinline]] Fault FailRegion(std::string_view text) const {
    if (notes_ != nullptr) notes_->FailedRegion(text);
    return Fault::kUnknownRegion;
  }
  // The word argument `text` matched none of `words`: what the keyword did
  // instead, for whoever asked (see CallNotes::UnknownWord).
  void NoteUnknownWord(std::string_view role, std::string_view text,
                       std::span<const std::string_view> words, std::string_view outcome) const {
    if (notes_ != nullptr) [[unlikely]]
      notes_->UnknownWord(role, text, words, outcome);
  }

 private:
  ArgumentCursor arguments_;
  AnswerText answer_;
  char decimal_point_;
  Platform& platform_;
  ZoneSources& zones_;
  CallNotes* notes_;
  CallRoom& room_;
};

}  // namespace kalendro

#endif  // KALENDRO_KEYWORDS_KEYWORD_CALL_H_
