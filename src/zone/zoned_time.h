// Serials in named zones: a GMT moment's wall time, offset, abbreviation
// and daylight flag in a zone, and the GMT moment of a wall time.
//
// A serial stands for its moment rounded to the millisecond, as DECODEDT
// reads it, and must lie in the years 1 to 9999; so must every answer
// (else Fault::kOutsideYears). Offsets are whole seconds east of GMT, and
// the millisecond of a moment rides along unchanged. Wall times that occur
// twice or never are resolved as the Disambiguation says (zone_rules.h).
//
// In Europe/Berlin:
//   ZoneWallTime(46018.5 (2025-12-27 12:00 GMT))   -> 46018.5416666667 (13:00)
//   ZoneOffsetAt(46018.5)                          -> 3600
//   GmtOfWallTime(46110.1041666667 (2026-03-29 02:30), kCompatible)
//       -> 46110.0625 (01:30 GMT, which is 03:30 summer time)
//   GmtOfWallTime(46110.1041666667, kReject)      -> Fault::kWallTimeSkipped
//   ZonedIsoText(ZonedWallTimeAt(46018.5))         -> "2025-12-27T13:00:00+01:00"
//   ZonedIsoText of an offset of 3208 seconds      -> "...+00:53:28"
#ifndef KALENDRO_ZONE_ZONED_TIME_H_
#define KALENDRO_ZONE_ZONED_TIME_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/result.h"
#include "core/serial_date_time.h"
#include "zone/zone_rules.h"

namespace kalendro {

// The wall time of the GMT moment, in the zone.
Result<SerialDateTime> ZoneWallTime(SerialDateTime gmt, const ZoneRules& zone) noexcept;
// The GMT moment of the wall time in the zone.
Result<SerialDateTime> GmtOfWallTime(SerialDateTime wall, const ZoneRules& zone,
                                     Disambiguation how) noexcept;
// The wall time in `to` of the wall time in `from`.
Result<SerialDateTime> WallTimeInZone(SerialDateTime wall, const ZoneRules& from,
                                      const ZoneRules& to, Disambiguation how) noexcept;

// The zone's state at the GMT moment, and its parts.
Result<ZoneState> ZoneStateAt(SerialDateTime gmt, const ZoneRules& zone) noexcept;
Result<int32_t> ZoneOffsetAt(SerialDateTime gmt, const ZoneRules& zone) noexcept;
Result<std::string_view> ZoneAbbreviationAt(SerialDateTime gmt, const ZoneRules& zone) noexcept;
Result<bool> ZoneDaylightAt(SerialDateTime gmt, const ZoneRules& zone) noexcept;

// A wall time with the offset it has.
struct ZonedWallTime {
  DayStamp wall;
  int32_t offset = 0;
};
Result<ZonedWallTime> ZonedWallTimeAt(SerialDateTime gmt, const ZoneRules& zone) noexcept;

// The longest text ZonedIsoText writes.
inline constexpr size_t kZonedIsoTextMax = 32;

// The wall time as ISO 8601 with its offset: the date, "T", the time to
// the second and its milliseconds when they are not 0 (as DT2ISO writes
// them), and the offset as +hh:mm, with :ss when its seconds are not 0
// ("+00:00" for GMT). Returns the end of what was written.
//
//   {2026-12-25 08:00, 3600}     -> "2026-12-25T08:00:00+01:00"
//   {2026-12-25 08:00:00.250, -18000} -> "2026-12-25T08:00:00.250-05:00"
//   {1890-01-01 00:53:28, 3208}  -> "1890-01-01T00:53:28+00:53:28"
char* ZonedIsoText(ZonedWallTime time, char* out) noexcept;

}  // namespace kalendro

#endif  // KALENDRO_ZONE_ZONED_TIME_H_
