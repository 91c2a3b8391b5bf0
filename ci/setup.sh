#!/usr/bin/env bash
# Installs the Debian 12 packages that Kalendro needs. Safe to run again.
#
#   ci/setup.sh           what building the library and the command-line host
#                         needs (a C++ compiler, CMake, make, and for the
#                         embedded zone data and names of dates the tz
#                         database, ICU's development files and pkg-config)
#   ci/setup.sh test      also everything the tests need: Clang and its
#                         sanitizer and fuzzer runtimes, GoogleTest, Google
#                         Benchmark, Python and PyICU, locales, and the
#                         MinGW cross compiler with 32-bit Wine for the
#                         Windows DLL (a second architecture, i386; about
#                         400 MB to download, 2.3 GB installed)
#   ci/setup.sh fresh-root  what ci/fresh-root.sh needs to prove the README's
#                         commands on a fresh Debian root (mmdebstrap)
#
# Runs apt-get as root, or through sudo for another user. It waits up to
# KALENDRO_APT_WAIT seconds (default 600) for another package manager to
# let go of its lock, keeps apt's output in out/logs/ and prints the end of
# it when a step fails.
set -euo pipefail
cd "$(dirname "$0")/.."

# The embedded zone data is built from tzdata's tzdata.zi (compiled by zic,
# which is libc-bin's) and ICU's Windows zone names, found by pkg-config,
# and the embedded names of dates from ICU's CLDR data; the tests also read
# real zones and check the installed pkg-config file.
build_packages=(cmake make g++ tzdata libicu-dev pkg-config)
test_packages=(
  clang lld libclang-rt-14-dev clang-format              # compilers, sanitizers, libFuzzer
  libgtest-dev libgmock-dev googletest libbenchmark-dev  # tests and benchmarks
  locales-all                                            # locale separators
  binutils python3 gcc                                   # export check, generators, install check
  python3-icu                                            # PyICU: the names data against ICU itself
  groff-base                                             # renders the manual page in its test
  g++-mingw-w64-i686 wine wine32:i386                    # the 32-bit Windows DLL and its test host
  g++-multilib                                           # the 32-bit x86 counts of bench/callgrind.sh
  valgrind                                               # memcheck of exactly sized blocks
  nodejs npm                                             # the public holidays against date-holidays
)

case ${1:-} in
  "") group=build packages=("${build_packages[@]}") ;;
  test) group=test packages=("${build_packages[@]}" "${test_packages[@]}") ;;
  fresh-root) group=fresh-root packages=(mmdebstrap) ;;
  *)
    echo "usage: ci/setup.sh [test|fresh-root]" >&2
    exit 2
    ;;
esac

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "setup: installing packages needs root or sudo, and this machine has no sudo." >&2
  if [ "$group" = test ]; then
    echo "setup: as root, run: dpkg --add-architecture i386 (for wine32:i386), then" >&2
  else
    echo "setup: as root, run:" >&2
  fi
  echo "  apt-get update && apt-get install ${packages[*]}" >&2
  exit 1
fi

logs=out/logs
mkdir -p "$logs"
wait_limit=${KALENDRO_APT_WAIT:-600}

# Runs one apt step with its output in a log. apt-get install waits for the
# dpkg lock by itself (DPkg::Lock::Timeout); apt-get update does not, so a
# step that failed on a lock is tried again until the time limit.
apt_step() {
  local name=$1
  shift
  local log=$logs/setup-$name.log
  local started=$SECONDS
  while true; do
    if "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive "$@" \
      -o DPkg::Lock::Timeout="$wait_limit" >"$log" 2>&1; then
      return 0
    fi
    if grep -q 'Could not get lock\|Unable to lock\|Unable to acquire' "$log" &&
      [ $((SECONDS - started)) -lt "$wait_limit" ]; then
      echo "setup: waiting for another package manager to finish ($name)"
      sleep 5
      continue
    fi
    if grep -q 'Could not get lock\|Unable to lock\|Unable to acquire' "$log"; then
      echo "setup: apt-get $name failed: another package manager held its lock for over" \
        "${wait_limit} s (set KALENDRO_APT_WAIT to wait longer). End of $log:" >&2
    else
      echo "setup: apt-get $name failed. End of $log:" >&2
    fi
    tail -n 25 "$log" >&2
    return 1
  done
}

installed_packages() {
  dpkg-query -W -f '${db:Status-Abbrev} ${binary:Package}\n' 2>/dev/null |
    awk '$1 == "ii" {print $2}' | sort
}

if [ "$group" = test ] && ! dpkg --print-foreign-architectures | grep -qx i386; then
  "${as_root[@]}" dpkg --add-architecture i386
fi

before=$(installed_packages)
apt_step update apt-get update
apt_step install apt-get install -y --no-install-recommends "${packages[@]}"
after=$(installed_packages)

new=$(comm -13 <(echo "$before") <(echo "$after") | wc -l)
if [ "$new" -eq 0 ]; then
  echo "setup: nothing to install: the packages for the $group (${packages[*]}) are all there"
else
  echo "setup: installed $new packages (the ${#packages[@]} for the $group and what they need)"
fi
