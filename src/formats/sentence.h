// A sentence written into a caller's fixed room: the explanations of the
// pattern failures. Whatever does not fit is cut, never in the middle of
// a UTF-8 character, and a NUL always ends what was written.
//
//   Sentence s(out, 8); s.Put("'31' is no month"); s.Finish() -> 7, out "'31' is"
#ifndef KALENDRO_FORMATS_SENTENCE_H_
#define KALENDRO_FORMATS_SENTENCE_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "text/number_writing.h"

namespace kalendro::formats_detail {

class Sentence {
 public:
  // `capacity` counts the NUL; with none, nothing is written.
  Sentence(char* out, size_t capacity) noexcept
      : out_(out), at_(out), end_(capacity == 0 ? out : out + capacity - 1), room_(capacity > 0) {}

  void Put(std::string_view text) noexcept {
    for (const char c : text) {
      if (at_ == end_) {
        cut_ = true;
        return;
      }
      *at_++ = c;
    }
  }
  void Number(int64_t value) noexcept {
    char digits[kIntTextMax];
    Put(std::string_view(digits, static_cast<size_t>(IntText(value, digits) - digits)));
  }

  // Ends the sentence; returns its length.
  size_t Finish() noexcept {
    if (!room_) return 0;
    if (cut_) {
      // Drop a character the cut left incomplete.
      char* lead = at_;
      while (lead > out_ && (static_cast<unsigned char>(lead[-1]) & 0xC0) == 0x80) --lead;
      if (lead > out_ && static_cast<unsigned char>(lead[-1]) >= 0xC0) {
        const auto first = static_cast<unsigned char>(lead[-1]);
        const ptrdiff_t needed = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
        if (at_ - (lead - 1) < needed) at_ = lead - 1;
      }
    }
    *at_ = '\0';
    return static_cast<size_t>(at_ - out_);
  }

 private:
  char* out_;
  char* at_;
  char* end_;
  bool room_;
  bool cut_ = false;
};

}  // namespace kalendro::formats_detail

#endif  // KALENDRO_FORMATS_SENTENCE_H_
