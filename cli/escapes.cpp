#include "escapes.h"

namespace kalendro::cli {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

size_t LineToBlock(char* line, size_t size) {
  size_t write = 0;
  bool field_cut = false;  // a raw NUL ended this field's text
  for (size_t read = 0; read < size; ++read) {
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

char* EscapeAnswer(const char* text, size_t size, char* out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (size_t i = 0; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 32 && byte != '\\') {
      *out++ = static_cast<char>(byte);
      continue;
    }
    *out++ = '\\';
    switch (byte) {
      case '\\':
        *out++ = '\\';
        break;
      case '\t':
        *out++ = 't';
        break;
      case '\n':
        *out++ = 'n';
        break;
      case '\r':
        *out++ = 'r';
        break;
      default:
        *out++ = 'x';
        *out++ = kHex[byte >> 4];
        *out++ = kHex[byte & 15];
        break;
    }
  }
  return out;
}

}  // namespace kalendro::cli
