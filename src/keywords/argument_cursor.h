// The cursor over a call's argument block: a run of NUL-terminated
// strings laid end to end, the keyword first, then its arguments.
//
//   "WEEKNO\0" "2005\0" "8\0" "26\0"
//     NextArgument()                 -> "WEEKNO"
//     ScanIntegerFields(values, 3)   -> kRead, values {2005, 8, 26}
//
// A bounded cursor knows the block's size: a string cut off by the end of
// the block runs to the end, and every draw past the end is an empty
// argument, so nothing past the block is ever read. An unbounded cursor
// trusts the host to supply every string that the keyword draws (see
// block_bytes.h for how its strings' ends are found).
#ifndef KALENDRO_KEYWORDS_ARGUMENT_CURSOR_H_
#define KALENDRO_KEYWORDS_ARGUMENT_CURSOR_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "keywords/block_bytes.h"
#include "text/integer_reading.h"

namespace kalendro {

// How a scan of integer fields went.
enum class FieldScan : uint8_t {
  kRead,          // every field was read
  kAllEmpty,      // every field was read, and every one was the empty text
  kNotAnInteger,  // a field is no integer; the cursor stands at it
};

class ArgumentCursor {
 public:
  static constexpr size_t kUnbounded = SIZE_MAX;

  ArgumentCursor(const char* block, size_t size)
      : next_(block), end_(size == kUnbounded ? nullptr : block + size) {}

  // Reads the next `count` arguments as IntArgument reads them (the empty
  // text is 0), their values into `values`; after kNotAnInteger the
  // cursor stands at the field that is none, and the values are
  // unspecified.
  //
  // Its one limit: a field of one to nine plain decimal digits, nearly
  // every date and time field, is read in the pass that finds its end,
  // inline and with no call (nine digits cannot overflow 32 bits). Any
  // other field, "-1", " 42", "$2A", "0012345678" or the empty text, is
  // read by ParseInt32's full rules out of line, and so are the fields
  // after it.
  //
  //   "2005\0" "8\0" "26\0" -> kRead, {2005, 8, 26}
  //   "\0" "\0" "\0"         -> kAllEmpty, {0, 0, 0}
  //   "2005\0" "x\0" "26\0"  -> kNotAnInteger, the cursor at "x"
  [[gnu::always_inline]] FieldScan ScanIntegerFields(int32_t* values, size_t count) {
    // When the block's strings all end with their NUL (always in an
    // unsized block; in a sized one when its last byte is a NUL, as the
    // command-line host's blocks are), no scan of a field can pass the
    // end, and only a draw at the very end needs the bound.
    if (end_ == nullptr) return ScanTerminatedFields<false>(values, count);
    if (next_ < end_ && end_[-1] == '\0') return ScanTerminatedFields<true>(values, count);
    return ScanFieldsByRules<false>(values, 0, count, true);
  }

  [[gnu::always_inline]] std::string_view NextArgument() {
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

  // The argument the next draw gives, the cursor left where it is.
  std::string_view PeekArgument() const {
    return ArgumentCursor(*this).NextArgument();
  }

#if defined(KALENDRO_BLOCK_BYTES)
  // The first sixteen bytes of the next argument (those after its NUL
  // unspecified) and its length, when it is shorter than sixteen bytes and
  // they can be read at once (see block_bytes.h); the cursor stays.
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
  // Whether the cursor knows its block's end.
  bool bounded() const {
    return end_ != nullptr;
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

  // ScanIntegerFields where every string ends with its NUL; in a sized
  // block (kSized) a draw at its end is an empty argument.
  template <bool kSized>
  [[gnu::always_inline]] FieldScan ScanTerminatedFields(int32_t* values, size_t count) {
    const char* at = next_;
    // Fields of plain digits, inline and with no call, so that the loop
    // needs no saved registers; at the first other field the rest go by
    // the full rules, out of line. The fields before it were not empty.
#pragma GCC unroll 8
    for (size_t i = 0; i < count; ++i) {
      if (kSized && at == end_) [[unlikely]] {
        next_ = at;
        return ScanFieldsByRules<true>(values, i, count, i == 0);
      }
      // One digit a step, each tested once: the test that ends the digits
      // also tells the field's NUL from any other byte.
      uint32_t value = DigitValue(*at);
      if (value > 9) [[unlikely]] {
        next_ = at;
        return ScanFieldsByRules<true>(values, i, count, i == 0);
      }
      const char* end = at + 1;
      uint32_t digit;
      while ((digit = DigitValue(*end)) <= 9) {
        value = value * 10 + digit;
        ++end;
      }
      if (digit != DigitValue('\0') || end - at > 9) [[unlikely]] {
        next_ = at;
        return ScanFieldsByRules<true>(values, i, count, i == 0);
      }
      values[i] = static_cast<int32_t>(value);
      at = end + 1;
    }
    next_ = at;
    return FieldScan::kRead;
  }

  // The fields from `from` on, each by IntArgument's full rules;
  // `all_empty` is whether the fields before were all empty. Where every
  // string ends with its NUL (kTerminated), a field's end is found by a
  // plain scan, no dearer than the draw's loads for the empty and short
  // fields that come this way; a draw at the end of a sized block is an
  // empty argument.
  template <bool kTerminated>
  [[gnu::noinline]] FieldScan ScanFieldsByRules(int32_t* values, size_t from, size_t count,
                                                bool all_empty) {
    // One field's text into its value: false when it is no integer.
    const auto read = [&all_empty](std::string_view text, int32_t* value) {
      if (text.empty()) {
        *value = 0;
        return true;
      }
      all_empty = false;
      return detail::TryParseInt32Forms(text, value);
    };
    if constexpr (kTerminated) {
      // A plain scan to each NUL, the place kept in a register; only a
      // sized block ends.
      const char* at = next_;
      for (size_t i = from; i < count; ++i) {
        if (at == end_) {
          values[i] = 0;
          continue;
        }
        const char* const start = at;
        while (*at != '\0') ++at;
        if (!read(std::string_view(start, static_cast<size_t>(at - start)), &values[i])) {
          next_ = start;
          return FieldScan::kNotAnInteger;
        }
        ++at;
      }
      next_ = at;
    } else {
      for (size_t i = from; i < count; ++i) {
        const char* const start = next_;
        if (!read(NextArgument(), &values[i])) {
          next_ = start;
          return FieldScan::kNotAnInteger;
        }
      }
    }
    return all_empty ? FieldScan::kAllEmpty : FieldScan::kRead;
  }

  const char* next_;
  const char* end_;
};

}  // namespace kalendro

#endif  // KALENDRO_KEYWORDS_ARGUMENT_CURSOR_H_
