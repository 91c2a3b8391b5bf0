// The rule tables of the public holidays: one record per holiday of a
// country, with its rule, its years in force, the regions it holds in and
// its names, written from the laws (each record's comment names its law).
// holidays/public_holidays.h computes the days from them.
//
// A record's rule gives a day of a year:
//
//   Fixed(12, 25, ...)                  25 December
//   Nth(3, kMon, 1, ...)                the third Monday of January
//   Last(kMon, 5, ...)                  the last Monday of May
//   OnOrAfter(kWed, 11, 16, ...)        the first Wednesday on or after 16 November
//   Easter(-2, ...), Orthodox(1, ...)   Western (Orthodox) Easter Sunday plus days
//   VernalEquinox(...), AutumnalEquinox(...)  Japan's equinox days
//   Bridge(...)                         a day between two holidays (Japan)
//
// and its modifiers say the rest: .In("DE-BW DE-BY") the regions (none:
// the whole country), .Except("AU-NT AU-TAS") the whole country and every
// subdivision but those, .Years(1990, 2018) or .Since(1990) or .Only(2017)
// the years in force, .Plus(1) days after the rule's day (Swiss
// Bettagsmontag is the third Sunday of September plus one), .AfterHolyWeek()
// a week later when the day falls in Holy Week, .OrOn(1, kFri) the 1st of
// the month instead when that is a Friday, .EveryOtherYear() in force in
// every second year from its first, .Observed(shift) a substitute day
// beside the day when it falls on a weekend day, .ObservedOnly() that
// substitute day alone (the day itself another record's), .Moved(shift)
// the holiday moved to that day instead, .NotOn(kTue, kSat) the day itself
// no holiday when it falls on one of those weekdays (its substitute day,
// if any, still is).
//
//   Fixed(1, 6, "Epiphany", "Heilige Drei Könige").In("DE-BW DE-BY DE-ST")
//     -> 6 January, in Baden-Württemberg, Bavaria and Saxony-Anhalt
//   Fixed(7, 4, "Independence Day", "Independence Day").Observed(kNearestWeekday)
//     -> 4 July 2026, a Saturday, and Friday 3 July 2026 as its observed day
//
// A local name may hold one name per language of its country, split by
// '|' in the order of the country's languages ("Neujahr|Nouvel an|
// Capodanno" in CH); a region takes the name of its language, or the first.
#ifndef KALENDRO_HOLIDAYS_HOLIDAY_TABLE_H_
#define KALENDRO_HOLIDAYS_HOLIDAY_TABLE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "civil/civil.h"

namespace kalendro {
namespace holiday_table {

enum class Rule : uint8_t {
  kFixed,
  kNthWeekday,
  kLastWeekday,
  kWeekdayOnOrAfter,
  kEaster,
  kOrthodoxEaster,
  kVernalEquinox,
  kAutumnalEquinox,
  kBridge,
};

// What happens to a holiday that falls on a day of the weekend.
enum class Shift : uint8_t {
  kNone,
  kNearestWeekday,    // Saturday: the Friday before; Sunday: the Monday after (US)
  kNextFreeWeekday,   // Saturday or Sunday: the next Monday to Friday that is no holiday (GB, AU,
                      // NZ)
  kSundayNextFree,    // Sunday: the next day that is no holiday (JP since 2007, ZA)
  kSundayToMonday,    // Sunday: the Monday after, unless it is a holiday already
  kSundayToSaturday,  // Sunday: the Saturday before (NL's King's Day)
};

inline constexpr uint8_t kMon = 1, kTue = 2, kWed = 3, kThu = 4, kFri = 5, kSat = 6, kSun = 7;

struct Record {
  Rule rule = Rule::kFixed;
  uint8_t month = 0;
  uint8_t day = 0;      // kFixed, kWeekdayOnOrAfter: the day; kNthWeekday: the occurrence
  uint8_t weekday = 0;  // 1 = Monday to 7 = Sunday
  int16_t offset = 0;   // days after the rule's day (before it when negative)
  Shift shift = Shift::kNone;
  bool moves = false;             // the shifted day replaces the day
  bool after_holy_week = false;   // a day of Holy Week moves a week on
  bool observed_only = false;     // only the substitute day is this record's
  bool every_other_year = false;  // in force every second year from `since`
  uint8_t or_day = 0;             // the rule's day is this day of the month instead when
  uint8_t or_weekday = 0;         // it falls on this weekday
  uint8_t not_on = 0;             // weekdays (bit w for weekday w) the day itself is none
  bool except = false;            // `regions` are those it does not hold in
  int32_t shift_from = 0;         // the first day number the shift applies to
  uint16_t since = 1;
  uint16_t until = 9999;
  std::string_view regions;  // ISO 3166-2 codes split by blanks; empty: the whole country
  std::string_view english;
  std::string_view local;

  constexpr Record In(std::string_view codes) const {
    Record r = *this;
    r.regions = codes;
    return r;
  }
  constexpr Record Except(std::string_view codes) const {
    Record r = In(codes);
    r.except = true;
    return r;
  }
  constexpr Record Since(uint16_t year) const {
    Record r = *this;
    r.since = year;
    return r;
  }
  constexpr Record Until(uint16_t year) const {
    Record r = *this;
    r.until = year;
    return r;
  }
  constexpr Record Years(uint16_t first, uint16_t last) const { return Since(first).Until(last); }
  constexpr Record Only(uint16_t year) const { return Years(year, year); }
  constexpr Record Plus(int16_t days) const {
    Record r = *this;
    r.offset = static_cast<int16_t>(r.offset + days);
    return r;
  }
  // A substitute day beside the holiday, for the holidays from the date
  // given (none: always).
  constexpr Record Observed(Shift how, uint16_t year = 1, uint16_t month_from = 1,
                            uint16_t day_from = 1) const {
    Record r = *this;
    r.shift = how;
    r.shift_from = DaysBeforeYear(year) + DayOfYear(year, month_from, day_from);
    return r;
  }
  // Only the substitute day: the day itself is another record's (Anzac Day
  // everywhere, its Monday in some states).
  constexpr Record EveryOtherYear() const {
    Record r = *this;
    r.every_other_year = true;
    return r;
  }
  constexpr Record ObservedOnly() const {
    Record r = *this;
    r.observed_only = true;
    return r;
  }
  // A day that falls in Holy Week (Palm Sunday to Holy Saturday) moves a
  // week on.
  constexpr Record AfterHolyWeek() const {
    Record r = *this;
    r.after_holy_week = true;
    return r;
  }
  // The day `day` of the rule's month instead, when it falls on `weekday`
  // (Ireland's St Brigid's Day: 1 February when a Friday).
  constexpr Record OrOn(uint8_t day, uint8_t weekday) const {
    Record r = *this;
    r.or_day = day;
    r.or_weekday = weekday;
    return r;
  }
  // The day itself is no holiday when it falls on `first` or `second`
  // (Appenzell's St. Stephen's Day, lest three rest days follow one another).
  constexpr Record NotOn(uint8_t first, uint8_t second = 0) const {
    Record r = *this;
    r.not_on = static_cast<uint8_t>((1u << first) | (second != 0 ? 1u << second : 0u));
    return r;
  }
  constexpr Record Moved(Shift how, uint16_t year = 1) const {
    Record r = Observed(how, year);
    r.moves = true;
    return r;
  }
};

constexpr Record Fixed(uint8_t month, uint8_t day, std::string_view english,
                       std::string_view local) {
  Record r;
  r.rule = Rule::kFixed;
  r.month = month;
  r.day = day;
  r.english = english;
  r.local = local;
  return r;
}
constexpr Record Nth(uint8_t occurrence, uint8_t weekday, uint8_t month, std::string_view english,
                     std::string_view local) {
  Record r = Fixed(month, occurrence, english, local);
  r.rule = Rule::kNthWeekday;
  r.weekday = weekday;
  return r;
}
constexpr Record Last(uint8_t weekday, uint8_t month, std::string_view english,
                      std::string_view local) {
  Record r = Fixed(month, 0, english, local);
  r.rule = Rule::kLastWeekday;
  r.weekday = weekday;
  return r;
}
constexpr Record OnOrAfter(uint8_t weekday, uint8_t month, uint8_t day, std::string_view english,
                           std::string_view local) {
  Record r = Fixed(month, day, english, local);
  r.rule = Rule::kWeekdayOnOrAfter;
  r.weekday = weekday;
  return r;
}
constexpr Record Easter(int16_t offset, std::string_view english, std::string_view local) {
  Record r = Fixed(0, 0, english, local);
  r.rule = Rule::kEaster;
  r.offset = offset;
  return r;
}
constexpr Record Orthodox(int16_t offset, std::string_view english, std::string_view local) {
  Record r = Easter(offset, english, local);
  r.rule = Rule::kOrthodoxEaster;
  return r;
}
constexpr Record VernalEquinox(std::string_view english, std::string_view local) {
  Record r = Fixed(3, 0, english, local);
  r.rule = Rule::kVernalEquinox;
  return r;
}
constexpr Record AutumnalEquinox(std::string_view english, std::string_view local) {
  Record r = Fixed(9, 0, english, local);
  r.rule = Rule::kAutumnalEquinox;
  return r;
}
constexpr Record Bridge(std::string_view english, std::string_view local) {
  Record r = Fixed(0, 0, english, local);
  r.rule = Rule::kBridge;
  return r;
}

// How a substitute day is named: the holiday's name and a suffix
// (" (observed)"), or a name of its own (Japan's "Substitute Holiday").
enum class SubstituteNaming : uint8_t { kSuffix, kOwnName };

struct Subdivision {
  std::string_view code;  // the part after "XX-": "BY", "9", "SCT"
  uint8_t language = 0;   // its language, an index into the country's languages
};

struct Country {
  std::string_view code;       // ISO 3166-1 alpha-2
  std::string_view languages;  // BCP 47 tags split by blanks, in the order of the local names
  std::span<const Subdivision> subdivisions;
  std::span<const Record> records;
  std::span<const uint64_t> masks;  // per record: its subdivisions' bits, 0 for the whole
                                    // country; with kExceptMask, those it does not hold in
  SubstituteNaming naming = SubstituteNaming::kSuffix;
  std::string_view substitute_english;
  std::string_view substitute_local;
};

// The countries, sorted by code.
std::span<const Country> Countries();

// Every region's code, its bytes packed in a word (byte i at bits 8 i),
// for a search by the word; and the code as text.
struct RegionEntry {
  uint64_t packed = 0;
  uint8_t country = 0;
  uint8_t subdivision = 0;  // 0: the country; else the subdivision's index + 1
  char code[8] = {};
  constexpr std::string_view text() const {
    size_t n = 0;
    while (n < sizeof code && code[n] != '\0') ++n;
    return {code, n};
  }
};

// The regions sorted by their packed words, and by their codes as text
// (each country before its subdivisions).
std::span<const RegionEntry> RegionsByWord();
std::span<const RegionEntry> RegionsByCode();

// The bits of the subdivisions that a record's codes name ("DE-BW DE-BY"),
// at compile time; a code that is none of the country's stops the
// compilation.
void UnknownRegionCode(const char* why);  // not constexpr: calling it stops a constant evaluation

constexpr uint64_t SubdivisionMask(std::string_view country, std::span<const Subdivision> list,
                                   std::string_view codes) {
  uint64_t mask = 0;
  size_t at = 0;
  while (at < codes.size()) {
    if (codes[at] == ' ') {
      ++at;
      continue;
    }
    size_t end = at;
    while (end < codes.size() && codes[end] != ' ') ++end;
    const std::string_view code(codes.data() + at, end - at);
    if (code.size() < 4 || code[2] != '-' || code[0] != country[0] || code[1] != country[1]) {
      UnknownRegionCode("a region code of another country");
    }
    const std::string_view tail(code.data() + 3, code.size() - 3);
    size_t found = list.size();
    for (size_t i = 0; i < list.size(); ++i) {
      if (list[i].code == tail) found = i;
    }
    if (found == list.size()) UnknownRegionCode("no subdivision of the country");
    mask |= uint64_t{1} << found;
    at = end;
  }
  return mask;
}

// The flag of a mask that names the subdivisions a record does not hold in.
inline constexpr uint64_t kExceptMask = uint64_t{1} << 63;

template <size_t kCount>
constexpr std::array<uint64_t, kCount> MasksOf(std::string_view country,
                                               std::span<const Subdivision> list,
                                               const Record (&records)[kCount]) {
  std::array<uint64_t, kCount> masks{};
  if (list.size() > 64) UnknownRegionCode("more than 64 subdivisions");
  for (size_t i = 0; i < kCount; ++i) {
    masks[i] = SubdivisionMask(country, list, records[i].regions);
    if (records[i].except) {
      if (list.size() > 63 || masks[i] == 0) UnknownRegionCode("an exception that names no region");
      masks[i] |= kExceptMask;
    }
    if (records[i].since > records[i].until) UnknownRegionCode("a record ends before it starts");
  }
  return masks;
}

inline constexpr size_t kMaxRegions = 256;

// The regions of the countries, in the order of their codes as text.
constexpr std::array<RegionEntry, kMaxRegions> RegionEntriesOf(std::span<const Country> countries,
                                                               size_t* count) {
  std::array<RegionEntry, kMaxRegions> entries{};
  size_t k = 0;
  for (size_t c = 0; c < countries.size(); ++c) {
    const Country& country = countries[c];
    for (size_t s = 0; s <= country.subdivisions.size(); ++s) {
      if (k == kMaxRegions) UnknownRegionCode("more than kMaxRegions regions");
      RegionEntry& entry = entries[k++];
      entry.country = static_cast<uint8_t>(c);
      entry.subdivision = static_cast<uint8_t>(s);
      size_t n = 0;
      const auto put = [&](char ch) {
        if (n == sizeof entry.code) UnknownRegionCode("a region code longer than 8 bytes");
        entry.code[n] = ch;
        entry.packed |= uint64_t{static_cast<unsigned char>(ch)} << (8 * n);
        ++n;
      };
      for (const char ch : country.code) put(ch);
      if (s > 0) {
        put('-');
        for (const char ch : country.subdivisions[s - 1].code) put(ch);
      }
    }
  }
  *count = k;
  return entries;
}

}  // namespace holiday_table
}  // namespace kalendro

#endif  // KALENDRO_HOLIDAYS_HOLIDAY_TABLE_H_
