#!/usr/bin/env bash
# Builds the FuncProc fuzzer (Clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer) and runs it for a bounded time from a seed
# corpus made of the conformance case files. A crash or a broken property
# fails the run; the input that did it is left in out/fuzz/artifacts and
# must then become a case in tests/cases.
#
#   ci/fuzz.sh [SECONDS]     (default 120; FUZZ_JOBS sets parallel workers)
set -euo pipefail
cd "$(dirname "$0")/.."
source ci/lib.sh
seconds=${1:-120}
jobs=${FUZZ_JOBS:-1}
dir=out/fuzz

logged fuzz-configure cmake -S . -B "$dir/build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKALENDRO_BUILD_FUZZERS=ON -DBUILD_TESTING=OFF -DKALENDRO_BUILD_BENCHMARKS=OFF \
  -DKALENDRO_BUILD_CLI=ON
# The command-line host (built as usual, without the fuzzer's flags) lists
# the keyword records that the seeds and the dictionary are made from.
logged fuzz-build cmake --build "$dir/build" -j "$(nproc)" --target kalendro_fuzz_funcproc kalendro_cli
kalendro=$dir/build/cli/kalendro

rm -rf "$dir/seeds"
python3 fuzz/make_seeds.py --kalendro "$kalendro" "$dir/seeds"
python3 fuzz/make_dict.py --kalendro "$kalendro" "$dir/kalendro.dict"
rm -rf "$dir/artifacts"
mkdir -p "$dir/corpus" "$dir/artifacts"

# The corpus grows in out/fuzz/corpus across runs; the seeds are read but
# never written. With several jobs libFuzzer writes its logs (fuzz-N.log)
# into the folder it runs in.
root=$PWD
parallel=()
if [ "$jobs" -gt 1 ]; then parallel=(-jobs="$jobs" -workers="$jobs"); fi
cd "$dir"
status=0
"$root/$dir/build/fuzz/kalendro_fuzz_funcproc" -max_total_time="$seconds" -max_len=2048 \
  -timeout=10 -rss_limit_mb=2048 -dict="$root/$dir/kalendro.dict" -print_final_stats=1 \
  -artifact_prefix=artifacts/ "${parallel[@]}" corpus seeds || status=$?
# Parallel jobs report through their logs and artifacts, not always through
# the status.
found=$(find artifacts -type f | head -20)
if [ "$status" -ne 0 ] || [ -n "$found" ]; then
  echo "fuzz: failed (status $status); inputs kept in $dir/artifacts:" >&2
  echo "$found" >&2
  exit 1
fi
echo "fuzz: no failure in ${seconds}s"
