// Notes on a keyword call, for a person who asks why the answer is what it
// is: a keyword that is not in the table (with the nearest ones), a unit or
// option word the keyword does not know, a year read through its low 16
// bits, arguments the keyword never drew, and why the call failed.
//
// The keyword layer writes a note on the very path that decides the
// answer, so a note cannot disagree with it. Nobody asks in a host: calls
// then run without notes, a note site costs a test of a null pointer, and
// a failure is only its Fault, with no text formed at all. A note is
// formatted into a fixed buffer; taking notes allocates nothing either.
//
//   LEAPYAER 2024           -> "LEAPYAER is not a keyword; did you mean LEAPYEAR?"
//   INCTIME DAY 5 2025 1 1  -> "DAY is not a unit of INCTIME (MONTHS, WEEKS,
//                               DAYS, HOURS, MINS, SECS, MSECS); the date is
//                               answered unchanged"
//   LEAPYEAR 67560          -> "the year 67560 is read as 2024, its low 16 bits"
//   NTHDAY 2027 5 1 -1      -> "the occurrence -1 is read as 65535, its low 16 bits"
//   LEAPYEAR 2024 5         -> "LEAPYEAR draws 1 argument; not used: '5'"
//   ENCODEDATE 1900 2 29    -> failure "'1900-02-29' is not a valid date"
//   WEEKNO 2027 3           -> failure "'2027-03-00' is not a valid date", and
//                              "WEEKNO needs year month day; day is missing"
#ifndef KALENDRO_KEYWORDS_CALL_NOTES_H_
#define KALENDRO_KEYWORDS_CALL_NOTES_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/result.h"
#include "keywords/keyword_record.h"

namespace kalendro {

// What a failure says when nothing more is known of it:
//   Fault::kOutsideYears -> "the date lies outside the years 1 to 9999"
std::string_view FaultText(Fault fault);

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
    failed_ = false;
    missing_[0] = '\0';
    separator_that_reads_ = '\0';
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

  // A field argument narrowed to its low 16 bits: `name` is the field's
  // ("year", "month", "occurrence").
  void ReducedField(std::string_view name, int64_t given, uint16_t read);
  void ReducedYear(int64_t given, uint16_t read) { ReducedField("year", given, read); }

  // The arguments after the `drawn` ones that the keyword drew.
  void UnusedArguments(size_t drawn, std::span<const std::string_view> unused);

  // The note on unused arguments, or null: that one is worth a word even
  // to someone who did not ask for notes.
  const char* unused_arguments() const { return unused_note_; }

  size_t size() const { return count_; }
  const char* operator[](size_t i) const { return notes_[i]; }

  // Why the call failed: the failure texts.
  //   Failed                 the fault's own text (FaultText)
  //   FailedArgument         of an argument text: "'4x' is not a valid integer value"
  //   FailedDate             "'2005-02-29' is not a valid date"
  //   FailedTime             "'24:00:00.000' is not a valid time of day"
  //   FailedDateTime         "'2005-02-29 10:00:00.000' is not a valid date and time"
  //   FailedField            "the weekday 8 lies outside 1 to 7"
  //   FailedFields           fields with their names, then the fault's words:
  //                          "year 2005, month 8, weekday 4, occurrence 5 is no day of
  //                          that month"
  // Dates and times show the fields as the call gave them.
  void Failed(Fault fault);
  void FailedArgument(Fault fault, std::string_view text);
  void FailedDate(int64_t year, int64_t month, int64_t day);
  void FailedTime(int64_t hour, int64_t minute, int64_t second, int64_t millisecond);
  void FailedDateTime(const int32_t (&fields)[7]);
  void FailedField(std::string_view name, int64_t value, int32_t low, int32_t high);
  void FailedFields(Fault fault, std::span<const std::string_view> names,
                    std::span<const int64_t> values);
  //   FailedZone             "'Europe/Berln' is no zone name and no POSIX TZ rule;
  //                          did you mean Europe/Berlin?"
  void FailedZone(std::string_view text);
  //   FailedRegion           "'DE-BX' is no region of the holiday tables; did you
  //                          mean DE-BB or DE-BE?"
  void FailedRegion(std::string_view text);
  //   FailedAs               written by the code that failed, which knows
  //                          where: "'31/12/2026' does not match %m/%d/%Y:
  //                          31 is no month". `write(buffer, capacity)`
  //                          writes at most capacity bytes and returns how many.
  template <typename Write>
  void FailedAs(Write write) {
    char* const buffer = FailureBuffer();
    const size_t length = write(buffer, kNoteSize - 1);
    buffer[length < kNoteSize ? length : kNoteSize - 1] = '\0';
  }

  //   FailedSerialSeparator  a serial that the other separator would read:
  //                          "'38590.5' is no number while the decimal
  //                          separator is ','"; separator_that_reads() is then '.'
  void FailedSerialSeparator(std::string_view text, char separator, char reads_with);

  // The failure text of the call, or null when it answered.
  const char* failure() const { return failed_ ? failure_ : nullptr; }

  // A failed call that was given only `given` of the keyword's
  // `arguments`, where a missing one that its empty text does not stand
  // for (a date field, a serial, a zone; not a time field, a count or an
  // option) may be why:
  //   "WEEKNO needs year month day; day is missing"
  // Kept beside the failure text, which says what the keyword read.
  void MissingArguments(std::span<const KeywordArgument> arguments, size_t given);
  // That sentence, or null.
  const char* missing() const { return missing_[0] != '\0' ? missing_ : nullptr; }

  // The separator that would have read the serial the call failed on, or
  // NUL.
  char separator_that_reads() const { return separator_that_reads_; }

 private:
  // A note under construction; it is cut to fit kNoteSize.
  class Writer;
  char* NextNote();
  char* FailureBuffer() {
    failed_ = true;
    return failure_;
  }

  size_t count_ = 0;
  std::string_view keyword_;
  bool unknown_keyword_ = false;
  bool failed_ = false;
  const char* unused_note_ = nullptr;
  char separator_that_reads_ = '\0';
  char notes_[kMaxNotes][kNoteSize] = {};
  char failure_[kNoteSize] = {};
  char missing_[kNoteSize] = {};
};

}  // namespace kalendro

#endif  // KALENDRO_KEYWORDS_CALL_NOTES_H_
