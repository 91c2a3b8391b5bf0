// The public holidays of countries and their regions: the days off work
// by law there, the observed and substitute days included, and neither
// bank-only days, school holidays, observances nor optional days.
//
// A region is an ISO 3166-1 alpha-2 country ("DE") or an ISO 3166-2
// subdivision of one ("DE-BY", "AT-9", "CH-ZH", "GB-SCT"), in any letter
// case. A subdivision has its country's nationwide holidays and its own;
// a country alone has only the nationwide ones. The rules are the records
// of holidays/holiday_table.h, each in force for its years; a year's
// holidays of a region are computed from them (rules, then substitute
// days, then days between two holidays where a law makes them holidays)
// into a small sorted list, which a HolidayYears cache keeps for the
// calls that follow, so that a query on a year already seen costs a
// binary search of at most kMaxHolidaysInYear days.
//
//   FindRegion("de-by")                          -> Bavaria
//   FindRegion("XX")                             -> Fault::kUnknownRegion
//   IsPublicHoliday(Saarland, 15 August 2005)    -> true  (Mariä Himmelfahrt)
//   IsPublicHoliday(Bavaria, 15 August 2005)     -> false (a holiday of some communes only)
//   HolidayNames(Bavaria, 6 January 2005, kEnglish) -> "Epiphany"
//   HolidayNames(Bavaria, 6 January 2005, kLocal)   -> "Heilige Drei Könige"
//   HolidayNames(US, 24 December 2004, kEnglish) -> "Christmas Day (observed)"
//   NextPublicHoliday(DE, 26 August 2005)        -> 3 October 2005
//   WorkingDayHolidays(DE, 2005)                 -> 6 (of 9: three fell on a weekend)
//
// Several holidays on one day are named in the order of the records,
// joined by "; ". The tables hold the years 1970 to 2100 as the laws give
// them, and reach beyond by the same rules (a record open at its end holds
// until 9999; Japan's equinoxes use the formula of 2100 to 2150 beyond it).
// Nothing here allocates; a year's computation reads only the tables.
#ifndef KALENDRO_HOLIDAYS_PUBLIC_HOLIDAYS_H_
#define KALENDRO_HOLIDAYS_PUBLIC_HOLIDAYS_H_

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/result.h"
#include "text/words.h"

namespace kalendro {

// A country of the tables and, when not 0, one of its subdivisions
// (index + 1 in the country's list).
struct Region {
  uint8_t country = 0;
  uint8_t subdivision = 0;
  friend constexpr bool operator==(Region, Region) = default;
};

// The region of an ISO 3166 code in any letter case; Fault::kUnknownRegion
// for any other text.
Result<Region> FindRegion(std::string_view code) noexcept;

// A text's bytes upper-cased in a word (byte i at bits 8 i), as the region
// codes are searched; 0 for a text that cannot be a code: shorter than 2 or
// longer than 8 bytes, or holding a NUL.
inline uint64_t PackedRegionText(std::string_view code) noexcept {
  const size_t n = code.size();
  if (n < 2 || n > 8) return 0;
  const uint64_t packed = LoadUpTo8(code.data(), n);
  // A zero byte among the n (the bytes above them set, so they count not).
  const uint64_t filled = n == 8 ? packed : packed | ~uint64_t{0} << (8 * n);
  if (((filled - 0x0101010101010101) & ~filled & 0x8080808080808080) != 0) return 0;
  return UpperAsciiBytes(packed);
}

// The region of a packed code (PackedRegionText), or Fault::kUnknownRegion.
Result<Region> FindPackedRegion(uint64_t packed) noexcept;

// The code of a region as ISO 3166 writes it ("DE-BY"), into `out`
// (kRegionCodeMax bytes at least); its length.
inline constexpr size_t kRegionCodeMax = 8;
size_t RegionCode(Region region, char* out) noexcept;

// Up to out.size() codes nearest to an unknown `text`, best first: codes
// of the same country first, then codes one or two edits away. Their
// count; the views point into the tables.
size_t SuggestRegions(std::string_view text, std::span<std::string_view> out) noexcept;

// Every region of the tables, countries and subdivisions, sorted by code.
size_t RegionCount() noexcept;
Region RegionAt(size_t index) noexcept;

// The BCP 47 tag of the language of a region's local names: "de" for
// DE-BY, "fr" for CH-GE, "it" for CH-TI.
std::string_view RegionLanguage(Region region) noexcept;

// One public holiday of a year: its day, its record in the country's
// table, and whether it is the substitute (observed) day of the record's
// holiday rather than the day itself.
struct HolidayDay {
  int32_t day_number = 0;
  uint16_t record = 0;
  bool substitute = false;
};

inline constexpr size_t kMaxHolidaysInYear = 48;

// A year's public holidays of a region, sorted by day (a day may appear
// more than once, for two holidays).
struct HolidayYear {
  Region region;
  uint16_t year = 0;  // 0: no year computed
  uint8_t count = 0;
  int32_t first_day = 1;  // the year's first and last day numbers (none while year is 0)
  int32_t last_day = 0;
  HolidayDay days[kMaxHolidaysInYear];
  std::span<const HolidayDay> holidays() const { return {days, count}; }
};

// Computes the year's holidays of the region (years 1 to 9999) into `out`.
void ComputeHolidayYear(Region region, uint16_t year, HolidayYear& out) noexcept;

// The last few years computed, by region and year; a year not kept is
// computed into the slot used longest ago. One per thread: it is no more
// than a memo, and no two threads may share one.
class HolidayYears {
 public:
  static constexpr size_t kSlots = 4;
  const HolidayYear& Of(Region region, uint16_t year) noexcept {
    for (const HolidayYear& slot : slots_) {
      if (slot.year == year && slot.region == region) [[likely]]
        return slot;
    }
    return Computed(region, year);
  }
  // The year of a day (1 to 9999), found by its day number alone.
  const HolidayYear& OfDay(Region region, int32_t day_number) noexcept {
    for (const HolidayYear& slot : slots_) {
      if (day_number >= slot.first_day && day_number <= slot.last_day && slot.region == region)
          [[likely]]
        return slot;
    }
    return ComputedForDay(region, day_number);
  }

  // FindRegion, remembering the last code found: a thread that names one
  // region again and again finds it by one comparison.
  Result<Region> FindRegion(std::string_view code) noexcept {
    const uint64_t packed = PackedRegionText(code);
    if (packed == last_code_ && packed != 0) [[likely]]
      return last_region_;
    const Result<Region> region = FindPackedRegion(packed);
    if (region.ok()) {
      last_code_ = packed;
      last_region_ = region.value();
    }
    return region;
  }

 private:
  const HolidayYear& Computed(Region region, uint16_t year) noexcept;
  const HolidayYear& ComputedForDay(Region region, int32_t day_number) noexcept;
  HolidayYear slots_[kSlots];
  uint8_t next_ = 0;
  uint64_t last_code_ = 0;
  Region last_region_;
};

// Whether the day (a day number of the years 1 to 9999) is a public
// holiday of the region.
bool IsPublicHoliday(Region region, int32_t day_number, HolidayYears& years) noexcept;

// Which name of a holiday.
enum class HolidayLanguage : uint8_t {
  kEnglish,
  kLocal,  // the region's language: German in DE, French in CH-GE, Japanese in JP
};

// The names of the day's public holidays in UTF-8, joined by "; ", into
// `out`; the empty text (length 0) when the day is none. Fails with
// Fault::kTextTooLong when they do not fit in `capacity` bytes.
Result<size_t> HolidayNames(Region region, int32_t day_number, HolidayLanguage language,
                            HolidayYears& years, char* out, size_t capacity) noexcept;

// The first public holiday of the region after the day; Fault::kDayReachedOutside
// when none comes before the end of 9999.
Result<int32_t> NextPublicHoliday(Region region, int32_t day_number, HolidayYears& years) noexcept;

// The year's days that are public holidays of the region and fall on
// Monday to Friday, each day counted once: what a count of working days
// takes off, for a whole year at the cost of one lookup.
int WorkingDayHolidays(Region region, uint16_t year, HolidayYears& years) noexcept;

// The year's public holidays of the region as distinct day numbers in
// order, into `out` (kMaxHolidaysInYear is enough); their count.
size_t HolidaysOfRegionInYear(Region region, uint16_t year, HolidayYears& years,
                              std::span<int32_t> out) noexcept;

}  // namespace kalendro

#endif  // KALENDRO_HOLIDAYS_PUBLIC_HOLIDAYS_H_
