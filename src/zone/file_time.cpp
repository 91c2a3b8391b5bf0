#include "zone/file_time.h"

#include <cerrno>
#include <cstring>

#include "core/arithmetic_model.h"
#include "text/errors.h"

namespace kalendro {
namespace {

constexpr uint16_t kFirstPackedYear = 1980;
constexpr uint16_t kLastPackedYear = 2107;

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
  if (date.year < kFirstPackedYear || date.year > kLastPackedYear) return 0;
  const TimeOfDay time = SplitTime(moment);
  const uint32_t date_word = date.day + 32u * date.month + 512u * (date.year - kFirstPackedYear);
  const uint32_t time_word = time.second / 2u + 32u * time.minute + 2048u * time.hour;
  return (date_word << 16) | time_word;
}

SerialDateTime UnpackFileDate(PackedFileTime packed) {
  const uint32_t date_word = packed >> 16;
  const uint32_t time_word = packed & 0xFFFFu;
  const SerialDateTime date = ComposeDate(
      static_cast<uint16_t>(kFirstPackedYear + (date_word >> 9)),
      static_cast<uint16_t>((date_word >> 5) & 0x0Fu), static_cast<uint16_t>(date_word & 0x1Fu));
  const SerialDateTime time = ComposeTime(static_cast<uint16_t>(time_word >> 11),
                                          static_cast<uint16_t>((time_word >> 5) & 0x3Fu),
                                          static_cast<uint16_t>(2u * (time_word & 0x1Fu)), 0);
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
