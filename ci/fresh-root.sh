#!/usr/bin/env bash
# Proves one of the README's two commands on a fresh machine: makes a
# minbase Debian 12 root with mmdebstrap, copies the sources into it (and
# ../shared beside them when that exists), and runs the command there as
# root, with a clean environment and no standard input.
#
#   ci/fresh-root.sh [--cpus N] [--keep] [--expect LINE] quick-start|test
#
# The command is read from the README itself: the indented line after the
# marker `<!-- readme-command: NAME -->`, so what is proven is what the
# README says. The root's package sources are the ones this machine's own
# apt configuration names (/etc/apt/sources.list and sources.list.d). The
# downloaded packages are kept in out/fresh-root/cache and lent to each
# root's apt (apt checks every cached file against the index before it
# uses it), so a second root downloads nothing again.
#
# --cpus N runs the command on the first N processors only (to see how long
# a smaller machine takes); --keep leaves the root in place for a look;
# --expect LINE fails the run unless the command's last line of output is
# LINE (the quick start's sample answer).
# Prints the end of the command's log (out/fresh-root/NAME.log) and its
# exit status, and exits with that status. Needs root and mmdebstrap
# (`ci/setup.sh fresh-root` installs it).
set -euo pipefail
cd "$(dirname "$0")/.."
source=$PWD

cpus=""
keep=false
expect=""
have_expect=false
while [ $# -gt 0 ]; do
  case $1 in
    --cpus) cpus=$2; shift 2 ;;
    --keep) keep=true; shift ;;
    --expect) expect=$2; have_expect=true; shift 2 ;;
    -*) echo "fresh-root: unknown option $1" >&2; exit 2 ;;
    *) break ;;
  esac
done
if [ $# -ne 1 ]; then
  echo "usage: ci/fresh-root.sh [--cpus N] [--keep] [--expect LINE] quick-start|test" >&2
  exit 2
fi
name=$1

command=$(awk -v marker="<!-- readme-command: $name -->" '
  found && /^    / {sub(/^    /, ""); print; exit}
  $0 == marker {found = 1}' README.md)
if [ -z "$command" ]; then
  echo "fresh-root: README.md has no command marked '$name'" >&2
  exit 2
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "fresh-root: needs root (it mounts /proc, /sys and /dev into the new root)" >&2
  exit 1
fi
if ! command -v mmdebstrap >/dev/null 2>&1; then
  echo "fresh-root: needs mmdebstrap (bash ci/setup.sh fresh-root)" >&2
  exit 1
fi

work=${KALENDRO_FRESH_DIR:-$source/out/fresh-root}
root=$work/$name-root
cache=$work/cache
log=$work/$name.log
mkdir -p "$work" "$cache/partial"

# Mount points under the root, innermost last; unmounted in reverse order.
mounted=()
mounts_under_root() {
  awk -v prefix="$root/" 'index($5 "/", prefix) == 1 {print $5}' /proc/self/mountinfo
}
cleanup() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount -R "${mounted[i]}" 2>/dev/null || umount -R -l "${mounted[i]}" 2>/dev/null || true
  done
  mounted=()
  if [ -n "$(mounts_under_root)" ]; then
    # Never delete through a mount: /dev and the cache would go with it.
    echo "fresh-root: still mounted under $root, left in place:" >&2
    mounts_under_root >&2
    return
  fi
  if ! $keep && [ -d "$root" ]; then
    rm -rf --one-file-system "$root" || echo "fresh-root: could not remove all of $root" >&2
  fi
}
# The command runs in a session of its own, so that an interrupted run
# stops all of it before the mounts go.
child=""
stop() {
  if [ -n "$child" ]; then
    kill -TERM -- "-$child" 2>/dev/null || true
    local tries=0
    while kill -0 -- "-$child" 2>/dev/null; do
      if [ $((++tries)) -eq 50 ]; then kill -KILL -- "-$child" 2>/dev/null || true; fi
      sleep 0.2
    done
    wait "$child" 2>/dev/null || true
  fi
  exit "$1"
}
trap cleanup EXIT
trap 'stop 130' INT
trap 'stop 143' TERM

bind() {
  mkdir -p "$2"
  mount --rbind "$1" "$2"
  mounted+=("$2")
  mount --make-rslave "$2"
}

# A root left behind by an earlier run that was killed.
cleanup
if [ -d "$root" ]; then
  echo "fresh-root: $root is still in use; remove it by hand" >&2
  exit 1
fi

sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
  if [ -f "$file" ] && grep -q '^[[:space:]]*[^#[:space:]]' "$file"; then sources+=("$file"); fi
done
if [ ${#sources[@]} -eq 0 ]; then
  echo "fresh-root: this machine's apt configuration names no package sources" >&2
  exit 1
fi

started=$SECONDS
echo "fresh-root: making a minbase Debian 12 root for '$name' (sources: ${sources[*]})"
if ! mmdebstrap --variant=minbase --mode=root bookworm "$root" "${sources[@]}" \
  >"$work/$name-mmdebstrap.log" 2>&1; then
  echo "fresh-root: mmdebstrap failed. End of $work/$name-mmdebstrap.log:" >&2
  tail -n 30 "$work/$name-mmdebstrap.log" >&2
  exit 1
fi

# The sources as a release tarball would hold them: no .git, no build
# folders. In a clone, what git tracks plus new files it does not ignore.
mkdir -p "$root/work/kalendro"
if command -v git >/dev/null 2>&1 && git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' file; do [ -e "$file" ] && printf '%s\0' "$file"; done |
    tar --null -T - -cf - | tar -xf - -C "$root/work/kalendro"
else
  tar --exclude=./.git --exclude=./out --exclude='./build*' -cf - . | tar -xf - -C "$root/work/kalendro"
fi
if [ -d ../shared ]; then cp -r ../shared "$root/work/shared"; fi
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true

mkdir -p "$root/proc" "$root/sys"
mount -t proc proc "$root/proc"
mounted+=("$root/proc")
mount -t sysfs sysfs "$root/sys"
mounted+=("$root/sys")
bind /dev "$root/dev"
bind "$cache" "$root/var/cache/apt/archives"

pin=()
if [ -n "$cpus" ]; then pin=(taskset -c "0-$((cpus - 1))"); fi
echo "fresh-root: running in it: $command"
status=0
setsid "${pin[@]}" chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb LANG=C.UTF-8 \
  PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  /bin/bash -c "cd /work/kalendro && $command" </dev/null >"$log" 2>&1 &
child=$!
wait "$child" || status=$?
child=""

if [ -d "$root/work/kalendro/out/logs" ]; then
  rm -rf "$work/$name-logs"
  cp -r "$root/work/kalendro/out/logs" "$work/$name-logs"
fi
echo "--- end of $log"
tail -n 30 "$log"
echo "--- test summaries"
grep -E '^[0-9]+% tests passed|tests failed out of|^fuzz |^windows:|^all tests passed' "$log" || true
if [ "$status" -eq 0 ] && $have_expect && [ "$(tail -n 1 "$log")" != "$expect" ]; then
  echo "fresh-root $name: the last line is not '$expect'"
  status=1
fi
echo "fresh-root $name: exit status $status after $((SECONDS - started)) s"
exit "$status"
