#!/usr/bin/env bash
# The 32-bit Windows DLL against the Linux build on the same machine:
# kalendro-timing (bench/funcproc_timing.cpp) times FuncProc in process,
# once built against the Linux shared library and once as a Windows program
# that loads kalendro.dll, run under Wine. The two run in turn, ROUNDS times
# each (default 5); for each keyword the line printed holds the medians of
# the per-run medians and their ratio, against the goals (ENCODEDT and DIFF
# DAYS within 1.5x of the Linux build, WEEKNO within 1.3x).
#
#   bench/windows_compare.sh   (needs what ci/setup.sh test installs)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
out=$root/out/bench/windows
rounds=${ROUNDS:-5}
mkdir -p "$out"

cmake -S . -B "$out/linux" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DKALENDRO_BUILD_CLI=OFF >/dev/null
cmake --build "$out/linux" -j "$(nproc)" --target kalendro_timing >/dev/null
cmake -S . -B "$out/dll" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" \
  -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$out/dll" -j "$(nproc)" --target kalendro_timing >/dev/null

export WINEPREFIX=$out/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -d "$WINEPREFIX" ]; then wineboot --init >/dev/null 2>&1; fi
stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT

: >"$out/linux.times"
: >"$out/wine.times"
for ((round = 1; round <= rounds; ++round)); do
  "$out/linux/bench/kalendro-timing" >>"$out/linux.times"
  (cd "$out/dll/winhost" && wine kalendro-timing.exe) | tr -d '\r' >>"$out/wine.times"
done

# The median, over the runs, of one keyword's per-run median.
median_of() {
  awk -v name="$2" '{ key = $1; if ($1 == "DIFF") key = "DIFF DAYS" }
                    key == name { print ($1 == "DIFF" ? $3 : $2) }' "$1" |
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

echo "FuncProc in process, medians of $rounds alternating runs (each the median of 15 rounds):"
for keyword in WEEKNO ENCODEDT "DIFF DAYS" DECODETIME; do
  linux=$(median_of "$out/linux.times" "$keyword")
  wine=$(median_of "$out/wine.times" "$keyword")
  goal=1.5
  if [ "$keyword" = WEEKNO ]; then goal=1.3; fi
  if [ "$keyword" = DECODETIME ]; then goal=; fi
  awk -v k="$keyword" -v l="$linux" -v w="$wine" -v g="$goal" 'BEGIN {
    printf "  %-10s Linux %6.1f ns, DLL under Wine %6.1f ns: %.2fx", k, l, w, w / l
    if (g != "") printf " (goal <= %sx: %s)", g, (w / l <= g + 0 ? "met" : "NOT met")
    printf "\n" }'
done
