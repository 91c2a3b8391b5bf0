// The catalog of time zone names: every name of the embedded tz database
// and every Windows zone name, found in any letter case, with the zone
// each stands for and that zone's compiled TZif file.
//
// The names are those of the tz database that Debian's tzdata package
// ships, compiled at build time with `zic -b fat` (zone_data.h): every
// Zone ("Europe/Berlin"), every Link ("US/Eastern", "UTC", "Asia/Calcutta")
// and, through CLDR's mapping as ICU gives it, every Windows zone name
// ("W. Europe Standard Time"). A Link and a Windows name stand for the
// Zone they lead to. The zones are numbered 0 to CatalogZone::Count() - 1,
// so that a caller can keep what it made of a zone in an array; a zone's
// tz name is the file to look for under the system's TZDIR, whose data may
// be newer, and its embedded bytes are the fallback.
//
//   FindZoneName("europe/berlin")             -> "Europe/Berlin", a Zone
//   FindZoneName("US/EASTERN")->zone().name() -> "America/New_York"
//   FindZoneName("w. europe standard time")   -> "W. Europe Standard Time",
//                                                zone "Europe/Berlin"
//   FindZoneName("India Standard Time")->target().spelling() -> "Asia/Calcutta"
//                                                (CLDR's spelling, a Link)
//   FindZoneName("Europe/Berlin ")            -> none (nothing is trimmed)
//   FindZoneName("Mars/Olympus")              -> none
//   ...->zone().tzif()                        -> the file's bytes, "TZif2..."
//   ZoneDataVersion()                         -> "2026f"
//
//   SuggestZoneNames("Europe/Berln")  -> Europe/Berlin
//   SuggestZoneNames("berlin")        -> Europe/Berlin (its last component)
//   SuggestZoneNames("new york")      -> America/New_York (a blank for '_')
//   SuggestZoneNames("Xyzzy/Nowhere") -> none
//
//   for (ZoneName name : ZoneNamesWithPrefix("europe/b")) ...
//     -> Europe/Belfast, Europe/Belgrade, Europe/Berlin, Europe/Bratislava,
//        Europe/Brussels, Europe/Bucharest, Europe/Budapest, Europe/Busingen
//
// Everything here is noexcept, allocates nothing and reads only the
// constant tables: any thread may call it at any time.
#ifndef KALENDRO_ZONE_ZONE_CATALOG_H_
#define KALENDRO_ZONE_ZONE_CATALOG_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "zone/zone_data.h"

namespace kalendro {

// A zone of the embedded data: a Zone of the tz database.
class CatalogZone {
 public:
  // How many zones there are (447 in 2026f).
  static size_t Count() noexcept { return zone_data::kZoneCount; }

  // Zone `index`, 0 to Count() - 1.
  constexpr explicit CatalogZone(uint16_t index) noexcept : index_(index) {}

  // 0 to Count() - 1, in the order of the zones' names.
  constexpr uint16_t index() const noexcept { return index_; }
  // The Zone's name, "America/New_York": its file under TZDIR.
  std::string_view name() const noexcept;
  // The compiled file: zic's fat file with its first (32-bit) block
  // emptied, the 64-bit data and the footer as zic wrote them.
  std::span<const unsigned char> tzif() const noexcept;

  friend constexpr bool operator==(CatalogZone, CatalogZone) = default;

 private:
  uint16_t index_;
};

// A name of the catalog.
class ZoneName {
 public:
  // How many names there are (598 tz names and 138 Windows names in 2026f;
  // "UTC" is both, one name).
  static size_t Count() noexcept { return zone_data::kNameCount; }

  // The first name in order; Name `index`, 0 to Count() - 1.
  constexpr ZoneName() noexcept = default;
  constexpr explicit ZoneName(uint16_t index) noexcept : index_(index) {}

  // 0 to Count() - 1, the name's place in the order of ZoneNamesWithPrefix.
  constexpr uint16_t index() const noexcept { return index_; }
  // As the data writes it: "US/Eastern", "W. Europe Standard Time".
  std::string_view spelling() const noexcept;
  ZoneNameKind kind() const noexcept;
  // The zone it stands for: "US/Eastern" -> America/New_York. Inline: every
  // call that names a zone asks it.
  CatalogZone zone() const noexcept { return CatalogZone(zone_data::kNames[index_].zone); }
  // The name it leads to: itself for a Zone, the Zone's name for a Link,
  // the tz name that CLDR gives for a Windows name (which may be a Link,
  // "India Standard Time" -> "Asia/Calcutta").
  ZoneName target() const noexcept;

  friend constexpr bool operator==(ZoneName, ZoneName) = default;

 private:
  uint16_t index_ = 0;
};

// The version of the embedded tz database, "2026f".
std::string_view ZoneDataVersion() noexcept;

// The name that `text` is in any letter case of ASCII letters (every
// other byte as it is, nothing trimmed), or none. A hash of the folded
// text picks the one name it can be, and one comparison decides.
std::optional<ZoneName> FindZoneName(std::string_view text) noexcept;

// The names near an unknown `text`, for a failure message: at most three,
// nearest first.
//
// Texts and names are compared with the letter case folded and a blank
// the same as '_', by their distance: the fewest edits of one byte (an
// insertion, a deletion, a substitution, or the transposition of two
// neighbours: Damerau-Levenshtein's optimal string alignment) that turn
// one into the other. A tz name's distance is the lesser of its own and
// its last component's ("Berlin" of "Europe/Berlin"). For a text of n
// bytes a name is near at a distance of at most max(2, n / 4) and below
// n, and at most one more than the nearest name's. Nearer names come
// first; at the same distance a whole name before a last component, then
// Zones before Links before Windows names, then the catalog's order. A
// text of more than kSuggestedTextMax bytes is near no name: it is more
// than n / 4 edits from every name, which has at most
// zone_data::kLongestName bytes.
//
//   "Europe/Berln" -> Europe/Berlin                      (distance 1)
//   "eastern"      -> Canada/Eastern, US/Eastern, Pacific/Easter
//                                                        (last components)
//   "pacific standard tme" -> Pacific Standard Time      (not "Pacific SA
//                                                        Standard Time", 4)
//   "Buenos Aires" -> America/Argentina/Buenos_Aires, America/Buenos_Aires
//   "UT"           -> UCT, UTC, Etc/UTC                  (distance 1, below 2)
//   "x"            -> none                               (no distance below 1
//                                                         but 0)
inline constexpr size_t kSuggestedTextMax = 64;
struct ZoneNameSuggestions {
  static constexpr size_t kMax = 3;
  ZoneName names[kMax];
  size_t count = 0;

  std::span<const ZoneName> found() const noexcept { return {names, count}; }
};
ZoneNameSuggestions SuggestZoneNames(std::string_view text) noexcept;

// Names in the catalog's order: that of their bytes with the letter case
// folded, so "America/Porto_Velho" comes before "America/Port_of_Spain"
// ('_' follows the letters) and "Etc/GMT+1" before "Etc/GMT-1".
class ZoneNameRange {
 public:
  class Iterator {
   public:
    constexpr explicit Iterator(uint16_t index) noexcept : index_(index) {}
    constexpr ZoneName operator*() const noexcept { return ZoneName(index_); }
    constexpr Iterator& operator++() noexcept {
      ++index_;
      return *this;
    }
    friend constexpr bool operator==(Iterator, Iterator) = default;

   private:
    uint16_t index_;
  };

  constexpr ZoneNameRange(uint16_t first, uint16_t last) noexcept : first_(first), last_(last) {}
  constexpr Iterator begin() const noexcept { return Iterator(first_); }
  constexpr Iterator end() const noexcept { return Iterator(last_); }
  constexpr size_t size() const noexcept { return last_ - first_; }
  constexpr bool empty() const noexcept { return first_ == last_; }

 private:
  uint16_t first_;
  uint16_t last_;
};

// Every name that begins with `prefix` in any letter case (all names for
// the empty prefix), tz names and Windows names together, in the order
// of their folded bytes.
ZoneNameRange ZoneNamesWithPrefix(std::string_view prefix) noexcept;

}  // namespace kalendro

#endif  // KALENDRO_ZONE_ZONE_CATALOG_H_
