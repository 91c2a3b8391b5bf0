#!/usr/bin/env bash
# Runs the generated bash completion of kalendro as bash does on a TAB and
# checks what it offers.
#   check_completion.sh COMPLETION-FILE KALENDRO
set -u
source "$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
touch "$scratch/alpha.txt" "$scratch/beta.txt"
# The completion asks the program typed for the zone names: `kalendro` on
# the PATH is the one under test.
mkdir "$scratch/bin"
ln -s "$(realpath "$2")" "$scratch/bin/kalendro"
PATH=$scratch/bin:$PATH

failures=0
# expect 'COMMAND LINE' 'OFFERED WORDS': the last word of the line (empty
# after a trailing blank) is the one being completed.
expect() {
  local line=$1 expected=$2
  read -r -a COMP_WORDS <<<"$line"
  [[ $line == *' ' ]] && COMP_WORDS+=('')
  COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
  COMPREPLY=()
  _kalendro
  local got="${COMPREPLY[*]}"
  if [[ $got != "$expected" ]]; then
    echo "'$line': offered '$got', expected '$expected'"
    failures=$(( failures + 1 ))
  fi
}

expect 'kalendro --ex' '--explain'
expect 'kalendro --ver' '--version'
expect 'kalendro inct' 'INCTIME'
expect 'kalendro WEEKN' 'WEEKNO'
expect 'kalendro --explain GMT-' 'GMT-LOCAL'
expect 'kalendro INCTIME ' 'MONTHS WEEKS DAYS HOURS MINS SECS MSECS'
expect 'kalendro --explain diff d' 'DAYS'
expect 'kalendro --separator , DIFF m' 'MONTHS MINS MSECS'
expect 'kalendro INCTIME DAYS ' ''
expect 'kalendro WEEKDAY 2005 8 26 s' 'SUN1'
expect 'kalendro JULIAN 2005 8 26 12 0 0 0 ' 'MODIF'
expect 'kalendro GMT-LOCAL 38590.5 2' '2GMT'
expect 'kalendro ISDAYOFWEEK 38590 fr' 'FRIDAY'
expect 'kalendro WEEKNO 2005 ' ''
expect 'kalendro --separator ' '. ,'
expect 'kalendro --help leapy' 'LEAPYEAR'
expect 'kalendro --help op' 'options'
expect 'kalendro --help OP' ''
expect 'kalendro -- -' ''
expect 'kalendro -- EASTERS' 'EASTERSUNDAY'
expect "kalendro GETFILEDT $scratch/al" "$scratch/alpha.txt"
expect 'kalendro ZONEOFFSET 46037.5 europe/ber' 'Europe/Berlin'
expect 'kalendro ZONE2ZONE 46037.5 UTC asia/tok' 'Asia/Tokyo'
expect 'kalendro ZONE2GMT 46037.5 UTC r' 'REJECT'
expect 'kalendro --zones us/e' 'US/East-Indiana US/Eastern'
expect 'kalendro ZONEOFFSET 46037.5 w.' ''
expect 'kalendro ISHOLIDAY 38590 gb-' 'GB-ENG GB-NIR GB-SCT GB-WLS'
expect 'kalendro HOLIDAY 38590 DE-B' 'DE-BB DE-BE DE-BW DE-BY'
expect 'kalendro HOLIDAY 38590 DE-BY l' 'LOCAL'

# Every option, for a lone dash.
read -r -a COMP_WORDS <<<'kalendro -'
COMP_CWORD=1
_kalendro
for option in -h --help -V --version --explain --batch --separator --list-keywords --zones --regions --; do
  if [[ " ${COMPREPLY[*]} " != *" $option "* ]]; then
    echo "'$option' is not offered"
    failures=$(( failures + 1 ))
  fi
done

if (( failures )); then
  echo "$failures completion checks failed"
  exit 1
fi
echo "completion checks passed"
