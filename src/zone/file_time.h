// Files' last-write times and the packed FAT date-time they pass through.
//
// The packed form holds a local date and time from 1980 to 2107 at a
// resolution of two seconds: the date word (day + 32 x month + 512 x
// (year - 1980)) in the high 16 bits, the time word (second div 2 +
// 32 x minute + 2048 x hour) in the low 16 bits.
//
//   PackFileDate(26 August 2005 14:30:45)  -> 0x331A73D6 (the second 44)
//   PackFileDate(31 December 1979 23:59)   -> 0 (no packed form)
//   UnpackFileDate(0x331A73D6)             -> 38590.6046759259
//
// Paths are 8-bit text passed to the platform unchanged, after a copy into
// a fixed NUL-terminated buffer (nothing is allocated).
#ifndef KALENDRO_ZONE_FILE_TIME_H_
#define KALENDRO_ZONE_FILE_TIME_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/serial_date_time.h"
#include "platform/platform.h"

namespace kalendro {

// The room for a path and its NUL; a longer path names no file (the
// POSIX path limit, NUL included).
inline constexpr size_t kPathBufferSize = 4096;

// The packed local date-time of `moment`, the odd second brought down to
// the even one below it and the milliseconds dropped; 0 when its year lies
// outside 1980 to 2107.
PackedFileTime PackFileDate(SerialDateTime moment);

// The serial of a packed date-time (seconds = 2 x the time word's low five
// bits, milliseconds 0); fails when the fields form no date or no time.
SerialDateTime UnpackFileDate(PackedFileTime packed);

// The packed local last-write time of the first entry matching `path` (the
// platform's directory search: * and ? in the last component). Fails for
// an empty or too long path, no match, a directory, and a time with no
// packed form.
PackedFileTime FileLastWrite(Platform& platform, std::string_view path);

// Sets the last-write time of the existing file `path` from the packed
// local time; 0 on success, else the platform's nonzero error code. A path
// too long for the buffer answers ENAMETOOLONG.
int32_t SetFileLastWrite(Platform& platform, std::string_view path, PackedFileTime packed);

}  // namespace kalendro

#endif  // KALENDRO_ZONE_FILE_TIME_H_
