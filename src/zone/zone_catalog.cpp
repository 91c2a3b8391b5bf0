#include "zone/zone_catalog.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "text/words.h"
#include "zone/zone_data.h"

namespace kalendro {
namespace {

using zone_data::kNames;
using zone_data::kNameText;
using zone_data::NameRecord;

const NameRecord& Record(uint16_t index) {
  return kNames[index];
}

}  // namespace

std::string_view CatalogZone::name() const noexcept {
  return ZoneName(zone_data::kZones[index_].name).spelling();
}

std::span<const unsigned char> CatalogZone::tzif() const noexcept {
  const zone_data::ZoneRecord& zone = zone_data::kZones[index_];
  return {zone_data::kTzifBytes + zone.tzif, zone.tzif_size};
}

std::string_view ZoneName::spelling() const noexcept {
  const NameRecord& record = Record(index_);
  return {kNameText + record.text, record.length};
}

ZoneNameKind ZoneName::kind() const noexcept {
  return Record(index_).kind;
}

ZoneName ZoneName::target() const noexcept {
  return ZoneName(Record(index_).target);
}

std::string_view ZoneDataVersion() noexcept {
  return zone_data::kVersion;
}

namespace {

// The bytes of a word of the text that differ from the name's, but for the
// case of the name's letters.
uint64_t Differ(uint64_t text, uint64_t name, uint64_t letters) {
  return (text | letters) ^ (name | letters);
}

// True when the text of `length` bytes is the name whose spelling and
// letters (zone_data.h) are at `name`, but for the case of its letters:
// word by word, as the hash read the text.
bool SameName(const char* text, const char* name, size_t length) {
  const char* letters = name + length;
  if (length <= 8) {
    return Differ(LoadUpTo8(text, length), LoadUpTo8(name, length), LoadUpTo8(letters, length)) ==
           0;
  }
  using zone_data::LoadWord;
  for (size_t at = 0; at + 8 < length; at += 8) {
    if (Differ(LoadWord(text + at), LoadWord(name + at), LoadWord(letters + at)) != 0) return false;
  }
  const size_t last = length - 8;
  return Differ(LoadWord(text + last), LoadWord(name + last), LoadWord(letters + last)) == 0;
}

}  // namespace

std::optional<ZoneName> FindZoneName(std::string_view text) noexcept {
  const size_t length = text.size();
  if (length - 1 >= zone_data::kLongestName) return std::nullopt;  // empty or too long
  const uint32_t hash = zone_data::NameHash(text.data(), length);
  const uint16_t seed = zone_data::kBucketSeeds[zone_data::BucketOf(hash)];
  const uint16_t index = zone_data::kSlots[zone_data::SlotOf(hash, seed)];
  if (index == zone_data::kEmptySlot) return std::nullopt;
  const NameRecord& record = Record(index);
  if (record.length != length || !SameName(text.data(), kNameText + record.text, length)) {
    return std::nullopt;
  }
  return ZoneName(index);
}

namespace {

// A text or name as suggestions compare it: folded, and a blank read as '_'.
char SuggestionByte(char c) {
  return c == ' ' ? '_' : UpperAscii(c);
}

// The optimal string alignment distance between the compared forms of
// `a` and `b` (both at most kSuggestedTextMax bytes), or `limit` + 1 when
// it is more than `limit`. Three rows of the table on the stack.
size_t EditDistance(std::string_view a, std::string_view b, size_t limit) {
  const size_t n = a.size();
  const size_t m = b.size();
  if ((n > m ? n - m : m - n) > limit) return limit + 1;
  uint8_t rows[3][kSuggestedTextMax + 1];
  uint8_t* before = rows[0];  // row i - 2
  uint8_t* above = rows[1];   // row i - 1
  uint8_t* row = rows[2];     // row i
  for (size_t j = 0; j <= m; ++j) above[j] = static_cast<uint8_t>(j);
  for (size_t i = 1; i <= n; ++i) {
    const char ai = SuggestionByte(a[i - 1]);
    row[0] = static_cast<uint8_t>(i);
    size_t least = row[0];
    for (size_t j = 1; j <= m; ++j) {
      const char bj = SuggestionByte(b[j - 1]);
      const unsigned cost = ai == bj ? 0 : 1;
      unsigned best = std::min({above[j] + 1u, row[j - 1] + 1u, above[j - 1] + cost});
      if (i > 1 && j > 1 && ai == SuggestionByte(b[j - 2]) && SuggestionByte(a[i - 2]) == bj) {
        best = std::min(best, before[j - 2] + 1u);
      }
      row[j] = static_cast<uint8_t>(best);
      least = std::min<size_t>(least, best);
    }
    if (least > limit) return limit + 1;  // every later row is at least as far
    uint8_t* const spare = before;
    before = above;
    above = row;
    row = spare;
  }
  return std::min<size_t>(above[m], limit + 1);
}

// The text after the last '/' of a tz name, or the empty text.
std::string_view LastComponent(std::string_view name) {
  const size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return {};
  return {name.data() + slash + 1, name.size() - slash - 1};  // substr would check, and throw
}

// What orders the suggestions: nearer first, a whole name before a last
// component, Zones before Links before Windows names, then the catalog's
// order.
struct Rank {
  size_t distance;
  bool component;
  ZoneNameKind kind;
  uint16_t index;

  bool operator<(const Rank& other) const {
    if (distance != other.distance) return distance < other.distance;
    if (component != other.component) return !component;
    if (kind != other.kind) return kind < other.kind;
    return index < other.index;
  }
};

}  // namespace

ZoneNameSuggestions SuggestZoneNames(std::string_view text) noexcept {
  ZoneNameSuggestions suggestions;
  const size_t n = text.size();
  if (n == 0 || n > kSuggestedTextMax) return suggestions;
  // Near: at most max(2, n / 4) edits and fewer than n.
  const size_t limit = std::min(std::max<size_t>(2, n / 4), n - 1);
  Rank kept[ZoneNameSuggestions::kMax];
  size_t count = 0;
  for (uint16_t index = 0; index < zone_data::kNameCount; ++index) {
    const NameRecord& record = Record(index);
    const std::string_view name = ZoneName(index).spelling();
    Rank rank{EditDistance(text, name, limit), false, record.kind, index};
    if (record.kind != ZoneNameKind::kWindows) {
      const std::string_view component = LastComponent(name);
      if (!component.empty()) {
        const size_t distance = EditDistance(text, component, std::min(limit, rank.distance));
        if (distance < rank.distance) rank = {distance, true, record.kind, index};
      }
    }
    if (rank.distance > limit) continue;
    // Into the kept ranks, in order, the farthest falling off the end.
    if (count == ZoneNameSuggestions::kMax && !(rank < kept[count - 1])) continue;
    size_t at = count < ZoneNameSuggestions::kMax ? count++ : count - 1;
    for (; at > 0 && rank < kept[at - 1]; --at) kept[at] = kept[at - 1];
    kept[at] = rank;
  }
  // Only those about as near as the nearest: a text one edit from a name
  // is not offered the names four edits away.
  while (count > 1 && kept[count - 1].distance > kept[0].distance + 1) --count;
  for (size_t i = 0; i < count; ++i) suggestions.names[i] = ZoneName(kept[i].index);
  suggestions.count = count;
  return suggestions;
}

namespace {

// The first name that, folded and cut to the prefix's length, is not below
// the folded prefix (`after` false), or is above it (`after` true).
uint16_t PrefixBound(std::string_view prefix, bool after) {
  uint16_t low = 0;
  uint16_t high = zone_data::kNameCount;
  while (low < high) {
    const uint16_t middle = static_cast<uint16_t>(low + (high - low) / 2);
    const std::string_view name = ZoneName(middle).spelling();
    int order = 0;
    const size_t common = std::min(name.size(), prefix.size());
    for (size_t i = 0; i < common && order == 0; ++i) {
      order = static_cast<unsigned char>(UpperAscii(name[i])) -
              static_cast<unsigned char>(UpperAscii(prefix[i]));
    }
    if (order == 0 && name.size() < prefix.size()) order = -1;  // a shorter name comes first
    if (order < 0 || (after && order == 0)) {
      low = static_cast<uint16_t>(middle + 1);
    } else {
      high = middle;
    }
  }
  return low;
}

}  // namespace

ZoneNameRange ZoneNamesWithPrefix(std::string_view prefix) noexcept {
  return {PrefixBound(prefix, false), PrefixBound(prefix, true)};
}

}  // namespace kalendro
