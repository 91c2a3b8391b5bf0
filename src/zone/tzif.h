// The TZif files of the tz database (RFC 8536), read in place: a view of
// the caller's bytes, checked once so that every later lookup stays inside
// them whatever the bytes hold.
//
// Only versions 2, 3 and 4 are read, and of them only the second header,
// its 64-bit data block and the footer; the first (32-bit) block is
// skipped by its counts. ReadTzif fails with Fault::kBadZoneData unless
//   - both headers start with "TZif" and a version of '2', '3' or '4' (the
//     same in both);
//   - the counts are as RFC 8536 has them: at least one local time type
//     and one byte of designations, no leap seconds (files with leap
//     seconds are the "right/" zones, which are not served), as many
//     standard/wall and UT/local indicators as types or none;
//   - the blocks and the footer fill the bytes exactly: the footer is a
//     newline, a POSIX TZ rule text (posix_rule.h) or nothing, and a
//     newline, the last byte;
//   - the transition times rise strictly and lie below 2^62 seconds; each
//     transition's type is below the type count;
//   - each type's UT offset lies within -89999 to 93599 seconds, its DST
//     flag is 0 or 1, its designation index lies inside the designations,
//     which end with a NUL;
//   - each indicator is 0 or 1, and a UT indicator of 1 has a standard
//     indicator of 1.
// Every read is a fixed-size big-endian load from a byte pointer: no
// alignment is assumed, nothing is copied. The bytes must outlive the view.
//
//   ReadTzif(the bytes of zic -b slim's Europe/Berlin, 705 bytes)
//     -> version 2, 60 transitions (the last 1996-03-31 01:00 UTC), 4 types,
//        footer "CET-1CEST,M3.5.0,M10.5.0/3"
//   ReadTzif(the same bytes less the last) -> Fault::kBadZoneData
#ifndef KALENDRO_ZONE_TZIF_H_
#define KALENDRO_ZONE_TZIF_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/result.h"
#include "zone/posix_rule.h"

namespace kalendro {

// Big-endian loads from any address.
inline uint32_t LoadBigEndian32(const unsigned char* bytes) noexcept {
  uint32_t value;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap32(value);
  return value;
}
inline int64_t LoadBigEndian64(const unsigned char* bytes) noexcept {
  uint64_t value;
  std::memcpy(&value, bytes, sizeof value);
  if constexpr (std::endian::native == std::endian::little) value = __builtin_bswap64(value);
  return static_cast<int64_t>(value);
}

// The sizes of the records of the 64-bit block.
inline constexpr size_t kTzifTimeSize = 8;
inline constexpr size_t kTzifTypeSize = 6;  // utoff (4), isdst (1), desigidx (1)

// A checked TZif file.
class TzifView {
 public:
  constexpr TzifView() noexcept = default;

  int version() const noexcept { return version_; }  // 2, 3 or 4
  uint32_t transition_count() const noexcept { return transition_count_; }
  uint32_t type_count() const noexcept { return type_count_; }

  // Transition i (below transition_count()): its UTC instant and the type
  // that holds from it on.
  int64_t TransitionTime(uint32_t i) const noexcept {
    return LoadBigEndian64(times_ + kTzifTimeSize * i);
  }
  uint8_t TransitionType(uint32_t i) const noexcept { return indices_[i]; }
  // Type t (below type_count()) as a state.
  ZoneState TypeState(uint32_t t) const noexcept {
    const unsigned char* type = types_ + kTzifTypeSize * t;
    return {TypeOffset(t), type[4] != 0, std::string_view(designations_ + type[5])};
  }
  int32_t TypeOffset(uint32_t t) const noexcept {
    return static_cast<int32_t>(LoadBigEndian32(types_ + kTzifTypeSize * t));
  }

  // The footer's text between its newlines (empty for an empty footer) and
  // its rule (the default rule when empty).
  std::string_view footer() const noexcept { return footer_; }
  bool has_footer_rule() const noexcept { return !footer_.empty(); }
  const PosixRule& footer_rule() const noexcept { return footer_rule_; }

  // The blocks, for the zone rules' own loads.
  const unsigned char* times() const noexcept { return times_; }
  const unsigned char* indices() const noexcept { return indices_; }
  const unsigned char* types() const noexcept { return types_; }
  const char* designations() const noexcept { return designations_; }

 private:
  friend Result<TzifView> ReadTzif(const unsigned char* bytes, size_t size) noexcept;

  const unsigned char* times_ = nullptr;    // transition_count_ times of 8 bytes
  const unsigned char* indices_ = nullptr;  // transition_count_ type indices
  const unsigned char* types_ = nullptr;    // type_count_ types of 6 bytes
  const char* designations_ = nullptr;      // NUL-terminated designations
  std::string_view footer_;
  PosixRule footer_rule_;
  uint32_t transition_count_ = 0;
  uint32_t type_count_ = 0;
  uint8_t version_ = 0;
};

// The checked view of `size` bytes at `bytes`, or Fault::kBadZoneData.
Result<TzifView> ReadTzif(const unsigned char* bytes, size_t size) noexcept;

}  // namespace kalendro

#endif  // KALENDRO_ZONE_TZIF_H_
