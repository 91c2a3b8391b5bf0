#include "platform/fake_platform.h"

#include <algorithm>
#include <cstring>

namespace kalendro {

FileLookup FakePlatform::FindFileLastWrite(const char* path, PackedFileTime* packed) {
  const auto found = files.find(path);
  if (found == files.end()) return FileLookup::kNoMatch;
  if (found->second.is_directory) return FileLookup::kDirectory;
  if (found->second.local_last_write == 0) return FileLookup::kNotPackable;
  *packed = found->second.local_last_write;
  return FileLookup::kFound;
}

int32_t FakePlatform::SetFileLastWrite(const char* path, PackedFileTime packed) {
  const auto found = files.find(path);
  if (found == files.end() || found->second.is_directory) return open_error;
  if (packed == 0) return 22;  // EINVAL: no file time for the packed value 0
  found->second.local_last_write = packed;
  return 0;
}

ZoneFileRead FakePlatform::ReadZoneFile(const char* name, unsigned char* out, size_t capacity) {
  ++zone_file_reads;
  const auto found = zone_files.find(std::string_view(name));
  if (!IsZoneFileName(name) || found == zone_files.end()) return {};
  const std::string& bytes = found->second;
  const size_t read = std::min(capacity, bytes.size());
  std::memcpy(out, bytes.data(), read);
  return {true, bytes.size(), read};
}

size_t FakePlatform::LocalZoneName(char* out, size_t capacity) {
  if (local_zone_name.size() > capacity) return 0;
  std::memcpy(out, local_zone_name.data(), local_zone_name.size());
  return local_zone_name.size();
}

}  // namespace kalendro
