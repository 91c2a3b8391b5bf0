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
#include "text/block_bytes.h"
#include "text/call_notes.h"
#include "text/errors.h"
#include "text/number_text.h"

namespace kalendro {

// An integer argument as IntArgument reads it, and whether its text was
// empty (which the date conventions tell apart from "0").
struct IntegerArgument {
  int32_t value = 0;
  bool empty = true;
};

inline IntegerArgument ReadIntegerArgument(std::string_view text) {
  return IntegerArgument{IntArgumentOrThrow(text), text.empty()};
}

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

  // The next argument read by IntArgument, failing as it does. One to
  // nine plain digits (the common argument, to which no other rule
  // applies) are read in the pass that finds the argument's end; any other
  // text is drawn again and read by the general rules.
  IntegerArgument NextIntegerArgument() {
    const char* at = next_;
    uint32_t value = 0;  // wraps beyond nine digits, and is then unused
    if (end_ == nullptr) {
      at = ReadDigits(at, &value);
      if (*at == '\0' && static_cast<size_t>(at - next_) - 1 < 9) {
        next_ = at + 1;
        return IntegerArgument{static_cast<int32_t>(value), false};
      }
    } else if (next_ < end_) {
      for (uint32_t digit; at < end_ && (digit = DigitValue(*at)) <= 9; ++at) {
        value = value * 10 + digit;
      }
      if ((at == end_ || *at == '\0') && static_cast<size_t>(at - next_) - 1 < 9) {
        next_ = at < end_ ? at + 1 : end_;
        return IntegerArgument{static_cast<int32_t>(value), false};
      }
    }
    return ReadIntegerArgument(NextArgument());
  }

  // NextIntegerArgument for `count` arguments in turn, their values into
  // `values`; true when all their texts were empty. The place in the block
  // is kept in a register from one argument to the next.
  [[gnu::always_inline]] bool NextIntegerArguments(int32_t* values, size_t count) {
    // When the block's strings all end with their NUL (always in an
    // unsized block; in a sized one when its last byte is a NUL, as the
    // command-line host's blocks are), no scan of a field can pass the end,
    // and only a draw at the very end needs the bound.
    if (end_ != nullptr && !(next_ < end_ && end_[-1] == '\0')) {
      bool all_empty = true;
      for (size_t i = 0; i < count; ++i) {
        const IntegerArgument argument = NextIntegerArgument();
        values[i] = argument.value;
        all_empty = all_empty && argument.empty;
      }
      return all_empty;
    }
    return end_ == nullptr ? ReadIntegerFields<false>(values, count)
                           : ReadIntegerFields<true>(values, count);
  }

  std::string_view NextArgument() {
    if (end_ == nullptr) {
#if defined(KALENDRO_BLOCK_BYTES)
      // Most arguments, serials with ten decimals among them, end within
      // the two groups of sixteen bytes that NulNear reads.
      const size_t length = NulNear(next_);
      if (length != kNoNulNear) return TakeArgument(length);
#endif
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
#if defined(KALENDRO_BLOCK_BYTES)
    // Where the block holds 32 bytes more, or sixteen, the same loads find
    // the NUL with no call of memchr.
    if (left >= 16) {
      const uint32_t nuls = left >= 32 ? NulsInThirtyTwo(next_) : NulsInSixteen(next_);
      if (nuls != 0) return TakeArgument(static_cast<unsigned>(__builtin_ctz(nuls)));
    }
#endif
    const void* nul = std::memchr(next_, '\0', left);
    const size_t length = nul ? static_cast<size_t>(static_cast<const char*>(nul) - next_) : left;
    const std::string_view argument(next_, length);
    next_ += nul ? length + 1 : length;
    return argument;
  }

#if defined(KALENDRO_BLOCK_BYTES)
  // The first sixteen bytes of the next argument (those after its NUL
  // unspecified) and its length, when it is shorter than sixteen bytes and
  // they can be read at once (see text/block_bytes.h); the cursor stays.
  bool PeekSixteen(__m128i* bytes, size_t* length) const {
    if (end_ == nullptr) return FirstSixteen(next_, bytes, length);
    if (static_cast<size_t>(end_ - next_) < 16) return false;
    *bytes = LoadSixteenBytes(next_);
    const uint32_t nuls = NulBits(*bytes);
    *length = static_cast<unsigned>(__builtin_ctz(nuls | 0x10000));
    return nuls != 0;
  }
#endif
  // Draws the next argument, whose NUL the caller found `length` bytes
  // on (in a bounded block, before its end).
  void SkipArgument(size_t length) {
    next_ += length + 1;
  }

  // Where the next draw starts, and whether a bounded cursor has passed
  // its block's end (an unbounded one never knows).
  const char* position() const {
    return next_;
  }
  bool at_end() const {
    return end_ != nullptr && next_ >= end_;
  }

 private:
#if defined(KALENDRO_BLOCK_BYTES)
  // Bit i set where byte i of the sixteen or 32 bytes from `at`, which
  // must be readable, is a NUL.
  static uint32_t NulsInSixteen(const char* at) {
    return NulBits(LoadSixteenBytes(at));
  }
  // (The second sixteen only when the first hold no NUL.)
  static uint32_t NulsInThirtyTwo(const char* at) {
    const uint32_t first = NulsInSixteen(at);
    return first != 0 ? first : NulsInSixteen(at + 16) << 16;
  }
#endif
  // The argument of `length` bytes from the next draw's start, whose NUL
  // follows it.
  std::string_view TakeArgument(size_t length) {
    const std::string_view argument(next_, length);
    next_ += length + 1;
    return argument;
  }

  // The value of a decimal digit; above 9 for any other byte.
  static uint32_t DigitValue(char c) {
    return static_cast<uint32_t>(static_cast<unsigned char>(c)) - uint32_t{'0'};
  }

  // NextIntegerArguments where every string ends with its NUL; in a sized
  // block (kSized) a draw at its end is an empty argument.
  template <bool kSized>
  [[gnu::always_inline]] bool ReadIntegerFields(int32_t* values, size_t count) {
    const char* at = next_;
    // Fields of plain digits, inline and with no call, so that the loop
    // needs no saved registers; at the first other field the rest go the
    // general way, out of line. The fields before it were not empty.
#pragma GCC unroll 8
    for (size_t i = 0; i < count; ++i) {
      if (kSized && at == end_) [[unlikely]]
        return ReadIntegerFieldsFrom<kSized>(values, i, count, at, i == 0);
      // One digit a step, each tested once: the test that ends the digits
      // also tells the field's NUL from any other byte.
      uint32_t value = DigitValue(*at);
      if (value > 9) [[unlikely]]
        return ReadIntegerFieldsFrom<kSized>(values, i, count, at, i == 0);
      const char* end = at + 1;
      uint32_t digit;
      while ((digit = DigitValue(*end)) <= 9) {
        value = value * 10 + digit;
        ++end;
      }
      if (digit != DigitValue('\0') || end - at > 9) [[unlikely]] {
        return ReadIntegerFieldsFrom<kSized>(values, i, count, at, i == 0);
      }
      values[i] = static_cast<int32_t>(value);
      at = end + 1;
    }
    next_ = at;
    return false;
  }

  // ReadIntegerFields from field `from` on, which starts at `at`, every
  // field by the general rules; `all_empty` is whether the fields before
  // were all empty. A field that is no integer fails here, in the frame
  // of the handler that draws it, as a failure's unwinding costs by the
  // frame.
  template <bool kSized>
  [[gnu::always_inline]] bool ReadIntegerFieldsFrom(int32_t* values, size_t from, size_t count,
                                                    const char* at, bool all_empty) {
    const GeneralRead read = ReadGeneralFields<kSized>(values, from, count, at, all_empty);
    if (read.failed != nullptr) [[unlikely]]
      ThrowNotAnInteger(std::string_view(read.failed, read.failed_size));
    return read.all_empty;
  }

  // What ReadGeneralFields did: whether every field was empty, or the
  // field that is no integer, where it stopped.
  struct GeneralRead {
    bool all_empty;
    const char* failed;
    size_t failed_size;
  };

  template <bool kSized>
  [[gnu::noinline]] GeneralRead ReadGeneralFields(int32_t* values, size_t from, size_t count,
                                                  const char* at, bool all_empty) {
    for (size_t i = from; i < count; ++i) {
      if (kSized && at == end_) {
        values[i] = 0;
        continue;
      }
      const char* const start = at;
      while (*at != '\0') ++at;
      // IntArgument's rules: the empty text is 0.
      const std::string_view text(start, static_cast<size_t>(at - start));
      if (text.empty()) {
        values[i] = 0;
      } else if (!detail::TryParseInt32Forms(text, &values[i])) {
        return {false, start, text.size()};
      } else {
        all_empty = false;
      }
      ++at;
    }
    next_ = at;
    return {all_empty, nullptr, 0};
  }

  // Reads the digits of a NUL-terminated string from `at` into `value`
  // (value x 10 + digit, wrapping) and returns the first byte after them.
  // Two digits a step: a digit is never the string's NUL, so the byte after
  // it can be read.
  static const char* ReadDigits(const char* at, uint32_t* value) {
    uint32_t result = *value;
    for (;;) {
      const uint32_t first = DigitValue(at[0]);
      if (first > 9) break;
      const uint32_t second = DigitValue(at[1]);
      if (second > 9) {
        result = result * 10 + first;
        ++at;
        break;
      }
      result = result * 100 + first * 10 + second;
      at += 2;
    }
    *value = result;
    return at;
  }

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
    if (kCapacity - length_ >= values.size() * (kIntTextMax + 1)) {
      // Room for the longest texts: written straight, with no test per value.
      char* at = buffer_ + length_;
      for (const int64_t* value = values.begin(); value != values.end(); ++value) {
        if (value != values.begin()) *at++ = '|';
        at = IntText(*value, at);
      }
      length_ = static_cast<size_t>(at - buffer_);
      return;
    }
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

  // A text that `write(out)` puts at `out`, at most kMost bytes, returning
  // its end: written straight into the buffer while that much room is
  // left, and through a copy that is cut to fit near its end.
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

// One call: its cursor and answer are the call's own, held here so that a
// handler reaches them with no further indirection.
class KeywordCall {
 public:
  // The call of `block` (see ArgumentCursor for `size`), answering into
  // `result`, with the separator in effect when it starts. `notes` is
  // null unless someone asked why the call answers what it does.
  KeywordCall(const char* block, size_t size, char* result, char decimal_point, Platform& platform,
              CallNotes* notes = nullptr)
      : arguments_(block, size),
        answer_(result),
        decimal_point_(decimal_point),
        platform_(platform),
        notes_(notes) {}

  ArgumentCursor& arguments() { return arguments_; }

  std::string_view NextArgument() { return arguments_.NextArgument(); }
  IntegerArgument NextIntegerArgument() { return arguments_.NextIntegerArgument(); }
  [[gnu::always_inline]] bool NextIntegerArguments(int32_t* values, size_t count) {
    return arguments_.NextIntegerArguments(values, count);
  }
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
  int32_t DrawInt() { return IntArgumentOrThrow(NextArgument()); }
  int64_t DrawInt64() { return ParseInt64OrThrow(NextArgument()); }
  double DrawFloat() { return ParseFloat(NextArgument()); }
  size_t DrawWord(std::span<const std::string_view> words) {
    return FindWord(NextArgument(), words);
  }

  Platform& platform() const { return platform_; }
  char decimal_point() const { return decimal_point_; }
  void set_decimal_point(char separator) { decimal_point_ = separator; }

  double ParseFloat(std::string_view text) const { return ParseFloatOrThrow(text, decimal_point_); }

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
  ArgumentCursor arguments_;
  AnswerText answer_;
  char decimal_point_;
  Platform& platform_;
  CallNotes* notes_;
};

}  // namespace kalendro

#endif  // KALENDRO_TEXT_KEYWORD_CALL_H_
