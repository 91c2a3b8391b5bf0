/*
 * Keyword operations that reach the system through the Platform passed in and turn its answers
 * into values, faults or error numbers. The two setters, for the clock and for a file's time,
 * convert the serial moment first and return at the first failed step, before the platform is
 * asked to change anything. Paths arrive as views with no promised NUL, so they pass through a
 * stack buffer on the way. No state is kept here between calls.
 */
#include "keywords/system_operations.h"

#include <cerrno>
#include <cstring>

#include "arith/increments.h"
#include "zone/file_time.h"
#include "zone/time_zone.h"
#include "zone/zone_catalog.h"

namespace kalendro {
namespace {

// `path` with its NUL in `buffer`; false when it does not fit.
bool CopyPath(std::string_view path, char (&buffer)[kPathBufferSize]) {
  // Equality fails too, since the NUL needs a byte: 4095 characters fit, 4096 do not.
  if (path.size() >= kPathBufferSize) return false;
  // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
  if (!path.empty()) std::memcpy(buffer, path.data(), path.size());
  buffer[path.size()] = '\0';
  return true;
}

}  // namespace

uint32_t Uptime(Platform& platform) {
  return platform.TickCount();
}

int32_t Wait(int32_t milliseconds, Platform& platform) {
  // Below 10 there is nothing to wait.
  if (milliseconds >= 10) platform.Pause(static_cast<uint32_t>(milliseconds - 10));
  return 1;
}

Result<char> DecimalSeparatorOf(std::string_view text) {
  if (text.empty()) return Fault::kNoSeparator;
  // Unsigned, so that bytes from 128 up compare above the blank; as a signed char they would be
  // negative and be refused.
  const auto byte = static_cast<unsigned char>(text[0]);
  const bool separates = byte > ' ' && !(byte >= '0' && byte <= '9') && byte != '+' &&
                         byte != '-' && byte != 'E' && byte != 'e';
  if (!separates) return Fault::kBadSeparator;
  return text[0];
}

Result<bool> SetClockToLocal(SerialDateTime local, const TimeZoneRecord& zone, Platform& platform) {
  const Result<SerialDateTime> gmt = AddMinutes(local, BiasWithDaylight(zone));
  if (!gmt.ok()) return gmt.fault();
  // Date and time of day both come from this one GMT stamp, so a bias that crosses midnight moves
  // the day as well.
  const Result<DayStamp> stamp = ToDayStamp(gmt.value());
  if (!stamp.ok()) return stamp.fault();
  const int32_t day_number = stamp.value().day_number;
  const CalendarDate date = DateOfDayNumber(day_number);
  const TimeOfDay time = TimeOfMillisecond(stamp.value().millisecond_of_day);
  SystemTime setting;
  setting.year = date.year;
  setting.month = date.month;
  // 0 = Sunday: day number 1 is a Monday.
  setting.day_of_week = static_cast<uint16_t>(day_number % 7);
  setting.day = date.day;
  setting.hour = time.hour;
  setting.minute = time.minute;
  setting.second = time.second;
  setting.milliseconds = time.millisecond;
  // A clock the system refused to set is a failure: the answer "1" says
  // that the clock now shows the new time.
  if (!platform.SetSystemClock(setting)) return Fault::kClockRefused;
  return true;
}

Result<SerialDateTime> FileLastWriteSerial(std::string_view path, Platform& platform) {
  char name[kPathBufferSize];
  // CopyPath accepts an empty path, so that case is tested here.
  if (path.empty() || !CopyPath(path, name)) return Fault::kNoFileMatch;
  PackedFileTime packed = 0;
  switch (platform.FindFileLastWrite(name, &packed)) {
    case FileLookup::kFound:
      return UnpackFileDate(packed);
    case FileLookup::kDirectory:
      return Fault::kIsDirectory;
    case FileLookup::kNotPackable:
      return Fault::kNotPackable;
    case FileLookup::kNoMatch:
      break;
  }
  return Fault::kNoFileMatch;
}

Result<int32_t> SetFileLastWriteTime(std::string_view path, SerialDateTime local,
                                     Platform& platform) {
  // No millisecond: the packed form keeps whole even seconds.
  const Result<PackedFileTime> packed = PackFileDate(local);
  if (!packed.ok()) return packed.fault();
  char name[kPathBufferSize];
  // The error number travels as a successful Result, like the platform's own codes; a Fault here
  // means that `local` could not be packed.
  if (!CopyPath(path, name)) return int32_t{ENAMETOOLONG};
  return platform.SetFileLastWrite(name, packed.value());
}

std::string_view ZoneDataVersionOf(ZoneSources& zones, Platform& platform) {
  return zones.Version(platform);
}

std::string_view LocalZoneOf(Platform& platform) {
  char text[zone_data::kLongestName];
  const size_t length = platform.LocalZoneName(text, sizeof(text));
  const std::optional<ZoneName> name = FindZoneName({text, length});
  if (length == 0 || !name.has_value()) return {};
  // The view returned must not point into `text`, which ends with this call.
  return name->kind() == ZoneNameKind::kWindows ? name->zone().name() : name->spelling();
}

}  // namespace kalendro
