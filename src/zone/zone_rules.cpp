#include "zone/zone_rules.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string_view>

#include "base/result.h"
#include "zone/posix_rule.h"
#include "zone/tzif.h"

namespace kalendro {

Result<ZoneRules> ZoneRulesFromTzif(const unsigned char* bytes, size_t size) noexcept {
  const Result<TzifView> read = ReadTzif(bytes, size);
  if (!read.ok()) return read.fault();
  const TzifView& view = read.value();
  ZoneRules rules;
  rules.times_ = view.times();
  rules.indices_ = view.indices();
  rules.types_ = view.types();
  rules.designations_ = view.designations();
  rules.time_count_ = view.transition_count();
  if (rules.time_count_ != 0) {
    rules.last_time_ = view.TransitionTime(rules.time_count_ - 1);
    rules.after_type_ = view.TransitionType(rules.time_count_ - 1);
  }
  rules.has_footer_ = view.has_footer_rule();
  rules.footer_ = view.footer_rule();
  int32_t lowest = view.TypeOffset(0);
  int32_t highest = lowest;
  for (uint32_t t = 1; t < view.type_count(); ++t) {
    lowest = std::min(lowest, view.TypeOffset(t));
    highest = std::max(highest, view.TypeOffset(t));
  }
  if (rules.has_footer_) {
    lowest = std::min({lowest, rules.footer_.std_offset(), rules.footer_.dst_offset()});
    highest = std::max({highest, rules.footer_.std_offset(), rules.footer_.dst_offset()});
  }
  rules.lowest_offset_ = lowest;
  rules.highest_offset_ = highest;
  return rules;
}

Result<ZoneRules> ZoneRulesFromPosixRule(std::string_view text) noexcept {
  const Result<PosixRule> rule = ParsePosixRule(text);
  if (!rule.ok()) return rule.fault();
  ZoneRules rules;
  rules.footer_ = rule.value();
  rules.has_footer_ = true;
  rules.lowest_offset_ = std::min(rules.footer_.std_offset(), rules.footer_.dst_offset());
  rules.highest_offset_ = std::max(rules.footer_.std_offset(), rules.footer_.dst_offset());
  return rules;
}

ZoneSpan ZoneRules::SpanAt(int64_t utc_seconds) const noexcept {
  if (time_count_ == 0) {
    return has_footer_ ? footer_.SpanAt(utc_seconds) : ZoneSpan{TypeState(0)};
  }
  if (utc_seconds > last_time_) {
    if (!has_footer_) return {TypeState(after_type_), last_time_};
    // The footer takes over one second after the last transition.
    ZoneSpan span = footer_.SpanAt(utc_seconds);
    span.start = std::max(span.start, last_time_ + 1);
    return span;
  }
  const int64_t i = LastTransitionAtOrBefore(utc_seconds);
  ZoneSpan span{TypeState(i < 0 ? 0 : indices_[i])};
  if (i >= 0) span.start = TransitionTime(static_cast<uint32_t>(i));
  if (i + 1 < time_count_) {
    span.end = TransitionTime(static_cast<uint32_t>(i + 1));
  } else if (has_footer_) {
    span.end = last_time_ + 1;
  }
  return span;
}

// Every answer lies after the last transition, where the footer's two
// offsets are the only ones: the answers are those of the two candidates
// local - offset at which that offset holds.
Result<int64_t> ZoneRules::FooterUtcOfLocal(int64_t local, Disambiguation how) const noexcept {
  const int32_t std_offset = footer_.std_offset();
  const int32_t dst_offset = footer_.dst_offset();
  if (std_offset == dst_offset) return local - std_offset;
  const int64_t by_std = local - std_offset;
  const int64_t by_dst = local - dst_offset;
  const auto [std_holds, dst_holds] = footer_.FitLocal(local);
  if (std_holds != dst_holds) return std_holds ? by_std : by_dst;
  if (std_holds) {
    if (how == Disambiguation::kReject) return Fault::kWallTimeTwice;
    return how == Disambiguation::kLater ? std::max(by_std, by_dst) : std::min(by_std, by_dst);
  }
  // Skipped: the clocks went forward from the lower offset to the higher.
  if (how == Disambiguation::kReject) return Fault::kWallTimeSkipped;
  return how == Disambiguation::kEarlier ? local - std::max(std_offset, dst_offset)
                                         : local - std::min(std_offset, dst_offset);
}

// The spans from `low` to `high` one after another: each span whose own
// offset maps local into it holds an answer; each span boundary b at which
// the offset rises from `before` to `after` with b + before <= local <
// b + after passes over local.
Result<int64_t> ZoneRules::WalkUtcOfLocal(int64_t local, int64_t low, int64_t high,
                                          Disambiguation how) const noexcept {
  int64_t earliest = 0;
  int64_t latest = 0;
  bool answered = false;
  bool twice = false;
  int32_t first_after = 0;
  int32_t last_before = 0;
  bool skipped = false;
  ZoneSpan span = SpanAt(low);
  for (;;) {
    const int64_t candidate = local - span.state.offset;
    if (span.start <= candidate && candidate < span.end) {
      if (answered) {
        twice = true;
      } else {
        earliest = candidate;
      }
      latest = candidate;
      answered = true;
    }
    if (span.end > high) break;
    const ZoneSpan next = SpanAt(span.end);
    const int32_t before = span.state.offset;
    const int32_t after = next.state.offset;
    if (span.end + before <= local && local < span.end + after) {
      if (!skipped) first_after = after;
      last_before = before;
      skipped = true;
    }
    span = next;
  }
  if (answered && !twice) return earliest;
  if (answered) {
    if (how == Disambiguation::kReject) return Fault::kWallTimeTwice;
    return how == Disambiguation::kLater ? latest : earliest;
  }
  if (how == Disambiguation::kReject) return Fault::kWallTimeSkipped;
  // With no answer the local time of low lies below local and that of high
  // above it, so a rise passed over it.
  if (!skipped) return local - span.state.offset;
  return how == Disambiguation::kEarlier ? local - first_after : local - last_before;
}

}  // namespace kalendro
