// What the generators of the embedded data (tools/zone_data,
// tools/name_data) share: programs for the building machine that write one
// C++ source of tables, from ICU's data among others.
//
//   Literal("Jänner")           -> "\"J\303\244nner\"" (a C++ string literal)
//   WriteNumbers(out, {1, 2}, 16) -> "\n    1, 2,\n"
//   WriteWhole(path, text)      -> the file holds text, or the run fails and
//                                  leaves no file that looks current
#ifndef KALENDRO_TOOLS_GENERATOR_SUPPORT_H_
#define KALENDRO_TOOLS_GENERATOR_SUPPORT_H_

#include <unicode/unistr.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace kalendro::generator {

// The program's name in its messages, set by each generator.
extern const char kProgram[];

[[noreturn]] inline void Fail(const std::string& message) {
  std::cerr << kProgram << ": " << message << "\n";
  std::exit(1);
}

inline std::string Utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// Writes bytes as a C++ string literal: printable ASCII as it is, every
// other byte as an octal escape.
inline std::string Literal(std::string_view bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    if (c >= ' ' && c <= '~' && c != '"' && c != '\\' && c != '?') {
      out.push_back(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof(escape), "\\%03o", static_cast<unsigned char>(c));
      out += escape;
    }
  }
  return out + "\"";
}

template <typename T>
void WriteNumbers(std::ostream& out, const std::vector<T>& values, size_t per_line) {
  for (size_t i = 0; i < values.size(); ++i) {
    out << (i % per_line == 0 ? "\n    " : " ") << +values[i] << ",";
  }
  out << "\n";
}

// Whole or not at all: a failed run leaves no file that looks current.
inline void WriteWhole(const std::filesystem::path& output, const std::string& text) {
  const std::filesystem::path partial = output.string() + ".partial";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    file << text;
    file.close();
    if (!file) Fail("cannot write " + partial.string());
  }
  std::error_code error;
  std::filesystem::rename(partial, output, error);
  if (error) Fail("cannot rename " + partial.string() + " to " + output.string());
}

}  // namespace kalendro::generator

#endif  // KALENDRO_TOOLS_GENERATOR_SUPPORT_H_
