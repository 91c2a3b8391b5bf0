#include "zone/tzif.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "base/result.h"
#include "zone/posix_rule.h"

namespace kalendro {
namespace {

constexpr uint64_t kHeaderSize = 44;
// Transition times from here on are refused: no zone reaches them, and
// below them a time plus one second cannot overflow.
constexpr int64_t kTransitionLimit = int64_t{1} << 62;

// The six counts of a header, in the order of the file.
struct Counts {
  uint64_t ut_indicators;
  uint64_t std_indicators;
  uint64_t leaps;
  uint64_t times;
  uint64_t types;
  uint64_t designation_bytes;
};

// The header at `at`, when `left` bytes hold one: its version digit and
// counts.
bool ReadHeader(const unsigned char* at, uint64_t left, int* version, Counts* counts) noexcept {
  if (left < kHeaderSize || std::memcmp(at, "TZif", 4) != 0) return false;
  if (at[4] != '2' && at[4] != '3' && at[4] != '4') return false;
  *version = at[4] - '0';
  counts->ut_indicators = LoadBigEndian32(at + 20);
  counts->std_indicators = LoadBigEndian32(at + 24);
  counts->leaps = LoadBigEndian32(at + 28);
  counts->times = LoadBigEndian32(at + 32);
  counts->types = LoadBigEndian32(at + 36);
  counts->designation_bytes = LoadBigEndian32(at + 40);
  return true;
}

// The bytes of a data block, with times of `time_size` bytes (4 in the
// first block, 8 in the second). No overflow: each count is below 2^32.
uint64_t BlockSize(const Counts& counts, uint64_t time_size) noexcept {
  return counts.times * (time_size + 1) + counts.types * kTzifTypeSize + counts.designation_bytes +
         counts.leaps * (time_size + 4) + counts.std_indicators + counts.ut_indicators;
}

}  // namespace

Result<TzifView> ReadTzif(const unsigned char* bytes, size_t size) noexcept {
  if (bytes == nullptr) return Fault::kBadZoneData;
  const uint64_t length = size;
  int first_version = 0;
  Counts first;
  if (!ReadHeader(bytes, length, &first_version, &first)) return Fault::kBadZoneData;
  const uint64_t second_at = kHeaderSize + BlockSize(first, 4);
  if (second_at > length) return Fault::kBadZoneData;
  int version = 0;
  Counts counts;
  if (!ReadHeader(bytes + second_at, length - second_at, &version, &counts) ||
      version != first_version) {
    return Fault::kBadZoneData;
  }
  if (counts.types == 0 || counts.designation_bytes == 0 || counts.leaps != 0 ||
      (counts.std_indicators != 0 && counts.std_indicators != counts.types) ||
      (counts.ut_indicators != 0 && counts.ut_indicators != counts.types)) {
    return Fault::kBadZoneData;
  }
  const uint64_t block_at = second_at + kHeaderSize;
  const uint64_t footer_at = block_at + BlockSize(counts, 8);
  // The footer: a newline, the text, a newline that is the last byte.
  if (footer_at >= length || length - footer_at < 2 || bytes[footer_at] != '\n' ||
      bytes[length - 1] != '\n') {
    return Fault::kBadZoneData;
  }
  const auto* footer_text = reinterpret_cast<const char*>(bytes + footer_at + 1);
  const auto footer_length = static_cast<size_t>(length - footer_at - 2);
  if (std::memchr(footer_text, '\n', footer_length) != nullptr) return Fault::kBadZoneData;

  TzifView view;
  view.version_ = static_cast<uint8_t>(version);
  view.transition_count_ = static_cast<uint32_t>(counts.times);
  view.type_count_ = static_cast<uint32_t>(counts.types);
  const unsigned char* at = bytes + block_at;
  view.times_ = at;
  at += kTzifTimeSize * counts.times;
  view.indices_ = at;
  at += counts.times;
  view.types_ = at;
  at += kTzifTypeSize * counts.types;
  view.designations_ = reinterpret_cast<const char*>(at);
  at += counts.designation_bytes;
  const unsigned char* std_indicators = at;
  const unsigned char* ut_indicators = at + counts.std_indicators;

  for (uint32_t i = 0; i < view.transition_count_; ++i) {
    const int64_t time = view.TransitionTime(i);
    if (time >= kTransitionLimit || (i > 0 && time <= view.TransitionTime(i - 1)) ||
        view.indices_[i] >= counts.types) {
      return Fault::kBadZoneData;
    }
  }
  for (uint32_t t = 0; t < view.type_count_; ++t) {
    const int32_t offset = view.TypeOffset(t);
    const unsigned char* type = view.types_ + kTzifTypeSize * t;
    if (offset < kLowestZoneOffset || offset > kHighestZoneOffset || type[4] > 1 ||
        type[5] >= counts.designation_bytes) {
      return Fault::kBadZoneData;
    }
  }
  // Each designation index then meets a NUL before the block ends.
  if (view.designations_[counts.designation_bytes - 1] != '\0') return Fault::kBadZoneData;
  for (uint64_t t = 0; t < counts.std_indicators; ++t) {
    if (std_indicators[t] > 1) return Fault::kBadZoneData;
  }
  for (uint64_t t = 0; t < counts.ut_indicators; ++t) {
    const bool standard = counts.std_indicators != 0 && std_indicators[t] == 1;
    if (ut_indicators[t] > 1 || (ut_indicators[t] == 1 && !standard)) return Fault::kBadZoneData;
  }

  view.footer_ = std::string_view(footer_text, footer_length);
  if (footer_length != 0) {
    const Result<PosixRule> rule = ParsePosixRule(view.footer_);
    if (!rule.ok()) return Fault::kBadZoneData;
    view.footer_rule_ = rule.value();
  }
  return view;
}

}  // namespace kalendro
