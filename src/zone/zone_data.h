// The embedded time zone data: the formats of the tables that
// tools/zone_data/ generates at build time, and the hash that places a
// name in them. The generator and the catalog (zone_catalog.h) both
// include this header, so the tables and their reader follow one rule.
//
// The build compiles the tz database that Debian's tzdata package ships
// (/usr/share/zoneinfo/tzdata.zi) with `zic -b fat` (not slim: the slim
// files of Debian 12's zic cut transitions that their footers do not
// predict), and the generator
// writes from it and from ICU:
//
//   kVersion     "2026f", the version line of tzdata.zi
//   kNames       one record per name, in the order of the folded names
//                (byte by byte, each ASCII letter upper-cased): every Zone and
//                every Link of tzdata.zi ("Europe/Berlin", "US/Eastern",
//                "UTC") and every Windows zone name of CLDR's mapping
//                ("W. Europe Standard Time"), as ICU gives it
//   kNameText    the names' bytes: at record.text the spelling as the data
//                writes it, then at record.text + record.length its letters
//                (0x20 at each ASCII letter, 0 at every other byte), for the
//                comparison in any letter case
//   kZones       one record per Zone of tzdata.zi, in the order of kNames; a Zone
//                keeps its record even when its compiled file equals
//                another's, since the system's newer data may tell them
//                apart
//   kTzifBytes   the compiled files, each distinct file once, each with its
//                first (32-bit) block emptied as `zic -b slim` writes it
//   kBucketSeeds, kSlots   the perfect hash of the folded names (below)
//
// A name is read in 8-byte words: bytes 0-7, 8-15, ... and last its last
// eight bytes (overlapping the word before); a name of at most eight bytes
// is one word, zeros above. NameHash mixes the words, each with bit 5 of
// every byte cleared (which folds the letter case: the same for "utc" and
// "UTC"), and the length; the top kBucketBits of the hash pick a bucket,
// whose seed, mixed with the hash, picks the slot that holds the one name
// the text can be. The generator chooses the seeds so that no two names
// share a slot. The comparison is exact but for the case of letters: with
// the name's letters set in both (OR), the text's words must equal the
// name's.
//
//   NameWordCount(13) -> 2: bytes 0-7 "Europe/B" and 5-12 "e/Berlin"
//   NameWordCount(16) -> 2: bytes 0-7 and 8-15
//   NameWordCount(3)  -> 1: "UTC" as 0x0000000000435455
//   NameHash("utc", 3) == NameHash("UTC", 3)
//   NameLetter('W') -> 0x20    NameLetter('.') -> 0    NameLetter('_') -> 0
//
// Limits: names of 1 to kLongestName bytes, ASCII letters folded only;
// at most kSlotCount - 1 names. Little-endian machines (LoadUpTo8).
#ifndef KALENDRO_ZONE_ZONE_DATA_H_
#define KALENDRO_ZONE_ZONE_DATA_H_

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/words.h"

namespace kalendro {

// What a name of the catalog is.
enum class ZoneNameKind : uint8_t {
  kZone,     // a Zone of the tz database: "Europe/Berlin", "Etc/UTC"
  kLink,     // a Link of the tz database to a Zone: "US/Eastern", "UTC"
  kWindows,  // a Windows zone name, mapped by CLDR: "W. Europe Standard Time"
};

namespace zone_data {

// The longest name the tables can hold (tz names reach 32 bytes, Windows
// names 31), and its words.
inline constexpr size_t kLongestName = 48;
inline constexpr size_t kMaxNameWords = kLongestName / 8;

inline constexpr unsigned kBucketBits = 8;
inline constexpr size_t kBucketCount = size_t{1} << kBucketBits;
inline constexpr unsigned kSlotBits = 11;
inline constexpr size_t kSlotCount = size_t{1} << kSlotBits;
inline constexpr uint16_t kEmptySlot = 0xFFFF;
// At most this many Zones (447 in 2026f), so that a caller can keep what
// it makes of each in an array of a size known when it is compiled.
inline constexpr size_t kMaxZones = 512;

struct NameRecord {
  uint32_t text;    // offset in kNameText of the spelling
  uint16_t zone;    // index in kZones of the Zone the name stands for
  uint16_t target;  // index in kNames: the Zone's own name for a Zone or a Link,
                    // the tz name that CLDR maps a Windows name to
  uint8_t length;   // bytes of the spelling, 1 to kLongestName
  ZoneNameKind kind;
};

struct ZoneRecord {
  uint32_t tzif;       // offset in kTzifBytes of the compiled file
  uint32_t tzif_size;  // its bytes
  uint16_t name;       // index in kNames of the Zone's name
};

extern const char kVersion[];
extern const uint16_t kNameCount;
extern const NameRecord kNames[];
extern const char kNameText[];
extern const uint16_t kZoneCount;
extern const ZoneRecord kZones[];
extern const uint32_t kTzifSize;
extern const unsigned char kTzifBytes[];
extern const uint16_t kBucketSeeds[kBucketCount];
extern const uint16_t kSlots[kSlotCount];  // an index in kNames, or kEmptySlot

// How many words a name of `length` bytes (1 to kLongestName) has.
constexpr size_t NameWordCount(size_t length) {
  return (length + 7) / 8;
}

// Eight bytes from `at`, as a word.
inline uint64_t LoadWord(const char* at) {
  uint64_t word;
  std::memcpy(&word, at, 8);
  return word;
}

// 0x20 for an ASCII letter, 0 for every other byte: a name's letters.
constexpr char NameLetter(char c) {
  return UpperAscii(c) >= 'A' && UpperAscii(c) <= 'Z' ? 0x20 : 0;
}

// One word into the hash: bit 5 of each byte cleared, then the two 32-bit
// halves, so that the 32-bit build hashes as cheaply.
constexpr uint32_t NameHashStep(uint32_t hash, uint64_t word) {
  word &= ~uint64_t{0x2020202020202020};
  hash = (hash ^ static_cast<uint32_t>(word)) * 0x85EBCA6Bu;
  return (hash ^ static_cast<uint32_t>(word >> 32)) * 0xC2B2AE35u;
}

// The hash of a name of 1 to kLongestName bytes, in any letter case.
inline uint32_t NameHash(const char* name, size_t length) {
  uint32_t hash = static_cast<uint32_t>(length) * 0x9E3779B1u;
  if (length <= 8) {
    hash = NameHashStep(hash, LoadUpTo8(name, length));
  } else {
    for (size_t at = 0; at + 8 < length; at += 8) hash = NameHashStep(hash, LoadWord(name + at));
    hash = NameHashStep(hash, LoadWord(name + length - 8));
  }
  // The high bits down, where the slot's product reads them.
  return hash ^ (hash >> 15);
}

constexpr size_t BucketOf(uint32_t hash) {
  return hash >> (32 - kBucketBits);
}
constexpr size_t SlotOf(uint32_t hash, uint16_t seed) {
  return ((hash ^ seed) * 0x27D4EB2Fu) >> (32 - kSlotBits);
}

}  // namespace zone_data
}  // namespace kalendro

#endif  // KALENDRO_ZONE_ZONE_DATA_H_
