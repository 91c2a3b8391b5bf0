// libFuzzer target for the batch line format: the fast and the
// byte-by-byte line conversion, the padded block of a host that passes no
// size, and the answer escapes, each against a plain reference written
// straight from the format's description.
//
// The input is one line (a newline in it ends the line there), and for
// the split of a whole buffer the lines that its newlines make. Every
// input is checked for:
//   - ForEachLineBlock gives each of those lines the reference block,
//     never more lines than it announced, reads nothing past the byte
//     before and the slack after the buffer, and leaves the slack as it
//     was;
//   - LineToBlock, NewlineLineToBlock and PaddedLineBlock give the block
//     the reference decoder gives, the padded one followed by nothing but
//     empty strings, and NewlineLineToBlock reads nothing past the slack
//     it is allowed and changes nothing after the newline;
//   - EscapeAnswer writes what the reference escaper writes, every byte of
//     it printable or a high byte, and the escaped text read back as a
//     field is the text again.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "escapes.h"

namespace {

[[noreturn]] void Violation(const char* what) {
  std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

int Hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The block of a line, by the rules as the format states them: fields are
// cut at each TAB; in a field \t \n \r \\ and \xHH (not 00) stand for those
// bytes, any other backslash for itself; a raw NUL ends its field's text.
std::string ReferenceBlock(const std::string& line) {
  std::string block;
  std::string field;
  bool cut = false;
  auto end_field = [&] {
    block += field;
    block.push_back('\0');
    field.clear();
    cut = false;
  };
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\t') {
      end_field();
      continue;
    }
    if (cut) continue;
    if (c == '\0') {
      cut = true;
      continue;
    }
    if (c == '\\' && i + 1 < line.size()) {
      const char next = line[i + 1];
      if (next == 't' || next == 'n' || next == 'r' || next == '\\') {
        field.push_back(next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : '\\');
        ++i;
        continue;
      }
      if (next == 'x' && i + 3 < line.size() && Hex(line[i + 2]) >= 0 && Hex(line[i + 3]) >= 0) {
        const int value = Hex(line[i + 2]) * 16 + Hex(line[i + 3]);
        if (value != 0) {
          field.push_back(static_cast<char>(value));
          i += 3;
          continue;
        }
      }
    }
    field.push_back(c);
  }
  end_field();
  return block;
}

// Answers: backslash, TAB, newline and carriage return as \\ \t \n \r,
// every other byte below 32 as \xHH with upper-case digits.
std::string ReferenceEscape(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (byte < 32) {
      char hex[5];
      std::snprintf(hex, sizeof(hex), "\\x%02X", byte);
      out += hex;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// The whole input as lines, a newline put after the last: split by
// ForEachLineBlock in an exactly sized buffer (the byte before, the input,
// its slack), each block is the reference block of its line without a
// carriage return at its end, and the slack is as it was.
void CheckBufferSplit(const uint8_t* data, size_t size) {
  using namespace kalendro::cli;
  std::string input(reinterpret_cast<const char*>(data), size);
  input.push_back('\n');
  const size_t total = 1 + input.size() + kLineStep;
  const std::unique_ptr<char[]> buffer(new char[total]);
  buffer[0] = '\0';
  std::memcpy(buffer.get() + 1, input.data(), input.size());
  std::memset(buffer.get() + 1 + input.size(), '\\', kLineStep);
  size_t start = 0;      // of the line in `input`
  size_t announced = 0;  // lines that may come before the next announcement
  ForEachLineBlock(
      buffer.get() + 1, buffer.get() + 1 + input.size(),
      [&](char* block, size_t block_size, size_t length) {
        if (announced-- == 0) Violation("ForEachLineBlock: more lines than announced");
        const size_t newline = input.find('\n', start);
        if (newline == std::string::npos || length != newline - start) {
          Violation("ForEachLineBlock: a line's length");
        }
        std::string line = input.substr(start, length);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::string(block, block_size) != ReferenceBlock(line)) {
          Violation("ForEachLineBlock");
        }
        start = newline + 1;
        return true;
      },
      [&](size_t count) {
        if (count > kWindowLines) Violation("ForEachLineBlock: a run of too many lines");
        announced = count;
        return true;
      });
  if (start != input.size()) Violation("ForEachLineBlock: not every line handed on");
  for (size_t i = 0; i < kLineStep; ++i) {
    if (buffer[1 + input.size() + i] != '\\') Violation("ForEachLineBlock changed the slack");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace kalendro::cli;
  CheckBufferSplit(data, size);
  std::string line(reinterpret_cast<const char*>(data), size);
  const size_t newline = line.find('\n');
  if (newline != std::string::npos) line.resize(newline);
  std::string without_cr = line;
  if (!without_cr.empty() && without_cr.back() == '\r') without_cr.pop_back();
  const std::string expected = ReferenceBlock(line);
  const std::string expected_without_cr = ReferenceBlock(without_cr);

  {
    // Exactly sized: a read past line + NUL is caught.
    const std::unique_ptr<char[]> buffer(new char[line.size() + 1]);
    std::memcpy(buffer.get(), line.data(), line.size());
    const size_t block_size = LineToBlock(buffer.get(), line.size());
    if (std::string(buffer.get(), block_size) != expected) Violation("LineToBlock");
  }
  {
    // The newline, then the slack that may be read but must stay as it is.
    const std::string after = std::string(1, '\n') + std::string(kLineStep - 1, '\\');
    const size_t total = line.size() + after.size();
    const std::unique_ptr<char[]> buffer(new char[total]);
    std::memcpy(buffer.get(), line.data(), line.size());
    std::memcpy(buffer.get() + line.size(), after.data(), after.size());
    size_t block_size = 0;
    const size_t length = NewlineLineToBlock(buffer.get(), line.size() + 1, &block_size);
    if (length != line.size()) Violation("NewlineLineToBlock: the line's length");
    if (std::string(buffer.get(), block_size) != expected_without_cr) {
      Violation("NewlineLineToBlock");
    }
    // The block's NUL goes where the newline was; nothing after it changes.
    if (std::memcmp(buffer.get() + line.size() + 1, after.data() + 1, after.size() - 1) != 0) {
      Violation("NewlineLineToBlock changed bytes after the newline");
    }
  }
  {
    std::vector<char> block(line.size() + 40, 'x');  // left over from a longer line
    const size_t block_size = PaddedLineBlock(line, &block);
    if (block_size != expected_without_cr.size() || block.size() != block_size + kBlockPadding ||
        std::string(block.data(), block_size) != expected_without_cr ||
        std::string(block.data() + block_size, kBlockPadding) != std::string(kBlockPadding, '\0')) {
      Violation("PaddedLineBlock");
    }
  }
  {
    // An answer holds no NUL.
    std::string text = line;
    text.erase(std::remove(text.begin(), text.end(), '\0'), text.end());
    const std::unique_ptr<char[]> out(new char[4 * text.size() + 1]);
    const char* end = EscapeAnswer(text.data(), text.size(), out.get());
    const std::string escaped(out.get(), static_cast<size_t>(end - out.get()));
    if (escaped != ReferenceEscape(text)) Violation("EscapeAnswer");
    for (const char c : escaped) {
      if (static_cast<unsigned char>(c) < 32) Violation("an escaped answer holds a control byte");
    }
    if (ReferenceBlock(escaped) != text + std::string(1, '\0')) {
      Violation("an escaped answer does not read back as itself");
    }
  }
  return 0;
}
