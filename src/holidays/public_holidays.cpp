#include "holidays/public_holidays.h"

#include <algorithm>
#include <array>

#include "core/serial_date_time.h"
#include "holidays/easter.h"
#include "holidays/holiday_table.h"
#include "holidays/nth_weekday.h"
#include "text/words.h"

namespace kalendro {

using holiday_table::Countries;
using holiday_table::Country;
using holiday_table::Record;
using holiday_table::Rule;
using holiday_table::Shift;

namespace {

const Country& CountryOf(Region region) {
  return Countries()[region.country];
}

// Whether record `i` of the country holds in the region.
bool HoldsIn(const Country& country, size_t i, Region region) {
  const uint64_t mask = country.masks[i];
  const bool named = region.subdivision != 0 && (mask >> (region.subdivision - 1) & 1) != 0;
  if ((mask & holiday_table::kExceptMask) != 0) return !named;
  return mask == 0 || named;
}

// ---------------------------------------------------------------------
// The days of the rules.

constexpr int32_t FloorDiv(int32_t a, int32_t b) {
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// Japan's equinox days by the formula of the National Astronomical
// Observatory's almanacs: the day of March (September) is
//   floor(base + 0.242194 (y - 1980) - floor((y - 1980) / 4))
// with base 20.8357 (23.2588) for 1900 to 1979, 20.8431 (23.2488) for 1980
// to 2099 and 21.8510 (24.2488) from 2100; before 1980 the leap-year term
// is trunc((y - 1983) / 4). In millionths of a day, exactly.
int32_t EquinoxDay(uint16_t year, bool vernal) {
  const int32_t y = year;
  int32_t base;
  int32_t leaps;
  if (y < 1980) {
    base = vernal ? 20835700 : 23258800;
    leaps = (y - 1983) / 4;  // truncated, as the formula of those years has it
  } else {
    base = y < 2100 ? (vernal ? 20843100 : 23248800) : (vernal ? 21851000 : 24248800);
    leaps = FloorDiv(y - 1980, 4);
  }
  const int64_t millionths = int64_t{base} + int64_t{242194} * (y - 1980);
  const auto whole = static_cast<int32_t>(millionths >= 0 ? millionths / 1000000
                                                          : -((-millionths + 999999) / 1000000));
  return whole - leaps;
}

int32_t DayNumberOfSerial(SerialDay day) {
  return day.days + kEpochDayNumber;
}

// A year and its Easter Sundays, each computed at its first use.
struct YearFacts {
  uint16_t year;
  int32_t easter = 0;
  int32_t orthodox = 0;

  int32_t Easter() {
    if (easter == 0) easter = DayNumberOfDate(EasterDate(year));
    return easter;
  }
  int32_t OrthodoxEaster() {
    if (orthodox == 0) orthodox = DayNumberOfDate(OrthodoxEasterDate(year));
    return orthodox;
  }
};

// The day of the record's rule in the year, or 0 when it gives none.
int32_t RuleDay(const Record& r, YearFacts& facts) {
  const uint16_t year = facts.year;
  int32_t day = 0;
  switch (r.rule) {
    case Rule::kFixed:
      if (r.day > MonthLength(year, r.month)) return 0;
      day = DayNumberOfDate(CalendarDate{year, r.month, r.day});
      break;
    case Rule::kNthWeekday: {
      const Result<SerialDay> nth = NthWeekdayDate(year, r.month, r.weekday, r.day);
      if (!nth.ok()) return 0;
      day = DayNumberOfSerial(nth.value());
      break;
    }
    case Rule::kLastWeekday:
      day = DayNumberOfSerial(LastWeekdayDate(year, r.month, r.weekday));
      break;
    case Rule::kWeekdayOnOrAfter: {
      const int32_t from = DayNumberOfDate(CalendarDate{year, r.month, r.day});
      day = from + (r.weekday - WeekdayOfDayNumber(from) + 7) % 7;
      break;
    }
    case Rule::kEaster:
      day = facts.Easter();
      break;
    case Rule::kOrthodoxEaster:
      day = facts.OrthodoxEaster();
      break;
    case Rule::kVernalEquinox:
    case Rule::kAutumnalEquinox: {
      const int32_t of_month = EquinoxDay(year, r.rule == Rule::kVernalEquinox);
      day = DayNumberOfDate(CalendarDate{year, r.month, static_cast<uint16_t>(of_month)});
      break;
    }
    case Rule::kBridge:
      return 0;  // found from the other days, after them
  }
  if (r.or_day != 0) {
    const int32_t instead = DayNumberOfDate(CalendarDate{year, r.month, r.or_day});
    if (WeekdayOfDayNumber(instead) == r.or_weekday) day = instead;
  }
  day += r.offset;
  if (r.after_holy_week && day >= facts.Easter() - 7 && day < facts.Easter()) day += 7;
  return detail::InCalendar(day) ? day : 0;
}

// ---------------------------------------------------------------------
// A year's list, built in place.

struct Builder {
  HolidayYear& year;
  int32_t first;  // the year's first and last day numbers
  int32_t last;

  bool Has(int32_t day) const {
    for (const HolidayDay& d : year.holidays()) {
      if (d.day_number == day) return true;
    }
    return false;
  }
  void Add(int32_t day, size_t record, bool substitute) {
    if (year.count == kMaxHolidaysInYear) return;  // no table comes near (tested)
    year.days[year.count++] = HolidayDay{day, static_cast<uint16_t>(record), substitute};
  }
  // By day, then by record: an insertion sort, as the list is short and
  // mostly in order.
  void Sort() {
    for (size_t i = 1; i < year.count; ++i) {
      const HolidayDay moving = year.days[i];
      size_t j = i;
      for (; j > 0; --j) {
        const HolidayDay& before = year.days[j - 1];
        if (before.day_number < moving.day_number ||
            (before.day_number == moving.day_number && before.record < moving.record)) {
          break;
        }
        year.days[j] = before;
      }
      year.days[j] = moving;
    }
  }
};

bool InForce(const Record& r, uint16_t year) {
  return r.since <= year && year <= r.until && (!r.every_other_year || (year - r.since) % 2 == 0);
}

// The substitute day of a holiday on `day`, or 0 when it keeps its day.
int32_t ShiftedDay(Shift shift, int32_t day, const Builder& b) {
  const int weekday = WeekdayOfDayNumber(day);
  switch (shift) {
    case Shift::kNone:
      return 0;
    case Shift::kNearestWeekday:
      return weekday == 6 ? day - 1 : weekday == 7 ? day + 1 : 0;
    case Shift::kNextFreeWeekday: {
      if (weekday < 6) return 0;
      int32_t next = day + (8 - weekday);  // the Monday after
      while (b.Has(next) || WeekdayOfDayNumber(next) > 5) ++next;
      return next;
    }
    case Shift::kSundayNextFree: {
      if (weekday != 7) return 0;
      int32_t next = day + 1;
      while (b.Has(next)) ++next;
      return next;
    }
    case Shift::kSundayToMonday:
      return weekday == 7 && !b.Has(day + 1) ? day + 1 : 0;
    case Shift::kSundayToSaturday:
      return weekday == 7 ? day - 1 : 0;
  }
  return 0;
}

}  // namespace

void ComputeHolidayYear(Region region, uint16_t year, HolidayYear& out) noexcept {
  out.region = region;
  out.year = 0;
  out.count = 0;
  out.first_day = 1;
  out.last_day = 0;
  if (region.country >= Countries().size() || year < 1 || year > 9999) return;
  out.year = year;
  out.first_day = DayNumberOfDate(CalendarDate{year, 1, 1});
  out.last_day = DayNumberOfDate(CalendarDate{year, 12, 31});
  const Country& country = CountryOf(region);
  Builder b{out, DayNumberOfDate(CalendarDate{year, 1, 1}),
            DayNumberOfDate(CalendarDate{year, 12, 31})};
  const std::span<const Record> records = country.records;
  YearFacts facts{year};
  YearFacts next_year{static_cast<uint16_t>(year + 1)};

  // The days of the rules; and, of the next year, the January days that a
  // substitute can bring back into this one (1 January on a Saturday is
  // observed on 31 December).
  // The passes below run only where a record of the region needs them.
  bool shifts = false;
  size_t bridge = records.size();
  for (size_t i = 0; i < records.size(); ++i) {
    const Record& r = records[i];
    if (!HoldsIn(country, i, region)) continue;
    if (r.rule == Rule::kBridge) {
      if (InForce(r, year)) bridge = i;
      continue;
    }
    shifts = shifts || r.shift != Shift::kNone;
    if (InForce(r, year)) {
      const int32_t day = RuleDay(r, facts);
      if (day != 0) b.Add(day, i, false);
    }
    if (r.shift == Shift::kNearestWeekday && r.rule == Rule::kFixed && r.month == 1 &&
        year < 9999 && InForce(r, static_cast<uint16_t>(year + 1))) {
      const int32_t day = RuleDay(r, next_year);
      if (day != 0) b.Add(day, i, false);
    }
  }
  b.Sort();

  // Substitute days, in the order of the days, so that a substitute finds
  // those before it taken (Christmas Day on a Saturday takes the Monday,
  // Boxing Day the Tuesday).
  const size_t actual = shifts ? out.count : 0;
  for (size_t k = 0; k < actual; ++k) {
    const HolidayDay holiday = out.days[k];
    const Record& r = records[holiday.record];
    if (r.shift == Shift::kNone || holiday.day_number < r.shift_from) continue;
    const int32_t moved = ShiftedDay(r.shift, holiday.day_number, b);
    if (moved == 0) continue;
    if (r.moves) {
      out.days[k].day_number = moved;
    } else {
      b.Add(moved, holiday.record, true);
    }
  }

  // Days between two holidays that a law makes holidays (Japan's
  // citizens' holiday): a day that is neither a holiday nor a Sunday, with a
  // holiday (not a substitute day) on each side.
  if (bridge < records.size()) {
    const size_t known = out.count;
    for (size_t k = 0; k < known; ++k) {
      const HolidayDay& before = out.days[k];
      if (before.substitute) continue;
      const int32_t day = before.day_number + 1;
      if (b.Has(day) || WeekdayOfDayNumber(day) == 7) continue;
      for (size_t m = 0; m < known; ++m) {
        if (out.days[m].day_number == day + 1 && !out.days[m].substitute) {
          b.Add(day, bridge, false);
          break;
        }
      }
    }
  }
  if (shifts || bridge < records.size()) b.Sort();

  // Only this year's days stay; of a record that gives only a substitute
  // day, only that day; and no day on a weekday its record excludes.
  size_t kept = 0;
  for (size_t k = 0; k < out.count; ++k) {
    const HolidayDay& d = out.days[k];
    if (records[d.record].observed_only && !d.substitute) continue;
    if (!d.substitute && (records[d.record].not_on >> WeekdayOfDayNumber(d.day_number)) & 1u) {
      continue;
    }
    if (d.day_number >= b.first && d.day_number <= b.last) {
      out.days[kept++] = out.days[k];
    }
  }
  out.count = static_cast<uint8_t>(kept);
}

const HolidayYear& HolidayYears::ComputedForDay(Region region, int32_t day_number) noexcept {
  return Computed(region, DateOfDayNumber(day_number).year);
}

const HolidayYear& HolidayYears::Computed(Region region, uint16_t year) noexcept {
  HolidayYear& slot = slots_[next_];
  next_ = static_cast<uint8_t>((next_ + 1) % kSlots);
  ComputeHolidayYear(region, year, slot);
  return slot;
}

Result<Region> FindRegion(std::string_view code) noexcept {
  return FindPackedRegion(PackedRegionText(code));
}

Result<Region> FindPackedRegion(uint64_t packed) noexcept {
  if (packed == 0) return Fault::kUnknownRegion;
  const std::span<const holiday_table::RegionEntry> regions = holiday_table::RegionsByWord();
  const auto found = std::lower_bound(
      regions.begin(), regions.end(), packed,
      [](const holiday_table::RegionEntry& entry, uint64_t p) { return entry.packed < p; });
  if (found == regions.end() || found->packed != packed) return Fault::kUnknownRegion;
  return Region{found->country, found->subdivision};
}

size_t RegionCode(Region region, char* out) noexcept {
  const Country& country = CountryOf(region);
  size_t n = 0;
  for (const char c : country.code) out[n++] = c;
  if (region.subdivision != 0) {
    out[n++] = '-';
    for (const char c : country.subdivisions[region.subdivision - 1].code) out[n++] = c;
  }
  return n;
}

size_t RegionCount() noexcept {
  return holiday_table::RegionsByCode().size();
}

Region RegionAt(size_t index) noexcept {
  const holiday_table::RegionEntry& entry = holiday_table::RegionsByCode()[index];
  return Region{entry.country, entry.subdivision};
}

std::string_view RegionLanguage(Region region) noexcept {
  const Country& country = CountryOf(region);
  const size_t which =
      region.subdivision == 0 ? 0 : country.subdivisions[region.subdivision - 1].language;
  // The which-th tag of the blank-separated list.
  size_t start = 0;
  for (size_t k = 0; k < which; ++k) start = country.languages.find(' ', start) + 1;
  size_t end = country.languages.find(' ', start);
  if (end == std::string_view::npos) end = country.languages.size();
  return std::string_view(country.languages.data() + start, end - start);
}

size_t SuggestRegions(std::string_view text, std::span<std::string_view> out) noexcept {
  if (text.empty() || text.size() > 16 || out.empty()) return 0;
  // Ranked by distance, the codes of the text's country (its first two
  // letters) counted one nearer; the table's order among equals.
  const size_t allowed = text.size() < 4 ? 1 : 2;
  size_t count = 0;
  size_t ranks[16];
  const size_t room = std::min<size_t>(out.size(), 16);
  for (const holiday_table::RegionEntry& entry : holiday_table::RegionsByCode()) {
    const std::string_view code = entry.text();
    size_t distance = EditDistance(text, code);  // the text in any case
    const bool same_country =
        text.size() >= 2 && UpperAscii(text[0]) == code[0] && UpperAscii(text[1]) == code[1];
    if (same_country && distance > 0) --distance;
    if (distance > allowed) continue;
    size_t at = count;
    while (at > 0 && ranks[at - 1] > distance) --at;
    if (at >= room) continue;
    const size_t last = std::min(count, room - 1);
    for (size_t m = last; m > at; --m) {
      out[m] = out[m - 1];
      ranks[m] = ranks[m - 1];
    }
    out[at] = code;
    ranks[at] = distance;
    if (count < room) ++count;
  }
  return count;
}

bool IsPublicHoliday(Region region, int32_t day_number, HolidayYears& years) noexcept {
  const std::span<const HolidayDay> days = years.OfDay(region, day_number).holidays();
  size_t low = 0;
  size_t high = days.size();
  while (low < high) {
    const size_t mid = (low + high) / 2;
    if (days[mid].day_number < day_number) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return low < days.size() && days[low].day_number == day_number;
}

namespace {

// The which-th of the names split by '|', or the first when there are
// fewer.
std::string_view NamePart(std::string_view names, size_t which) {
  const auto part_from = [&](size_t start) {
    const size_t bar = names.find('|', start);
    const size_t end = bar == std::string_view::npos ? names.size() : bar;
    return std::string_view(names.data() + start, end - start);
  };
  size_t start = 0;
  for (size_t k = 0; k < which; ++k) {
    const size_t bar = names.find('|', start);
    if (bar == std::string_view::npos) return part_from(0);
    start = bar + 1;
  }
  return part_from(start);
}

// The region's language among its country's: the subdivision's, or the
// country's first.
size_t LanguageIndex(const Country& country, Region region) {
  return region.subdivision == 0 ? 0 : country.subdivisions[region.subdivision - 1].language;
}

// The name of the record in the language: the English one, or the local
// one of the region's language.
std::string_view NameOf(const Country& country, const Record& r, Region region,
                        HolidayLanguage language) {
  if (language == HolidayLanguage::kEnglish) return r.english;
  return NamePart(r.local, LanguageIndex(country, region));
}

}  // namespace

Result<size_t> HolidayNames(Region region, int32_t day_number, HolidayLanguage language,
                            HolidayYears& years, char* out, size_t capacity) noexcept {
  const auto year = static_cast<uint16_t>(DateOfDayNumber(day_number).year);
  const Country& country = CountryOf(region);
  size_t n = 0;
  bool failed = false;
  const auto put = [&](std::string_view text) {
    if (text.size() > capacity - n) {
      failed = true;
      return;
    }
    for (const char c : text) out[n++] = c;
  };
  bool first = true;
  std::string_view previous;  // a name given twice on one day is written once
  for (const HolidayDay& d : years.Of(region, year).holidays()) {
    if (d.day_number != day_number) continue;
    const Record& r = country.records[d.record];
    if (!d.substitute && NameOf(country, r, region, language) == previous) continue;
    if (!d.substitute) previous = NameOf(country, r, region, language);
    if (!first) put("; ");
    first = false;
    // A substitute day: the holiday's name and the country's suffix, or
    // the country's name of such days.
    const std::string_view substitute =
        language == HolidayLanguage::kEnglish
            ? country.substitute_english
            : NamePart(country.substitute_local, LanguageIndex(country, region));
    if (d.substitute && country.naming == holiday_table::SubstituteNaming::kOwnName) {
      put(substitute);
    } else {
      put(NameOf(country, r, region, language));
      if (d.substitute) put(substitute);
    }
  }
  if (failed) return Fault::kTextTooLong;
  return n;
}

Result<int32_t> NextPublicHoliday(Region region, int32_t day_number, HolidayYears& years) noexcept {
  uint16_t year = DateOfDayNumber(day_number).year;
  for (;; ++year) {
    for (const HolidayDay& d : years.Of(region, year).holidays()) {
      if (d.day_number > day_number) return d.day_number;
    }
    if (year == 9999) return Fault::kDayReachedOutside;
  }
}

int WorkingDayHolidays(Region region, uint16_t year, HolidayYears& years) noexcept {
  int count = 0;
  int32_t previous = 0;
  for (const HolidayDay& d : years.Of(region, year).holidays()) {
    if (d.day_number != previous && WeekdayOfDayNumber(d.day_number) <= 5) ++count;
    previous = d.day_number;
  }
  return count;
}

size_t HolidaysOfRegionInYear(Region region, uint16_t year, HolidayYears& years,
                              std::span<int32_t> out) noexcept {
  size_t n = 0;
  int32_t previous = 0;
  for (const HolidayDay& d : years.Of(region, year).holidays()) {
    if (d.day_number == previous || n == out.size()) continue;
    out[n++] = d.day_number;
    previous = d.day_number;
  }
  return n;
}

}  // namespace kalendro
