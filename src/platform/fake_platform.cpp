#include "platform/fake_platform.h"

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

}  // namespace kalendro
