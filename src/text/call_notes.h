// Notes on a keyword call, for a person who asks why the answer is what it
// is: a keyword that is not in the table (with the nearest ones), a unit or
// option word the keyword does not know, a year read through its low 16
// bits, arguments the keyword never drew. Why a call failed is its
// failure's message, not a note.
//
// The handlers write a note on the very path that decides the answer, so a
// note cannot disagree with it. Nobody asks in a host: the extension then
// runs its calls without notes, and a note site costs a test of a null
// pointer. A note is formatted into a fixed buffer; taking notes allocates
// nothing either.
//
//   LEAPYAER 2024           -> "LEAPYAER is not a keyword; did you mean LEAPYEAR?"
//   INCTIME DAY 5 2025 1 1  -> "DAY is not a unit of INCTIME (MONTHS, WEEKS,
//                               DAYS, HOURS, MINS, SECS, MSECS); the date is
//                               answered unchanged"
//   LEAPYEAR 67560          -> "the year 67560 is read as 2024, its low 16 bits"
//   LEAPYEAR 2024 5         -> "LEAPYEAR draws 1 argument; not used: '5'"
#ifndef KALENDRO_TEXT_CALL_NOTES_H_
#define KALENDRO_TEXT_CALL_NOTES_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalendro {

class CallNotes {
 public:
  static constexpr size_t kMaxNotes = 8;
  static constexpr size_t kNoteSize = 320;

  // Forgets the notes of the previous call.
  void Begin() {
    count_ = 0;
    keyword_ = {};
    unknown_keyword_ = false;
    unused_note_ = nullptr;
  }

  // The keyword of the call, upper case, as the table spells it.
  void set_keyword(std::string_view keyword) { keyword_ = keyword; }
  std::string_view keyword() const { return keyword_; }

  // A keyword that is not in the table, with the nearest keywords of the
  // table (none when nothing is near).
  void UnknownKeyword(std::string_view text, std::span<const std::string_view> nearest);
  bool unknown_keyword() const { return unknown_keyword_; }

  // A word argument that matches none of `words`: `role` says what the
  // argument is ("a unit", "an option", "a day name"), `outcome` what the
  // keyword did instead.
  void UnknownWord(std::string_view role, std::string_view text,
                   std::span<const std::string_view> words, std::string_view outcome);

  // A year argument narrowed to its low 16 bits.
  void ReducedYear(int64_t given, uint16_t read);

  // The arguments after the `drawn` ones that the keyword drew.
  void UnusedArguments(size_t drawn, std::span<const std::string_view> unused);

  // The note on unused arguments, or null: that one is worth a word even
  // to someone who did not ask for notes.
  const char* unused_arguments() const { return unused_note_; }

  size_t size() const { return count_; }
  const char* operator[](size_t i) const { return notes_[i]; }

 private:
  // A note under construction; it is cut to fit kNoteSize.
  class Writer;
  char* NextNote();

  size_t count_ = 0;
  std::string_view keyword_;
  bool unknown_keyword_ = false;
  const char* unused_note_ = nullptr;
  char notes_[kMaxNotes][kNoteSize] = {};
};

}  // namespace kalendro

#endif  // KALENDRO_TEXT_CALL_NOTES_H_
