// Lists what the embedded names data answers, for compare_icu.py to check
// against ICU itself: one line per name of every language (and of the
// C locale, as the language ""), one per code point whose letter case the
// library changes, and the versions the data was written from.
//
//   versions	72.1	42.0
//   name	de-AT	month	format	wide	1	Jänner
//   name	de-AT	weekday	standalone	abbreviated	7	So.
//   name	de-AT	period	-	-	1	PM
//   case	00C9	00C9	00E9      (code point, upper case, folding; hex)
//
// Fields are separated by tabs; weekdays are numbered from 1 (Monday).
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "names/date_names.h"
#include "names/name_case.h"
#include "names/name_data.h"

namespace {

using kalendro::DateNames;
using kalendro::NameContext;
using kalendro::NameWidth;

void PrintName(std::string_view tag, const char* kind, const char* context, const char* width,
               int number, std::string_view name) {
  std::printf("name\t%.*s\t%s\t%s\t%s\t%d\t%.*s\n", static_cast<int>(tag.size()), tag.data(), kind,
              context, width, number, static_cast<int>(name.size()), name.data());
}

void PrintLanguage(std::string_view tag, DateNames names) {
  for (const NameContext context : {NameContext::kFormat, NameContext::kStandalone}) {
    const char* context_word = context == NameContext::kFormat ? "format" : "standalone";
    for (const NameWidth width : {NameWidth::kWide, NameWidth::kAbbreviated}) {
      const char* width_word = width == NameWidth::kWide ? "wide" : "abbreviated";
      for (int month = 1; month <= 12; ++month) {
        PrintName(tag, "month", context_word, width_word, month,
                  names.Month(month, width, context));
      }
      for (int weekday = 1; weekday <= 7; ++weekday) {
        PrintName(tag, "weekday", context_word, width_word, weekday,
                  names.Weekday(weekday, width, context));
      }
    }
  }
  PrintName(tag, "period", "-", "-", 0, names.DayPeriod(false));
  PrintName(tag, "period", "-", "-", 1, names.DayPeriod(true));
}

}  // namespace

int main() {
  std::printf("versions\t%s\t%s\n", kalendro::name_data::kIcuVersion,
              kalendro::name_data::kCldrVersion);
  PrintLanguage("", DateNames());
  for (size_t i = 0; i < kalendro::LanguageCount(); ++i) {
    const std::string_view tag = kalendro::LanguageTag(i);
    const kalendro::Result<DateNames> names = kalendro::DateNamesOf(tag);
    if (!names.ok()) {
      std::fprintf(stderr, "the listed language %.*s is not found\n", static_cast<int>(tag.size()),
                   tag.data());
      return 1;
    }
    PrintLanguage(tag, names.value());
  }
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const char32_t upper = kalendro::UpperCaseOf(c), fold = kalendro::CaseFoldOf(c);
    if (upper != c || fold != c) {
      std::printf("case\t%04X\t%04X\t%04X\n", static_cast<unsigned>(c),
                  static_cast<unsigned>(upper), static_cast<unsigned>(fold));
    }
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
