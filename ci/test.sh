#!/usr/bin/env bash
# Builds Kalendro and runs every test: GCC and Clang builds, a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, the Windows DLL under
# Wine, and a bounded fuzzing run. Exits nonzero on the first failure.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

build_and_test() {
  local dir=$1
  shift
  echo "=== $dir"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
  cmake --build "$dir" -j "$jobs" >/dev/null
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

echo "=== format"
git ls-files '*.cpp' '*.h' '*.c' | xargs clang-format --dry-run -Werror

build_and_test out/gcc -DCMAKE_CXX_COMPILER=g++
build_and_test out/clang -DCMAKE_CXX_COMPILER=clang++
build_and_test out/sanitize -DCMAKE_CXX_COMPILER=clang++ -DKALENDRO_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALENDRO_BUILD_BENCHMARKS=OFF

# Every keyword on many threads at once under ThreadSanitizer: only the
# static library and the one test program are built.
echo "=== threads (ThreadSanitizer)"
cmake -S . -B out/tsan -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKALENDRO_SANITIZE_THREAD=ON -DKALENDRO_BUILD_BENCHMARKS=OFF -DKALENDRO_BUILD_CLI=OFF >/dev/null
cmake --build out/tsan -j "$jobs" --target kalendro_thread_test >/dev/null
TSAN_OPTIONS=halt_on_error=1 out/tsan/tests/kalendro_thread_test 8 20000

if [ -f ci/windows.sh ]; then
  echo "=== windows"
  bash ci/windows.sh
fi
if [ -f ci/fuzz.sh ]; then
  echo "=== fuzz"
  bash ci/fuzz.sh
fi
echo "all tests passed"
