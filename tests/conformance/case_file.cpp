/*
 * Turns the text of a case file into a list of calls and directives, and turns words back into
 * forms a runner can use. ParseCaseFile cuts the text into lines, has SplitWords break up those
 * that are neither blank nor comments, and decides from the words and their quoted flags what each
 * line is. BuildBlock makes words into an argument block, and QuoteWord writes a word so that
 * SplitWords would read the same bytes again. Parsing stops at the first malformed line.
 */
#include "case_file.h"

#include <cstddef>

#include "text/words.h"

namespace kalendro::conformance {
namespace {

// Splits one line into words; `quoted` tells which were quoted.
bool SplitWords(const std::string& line, std::vector<std::string>* words, std::vector<bool>* quoted,
                std::string* why) {
  size_t at = 0;
  while (at < line.size()) {
    if (line[at] == ' ' || line[at] == '\t') {
      ++at;
      continue;
    }
    std::string word;
    if (line[at] != '"') {
      while (at < line.size() && line[at] != ' ' && line[at] != '\t') {
        if (line[at] == '"') {
          *why = "a double quote inside a bare word";
          return false;
        }
        word.push_back(line[at++]);
      }
      words->push_back(word);
      quoted->push_back(false);
      // The blank or line end that stopped the bare word is left for the outer loop.
      continue;
    }
    ++at;
    bool closed = false;
    while (at < line.size()) {
      const char c = line[at++];
      if (c == '"') {
        closed = true;
        break;
      }
      if (c != '\\') {
        word.push_back(c);
        continue;
      }
      // A backslash as the last character leaves the quote open, so it is reported as an unclosed
      // quote.
      if (at >= line.size()) break;
      const char e = line[at++];
      switch (e) {
        case '"':
          word.push_back('"');
          break;
        case '\\':
          word.push_back('\\');
          break;
        case 't':
          word.push_back('\t');
          break;
        case 'n':
          word.push_back('\n');
          break;
        case 'r':
          word.push_back('\r');
          break;
        case 'x':
          // The length is tested first so that both digits lie inside the line. \x41 gives 4 * 16
          // + 1 = 65, the byte 'A'.
          if (at + 2 <= line.size() && HexValue(line[at]) >= 0 && HexValue(line[at + 1]) >= 0) {
            word.push_back(static_cast<char>(HexValue(line[at]) * 16 + HexValue(line[at + 1])));
            at += 2;
            break;
          }
          *why = "\\x needs two hexadecimal digits";
          return false;
        default:
          *why = std::string("unknown escape \\") + e;
          return false;
      }
    }
    if (!closed) {
      *why = "an unclosed double quote";
      return false;
    }
    // An empty quoted word is kept as an argument. No blank is required after the closing quote,
    // so "a"b reads as two words.
    words->push_back(word);
    quoted->push_back(true);
  }
  return true;
}

}  // namespace

bool ParseCaseFile(const std::string& text, std::vector<CaseLine>* lines, std::string* error) {
  size_t begin = 0;
  int number = 0;
  while (begin < text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(begin, end - begin);
    // After a last line without a newline this lies one past the size, which the loop condition
    // still handles.
    begin = end + 1;
    ++number;
    // Lets files with CRLF line ends parse the same as those with LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    // A # starts a comment only as the first character after blanks; further on it is part of a
    // word.
    if (first == std::string::npos || line[first] == '#') continue;

    std::vector<std::string> words;
    std::vector<bool> quoted;
    std::string why;
    if (!SplitWords(line, &words, &quoted, &why)) {
      *error = "line " + std::to_string(number) + ": " + why;
      return false;
    }
    CaseLine parsed;
    parsed.line = number;
    // The quoted flag lets a call's first word begin with @ when it is in quotes. The line is not
    // blank, so there is a first word.
    if (!quoted[0] && words[0][0] == '@') {
      parsed.directive = true;
      words[0].erase(0, 1);
      parsed.words = words;
      lines->push_back(parsed);
      continue;
    }
    size_t arrow = 0;
    while (arrow < words.size() && (quoted[arrow] || words[arrow] != "->")) ++arrow;
    // One test covers a missing arrow, a missing answer and surplus words after it. WEEKNO 2005 8
    // 26 -> 34 has its arrow at 4 and 6 words, so it passes.
    if (arrow == 0 || arrow + 2 != words.size()) {
      *error = "line " + std::to_string(number) + ": expected CALL... -> ANSWER";
      return false;
    }
    parsed.words.assign(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(arrow));
    parsed.expected = words[arrow + 1];
    lines->push_back(parsed);
  }
  return true;
}

std::string BuildBlock(const std::vector<std::string>& words) {
  std::string block;
  for (const std::string& word : words) {
    block += word;
    // {"SETDECSEP", "."} becomes 12 bytes, with a NUL after the last word as well.
    block.push_back('\0');
  }
  return block;
}

std::string QuoteWord(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string quoted = "\"";
  for (const char c : text) {
    // Unsigned, because a plain char may be negative and would then give a wrong index into kHex.
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      quoted.push_back('\\');
      quoted.push_back(c);
    } else if (byte < 32 || byte >= 127) {
      quoted += "\\x";
      quoted.push_back(kHex[byte >> 4]);
      quoted.push_back(kHex[byte & 15]);
    } else {
      quoted.push_back(c);
    }
  }
  quoted.push_back('"');
  return quoted;
}

}  // namespace kalendro::conformance
