// The escapes of the batch format.
//
// Inside a field, \t \n \r \\ and \xHH (two hex digits, not 00) stand for
// those bytes, so every byte from 1 to 255 can be passed. Any other
// backslash stands for itself: "\q" is the two bytes \ and q, "\x4" and
// "\x00" are kept as written. Answers are written with \\ \t \n \r and
// \xHH for every other byte below 32.
#ifndef KALENDRO_CLI_ESCAPES_H_
#define KALENDRO_CLI_ESCAPES_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kalendro::cli {

// Turns one batch line (without its newline) into an argument block in
// place: fields are cut at each TAB, escapes are resolved, each field ends
// with a NUL. A raw NUL byte ends its field's text; the rest of that field
// is dropped. The block needs one byte more than the line, at line[size].
// Returns the block's size.
size_t LineToBlock(char* line, size_t size);

// The same for a line whose newline lies within its first `available`
// bytes, which need not be found first: the line is read in steps of
// kLineStep bytes, so kLineStep - 1 bytes after its newline must be
// readable and writable too (they are written back as they were, never
// changed). A carriage return before the newline
// is dropped, and the block's NUL goes where the line ended. Returns the
// length of the line up to its newline and sets `block_size`.
inline constexpr size_t kLineStep = 16;
size_t NewlineLineToBlock(char* line, size_t available, size_t* block_size);
// The same for a line whose first `done` bytes are converted already:
// their TABs are NULs, and they hold no escape, raw NUL or newline.
size_t NewlineLineToBlock(char* line, size_t done, size_t available, size_t* block_size);

// Turns every line of [begin, end), which ends just after a newline, into
// its argument block as NewlineLineToBlock does, and hands the blocks in
// turn to `on_line(block, size, length)` (`length` up to the newline),
// until it returns false; returns false then, else true. Before a run of
// at most n lines it calls `before_lines(n)` (n at most kWindowLines),
// which may stop it too. The bytes are read 64 at a time across line
// ends, so a line costs little more than its share of the steps:
// kLineStep bytes after `end` must be readable and writable (they are
// written back as they were), and the byte before `begin` readable and no
// carriage return (it is read for an empty first line).
inline constexpr size_t kWindowLines = 64;
template <typename OnLine, typename BeforeLines>
bool ForEachLineBlock(char* begin, char* end, OnLine&& on_line, BeforeLines&& before_lines);

// The argument block of one batch line (without its newline) for a host
// that passes blocks without their size, as the Windows test host does:
// the line's fields as LineToBlock makes them, then kBlockPadding empty
// strings, so every string a keyword draws past the line's fields is
// empty, whatever bytes the line held after a raw NUL. A carriage return
// at the end of the line is dropped as NewlineLineToBlock drops it.
// Returns the block's size without the padding.
inline constexpr size_t kBlockPadding = 9;
size_t PaddedLineBlock(std::string_view line, std::vector<char>* block);

// Writes `text` with the answer escapes; `out` needs 4 x size bytes.
// Returns the end of what was written.
char* EscapeAnswer(const char* text, size_t size, char* out);
// The same for the NUL-terminated `text`, found in the same pass.
char* EscapeAnswerText(const char* text, char* out);

// The bytes an answer's buffer holds: an answer of up to 511 bytes and its
// NUL (Extension::kResultBufferSize).
inline constexpr size_t kAnswerBufferSize = 512;
// EscapeAnswerText of an answer that is empty or lies at the start of a
// buffer of kAnswerBufferSize readable bytes, as every answer of a call
// does: sixteen bytes are tested and copied at a time, so `out` needs room
// for kAnswerBufferSize bytes too.
char* EscapeBufferedAnswer(const char* text, char* out);
// EscapeBufferedAnswer and a newline after it, with the usual answer (up
// to sixteen bytes, none to escape) copied inline: `out` needs room for
// 4 x 511 + 16 bytes.
inline char* AppendBufferedAnswerLine(const char* text, char* out);

// The definitions of the inline functions above.

#if defined(__SSE2__)
// The index of the lowest set bit of `bits`, which is not zero, as a
// size: GCC widens __builtin_ctzll's int with a sign extension of its own
// (and clears the register first), two instructions per line here.
inline size_t LowestBit(uint64_t bits) {
#if defined(__x86_64__)
  uint64_t index;
  __asm__("bsfq %1, %0" : "=r"(index) : "rm"(bits) : "cc");
  return index;
#else
  return static_cast<size_t>(__builtin_ctzll(bits));
#endif
}

inline char* AppendBufferedAnswerLine(const char* text, char* out) {
  if (*text != '\0') {  // perhaps not in a buffer
    __m128i bytes;
    std::memcpy(&bytes, text, sizeof(bytes));
    // A control byte is its own minimum with 31; the NUL is one of them.
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(31)), bytes);
    const auto stops = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(control, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')))));
    // The first byte that stops the copy is the answer's NUL, among the
    // sixteen or just after them (the buffer holds more); the newline
    // goes in its place.
    const size_t first_stop = LowestBit(stops | 0x10000u);
    if (text[first_stop] == '\0') {
      std::memcpy(out, &bytes, sizeof(bytes));
      out[first_stop] = '\n';
      return out + first_stop + 1;
    }
    out = EscapeBufferedAnswer(text, out);
  }
  *out = '\n';
  return out + 1;
}

template <typename OnLine, typename BeforeLines>
bool ForEachLineBlock(char* begin, char* end, OnLine&& on_line, BeforeLines&& before_lines) {
  constexpr size_t kWindow = 64;  // bytes, and so at most as many lines
  static_assert(kWindow <= kWindowLines);
  char* line = begin;  // the first line not handed on
  // The bytes before `at` are done: their TABs are NULs, they hold no
  // escape or raw NUL, and the lines that end among them are handed on.
  char* at = begin;
  // The last window's start, when there is one.
  char* const last = static_cast<size_t>(end - begin) >= kWindow ? end - kWindow : nullptr;
  while (at <= last) {
    const __m128i bytes[4] = {_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 32)),
                              _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 48))};
    // A byte is a backslash or a NUL when it or it XOR backslash is zero:
    // then the least of all those bytes is zero.
    const __m128i backslash = _mm_set1_epi8('\\');
    __m128i least = _mm_min_epu8(bytes[0], _mm_xor_si128(bytes[0], backslash));
    for (int i = 1; i < 4; ++i) {
      least = _mm_min_epu8(least, _mm_min_epu8(bytes[i], _mm_xor_si128(bytes[i], backslash)));
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(least, _mm_setzero_si128())) != 0) {
      // An escape or a raw NUL: the lines that reach into this window go
      // one by one, the first from where it is done.
      char* const stop = at + kWindow;
      do {
        if (!before_lines(1)) return false;
        size_t size = 0;
        const size_t done = at > line ? static_cast<size_t>(at - line) : 0;
        const size_t length =
            NewlineLineToBlock(line, done, static_cast<size_t>(end - line), &size);
        if (!on_line(line, size, length)) return false;
        line += length + 1;
      } while (line < stop);
      at = line;
      continue;
    }
    // Each TAB and newline becomes a NUL: the newline's is the block's.
    uint64_t newlines = 0;
    for (int i = 0; i < 4; ++i) {
      const __m128i newline_bytes = _mm_cmpeq_epi8(bytes[i], _mm_set1_epi8('\n'));
      newlines |= uint64_t{static_cast<unsigned>(_mm_movemask_epi8(newline_bytes))} << (16 * i);
      const __m128i ends =
          _mm_or_si128(_mm_cmpeq_epi8(bytes[i], _mm_set1_epi8('\t')), newline_bytes);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 16 * i), _mm_andnot_si128(ends, bytes[i]));
    }
    if (!before_lines(kWindow)) return false;
    while (newlines != 0) {
      char* const line_end = at + LowestBit(newlines);
      newlines &= newlines - 1;
      char* const next = line_end + 1;
      auto size = static_cast<size_t>(next - line);
      // A carriage return before the newline is dropped: the block ends
      // with a NUL in its place.
      if (line_end[-1] == '\r') [[unlikely]] {
        line_end[-1] = '\0';
        --size;
      }
      if (!on_line(line, size, static_cast<size_t>(line_end - line))) return false;
      line = next;
    }
    at += kWindow;
  }
  // The last few lines, up to the end and not a window beyond it.
  while (line < end) {
    if (!before_lines(1)) return false;
    size_t size = 0;
    const size_t done = at > line ? static_cast<size_t>(at - line) : 0;
    const size_t length = NewlineLineToBlock(line, done, static_cast<size_t>(end - line), &size);
    if (!on_line(line, size, length)) return false;
    line += length + 1;
  }
  return true;
}
#else
inline char* AppendBufferedAnswerLine(const char* text, char* out) {
  out = EscapeBufferedAnswer(text, out);
  *out = '\n';
  return out + 1;
}

template <typename OnLine, typename BeforeLines>
bool ForEachLineBlock(char* begin, char* end, OnLine&& on_line, BeforeLines&& before_lines) {
  for (char* line = begin; line < end;) {
    if (!before_lines(1)) return false;
    size_t size = 0;
    const size_t length = NewlineLineToBlock(line, static_cast<size_t>(end - line), &size);
    if (!on_line(line, size, length)) return false;
    line += length + 1;
  }
  return true;
}
#endif

}  // namespace kalendro::cli

#endif  // KALENDRO_CLI_ESCAPES_H_
