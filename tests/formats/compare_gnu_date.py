#!/usr/bin/env python3
"""FORMATDT's conversions against GNU date in the C locale.

  compare_gnu_date.py FORMAT_DRIVER [--seed N] [--count N]

Writes seeded random moments of the years 1 to 9999, to the millisecond,
and the moments around the turns of weeks and years (the first and last
days of years, leap days, 1 January 1970, midnight and noon), through the
driver and through `date -u -f - +PATTERN` (LC_ALL=C, TZ=UTC) for patterns
that use every conversion and flag the two share, and compares them line
by line. Exit 77 (skipped) without GNU date.
"""
import argparse
import datetime
import os
import random
import subprocess
import sys

# Every conversion GNU date shares with FORMATDT; %n is left to the unit
# tests, as the comparison goes line by line.
PATTERNS = [
    # Short patterns, which the writer's fast loop takes (at most 63 bytes),
    # and long ones, which take the loop that tests the room at each element.
    "%Y-%m-%dT%H:%M:%S",
    "%a %b %e %H:%M:%S %Y|%A %B %-d %_m %-y",
    "%G-W%V-%u|%j|%U|%W|%C|%g|%w",
    "%I:%M:%S %p|%l|%k|%3N|%N|%s|%D|%R",
    "%^a %^B %^p|%-j %_j %-I %_H|%-3N %_3N %_N|%-F %-D|%%|%t",
    "%Y|%C|%y|%G|%g|%m|%d|%e|%j|%H|%I|%k|%l|%M|%S|%3N|%N|%p|%u|%w|%V|%U|%W|%s|%t|%%",
    "%a|%A|%b|%h|%B|%Ob|%OB|%F|%T|%R|%D|%^a|%^A|%^b|%^h|%^B|%^p|%^OB",
    # The padding flags on every number.
    "%-Y|%_Y|%0Y|%-C|%_C|%-y|%_y|%-G|%_G|%-g|%_g|%-m|%_m|%0m|%-d|%_d|%-e|%0e|%_e|%-j|%_j",
    "%-H|%_H|%-I|%_I|%-k|%0k|%-l|%0l|%-M|%_M|%-S|%_S|%-u|%_w|%-V|%_V|%-U|%_U|%-W|%_W|%-s|%_s",
    # The fractions, the composites, and flags given more than once.
    "%-3N|%_3N|%03N|%-N|%_N|%0N|%-F|%_F|%0F|%^F|%-D|%_D|%0D|%-T|%_R",
    "%-_d|%_-d|%0_e|%_0e|%^-B|%-^B|%--m|%^^a|%^_A|%_^p",
    # Literal bytes, UTF-8 among them.
    "Jahr %Y, Woche %V — %d.%m. à %Hh",
]

MS_PER_DAY = 86400000
FIRST = int(datetime.datetime(1, 1, 1, tzinfo=datetime.timezone.utc).timestamp()) * 1000
LAST = int(datetime.datetime(9999, 12, 31, 23, 59, 59, tzinfo=datetime.timezone.utc).timestamp()) * 1000 + 999


def unix_ms(year, month, day, ms_of_day=0):
    d = datetime.date(year, month, day).toordinal() - datetime.date(1970, 1, 1).toordinal()
    return d * MS_PER_DAY + ms_of_day


def moments(seed, count):
    rng = random.Random(seed)
    out = [FIRST, LAST, 0, -1, -1000, -750, 999, MS_PER_DAY // 2, MS_PER_DAY // 2 - 1]
    for _ in range(count):
        out.append(rng.randint(FIRST, LAST))
    # The days where weeks and years turn, at midnight, noon and random times.
    years = [1, 2, 99, 100, 999, 1000, 1582, 1899, 1900, 1969, 1970, 2000, 2004, 2005, 2008,
             2009, 2010, 2012, 2020, 2021, 9998, 9999] + [rng.randint(1, 9999) for _ in range(60)]
    for year in years:
        days = [(1, d) for d in range(1, 8)] + [(12, d) for d in range(25, 32)]
        if year % 4 == 0 and (year % 100 != 0 or year % 400 == 0):
            days += [(2, 28), (2, 29), (3, 1)]
        for month, day in days:
            for ms_of_day in (0, 43200000, 43199999, 3600000, 46800000,
                              rng.randrange(MS_PER_DAY)):
                out.append(unix_ms(year, month, day, ms_of_day))
    return out


def gnu_argument(ms):
    sign = "-" if ms < 0 else ""
    magnitude = abs(ms)
    return "@%s%d.%03d" % (sign, magnitude // 1000, magnitude % 1000)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("driver")
    parser.add_argument("--seed", type=int, default=20261225)
    parser.add_argument("--count", type=int, default=3000)
    args = parser.parse_args()
    env = dict(os.environ, LC_ALL="C", TZ="UTC")
    try:
        version = subprocess.run(["date", "--version"], capture_output=True, text=True, env=env)
    except OSError:
        print("skipped: no date command")
        return 77
    if "GNU coreutils" not in version.stdout:
        print("skipped: date is not GNU date")
        return 77
    values = moments(args.seed, args.count)
    driver_input = "".join("%d\n" % ms for ms in values)
    gnu_input = "".join(gnu_argument(ms) + "\n" for ms in values)
    failures = 0
    for pattern in PATTERNS:
        ours = subprocess.run([args.driver, pattern], input=driver_input.encode(),
                              capture_output=True, env=env, check=True).stdout.split(b"\n")
        theirs = subprocess.run(["date", "-u", "-f", "-", "+" + pattern], input=gnu_input.encode(),
                                capture_output=True, env=env, check=True).stdout.split(b"\n")
        if len(ours) != len(theirs):
            print("pattern %r: %d lines against GNU date's %d" % (pattern, len(ours), len(theirs)))
            failures += 1
            continue
        shown = 0
        for ms, mine, gnu in zip(values, ours, theirs):
            if mine != gnu:
                failures += 1
                if shown < 5:
                    print("pattern %r, moment %s:\n  ours %r\n  GNU  %r" %
                          (pattern, gnu_argument(ms), mine.decode(errors="replace"),
                           gnu.decode(errors="replace")))
                shown += 1
    checked = len(values) * len(PATTERNS)
    print("%d moments x %d patterns against GNU date: %d differ" %
          (len(values), len(PATTERNS), failures))
    print("%d passed, %d failed" % (checked - failures, failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
