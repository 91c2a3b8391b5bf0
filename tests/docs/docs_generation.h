// What the documents say that the keyword records can say for them,
// written anew from the records: the count of keywords in README.md, the
// reference (docs/keywords.md) and the manual page (docs/kalendro.1); the
// reference's index by family and, in each keyword's entry, its syntax,
// summary, examples and what it reads from the system; and the manual
// page's list of keywords by family.
//
// `cmake --build BUILD --target update-docs` rewrites the three documents
// with these functions, and the tests fail while a document is not what
// they make of it. A keyword that has no entry in the reference yet gets
// one, with its record's parts filled in and its prose marked
// kUnwrittenMark, which the tests refuse until it is written.
//
//   NumberName(49)                           -> "forty-nine"
//   UpdatedReadme("... one of its forty-one keyword functions ...")
//                                            -> "... one of its forty-nine keyword functions ..."
#ifndef KALENDRO_TESTS_DOCS_DOCS_GENERATION_H_
#define KALENDRO_TESTS_DOCS_DOCS_GENERATION_H_

#include <cstddef>
#include <string>
#include <string_view>

namespace kalendro::docs {

// The English name of a number from 0 to 999, as the documents write the
// count of keywords: "forty-nine", "one hundred and two".
std::string NumberName(size_t n);

// The placeholder of the prose of a new reference entry.
inline constexpr std::string_view kUnwrittenMark = "TO BE WRITTEN:";

// The documents, each given as its whole text, with every part that the
// records give written from them; the rest is kept as it is.
std::string UpdatedReadme(const std::string& text);
std::string UpdatedReference(const std::string& text);
std::string UpdatedManualPage(const std::string& text);

}  // namespace kalendro::docs

#endif  // KALENDRO_TESTS_DOCS_DOCS_GENERATION_H_
