// The conformance case files: one call and its expected answer per line.
//
//   # a comment
//   WEEKNO 2005 8 26 -> 34
//   "WEEKNO" " 2005" "" "" -> ""
//   @platform fake
//
// A line holds words separated by blanks. A word is either bare (no blank,
// no double quote) or double-quoted, where \" \\ \t \n \r and \xHH stand
// for those bytes. The bare word -> ends the call; the one word after it
// is the expected answer. A line that begins with @ is a directive for the
// runner (see tests/cases/README.md). This parser is plain C++ with no
// dependencies, so every host of the library (the Linux runner, the
// Windows host program) reads the same files.
#ifndef KALENDRO_TESTS_CONFORMANCE_CASE_FILE_H_
#define KALENDRO_TESTS_CONFORMANCE_CASE_FILE_H_

#include <string>
#include <vector>

namespace kalendro::conformance {

struct CaseLine {
  int line = 0;
  bool directive = false;          // "@name words..."
  std::vector<std::string> words;  // the call, or the directive and its words
  std::string expected;            // the expected answer of a call
};

// Parses a whole file. On a malformed line, writes "line N: why" to
// `error` and returns false.
bool ParseCaseFile(const std::string& text, std::vector<CaseLine>* lines, std::string* error);

// The argument block of a call: each word with its NUL.
std::string BuildBlock(const std::vector<std::string>& words);

// A text written as a quoted word, for failure reports.
std::string QuoteWord(const std::string& text);

}  // namespace kalendro::conformance

#endif  // KALENDRO_TESTS_CONFORMANCE_CASE_FILE_H_
