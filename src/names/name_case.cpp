#include "names/name_case.h"

#include <cstddef>
#include <cstdint>

#include "names/name_data.h"

namespace kalendro {
namespace {

// The code point mapped by the run that holds it, if any (name_data.h).
char32_t MapByRuns(const name_data::CaseRun* runs, size_t count, char32_t c) noexcept {
  // The last run that starts at or below c.
  size_t low = 0, high = count;
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (runs[middle].first <= c) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  if (low == 0) return c;
  const name_data::CaseRun& run = runs[low - 1];
  if (c - run.first >= run.count) return c;
  return static_cast<char32_t>(static_cast<int32_t>(c) + run.delta);
}

}  // namespace

char32_t UpperCaseOf(char32_t c) noexcept {
  if (c < 0x80) return c >= U'a' && c <= U'z' ? c - 32 : c;
  return MapByRuns(name_data::kUpperCase, name_data::kUpperCaseCount, c);
}

char32_t CaseFoldOf(char32_t c) noexcept {
  if (c < 0x80) return c >= U'A' && c <= U'Z' ? c + 32 : c;
  return MapByRuns(name_data::kCaseFold, name_data::kCaseFoldCount, c);
}

}  // namespace kalendro
