#!/usr/bin/env bash
# Instructions per call of every keyword in the seeded batch input of
# ci/batch_lines.py, for two builds of kalendro side by side (say, before
# and after a change), counted by callgrind over `kalendro --batch` with the
# cost of an empty run taken off. Flags a keyword that got slower.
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
printf '%-16s %10s %10s\n' keyword old new
for file in "$work"/keywords/*.txt; do
  lines=$(wc -l <"$file")
  old_total=$(instructions "$old" "$file")
  new_total=$(instructions "$new" "$file")
  awk -v k="$(basename "$file" .txt)" -v n="$lines" -v o="$old_total" -v oe="$old_empty" \
    -v w="$new_total" -v we="$new_empty" 'BEGIN {
      a = (o - oe) / n; b = (w - we) / n
      printf "%-16s %10.0f %10.0f%s\n", k, a, b, (b > a * 1.01 ? "  slower" : "") }'
done
