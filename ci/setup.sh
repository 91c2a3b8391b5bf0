#!/usr/bin/env bash
# Installs everything the build, the tests and the Windows cross build need
# on a fresh Debian 12 machine. Safe to run again.
set -euo pipefail

packages=(
  cmake make g++ clang lld libclang-rt-14-dev clang-format  # compilers, sanitizers, libFuzzer
  libgtest-dev libgmock-dev googletest libbenchmark-dev     # tests and benchmarks
  locales-all tzdata                                        # locale separators, real zones in tests
  binutils python3 pkg-config gcc                           # export check, generators, install check
  groff-base                                                # renders the manual page (its test)
  g++-mingw-w64-i686 wine wine32:i386                       # the 32-bit Windows DLL and its test host
)

sudo_if_needed() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if ! dpkg --print-foreign-architectures | grep -qx i386; then
  sudo_if_needed dpkg --add-architecture i386
fi
sudo_if_needed apt-get update -qq
sudo_if_needed env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "${packages[@]}" >/dev/null
echo "setup: installed ${#packages[@]} packages"
