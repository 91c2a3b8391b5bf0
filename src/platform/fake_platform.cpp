/*
 * Answers file, zone and text queries from fields a test fills in, without calling the operating
 * system. Paths are exact map keys, so "*.txt" finds only an entry stored under that text. A time
 * stored by SetFileLastWrite is what FindFileLastWrite reports next. The two text conversions copy
 * bytes unchanged until host_latin1 is set.
 */
#include "platform/fake_platform.h"

#include <algorithm>
#include <cstring>

namespace kalendro {

FileLookup FakePlatform::FindFileLastWrite(const char* path, PackedFileTime* packed) {
  const auto found = files.find(path);
  if (found == files.end()) return FileLookup::kNoMatch;
  if (found->second.is_directory) return FileLookup::kDirectory;
  // Here, as in the two returns above, *packed is left unwritten.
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
  // Counted before the name is checked, so refused and missing names count too.
  ++zone_file_reads;
  const auto found = zone_files.find(std::string_view(name));
  if (!IsZoneFileName(name) || found == zone_files.end()) return {};
  const std::string& bytes = found->second;
  const size_t read = std::min(capacity, bytes.size());
  std::memcpy(out, bytes.data(), read);
  // The size is the whole file's even when the copy is cut: 100 bytes with capacity 64 give {true,
  // 100, 64}.
  return {true, bytes.size(), read};
}

size_t FakePlatform::LocalZoneName(char* out, size_t capacity) {
  if (local_zone_name.size() > capacity) return 0;
  std::memcpy(out, local_zone_name.data(), local_zone_name.size());
  return local_zone_name.size();
}

Result<size_t> FakePlatform::HostTextOfUtf8(std::string_view utf8, char* out, size_t capacity) {
  if (!host_latin1) return CopiedText(utf8, out, capacity);
  size_t length = 0;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto byte = static_cast<unsigned char>(utf8[i]);
    unsigned char host = byte;
    if (byte >= 0x80) {
      // U+0080 to U+00FF are the two-byte forms led by C2 and C3.
      if ((byte != 0xC2 && byte != 0xC3) || i + 1 == utf8.size()) return Fault::kNotInCodePage;
      const auto next = static_cast<unsigned char>(utf8[++i]);
      if ((next & 0xC0) != 0x80) return Fault::kNotInCodePage;
      // The lead's low two bits become the top two: C3 A4 gives C0 | 24 = E4.
      host = static_cast<unsigned char>((byte & 0x03) << 6 | (next & 0x3F));
    }
    // Tested after decoding, so an unconvertible character is reported as such even when the
    // buffer is already full.
    if (length == capacity) return Fault::kTextTooLong;
    out[length++] = static_cast<char>(host);
  }
  return length;
}

Result<size_t> FakePlatform::Utf8OfHostText(std::string_view text, char* out, size_t capacity) {
  if (!host_latin1) return CopiedText(text, out, capacity);
  size_t length = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // Room for the whole character is required first, so a two-byte form is never half written.
    if (length + (byte < 0x80 ? 1 : 2) > capacity) return Fault::kTextTooLong;
    if (byte < 0x80) {
      out[length++] = c;
    } else {
      // The reverse split: E4 gives C0 | 3 = C3, then 80 | 24 = A4.
      out[length++] = static_cast<char>(0xC0 | byte >> 6);
      out[length++] = static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
  return length;
}

}  // namespace kalendro
