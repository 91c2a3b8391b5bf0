// UTF-8 one code point at a time, strictly: no overlong forms, no
// surrogates, nothing above U+10FFFF.
//
//   DecodeUtf8("é…", 0)   -> {U'é', 2}
//   DecodeUtf8("\xC3", 0)  -> {0, 0} (truncated: not UTF-8)
//   EncodeUtf8(U'€', out)  -> 3, out "\xE2\x82\xAC"
#ifndef KALENDRO_TEXT_UTF8_H_
#define KALENDRO_TEXT_UTF8_H_

#include <cstddef>
#include <string_view>

namespace kalendro {

struct DecodedCodePoint {
  char32_t code_point = 0;
  size_t length = 0;  // bytes read; 0 when the bytes at `at` are no UTF-8
};

constexpr DecodedCodePoint DecodeUtf8(std::string_view text, size_t at) noexcept {
  if (at >= text.size()) return {};
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char lead = byte(0);
  if (lead < 0x80) return {lead, 1};
  size_t length = 0;
  char32_t value = 0;
  char32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2, value = lead & 0x1F, lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3, value = lead & 0x0F, lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4, value = lead & 0x07, lowest = 0x10000;
  } else {
    return {};
  }
  if (text.size() - at < length) return {};
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {};
    value = value << 6 | (byte(i) & 0x3F);
  }
  if (value < lowest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
  return {value, length};
}

// Writes the code point (at most U+10FFFF, no surrogate) into out, which
// has room for 4 bytes; returns the bytes written.
constexpr size_t EncodeUtf8(char32_t c, char* out) noexcept {
  if (c < 0x80) {
    out[0] = static_cast<char>(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = static_cast<char>(0xC0 | c >> 6);
    out[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = static_cast<char>(0xE0 | c >> 12);
    out[1] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    out[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = static_cast<char>(0xF0 | c >> 18);
  out[1] = static_cast<char>(0x80 | (c >> 12 & 0x3F));
  out[2] = static_cast<char>(0x80 | (c >> 6 & 0x3F));
  out[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

}  // namespace kalendro

#endif  // KALENDRO_TEXT_UTF8_H_
