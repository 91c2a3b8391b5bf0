// Working days with the public holidays of regions: NETWORKDAYS and
// WORKDAY over a working week, a list of days and the public holidays of
// a few regions (public_holidays.h), the days of all of them each counted
// once, as ISHOLIDAY marks the regions' days.
//
// The regions' holidays are rules, so they are counted by years: a
// HolidayTallies memo keeps, for the list's regions, each year's holidays
// as a bitmap of its days and, by weekday, the holidays of the years
// before it counted from the first year it keeps. A span's count is then
// the difference of two such counts for the whole years inside it and the
// bitmaps of its two end years: the same cost for a span of a year and of
// a century, once the memo holds the years. A year is computed only the
// first time a thread's calls need it, and up to HolidayTallies::kYears
// years of one list of regions are kept; a span longer than that is
// counted in parts of so many years (each part computing its years again).
//
//   NetworkDaysOf(Monday 2 January 2006, Friday 29 December 2006,
//                 kSaturdaySunday, {DE-BY})                   -> 249 (260 less 11 holidays)
//   NetworkDaysOf(Friday 29 December 2006, Monday 2 January 2006, ...) -> -249
//   NetworkDaysOf(22 December 2026, 4 January 2027, kSaturdaySunday,
//                 {US, 24 December 2026})                     -> 7 (24th, Christmas, 1 January)
//   WorkdayOf(Thursday 24 December 2026, 1, kSaturdaySunday, {DE}) -> Monday 28 December
//   WorkdayOf(Monday 28 December 2026, -1, kSaturdaySunday, {DE})  -> Thursday 24 December
//
// Nothing here allocates; the memo lives with the calling thread
// (keywords/keyword_call.h) and no two threads share one.
#ifndef KALENDRO_HOLIDAYS_HOLIDAY_COUNTS_H_
#define KALENDRO_HOLIDAYS_HOLIDAY_COUNTS_H_

#include <cstddef>
#include <cstdint>

#include "arith/working_days.h"
#include "base/result.h"
#include "core/serial_date_time.h"
#include "holidays/public_holidays.h"

namespace kalendro {

// The regions of a list of holidays: sorted by country, then subdivision,
// each once, at most kMaxListRegions of them.
inline constexpr size_t kMaxListRegions = 8;
struct RegionList {
  Region regions[kMaxListRegions] = {};
  uint8_t count = 0;

  // Adds the region where its order puts it, unless it is there already;
  // false, with nothing added, when the list is full.
  //   {DE, US} + DE-BY -> {DE, DE-BY, US};  {DE} + DE -> {DE}
  bool Add(Region region) noexcept;
  friend bool operator==(const RegionList& a, const RegionList& b) noexcept {
    if (a.count != b.count) return false;
    for (size_t i = 0; i < a.count; ++i) {
      if (!(a.regions[i] == b.regions[i])) return false;
    }
    return true;
  }
};

// One year of a list's regions: bit d of days for day d of the year
// (0 = 1 January) when that day is a public holiday of any of them; and,
// for each weekday (0 = Monday), the holidays on that weekday in the years
// that the memo's slot keeps before this one, modulo 2^16 (the slot keeps
// no more years than leave the difference of two of them exact).
struct HolidayTally {
  uint64_t days[6] = {};
  uint16_t before[7] = {};
};

// The memo of the counts (see the top of this file): kSlots lists of
// regions, each with up to kYears consecutive years; a list not kept
// takes the slot used longest ago.
class HolidayTallies {
 public:
  static constexpr int32_t kYears = 512;
  static constexpr size_t kSlots = 2;
  static_assert(kYears * 53 < 65536, "a weekday's holidays over the kept years fit 16 bits");

  // The years a slot holds, first to last (last - first < kYears).
  struct Slot {
    RegionList regions;
    // None kept while last is 0, which is no year of the calendar, so
    // that a memo of zeros is an empty one.
    int32_t first = 0;
    int32_t last = 0;
    HolidayTally years[kYears];
    const HolidayTally& Of(int32_t year) const { return years[year % kYears]; }
  };

  // A slot of the regions holding the years first to last (1 to 9999,
  // last - first < kYears), computing those not yet kept: it extends what
  // the slot holds when that keeps it within kYears years, and starts
  // afresh from `first` otherwise.
  const Slot& Holding(const RegionList& regions, int32_t first, int32_t last) noexcept;

 private:
  Slot& SlotOf(const RegionList& regions) noexcept;
  Slot slots_[kSlots];
  uint8_t last_used_ = 0;
};

// A list of holidays of NETWORKDAYS and WORKDAY: its days (sorted, each
// once), its regions (null for none), and the memo that counts theirs (not
// null when there are regions).
struct HolidayList {
  HolidaySet days;
  const RegionList* regions = nullptr;
  HolidayTallies* tallies = nullptr;
  bool has_regions() const { return regions != nullptr && regions->count != 0; }
};

// NetworkDays (arith/working_days.h) with the list's days and its
// regions' public holidays: the working days from start's day to end's
// day, both counted, negative when start is the later day. Fails as
// NetworkDays fails.
Result<int32_t> NetworkDaysWithRegions(SerialDateTime start, SerialDateTime end, WorkingWeek week,
                                       const HolidayList& holidays) noexcept;

// WorkdayAfter with the list's days and its regions' public holidays: the
// day `days` working days after start's day (before it when negative),
// start's day not counted; start's day itself for 0. Whole years are
// passed by their counts, the last one by its holidays. Fails as
// WorkdayAfter fails.
Result<SerialDay> WorkdayWithRegions(SerialDateTime start, int32_t days, WorkingWeek week,
                                     const HolidayList& holidays) noexcept;

// The keywords' operations: a list with no regions goes straight to the
// counts of arith/working_days.h.
inline Result<int32_t> NetworkDaysOf(SerialDateTime start, SerialDateTime end, WorkingWeek week,
                                     const HolidayList& holidays) noexcept {
  if (!holidays.has_regions()) [[likely]]
    return NetworkDays(start, end, week, holidays.days);
  return NetworkDaysWithRegions(start, end, week, holidays);
}
inline Result<SerialDay> WorkdayOf(SerialDateTime start, int32_t days, WorkingWeek week,
                                   const HolidayList& holidays) noexcept {
  if (!holidays.has_regions()) [[likely]]
    return WorkdayAfter(start, days, week, holidays.days);
  return WorkdayWithRegions(start, days, week, holidays);
}

}  // namespace kalendro

#endif  // KALENDRO_HOLIDAYS_HOLIDAY_COUNTS_H_
