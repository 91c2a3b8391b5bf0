// The packed FAT date-time that files' last-write times pass through.
//
// The packed form holds a local date and time from 1980 to 2107 at a
// resolution of two seconds: the date word (day + 32 x month + 512 x
// (year - 1980)) in the high 16 bits, the time word (second div 2 +
// 32 x minute + 2048 x hour) in the low 16 bits.
//
//   PackFileDate(26 August 2005 14:30:45)  -> 0x331A73D6 (the second 44)
//   PackFileDate(31 December 1979 23:59)   -> 0 (no packed form)
//   UnpackFileDate(0x331A73D6)             -> 38590.6046759259
#ifndef KALENDRO_ZONE_FILE_TIME_H_
#define KALENDRO_ZONE_FILE_TIME_H_

#include <cstdint>

#include "core/serial_date_time.h"
#include "platform/records.h"

namespace kalendro {

// The packed local date-time of `moment`, the odd second brought down to
// the even one below it and the milliseconds dropped; 0 when its year lies
// outside 1980 to 2107. Fails as SplitDate does, beyond the 32-bit day
// range.
Result<PackedFileTime> PackFileDate(SerialDateTime moment);

// The serial of a packed date-time (seconds = 2 x the time word's low five
// bits, milliseconds 0); Fault::kInvalidDate or Fault::kInvalidTime when
// the fields form no date or no time.
Result<SerialDateTime> UnpackFileDate(PackedFileTime packed);

}  // namespace kalendro

#endif  // KALENDRO_ZONE_FILE_TIME_H_
