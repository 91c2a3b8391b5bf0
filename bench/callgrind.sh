#!/usr/bin/env bash
# Instruction counts (valgrind --tool=callgrind), which do not depend on the
# machine's load:
#   - FuncProc "WEEKNO" and "DIFF" "DAYS" per call, against the yardsticks of
#     bench/yardsticks.h in the same driver binary;
#   - FuncProc "DT2ISO" against "ENCODEDT", and "ISO2DT" and "WORKDAYS";
#   - kalendro --batch per line over 1,000,000 WEEKNO and 1,000,000 DIFF lines
#     (the whole process, start-up included);
#   - with TZ unset: FuncProc "WEEKNO" with empty fields (today, from the
#     clock) and "GMTBIAS" (the zone record), and the C library's
#     localtime_r, tzset + localtime_r and localtime per call. callgrind
#     counts no time spent in the kernel: the stat of the zone file that
#     tzset and the zone record make is timed by the Clock benchmarks of
#     kalendro_benchmarks instead.
#
#   bench/callgrind.sh [BUILD_DIR]   (default out/bench/build, built here)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-out/bench/build}
work=out/bench
mkdir -p "$work"
if [ $# -eq 0 ]; then
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target kalendro_callgrind_driver kalendro_cli >/dev/null
fi
driver=$build/bench/kalendro_callgrind_driver
cli=$build/cli/kalendro
calls=100000
lines=1000000

# Total instructions that callgrind counted, from its output file.
instructions() {
  awk '/^(summary|totals):/ { print $2; exit }' "$1"
}

# Instructions per call of one driver mode.
per_call() {
  local out=$work/callgrind.$1.out
  env -u TZ valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect=MeasuredLoop \
    "$driver" "$1" "$calls" >/dev/null 2>&1
  awk -v total="$(instructions "$out")" -v n="$calls" 'BEGIN { printf "%.0f", total / n }'
}

ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

weekno=$(per_call weekno-funcproc)
weekno_yard=$(per_call weekno-yardstick)
diff=$(per_call diff-funcproc)
diff_yard=$(per_call diff-yardstick)
printf '%-36s %8s instructions/call\n' \
  'FuncProc WEEKNO y m d' "$weekno" 'WEEKNO yardstick' "$weekno_yard" \
  'FuncProc DIFF DAYS s1 s2' "$diff" 'DIFF yardstick' "$diff_yard"
echo "WEEKNO ratio $(ratio "$weekno" "$weekno_yard") (goal <= 2, stretch 1.5)"
echo "DIFF ratio   $(ratio "$diff" "$diff_yard") (goal <= 1.5)"

encodedt=$(per_call encodedt-funcproc)
dt2iso=$(per_call dt2iso-funcproc)
printf '%-36s %8s instructions/call\n' \
  'FuncProc ENCODEDT y m d 13 45 30 250' "$encodedt" 'FuncProc DT2ISO serial' "$dt2iso" \
  'FuncProc ISO2DT date-time' "$(per_call iso2dt-funcproc)" \
  'FuncProc WORKDAYS s1 s2' "$(per_call workdays-funcproc)"
echo "DT2ISO / ENCODEDT $(ratio "$dt2iso" "$encodedt") (goal <= 1)"

for kind in weekno diff; do
  input=$work/$kind.$lines.txt
  [ -f "$input" ] || python3 bench/make_lines.py "$kind" "$lines" "$input"
  out=$work/callgrind.batch-$kind.out
  valgrind --tool=callgrind --callgrind-out-file="$out" "$cli" --batch <"$input" >/dev/null 2>&1
  per_line=$(awk -v total="$(instructions "$out")" -v n="$lines" 'BEGIN { printf "%.0f", total / n }')
  goal=1000
  [ "$kind" = diff ] && goal=2500
  printf 'kalendro --batch, %d %s lines: %s instructions/line (goal <= %d)\n' \
    "$lines" "$kind" "$per_line" "$goal"
done

echo "With TZ unset (the zone file $(readlink -f /etc/localtime || echo /etc/localtime)):"
for mode in today-funcproc gmtbias-funcproc localtime-r tzset-localtime-r localtime; do
  printf '  %-20s %8s instructions/call\n' "$mode" "$(per_call "$mode")"
done
