// Writes the embedded names of dates of the library (src/names/name_data.h
// describes the tables) from CLDR as ICU gives it:
//
//   generate_name_data OUTPUT_CPP
//
// Every locale that ICU lists (icu::Locale::getAvailableLocales) becomes a
// locale of the tables, with its 78 Gregorian names as
// icu::DateFormatSymbols resolves them: the months and weekdays in the
// format and standalone contexts, wide and abbreviated, and AM and PM,
// exactly as ICU writes them, in UTF-8. CLDR's root and the C locale's
// English (the library's own, written here) are the two locales that hold
// every name; each other locale holds only the names in which it differs
// from the parent chosen for it. The letter case of every character of
// those names, and of every character that folds as one of them does, is
// written from ICU's simple case mappings.
//
// An empty name, a locale name the tables cannot hold, two locale names
// that differ only in their letter case, a locale ICU cannot give the names
// of, or data over the size budget stop the build with a message: nothing
// is dropped in silence. OUTPUT_CPP is written whole or not at all. Prints one line: the
// versions and the counts and bytes.
//
// A host tool: it runs where the library is built, whatever the library
// is built for (see name_data.cmake).
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/uloc.h>
#include <unicode/ulocdata.h>
#include <unicode/unistr.h>
#include <unicode/ures.h>
#include <unicode/utypes.h>
#include <unicode/uversion.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "../generator_support.h"
#include "names/date_names.h"
#include "names/name_data.h"

namespace {

using kalendro::generator::Fail;
using kalendro::generator::Literal;
using kalendro::generator::Utf8;
using kalendro::generator::WriteNumbers;
using kalendro::generator::WriteWhole;

namespace nd = kalendro::name_data;
using kalendro::NameContext;
using kalendro::NameWidth;

// The embedded data's budget in the library: every table.
constexpr size_t kDataBudget = 600 * 1000;

using Names = std::array<std::string, nd::kNameCount>;

constexpr NameContext kContexts[] = {NameContext::kFormat, NameContext::kStandalone};
constexpr NameWidth kWidths[] = {NameWidth::kWide, NameWidth::kAbbreviated};

// The English of the C locale, the names of the empty tag: strftime's in
// the "C" locale, the same in both contexts.
Names CLocaleNames() {
  static const char* const kMonthsWide[12] = {"January",   "February", "March",    "April",
                                              "May",       "June",     "July",     "August",
                                              "September", "October",  "November", "December"};
  static const char* const kMonthsShort[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                               "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  static const char* const kWeekdaysWide[7] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                               "Friday", "Saturday", "Sunday"};
  static const char* const kWeekdaysShort[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
  Names names;
  for (const NameContext context : kContexts) {
    for (int month = 1; month <= 12; ++month) {
      names[nd::MonthSlot(month, NameWidth::kWide, context)] = kMonthsWide[month - 1];
      names[nd::MonthSlot(month, NameWidth::kAbbreviated, context)] = kMonthsShort[month - 1];
    }
    for (int weekday = 1; weekday <= 7; ++weekday) {
      names[nd::WeekdaySlot(weekday, NameWidth::kWide, context)] = kWeekdaysWide[weekday - 1];
      names[nd::WeekdaySlot(weekday, NameWidth::kAbbreviated, context)] =
          kWeekdaysShort[weekday - 1];
    }
  }
  names[nd::DayPeriodSlot(false)] = "AM";
  names[nd::DayPeriodSlot(true)] = "PM";
  return names;
}

// A locale's names as ICU resolves them.
Names IcuNames(const icu::Locale& locale, const std::string& what) {
  UErrorCode status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(locale, status);
  if (U_FAILURE(status)) Fail("ICU gives no date names for " + what + ": " + u_errorName(status));
  Names names;
  for (const NameContext context : kContexts) {
    const auto icu_context = context == NameContext::kFormat ? icu::DateFormatSymbols::FORMAT
                                                             : icu::DateFormatSymbols::STANDALONE;
    for (const NameWidth width : kWidths) {
      const auto icu_width = width == NameWidth::kWide ? icu::DateFormatSymbols::WIDE
                                                       : icu::DateFormatSymbols::ABBREVIATED;
      int32_t count = 0;
      const icu::UnicodeString* months = symbols.getMonths(count, icu_context, icu_width);
      if (months == nullptr || count != 12) Fail("ICU gives not 12 months for " + what);
      for (int month = 1; month <= 12; ++month) {
        names[nd::MonthSlot(month, width, context)] = Utf8(months[month - 1]);
      }
      // ICU's weekdays are 1 (Sunday) to 7 (Saturday), after an empty 0.
      const icu::UnicodeString* weekdays = symbols.getWeekdays(count, icu_context, icu_width);
      if (weekdays == nullptr || count != 8) Fail("ICU gives not 7 weekdays for " + what);
      for (int weekday = 1; weekday <= 7; ++weekday) {
        names[nd::WeekdaySlot(weekday, width, context)] = Utf8(weekdays[weekday % 7 + 1]);
      }
    }
  }
  int32_t count = 0;
  const icu::UnicodeString* periods = symbols.getAmPmStrings(count);
  if (periods == nullptr || count != 2) Fail("ICU gives not 2 day periods for " + what);
  names[nd::DayPeriodSlot(false)] = Utf8(periods[0]);
  names[nd::DayPeriodSlot(true)] = Utf8(periods[1]);
  for (size_t slot = 0; slot < names.size(); ++slot) {
    if (names[slot].empty())
      Fail("ICU gives " + what + " an empty name at slot " + std::to_string(slot));
  }
  return names;
}

std::string Folded(std::string_view tag) {
  std::string folded(tag);
  for (char& c : folded) c = nd::FoldTagByte(c);
  return folded;
}

bool IsTagByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// ICU's parent of a locale name by truncation ("de_AT" -> "de", "de" -> "").
std::string TruncationParent(const std::string& name) {
  char parent[ULOC_FULLNAME_CAPACITY];
  UErrorCode status = U_ZERO_ERROR;
  const int32_t length = uloc_getParent(name.c_str(), parent, sizeof(parent), &status);
  if (U_FAILURE(status)) Fail("ICU gives no parent of " + name + ": " + u_errorName(status));
  return std::string(parent, static_cast<size_t>(length));
}

// The parent that CLDR's parentLocales gives a locale, as ICU's data keeps
// it in the locale's own bundle ("en_GB" -> "en_001"); "" for none.
std::string CldrParent(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  UResourceBundle* bundle = ures_openDirect(nullptr, name.c_str(), &status);
  std::string parent;
  if (U_SUCCESS(status)) {
    int32_t length = 0;
    const UChar* text = ures_getStringByKey(bundle, "%%Parent", &length, &status);
    if (U_SUCCESS(status) && text != nullptr) parent = Utf8(icu::UnicodeString(text, length));
  }
  ures_close(bundle);
  return parent;
}

struct Locale {
  std::string name;  // as ICU writes it, "de_AT"; "" for the C locale
  Names names;
  uint16_t parent = nd::kNoParent;
  std::array<bool, nd::kNameCount> held{};
};

size_t Differences(const Names& names, const Names& parent) {
  size_t count = 0;
  for (size_t slot = 0; slot < names.size(); ++slot) count += names[slot] != parent[slot] ? 1 : 0;
  return count;
}

// Every locale: the C locale's English, root, then ICU's locales in the
// order of their folded names.
std::vector<Locale> CollectLocales() {
  std::vector<Locale> locales(2);
  locales[nd::kCLocale].names = CLocaleNames();
  locales[nd::kRoot].name = "root";
  locales[nd::kRoot].names = IcuNames(icu::Locale::getRoot(), "root");

  int32_t count = 0;
  const icu::Locale* available = icu::Locale::getAvailableLocales(count);
  if (available == nullptr || count == 0) Fail("ICU lists no locale");
  std::map<std::string, std::string> by_folded;  // folded -> name
  for (int32_t i = 0; i < count; ++i) {
    const std::string name = available[i].getName();
    if (name.empty() || name.size() > nd::kLongestTag ||
        !std::all_of(name.begin(), name.end(), IsTagByte)) {
      Fail("the locale name \"" + name + "\" is not 1 to " + std::to_string(nd::kLongestTag) +
           " letters, digits and '_'");
    }
    const auto [at, added] = by_folded.emplace(Folded(name), name);
    if (!added) {
      Fail("the locales \"" + at->second + "\" and \"" + name +
           "\" differ only in their letter case");
    }
  }
  if (by_folded.count("root") != 0) Fail("ICU lists a locale named root");
  for (const auto& [folded, name] : by_folded) {
    locales.push_back({name, IcuNames(icu::Locale(name.c_str()), name)});
  }
  if (locales.size() > nd::kNoParent) Fail("more locales than the tables can number");
  return locales;
}

// For each locale, of the parents it may have (ICU's truncation ancestors,
// CLDR's parent, root, the C locale), the one it differs least from, the
// nearest truncation ancestor on a tie.
void ChooseParents(std::vector<Locale>& locales) {
  std::map<std::string, uint16_t> index;
  for (size_t i = 0; i < locales.size(); ++i) {
    if (i != nd::kCLocale) index[locales[i].name] = static_cast<uint16_t>(i);
  }
  for (size_t i = 0; i < locales.size(); ++i) {
    Locale& locale = locales[i];
    if (i == nd::kCLocale || i == nd::kRoot) {
      locale.held.fill(true);
      continue;
    }
    std::vector<uint16_t> candidates;
    for (std::string up = TruncationParent(locale.name); !up.empty(); up = TruncationParent(up)) {
      if (const auto found = index.find(up); found != index.end())
        candidates.push_back(found->second);
    }
    if (const auto found = index.find(CldrParent(locale.name)); found != index.end()) {
      candidates.push_back(found->second);
    }
    candidates.push_back(nd::kRoot);
    candidates.push_back(nd::kCLocale);
    uint16_t best = candidates.front();
    for (const uint16_t candidate : candidates) {
      if (Differences(locale.names, locales[candidate].names) <
          Differences(locale.names, locales[best].names)) {
        best = candidate;
      }
    }
    locale.parent = best;
    for (size_t slot = 0; slot < nd::kNameCount; ++slot) {
      locale.held[slot] = locale.names[slot] != locales[best].names[slot];
    }
  }
  // Every chain ends at a locale that holds every name.
  for (size_t i = 0; i < locales.size(); ++i) {
    size_t at = i;
    for (size_t steps = 0; locales[at].parent != nd::kNoParent; ++steps) {
      if (steps > locales.size()) Fail("the parents of " + locales[i].name + " form a cycle");
      at = locales[at].parent;
    }
  }
}

// The code points of UTF-8 text that ICU wrote.
std::vector<UChar32> CodePoints(const std::string& text) {
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  std::vector<UChar32> points;
  for (int32_t i = 0; i < unicode.length(); i = unicode.moveIndex32(i, 1)) {
    points.push_back(unicode.char32At(i));
  }
  return points;
}

UChar32 Fold(UChar32 c) {
  return u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

// The runs of a mapping over the code points it must be exact for, ASCII
// left out (name_case.cpp maps it by itself, as ICU does).
std::vector<nd::CaseRun> CaseRuns(const std::set<UChar32>& points, UChar32 (*map)(UChar32)) {
  std::vector<nd::CaseRun> runs;
  for (const UChar32 c : points) {
    if (c < 0x80) continue;
    const int32_t delta = map(c) - c;
    if (delta == 0) continue;
    if (!runs.empty() && runs.back().first + runs.back().count == static_cast<uint32_t>(c) &&
        runs.back().delta == delta) {
      ++runs.back().count;
    } else {
      runs.push_back({static_cast<uint32_t>(c), 1, delta});
    }
  }
  if (runs.size() > 0xFFFF) Fail("more letter-case runs than the tables can count");
  return runs;
}

struct CaseTables {
  size_t characters = 0;  // the code points the tables are exact for
  std::vector<nd::CaseRun> upper;
  std::vector<nd::CaseRun> fold;
};

// Letter case for every character of a name, and every character that
// folds as one of those does.
CaseTables BuildCase(const std::vector<Locale>& locales) {
  std::set<UChar32> points;
  for (const Locale& locale : locales) {
    for (const std::string& name : locale.names) {
      for (const UChar32 c : CodePoints(name)) points.insert(c);
    }
  }
  std::set<UChar32> folds;
  for (const UChar32 c : points) folds.insert(Fold(c));
  for (UChar32 c = 0; c <= 0x10FFFF; ++c) {
    if (folds.count(Fold(c)) != 0) points.insert(c);
  }
  for (UChar32 c = 0; c < 0x80; ++c) {
    const bool upper_ascii = c >= 'a' && c <= 'z', lower_ascii = c >= 'A' && c <= 'Z';
    if (u_toupper(c) != (upper_ascii ? c - 32 : c) || Fold(c) != (lower_ascii ? c + 32 : c)) {
      Fail("ICU's letter case of ASCII is not a to z and A to Z");
    }
  }
  return {points.size(), CaseRuns(points, [](UChar32 c) { return u_toupper(c); }),
          CaseRuns(points, Fold)};
}

void WriteRuns(std::ostream& out, const char* name, const std::vector<nd::CaseRun>& runs) {
  out << "const uint16_t " << name << "Count = " << runs.size() << ";\n"
      << "const CaseRun " << name << "[] = {\n";
  for (const nd::CaseRun& run : runs) {
    char line[80];
    std::snprintf(line, sizeof(line), "    {0x%04X, %u, %d},\n", run.first, run.count, run.delta);
    out << line;
  }
  out << "};\n\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: generate_name_data OUTPUT_CPP\n";
    return 2;
  }
  const std::filesystem::path output = argv[1];

  std::vector<Locale> locales = CollectLocales();
  ChooseParents(locales);
  const CaseTables case_tables = BuildCase(locales);

  // The distinct names, each once, in the order met.
  std::map<std::string, uint16_t> string_index;
  std::vector<std::string> strings;
  std::vector<uint16_t> locale_names;
  std::vector<nd::LocaleRecord> records;
  std::string tag_text;
  for (const Locale& locale : locales) {
    nd::LocaleRecord record{};
    record.first = static_cast<uint32_t>(locale_names.size());
    record.parent = locale.parent;
    record.tag = static_cast<uint16_t>(tag_text.size());
    record.tag_length = static_cast<uint8_t>(locale.name.size());
    for (size_t slot = 0; slot < nd::kNameCount; ++slot) {
      if (!locale.held[slot]) continue;
      record.held[slot / 32] |= uint32_t{1} << (slot % 32);
      const std::string& name = locale.names[slot];
      const auto [at, added] = string_index.emplace(name, static_cast<uint16_t>(strings.size()));
      if (added) strings.push_back(name);
      locale_names.push_back(at->second);
    }
    std::string bcp47 = locale.name;
    std::replace(bcp47.begin(), bcp47.end(), '_', '-');
    tag_text += locale.name + bcp47;
    if (tag_text.size() > 0xFFFF) Fail("the locale names are more than the tables can hold");
    records.push_back(record);
  }
  if (strings.size() >= 0xFFFF) Fail("more distinct names than the tables can number");
  std::vector<uint32_t> starts;
  std::string text;
  for (const std::string& name : strings) {
    starts.push_back(static_cast<uint32_t>(text.size()));
    text += name;
  }
  starts.push_back(static_cast<uint32_t>(text.size()));

  // The reader's rule, checked: every locale resolves to its own names.
  for (size_t i = 0; i < locales.size(); ++i) {
    for (size_t slot = 0; slot < nd::kNameCount; ++slot) {
      size_t at = i;
      while (!nd::Holds(records[at], slot)) at = records[at].parent;
      const uint16_t name = locale_names[nd::HeldIndex(records[at], slot)];
      if (text.compare(starts[name], starts[name + 1] - starts[name], locales[i].names[slot]) !=
          0) {
        Fail("the tables resolve a name of " + locales[i].name + " wrongly");
      }
    }
  }

  const size_t data_bytes =
      records.size() * sizeof(nd::LocaleRecord) + tag_text.size() + 1 +
      locale_names.size() * sizeof(uint16_t) + starts.size() * sizeof(uint32_t) + text.size() + 1 +
      (case_tables.upper.size() + case_tables.fold.size()) * sizeof(nd::CaseRun);
  if (data_bytes > kDataBudget) {
    Fail("the name data takes " + std::to_string(data_bytes) + " bytes, over its budget of " +
         std::to_string(kDataBudget));
  }

  char cldr[U_MAX_VERSION_STRING_LENGTH];
  {
    UVersionInfo version;
    UErrorCode status = U_ZERO_ERROR;
    ulocdata_getCLDRVersion(version, &status);
    if (U_FAILURE(status)) Fail(std::string("ICU tells no CLDR version: ") + u_errorName(status));
    u_versionToString(version, cldr);
  }

  std::ostringstream out;
  out << "// Written by tools/name_data/generate_name_data from ICU " << U_ICU_VERSION << " (CLDR "
      << cldr << "). Do not edit.\n"
      << "#include <cstdint>\n\n#include \"names/name_data.h\"\n\n"
      << "namespace kalendro::name_data {\n\n"
      << "const char kIcuVersion[] = \"" << U_ICU_VERSION << "\";\n"
      << "const char kCldrVersion[] = \"" << cldr << "\";\n\n"
      << "const uint16_t kLocaleCount = " << records.size() << ";\n"
      << "const LocaleRecord kLocales[] = {\n";
  for (size_t i = 0; i < records.size(); ++i) {
    const nd::LocaleRecord& r = records[i];
    char held[48];
    std::snprintf(held, sizeof(held), "{0x%08X, 0x%08X, 0x%08X}", r.held[0], r.held[1], r.held[2]);
    const std::string parent = r.parent == nd::kNoParent ? "kNoParent" : std::to_string(r.parent);
    out << "    {" << held << ", " << r.first << ", " << parent << ", " << r.tag << ", "
        << +r.tag_length << "},  // " << (i == nd::kCLocale ? "C" : locales[i].name);
    if (r.parent != nd::kNoParent) {
      out << " <- " << (r.parent == nd::kCLocale ? "C" : locales[r.parent].name);
    }
    out << "\n";
  }
  out << "};\n\nconst char kTagText[] =";
  for (size_t i = 0; i < records.size(); ++i) {
    out << "\n    "
        << Literal(std::string_view(tag_text).substr(records[i].tag,
                                                     2 * size_t{records[i].tag_length}));
  }
  out << ";\n\nconst uint16_t kLocaleNames[] = {";
  WriteNumbers(out, locale_names, 16);
  out << "};\n\nconst uint32_t kStringStarts[] = {";
  WriteNumbers(out, starts, 12);
  out << "};\n\nconst char kStringText[] =";
  for (const std::string& name : strings) out << "\n    " << Literal(name);
  out << ";\n\n";
  WriteRuns(out, "kUpperCase", case_tables.upper);
  WriteRuns(out, "kCaseFold", case_tables.fold);
  out << "}  // namespace kalendro::name_data\n";

  WriteWhole(output, out.str());

  std::cout << "name data ICU " << U_ICU_VERSION << " (CLDR " << cldr << "): " << records.size() - 2
            << " locales, " << locale_names.size() << " names held, " << strings.size()
            << " distinct names of " << text.size() << " bytes; letter case of "
            << case_tables.characters << " characters in " << case_tables.upper.size() << " + "
            << case_tables.fold.size() << " runs; " << data_bytes << " bytes in all\n";
  return 0;
}

const char kalendro::generator::kProgram[] = "generate_name_data";
