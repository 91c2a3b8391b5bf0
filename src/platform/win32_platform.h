// The Win32 implementation of the platform layer: a thin shim over the
// calls the extension was designed around.
#ifndef KALENDRO_PLATFORM_WIN32_PLATFORM_H_
#define KALENDRO_PLATFORM_WIN32_PLATFORM_H_

#include "platform/platform.h"

namespace kalendro {

class Win32Platform final : public Platform {
 public:
  LocalClockReading ReadLocalClock() override;
  TimeZoneRecord ReadTimeZone() override;
  uint32_t TickCount() override;
  void Pause(uint32_t milliseconds) override;
  bool SetSystemClock(const SystemTime& time) override;
  char LocaleDecimalSeparator() override;
  FileLookup FindFileLastWrite(const char* path, PackedFileTime* packed) override;
  int32_t SetFileLastWrite(const char* path, PackedFileTime packed) override;
  // Windows has no compiled zone data of the tz database: never found.
  ZoneFileRead ReadZoneFile(const char* name, unsigned char* out, size_t capacity) override;
  // The key name of the zone the system is set to ("W. Europe Standard
  // Time"), which is ASCII.
  size_t LocalZoneName(char* out, size_t capacity) override;
  // The ANSI code page (GetACP), read once; texts go through UTF-16.
  bool HostTextIsUtf8() override;
  Result<size_t> HostTextOfUtf8(std::string_view utf8, char* out, size_t capacity) override;
  Result<size_t> Utf8OfHostText(std::string_view text, char* out, size_t capacity) override;
};

}  // namespace kalendro

#endif  // KALENDRO_PLATFORM_WIN32_PLATFORM_H_
