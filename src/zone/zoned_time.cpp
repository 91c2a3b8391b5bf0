#include "zone/zoned_time.h"

#include "core/iso_text.h"

namespace kalendro {
namespace {

// 1 January 1970 as a day number (1 January of year 1 is day 1).
constexpr int64_t kUnixEpochDayNumber = 719163;
constexpr int64_t kSecondsPerDay = 86400;

static_assert(kUnixEpochDayNumber - kEpochDayNumber == 25569, "the Unix epoch's serial");

char* TwoDigits(uint32_t value, char* out) {
  *out++ = static_cast<char>('0' + value / 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

}  // namespace

Result<SplitSeconds> SecondsOfSerial(SerialDateTime x) noexcept {
  const Result<DayStamp> stamp = ToDayStampInYearRange(x);
  if (!stamp.ok()) [[unlikely]]
    return stamp.fault();
  const DayStamp s = stamp.value();
  return SplitSeconds{
      (s.day_number - kUnixEpochDayNumber) * kSecondsPerDay + s.millisecond_of_day / 1000,
      s.millisecond_of_day % 1000};
}

namespace {

// The stamp of a moment, which may lie outside the calendar.
Result<DayStamp> StampOfSeconds(SplitSeconds moment) noexcept {
  // Floor division: the day of a moment before 1970 is the one it falls in.
  int64_t days = moment.seconds / kSecondsPerDay;
  int64_t second_of_day = moment.seconds % kSecondsPerDay;
  if (second_of_day < 0) {
    second_of_day += kSecondsPerDay;
    --days;
  }
  const int64_t day_number = days + kUnixEpochDayNumber;
  if (day_number < 1 || day_number > kLastDayNumber) [[unlikely]]
    return Fault::kOutsideYears;
  return DayStamp{static_cast<int32_t>(day_number),
                  static_cast<uint32_t>(second_of_day * 1000 + moment.millisecond)};
}

}  // namespace

Result<SerialDateTime> SerialOfSeconds(SplitSeconds moment) noexcept {
  const Result<DayStamp> stamp = StampOfSeconds(moment);
  if (!stamp.ok()) [[unlikely]]
    return stamp.fault();
  return FromDayStamp(stamp.value());
}

Result<SerialDateTime> ZoneWallTime(SerialDateTime gmt, const ZoneRules& zone) noexcept {
  const Result<SplitSeconds> moment = SecondsOfSerial(gmt);
  if (!moment.ok()) [[unlikely]]
    return moment.fault();
  const SplitSeconds m = moment.value();
  return SerialOfSeconds({m.seconds + zone.StateAt(m.seconds).offset, m.millisecond});
}

Result<SerialDateTime> GmtOfWallTime(SerialDateTime wall, const ZoneRules& zone,
                                     Disambiguation how) noexcept {
  const Result<SplitSeconds> local = SecondsOfSerial(wall);
  if (!local.ok()) [[unlikely]]
    return local.fault();
  const Result<int64_t> utc = zone.UtcOfLocal(local.value().seconds, how);
  if (!utc.ok()) [[unlikely]]
    return utc.fault();
  return SerialOfSeconds({utc.value(), local.value().millisecond});
}

Result<SerialDateTime> WallTimeInZone(SerialDateTime wall, const ZoneRules& from,
                                      const ZoneRules& to, Disambiguation how) noexcept {
  const Result<SplitSeconds> local = SecondsOfSerial(wall);
  if (!local.ok()) [[unlikely]]
    return local.fault();
  const Result<int64_t> utc = from.UtcOfLocal(local.value().seconds, how);
  if (!utc.ok()) [[unlikely]]
    return utc.fault();
  const int64_t u = utc.value();
  return SerialOfSeconds({u + to.StateAt(u).offset, local.value().millisecond});
}

Result<ZoneState> ZoneStateAt(SerialDateTime gmt, const ZoneRules& zone) noexcept {
  const Result<SplitSeconds> moment = SecondsOfSerial(gmt);
  if (!moment.ok()) [[unlikely]]
    return moment.fault();
  return zone.StateAt(moment.value().seconds);
}

Result<int32_t> ZoneOffsetAt(SerialDateTime gmt, const ZoneRules& zone) noexcept {
  const Result<ZoneState> state = ZoneStateAt(gmt, zone);
  if (!state.ok()) [[unlikely]]
    return state.fault();
  return state.value().offset;
}

Result<std::string_view> ZoneAbbreviationAt(SerialDateTime gmt, const ZoneRules& zone) noexcept {
  const Result<ZoneState> state = ZoneStateAt(gmt, zone);
  if (!state.ok()) [[unlikely]]
    return state.fault();
  return state.value().abbreviation;
}

Result<bool> ZoneDaylightAt(SerialDateTime gmt, const ZoneRules& zone) noexcept {
  const Result<ZoneState> state = ZoneStateAt(gmt, zone);
  if (!state.ok()) [[unlikely]]
    return state.fault();
  return state.value().is_dst;
}

Result<ZonedWallTime> ZonedWallTimeAt(SerialDateTime gmt, const ZoneRules& zone) noexcept {
  const Result<SplitSeconds> moment = SecondsOfSerial(gmt);
  if (!moment.ok()) [[unlikely]]
    return moment.fault();
  const SplitSeconds m = moment.value();
  const int32_t offset = zone.StateAt(m.seconds).offset;
  const Result<DayStamp> wall = StampOfSeconds({m.seconds + offset, m.millisecond});
  if (!wall.ok()) [[unlikely]]
    return wall.fault();
  return ZonedWallTime{wall.value(), offset};
}

char* ZonedIsoText(ZonedWallTime time, char* out) noexcept {
  out = IsoDateTimeText(time.wall, IsoTextForm::kSeconds, out);
  *out++ = time.offset < 0 ? '-' : '+';
  const uint32_t magnitude = time.offset < 0 ? 0u - static_cast<uint32_t>(time.offset)
                                             : static_cast<uint32_t>(time.offset);
  out = TwoDigits(magnitude / 3600 % 100, out);
  *out++ = ':';
  out = TwoDigits(magnitude / 60 % 60, out);
  if (magnitude % 60 != 0) {
    *out++ = ':';
    out = TwoDigits(magnitude % 60, out);
  }
  return out;
}

}  // namespace kalendro
