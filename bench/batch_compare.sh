#!/usr/bin/env bash
# Whole-process timings and peak memory of kalendro --batch:
#   - 1,000,000 WEEKNO lines against `date -f FILE +%V` (GNU coreutils, TZ=UTC)
#     over the same dates, timed side by side in one run (best of ROUNDS
#     alternating rounds), after checking that both give the same weeks;
#   - peak resident memory (GNU time's %M) on 10,000 and 10,000,000 lines.
#
#   bench/batch_compare.sh [BUILD_DIR]   (default out/bench/build, built here)
#   ROUNDS=5 bench/batch_compare.sh      (default 3 rounds)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-out/bench/build}
work=out/bench
rounds=${ROUNDS:-3}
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

best_kalendro=
best_date=
for ((round = 1; round <= rounds; ++round)); do
  k=$(seconds sh -c "exec '$cli' --batch < '$input'")
  d=$(seconds env TZ=UTC date -f "$dates" +%V)
  echo "round $round: kalendro --batch ${k}s, date -f ${d}s"
  best_kalendro=$(awk -v a="$k" -v b="${best_kalendro:-$k}" 'BEGIN { print (a < b ? a : b) }')
  best_date=$(awk -v a="$d" -v b="${best_date:-$d}" 'BEGIN { print (a < b ? a : b) }')
done
awk -v k="$best_kalendro" -v d="$best_date" -v n="$lines" 'BEGIN {
  printf "%d WEEKNO lines, best of the rounds: kalendro --batch %.3fs, TZ=UTC date -f %.3fs: %.1fx faster (goal >= 6x)\n",
         n, k, d, (k > 0 ? d / k : 0) }'

# Peak memory does not grow with the input.
for count in 10000 10000000; do
  file=$work/weekno.$count.txt
  [ -f "$file" ] || python3 bench/make_lines.py weekno "$count" "$file"
  /usr/bin/time -f %M -o "$work/memory.txt" "$cli" --batch <"$file" >/dev/null
  printf 'kalendro --batch over %8d lines: peak resident memory %s KiB\n' "$count" "$(cat "$work/memory.txt")"
done
