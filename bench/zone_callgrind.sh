#!/usr/bin/env bash
# Instruction counts of the zone rules (valgrind --tool=callgrind), per
# lookup: StateAt and UtcOfLocal (kCompatible) in Europe/Berlin and
# America/New_York, at moments and local times of 2001 to 2037 (which the
# footer rule answers in zic's slim files) and of 1900 to 1990 (the
# transitions, by binary search), less the loop's own instructions.
#
#   bench/zone_callgrind.sh [BUILD_DIR]   (default out/bench/build, built here)
#
# Needs valgrind and zic (libc-bin); the zones are compiled from the
# installed tz database's source with `zic -b slim` into out/bench/zones,
# so that the modern moments take the footer's path (the library embeds
# zic's fat files, whose transitions reach 2037 and are searched instead).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-out/bench/build}
work=out/bench
mkdir -p "$work"
if [ $# -eq 0 ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target kalendro_zone_rules_driver >/dev/null
fi
driver=$build/bench/kalendro_zone_rules_driver
source=${KALENDRO_TZDATA_SOURCE:-/usr/share/zoneinfo/tzdata.zi}
zic=$(command -v zic || echo /usr/sbin/zic)
rm -rf "$work/zones"
"$zic" -b slim -d "$work/zones" "$source"
calls=100000

# Instructions per call of one driver mode.
per_call() {
  local out=$work/callgrind.zone.out
  valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect=MeasuredLoop \
    "$driver" "$1" "$2" "$calls" >/dev/null 2>&1
  awk -v n="$calls" '/^(summary|totals):/ { printf "%.1f", $2 / n; exit }' "$out"
}

echo "tz database: $(head -1 "$source")"
for zone in Europe/Berlin America/New_York; do
  file=$work/zones/$zone
  loop=$(per_call "$file" loop-modern)
  for mode in state-modern state-historic local-modern local-historic; do
    total=$(per_call "$file" "$mode")
    awk -v z="$zone" -v m="$mode" -v t="$total" -v l="$loop" \
      'BEGIN { printf "%-18s %-16s %6.1f instructions/call (%.1f with the loop)\n", z, m, t - l, t }'
  done
done
