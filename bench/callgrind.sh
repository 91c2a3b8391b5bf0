#!/usr/bin/env bash
# Instruction counts (valgrind --tool=callgrind), which do not depend on the
# machine's load:
#   - FuncProc "WEEKNO" and "DIFF" "DAYS" per call, against the yardsticks of
#     bench/yardsticks.h in the same driver binary, and FuncProc "ENCODEDT",
#     "DIFFVDS" and "INCTIME" "MONTHS" per call;
#   - FuncProc "DT2ISO" against "ENCODEDT", and "ISO2DT" and "WORKDAYS";
#   - FuncProc "NETWORKDAYS" over ten years, with no holidays and with ten
#     (whole-day serials, and ISO dates), against "WORKDAYS", and "WORKDAY"
#     with the ten holidays;
#   - FuncProc "NETWORKDAYS" with the region "DE-BY" over one, ten and a
#     hundred years (the same cost: counted by years), and "WORKDAY" 2600
#     working days on with it;
#   - FuncProc "FORMATDT" and "PARSEDT" with the pattern %Y-%m-%dT%H:%M:%S
#     against "DT2ISO" and "ISO2DT";
#   - failing calls against answering ones of the same keyword;
#   - kalendro --batch per line over 1,000,000 WEEKNO and 1,000,000 DIFF lines
#     (the whole process, start-up included), and `TZ=UTC date -f FILE +%V`
#     per line over the same 1,000,000 dates;
#   - one whole process `kalendro WEEKNO 2005 8 26` against one
#     `date -d 2005-08-26 +%V` (GNU coreutils);
#   - with TZ unset: FuncProc "WEEKNO" with empty fields (today, from the
#     clock) and "GMTBIAS" (the zone record), and the C library's
#     localtime_r, tzset + localtime_r and localtime per call. callgrind
#     counts no time spent in the kernel: the stat of the zone file that
#     tzset and the zone record make is timed by the Clock benchmarks of
#     kalendro_benchmarks instead;
#   - FuncProc "ZONE2GMT" and "GMT2ZONE" on zones already in use, against
#     "ENCODEDT": over the serials of 1900 to 2099, and on one serial of 2005;
#   - FuncProc "ISHOLIDAY" per call against "WEEKNO": the days of one year in
#     order, and days spread over 1900 to 2099;
#   - the zone catalog's FindZoneName per lookup, of names and of texts that
#     are none, in the 64-bit and the 32-bit x86 builds.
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

# Instructions per call of the one call given (driver mode `call`).
given() {
  local out=$work/callgrind.given.out
  env -u TZ valgrind --tool=callgrind --callgrind-out-file="$out" --toggle-collect=MeasuredLoop \
    "$driver" call "$calls" "$@" >/dev/null 2>&1
  awk -v total="$(instructions "$out")" -v n="$calls" 'BEGIN { printf "%.0f", total / n }'
}

ratio() {
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'
}

at_most() {
  awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b ? "met" : "NOT met") }'
}

weekno=$(per_call weekno-funcproc)
weekno_yard=$(per_call weekno-yardstick)
diff=$(per_call diff-funcproc)
diff_yard=$(per_call diff-yardstick)
encodedt=$(per_call encodedt-funcproc)
diffvds=$(per_call diffvds-funcproc)
inctime=$(per_call inctime-funcproc)
printf '%-36s %8s instructions/call\n' \
  'FuncProc WEEKNO y m d' "$weekno" 'WEEKNO yardstick' "$weekno_yard" \
  'FuncProc DIFF DAYS s1 s2' "$diff" 'DIFF yardstick' "$diff_yard" \
  'FuncProc ENCODEDT y m d 13 45 30 250' "$encodedt" 'FuncProc DIFFVDS s1 s2' "$diffvds" \
  'FuncProc INCTIME MONTHS n y m d h m s ms' "$inctime"
echo "WEEKNO: $weekno, goal <= 330: $(at_most "$weekno" 330) (yardstick ratio $(ratio "$weekno" "$weekno_yard"))"
echo "ENCODEDT: $encodedt, goal <= 690: $(at_most "$encodedt" 690)"
# 30% below the counts of the release before these goals: 2042 and 1455.
echo "DIFFVDS: $diffvds, goal <= 1429: $(at_most "$diffvds" 1429)"
echo "INCTIME MONTHS: $inctime, goal <= 1018: $(at_most "$inctime" 1018)"
echo "DIFF ratio $(ratio "$diff" "$diff_yard") to its yardstick"
# ISHOLIDAY against WEEKNO: a year's days in order (the year's holidays
# computed once, kept, then looked up), and days spread over two centuries
# (a year computed at nearly every call).
isholiday_year=$(per_call isholiday-year-funcproc)
isholiday_spread=$(per_call isholiday-spread-funcproc)
printf '%-36s %8s instructions/call\n' 'FuncProc ISHOLIDAY serial DE-BY, 2005' "$isholiday_year" \
  'FuncProc ISHOLIDAY, 1900 to 2099' "$isholiday_spread"
echo "ISHOLIDAY / WEEKNO $(ratio "$isholiday_year" "$weekno") (goal <= 2:" \
  "$(at_most "$(ratio "$isholiday_year" "$weekno")" 2)); a year each call:" \
  "$(ratio "$isholiday_spread" "$weekno")"

zone_lookup=$(per_call zone-lookup)
printf '%-36s %8s instructions/call\n' 'FindZoneName, names of 10-23 bytes' "$zone_lookup" \
  'FindZoneName, texts that are none' "$(per_call zone-lookup-miss)"
echo "FindZoneName: $zone_lookup, goal <= 100: $(at_most "$zone_lookup" 100)"

dt2iso=$(per_call dt2iso-funcproc)
workdays=$(per_call workdays-funcproc)
printf '%-36s %8s instructions/call\n' 'FuncProc DT2ISO serial' "$dt2iso" \
  'FuncProc ISO2DT date-time' "$(per_call iso2dt-funcproc)" \
  'FuncProc WORKDAYS s1 s2' "$workdays"
echo "DT2ISO / ENCODEDT $(ratio "$dt2iso" "$encodedt") (goal <= 1)"

# Ten years of working days: the weeks are counted, not walked, so the span
# costs nothing; each holiday costs its reading and one test.
networkdays=$(per_call networkdays-funcproc)
networkdays_holidays=$(per_call networkdays-holidays-funcproc)
ten_iso='2005-09-12 2006-09-12 2007-09-12 2008-09-11 2009-09-11 2010-09-11 2011-09-11 2012-09-10 2013-09-10 2014-09-10'
ten_serials='38607 38972 39337 39702 40067 40432 40797 41162 41527 41892'
printf '%-36s %8s instructions/call\n' 'FuncProc NETWORKDAYS, ten years' "$networkdays" \
  'the same with ten holiday serials' "$networkdays_holidays" \
  'the same with ten ISO dates' "$(given NETWORKDAYS 38590.25 42242.75 '' "$ten_iso")" \
  'FuncProc WORKDAY 2600, ten holidays' "$(given WORKDAY 38590.25 2600 '' "$ten_serials")"
echo "NETWORKDAYS / WORKDAYS $(ratio "$networkdays" "$workdays"), with ten holidays" \
  "$(ratio "$networkdays_holidays" "$workdays")"

# A region's public holidays, counted by years from the thread's counts:
# a span of a hundred years costs what one of a year does.
networkdays_region=$(per_call networkdays-region-funcproc)
networkdays_region_century=$(per_call networkdays-region-century-funcproc)
printf '%-36s %8s instructions/call\n' 'FuncProc NETWORKDAYS DE-BY, one year' \
  "$(per_call networkdays-region-year-funcproc)" \
  'the same over ten years' "$networkdays_region" \
  'the same over a hundred years' "$networkdays_region_century" \
  'FuncProc WORKDAY 2600 DE-BY' "$(per_call workday-region-funcproc)"
echo "NETWORKDAYS DE-BY, ten years: $networkdays_region, goal <= 5000:" \
  "$(at_most "$networkdays_region" 5000)"

iso2dt=$(per_call iso2dt-funcproc)
formatdt=$(per_call formatdt-funcproc)
parsedt=$(per_call parsedt-funcproc)
printf '%-36s %8s instructions/call\n' 'FuncProc FORMATDT serial %Y-%m-%dT%H:%M:%S' "$formatdt" \
  'FuncProc PARSEDT text %Y-%m-%dT%H:%M:%S' "$parsedt"
echo "FORMATDT / DT2ISO $(ratio "$formatdt" "$dt2iso"), PARSEDT / ISO2DT" \
  "$(ratio "$parsedt" "$iso2dt") (goal <= 1.5)"

zone2gmt=$(per_call zone2gmt-funcproc)
gmt2zone=$(per_call gmt2zone-funcproc)
printf '%-36s %8s instructions/call\n' 'FuncProc ZONE2GMT serial zone' "$zone2gmt" \
  'FuncProc GMT2ZONE serial zone' "$gmt2zone"
echo "ZONE2GMT / ENCODEDT $(ratio "$zone2gmt" "$encodedt"), GMT2ZONE / ENCODEDT" \
  "$(ratio "$gmt2zone" "$encodedt") (goal <= 1.5)"

# Failing calls against answering ones of the same keyword: a failure is
# a value, and costs at most twice an answer.
pair() {
  local name=$1 failing answering
  shift
  IFS='|' read -r -a bad <<<"$1"
  IFS='|' read -r -a good <<<"$2"
  failing=$(given "${bad[@]}")
  answering=$(given "${good[@]}")
  printf '%-44s %6s failing, %6s answering: %sx (goal <= 2: %s)\n' "$name" "$failing" \
    "$answering" "$(ratio "$failing" "$answering")" \
    "$(at_most "$(ratio "$failing" "$answering")" 2)"
}
pair 'ENCODEDATE 2005 2 30 / 2005 2 28' 'ENCODEDATE|2005|2|30' 'ENCODEDATE|2005|2|28'
pair 'WEEKNO 2005 x 26 / 2005 8 26' 'WEEKNO|2005|x|26' 'WEEKNO|2005|8|26'
pair 'DT2ISO abc / 38590.5' 'DT2ISO|abc' 'DT2ISO|38590.5'
pair 'ENCODEDT hour 25 / 2005 8 26 13 45 30 250' 'ENCODEDT|2005|8|26|25|45|30|250' \
  'ENCODEDT|2005|8|26|13|45|30|250'
pair 'INCTIME MONTHS 1 2005 13 31 / 2005 1 31' 'INCTIME|MONTHS|1|2005|13|31|0|0|0|0' \
  'INCTIME|MONTHS|1|2005|1|31|0|0|0|0'

# One moment, 26 August 2005 13:45:30.250, composed and as a wall time in
# a zone already in use.
encodedt_one=$(given ENCODEDT 2005 8 26 13 45 30 250)
zone2gmt_one=$(given ZONE2GMT 38590.5732667824 Europe/Berlin)
gmt2zone_one=$(given GMT2ZONE 38590.5732667824 Europe/Berlin)
echo "one moment: ENCODEDT $encodedt_one, ZONE2GMT $zone2gmt_one" \
  "($(ratio "$zone2gmt_one" "$encodedt_one")x), GMT2ZONE $gmt2zone_one" \
  "($(ratio "$gmt2zone_one" "$encodedt_one")x)"

input=$work/weekno.$lines.txt
dates=$work/dates.$lines.txt
if [ ! -f "$input" ] || [ ! -f "$dates" ]; then
  python3 bench/make_lines.py weekno "$lines" "$input" --dates "$dates"
fi
for kind in weekno diff; do
  input=$work/$kind.$lines.txt
  [ -f "$input" ] || python3 bench/make_lines.py "$kind" "$lines" "$input"
  out=$work/callgrind.batch-$kind.out
  valgrind --tool=callgrind --callgrind-out-file="$out" "$cli" --batch <"$input" >/dev/null 2>&1
  per_line=$(awk -v total="$(instructions "$out")" -v n="$lines" 'BEGIN { printf "%.0f", total / n }')
  goal=340
  if [ "$kind" = diff ]; then goal=1100; fi
  printf 'kalendro --batch, %d %s lines: %s instructions/line, goal <= %d: %s\n' \
    "$lines" "$kind" "$per_line" "$goal" "$(at_most "$per_line" "$goal")"
  if [ "$kind" = weekno ]; then batch_weekno=$per_line; fi
done
out=$work/callgrind.date-f.out
TZ=UTC valgrind --tool=callgrind --callgrind-out-file="$out" date -f "$dates" +%V >/dev/null 2>&1
date_line=$(awk -v total="$(instructions "$out")" -v n="$lines" 'BEGIN { printf "%.0f", total / n }')
echo "TZ=UTC date -f FILE +%V, the same $lines dates: $date_line instructions/line," \
  "$(ratio "$date_line" "$batch_weekno")x kalendro --batch's (goal >= 20x)"

# One whole process each, as a shell runs them (the environment as given).
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.single.out" \
  "$cli" WEEKNO 2005 8 26 >/dev/null 2>&1
valgrind --tool=callgrind --callgrind-out-file="$work/callgrind.date-d.out" \
  date -d 2005-08-26 +%V >/dev/null 2>&1
single=$(instructions "$work/callgrind.single.out")
date_single=$(instructions "$work/callgrind.date-d.out")
echo "one process kalendro WEEKNO 2005 8 26: $single instructions;" \
  "date -d 2005-08-26 +%V: $date_single (goal: fewer: $(at_most "$single" "$date_single"))"

# The 32-bit x86 build, as the Windows DLL is compiled (SSE2 doubles, no
# 128-bit integer), on Linux so that callgrind can count it: needs
# g++-multilib (ci/setup.sh test); skipped without it.
if echo 'int main() {}' | g++ -m32 -x c++ - -o "$work/m32-check" 2>/dev/null; then
  m32=$work/m32
  cmake -S . -B "$m32" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DKALENDRO_BUILD_CLI=OFF \
    -DKALENDRO_BUILD_BENCHMARKS=OFF -DCMAKE_CXX_FLAGS="-m32 -msse2 -mfpmath=sse" \
    -DCMAKE_SHARED_LINKER_FLAGS=-m32 >/dev/null
  cmake --build "$m32" -j "$(nproc)" --target kalendro_static >/dev/null
  g++ -m32 -msse2 -mfpmath=sse -O3 -DNDEBUG -std=c++20 -ffp-contract=off -Iinclude -Ibench -Isrc \
    bench/driver/callgrind_driver.cpp "$m32/src/libkalendro_static.a" -o "$m32/driver"
  for mode in weekno-funcproc encodedt-funcproc diff-funcproc zone-lookup zone-lookup-miss; do
    driver=$m32/driver
    printf '32-bit x86 build, %-18s %8s instructions/call\n' "$mode" "$(per_call "$mode")"
  done
  driver=$build/bench/kalendro_callgrind_driver
else
  echo "32-bit x86 build: skipped (no g++ -m32; apt-get install g++-multilib)"
fi

echo "With TZ unset (the zone file $(readlink -f /etc/localtime || echo /etc/localtime)):"
for mode in today-funcproc gmtbias-funcproc localtime-r tzset-localtime-r localtime; do
  printf '  %-20s %8s instructions/call\n' "$mode" "$(per_call "$mode")"
done
