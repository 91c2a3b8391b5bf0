#!/usr/bin/env bash
# Instructions per call of every keyword in the seeded batch input of
# ci/batch_lines.py, for two builds of kalendro side by side (say, before
# and after a change), counted by callgrind over `kalendro --batch` with the
# cost of an empty run taken off: over all of a keyword's lines, then over
# those that answer and those that fail apart (as the new build's
# `--batch --explain` tells them), and the new build's failing calls
# against its answering ones. Flags a keyword that got slower by more than
# 1%, and one whose failing calls cost more than twice its answering ones.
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
printf '%-16s %10s %10s   %10s %10s   %10s %10s   %9s\n' keyword old new \
  'answering:' new 'failing:' new 'fail/ans'
# Per-call instructions of one build over a file, or - for no lines. A
# file of fewer than 2000 lines is repeated up to that many, so that what a
# process pays once (the first call of a C library function) does not
# weigh on a handful of lines.
per_call() {
  local lines input=$2
  lines=$(wc -l <"$input")
  if [ "$lines" -eq 0 ]; then
    echo -
    return
  fi
  if [ "$lines" -lt 2000 ]; then
    input=$work/repeated.txt
    : >"$input"
    for _ in $(seq $(((2000 + lines - 1) / lines))); do cat "$2" >>"$input"; done
    lines=$(wc -l <"$input")
  fi
  awk -v t="$(instructions "$1" "$input")" -v e="$3" -v n="$lines" 'BEGIN { printf "%.0f", (t - e) / n }'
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
  # The new build's failing calls against its answering ones.
  # shellcheck disable=SC2086
  set -- $row
  ratio=-
  if [ "$5" != - ] && [ "$7" != - ]; then
    ratio=$(awk -v f="$7" -v a="$5" 'BEGIN { printf "%.2f", f / a }')
    if awk -v r="$ratio" 'BEGIN { exit !(r > 2) }'; then flag="$flag  failing over 2x"; fi
  fi
  # shellcheck disable=SC2086
  printf '%-16s %10s %10s   %10s %10s   %10s %10s   %9s%s\n' $row "$ratio" "$flag"
done
