// What a keyword handler works with: the cursor over the call's argument
// block, the answer text it writes, the process-wide decimal separator and
// the platform.
//
// A handler draws its arguments one by one with NextArgument (or the draws
// that convert them by the number text rules), computes, and writes its
// answer. It
// reports nothing: any failure is thrown and the entry point answers the
// empty text instead.
#ifndef KALENDRO_TEXT_KEYWORD_CALL_H_
#define KALENDRO_TEXT_KEYWORD_CALL_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/platform.h"
#include "text/call_notes.h"
#include "text/number_text.h"

namespace kalendro {

// Walks a block of NUL-terminated strings laid end to end.
//
// A bounded cursor knows the block's size: a string cut off by the end of
// the block runs to the end, and every draw past the end is an empty
// argument, so nothing past the block is ever read. An unbounded cursor
// trusts the host to supply every string that the keyword draws.
class ArgumentCursor {
 public:
  static constexpr size_t kUnbounded = SIZE_MAX;

  ArgumentCursor(const char* block, size_t size)
      : next_(block), end_(size == kUnbounded ? nullptr : block + size) {}

  std::string_view NextArgument() {
    if (end_ == nullptr) {
      // Arguments are a few bytes long: a plain scan beats a call of the
      // library's strlen, which is built for long strings.
      const char* end = next_;
      while (*end != '\0') ++end;
      const std::string_view argument(next_, static_cast<size_t>(end - next_));
      next_ = end + 1;
      return argument;
    }
    // Empty, but with an address, so it can be copied like any argument.
    if (next_ >= end_) return {end_, 0};
    const auto left = static_cast<size_t>(end_ - next_);
    const void* nul = std::memchr(next_, '\0', left);
    const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - next_) : left;
    const std::string_view argument(next_, length);
    next_ += nul ? length + 1 : length;
    return argument;
  }

  // Where the next draw starts, and whether a bounded cursor has passed
  // its block's end (an unbounded one never knows).
  const char* position() const { return next_; }
  bool at_end() const { return end_ != nullptr && next_ >= end_; }

 private:
  const char* next_;
  const char* end_;
};

// The answer of one call, written straight into the result buffer. It
// holds at most kCapacity bytes; anything longer is cut there (no keyword
// writes more than about a hundred).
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
  // Numbers are written straight into the buffer while the longest text
  // fits, and through a copy that is cut to fit only near its end.
  // A compound answer: the integers joined by "|", nothing else between.
  void AppendJoined(std::initializer_list<int64_t> values) {
    bool first = true;
    for (const int64_t value : values) {
      if (!first) Append('|');
      first = false;
      AppendInt(value);
    }
  }
  void AppendInt(int64_t value) {
    if (kCapacity - length_ >= kIntTextMax) {
      length_ = static_cast<size_t>(IntText(value, buffer_ + length_) - buffer_);
      return;
    }
    char text[kIntTextMax];
    Append(std::string_view(text, static_cast<size_t>(IntText(value, text) - text)));
  }
  void AppendFloat(double value, char decimal_point) {
    if (kCapacity - length_ >= kFloatTextMax) {
      length_ = static_cast<size_t>(FloatText(value, decimal_point, buffer_ + length_) - buffer_);
      return;
    }
    char text[kFloatTextMax];
    Append(
        std::string_view(text, static_cast<size_t>(FloatText(value, decimal_point, text) - text)));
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

class KeywordCall {
 public:
  // `notes` is null unless someone asked why the call answers what it does.
  KeywordCall(ArgumentCursor& arguments, AnswerText& answer, char& decimal_point,
              Platform& platform, CallNotes* notes = nullptr)
      : arguments_(arguments),
        answer_(answer),
        decimal_point_(decimal_point),
        platform_(platform),
        notes_(notes) {}

  std::string_view NextArgument() { return arguments_.NextArgument(); }
  // The cursor as it stands: a copy draws the same arguments again, for
  // the rare path that wants a text once more (a failure's message).
  ArgumentCursor Mark() const { return arguments_; }

  // Draws of one argument read by the number text rules (the date and
  // moment arguments are drawn by core/keyword_arguments.h):
  //   DrawInt    IntArgument: a 32-bit integer, the empty text 0
  //   DrawInt64  ParseInt64: a 64-bit integer, the empty text fails
  //   DrawFloat  ParseFloat with the separator in effect; the empty text fails
  //   DrawWord   the index of the word of `words` it matches, upper-cased
  //              and whole, or words.size() for none
  int32_t DrawInt() { return IntArgument(NextArgument()); }
  int64_t DrawInt64() { return kalendro::ParseInt64(NextArgument()); }
  double DrawFloat() { return ParseFloat(NextArgument()); }
  size_t DrawWord(std::span<const std::string_view> words) {
    return FindWord(NextArgument(), words);
  }

  Platform& platform() const { return platform_; }
  char decimal_point() const { return decimal_point_; }
  void set_decimal_point(char separator) { decimal_point_ = separator; }

  double ParseFloat(std::string_view text) const {
    return kalendro::ParseFloat(text, decimal_point_);
  }

  CallNotes* notes() const { return notes_; }
  // The word argument `text` matched none of `words`: what the keyword did
  // instead, for whoever asked (see CallNotes::UnknownWord).
  void NoteUnknownWord(std::string_view role, std::string_view text,
                       std::span<const std::string_view> words, std::string_view outcome) const {
    if (notes_ != nullptr) notes_->UnknownWord(role, text, words, outcome);
  }

  AnswerText& answer() { return answer_; }
  void AnswerInt(int64_t value) { answer_.AppendInt(value); }
  void AnswerFloat(double value) { answer_.AppendFloat(value, decimal_point_); }
  // "1" for true, the empty text for false.
  void AnswerTruth(bool value) {
    if (value) answer_.Append('1');
  }

 private:
  ArgumentCursor& arguments_;
  AnswerText& answer_;
  char& decimal_point_;
  Platform& platform_;
  CallNotes* notes_;
};

}  // namespace kalendro

#endif  // KALENDRO_TEXT_KEYWORD_CALL_H_
