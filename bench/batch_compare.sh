#!/usr/bin/env bash
# Whole-process timings and peak memory of kalendro, side by side with GNU
# date (coreutils) on the same machine in one run:
#   - 1,000,000 WEEKNO lines of kalendro --batch against
#     `TZ=UTC date -f FILE +%V` over the same dates, after checking that both
#     give the same weeks: ROUNDS alternating runs of the two, and the ratio
#     of their medians (the median of each command's runs, not the best);
#   - one process `kalendro WEEKNO 2005 8 26` against one
#     `date -d 2005-08-26 +%V`: ROUNDS alternating rounds of 100 runs of
#     each, the medians of the rounds;
#   - peak resident memory (GNU time's %M) on 10,000 and 10,000,000 lines.
#
#   bench/batch_compare.sh [BUILD_DIR]   (default out/bench/build, built here)
#   ROUNDS=21 bench/batch_compare.sh     (default 11 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-out/bench/build}
work=out/bench
rounds=${ROUNDS:-11}
mkdir -p "$work"
if [ $# -eq 0 ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target kalendro_cli >/dev/null
fi
cli=$build/cli/kalendro
lines=1000000

input=$work/weekno.$lines.txt
dates=$work/dates.$lines.txt
if [ ! -f "$input" ] || [ ! -f "$dates" ]; then
  python3 bench/make_lines.py weekno "$lines" "$input" --dates "$dates"
fi

# Both must agree before their times mean anything (date writes 08 for 8).
"$cli" --batch <"$input" >"$work/weekno.kalendro.out"
TZ=UTC date -f "$dates" +%V | sed 's/^0//' >"$work/weekno.date.out"
if ! cmp -s "$work/weekno.kalendro.out" "$work/weekno.date.out"; then
  echo "kalendro and date disagree on the week numbers" >&2
  exit 1
fi

# Wall-clock seconds of one command, to the millisecond (bash's time).
seconds() {
  local TIMEFORMAT=%3R
  { time "$@" >/dev/null 2>&1; } 2>&1
}

# The median of the numbers given one a line.
median() {
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
}

: >"$work/batch.kalendro.times"
: >"$work/batch.date.times"
for ((round = 1; round <= rounds; ++round)); do
  k=$(seconds sh -c "exec '$cli' --batch < '$input'")
  d=$(seconds env TZ=UTC date -f "$dates" +%V)
  echo "round $round: kalendro --batch ${k}s, date -f ${d}s"
  echo "$k" >>"$work/batch.kalendro.times"
  echo "$d" >>"$work/batch.date.times"
done
median_kalendro=$(median <"$work/batch.kalendro.times")
median_date=$(median <"$work/batch.date.times")
awk -v k="$median_kalendro" -v d="$median_date" -v n="$lines" -v r="$rounds" 'BEGIN {
  printf "%d WEEKNO lines, medians of %d alternating runs: kalendro --batch %.3fs, TZ=UTC date -f %.3fs: %.1fx faster (goal >= 15x)\n",
         n, r, k, d, (k > 0 ? d / k : 0) }'

# One call as its own process, 100 at a time (one alone lasts about a
# millisecond, near the clock's resolution here).
: >"$work/single.kalendro.times"
: >"$work/single.date.times"
for ((round = 1; round <= rounds; ++round)); do
  k=$(seconds sh -c "for i in \$(seq 100); do '$cli' WEEKNO 2005 8 26; done")
  d=$(seconds sh -c 'for i in $(seq 100); do date -d 2005-08-26 +%V; done')
  echo "$k" >>"$work/single.kalendro.times"
  echo "$d" >>"$work/single.date.times"
done
single_kalendro=$(median <"$work/single.kalendro.times")
single_date=$(median <"$work/single.date.times")
awk -v k="$single_kalendro" -v d="$single_date" -v r="$rounds" 'BEGIN {
  printf "one process, medians of %d alternating rounds of 100: kalendro WEEKNO 2005 8 26 %.3f ms, date -d 2005-08-26 +%%V %.3f ms (goal: no slower)\n",
         r, k * 10, d * 10 }'

# Peak memory does not grow with the input.
for count in 10000 10000000; do
  file=$work/weekno.$count.txt
  [ -f "$file" ] || python3 bench/make_lines.py weekno "$count" "$file"
  /usr/bin/time -f %M -o "$work/memory.txt" "$cli" --batch <"$file" >/dev/null
  printf 'kalendro --batch over %8d lines: peak resident memory %s KiB\n' "$count" "$(cat "$work/memory.txt")"
done
