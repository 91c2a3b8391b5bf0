// The zone rules as hostile bytes make them: a TZif file (or, after a
// first byte of 'P', a POSIX TZ rule text) read in place, then the state
// at moments the input picks and at every transition's edges, and the
// moments of local times under every option. Nothing may read outside the
// input or overflow, and what UtcOfLocal answers must hold: a moment it
// gives under REJECT shows the local time, and so does one it gives under
// EARLIER or LATER where REJECT found the local time once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "zone/zone_rules.h"

namespace {

using kalendro::Disambiguation;
using kalendro::Result;
using kalendro::ZoneRules;

int64_t Read64(const uint8_t* at) {
  int64_t value;
  std::memcpy(&value, at, sizeof(value));
  return value;
}

void CheckLocal(const ZoneRules& rules, int64_t local) {
  if (local < -kalendro::kLocalSecondsLimit || local > kalendro::kLocalSecondsLimit) return;
  const Result<int64_t> once = rules.UtcOfLocal(local, Disambiguation::kReject);
  for (const Disambiguation how :
       {Disambiguation::kCompatible, Disambiguation::kEarlier, Disambiguation::kLater}) {
    const Result<int64_t> moment = rules.UtcOfLocal(local, how);
    if (once.ok() && (!moment.ok() || moment.value() != once.value())) std::abort();
  }
  if (once.ok() && once.value() + rules.StateAt(once.value()).offset != local) std::abort();
}

void Exercise(const ZoneRules& rules, const uint8_t* data, size_t size) {
  for (size_t at = 0; at + 8 <= size && at < 8 * 64; at += 8) {
    const int64_t t = Read64(data + at) >> 2;  // within the engine's range
    (void)rules.StateAt(t);
    (void)rules.SpanAt(t);
    CheckLocal(rules, t);
  }
  // The edges of the span around a few moments of the calendar.
  for (const int64_t t :
       {int64_t{-62135596800}, int64_t{0}, int64_t{1782907200}, int64_t{253402300799}}) {
    const kalendro::ZoneSpan span = rules.SpanAt(t);
    for (const int64_t edge : {span.start, span.end}) {
      if (edge > -kalendro::kLocalSecondsLimit && edge < kalendro::kLocalSecondsLimit) {
        CheckLocal(rules, edge + rules.StateAt(edge).offset);
        CheckLocal(rules, edge + rules.StateAt(edge - 1).offset);
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0 && data[0] == 'P') {
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const Result<ZoneRules> rules = kalendro::ZoneRulesFromPosixRule(text);
    if (rules.ok()) Exercise(rules.value(), data, size);
    return 0;
  }
  const Result<ZoneRules> rules = kalendro::ZoneRulesFromTzif(data, size);
  if (rules.ok()) Exercise(rules.value(), data, size);
  return 0;
}
