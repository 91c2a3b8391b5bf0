// The escapes that let a line of text hold any byte: the form in which the
// batch format writes its answers and the notes quote argument texts, so
// that each stays one line with no control byte in it.
//
//   EscapeByte('\\') -> "\\\\"   EscapeByte('\t') -> "\\t"   EscapeByte('\n') -> "\\n"
//   EscapeByte('\r') -> "\\r"    EscapeByte('\x1b') -> "\\x1B"   EscapeByte(127) -> "\\x7F"
//
// Which bytes are escaped is the caller's rule: answers escape the
// backslash and every byte below 32, notes those and 127 (DEL) too.
#ifndef KALENDRO_TEXT_BYTE_ESCAPES_H_
#define KALENDRO_TEXT_BYTE_ESCAPES_H_

namespace kalendro {

// The longest escape of one byte, "\xHH".
inline constexpr int kByteEscapeMax = 4;

// Writes the escape of `byte` at `out`: \\, \t, \n, \r, or \xHH with two
// upper-case hexadecimal digits; returns the end of what was written.
inline char* EscapeByte(unsigned char byte, char* out) {
  static constexpr char kHex[] = "0123456789ABCDEF";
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
  return out;
}

}  // namespace kalendro

#endif  // KALENDRO_TEXT_BYTE_ESCAPES_H_
