// The answer of one call, written straight into the result buffer.
//
// It holds at most kCapacity bytes; anything longer is cut there (no
// keyword writes more than about a hundred). Numbers and texts that a
// writer builds go straight into the buffer while the longest such text
// fits, and through a copy that is cut to fit only near its end.
#ifndef KALENDRO_KEYWORDS_ANSWER_TEXT_H_
#define KALENDRO_KEYWORDS_ANSWER_TEXT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "text/number_writing.h"

namespace kalendro {

class AnswerText {
 public:
  static constexpr size_t kCapacity = 511;

  explicit AnswerText(char* buffer) : buffer_(buffer) {}

  void Append(std::string_view text) {
    const size_t take = text.size() < kCapacity - length_ ? text.size() : kCapacity - length_;
    if (take == 0) return;  // an empty text may have no address at all
    std::memcpy(buffer_ + length_, text.data(), take);
    length_ += take;
  }
  void Append(char c) {
    if (length_ < kCapacity) buffer_[length_++] = c;
  }
  void AppendInt(int64_t value) {
    AppendWritten<kIntTextMax>([value](char* out) { return IntText(value, out); });
  }
  void AppendFloat(double value, char decimal_point) {
    AppendWritten<kFloatTextMax>(
        [value, decimal_point](char* out) { return FloatText(value, decimal_point, out); });
  }

  // A text that `write(out)` puts at `out`, at most kMost bytes, returning
  // its end.
  template <size_t kMost, typename Write>
  void AppendWritten(Write write) {
    if (kCapacity - length_ >= kMost) {
      length_ = static_cast<size_t>(write(buffer_ + length_) - buffer_);
      return;
    }
    char text[kMost];
    Append(std::string_view(text, static_cast<size_t>(write(text) - text)));
  }

  std::string_view view() const { return {buffer_, length_}; }
  // Ends the text with its NUL and returns it.
  const char* Finish() {
    buffer_[length_] = '\0';
    return buffer_;
  }

 private:
  char* buffer_;
  size_t length_ = 0;
};

}  // namespace kalendro

#endif  // KALENDRO_KEYWORDS_ANSWER_TEXT_H_
