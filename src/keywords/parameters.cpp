#include "keywords/parameters.h"

namespace kalendro::parameters_detail {
namespace {

constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The items of a holiday list read so far: the days, in the order given,
// and the regions (in the call's room, emptied when the list is read).
struct HolidayItems {
  std::span<int32_t> room;
  size_t days = 0;
  RegionList& regions;
};

constexpr bool IsAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
constexpr bool IsAsciiAlphanumeric(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9');
}

// Whether an item is written as an ISO 3166 code is: two letters, and
// perhaps '-' and one to three letters or digits ("DE", "de-by", "AT-9").
constexpr bool LooksLikeRegionCode(std::string_view item) {
  if (item.size() < 2 || !IsAsciiLetter(item[0]) || !IsAsciiLetter(item[1])) return false;
  if (item.size() == 2) return true;
  if (item.size() < 4 || item.size() > 6 || item[2] != '-') return false;
  for (size_t i = 3; i < item.size(); ++i) {
    if (!IsAsciiAlphanumeric(item[i])) return false;
  }
  return true;
}
static_assert(LooksLikeRegionCode("DE") && LooksLikeRegionCode("gb-sct") &&
              LooksLikeRegionCode("AT-9") && !LooksLikeRegionCode("Christmas") &&
              !LooksLikeRegionCode("D") && !LooksLikeRegionCode("DE-") &&
              !LooksLikeRegionCode("2026-W52-5"));

// An item that is neither a serial nor an ISO date: a region's code,
// whose public holidays the list then holds, or the failure. An item
// written as a code is fails as an unknown region, with the nearest codes
// named; any other as no holiday.
Fault ReadOtherHolidayItem(KeywordCall& call, std::string_view item, HolidayItems& items) {
  const Result<Region> region = call.holiday_years().FindRegion(item);
  if (!region.ok()) [[unlikely]] {
    if (LooksLikeRegionCode(item)) return call.FailRegion(item);
    return call.FailArgument(Fault::kNotAHoliday, item);
  }
  if (!items.regions.Add(region.value())) [[unlikely]]
    return call.Fail(Fault::kTooManyHolidays);
  return Fault::kNone;
}

// The day of a serial item added to `items`, or the failure.
[[gnu::always_inline]] inline Fault AddSerialItem(KeywordCall& call, std::string_view item,
                                                  double serial, HolidayItems& items) {
  const Result<int32_t> day = DayNumberInYearRange(serial);
  if (!day.ok()) [[unlikely]]
    return call.FailArgument(Fault::kOutsideYears, item);
  items.room[items.days++] = day.value();
  return Fault::kNone;
}

// An item that is not plain digits, added to `items`, or the failure;
// `no_number` when the item cannot be a number (digits, then '-').
Fault ReadHolidayItem(KeywordCall& call, std::string_view item, bool no_number,
                      HolidayItems& items) {
  if (!no_number) {
    const Result<double> serial = ParseFloat(item, call.decimal_point());
    if (serial.ok()) return AddSerialItem(call, item, serial.value(), items);
  }
  IsoMoment moment;
  if (ParseIsoDateTime(item, &moment) && !moment.has_time) {
    items.room[items.days++] = moment.stamp.day_number;
    return Fault::kNone;
  }
  return ReadOtherHolidayItem(call, item, items);
}

}  // namespace

Result<WorkingWeek> WeekendOfText(KeywordCall& call, std::string_view text) {
  Result<WorkingWeek> week = Fault::kNotAWeekend;
  if (text.size() == 7) {
    uint8_t days_off = 0;
    bool flags = true;
    for (size_t i = 0; i < 7; ++i) {
      flags = flags && (text[i] == '0' || text[i] == '1');
      days_off |= static_cast<uint8_t>((text[i] == '1' ? 1u : 0u) << i);
    }
    if (flags) week = WeekendOfDays(days_off);
  } else if (text.size() <= 2 && text[0] >= '1' && text[0] <= '9' &&
             (text.size() == 1 || (text[1] >= '0' && text[1] <= '9'))) {
    // A code in plain decimal digits, with no zero before it.
    week = WeekendOfCode(text.size() == 1 ? text[0] - '0' : (text[0] - '0') * 10 + text[1] - '0');
  }
  if (!week.ok()) [[unlikely]]
    return call.FailArgument(week.fault(), text);
  return week;
}

Result<HolidayList> HolidaysOfText(KeywordCall& call, std::string_view text) {
  RegionList& regions = call.holiday_regions();
  regions.count = 0;
  HolidayItems items{call.holiday_scratch(), 0, regions};
  const char* at = text.data();
  const char* const end = at + text.size();
  while (true) {
    while (at != end && IsBlank(*at)) ++at;
    if (at == end) break;
    // The usual item, a whole-day serial of plain digits, is read in the
    // pass that finds its end, as ParseFloat would read it; nine digits
    // cannot overflow 32 bits.
    const char* const start = at;
    uint32_t value = 0;
    uint32_t digit;
    while (at != end &&
           (digit = static_cast<uint32_t>(static_cast<unsigned char>(*at)) - '0') <= 9) {
      value = value * 10 + digit;
      ++at;
    }
    const bool digits = at == end || IsBlank(*at);
    // A '-' after digits, as in every ISO date, makes no number: the
    // number's reading, which would decline it, is spared.
    const bool no_number = at != start && at != end && *at == '-';
    while (at != end && !IsBlank(*at)) ++at;
    const std::string_view item(start, static_cast<size_t>(at - start));
    if (items.days == items.room.size()) [[unlikely]]
      return call.Fail(Fault::kTooManyHolidays);
    const Fault fault = digits && item.size() <= 9
                            ? AddSerialItem(call, item, static_cast<double>(value), items)
                            : ReadHolidayItem(call, item, no_number, items);
    if (Failed(fault)) [[unlikely]]
      return fault;
  }
  return HolidayList{SortedHolidays(items.room.first(items.days)), &regions,
                     &call.holiday_tallies()};
}

Result<const ZoneRules*> PosixZoneRules(KeywordCall& call, std::string_view text, size_t slot) {
  const Result<ZoneRules> rule = ZoneRulesFromPosixRule(text);
  if (!rule.ok()) return call.FailZone(text);
  ZoneRules* const rules = call.zone_scratch(slot);
  *rules = rule.value();
  return rules;
}

Result<std::string_view> Utf8OfHostArgument(KeywordCall& call, std::string_view text, size_t slot) {
  const std::span<char> room = call.text_scratch(slot);
  const Result<size_t> length = call.platform().Utf8OfHostText(text, room.data(), room.size() - 1);
  if (!length.ok()) return call.FailArgument(length.fault(), text);
  return std::string_view(room.data(), length.value());
}

}  // namespace kalendro::parameters_detail
