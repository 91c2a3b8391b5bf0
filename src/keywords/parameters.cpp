#include "keywords/parameters.h"

namespace kalendro::parameters_detail {
namespace {

constexpr bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The items of a holiday list read so far: the days, in the order given.
struct HolidayItems {
  std::span<int32_t> room;
  size_t days = 0;
};

// An item that is neither a serial nor an ISO date. A region's code will
// be read here, and the public holidays it stands for kept beside the
// days (see Holidays); no region is known yet, so the item fails.
[[gnu::cold]] Fault ReadOtherHolidayItem(KeywordCall& call, std::string_view item,
                                         HolidayItems& /*items*/) {
  return call.FailArgument(Fault::kNotAHoliday, item);
}

// One item of a holiday list, added to `items`, or the failure.
Fault ReadHolidayItem(KeywordCall& call, std::string_view item, HolidayItems& items) {
  if (items.days == items.room.size()) [[unlikely]]
    return call.Fail(Fault::kTooManyHolidays);
  const Result<double> serial = ParseFloat(item, call.decimal_point());
  if (serial.ok()) {
    const Result<int32_t> day = DayNumberInYearRange(serial.value());
    if (!day.ok()) [[unlikely]]
      return call.FailArgument(Fault::kOutsideYears, item);
    items.room[items.days++] = day.value();
    return Fault::kNone;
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

Result<HolidaySet> HolidaysOfText(KeywordCall& call, std::string_view text) {
  HolidayItems items{call.holiday_scratch()};
  size_t at = 0;
  while (true) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    if (at == text.size()) break;
    const size_t start = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    const Fault fault =
        ReadHolidayItem(call, std::string_view(text.data() + start, at - start), items);
    if (Failed(fault)) [[unlikely]]
      return fault;
  }
  return SortedHolidays(items.room.first(items.days));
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
