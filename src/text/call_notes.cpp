/*
 * Builds the sentences that explain a call's answer, each in a fixed slot of the object's own
 * array. A note method takes a slot from NextNote and streams pieces into a Writer over it, which
 * cuts what does not fit and ends the text when it is destroyed. UnknownWord and UnusedArguments
 * name the stored keyword, so set_keyword has to come before them.
 */
#include "text/call_notes.h"

#include <charconv>
#include <cstring>

namespace kalendro {

// length_ never passes kNoteSize - 1, which leaves the destructor a byte for the NUL. Until it
// runs, the slot can still hold the tail of an earlier note.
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
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars has room for any.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof(digits), value).ptr;
    return *this << std::string_view(digits, static_cast<size_t>(end - digits));
  }
  // An argument as given, in quotes.
  Writer& Quoted(std::string_view text) { return *this << "'" << text << "'"; }
  // The words joined by ", ", or by " or " before the last one.
  Writer& Joined(std::span<const std::string_view> words, std::string_view last_join) {
    for (size_t i = 0; i < words.size(); ++i) {
      // Joined with " or ", three words read "A, B or C", two "A or B", and one stands alone.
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
  note << text << " is not a keyword";
  if (nearest.empty()) return;
  note << "; did you mean ";
  note.Joined(nearest, " or ") << "?";
}

void CallNotes::UnknownWord(std::string_view role, std::string_view text,
                            std::span<const std::string_view> words, std::string_view outcome) {
  Writer note(NextNote());
  note << (text.empty() ? std::string_view("the empty text") : text) << " is not " << role << " of "
       << keyword_ << " (";
  note.Joined(words, ", ") << "); " << outcome;
}

void CallNotes::ReducedYear(int64_t given, uint16_t read) {
  Writer(NextNote()) << "the year " << given << " is read as " << int64_t{read}
                     << ", its low 16 bits";
}

void CallNotes::UnusedArguments(size_t drawn, std::span<const std::string_view> unused) {
  char* text = NextNote();
  // Points into notes_, so it shows the finished note once the Writer below is destroyed.
  unused_note_ = text;
  Writer note(text);
  note << keyword_ << " draws " << static_cast<int64_t>(drawn)
       << (drawn == 1 ? " argument" : " arguments") << "; not used: ";
  for (size_t i = 0; i < unused.size(); ++i) {
    if (i > 0) note << ", ";
    note.Quoted(unused[i]);
  }
}

}  // namespace kalendro
