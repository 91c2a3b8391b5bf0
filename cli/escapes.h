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
#include <string_view>
#include <vector>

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

}  // namespace kalendro::cli

#endif  // KALENDRO_CLI_ESCAPES_H_
