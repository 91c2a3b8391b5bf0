#!/usr/bin/env bash
# The packages people install, made and used as they would use them:
#   - the Debian package, unpacked into a scratch root with dpkg -x: its
#     files are there, the program runs from it, the C consumer builds
#     against it through the CMake package and through pkg-config, and the
#     installed completion offers the keywords;
#   - the Windows ZIP (from the MinGW build of ci/windows.sh, or its own):
#     exactly the files the interpreter's users need, a stripped DLL that
#     exports exactly the four entry points, loaded under Wine by the
#     kalendro-host.exe beside it.
# Installs nothing (ci/setup.sh test does). Exits nonzero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source ci/lib.sh
out=$root/out/package
jobs=$(nproc)
rm -rf "$out/root" "$out/consumer" "$out/zip"
mkdir -p "$out"

fail() {
  echo "package check failed: $*" >&2
  exit 1
}

echo "--- Debian package"
# A release build of ci/test.sh's can be packaged as it is; otherwise one
# of its own, without tests and benchmarks.
linux_build=${KALENDRO_PACKAGE_BUILD:-}
if [ -z "$linux_build" ]; then
  linux_build=$out/linux
  logged package-deb-configure cmake -S . -B "$linux_build" -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_TESTING=OFF -DKALENDRO_BUILD_BENCHMARKS=OFF
fi
logged package-deb-build cmake --build "$linux_build" -j "$jobs"
rm -rf "$linux_build/packages"
logged package-deb-cpack cpack --config "$linux_build/CPackConfig.cmake" -G DEB
deb=$(ls "$linux_build"/packages/*.deb)
echo "$(basename "$deb"): $(du -k "$deb" | cut -f1) KiB"
[ "$(dpkg-deb --field "$deb" Package)" = kalendro ] || fail "$deb is not the package kalendro"
dpkg -x "$deb" "$out/root"
usr=$out/root/usr
expected_files=(
  bin/kalendro
  lib/libkalendro.so.1
  include/kalendro/kalendro.h
  lib/cmake/Kalendro/KalendroConfig.cmake
  lib/pkgconfig/kalendro.pc
  share/bash-completion/completions/kalendro
  share/doc/kalendro/LICENSE
  share/doc/kalendro/keywords.md
  share/man/man1/kalendro.1.gz
)
for file in "${expected_files[@]}"; do
  [ -e "$usr/$file" ] || fail "the package has no /usr/$file"
done
for binary in lib/libkalendro.so.1 bin/kalendro; do
  if readelf -S "$usr/$binary" | grep -q '\.symtab'; then fail "/usr/$binary is not stripped"; fi
done
# The manual page as Debian's policy has it: gzip -9n (no name, no time
# stamp), the page itself inside.
manual=$usr/share/man/man1/kalendro.1.gz
[ "$(od -An -tx1 -j3 -N5 "$manual" | tr -d ' ')" = 0000000000 ] ||
  fail "/usr/share/man/man1/kalendro.1.gz keeps a name or a time stamp (not gzip -9n)"
gzip -dc "$manual" | cmp -s - docs/kalendro.1 || fail "kalendro.1.gz is not docs/kalendro.1"
answer=$(env -u LD_LIBRARY_PATH "$usr/bin/kalendro" WEEKNO 2005 8 26)
[ "$answer" = 34 ] || fail "the packaged kalendro answered '$answer'"

# The C consumer of the install check, against the unpacked package.
logged package-consumer-configure cmake -S tests/install -B "$out/consumer/cmake" \
  -DCMAKE_PREFIX_PATH="$usr"
logged package-consumer-build cmake --build "$out/consumer/cmake"
flags=$(PKG_CONFIG_PATH=$usr/lib/pkgconfig pkg-config --cflags --libs kalendro)
# shellcheck disable=SC2086
cc tests/install/consumer.c $flags -o "$out/consumer/pkg-config-consumer"
for consumer in "$out/consumer/cmake/consumer" "$out/consumer/pkg-config-consumer"; do
  answer=$(LD_LIBRARY_PATH=$usr/lib "$consumer")
  [ "$answer" = "KALENDRO 12 512 34" ] || fail "$consumer printed '$answer'"
done
bash tests/completion/check_completion.sh "$usr/share/bash-completion/completions/kalendro" \
  "$usr/bin/kalendro" \
  >/dev/null || fail "the packaged completion"
echo "unpacked, ran the program, built and ran both consumers, completed"

echo "--- Windows ZIP"
dll_build=${KALENDRO_WINDOWS_OUT:-$root/out/windows}/dll
logged package-zip-configure cmake -S . -B "$dll_build" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release
logged package-zip-build cmake --build "$dll_build" -j "$jobs"
rm -rf "$dll_build/packages"
logged package-zip-cpack cpack --config "$dll_build/CPackConfig.cmake" -G ZIP
zip=$(ls "$dll_build"/packages/*.zip)
listing=$(cmake -E tar tf "$zip" | sort | tr '\n' ' ')
expected="CHANGELOG.md LICENSE README.txt kalendro-host.exe kalendro.dll kalendro.h keywords.md "
[ "$listing" = "$expected" ] || fail "the ZIP holds '$listing', expected '$expected'"
mkdir -p "$out/zip"
(cd "$out/zip" && cmake -E tar xf "$zip")
dump=$(i686-w64-mingw32-objdump -p "$out/zip/kalendro.dll")
exports=$(awk '/\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && NF == 0 {on = 0}
               on {print $NF}' <<<"$dump" | sort | tr '\n' ' ')
[ "$exports" = "CommandProc FuncProc Init StatProc " ] || fail "the zipped DLL exports '$exports'"
if i686-w64-mingw32-objdump -h "$out/zip/kalendro.dll" | grep -q '\.debug_'; then
  fail "the zipped DLL has debug sections"
fi
echo "$(basename "$zip"): $(du -k "$zip" | cut -f1) KiB; kalendro.dll $(du -k "$out/zip/kalendro.dll" | cut -f1) KiB, exports: $exports"

# The Wine prefix of ci/windows.sh when it has made one, else one of its own.
wine_prefix=${KALENDRO_WINDOWS_OUT:-$root/out/windows}/wineprefix
[ -d "$wine_prefix" ] || wine_prefix=$out/wineprefix
export WINEPREFIX=$wine_prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT
[ -d "$WINEPREFIX" ] || logged package-wineboot wineboot --init
answer=$(cd "$out/zip" && printf 'WEEKNO\t2005\t8\t26\nLEAPYEAR\t2024\n' |
  LC_ALL=C wine kalendro-host.exe --batch | tr -d '\r' | tr '\n' ' ')
[ "$answer" = "34 1 " ] || fail "the zipped host and DLL under Wine answered '$answer'"
echo "unpacked, loaded kalendro.dll under Wine: $answer"
