// A driver for instruction counts of the zone rules under callgrind
// (bench/zone_callgrind.sh).
//
//   kalendro_zone_rules_driver TZIF_FILE MODE [CALLS]
//
// reads a TZif file and runs CALLS (default 100000) lookups of one kind
// inside MeasuredLoop, the only function callgrind is told to count
// (--toggle-collect), over seeded moments or local times of a span of
// years:
//
//   state-modern      StateAt, moments of 2001 to 2037
//   state-historic    StateAt, moments of 1900 to 1990
//   local-modern      UtcOfLocal kCompatible, local times of 2001 to 2037
//   local-historic    UtcOfLocal kCompatible, local times of 1900 to 1990
//   loop-modern       the loop alone (the inputs summed), to subtract
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "zone/zone_rules.h"

namespace {

using kalendro::Disambiguation;
using kalendro::ZoneRules;

enum class Mode : uint8_t { kState, kLocal, kLoop };

std::vector<int64_t> inputs;
volatile int64_t sink = 0;

}  // namespace

extern "C" __attribute__((noinline)) void MeasuredLoop(const ZoneRules& rules, Mode mode) {
  int64_t total = 0;
  for (const int64_t input : inputs) {
    switch (mode) {
      case Mode::kState:
        total += rules.StateAt(input).offset;
        break;
      case Mode::kLocal:
        total += rules.UtcOfLocal(input, Disambiguation::kCompatible).value();
        break;
      case Mode::kLoop:
        total += input;
        asm volatile("" : "+r"(total));  // one input at a time, as the lookups take them
        break;
    }
  }
  sink = total;
}

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: kalendro_zone_rules_driver TZIF_FILE MODE [CALLS]\n");
    return 2;
  }
  std::ifstream file(argv[1], std::ios::binary);
  const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                         std::istreambuf_iterator<char>()};
  const kalendro::Result<ZoneRules> rules = kalendro::ZoneRulesFromTzif(bytes.data(), bytes.size());
  if (!rules.ok()) {
    std::fprintf(stderr, "kalendro_zone_rules_driver: %s is no TZif file it reads\n", argv[1]);
    return 1;
  }
  const std::string_view name = argv[2];
  Mode mode;
  int64_t from;
  int64_t to;
  if (name == "state-modern" || name == "local-modern" || name == "loop-modern") {
    from = 978307200;  // 2001-01-01
    to = 2145916800;   // 2038-01-01
    mode = name == "state-modern"   ? Mode::kState
           : name == "local-modern" ? Mode::kLocal
                                    : Mode::kLoop;
  } else if (name == "state-historic" || name == "local-historic") {
    from = -2208988800;  // 1900-01-01
    to = 662688000;      // 1991-01-01
    mode = name == "state-historic" ? Mode::kState : Mode::kLocal;
  } else {
    std::fprintf(stderr, "kalendro_zone_rules_driver: unknown mode %s\n", argv[2]);
    return 2;
  }
  const size_t calls = argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 100000;
  uint64_t seed = 88172645463325252u;
  for (size_t i = 0; i < calls; ++i) {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    inputs.push_back(from + static_cast<int64_t>(seed % static_cast<uint64_t>(to - from)));
  }
  MeasuredLoop(rules.value(), mode);
  return 0;
}
