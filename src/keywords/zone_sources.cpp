#include "keywords/zone_sources.h"

#include <cstring>
#include <memory>

namespace kalendro {
namespace {

// The bytes of tzdata.zi read for its version line.
constexpr size_t kVersionLineRoom = 64;

bool IsVersionByte(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

}  // namespace

std::string_view VersionOfZoneSource(std::string_view text) noexcept {
  constexpr std::string_view kStart = "# version ";
  // By hand: string_view's starts_with and substr may call what throws.
  if (text.size() < kStart.size() || std::memcmp(text.data(), kStart.data(), kStart.size()) != 0) {
    return {};
  }
  text.remove_prefix(kStart.size());
  size_t length = 0;
  while (length < text.size() && IsVersionByte(text[length])) ++length;
  const bool ends_line = length < text.size() && text[length] == '\n';
  if (length == 0 || length > 15 || !ends_line) return {};
  return {text.data(), length};
}

void ZoneSources::Lock() noexcept {
  while (lock_.test_and_set(std::memory_order_acquire)) {
    // Only first uses of zones take the lock, each for one file's read.
#if defined(__i386__) || defined(__x86_64__)
    __builtin_ia32_pause();
#endif
  }
}

void ZoneSources::ChooseDataLocked(Platform& platform) noexcept {
  if (chosen_.load(std::memory_order_relaxed)) return;
  unsigned char line[kVersionLineRoom];
  const ZoneFileRead read = platform.ReadZoneFile("tzdata.zi", line, sizeof(line));
  const std::string_view version =
      read.found ? VersionOfZoneSource({reinterpret_cast<const char*>(line), read.read}) : "";
  if (!version.empty() && !room_.empty()) {
    std::memcpy(system_version_, version.data(), version.size());
    system_version_length_ = version.size();
    system_data_ = true;
  }
  chosen_.store(true, std::memory_order_release);
}

std::string_view ZoneSources::Version(Platform& platform) noexcept {
  if (!chosen_.load(std::memory_order_acquire)) {
    Lock();
    ChooseDataLocked(platform);
    Unlock();
  }
  return system_data_ ? std::string_view(system_version_, system_version_length_)
                      : ZoneDataVersion();
}

Result<const ZoneRules*> ZoneSources::MakeRules(CatalogZone zone, Platform& platform) noexcept {
  Lock();
  const size_t index = zone.index();
  if (!IsReady(index, std::memory_order_relaxed)) {
    ChooseDataLocked(platform);
    bool made = false;
    if (system_data_) {
      // The zone's name is a catalog name, which the platform's rule for
      // zone file names admits; the file is read into the room left.
      char name[zone_data::kLongestName + 1];
      const std::string_view zone_name = zone.name();
      std::memcpy(name, zone_name.data(), zone_name.size());
      name[zone_name.size()] = '\0';
      unsigned char* const at = room_.data() + room_used_;
      const size_t room_left = room_.size() - room_used_;
      const ZoneFileRead read = platform.ReadZoneFile(name, at, room_left);
      if (read.found && read.read == read.size) {
        const Result<ZoneRules> rules = ZoneRulesFromTzif(at, read.size);
        if (rules.ok()) {
          room_used_ += read.size;
          std::construct_at(&rules_[index].rules, rules.value());
          sources_[index] = ZoneSource::kSystem;
          made = true;
        }
      }
    }
    if (!made) {
      const std::span<const unsigned char> bytes = zone.tzif();
      const Result<ZoneRules> rules = ZoneRulesFromTzif(bytes.data(), bytes.size());
      if (!rules.ok()) {
        Unlock();
        return Fault::kBadZoneData;
      }
      std::construct_at(&rules_[index].rules, rules.value());
      sources_[index] = ZoneSource::kEmbedded;
    }
    // Only the lock's holder sets bits, so a plain fetch_or publishes.
    ready_[index / 64].fetch_or(uint64_t{1} << (index % 64), std::memory_order_release);
  }
  Unlock();
  return &rules_[index].rules;
}

}  // namespace kalendro
