#include "escapes.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "text/byte_escapes.h"
#include "text/words.h"

namespace kalendro::cli {
namespace {

// LineToBlock from byte `start` on, where the bytes before it are done
// and hold no raw NUL of the field in progress.
size_t LineToBlockFrom(char* line, size_t size, size_t start) {
  size_t write = start;
  bool field_cut = false;  // a raw NUL ended this field's text
  for (size_t read = start; read < size; ++read) {
    const char c = line[read];
    if (c == '\t') {
      line[write++] = '\0';
      field_cut = false;
      continue;
    }
    if (field_cut) continue;
    if (c == '\0') {
      field_cut = true;
      continue;
    }
    if (c == '\\' && read + 1 < size) {
      const char next = line[read + 1];
      char byte = 0;
      size_t used = 1;
      switch (next) {
        case 't':
          byte = '\t';
          break;
        case 'n':
          byte = '\n';
          break;
        case 'r':
          byte = '\r';
          break;
        case '\\':
          byte = '\\';
          break;
        case 'x':
          if (read + 3 < size && HexValue(line[read + 2]) >= 0 && HexValue(line[read + 3]) >= 0) {
            byte = static_cast<char>(HexValue(line[read + 2]) * 16 + HexValue(line[read + 3]));
            used = 3;
          }
          break;
        default:
          break;
      }
      if (byte != 0) {
        line[write++] = byte;
        read += used;
        continue;
      }
    }
    line[write++] = c;
  }
  line[write++] = '\0';
  return write;
}

}  // namespace

size_t LineToBlock(char* line, size_t size) {
  return LineToBlockFrom(line, size, 0);
}

#if defined(__SSE2__)
// Sixteen bytes from kPrefixMasks + 16 - n have their first n bytes all
// ones and the rest zero.
alignas(16) constexpr unsigned char kPrefixMasks[32] = {
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
#endif

size_t NewlineLineToBlock(char* line, size_t available, size_t* block_size) {
  return NewlineLineToBlock(line, 0, available, block_size);
}

size_t NewlineLineToBlock(char* line, size_t done, size_t available, size_t* block_size) {
  size_t length = 0;  // up to the newline
  size_t size = 0;    // without a carriage return before it
#if defined(__SSE2__)
  // Most lines hold no escape and no NUL: only their TABs change, and
  // sixteen bytes at a time are searched for the newline and for anything
  // that needs the byte-by-byte way.
  const __m128i newline = _mm_set1_epi8('\n');
  const __m128i tab = _mm_set1_epi8('\t');
  const __m128i backslash = _mm_set1_epi8('\\');
  const __m128i nul = _mm_setzero_si128();
  for (size_t at = done;; at += kLineStep) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at));
    const auto newlines = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, newline)));
    const auto special = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, backslash), _mm_cmpeq_epi8(bytes, nul))));
    const unsigned before_newline = newlines != 0 ? (newlines & (0u - newlines)) - 1 : 0xFFFFu;
    if ((special & before_newline) != 0) {
      // An escape or a raw NUL: the rest goes byte by byte.
      length = static_cast<size_t>(
          static_cast<const char*>(std::memchr(line + at, '\n', available - at)) - line);
      size = length > 0 && line[length - 1] == '\r' ? length - 1 : length;
      *block_size = LineToBlockFrom(line, size, at);
      return length;
    }
    // The TABs before the newline become NULs in one store of all sixteen
    // bytes; the bytes from the newline on are written back as they were.
    const size_t prefix = newlines != 0 ? static_cast<size_t>(__builtin_ctz(newlines)) : 16;
    const __m128i in_line =
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(kPrefixMasks + 16 - prefix));
    const __m128i tabs = _mm_and_si128(_mm_cmpeq_epi8(bytes, tab), in_line);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(line + at), _mm_andnot_si128(tabs, bytes));
    if (newlines != 0) {
      length = at + static_cast<size_t>(__builtin_ctz(newlines));
      break;
    }
  }
  size = length > 0 && line[length - 1] == '\r' ? length - 1 : length;
  line[size] = '\0';
  *block_size = size + 1;
#else
  length = static_cast<size_t>(
      static_cast<const char*>(std::memchr(line + done, '\n', available - done)) - line);
  size = length > 0 && line[length - 1] == '\r' ? length - 1 : length;
  *block_size = LineToBlockFrom(line, size, done);
#endif
  return length;
}

size_t PaddedLineBlock(std::string_view line, std::vector<char>* block) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  block->assign(line.begin(), line.end());
  block->resize(line.size() + 1);
  const size_t size = LineToBlock(block->data(), line.size());
  // The conversion only shortens: what lies past the block is the line's
  // tail, which must not be read as arguments.
  block->resize(size);
  block->resize(size + kBlockPadding, '\0');
  return size;
}

namespace {

// True for the bytes an answer line holds as they are.
bool KeptAsIs(unsigned char byte) {
  return byte >= 32 && byte != '\\';
}

}  // namespace

char* EscapeAnswer(const char* text, size_t size, char* out) {
  for (size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (KeptAsIs(byte)) {
      *out++ = static_cast<char>(byte);
    } else {
      out = EscapeByte(byte, out);
    }
  }
  return out;
}

char* EscapeAnswerText(const char* text, char* out) {
  // One pass that copies and finds the end together: answers are a few
  // bytes long, and nearly all of them need no escape.
  for (;; ++text) {
    const auto byte = static_cast<unsigned char>(*text);
    if (KeptAsIs(byte)) {
      *out++ = static_cast<char>(byte);
    } else if (byte == 0) {
      return out;
    } else {
      out = EscapeByte(byte, out);
    }
  }
}

char* EscapeBufferedAnswer(const char* text, char* out) {
#if defined(__SSE2__)
  if (*text == '\0') return out;  // perhaps not in a buffer
  // Nearly every answer needs no escape: each sixteen bytes are tested at
  // once for the NUL and for the bytes to escape (a control byte is its
  // own minimum with 31) and copied whole; bytes past the NUL are read
  // within the buffer and ignored.
  const __m128i control_limit = _mm_set1_epi8(31);
  const __m128i backslash = _mm_set1_epi8('\\');
  for (size_t at = 0;; at += 16) {
    __m128i bytes;
    std::memcpy(&bytes, text + at, sizeof(bytes));
    const auto nuls =
        static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())));
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, control_limit), bytes);
    const auto escaped = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(control, _mm_cmpeq_epi8(bytes, backslash))));
    const unsigned before_nul = nuls != 0 ? (nuls & (0u - nuls)) - 1 : 0xFFFFu;
    // Everything before `at` was copied as it is, so the escapes start there.
    if ((escaped & before_nul) != 0) return EscapeAnswerText(text + at, out + at);
    std::memcpy(out + at, &bytes, sizeof(bytes));
    if (nuls != 0) return out + at + __builtin_ctz(nuls);
  }
#else
  return EscapeAnswerText(text, out);
#endif
}

}  // namespace kalendro::cli
