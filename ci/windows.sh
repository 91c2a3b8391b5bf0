#!/usr/bin/env bash
# The 32-bit Windows DLL, tested under Wine. Installs nothing (ci/setup.sh
# does): cross-builds kalendro.dll and kalendro-host.exe with MinGW-w64,
# checks the DLL's export and import tables, and runs under Wine in a fresh
# prefix of its own
#   - every conformance case file, once with the host's usual x87 state and
#     once with 53-bit precision and every exception unmasked;
#   - the Win32 platform checks (file times in a temporary folder);
#   - the DLL's lifecycle: 1,000 loads and unloads that leave the process
#     its thread-local storage slots and heap, a load with no slot left,
#     and calls from another library's detach on exiting threads;
#   - seeded batch input, compared line by line with the Linux build's
#     `kalendro --batch` answers, in both x87 states; the Linux build answers
#     the named zones from its embedded copy of the zone data, as the DLL
#     always does (LOCALZONE, which names the host's zone, is left out).
# Exits nonzero on any failure.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
source ci/lib.sh
out=${KALENDRO_WINDOWS_OUT:-$root/out/windows}
jobs=$(nproc)
mkdir -p "$out"

echo "--- cross build (i686-w64-mingw32)"
logged windows-dll-configure cmake -S . -B "$out/dll" \
  -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-i686.cmake" -DCMAKE_BUILD_TYPE=Release
logged windows-dll-build cmake --build "$out/dll" -j "$jobs"
dll=$out/dll/src/kalendro.dll
host=$out/dll/winhost/kalendro-host.exe
lifecycle=$out/dll/winhost/kalendro-lifecycle.exe

echo "--- export and import tables of kalendro.dll"
dump=$(i686-w64-mingw32-objdump -p "$dll")
grep -q "file format pei-i386" <<<"$dump" || { echo "kalendro.dll is not a 32-bit DLL"; exit 1; }
exports=$(awk '/\[Ordinal\/Name Pointer\] Table/ {on = 1; next} on && NF == 0 {on = 0}
               on {print $NF}' <<<"$dump" | sort | tr '\n' ' ')
if [ "$exports" != "CommandProc FuncProc Init StatProc " ]; then
  echo "kalendro.dll exports: $exports"
  exit 1
fi
imports=$(awk '/DLL Name:/ {print $3}' <<<"$dump" | sort -u | tr '\n' ' ')
for name in $imports; do
  case ${name,,} in
    kernel32.dll | msvcrt.dll) ;;
    *) echo "kalendro.dll needs $name beside it"; exit 1 ;;
  esac
done
echo "exports: $exports; imports: $imports"
# The library's own objects, compiled without exceptions, call nothing that
# raises or unwinds one (32-bit symbols carry a leading underscore).
raising=$(find "$out/dll/src/CMakeFiles/kalendro_objects.dir" -name '*.obj' \
  -exec i686-w64-mingw32-nm {} + |
  grep -E ' U _*(__cxa_throw|__cxa_allocate_exception|_Unwind_RaiseException|_Unwind_Resume|_ZSt[0-9]*__throw_)' ||
  true)
if [ -n "$raising" ]; then
  echo "kalendro.dll's objects call what raises exceptions:"
  echo "$raising"
  exit 1
fi
# Nor do they keep a thread-local variable of the C runtime's: MinGW
# emulates those with a slot that is never freed (the library keeps its
# threads' states behind a slot of its own).
emulated=$(find "$out/dll/src/CMakeFiles/kalendro_objects.dir" -name '*.obj' \
  -exec i686-w64-mingw32-nm -A {} + | grep -E ' [UDdBb] _*(__emutls_get_address|__emutls_v\.)' ||
  true)
if [ -n "$emulated" ]; then
  echo "kalendro.dll's objects keep emulated thread-local variables:"
  echo "$emulated"
  exit 1
fi

echo "--- Linux command-line host for the batch comparison"
logged windows-linux-configure cmake -S . -B "$out/linux" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DKALENDRO_BUILD_BENCHMARKS=OFF
logged windows-linux-build cmake --build "$out/linux" -j "$jobs" --target kalendro_cli

echo "--- Wine prefix"
export WINEPREFIX=$out/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C TZ=UTC
rm -rf "$WINEPREFIX"
logged windows-wineboot wineboot --init
stop_wine() { wineserver -k 2>/dev/null || true; }
trap stop_wine EXIT

status=0
run() {
  echo "\$ $*"
  "$@" || status=1
}

echo "--- conformance cases under Wine"
cases=(tests/cases/*.cases)
run wine "$host" "${cases[@]}"
run wine "$host" --x87-53 "${cases[@]}"

echo "--- Win32 platform checks (in a zone east of GMT)"
TZ=Europe/Berlin run wine "$host" --platform-checks

echo "--- the DLL's lifecycle under Wine"
run wine "$lifecycle" --cycles
run wine "$lifecycle" --no-slot
run wine "$lifecycle" --exiting-threads

echo "--- batch comparison with the Linux build"
python3 ci/batch_lines.py --kalendro "$out/linux/cli/kalendro" --seed 6 --count 20000 >"$out/calls.txt"
# Lines whose fields a raw NUL cuts: the bytes after it must reach neither
# build as arguments.
printf 'WEEKDAY\t2005\t8\t28\0SUN1\nJULIAN\t2005\t8\t26\t12\t0\t0\t0\0MODIF\nDIFF\tDAYS\t38590\0\t1\n' \
  >>"$out/calls.txt"
# Both builds embed the same tz data; the Linux build would otherwise read
# the system's, which may be of another version.
linux_version=$(KALENDRO_TZDATA=embedded "$out/linux/cli/kalendro" ZONEVERSION)
dll_version=$(printf 'ZONEVERSION\n' | wine "$host" --batch | tr -d '\r')
echo "zone data: the DLL's $dll_version, the Linux build's embedded $linux_version," \
  "the system's $("$out/linux/cli/kalendro" ZONEVERSION)"
if [ "$dll_version" != "$linux_version" ]; then
  echo "the DLL's zone data is not the Linux build's"
  status=1
fi
KALENDRO_TZDATA=embedded "$out/linux/cli/kalendro" --batch <"$out/calls.txt" >"$out/linux-answers.txt"
for mode in "" --x87-53; do
  wine "$host" $mode --batch <"$out/calls.txt" >"$out/wine-answers.txt" || status=1
  if cmp -s "$out/linux-answers.txt" "$out/wine-answers.txt"; then
    echo "batch ${mode:-(usual x87 state)}: $(wc -l <"$out/calls.txt") lines, same answers"
  else
    echo "batch ${mode:-(usual x87 state)}: answers differ (calls, Linux, Wine):"
    paste "$out/calls.txt" "$out/linux-answers.txt" "$out/wine-answers.txt" |
      awk -F '\t' '{ if ($(NF-1) != $NF) print NR ": " $0 }' | head -20
    status=1
  fi
done

echo "--- names in the host's code page"
# Wine takes the ANSI code page from the locale it starts under: German
# gives 1252, Russian 1251. Each call's answer must be the Linux build's in
# the code page's bytes, or fail where the code page cannot hold a name.
for pair in de_DE.UTF-8:cp1252 ru_RU.UTF-8:cp1251; do
  locale=${pair%%:*} code_page=${pair##*:}
  run python3 ci/code_pages.py --kalendro "$out/linux/cli/kalendro" --code-page "$code_page" \
    --calls "$out/$code_page-calls.txt" --expected "$out/$code_page-expected.txt"
  LC_ALL=$locale wine "$host" --batch <"$out/$code_page-calls.txt" | tr -d '\r' \
    >"$out/$code_page-answers.txt" || status=1
  if cmp -s "$out/$code_page-expected.txt" "$out/$code_page-answers.txt"; then
    echo "code page $code_page ($locale): the same answers"
  else
    echo "code page $code_page ($locale): answers differ (call, expected, DLL):"
    paste "$out/$code_page-calls.txt" "$out/$code_page-expected.txt" \
      "$out/$code_page-answers.txt" | awk -F '\t' '{ if ($(NF-1) != $NF) print NR ": " $0 }' |
      head -10 || true
    status=1
  fi
done

if [ "$status" -ne 0 ]; then
  echo "windows: FAILED"
  exit 1
fi
echo "windows: all passed"
