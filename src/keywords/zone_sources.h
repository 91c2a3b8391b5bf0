// Where the rules of a named zone come from, made once per zone and kept.
//
// A zone of the catalog answers from the system's compiled zone data when
// the system has data that can be named (on Linux: a TZDIR, else
// /usr/share/zoneinfo, whose tzdata.zi begins "# version 2026f"), so that
// tzdata updates reach the keywords as they reach the C library and
// Python; else, and for a zone whose system file is missing or unreadable
// as TZif, from the embedded copy (the catalog's bytes). KALENDRO_TZDATA=
// embedded makes the platform find no system data, and so the embedded
// copy answers everything. Which source answers is decided at the first
// zone call and kept until the library is unloaded, as the C library
// keeps a zone it has loaded.
//
//   system data of 2026g present -> Version() "2026g", Europe/Berlin from
//                                   TZDIR/Europe/Berlin
//   KALENDRO_TZDATA=embedded     -> Version() "2026f" (the build's data)
//
// A system file is read once into the room the owner gives (no call
// allocates on the heap), and checked once; a zone whose file does not fit
// in what is left of the room answers from the embedded copy. Any thread
// may ask at any time: the first to ask for a zone makes its rules under
// a lock that only first uses take, and every later call reads them with
// one acquire load.
#ifndef KALENDRO_KEYWORDS_ZONE_SOURCES_H_
#define KALENDRO_KEYWORDS_ZONE_SOURCES_H_

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/result.h"
#include "platform/platform.h"
#include "zone/zone_catalog.h"
#include "zone/zone_data.h"
#include "zone/zone_rules.h"

namespace kalendro {

// Which data a zone's rules were made from.
enum class ZoneSource : uint8_t { kEmbedded, kSystem };

class ZoneSources {
 public:
  // The system's files are read into `room`, which must outlive this;
  // with no room the embedded copy answers everything.
  explicit ZoneSources(std::span<unsigned char> room = {}) noexcept : room_(room) {}
  ZoneSources(const ZoneSources&) = delete;
  ZoneSources& operator=(const ZoneSources&) = delete;

  // The rules of the zone, made at its first use. Fails only when neither
  // the system's file nor the embedded copy reads as TZif
  // (Fault::kBadZoneData), which a build's own data never does.
  Result<const ZoneRules*> RulesOf(CatalogZone zone, Platform& platform) noexcept {
    if (IsReady(zone.index(), std::memory_order_acquire)) [[likely]]
      return &rules_[zone.index()].rules;
    return MakeRules(zone, platform);
  }

  // The version of the data that answers: the system's or the embedded.
  std::string_view Version(Platform& platform) noexcept;
  // Where the zone's rules came from (after RulesOf made them).
  ZoneSource SourceOf(CatalogZone zone) const noexcept { return sources_[zone.index()]; }

 private:
  // A zone's rules, left unmade until its first use: the extension is
  // made at the library's load, and making 512 rules there would cost
  // every process that never asks for a zone.
  union RulesRoom {
    RulesRoom() noexcept {}
    ZoneRules rules;
  };
  static constexpr size_t kReadyWords = (zone_data::kMaxZones + 63) / 64;

  bool IsReady(size_t index, std::memory_order order) const noexcept {
    return (ready_[index / 64].load(order) >> (index % 64) & 1) != 0;
  }

  // Under the lock: the choice of data once, then the zone's rules.
  Result<const ZoneRules*> MakeRules(CatalogZone zone, Platform& platform) noexcept;
  void ChooseDataLocked(Platform& platform) noexcept;
  void Lock() noexcept;
  void Unlock() noexcept { lock_.clear(std::memory_order_release); }

  std::span<unsigned char> room_;
  size_t room_used_ = 0;
  std::atomic_flag lock_;
  std::atomic<bool> chosen_{false};
  bool system_data_ = false;
  char system_version_[16] = {};
  size_t system_version_length_ = 0;
  // Bit i of the words: the rules and source of zone i are made.
  std::atomic<uint64_t> ready_[kReadyWords] = {};
  ZoneSource sources_[zone_data::kMaxZones];
  RulesRoom rules_[zone_data::kMaxZones];
};

// The version named by the first line of a tzdata.zi text, "# version
// 2026f" -> "2026f": letters and digits, at most 15 of them; empty when
// the text does not begin so.
std::string_view VersionOfZoneSource(std::string_view text) noexcept;

}  // namespace kalendro

#endif  // KALENDRO_KEYWORDS_ZONE_SOURCES_H_
