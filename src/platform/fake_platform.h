// A platform for tests and the fuzzer: a clock, zone and tick count that
// stay where they are set, and a record of every outside effect asked for.
// It never touches the real clock, pauses or opens a file.
#ifndef KALENDRO_PLATFORM_FAKE_PLATFORM_H_
#define KALENDRO_PLATFORM_FAKE_PLATFORM_H_

#include <map>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace kalendro {

class FakePlatform final : public Platform {
 public:
  struct FakeFile {
    bool is_directory = false;
    PackedFileTime local_last_write = 0;  // 0: outside 1980 to 2107
    std::string contents;
  };

  // Friday 26 August 2005 14:30:44.250, one hour east of GMT with
  // daylight saving time in effect, unless a test says otherwise.
  LocalClockReading clock{2005, 8, 26, 14, 30, 44, 250};
  // Readings that the clock shows next, one a reading, before it shows
  // `clock` again: a clock that moves while a call reads it.
  std::vector<LocalClockReading> next_clock_readings;
  TimeZoneRecord zone{-60, 0, -60, ZonePeriod::kDaylight};
  uint32_t ticks = 123456;
  char locale_separator = '.';
  bool accept_clock = true;
  int32_t open_error = 2;  // answered for a path that is not a file
  std::map<std::string, FakeFile> files;
  // The files of the compiled zone data, by name, and the host's zone.
  std::map<std::string, std::string, std::less<>> zone_files;
  std::string local_zone_name;
  int zone_file_reads = 0;
  // The host's code page: UTF-8, or ISO 8859-1 (each byte the code point
  // of the same number), which shows what a code page that lacks a
  // character does.
  bool host_latin1 = false;

  std::vector<uint32_t> pauses;
  std::vector<SystemTime> clock_settings;

  LocalClockReading ReadLocalClock() override {
    if (next_clock_readings.empty()) return clock;
    const LocalClockReading next = next_clock_readings.front();
    next_clock_readings.erase(next_clock_readings.begin());
    return next;
  }
  TimeZoneRecord ReadTimeZone() override { return zone; }
  uint32_t TickCount() override { return ticks; }
  void Pause(uint32_t milliseconds) override { pauses.push_back(milliseconds); }
  bool SetSystemClock(const SystemTime& time) override {
    clock_settings.push_back(time);
    return accept_clock;
  }
  char LocaleDecimalSeparator() override { return locale_separator; }
  FileLookup FindFileLastWrite(const char* path, PackedFileTime* packed) override;
  int32_t SetFileLastWrite(const char* path, PackedFileTime packed) override;
  ZoneFileRead ReadZoneFile(const char* name, unsigned char* out, size_t capacity) override;
  size_t LocalZoneName(char* out, size_t capacity) override;
  bool HostTextIsUtf8() override { return !host_latin1; }
  Result<size_t> HostTextOfUtf8(std::string_view utf8, char* out, size_t capacity) override;
  Result<size_t> Utf8OfHostText(std::string_view text, char* out, size_t capacity) override;
};

}  // namespace kalendro

#endif  // KALENDRO_PLATFORM_FAKE_PLATFORM_H_
