// The names people write in dates: month and weekday names, wide and
// abbreviated, as used inside a date (format) and standing alone, and the
// two day periods (AM, PM), in every language of CLDR, in UTF-8, exactly
// as ICU gives them (CLDR 42 through ICU 72, compiled into the library at
// build time: src/names/name_data.h).
//
// A language is a BCP 47 tag as CLDR names its locales, with '-' or '_'
// between the subtags and in any letter case: a tag is known when it
// names one of the locales ICU lists ("de", "de-AT", "pt_BR", "zh-Hant",
// "sr-Latn", "en-US-POSIX"), and every other tag fails. That includes
// "root" (CLDR's root holds placeholders such as "M01", not a language's
// names), "und", aliases that ICU does not list ("zh-TW", "iw"), and a
// known language with an unknown region ("de-XX"). Its names are the
// locale's own as CLDR resolves them through its fallback chain (de-AT ->
// de -> root), so each name is the most specific one the data has.
//
//   DateNamesOf("")       -> English as in the C locale: "Jan", "January",
//                            "Mon", "Monday", "AM", "PM", the same in both
//                            contexts (not CLDR's en)
//   DateNamesOf("de-AT")  -> Month(1, kWide, kFormat) "Jänner"
//   DateNamesOf("de_ch")  -> Month(1, kWide, kFormat) "Januar" (from de)
//   DateNamesOf("ru")     -> Month(3, kWide, kFormat) "марта",
//                            Month(3, kWide, kStandalone) "март"
//   DateNamesOf("fr")     -> Month(1, kAbbreviated, kFormat) "janv."
//   DateNamesOf("DE_at").value().locale() -> "de_AT"
//   DateNamesOf("xx-YY")  -> Fault::kUnknownLanguage
//   DateNamesOf("root")   -> Fault::kUnknownLanguage
//   LanguageCount()       -> 805 (ICU 72);  LanguageTag(i) "de-AT" for one i
//
// The names are constants of the library (no call allocates, nothing is
// loaded); the views stay valid for the life of the process. A tag is
// found by a binary search of the folded names, a name by at most a few
// steps up the locale's chain.
#ifndef KALENDRO_NAMES_DATE_NAMES_H_
#define KALENDRO_NAMES_DATE_NAMES_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/result.h"

namespace kalendro {

enum class NameWidth : uint8_t { kWide, kAbbreviated };
enum class NameContext : uint8_t { kFormat, kStandalone };

// One language's names, a small handle to the library's tables.
class DateNames {
 public:
  // month 1 to 12; "" for any other number (likewise the weekdays).
  std::string_view Month(int month, NameWidth width, NameContext context) const noexcept;
  // weekday 1 (Monday) to 7 (Sunday), as ISO 8601 numbers them.
  std::string_view Weekday(int weekday, NameWidth width, NameContext context) const noexcept;
  // AM (pm false) or PM (pm true).
  std::string_view DayPeriod(bool pm) const noexcept;

  // The locale that answered, as the data names it ("de_AT"; "" for the
  // C locale's English).
  std::string_view locale() const noexcept;

  // The C locale's English.
  constexpr DateNames() noexcept = default;
  // Internal: the index of the locale in the tables.
  explicit constexpr DateNames(uint16_t locale_index) noexcept : locale_index_(locale_index) {}

 private:
  uint16_t locale_index_ = 0;
};

// The names of a language tag; the empty tag gives the C locale's
// English. Fails with Fault::kUnknownLanguage for a tag that names no
// locale of the data.
Result<DateNames> DateNamesOf(std::string_view tag) noexcept;

// The languages a tag can name, for listing them: LanguageTag(i) for i
// below LanguageCount() is the BCP 47 form of a locale ('-' between the
// subtags: "de-AT", "en-US-POSIX"), in the order of the folded names; ""
// for any other i. DateNamesOf(LanguageTag(i)) succeeds for each.
size_t LanguageCount() noexcept;
std::string_view LanguageTag(size_t i) noexcept;

}  // namespace kalendro

#endif  // KALENDRO_NAMES_DATE_NAMES_H_
