#include "holidays/holiday_counts.h"

#include <algorithm>

namespace kalendro {

bool RegionList::Add(Region region) noexcept {
  const auto before = [](Region a, Region b) {
    return a.country != b.country ? a.country < b.country : a.subdivision < b.subdivision;
  };
  size_t at = 0;
  while (at < count && before(regions[at], region)) ++at;
  if (at < count && regions[at] == region) return true;
  if (count == kMaxListRegions) return false;
  for (size_t i = count; i > at; --i) regions[i] = regions[i - 1];
  regions[at] = region;
  ++count;
  return true;
}

namespace {

// The first day number of a year (1 to 10000), and its weekday, 0 =
// Monday.
int32_t FirstDayOf(int32_t year) {
  return DayNumberOfDate(CalendarDate{static_cast<uint16_t>(year), 1, 1});
}
int WeekdayOf(int32_t day_number) {
  return static_cast<int>(static_cast<uint32_t>(day_number - 1) % 7);
}
int32_t YearOf(int32_t day_number) {
  return DateOfDayNumber(day_number).year;
}

bool HasDay(const HolidayTally& tally, int32_t day_of_year) {
  return (tally.days[day_of_year >> 6] >> (day_of_year & 63) & 1u) != 0;
}

// The year's holidays of the regions into the tally's days.
void ComputeDays(const RegionList& regions, int32_t year, HolidayTally& tally) {
  for (uint64_t& word : tally.days) word = 0;
  HolidayYear scratch;
  for (size_t i = 0; i < regions.count; ++i) {
    ComputeHolidayYear(regions.regions[i], static_cast<uint16_t>(year), scratch);
    // A substitute day that a year's rules put into another year is that
    // year's to name, as IsPublicHoliday looks it up.
    for (const HolidayDay& d : scratch.holidays()) {
      if (d.day_number < scratch.first_day || d.day_number > scratch.last_day) continue;
      const int32_t at = d.day_number - scratch.first_day;
      tally.days[at >> 6] |= uint64_t{1} << (at & 63);
    }
  }
}

// The tally's holidays by weekday; `first_weekday` is 1 January's.
void CountByWeekday(const HolidayTally& tally, int first_weekday, uint16_t (&out)[7]) {
  for (uint16_t& n : out) n = 0;
  for (int w = 0; w < 6; ++w) {
    for (uint64_t bits = tally.days[w]; bits != 0; bits &= bits - 1) {
      const int at = 64 * w + __builtin_ctzll(bits);
      ++out[(first_weekday + at) % 7];
    }
  }
}

// The tally's holidays from day `from` of the year to day `to` (0 =
// 1 January; from <= to) that fall on working days of the week.
int64_t WorkingInYear(const HolidayTally& tally, int first_weekday, int from, int to,
                      const WeekCount& week) {
  int64_t n = 0;
  for (int w = from >> 6; w <= to >> 6; ++w) {
    uint64_t bits = tally.days[w];
    if (w == from >> 6) bits &= ~uint64_t{0} << (from & 63);
    if (w == to >> 6 && (to & 63) != 63) bits &= (uint64_t{1} << ((to & 63) + 1)) - 1;
    for (; bits != 0; bits &= bits - 1) {
      const int at = 64 * w + __builtin_ctzll(bits);
      if (week.IsWorkingWeekday((first_weekday + at) % 7)) ++n;
    }
  }
  return n;
}

// The holidays on working days of the whole years first to last - 1, by
// the slot's counts (both years kept).
int64_t WorkingInYears(const HolidayTallies::Slot& slot, int32_t first, int32_t last,
                       const WeekCount& week) {
  const HolidayTally& a = slot.Of(first);
  const HolidayTally& b = slot.Of(last);
  int64_t n = 0;
  for (int d = 0; d < 7; ++d) {
    if (week.IsWorkingWeekday(d)) n += static_cast<uint16_t>(b.before[d] - a.before[d]);
  }
  return n;
}

}  // namespace

HolidayTallies::Slot& HolidayTallies::SlotOf(const RegionList& regions) noexcept {
  if (slots_[last_used_].regions == regions) [[likely]]
    return slots_[last_used_];
  for (size_t i = 0; i < kSlots; ++i) {
    if (slots_[i].regions == regions) {
      last_used_ = static_cast<uint8_t>(i);
      return slots_[i];
    }
  }
  // The slot used longest ago: with two, the one not used last.
  static_assert(kSlots == 2);
  last_used_ = static_cast<uint8_t>(1 - last_used_);
  Slot& slot = slots_[last_used_];
  slot.regions = regions;
  slot.first = 0;
  slot.last = 0;
  return slot;
}

const HolidayTallies::Slot& HolidayTallies::Holding(const RegionList& regions, int32_t first,
                                                    int32_t last) noexcept {
  Slot& slot = SlotOf(regions);
  if (slot.first <= first && last <= slot.last) [[likely]]
    return slot;
  if (slot.last == 0 || std::max(last, slot.last) - std::min(first, slot.first) >= kYears) {
    // Afresh: the first year counts from 0.
    HolidayTally& tally = slot.years[first % kYears];
    ComputeDays(regions, first, tally);
    for (uint16_t& n : tally.before) n = 0;
    slot.first = first;
    slot.last = first;
  }
  uint16_t counts[7];
  while (slot.first > first) {
    const int32_t year = slot.first - 1;
    HolidayTally& tally = slot.years[year % kYears];
    ComputeDays(regions, year, tally);
    CountByWeekday(tally, WeekdayOf(FirstDayOf(year)), counts);
    const HolidayTally& after = slot.Of(slot.first);
    for (int d = 0; d < 7; ++d)
      tally.before[d] = static_cast<uint16_t>(after.before[d] - counts[d]);
    slot.first = year;
  }
  while (slot.last < last) {
    const HolidayTally& previous = slot.Of(slot.last);
    CountByWeekday(previous, WeekdayOf(FirstDayOf(slot.last)), counts);
    const int32_t year = slot.last + 1;
    HolidayTally& tally = slot.years[year % kYears];
    for (int d = 0; d < 7; ++d)
      tally.before[d] = static_cast<uint16_t>(previous.before[d] + counts[d]);
    ComputeDays(regions, year, tally);
    slot.last = year;
  }
  return slot;
}

namespace {

// The regions' holidays on working days from day number `first` to
// `last` (first <= last), in parts of at most kYears years.
int64_t RegionHolidaysBetween(int32_t first, int32_t last, const WeekCount& week,
                              const RegionList& regions, HolidayTallies& tallies) {
  const int32_t last_year = YearOf(last);
  int32_t year = YearOf(first);
  int32_t from = first;
  int64_t n = 0;
  while (true) {
    const int32_t part_last = std::min(last_year, year + HolidayTallies::kYears - 1);
    const HolidayTallies::Slot& slot = tallies.Holding(regions, year, part_last);
    const int32_t year_first = FirstDayOf(year);
    if (part_last == year) {
      const int32_t to = part_last == last_year ? last : FirstDayOf(year + 1) - 1;
      n += WorkingInYear(slot.Of(year), WeekdayOf(year_first), from - year_first, to - year_first,
                         week);
    } else {
      // The rest of the first year, the whole years between, and the
      // start of the last.
      const int32_t last_first = FirstDayOf(part_last);
      const int32_t to = part_last == last_year ? last : FirstDayOf(part_last + 1) - 1;
      n += WorkingInYear(slot.Of(year), WeekdayOf(year_first), from - year_first, 365, week);
      n += WorkingInYears(slot, year + 1, part_last, week);
      n += WorkingInYear(slot.Of(part_last), WeekdayOf(last_first), 0, to - last_first, week);
    }
    if (part_last == last_year) return n;
    year = part_last + 1;
    from = FirstDayOf(year);
  }
}

// Whether the day is a holiday of the regions.
bool IsRegionHoliday(int32_t day_number, const RegionList& regions, HolidayTallies& tallies) {
  const int32_t year = YearOf(day_number);
  return HasDay(tallies.Holding(regions, year, year).Of(year), day_number - FirstDayOf(year));
}

// The list's days from `from` on (cursor `at`, ascending) up to `to`, on
// working days and no holidays of the regions; the cursor is left after
// them.
int64_t OwnDaysForward(const int32_t*& at, const int32_t* end, int32_t to,
                       const HolidayTally& tally, int32_t year_first, const WeekCount& week) {
  int64_t n = 0;
  for (; at != end && *at <= to; ++at) {
    if (week.IsWorkingDay(*at) && !HasDay(tally, *at - year_first)) ++n;
  }
  return n;
}
int64_t OwnDaysBack(const int32_t*& at, const int32_t* begin, int32_t from,
                    const HolidayTally& tally, int32_t year_first, const WeekCount& week) {
  int64_t n = 0;
  for (; at != begin && at[-1] >= from; --at) {
    if (week.IsWorkingDay(at[-1]) && !HasDay(tally, at[-1] - year_first)) ++n;
  }
  return n;
}

// The slot of the regions as a walk passes year after year: asked of the
// memo only when the walk leaves the years it was asked for, and then for
// kAhead years more in the walk's direction, so that most years cost a
// comparison.
class WalkedYears {
 public:
  static constexpr int32_t kAhead = 16;
  static_assert(kAhead < HolidayTallies::kYears);
  WalkedYears(const RegionList& regions, HolidayTallies& tallies, bool forward)
      : regions_(regions), tallies_(tallies), forward_(forward) {}

  // A slot holding the years low to high (high - low <= 1).
  const HolidayTallies::Slot& Holding(int32_t low, int32_t high) {
    if (low < first_ || high > last_) {
      first_ = forward_ ? low : std::max(1, high - kAhead);
      last_ = forward_ ? std::min(9999, low + kAhead) : high;
      slot_ = &tallies_.Holding(regions_, first_, last_);
    }
    return *slot_;
  }

 private:
  const RegionList& regions_;
  HolidayTallies& tallies_;
  bool forward_;
  int32_t first_ = 1;
  int32_t last_ = 0;
  const HolidayTallies::Slot* slot_ = nullptr;
};

}  // namespace

Result<int32_t> NetworkDaysWithRegions(SerialDateTime start, SerialDateTime end, WorkingWeek week,
                                       const HolidayList& holidays) noexcept {
  const Result<int32_t> own = NetworkDays(start, end, week, holidays.days);
  if (!own.ok()) return own;
  // Both days are in the years now. Less the regions' holidays on working
  // days, but for those of the list's days, already taken off.
  const int32_t a = DayNumberInYearRange(start).value();
  const int32_t b = DayNumberInYearRange(end).value();
  const int32_t first = std::min(a, b);
  const int32_t last = std::max(a, b);
  const WeekCount count(week);
  HolidayTallies& tallies = *holidays.tallies;
  int64_t days = own.value() < 0 ? -int64_t{own.value()} : own.value();
  days -= RegionHolidaysBetween(first, last, count, *holidays.regions, tallies);
  const std::span<const int32_t> list = holidays.days.days;
  for (auto at = std::lower_bound(list.begin(), list.end(), first); at != list.end() && *at <= last;
       ++at) {
    if (count.IsWorkingDay(*at) && IsRegionHoliday(*at, *holidays.regions, tallies)) ++days;
  }
  return static_cast<int32_t>(a <= b ? days : -days);
}

Result<SerialDay> WorkdayWithRegions(SerialDateTime start, int32_t days, WorkingWeek week,
                                     const HolidayList& holidays) noexcept {
  const Result<int32_t> start_day = DayNumberInYearRange(start);
  if (!start_day.ok()) return start_day.fault();
  const int32_t from = start_day.value();
  if (days == 0) return SerialDayOf(from);
  const WeekCount count(week);
  const RegionList& regions = *holidays.regions;
  HolidayTallies& tallies = *holidays.tallies;
  const std::span<const int32_t> list = holidays.days.days;
  const int32_t* const list_begin = list.data();
  const int32_t* const list_end = list.data() + list.size();
  int64_t remaining = days > 0 ? int64_t{days} : -int64_t{days};
  int32_t year = YearOf(from);
  WalkedYears walk(regions, tallies, days > 0);

  if (days > 0) {
    // Year by year from the day after start's: the working days of the
    // rest of each year, by its counts, until the year that holds the
    // day reached.
    // Each year's first day and the working days of the week before
    // `first` carry over from the year before.
    int32_t first = from + 1;
    const int32_t* own = std::upper_bound(list_begin, list_end, from);
    int32_t year_first = FirstDayOf(year);
    int64_t week_before = count.WorkingBefore(first - 1);
    for (;; ++year) {
      if (year > 9999) return Fault::kDayReachedOutside;
      const int32_t year_last = FirstDayOf(year + 1) - 1;
      if (first > year_last) {  // start was 31 December
        year_first = year_last + 1;
        continue;
      }
      const bool whole = first == year_first && year < 9999;
      const HolidayTallies::Slot& slot = walk.Holding(year, whole ? year + 1 : year);
      const HolidayTally& tally = slot.Of(year);
      const int weekday = WeekdayOf(year_first);
      const int64_t regional = whole
                                   ? WorkingInYears(slot, year, year + 1, count)
                                   : WorkingInYear(tally, weekday, first - year_first, 365, count);
      const int32_t* own_next = own;
      const int64_t own_days =
          OwnDaysForward(own_next, list_end, year_last, tally, year_first, count);
      const int64_t week_through = count.WorkingBefore(year_last);
      const int64_t working = week_through - week_before - regional - own_days;
      if (working < remaining) {
        remaining -= working;
        own = own_next;
        first = year_last + 1;
        year_first = first;
        week_before = week_through;
        continue;
      }
      // Within the year: the remaining-th working day as if there were
      // no holidays, moved on by one working day for each holiday, in
      // order, on a working day up to the day reached.
      int64_t reached = count.WorkingDay(week_before + remaining - 1);
      int word = (first - year_first) >> 6;
      uint64_t bits = tally.days[word] & (~uint64_t{0} << ((first - year_first) & 63));
      while (true) {
        while (bits == 0 && word < 5) bits = tally.days[++word];
        const int64_t regional_next =
            bits != 0 ? year_first + 64 * word + __builtin_ctzll(bits) : INT64_MAX;
        const int64_t own_holiday = own != list_end ? *own : INT64_MAX;
        const int64_t next = std::min(regional_next, own_holiday);
        if (next > reached) break;
        if (next == regional_next) bits &= bits - 1;
        if (next == own_holiday) ++own;
        if (count.IsWorkingDay(next)) reached = count.NextWorkingDay(reached);
      }
      return SerialDayOf(static_cast<int32_t>(reached));
    }
  }

  // Back, likewise, from the day before start's.
  int32_t last = from - 1;
  const int32_t* own = std::lower_bound(list_begin, list_end, from);
  int32_t year_last = FirstDayOf(year + 1) - 1;
  int64_t week_through = count.WorkingBefore(last);
  for (;; --year) {
    if (year < 1) return Fault::kDayReachedOutside;
    const int32_t year_first = FirstDayOf(year);
    if (last < year_first) {  // start was 1 January
      year_last = year_first - 1;
      continue;
    }
    const bool whole = last == year_last && year < 9999;
    const HolidayTallies::Slot& slot = walk.Holding(year, whole ? year + 1 : year);
    const HolidayTally& tally = slot.Of(year);
    const int weekday = WeekdayOf(year_first);
    const int64_t regional = whole ? WorkingInYears(slot, year, year + 1, count)
                                   : WorkingInYear(tally, weekday, 0, last - year_first, count);
    const int32_t* own_next = own;
    const int64_t own_days =
        OwnDaysBack(own_next, list_begin, year_first, tally, year_first, count);
    const int64_t week_before = count.WorkingBefore(year_first - 1);
    const int64_t working = week_through - week_before - regional - own_days;
    if (working < remaining) {
      remaining -= working;
      own = own_next;
      last = year_first - 1;
      year_last = last;
      week_through = week_before;
      continue;
    }
    int64_t reached = count.WorkingDay(week_through - remaining);
    int word = (last - year_first) >> 6;
    const int top = (last - year_first) & 63;
    uint64_t bits = tally.days[word] & (top == 63 ? ~uint64_t{0} : (uint64_t{2} << top) - 1);
    while (true) {
      while (bits == 0 && word > 0) bits = tally.days[--word];
      const int64_t regional_next =
          bits != 0 ? year_first + 64 * word + 63 - __builtin_clzll(bits) : INT64_MIN;
      const int64_t own_holiday = own != list_begin ? own[-1] : INT64_MIN;
      const int64_t next = std::max(regional_next, own_holiday);
      if (next < reached) break;
      if (next == regional_next) bits &= ~(uint64_t{1} << (next - year_first - 64 * word));
      if (next == own_holiday) --own;
      if (count.IsWorkingDay(next)) reached = count.PreviousWorkingDay(reached);
    }
    return SerialDayOf(static_cast<int32_t>(reached));
  }
}

}  // namespace kalendro
