// The rules of one time zone: the UTC offset, DST flag and abbreviation at
// any moment, and the UTC moment of a local time. A ZoneRules is a TZif
// file's transitions and footer (tzif.h) or a bare POSIX rule
// (posix_rule.h); it points into the bytes or the text it was made from,
// which must outlive it, and copies cheaply (trivially, 128 bytes at most).
// The default ZoneRules is UTC.
//
// Moments are seconds since 1970-01-01 00:00:00 UTC; local times are the
// same count of the zone's wall clock (local 0 is 1970-01-01 00:00:00 on
// that clock). Offsets are seconds east of UTC.
//
// StateAt(t), for any 64-bit t, is the local time type in effect:
//   - before the first transition, type 0 (RFC 8536 section 3.2);
//   - from a transition on, the type it names, up to the next;
//   - after the last transition, the footer rule's state; with no footer
//     (or an empty one), the last transition's type; with no transitions,
//     the footer's state or type 0. (At the last transition itself its
//     type holds, so a footer that disagrees with it takes over one second
//     later.)
//
// UtcOfLocal(local, how) answers from the set of moments u with
// u + StateAt(u).offset == local:
//   - one moment: it, whatever `how`;
//   - two or more (clocks went back; "occurs twice"): kCompatible and
//     kEarlier the earliest, kLater the latest, kReject
//     Fault::kWallTimeTwice;
//   - none (clocks went forward over it from offset `before` to `after`;
//     "never occurs"): kCompatible and kLater local - before, kEarlier
//     local - after, kReject Fault::kWallTimeSkipped. (Where several
//     forward jumps pass over it, kEarlier takes the first one's `after`,
//     kCompatible and kLater the last one's `before`.)
// These are TC39 Temporal's disambiguations; kCompatible is PEP 495's
// fold = 0, kEarlier Python's fold = 0 in an overlap and fold = 1 in a
// gap, kLater the reverse. A local time beyond +-2^62 seconds fails with
// Fault::kOutOfRange. Transitions that lie closer together than the
// offsets they change (several in one window) are answered by the same
// definition.
//
// In Europe/Berlin ("CET-1CEST,M3.5.0,M10.5.0/3" after 1996):
//   StateAt(1774745999) (2026-03-29 00:59:59 UTC) -> +3600 CET
//   StateAt(1774746000) (2026-03-29 01:00:00 UTC) -> +7200 CEST dst
//   local 2026-03-29 02:30:00 (1774751400), which the clocks skip:
//     kCompatible, kLater -> 1774747800 (01:30 UTC, 03:30 CEST)
//     kEarlier            -> 1774744200 (00:30 UTC, 01:30 CET)
//     kReject             -> Fault::kWallTimeSkipped
//   local 2026-10-25 02:30:00 (1792895400), which occurs twice:
//     kCompatible, kEarlier -> 1792888200 (00:30 UTC, CEST)
//     kLater                -> 1792891800 (01:30 UTC, CET)
//     kReject               -> Fault::kWallTimeTwice
//   local 2026-07-01 12:00:00 (1782907200) -> 1782900000 under every option
//
// The common paths are short: a moment after the last transition (every
// moment after 2037 in the fat files zic writes, every modern one in its
// slim files, whose footer takes over) is
// the footer's year arithmetic; an earlier one a binary search of the
// big-endian times. A local time whose every possible moment falls after
// the last transition tries the footer's two offsets; one whose window of
// possible moments (its local time less the highest to less the lowest
// offset of the zone) holds no transition takes the one offset there; only
// a window with a transition in it walks the spans.
#ifndef KALENDRO_ZONE_ZONE_RULES_H_
#define KALENDRO_ZONE_ZONE_RULES_H_

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>
#include <type_traits>

#include "base/result.h"
#include "zone/posix_rule.h"
#include "zone/tzif.h"

namespace kalendro {

enum class Disambiguation : uint8_t { kCompatible, kEarlier, kLater, kReject };

// Local times beyond this, either way, fail.
inline constexpr int64_t kLocalSecondsLimit = int64_t{1} << 62;

class ZoneRules {
 public:
  constexpr ZoneRules() noexcept = default;

  ZoneState StateAt(int64_t utc_seconds) const noexcept {
    if (utc_seconds > last_time_ || time_count_ == 0) {
      return has_footer_ ? footer_.StateAt(utc_seconds) : TypeState(after_type_);
    }
    return TypeState(TypeBefore(utc_seconds));
  }

  // Inline, as StateAt is: most wall times lie in one span of one type,
  // and their answer is one search and one subtraction.
  Result<int64_t> UtcOfLocal(int64_t local_seconds, Disambiguation how) const noexcept {
    if (local_seconds < -kLocalSecondsLimit || local_seconds > kLocalSecondsLimit) [[unlikely]] {
      return Fault::kOutOfRange;
    }
    // Every answer u lies in [low, high]: u = local - offset(u).
    const int64_t low = local_seconds - highest_offset_;
    const int64_t high = local_seconds - lowest_offset_;
    if (low > last_time_ || time_count_ == 0) {
      if (has_footer_) return FooterUtcOfLocal(local_seconds, how);
      return local_seconds - TypeOffset(after_type_);
    }
    const int64_t i = LastTransitionAtOrBefore(low);
    if (i + 1 < time_count_ && TransitionTime(static_cast<uint32_t>(i + 1)) > high) {
      // One type over the whole window: one answer.
      return local_seconds - TypeOffset(i < 0 ? 0 : indices_[i]);
    }
    return WalkUtcOfLocal(local_seconds, low, high, how);
  }

  // The state at utc_seconds and the moments it holds for (for |t| <=
  // 2^62): the spans UtcOfLocal walks.
  ZoneSpan SpanAt(int64_t utc_seconds) const noexcept;

  // The lowest and highest offset any moment can have.
  int32_t lowest_offset() const noexcept { return lowest_offset_; }
  int32_t highest_offset() const noexcept { return highest_offset_; }

 private:
  friend Result<ZoneRules> ZoneRulesFromTzif(const unsigned char* bytes, size_t size) noexcept;
  friend Result<ZoneRules> ZoneRulesFromPosixRule(std::string_view text) noexcept;

  int64_t TransitionTime(uint32_t i) const noexcept {
    return LoadBigEndian64(times_ + kTzifTimeSize * i);
  }
  int32_t TypeOffset(uint32_t t) const noexcept {
    return static_cast<int32_t>(LoadBigEndian32(types_ + kTzifTypeSize * t));
  }
  ZoneState TypeState(uint32_t t) const noexcept {
    const unsigned char* type = types_ + kTzifTypeSize * t;
    return {TypeOffset(t), type[4] != 0, std::string_view(designations_ + type[5])};
  }
  // The index of the last transition at or before t, -1 before the first
  // (time_count_ >= 1).
  int64_t LastTransitionAtOrBefore(int64_t t) const noexcept {
    const unsigned char* base = times_;
    uint32_t count = time_count_;
    while (count > 1) {
      const uint32_t half = count / 2;
      if (LoadBigEndian64(base + kTzifTimeSize * half) <= t) base += kTzifTimeSize * half;
      count -= half;
    }
    const auto at = static_cast<int64_t>(base - times_) / static_cast<int64_t>(kTzifTimeSize);
    return LoadBigEndian64(base) <= t ? at : at - 1;
  }
  // The type in effect at t, up to the last transition (time_count_ >= 1).
  uint32_t TypeBefore(int64_t t) const noexcept {
    const int64_t i = LastTransitionAtOrBefore(t);
    return i < 0 ? 0 : indices_[i];
  }

  Result<int64_t> FooterUtcOfLocal(int64_t local, Disambiguation how) const noexcept;
  Result<int64_t> WalkUtcOfLocal(int64_t local, int64_t low, int64_t high,
                                 Disambiguation how) const noexcept;

  const unsigned char* times_ = nullptr;
  const unsigned char* indices_ = nullptr;
  const unsigned char* types_ = nullptr;
  const char* designations_ = nullptr;
  // The last transition's time; the lowest value with none.
  int64_t last_time_ = std::numeric_limits<int64_t>::min();
  uint32_t time_count_ = 0;
  int32_t lowest_offset_ = 0;
  int32_t highest_offset_ = 0;
  uint8_t after_type_ = 0;  // the last transition's type (0 with none)
  bool has_footer_ = true;
  PosixRule footer_;
};

static_assert(std::is_trivially_copyable_v<ZoneRules> && sizeof(ZoneRules) <= 128);

// The rules of a TZif file (Fault::kBadZoneData as ReadTzif has it), and
// of a POSIX rule text (Fault::kBadZoneRule). The bytes or the text must
// outlive the rules: abbreviations point into them.
Result<ZoneRules> ZoneRulesFromTzif(const unsigned char* bytes, size_t size) noexcept;
Result<ZoneRules> ZoneRulesFromPosixRule(std::string_view text) noexcept;

}  // namespace kalendro

#endif  // KALENDRO_ZONE_ZONE_RULES_H_
