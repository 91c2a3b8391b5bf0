// The local time zone's offset from GMT, in three readings of the zone
// record, and the conversions between local time and GMT.
//
// Offsets are signed minutes with GMT = local time + bias: one hour east of
// Greenwich is -60, five hours west is 300. The keyword layer reads the
// record afresh for every call and hands it in. The three readings of one
// record:
//
//   record {bias, standard, daylight, period}   Base   WithDaylight  Effective
//   {-60, 0, -60, daylight}                     -60    -120          -120
//   {-60, 0, -60, standard}                     -60    -60           -60
//   {300, 15, -60, standard}                    300    300           315
//   any record with period invalid              0      0             0
//
// A record the system could not supply (period invalid) reads as GMT with
// no daylight saving time: its fields hold nothing, and GMT is the one
// offset that leaves every moment as it is.
#ifndef KALENDRO_ZONE_TIME_ZONE_H_
#define KALENDRO_ZONE_TIME_ZONE_H_

#include <cstddef>
#include <cstdint>

#include "core/arithmetic_model.h"
#include "core/serial_date_time.h"
#include "platform/records.h"
#include "text/number_writing.h"

namespace kalendro {

// 1/1440, the extended value nearest to it: minutes to fractions of a day.
inline constexpr Extended kMinuteToDay = 1.0L / 1440.0L;

// The record's bias alone, whatever the period.
int32_t BaseBias(const TimeZoneRecord& zone);
// Bias + DaylightBias in daylight time, Bias otherwise (StandardBias is
// never added).
int32_t BiasWithDaylight(const TimeZoneRecord& zone);
// Bias + StandardBias in standard time, Bias + DaylightBias in daylight
// time, Bias otherwise.
int32_t EffectiveBias(const TimeZoneRecord& zone);

// moment + bias x kMinuteToDay and moment - bias x kMinuteToDay: the
// product and the sum in extended precision, rounded to a double once;
// Fault::kOverflow beyond the largest double.
Result<SerialDateTime> LocalToGmt(SerialDateTime moment, int32_t effective_bias);
Result<SerialDateTime> GmtToLocal(SerialDateTime moment, int32_t effective_bias);

// Which way GMT-LOCAL converts.
enum class ZoneDirection : uint8_t { kGmtToLocal, kLocalToGmt };

// The moment converted with the EffectiveBias of the record, that is of
// the period in effect when the record was read (not of the moment
// itself: a winter moment converted in summer uses the summer offset).
Result<SerialDateTime> ConvertWithZone(SerialDateTime moment, ZoneDirection direction,
                                       const TimeZoneRecord& zone);

// The current moment in GMT: the local moment `local_now`, read from the
// clock with `zone` read just before it.
Result<SerialDateTime> GmtNow(const TimeZoneRecord& zone, SerialDateTime local_now);

// The longest text GmtOffsetText writes (no terminating NUL).
inline constexpr size_t kGmtOffsetTextMax = 4 + kFloatTextMax;

// The offset in hours with the sign seen from GMT: "GMT" for 0, "GMT+1"
// for -60, "GMT-5" for 300, "GMT+5.5" for -330 (the hours of a bias that
// is no whole number of hours as FloatText writes them). Returns the end
// of what was written.
char* GmtOffsetText(int32_t base_bias, char decimal_point, char* out);

}  // namespace kalendro

#endif  // KALENDRO_ZONE_TIME_ZONE_H_
