#include "zone/time_zone.h"

#include <cstring>

#include "text/number_writing.h"

namespace kalendro {
namespace {

// Bias plus one of the further offsets, as the record's signed 32-bit
// arithmetic gives it: a sum beyond 32 bits (no real zone comes near)
// wraps instead of overflowing.
int32_t Sum(int32_t bias, int32_t further) {
  return Low32(static_cast<int64_t>(bias) + further);
}

Result<SerialDateTime> Shift(SerialDateTime moment, int32_t bias, int sign) {
  const Extended offset = static_cast<Extended>(bias) * kMinuteToDay;
  const Extended moved =
      sign > 0 ? static_cast<Extended>(moment) + offset : static_cast<Extended>(moment) - offset;
  return StoreDouble(moved);
}

}  // namespace

int32_t BaseBias(const TimeZoneRecord& zone) {
  return zone.period == ZonePeriod::kInvalid ? 0 : zone.bias;
}

int32_t BiasWithDaylight(const TimeZoneRecord& zone) {
  switch (zone.period) {
    case ZonePeriod::kInvalid:
      return 0;
    case ZonePeriod::kDaylight:
      return Sum(zone.bias, zone.daylight_bias);
    case ZonePeriod::kStandard:
    case ZonePeriod::kUnknown:
      break;
  }
  return zone.bias;
}

int32_t EffectiveBias(const TimeZoneRecord& zone) {
  switch (zone.period) {
    case ZonePeriod::kInvalid:
      return 0;
    case ZonePeriod::kDaylight:
      return Sum(zone.bias, zone.daylight_bias);
    case ZonePeriod::kStandard:
      return Sum(zone.bias, zone.standard_bias);
    case ZonePeriod::kUnknown:
      break;
  }
  return zone.bias;
}

Result<SerialDateTime> LocalToGmt(SerialDateTime moment, int32_t effective_bias) {
  return Shift(moment, effective_bias, +1);
}

Result<SerialDateTime> GmtToLocal(SerialDateTime moment, int32_t effective_bias) {
  return Shift(moment, effective_bias, -1);
}

Result<SerialDateTime> ConvertWithZone(SerialDateTime moment, ZoneDirection direction,
                                       const TimeZoneRecord& zone) {
  const int32_t bias = EffectiveBias(zone);
  return direction == ZoneDirection::kLocalToGmt ? LocalToGmt(moment, bias)
                                                 : GmtToLocal(moment, bias);
}

Result<SerialDateTime> GmtNow(const TimeZoneRecord& zone, SerialDateTime local_now) {
  return LocalToGmt(local_now, EffectiveBias(zone));
}

char* GmtOffsetText(int32_t base_bias, char decimal_point, char* out) {
  std::memcpy(out, "GMT", 3);
  out += 3;
  if (base_bias == 0) return out;
  // East of Greenwich (a negative bias) is ahead of GMT: the sign flips.
  *out++ = base_bias < 0 ? '+' : '-';
  const int64_t magnitude = base_bias < 0 ? -static_cast<int64_t>(base_bias) : base_bias;
  if (magnitude % 60 == 0) return IntText(magnitude / 60, out);
  // Below 2^31 / 60 hours: finite, no fault to test.
  const Extended hours = static_cast<Extended>(magnitude) / 60;
  return FloatText(static_cast<double>(hours), decimal_point, out);
}

}  // namespace kalendro
