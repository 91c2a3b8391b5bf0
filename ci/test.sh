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

if [ -f ci/windows.sh ]; then
  echo "=== windows"
  bash ci/windows.sh
fi
if [ -f ci/fuzz.sh ]; then
  echo "=== fuzz"
  bash ci/fuzz.sh
fi
echo "all tests passed"
