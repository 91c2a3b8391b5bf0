// Conversions between a serial date-time and the Julian Date, the Modified
// Julian Date and Unix time.
//
//   ToJulianDate(26 August 2005 12:00)              -> 2453609
//   ToModifiedJulianDate(26 August 2005 13:45:30.250) -> 53608.5732667823
//   ToUnixSeconds(1 January 1970 00:00:00.500)      -> 1
//   ToUnixSeconds(31 December 1969 23:59:59.500)    -> -1
//   FromUnixSeconds(-1)                             -> 25568.9999884259
//
// All are linear in the serial: a value before 30 December 1899 is the
// instant ComposeDateTime composed (29 December 1899 06:00 is -0.75), not
// the date that splitting reads. There is no time zone. Every step is done
// in extended precision and rounded where the steps say, which decides the
// last printed digit and the rounding of half seconds. Failures are those
// of the split and of the arithmetic model.
#ifndef KALENDRO_CORE_EPOCH_H_
#define KALENDRO_CORE_EPOCH_H_

#include <cstdint>

#include "core/serial_date_time.h"

namespace kalendro {

// The serial of 1 January 1970 00:00.
inline constexpr int32_t kUnixEpochSerial = 25569;

// The Julian Day Number of x's date (from SplitDate) less half a day, plus
// x's signed fraction, rounded once to a double. For every composable
// date-time this is x + 2415018.5, Gregorian in every year.
Result<double> ToJulianDate(SerialDateTime x);

// ToJulianDate as a double, less 2400000.5: it carries the rounding of the
// Julian Date, so its last digits can differ from x + 15018.
Result<double> ToModifiedJulianDate(SerialDateTime x);

// The two Julian readings of a moment.
enum class JulianReading : uint8_t { kJulianDate, kModifiedJulianDate };
Result<double> JulianDateOf(SerialDateTime x, JulianReading reading);

// (x - 25569) x 86400 in extended precision, rounded to the nearest second
// (ties to even). A time with 500 milliseconds rounds by the side of the
// half second on which the serial's double lies. Fails only beyond the
// signed 64-bit range.
Result<int64_t> ToUnixSeconds(SerialDateTime x);

// s / 86400 + 25569 in extended precision, rounded to a double. Accepts
// every signed 64-bit value.
SerialDateTime FromUnixSeconds(int64_t s);

}  // namespace kalendro

#endif  // KALENDRO_CORE_EPOCH_H_
