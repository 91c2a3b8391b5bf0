#include "zone/file_time.h"

#include <cerrno>
#include <cstring>

#include "civil/civil.h"
#include "core/arithmetic_model.h"
#include "text/errors.h"

namespace kalendro {
namespace {

// `path` with its NUL in `buffer`; false when it does not fit.
bool CopyPath(std::string_view path, char (&buffer)[kPathBufferSize]) {
  if (path.size() >= kPathBufferSize) return false;
  std::memcpy(buffer, path.data(), path.size());
  buffer[path.size()] = '\0';
  return true;
}

}  // namespace

PackedFileTime PackFileDate(SerialDateTime moment) {
  const CalendarDate date = SplitDate(moment);
  if (date.year < kFirstFatYear || date.year > kLastFatYear) return 0;
  const TimeOfDay time = SplitTime(moment);
  return PackFatDateTime({date.year, date.month, date.day, time.hour, time.minute, time.second});
}

SerialDateTime UnpackFileDate(PackedFileTime packed) {
  const FatFields fields = UnpackFatDateTime(packed);
  const SerialDateTime date =
      ComposeDate(static_cast<uint16_t>(fields.year), static_cast<uint16_t>(fields.month),
                  static_cast<uint16_t>(fields.day));
  const SerialDateTime time =
      ComposeTime(static_cast<uint16_t>(fields.hour), static_cast<uint16_t>(fields.minute),
                  static_cast<uint16_t>(fields.second), 0);
  return StoreDouble(static_cast<Extended>(date) + static_cast<Extended>(time));
}

PackedFileTime FileLastWrite(Platform& platform, std::string_view path) {
  char name[kPathBufferSize];
  if (path.empty() || !CopyPath(path, name)) throw ConversionError("no file matches '%s'", path);
  PackedFileTime packed = 0;
  switch (platform.FindFileLastWrite(name, &packed)) {
    case FileLookup::kFound:
      return packed;
    case FileLookup::kDirectory:
      throw ConversionError("'%s' is a directory", path);
    case FileLookup::kNotPackable:
      throw ConversionError("the last-write time of '%s' lies outside 1980 to 2107", path);
    case FileLookup::kNoMatch:
      break;
  }
  throw ConversionError("no file matches '%s'", path);
}

int32_t SetFileLastWrite(Platform& platform, std::string_view path, PackedFileTime packed) {
  char name[kPathBufferSize];
  if (!CopyPath(path, name)) return ENAMETOOLONG;
  return platform.SetFileLastWrite(name, packed);
}

}  // namespace kalendro
