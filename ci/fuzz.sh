#!/usr/bin/env bash
# Builds the libFuzzer targets (Clang, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs four jobs side by side for a bounded
# time, all on the fake platform:
#   funcproc      the keyword call path, inputs up to 2048 bytes;
#   long          the same with inputs up to 20,000 bytes (mantissas of
#                 hundreds of digits, blocks of many arguments);
#   entry-points  the exported entry points, unbounded and padded, under
#                 hostile floating-point states of the host;
#   batch         the batch line format and the answer escapes against a
#                 plain reference decoder;
#   zone-rules    TZif files and POSIX TZ rules (a first byte 'P'), seeded
#                 with the build's compiled zones, against the rules'
#                 properties.
# Each job starts from the minimized corpus kept in fuzz/corpus/JOB (and,
# for the keyword jobs, seeds made from the case files; for the long job
# also the long calls of fuzz/long-seeds), grows its own in
# out/fuzz/JOB/corpus, and writes its whole log to out/fuzz/JOB/fuzz.log;
# only a summary line per job, or the end of the log of a job that failed,
# is printed. A crash or a broken property fails the run; the input that
# did it is left in out/fuzz/JOB/artifacts and must then become a case in
# tests/cases or a test.
#
#   ci/fuzz.sh [SECONDS]     (default 120 per job, all jobs at once;
#                             FUZZ_JOBS sets parallel workers per job)
#   ci/fuzz.sh --minimize    merges each job's grown corpus into
#                             fuzz/corpus/JOB, keeping only inputs that add
#                             coverage
set -euo pipefail
cd "$(dirname "$0")/.."
source ci/lib.sh
root=$PWD
minimize=0
if [ "${1:-}" = "--minimize" ]; then
  minimize=1
  shift
fi
seconds=${1:-120}
workers=${FUZZ_JOBS:-1}
dir=out/fuzz
build=$dir/build

logged fuzz-configure cmake -S . -B "$build" -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALENDRO_BUILD_FUZZERS=ON -DBUILD_TESTING=OFF \
  -DKALENDRO_BUILD_BENCHMARKS=OFF -DKALENDRO_BUILD_CLI=ON
# The command-line host (built as usual, without the fuzzer's flags) lists
# the keyword records that the seeds and the dictionary are made from.
logged fuzz-build cmake --build "$build" -j "$(nproc)" --target kalendro_fuzz_funcproc \
  kalendro_fuzz_entry_points kalendro_fuzz_batch kalendro_fuzz_zone_rules kalendro_cli
kalendro=$build/cli/kalendro

rm -rf "$dir/seeds" "$dir/entry-seeds"
python3 fuzz/make_seeds.py --kalendro "$kalendro" "$dir/seeds" >/dev/null
python3 fuzz/make_seeds.py --kalendro "$kalendro" --entry-points "$dir/entry-seeds" >/dev/null
python3 fuzz/make_dict.py --kalendro "$kalendro" "$dir/kalendro.dict"
# A few compiled zones of the build and POSIX rules, as the zone rules' seeds.
rm -rf "$dir/zone-seeds" && mkdir -p "$dir/zone-seeds"
for zone in Europe/Berlin America/New_York Australia/Lord_Howe Africa/Casablanca Asia/Gaza \
  Pacific/Apia Europe/Dublin America/Santiago Etc/UTC; do
  cp "$build/src/zone_data/compiled/$zone" "$dir/zone-seeds/${zone//\//_}"
done
for rule in 'EST5EDT,M3.2.0,M11.1.0' '<+0530>-5:30' 'IST-1GMT0,M10.5.0,M3.5.0/1' \
  '<-04>4<-03>,M9.1.6/24,M4.1.6/24' 'EST5EDT4,0/0,J365/25' 'XXX3EDT4,J1/0,J365/25'; do
  printf 'P%s' "$rule" >"$dir/zone-seeds/rule-$(printf '%s' "$rule" | md5sum | cut -c1-8)"
done

# name, target, max_len, seed folders after the kept corpus
jobs_list=(
  "funcproc kalendro_fuzz_funcproc 2048 $root/$dir/seeds"
  "long kalendro_fuzz_funcproc 20000 $root/$dir/seeds $root/fuzz/long-seeds"
  "entry-points kalendro_fuzz_entry_points 2048 $root/$dir/entry-seeds"
  "batch kalendro_fuzz_batch 4096"
  "zone-rules kalendro_fuzz_zone_rules 8192 $root/$dir/zone-seeds"
)

if [ "$minimize" -eq 1 ]; then
  for job in "${jobs_list[@]}"; do
    read -r name target max_len _ <<<"$job"
    kept=$root/fuzz/corpus/$name
    mkdir -p "$kept" "$dir/$name/corpus"
    merged=$dir/$name/merged
    rm -rf "$merged" && mkdir -p "$merged"
    "$build/fuzz/$target" -merge=1 -max_len="$max_len" "$merged" "$kept" "$dir/$name/corpus" \
      >"$dir/$name/merge.log" 2>&1
    rm -rf "$kept" && mv "$merged" "$kept"
    echo "fuzz $name: $(find "$kept" -type f | wc -l) inputs kept in fuzz/corpus/$name"
  done
  exit 0
fi

parallel=()
if [ "$workers" -gt 1 ]; then parallel=(-jobs="$workers" -workers="$workers"); fi
pids=()
for job in "${jobs_list[@]}"; do
  read -r name target max_len seeds <<<"$job"
  work=$dir/$name
  # The long job goes for long inputs at once instead of growing to them.
  length_control=()
  if [ "$max_len" -gt 4096 ]; then length_control=(-len_control=0); fi
  rm -rf "$work/artifacts"
  mkdir -p "$work/corpus" "$work/artifacts" "fuzz/corpus/$name"
  # Several workers write their logs (fuzz-N.log) into the folder they run in.
  (
    cd "$work"
    exec "$root/$build/fuzz/$target" -max_total_time="$seconds" -max_len="$max_len" \
      -timeout=10 -rss_limit_mb=2048 -dict="$root/$dir/kalendro.dict" -print_final_stats=1 \
      -artifact_prefix=artifacts/ "${length_control[@]}" "${parallel[@]}" corpus "$root/fuzz/corpus/$name" $seeds \
      >fuzz.log 2>&1
  ) &
  pids+=($!)
done

status=0
index=0
for job in "${jobs_list[@]}"; do
  read -r name _ <<<"$job"
  work=$dir/$name
  job_status=0
  wait "${pids[$index]}" || job_status=$?
  index=$((index + 1))
  # Parallel workers report through their logs and artifacts, not always
  # through the status.
  found=$(find "$work/artifacts" -type f | head -20)
  if [ "$job_status" -ne 0 ] || [ -n "$found" ]; then
    echo "fuzz $name: FAILED (status $job_status); the end of $work/fuzz.log:" >&2
    tail -n 40 "$work"/fuzz*.log >&2
    echo "inputs kept in $work/artifacts:" >&2
    echo "$found" >&2
    status=1
    continue
  fi
  runs=$(awk '/^stat::number_of_executed_units:/ { total += $2 } END { print total + 0 }' \
    "$work"/fuzz*.log)
  echo "fuzz $name: $runs runs in ${seconds}s, no failure; $(find "$work/corpus" -type f |
    wc -l) inputs beyond the kept corpus"
done
exit "$status"
