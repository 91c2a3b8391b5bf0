// The embedded time zone data: the formats of the tables that
// tools/zone_data/ generates at build time, and the hash that places a
// name in them. The generator and the catalog (zone_catalog.h) both
// include this header, so the tables and their reader follow one rule.
//
// The generator compiles the tz database that Debian's tzdata package
// ships (/usr/share/zoneinfo/tzdata.zi) with `zic -b slim` and writes:
//
//   kVersion     "2026f", the version line of tzdata.zi
//   kNames       one record per name, in the order of the folded names
//                (byte by byte, each ASCII letter upper-cased): every Zone and
//                every Link of tzdata.zi ("Europe/Berlin", "US/Eastern",
//                "UTC") and every Windows zone name of CLDR's mapping
//                ("W. Europe Standard Time"), as ICU gives it
//   kNameText    the names' bytes: at record.text the spelling as the data
//                writes it, then at record.text + record.length the same
//                name folded ("Europe/Berlin" then "EUROPE/BERLIN"; UpperAscii
//                of each byte)
//   kZones       one record per Zone of tzdata.zi, in the order of kNames; a Zone
//                keeps its record even when its compiled file equals
//                another's, since the system's newer data may tell them
//                apart
//   kTzifBytes   the compiled files, each distinct file once
//   kBucketSeeds, kSlots   the perfect hash of the folded names (below)
//
// A name is found by its folded words: the name in 8-byte words (the last
// one its last eight bytes, overlapping the one before; a name of at most
// eight bytes is one word, zeros above), each upper-cased by
// UpperAsciiBytes (FoldNameWords). NameHash mixes them with the length; the top
// kBucketBits of the hash pick a bucket, and the bucket's seed, mixed with
// the hash, picks the slot, which holds the one name that can match. The
// generator chooses the seeds so that no two names share a slot.
//
//   NameWordCount(13) -> 2: bytes 0-7 "EUROPE/B" and 5-12 "E/BERLIN"
//   NameWordCount(3)  -> 1: "UTC" as 0x0000000000435455
//
// Limits: names of 1 to kLongestName bytes, ASCII letters folded only;
// at most kSlotCount - 1 names.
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

// Word `i` of a name of 9 or more bytes: bytes 8 i to 8 i + 7, the last
// word the name's last eight bytes.
inline uint64_t LongNameWord(const char* name, size_t length, size_t i) {
  const size_t at = 8 * i + 8 <= length ? 8 * i : length - 8;
  uint64_t word;
  std::memcpy(&word, name + at, 8);
  return word;
}

// Word `i` of a name of any length: the one word of a name of at most
// eight bytes, zeros above, else LongNameWord.
inline uint64_t NameWord(const char* name, size_t length, size_t i) {
  return length <= 8 ? LoadUpTo8(name, length) : LongNameWord(name, length, i);
}

// The folded words of a name of 1 to kLongestName bytes, into `words`
// (kMaxNameWords of them at most); returns how many.
inline size_t FoldNameWords(const char* name, size_t length, uint64_t* words) {
  const size_t count = NameWordCount(length);
  for (size_t i = 0; i < count; ++i) words[i] = UpperAsciiBytes(NameWord(name, length, i));
  return count;
}

// The hash of a name from its length and folded words, in 32-bit steps so
// that the 32-bit build hashes as cheaply.
constexpr uint32_t NameHash(const uint64_t* words, size_t count, size_t length) {
  uint32_t hash = static_cast<uint32_t>(length) * 0x9E3779B1u;
  for (size_t i = 0; i < count; ++i) {
    hash = (hash ^ static_cast<uint32_t>(words[i])) * 0x85EBCA6Bu;
    hash = (hash ^ static_cast<uint32_t>(words[i] >> 32)) * 0xC2B2AE35u;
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
