#include "docs_generation.h"

#include <regex>
#include <string>
#include <vector>

#include "help.h"
#include "keywords/keyword_table.h"

namespace kalendro::docs {
namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string CountName() {
  return NumberName(KeywordTable().size());
}

// Every "BEFORE <number name> AFTER" of the text with the count of the
// table's keywords.
std::string WithCount(const std::string& text, const std::string& before,
                      const std::string& after) {
  const std::regex pattern(before + "[a-z]+(-[a-z]+)?( hundred( and [a-z]+(-[a-z]+)?)?)?" + after);
  return std::regex_replace(text, pattern, before + CountName() + after);
}

// The reference's anchor of a keyword's entry: "GMT-LOCAL" -> "gmt-local".
std::string Anchor(std::string_view keyword) {
  std::string anchor;
  for (const char c : keyword)
    anchor += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return anchor;
}

// The keywords of a family, in table order.
std::vector<std::string_view> KeywordsOf(KeywordFamily family) {
  std::vector<std::string_view> keywords;
  for (const KeywordEntry& entry : KeywordTable()) {
    if (entry.family == family) keywords.push_back(entry.keyword);
  }
  return keywords;
}

std::vector<std::string> FamilyIndex() {
  std::vector<std::string> lines;
  for (const FamilyName& family : kFamilyNames) {
    const std::vector<std::string_view> keywords = KeywordsOf(family.family);
    if (keywords.empty()) continue;
    // Appended piece by piece: GCC 12 warns falsely of overlapping copies
    // in "- " + std::string.
    std::string line = "- ";
    line.append(family.heading).append(":");
    for (size_t i = 0; i < keywords.size(); ++i) {
      line.append(i == 0 ? " [" : ", [").append(keywords[i]).append("](#");
      line.append(Anchor(keywords[i])).append(")");
    }
    lines.push_back(line);
  }
  return lines;
}

bool IsHeading(const std::string& line) {
  return line.rfind("# ", 0) == 0 || line.rfind("## ", 0) == 0;
}

// The new entry of a keyword: what its record says, and the prose to be
// written.
std::vector<std::string> NewEntry(const KeywordEntry& entry) {
  const cli::ReferenceParts parts = cli::ReferencePartsOf(entry);
  const std::string mark(kUnwrittenMark);
  std::vector<std::string> lines = {
      "## " + std::string(entry.keyword),
      "",
      parts.syntax,
      "",
      parts.summary,
      "",
      mark + " what the keyword is for.",
      "",
      "**Arguments:** " + mark + " each argument, its range and what an empty one means.",
      "",
      "**Answer:** " + mark + " the answer.",
      "",
      "**Fails:** " + mark + " every way the call fails.",
      "",
      "**Examples:**",
      "",
      "```",
  };
  lines.insert(lines.end(), parts.examples.begin(), parts.examples.end());
  lines.insert(lines.end(),
               {"```", "", parts.system, "", "**Related:** " + mark + " keywords.", ""});
  return lines;
}

// A keyword's entry with its record's parts written anew: the syntax,
// summary and system lines, and the code block of its examples.
void UpdateEntry(const KeywordEntry& entry, std::vector<std::string>& lines, size_t begin,
                 size_t end) {
  const cli::ReferenceParts parts = cli::ReferencePartsOf(entry);
  for (size_t i = begin; i < end; ++i) {
    if (lines[i].rfind("**Syntax:**", 0) == 0) lines[i] = parts.syntax;
    if (lines[i].rfind("**Summary:**", 0) == 0) lines[i] = parts.summary;
    if (lines[i].rfind("**System:**", 0) == 0) lines[i] = parts.system;
  }
  size_t examples = begin;
  while (examples < end && lines[examples] != "**Examples:**") ++examples;
  size_t open = examples;
  while (open < end && lines[open].rfind("```", 0) != 0) ++open;
  size_t close = open + 1;
  while (close < end && lines[close].rfind("```", 0) != 0) ++close;
  if (close >= end) return;  // no code block: the tests say so
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(open) + 1,
              lines.begin() + static_cast<std::ptrdiff_t>(close));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(open) + 1, parts.examples.begin(),
               parts.examples.end());
}

// Where each entry of the reference begins: the line of its heading, or
// lines.size() for a keyword without one.
std::vector<size_t> EntryStarts(const std::vector<std::string>& lines) {
  std::vector<size_t> starts;
  for (const KeywordEntry& entry : KeywordTable()) {
    const std::string heading = "## " + std::string(entry.keyword);
    size_t at = 0;
    while (at < lines.size() && lines[at] != heading) ++at;
    starts.push_back(at);
  }
  return starts;
}

// A manual page's text: "-" is "\-".
std::string RoffEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    if (c == '-') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

}  // namespace

std::string NumberName(size_t n) {
  static const char* const kOnes[] = {"zero",    "one",     "two",       "three",    "four",
                                      "five",    "six",     "seven",     "eight",    "nine",
                                      "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                      "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
  static const char* const kTens[] = {"",      "",      "twenty",  "thirty", "forty",
                                      "fifty", "sixty", "seventy", "eighty", "ninety"};
  if (n >= 100) {
    std::string name = std::string(kOnes[n / 100 % 10]) + " hundred";
    return n % 100 == 0 ? name : name + " and " + NumberName(n % 100);
  }
  if (n < 20) return kOnes[n];
  std::string name = kTens[n / 10];
  return n % 10 == 0 ? name : name + "-" + kOnes[n % 10];
}

std::string UpdatedReadme(const std::string& text) {
  return WithCount(text, "one of its ", " keyword functions");
}

std::string UpdatedReference(const std::string& text) {
  std::vector<std::string> lines = Lines(WithCount(text, "Kalendro's ", " keyword functions"));

  // The index by family: the list after its heading.
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != "## Keywords by family") continue;
    size_t begin = i + 1;
    while (begin < lines.size() && lines[begin].empty()) ++begin;
    size_t end = begin;
    while (end < lines.size() && lines[end].rfind("- ", 0) == 0) ++end;
    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin),
                lines.begin() + static_cast<std::ptrdiff_t>(end));
    const std::vector<std::string> index = FamilyIndex();
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(begin), index.begin(), index.end());
    break;
  }

  // A new keyword's entry goes before the entry of the next keyword in
  // table order that has one, or at the end.
  const auto table = KeywordTable();
  std::vector<size_t> starts = EntryStarts(lines);
  for (size_t k = table.size(); k-- > 0;) {
    if (starts[k] != lines.size()) continue;
    size_t before = lines.size();
    for (size_t next = k + 1; next < table.size(); ++next) {
      if (starts[next] < before) before = starts[next];
    }
    if (before == lines.size() && !lines.empty() && !lines.back().empty()) lines.emplace_back();
    const std::vector<std::string> entry = NewEntry(table[k]);
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(before), entry.begin(), entry.end());
    starts = EntryStarts(lines);
  }

  // Each entry, from its heading to the next heading.
  for (size_t k = 0; k < table.size(); ++k) {
    const size_t begin = EntryStarts(lines)[k];
    size_t end = begin + 1;
    while (end < lines.size() && !IsHeading(lines[end])) ++end;
    UpdateEntry(table[k], lines, begin, end);
  }
  return Joined(lines);
}

std::string UpdatedManualPage(const std::string& text) {
  std::vector<std::string> lines = Lines(WithCount(text, "The ", " keywords, by family"));
  // The families, from the first .TP of the KEYWORDS section to the next
  // section.
  size_t section = 0;
  while (section < lines.size() && lines[section] != ".SH KEYWORDS") ++section;
  size_t begin = section + 1;
  while (begin < lines.size() && lines[begin] != ".TP" && lines[begin].rfind(".SH", 0) != 0) {
    ++begin;
  }
  size_t end = begin;
  while (end < lines.size() && lines[end].rfind(".SH", 0) != 0) ++end;
  if (section == lines.size()) return Joined(lines);
  std::vector<std::string> families;
  for (const FamilyName& family : kFamilyNames) {
    const std::vector<std::string_view> keywords = KeywordsOf(family.family);
    if (keywords.empty()) continue;
    families.push_back(".TP");
    families.emplace_back(family.heading);
    // The keywords joined by ", ", in lines of at most 74 columns.
    std::string line;
    for (size_t i = 0; i < keywords.size(); ++i) {
      const std::string word = RoffEscaped(keywords[i]) + (i + 1 < keywords.size() ? "," : "");
      if (!line.empty() && line.size() + 1 + word.size() > 74) {
        families.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    families.push_back(line);
  }
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(begin),
              lines.begin() + static_cast<std::ptrdiff_t>(end));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(begin), families.begin(),
               families.end());
  return Joined(lines);
}

}  // namespace kalendro::docs
