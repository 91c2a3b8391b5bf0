// The embedded names of dates: the formats of the tables that
// tools/name_data/ generates at build time from CLDR as ICU gives it, and
// the rules that read them. The generator and the readers (date_names.cpp,
// name_case.cpp) both include this header, so the tables and their reader
// follow one rule.
//
// Every locale has the same 78 names, each at a fixed slot:
//
//   slots  0-47   months: context (format, standalone) x width (wide,
//                 abbreviated) x month 1-12, in that nesting
//   slots 48-75   weekdays: context x width x weekday 1 (Monday) - 7 (Sunday)
//   slots 76, 77  the day periods AM and PM
//
//   MonthSlot(1, kWide, kFormat)            -> 0
//   MonthSlot(3, kAbbreviated, kStandalone) -> 38
//   WeekdaySlot(1, kWide, kFormat)          -> 48
//   WeekdaySlot(7, kAbbreviated, kStandalone) -> 75
//   DayPeriodSlot(true)                     -> 77
//
// The tables:
//
//   kLocales      one record per locale: kCLocale (0), the English of the C
//                 locale; kRoot (1), CLDR's root, which no tag names; then
//                 every locale ICU lists (getAvailableLocales), in the order
//                 of their folded names (FoldTagByte, byte by byte)
//   kTagText      the locales' names: at record.tag the name as ICU writes it
//                 ("de_AT"), then at record.tag + record.tag_length its BCP 47
//                 form ("de-AT", '_' replaced by '-')
//   kLocaleNames  the names each locale holds itself: a locale holds the
//                 slots whose bits its record's `held` sets (bit s % 32 of
//                 word s / 32), from record.first on in the order of the
//                 slots, as indexes in kStringStarts; every other slot it
//                 takes from its parent. kCLocale and kRoot hold all 78 and
//                 have no parent (kNoParent).
//   kStringStarts, kStringText   the distinct names, each once: name i is
//                 the UTF-8 bytes from kStringStarts[i] to kStringStarts[i + 1]
//   kUpperCase, kCaseFold   letter case (name_case.h): sorted runs of code
//                 points that map by the same difference, each run one
//                 CaseRun
//
// A name is found up the chain: a record that holds the slot gives it, any
// other passes the slot to its parent.
//
//   de_AT (parent de) holds slot 0 itself:     MonthSlot(1, ...) -> "Jänner"
//   de_AT does not hold slot 1, de does:       MonthSlot(2, ...) -> "Februar"
//   a record holding slots 0, 5 and 40 only:   HeldIndex(record, 40) -> first + 2
//
// A locale's parent is chosen by the generator only to keep kLocaleNames
// small (ICU's own parent, de_AT -> de, or the one CLDR's parentLocales
// gives, en_GB -> en_001); as the generator writes every locale's names as
// ICU resolves them, the names do not depend on that choice.
#ifndef KALENDRO_NAMES_NAME_DATA_H_
#define KALENDRO_NAMES_NAME_DATA_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "names/date_names.h"

namespace kalendro::name_data {

inline constexpr size_t kNameCount = 78;
inline constexpr size_t kHeldWords = 3;  // 78 bits
inline constexpr uint16_t kCLocale = 0;
inline constexpr uint16_t kRoot = 1;
inline constexpr uint16_t kNoParent = 0xFFFF;
// The longest tag that can name a locale ("ff_Adlm_GW", "en_US_POSIX").
inline constexpr size_t kLongestTag = 32;

constexpr size_t MonthSlot(int month, NameWidth width, NameContext context) {
  return static_cast<size_t>(context) * 24 + static_cast<size_t>(width) * 12 +
         static_cast<size_t>(month - 1);
}
constexpr size_t WeekdaySlot(int weekday, NameWidth width, NameContext context) {
  return 48 + static_cast<size_t>(context) * 14 + static_cast<size_t>(width) * 7 +
         static_cast<size_t>(weekday - 1);
}
constexpr size_t DayPeriodSlot(bool pm) {
  return pm ? 77 : 76;
}

struct LocaleRecord {
  uint32_t held[kHeldWords];  // the slots the locale holds itself
  uint32_t first;             // index in kLocaleNames of its first name
  uint16_t parent;            // index in kLocales, or kNoParent
  uint16_t tag;               // offset in kTagText of its name
  uint8_t tag_length;         // bytes of the name, 1 to kLongestTag
};

// Code points from `first` to `first + count - 1` map to themselves plus
// `delta`; every other code point maps to itself.
struct CaseRun {
  uint32_t first;
  uint32_t count;
  int32_t delta;
};

extern const char kIcuVersion[];   // "72.1"
extern const char kCldrVersion[];  // "42.0"
extern const uint16_t kLocaleCount;
extern const LocaleRecord kLocales[];
extern const char kTagText[];
extern const uint16_t kLocaleNames[];
extern const uint32_t kStringStarts[];
extern const char kStringText[];
extern const uint16_t kUpperCaseCount;
extern const CaseRun kUpperCase[];
extern const uint16_t kCaseFoldCount;
extern const CaseRun kCaseFold[];

// A tag's byte as the table of locales compares it: ASCII letters in lower
// case and '-' as '_'.
//   FoldTagByte('A') -> 'a'    FoldTagByte('-') -> '_'    FoldTagByte('_') -> '_'
constexpr char FoldTagByte(char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
  return c == '-' ? '_' : c;
}

// Whether a record holds a slot itself, and where in kLocaleNames it keeps
// it: the slots held before it, counted.
constexpr bool Holds(const LocaleRecord& record, size_t slot) {
  return (record.held[slot / 32] >> (slot % 32) & 1) != 0;
}
constexpr uint32_t HeldIndex(const LocaleRecord& record, size_t slot) {
  uint32_t index = record.first;
  for (size_t word = 0; word < slot / 32; ++word) {
    index += static_cast<uint32_t>(std::popcount(record.held[word]));
  }
  const uint32_t below = (uint32_t{1} << (slot % 32)) - 1;
  return index + static_cast<uint32_t>(std::popcount(record.held[slot / 32] & below));
}

}  // namespace kalendro::name_data

#endif  // KALENDRO_NAMES_NAME_DATA_H_
