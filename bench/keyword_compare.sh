#!/usr/bin/env bash
# Instructions per call of every keyword in the seeded batch input of
# ci/batch_lines.py, for two builds of kalendro side by side (say, before
# and after a change), counted by callgrind over `kalendro --batch` with the
# cost of an empty run taken off: over all of a keyword's lines, then over
# those that answer and those that fail apart (as the new build's
# `--batch --explain` tells them; a failure's cost is mostly the C++
# runtime unwinding it). Flags a keyword that got slower by more than 1%.
#
#   bench/keyword_compare.sh OLD_KALENDRO NEW_KALENDRO [COUNT]   (default 20000 lines)
set -euo pipefail
cd "$(dirname "$0")/.."
if [ $# -lt 2 ]; then
  echo "usage: bench/keyword_compare.sh OLD_KALENDRO NEW_KALENDRO [COUNT]" >&2
  exit 2
fi
old=$1
new=$2
count=${3:-20000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 ci/batch_lines.py --kalendro "$new" --seed 6 --count "$count" >"$work/calls.txt"
mkdir "$work/keywords"
awk -F '\t' -v dir="$work/keywords" '{
  k = toupper($1); gsub(/[^A-Z0-9-]/, "_", k); print > (dir "/" k ".txt") }' "$work/calls.txt"

# Total instructions of one batch run over a file.
instructions() {
  TZ=UTC valgrind --tool=callgrind --callgrind-out-file="$work/out" "$1" --batch <"$2" \
    >/dev/null 2>&1
  awk '/^(summary|totals):/ { print $2; exit }' "$work/out"
}

: >"$work/empty.txt"
old_empty=$(instructions "$old" "$work/empty.txt")
new_empty=$(instructions "$new" "$work/empty.txt")
printf '%-16s %10s %10s   %10s %10s   %10s %10s\n' keyword old new \
  'answering:' new 'failing:' new
# Per-call instructions of one build over a file, or - for no lines.
per_call() {
  local lines
  lines=$(wc -l <"$2")
  if [ "$lines" -eq 0 ]; then
    echo -
    return
  fi
  awk -v t="$(instructions "$1" "$2")" -v e="$3" -v n="$lines" 'BEGIN { printf "%.0f", (t - e) / n }'
}
for file in "$work"/keywords/*.txt; do
  # The failing lines by number, from the new build's reasons.
  "$new" --batch --explain <"$file" 2>&1 >/dev/null |
    awk '/^line [0-9]+: [^ ]+ failed: / { sub(":", "", $2); print $2 }' >"$work/failed"
  awk -v failed="$work/failed" -v ok="$work/ok.txt" -v bad="$work/bad.txt" '
    BEGIN { while ((getline n < failed) > 0) f[n] = 1 }
    { print > ((FNR in f) ? bad : ok) }' "$file"
  touch "$work/ok.txt" "$work/bad.txt"
  row=$(basename "$file" .txt)
  flag=""
  for part in "$file" "$work/ok.txt" "$work/bad.txt"; do
    a=$(per_call "$old" "$part" "$old_empty")
    b=$(per_call "$new" "$part" "$new_empty")
    row="$row $a $b"
    if [ "$a" != - ] && awk -v a="$a" -v b="$b" 'BEGIN { exit !(b > a * 1.01) }'; then
      case $part in
        "$file") flag="$flag  slower" ;;
        "$work/ok.txt") flag="$flag  answering slower" ;;
        *) flag="$flag  failing slower" ;;
      esac
    fi
  done
  rm -f "$work/ok.txt" "$work/bad.txt"
  # shellcheck disable=SC2086
  printf '%-16s %10s %10s   %10s %10s   %10s %10s%s\n' $row "$flag"
done
