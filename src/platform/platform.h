// The platform layer: everything Kalendro asks of the operating system.
//
// The date code never calls the operating system itself. It is handed a
// Platform and asks it for the local wall clock, the time zone record, the
// millisecond tick count, a pause, the setting of the system clock, the
// locale's decimal separator, a file's last-write time, the files of the
// system's compiled zone data, the name of the host's zone and the
// conversion of texts to and from the host's code page. There are three
// implementations: POSIX (posix_platform.cpp), Win32 (win32_platform.cpp)
// and a fake for tests and the fuzzer (fake_platform.h).
//
// The records it answers with (platform/records.h) mirror the Win32
// structures the extension was designed around (SYSTEMTIME,
// TIME_ZONE_INFORMATION, the packed FAT date-time), so the Win32
// implementation is a thin shim and the others translate to them. Only the
// keyword layer holds a Platform; the date code is handed its readings as
// values.
#ifndef KALENDRO_PLATFORM_PLATFORM_H_
#define KALENDRO_PLATFORM_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/result.h"
#include "platform/records.h"

namespace kalendro {

class Platform {
 public:
  virtual ~Platform() = default;

  // One reading of the local wall clock.
  virtual LocalClockReading ReadLocalClock() = 0;

  // The time zone record with the period in effect now, read afresh.
  virtual TimeZoneRecord ReadTimeZone() = 0;

  // Milliseconds since the system started, wrapping modulo 2^32.
  virtual uint32_t TickCount() = 0;

  // Pauses the calling thread for `milliseconds`.
  virtual void Pause(uint32_t milliseconds) = 0;

  // Sets the system clock to the GMT moment `time`. Returns true when the
  // system accepted it.
  virtual bool SetSystemClock(const SystemTime& time) = 0;

  // The locale's decimal separator when it is one character, else '.'.
  virtual char LocaleDecimalSeparator() = 0;

  // Looks the path up as a directory search does (wildcards * and ? in its
  // last component) and, for a file, writes its last-write time converted
  // to local time and packed.
  virtual FileLookup FindFileLastWrite(const char* path, PackedFileTime* packed) = 0;

  // Opens the existing file `path` for writing (never creating or changing
  // its contents), sets its last-write time from the packed local time, and
  // closes it again. Returns 0 or the system's nonzero error code.
  virtual int32_t SetFileLastWrite(const char* path, PackedFileTime packed) = 0;

  // Reads the first `capacity` bytes (or fewer) of the file `name` of the
  // system's compiled zone data (TZif files named as the zones are,
  // "Europe/Berlin", and the source text "tzdata.zi") into `out`. `name`
  // is relative, of letters, digits and "_+-./", with no empty, "." or
  // ".." component; any other name is not found. Not found, too, where the
  // system has no such data (Windows), where it is not a regular file, or
  // where the environment turns it off (KALENDRO_TZDATA=embedded).
  //
  //   ReadZoneFile("Europe/Berlin", out, 65536) -> {true, 2298, 2298}
  //   ReadZoneFile("tzdata.zi", out, 64)        -> {true, 111533, 64}
  //   ReadZoneFile("../etc/passwd", out, 64)    -> {false, 0, 0}
  virtual ZoneFileRead ReadZoneFile(const char* name, unsigned char* out, size_t capacity) = 0;

  // Writes the name of the host's zone as the system gives it (the text of
  // TZ, or the zone file /etc/localtime links to; the Windows zone's key
  // name in the DLL), at most `capacity` bytes, and returns its length; 0
  // when the system names none or the name does not fit. The name is not
  // checked against any list: the caller does that.
  virtual size_t LocalZoneName(char* out, size_t capacity) = 0;

  // The host's texts against the library's, which are UTF-8. A Linux host
  // speaks UTF-8 and nothing is converted; the DLL's host speaks its ANSI
  // code page (GetACP). A character that the code page cannot hold fails
  // with Fault::kNotInCodePage, never a best-fit letter or a "?"; bytes
  // that are no text of their encoding fail the same way; a text that
  // does not fit in `capacity` bytes fails with Fault::kTextTooLong.
  //
  //   code page 1252: HostTextOfUtf8("März")  -> "M\xE4rz" (4 bytes)
  //                   HostTextOfUtf8("марта") -> Fault::kNotInCodePage
  //                   Utf8OfHostText("M\xE4rz") -> "März" (5 bytes)
  virtual bool HostTextIsUtf8() = 0;
  virtual Result<size_t> HostTextOfUtf8(std::string_view utf8, char* out, size_t capacity) = 0;
  virtual Result<size_t> Utf8OfHostText(std::string_view text, char* out, size_t capacity) = 0;
};

// A text copied as it is, for a host that speaks UTF-8.
inline Result<size_t> CopiedText(std::string_view text, char* out, size_t capacity) noexcept {
  if (text.size() > capacity) return Fault::kTextTooLong;
  for (size_t i = 0; i < text.size(); ++i) out[i] = text[i];
  return text.size();
}

// The rule of ReadZoneFile's names: relative, of letters, digits and
// "_+-./", with no empty, "." or ".." component, so that a name can reach
// no file outside the zone data's directory.
//
//   "America/Argentina/Buenos_Aires", "Etc/GMT+5", "tzdata.zi" -> true
//   "", "/etc/passwd", "Europe//Berlin", "Europe/..", "a b"    -> false
constexpr bool IsZoneFileName(const char* name) noexcept {
  size_t component = 0;  // bytes of the component so far
  bool only_dots = true;
  for (const char* p = name;; ++p) {
    const char c = *p;
    if (c == '/' || c == '\0') {
      if (component == 0 || (only_dots && component <= 2)) return false;
      if (c == '\0') return true;
      component = 0;
      only_dots = true;
      continue;
    }
    const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                         (c >= '0' && c <= '9') || c == '_' || c == '+' || c == '-' || c == '.';
    if (!allowed) return false;
    only_dots = only_dots && c == '.';
    ++component;
  }
}

static_assert(IsZoneFileName("America/Argentina/Buenos_Aires") && IsZoneFileName("Etc/GMT+5") &&
              IsZoneFileName("tzdata.zi") && IsZoneFileName("..."));
static_assert(!IsZoneFileName("") && !IsZoneFileName("/etc/passwd") &&
              !IsZoneFileName("Europe//Berlin") && !IsZoneFileName("Europe/..") &&
              !IsZoneFileName("./x") && !IsZoneFileName("a b") && !IsZoneFileName("x/"));

// The platform of the operating system the library was built for.
Platform& SystemPlatform();

}  // namespace kalendro

#endif  // KALENDRO_PLATFORM_PLATFORM_H_
