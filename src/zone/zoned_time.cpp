/*
 * Converts between GMT and zone wall times by turning a serial into a day stamp, asking the zone's
 * rules for an offset, and moving the stamp by that many seconds. The rules are asked in whole
 * seconds since 1970, while the shift is applied to the stamp, so the milliseconds pass through
 * without entering the lookup. A fault from any step is handed back unchanged. The functions keep
 * no state between calls; ZonedWallTimeAt supplies the pair that ZonedIsoText writes as text.
 */
#include "zone/zoned_time.h"

#include "core/iso_text.h"

namespace kalendro {
namespace {

// 1 January 1970 as a day number (1 January of year 1 is day 1).
constexpr int64_t kUnixEpochDayNumber = 719163;
constexpr int64_t kSecondsPerDay = 86400;

static_assert(kUnixEpochDayNumber - kEpochDayNumber == 25569, "the Unix epoch's serial");

// Needs a value below 100: at 100 the first character would be '0' + 10, a colon. Returns the
// position after the two digits so that calls can be chained.
char* TwoDigits(uint32_t value, char* out) {
  *out++ = static_cast<char>('0' + value / 10);
  *out++ = static_cast<char>('0' + value % 10);
  return out;
}

}  // namespace

namespace {

// The whole seconds since 1970 of a stamp.
constexpr int64_t SecondsOfStamp(DayStamp stamp) noexcept {
  // The millisecond of the day is not negative, so dropping the fraction rounds down before 1970
  // too: 1969-12-31 23:59:59.500 gives -86400 + 86399 = -1.
  return (stamp.day_number - kUnixEpochDayNumber) * kSecondsPerDay +
         stamp.millisecond_of_day / 1000;
}

// The stamp moved by `seconds` (less than two days either way, as zone
// offsets are); Fault::kOutsideYears when it leaves the calendar. No
// division: the day moves by at most two.
Result<DayStamp> ShiftedStamp(DayStamp stamp, int64_t seconds) noexcept {
  // Widened to 64 bits because a shift of two days on top of a full day would leave too little to
  // spare for sign and range. 23:30 moved by 3600 gives 84600000 + 3600000 = 88200000, which the
  // second loop turns into 1800000, 00:30 on the next day.
  int64_t millisecond = int64_t{stamp.millisecond_of_day} + seconds * 1000;
  int32_t day_number = stamp.day_number;
  while (millisecond < 0) {
    millisecond += kMillisecondsPerDay;
    --day_number;
  }
  while (millisecond >= kMillisecondsPerDay) {
    millisecond -= kMillisecondsPerDay;
    ++day_number;
  }
  // Checked after the carry, since a shift across midnight can push the first or last day of the
  // calendar out of it.
  if (day_number < 1 || day_number > kLastDayNumber) [[unlikely]]
    return Fault::kOutsideYears;
  return DayStamp{day_number, static_cast<uint32_t>(millisecond)};
}

// Takes a Result rather than a stamp so that callers can pass a shift straight in, with its fault
// still intact.
Result<SerialDateTime> SerialOfStamp(Result<DayStamp> stamp) noexcept {
  if (!stamp.ok()) [[unlikely]]
    return stamp.fault();
  return FromDayStamp(stamp.value());
}

}  // namespace

Result<SerialDateTime> ZoneWallTime(SerialDateTime gmt, const ZoneRules& zone) noexcept {
  const Result<DayStamp> stamp = ToDayStampInYearRange(gmt);
  if (!stamp.ok()) [[unlikely]]
    return stamp.fault();
  const int32_t offset = zone.StateAt(SecondsOfStamp(stamp.value())).offset;
  return SerialOfStamp(ShiftedStamp(stamp.value(), offset));
}

namespace {

// The GMT stamp of a wall time's stamp in the zone.
Result<DayStamp> GmtStampOfWallTime(DayStamp wall, const ZoneRules& zone,
                                    Disambiguation how) noexcept {
  // The rules work on whole seconds, so the difference of the two counts below is a pure offset.
  // For 02:00 local at an offset of 3600 it is -3600, and the wall stamp moves back to 01:00 with
  // its milliseconds untouched.
  const int64_t local = SecondsOfStamp(wall);
  const Result<int64_t> utc = zone.UtcOfLocal(local, how);
  if (!utc.ok()) [[unlikely]]
    return utc.fault();
  return ShiftedStamp(wall, utc.value() - local);
}

}  // namespace

Result<SerialDateTime> GmtOfWallTime(SerialDateTime wall, const ZoneRules& zone,
                                     Disambiguation how) noexcept {
  const Result<DayStamp> stamp = ToDayStampInYearRange(wall);
  if (!stamp.ok()) [[unlikely]]
    return stamp.fault();
  return SerialOfStamp(GmtStampOfWallTime(stamp.value(), zone, how));
}

Result<SerialDateTime> WallTimeInZone(SerialDateTime wall, const ZoneRules& from,
                                      const ZoneRules& to, Disambiguation how) noexcept {
  const Result<DayStamp> stamp = ToDayStampInYearRange(wall);
  if (!stamp.ok()) [[unlikely]]
    return stamp.fault();
  // The GMT moment may lie just outside the calendar while the answer is
  // inside it: the shift goes from the wall time in one step.
  const int64_t local = SecondsOfStamp(stamp.value());
  const Result<int64_t> utc = from.UtcOfLocal(local, how);
  if (!utc.ok()) [[unlikely]]
    return utc.fault();
  // The target offset is looked up at the GMT moment, not at the source wall time. From an offset
  // of -18000 to one of 3600, the shift is 18000 + 3600 = 21600 seconds, so 08:00 becomes 14:00.
  const int32_t offset = to.StateAt(utc.value()).offset;
  return SerialOfStamp(ShiftedStamp(stamp.value(), utc.value() - local + offset));
}

Result<ZoneState> ZoneStateAt(SerialDateTime gmt, const ZoneRules& zone) noexcept {
  const Result<DayStamp> stamp = ToDayStampInYearRange(gmt);
  if (!stamp.ok()) [[unlikely]]
    return stamp.fault();
  return zone.StateAt(SecondsOfStamp(stamp.value()));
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
  // A string_view owns no characters: whoever keeps it must keep the storage behind it alive.
  return state.value().abbreviation;
}

Result<bool> ZoneDaylightAt(SerialDateTime gmt, const ZoneRules& zone) noexcept {
  const Result<ZoneState> state = ZoneStateAt(gmt, zone);
  if (!state.ok()) [[unlikely]]
    return state.fault();
  return state.value().is_dst;
}

Result<ZonedWallTime> ZonedWallTimeAt(SerialDateTime gmt, const ZoneRules& zone) noexcept {
  const Result<DayStamp> stamp = ToDayStampInYearRange(gmt);
  if (!stamp.ok()) [[unlikely]]
    return stamp.fault();
  const int32_t offset = zone.StateAt(SecondsOfStamp(stamp.value())).offset;
  const Result<DayStamp> wall = ShiftedStamp(stamp.value(), offset);
  if (!wall.ok()) [[unlikely]]
    return wall.fault();
  return ZonedWallTime{wall.value(), offset};
}

char* ZonedIsoText(ZonedWallTime time, char* out) noexcept {
  out = IsoDateTimeText(time.wall, IsoTextForm::kSeconds, out);
  *out++ = time.offset < 0 ? '-' : '+';
  // Negating in unsigned arithmetic is defined even for the lowest int32_t, where a signed
  // negation would overflow.
  const uint32_t magnitude = time.offset < 0 ? 0u - static_cast<uint32_t>(time.offset)
                                             : static_cast<uint32_t>(time.offset);
  // The remainder by 100 holds the hours to the two digits TwoDigits can write. An offset of 3208
  // splits into 0 hours, 53 minutes and 28 seconds.
  out = TwoDigits(magnitude / 3600 % 100, out);
  *out++ = ':';
  out = TwoDigits(magnitude / 60 % 60, out);
  if (magnitude % 60 != 0) {
    *out++ = ':';
    out = TwoDigits(magnitude % 60, out);
  }
  // No terminating NUL is added after the offset; the returned end gives the length.
  return out;
}

}  // namespace kalendro
