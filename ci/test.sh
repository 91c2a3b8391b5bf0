#!/usr/bin/env bash
# Builds Kalendro and runs every test: GCC and Clang builds, a build with
# AddressSanitizer and UndefinedBehaviorSanitizer, the many-thread test
# under ThreadSanitizer, the Windows DLL under Wine, the Debian package and
# the Windows ZIP, and bounded fuzzing runs. Exits nonzero on the first
# failure.
# Needs what `ci/setup.sh test` installs. Works from a copy of the sources
# without .git as well as from a clone.
#
# Each configure and build keeps its output in out/logs/; when one fails,
# the end of its log is printed.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
source ci/lib.sh

build_and_test() {
  local dir=$1
  shift
  local name=${dir##*/}
  echo "=== $dir"
  logged "$name-configure" cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release "$@"
  logged "$name-build" cmake --build "$dir" -j "$jobs"
  (cd "$dir" && ctest --output-on-failure -j "$jobs")
}

# The C and C++ sources: those git tracks in a clone, else every such file
# outside the build folders.
list_sources() {
  if command -v git >/dev/null 2>&1 && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files '*.cpp' '*.h' '*.c'
  else
    find . \( -path ./out -o -path './build*' -o -path ./.git \) -prune -o -type f \
      \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \) -print | sort
  fi
}

echo "=== format"
list_sources | xargs clang-format --dry-run -Werror

build_and_test out/gcc -DCMAKE_CXX_COMPILER=g++
build_and_test out/clang -DCMAKE_CXX_COMPILER=clang++
build_and_test out/sanitize -DCMAKE_CXX_COMPILER=clang++ -DKALENDRO_SANITIZE=ON \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALENDRO_BUILD_BENCHMARKS=OFF

# Every keyword on many threads at once under ThreadSanitizer: only the
# static library and the one test program are built.
echo "=== threads (ThreadSanitizer)"
logged tsan-configure cmake -S . -B out/tsan -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALENDRO_SANITIZE_THREAD=ON -DKALENDRO_BUILD_BENCHMARKS=OFF
logged tsan-build cmake --build out/tsan -j "$jobs" --target kalendro_thread_test
TSAN_OPTIONS=halt_on_error=1 out/tsan/tests/kalendro_thread_test 8 20000

if [ -f ci/windows.sh ]; then
  echo "=== windows"
  bash ci/windows.sh
fi
echo "=== packages"
KALENDRO_PACKAGE_BUILD=out/gcc bash ci/package.sh
if [ -f ci/fuzz.sh ]; then
  echo "=== fuzz"
  bash ci/fuzz.sh
fi
echo "all tests passed"
