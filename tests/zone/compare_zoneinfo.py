#!/usr/bin/env python3
"""The zone keywords against Python's zoneinfo on the same tz data.

    compare_zoneinfo.py --kalendro PROGRAM [--zoneinfo FOLDER]
                        [--tzdata-zi FILE --zic PROGRAM] [--seed N]

Writes batch lines for ZONEOFFSET, ZONEABBR, ZONEDST, GMT2ZONE, ZONEISO,
ZONE2GMT, ZONE2ZONE and ZONEVERSION, runs `PROGRAM --batch --iso` over them
once with the system's zone data (TZDIR set to FOLDER, by default
/usr/share/zoneinfo) and once with KALENDRO_TZDATA=embedded, and compares
every answer with what zoneinfo computes from FOLDER's files (tzif_oracle.py
says how, and where the DST flag comes from).

The lines cover, for the zones of SAMPLED (chosen for their oddities) and a
seeded sample of the catalog's other names (`PROGRAM --zones`: Links and
Windows names included, each written in a random letter case):
  - every transition of the file and of its footer up to a year (then of
    every 199th year to 9999) for SAMPLED, a quarter of them for the
    others, in the system's files and in the build's compilation: the last
    millisecond before it and the moment itself under the five keywords of
    a moment, and the wall times just before, at the start of, at the end
    of and just after each gap and overlap under COMPATIBLE, EARLIER, LATER
    and REJECT (zoneinfo's folds, checked against the moments that show
    each wall time);
  - seeded random moments and wall times over the years 1 to 9999, and the
    range's ends, where an answer that would leave the range is the empty
    one;
  - random ZONE2ZONE pairs, half of them near a change of the first zone;
  - milliseconds: every argument is to the millisecond, and one in eight is
    written as a serial that lies a fraction of a millisecond off it, which
    the keywords round away.

The embedded copy is the build's own `zic -b fat` compilation of
tzdata.zi. With --tzdata-zi and --zic the script compiles the same into a
scratch folder of its own, so that an answer of the embedded run that
differs from FOLDER's data can be told apart: where it is what zoneinfo
reads from that compilation, the build's zic lost or changed data. Such
answers in the zones of KNOWN_LOSSES are reported as known; anywhere
else they fail. A known loss that no longer shows fails too, so that its
mark goes when the data is mended.

Prints the tz versions (ZONEVERSION of each run, the first line of each
tzdata.zi), the counts of lines, zones and transitions, and each mismatch
(the first 20 of each run in full). Exits 0 when everything agreed, 77
(skipped) without the system's data, 1 otherwise.
"""

import argparse
import os
import random
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import tzif_oracle as oracle  # noqa: E402
from tzif_oracle import MAX_MS, MIN_MS, OPTIONS  # noqa: E402

SAMPLED = [
    "Europe/Berlin", "America/New_York",
    "Europe/Dublin",        # negative DST: winter GMT is the DST part
    "Australia/Lord_Howe",  # 30-minute DST
    "Pacific/Chatham",      # +12:45 and +13:45
    "Asia/Kathmandu",       # +05:45
    "Asia/Kolkata",
    "Antarctica/Troll",     # 2-hour DST
    "America/Santiago",     # changes at 24:00
    "America/Sao_Paulo",
    "Asia/Tehran",
    "Pacific/Apia",         # skipped 2011-12-30
    "Pacific/Kiritimati",   # +14, a day skipped in 1994
    "Africa/Casablanca",    # Ramadan changes listed to 2087, no DST footer
    "Europe/Moscow",
    "Asia/Gaza",            # changes at 50:00 (M3.4.4/50), Ramadan to 2086
    "Asia/Hebron",
    "America/Ojinaga",      # a week of CST between MDT and the US rules in 2022
    "Australia/Sydney",
    "America/St_Johns",     # -03:30
    "Etc/GMT+5",
    "UTC",
]
SAMPLED_LAST_YEAR = 2100
# Beyond it, the footer's changes of every 199th year, and the last year's.
LATE_YEARS = list(range(SAMPLED_LAST_YEAR + 1, 9999, 199)) + [9999]
OTHER_LAST_YEAR = 2040
# Bare POSIX TZ rules, which name no zone of the catalog: their changes of
# the first year and of every 197th year from it to 9999.
POSIX_RULES = [
    "<+0530>-5:30", "CET-1CEST,M3.5.0,M10.5.0/3", "<-03>3<-02>,M3.2.0,M11.1.0",
    "IST-1GMT0,M10.5.0,M3.5.0/1",      # negative DST: the GMT part is the DST one
    "AAA3BBB,J60/2,J300/2",            # Julian days without 29 February
    # Not the zero-based days (n, without J): Python 3.11's zoneinfo takes
    # day n one day early (it counts from 31 December, as for Jn), where
    # POSIX and the C library take 59 for 1 March of a common year. They
    # are compared with zdump (compare_zdump.py).
    "<-02>2<-01>,M3.5.0/-1,M10.5.0/0",  # a change at -1:00
    "EET-2EEST,M3.4.4/50,M10.4.4/50",  # at 50:00, two days on
    "NZST-12NZDT,M9.5.0,M4.1.0/3",     # DST across the new year
    "<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45", "XXX-14", "<-1130>11:30",
]
POSIX_YEARS = list(range(1, 10000, 197)) + [2026, 9999]
OTHER_ZONES = 40
OTHER_CHANGES = 0.25  # the share of the other zones' changes sampled
WINDOWS_ZONES = 8
RANDOM_MOMENTS = 40  # per zone, over the years 1 to 9999 and again over 1850 to 2100
RANDOM_WALLS = 40
PAIRS = 3000

# Zones whose embedded copy would differ from the tz data because of the zic
# that compiles it: none since the build compiles with -b fat. With -b slim,
# Debian 12's zic (glibc 2.36) wrote, and this test then caught:
#   Asia/Gaza, Asia/Hebron: the 28 changes around Ramadan from
#     2073-09-01T23:00Z to 2086-05-25T00:00Z are missing (tzdata.zi has
#     "R P 2073 o - S 2 2 0 -" and on; the system's fat files and zdump
#     have them), so the footer's summer time holds through each Ramadan;
#   America/Ojinaga: the file's last transition, 2022-10-30T08:00Z, is to
#     CST, but its footer "CST6CDT,M3.2.0,M11.1.0" has CDT (-05:00, DST)
#     until 2022-11-06T07:00Z, where tzdata.zi has "-6 - CST 2022 N 30"
#     (CST, -06:00). RFC 8536 section 3.3 wants the footer to agree with
#     the last transition; this one does not.
KNOWN_LOSSES = set()

WORD_CASES = [str.upper, str.lower, str.swapcase, lambda w: w]


def spellings_of(rng, name):
    """The name in letter cases the keywords must take: as written, upper,
    lower, swapped and two random mixes."""
    mixed = ["".join(c.upper() if rng.random() < 0.5 else c.lower() for c in name)
             for _ in range(2)]
    return [case(name) for case in WORD_CASES] + mixed


def option_word(rng, option):
    if option == "COMPATIBLE" and rng.random() < 0.3:
        return ""
    return rng.choice(WORD_CASES)(option)


class Case:
    """One batch line and how its answer is computed from a set of zones."""

    __slots__ = ("fields", "kind", "keys", "ms", "option", "label")

    def __init__(self, fields, kind, keys, ms=0, option="", label=""):
        self.fields, self.kind, self.keys = fields, kind, keys
        self.ms, self.option, self.label = ms, option, label

    def expected(self, zones):
        kind = self.kind
        if kind == "version":
            return zones.version
        zone = zones[self.keys[0]]
        if kind in ("ZONEOFFSET", "ZONEABBR", "ZONEDST"):
            offset, abbreviation, dst = zone.state(self.ms)
            return {"ZONEOFFSET": str(offset), "ZONEABBR": abbreviation,
                    "ZONEDST": "1" if dst else ""}[kind]
        if kind == "GMT2ZONE":
            wall = zone.wall(self.ms)
            return "" if wall is None else oracle.iso_serial(wall)
        if kind == "ZONEISO":
            wall = zone.wall(self.ms)
            return "" if wall is None else oracle.iso_zoned(wall, zone.state(self.ms)[0])
        utc, _ = zone.utc_of_wall(self.ms, self.option)
        if kind == "ZONE2GMT":
            return "" if utc is None else oracle.iso_serial(utc)
        if utc is None:
            return ""
        wall = zones[self.keys[1]].wall(utc)
        return "" if wall is None else oracle.iso_serial(wall)


class Zones(dict):
    """The oracle zones of one folder, by file name (or absolute path), and
    its version."""

    def __init__(self, folder, names, files=None):
        files = files or {}
        super().__init__((name, oracle.OracleZone(folder, files.get(name, name)))
                         for name in names)
        self.folder = folder
        self.version = version_of(os.path.join(folder, "tzdata.zi"))


def version_of(path):
    try:
        with open(path, encoding="latin-1") as file:
            first = file.readline().split()
    except OSError:
        return ""
    return first[2] if first[:2] == ["#", "version"] and len(first) > 2 else ""


class Generator:
    def __init__(self, rng, zones, names):
        self.rng = rng
        self.zones = zones  # the reference Zones, which choose the moments
        # file name -> the names written for it, each in several cases
        self.spellings = {key: [s for name in written for s in spellings_of(rng, name)]
                          for key, written in names.items()}
        self.keywords = {k: spellings_of(rng, k) for k in
                         ("ZONEOFFSET", "ZONEABBR", "ZONEDST", "GMT2ZONE", "ZONEISO")}
        self.cases = []
        self.transitions = 0
        self.fold_differences = []

    def name(self, key):
        return self.rng.choice(self.spellings[key])

    def argument(self, ms):
        if self.rng.random() < 0.125:
            sub = self.rng.uniform(-0.4, 0.4)
            return oracle.serial_argument(ms, sub)
        return oracle.iso_argument(ms)

    def moment(self, key, ms, label):
        if not MIN_MS <= ms <= MAX_MS:
            return
        for keyword, spellings in self.keywords.items():
            fields = [self.rng.choice(spellings), self.argument(ms), self.name(key)]
            self.cases.append(Case(fields, keyword, (key,), ms, label=label))

    def wall(self, key, ms, label, options=OPTIONS):
        if not MIN_MS <= ms <= MAX_MS:
            return
        for option in options:
            fields = ["ZONE2GMT", self.argument(ms), self.name(key),
                      option_word(self.rng, option)]
            self.cases.append(Case(fields, "ZONE2GMT", (key,), ms, option, label))

    def pair(self, first, second, ms, option):
        fields = ["zone2zone", self.argument(ms), self.name(first), self.name(second),
                  option_word(self.rng, option)]
        self.cases.append(Case(fields, "ZONE2ZONE", (first, second), ms, option, "pair"))

    def zone(self, key, last_year, late_years, references, share=1.0):
        """The lines of one zone; its changes in the data of every reference
        (the system's files and the build's compilation), so that a change that
        only one of them has is sampled too, or a random share of them."""
        rng = self.rng
        changes = sorted(set().union(*(zones[key].transitions(last_year, late_years)
                                       for zones in references)))
        if share < 1:
            changes = sorted(rng.sample(changes, round(share * len(changes))))
        self.transitions += len(changes)
        zone = self.zones[key]
        for t in changes:
            self.moment(key, t - 1, "before a change")
            self.moment(key, t, "at a change")
            before, after = zone.state(t - 1)[0], zone.state(t)[0]
            low, high = t + 1000 * min(before, after), t + 1000 * max(before, after)
            points = [low - 1, low, high - 1, high] if low < high else [low - 1, low]
            for ms in points:
                self.wall(key, ms, "around a change")
                self.check_folds(key, ms)
        for _ in range(RANDOM_MOMENTS):
            self.moment(key, rng.randint(MIN_MS, MAX_MS), "random")
            self.moment(key, rng.randint(-3786825600000, 4102444800000), "random 1850-2100")
        for _ in range(RANDOM_WALLS):
            for low, high in ((MIN_MS, MAX_MS), (-3786825600000, 4102444800000)):
                self.wall(key, rng.randint(low, high), "random", [rng.choice(OPTIONS)])
        # The range's ends: 14 hours either side reach past them.
        for ms in (MIN_MS, MIN_MS + 1, MIN_MS + 50400000, MAX_MS - 50400000, MAX_MS - 1,
                   MAX_MS):
            self.moment(key, ms, "the range's end")
            self.wall(key, ms, "the range's end")
        return changes

    def check_folds(self, key, wall):
        """zoneinfo's folds against the definition of a wall time's moments
        (those u with u + offset(u) = wall, zone_rules.h): where they differ
        the folds are no oracle, which is reported."""
        if not MIN_MS <= wall <= MAX_MS:
            return
        zone = self.zones[key]
        moments = zone.moments_of_wall(wall)
        first, kind = zone.utc_of_wall(wall, "EARLIER")
        last, _ = zone.utc_of_wall(wall, "LATER")
        if len(moments) == 1:
            agree = kind == "one" and first == moments[0]
        elif moments:
            agree = kind == "twice" and (first, last) == (moments[0], moments[-1])
        else:
            agree = kind == "skipped"
        if not agree:
            self.fold_differences.append((key, wall, kind, moments))

    def pairs(self, keys, changes_of):
        rng = self.rng
        for _ in range(PAIRS):
            first, second = rng.choice(keys), rng.choice(keys)
            changes = changes_of[first]
            if changes and rng.random() < 0.5:
                ms = rng.choice(changes) + rng.randint(-7200000, 7200000)
            else:
                ms = rng.randint(MIN_MS, MAX_MS)
            if MIN_MS <= ms <= MAX_MS:
                self.pair(first, second, ms, rng.choice(OPTIONS))


def catalog(kalendro):
    """The catalog's tz names and Windows names (name -> tz name)."""
    run = subprocess.run([kalendro, "--zones"], check=True, capture_output=True)
    names, windows = [], {}
    for line in run.stdout.decode("latin-1").splitlines():
        fields = line.split("\t")
        if len(fields) == 2:
            windows[fields[0]] = fields[1]
        elif fields[0]:
            names.append(fields[0])
    return names, windows


def run_batch(kalendro, lines, environment):
    text = "".join("\t".join(fields) + "\n" for fields in lines)
    started = time.monotonic()
    run = subprocess.run([kalendro, "--iso", "--separator", ".", "--batch"],
                         input=text.encode("latin-1"), capture_output=True, env=environment)
    elapsed = time.monotonic() - started
    if run.returncode != 0:
        sys.exit(f"kalendro --batch exited {run.returncode}: {run.stderr.decode()[:500]}")
    answers = run.stdout.decode("latin-1").split("\n")
    if answers[-1] != "" or len(answers) - 1 != len(lines):
        sys.exit(f"kalendro gave {len(answers) - 1} answers to {len(lines)} lines")
    return answers[:-1], elapsed


def compare(source, cases, answers, expected, built):
    """Prints the mismatches of one run; the count of failures and the zones
    of KNOWN_LOSSES whose known answers showed. With `built` (the zones of the
    build's compilation, for the embedded run), an answer that differs from the
    data is asked of it too."""
    failures = known = 0
    known_zones = set()
    for case, answer, want in zip(cases, answers, expected):
        if answer == want:
            continue
        compiled = case.expected(built) if built else None
        if answer == compiled and case.keys[0] in KNOWN_LOSSES:
            known += 1
            known_zones.add(case.keys[0])
            if known <= 3:
                print(f"  known ({case.keys[0]}, the build's compilation's): "
                      f"{' '.join(case.fields)!r}: {answer!r}, the data's {want!r}")
            continue
        failures += 1
        if failures <= 20:
            zones = " -> ".join(case.keys)
            print(f"  MISMATCH {source} {zones} ({case.label}): {'|'.join(case.fields)}: "
                  f"kalendro {answer!r}, zoneinfo {want!r}"
                  + (f", zoneinfo over the build's compilation {compiled!r}" if built else ""))
    if known:
        print(f"  {known} known answers of the embedded copy in {sorted(known_zones)} "
              "(the build's zic lost the data's changes there; see KNOWN_LOSSES)")
    return failures, known_zones


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--kalendro", required=True)
    parser.add_argument("--zoneinfo", default="/usr/share/zoneinfo",
                        help="the system's compiled zone data, which zoneinfo reads")
    parser.add_argument("--tzdata-zi", help="the tz source the embedded copy was built from")
    parser.add_argument("--zic", help="the zic that built it")
    parser.add_argument("--seed", type=int, default=2026)
    options = parser.parse_args()
    started = time.monotonic()
    if not os.path.isfile(os.path.join(options.zoneinfo, "Europe", "Berlin")):
        print(f"no compiled zone data in {options.zoneinfo}: skipped")
        return 77

    names, windows = catalog(options.kalendro)
    rng = random.Random(options.seed)
    present = [n for n in names if os.path.isfile(os.path.join(options.zoneinfo, n))]
    others = sorted(set(present) - set(SAMPLED))
    chosen = sorted(rng.sample(others, OTHER_ZONES))
    windows_chosen = rng.sample(sorted(w for w, target in windows.items()
                                       if os.path.isfile(os.path.join(options.zoneinfo, target))),
                                WINDOWS_ZONES)
    spellings = {key: [key] for key in SAMPLED + chosen}
    for name in windows_chosen:
        spellings.setdefault(windows[name], [windows[name]]).append(name)
    keys = list(spellings)

    built = None
    with tempfile.TemporaryDirectory(prefix="kalendro-zoneinfo-") as scratch:
        rules = os.path.join(scratch, "rules")
        os.mkdir(rules)
        files = {}
        for n, rule in enumerate(POSIX_RULES):
            files[rule] = os.path.join(rules, str(n))
            with open(files[rule], "wb") as file:
                file.write(oracle.rule_file(rule))
        system = Zones(options.zoneinfo, keys + POSIX_RULES, files)
        if options.tzdata_zi and options.zic:
            zones = os.path.join(scratch, "built")
            subprocess.run([options.zic, "-b", "fat", "-d", zones, options.tzdata_zi],
                           check=True)
            built = Zones(zones, keys + POSIX_RULES, files)
            built.version = version_of(options.tzdata_zi)
        references = [system] + ([built] if built else [])
        generator = Generator(rng, system, spellings)
        changes_of = {}
        for key in keys:
            if key in SAMPLED:
                changes_of[key] = generator.zone(key, SAMPLED_LAST_YEAR, LATE_YEARS, references)
            else:
                changes_of[key] = generator.zone(key, OTHER_LAST_YEAR, (2100, 5000, 9999),
                                                 references, OTHER_CHANGES)
        for rule in POSIX_RULES:
            generator.spellings[rule] = [rule]
            changes_of[rule] = generator.zone(rule, 1, POSIX_YEARS, [system])
        generator.pairs(keys + POSIX_RULES, changes_of)
        cases = generator.cases + [Case(["ZONEVERSION"], "version", ())]
        expected = [case.expected(system) for case in cases]
    prepared = time.monotonic() - started

    print(f"tz data: {options.zoneinfo} (tzdata.zi: {system.version or '?'}), "
          f"the embedded copy's source {options.tzdata_zi or '?'} "
          f"({built.version if built else '?'})")
    print(f"{len(cases)} lines: {len(keys)} zones ({len(SAMPLED)} sampled, {len(chosen)} others, "
          f"{len(windows_chosen)} Windows names) and {len(POSIX_RULES)} POSIX rules, "
          f"{generator.transitions} transitions, "
          f"{PAIRS} ZONE2ZONE pairs; lines written and zoneinfo's answers in {prepared:.1f} s")
    for key, wall, kind, moments in generator.fold_differences[:10]:
        print(f"  zoneinfo's folds ({kind}) differ from the moments {moments} of "
              f"{key}'s wall time {oracle.iso_argument(wall)}")
    print(f"zoneinfo's folds agree with the moments of the wall times around the changes "
          f"but for {len(generator.fold_differences)}")
    status = 0
    base = {k: v for k, v in os.environ.items() if k not in ("KALENDRO_TZDATA", "TZDIR")}
    runs = [("system", dict(base, TZDIR=options.zoneinfo, LC_ALL="C")),
            ("embedded", dict(base, KALENDRO_TZDATA="embedded", LC_ALL="C"))]
    for source, environment in runs:
        answers, elapsed = run_batch(options.kalendro, [c.fields for c in cases], environment)
        reference, second = expected, built if source == "embedded" else None
        if second and built.version != system.version:
            # The build's data is of another version than the system's: only
            # the build's compilation of its source can answer for it.
            print(f"embedded: the build's data ({built.version}) is not the system's "
                  f"({system.version}); compared with its build's compilation alone")
            reference, second = [case.expected(built) for case in cases], None
        print(f"{source}: ZONEVERSION {answers[-1]} (expected {reference[-1]}), "
              f"{len(answers)} answers in {elapsed:.2f} s")
        failures, known_zones = compare(source, cases, answers, reference, second)
        if second:
            for zone in sorted(KNOWN_LOSSES & set(keys) - known_zones):
                print(f"  {zone} is marked in KNOWN_LOSSES but answered as the data: "
                      "remove the mark")
                failures += 1
        print(f"{source}: {len(answers) - failures} of {len(answers)} answers agree"
              + (f", {failures} do not" if failures else ""))
        if failures:
            status = 1
    print(f"compare_zoneinfo: {'FAILED' if status else 'passed'} in "
          f"{time.monotonic() - started:.1f} s")
    return status


if __name__ == "__main__":
    sys.exit(main())
