#!/usr/bin/env python3
"""The zone keywords against `zdump -v`, the C library's reading of the same
compiled zone data.

    compare_zdump.py --kalendro PROGRAM [--zdump PROGRAM] [--zoneinfo FOLDER]
                     [--tzdata-zi FILE --zic PROGRAM]

`zdump -v -c 1800,2100 ZONE` (and -c 9990,9999, the footer's last years)
prints, for each change of a zone, the second before it and the change
itself: the UT moment, the local time, the abbreviation, isdst and gmtoff.
For every such line of the zones of compare_zoneinfo.SAMPLED, written in
random letter case, and of the POSIX rules of RULES, one batch run answers ZONEOFFSET (gmtoff), ZONEABBR,
ZONEDST (isdst) and GMT2ZONE (the local time): with the system's data
(TZDIR=FOLDER for both programs) and, given --tzdata-zi and --zic, with
KALENDRO_TZDATA=embedded against zdump over zic -b fat's compilation of
the same source in a scratch folder of its own (the embedded copy's).

The two readers differ by design at one moment: at a file's last
transition the C library already applies the footer, where RFC 8536
section 3.3 has the footer hold only for moments after it (the last
transition's own type holds at it). That shows only where the footer
disagrees with the last transition's type, which the RFC forbids and the
slim files of Debian 12's zic hold for America/Ojinaga (its last
transition, 2022-10-30T08:00Z, to CST, and a footer that has CDT until
2022-11-06); the fat files the library embeds list that zone's changes
beyond it. Such lines are reported as known, and any other disagreement
fails.

Exits 0 when everything agreed, 77 (skipped) without zdump or the system's
data, 1 otherwise.
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import compare_zoneinfo  # noqa: E402
import tzif_oracle as oracle  # noqa: E402

RANGES = ("1800,2100", "9990,9999")
# POSIX TZ rules, which zdump takes as zones too: the zero-based days (n)
# among them, which Python's zoneinfo does not read as POSIX does. Not the
# rules whose changes fall into another year: the C library (glibc 2.36)
# takes each year's changes within that year, so it answers EST at
# 1970-01-01T04:59:59Z and 2100-01-01T00:00Z for "EST5EDT4,0/0,J365/25",
# which RFC 8536 section 3.3.1 and the keywords keep in DST all year.
RULES = [
    "AAA-10BBB-11,59/25,300/-3", "<+0530>-5:30<+0630>,100/2,J100/2",
    "IST-1GMT0,M10.5.0,M3.5.0/1", "EET-2EEST,M3.4.4/50,M10.4.4/50",
    "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", "NZST-12NZDT,M9.5.0,M4.1.0/3",
]
MONTHS = {name: n for n, name in enumerate(
    "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split(), 1)}


def moment_of(words):
    """Milliseconds since 1970 of zdump's "Sun Apr  2 00:59:59 1893"."""
    _, month, day, clock, year = words
    hour, minute, second = (int(p) for p in clock.split(":"))
    days = oracle.days_from_civil(int(year), MONTHS[month], int(day))
    return ((days * 24 + hour) * 60 + minute) * 60000 + second * 1000


def zdump_lines(zdump, folder, zone):
    """(UT moment, local time, abbreviation, isdst, gmtoff) of each line."""
    found = []
    for cut in RANGES:
        run = subprocess.run([zdump, "-v", "-c", cut, zone], check=True, capture_output=True,
                             env=dict(os.environ, TZDIR=folder, LC_ALL="C"))
        for line in run.stdout.decode("latin-1").splitlines():
            words = line.split()
            if words[-1] == "NULL":
                continue
            # ZONE WDAY MON DAY CLOCK YEAR UT = WDAY MON DAY CLOCK YEAR ABBR isdst=D gmtoff=N
            if len(words) != 16 or words[6:8] != ["UT", "="]:
                raise ValueError(f"zdump wrote {line!r}")
            utc, local = moment_of(words[1:6]), moment_of(words[8:13])
            isdst, gmtoff = int(words[14][6:]), int(words[15][7:])
            if local != utc + 1000 * gmtoff:
                raise ValueError(f"zdump's local time is not UT + gmtoff: {line!r}")
            found.append((utc, local, words[13], isdst, gmtoff))
    return found


def footer_disagrees_at_last(folder, zone):
    """When the footer gives another state at the last transition than the
    transition's type (a file RFC 8536 does not allow): that moment and the
    answers the type gives there, by keyword. Else None."""
    path = os.path.join(folder, zone)
    if not os.path.isfile(path):
        return None
    tzif = oracle.TzifFile(path)
    if not tzif.times or not tzif.footer:
        return None
    last = 1000 * tzif.times[-1]
    offset, isdst, abbreviation = tzif.types[tzif.indices[-1]]
    if oracle.Footer(tzif.footer).state_at(last // 1000) == (offset, abbreviation, isdst):
        return None
    return last, {"ZONEOFFSET": str(offset), "ZONEABBR": abbreviation,
                  "ZONEDST": "1" if isdst else "",
                  "GMT2ZONE": oracle.iso_serial(last + 1000 * offset)}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--kalendro", required=True)
    parser.add_argument("--zdump", default=shutil.which("zdump"))
    parser.add_argument("--zoneinfo", default="/usr/share/zoneinfo")
    parser.add_argument("--tzdata-zi")
    parser.add_argument("--zic")
    options = parser.parse_args()
    started = time.monotonic()
    if not options.zdump or not os.path.isfile(os.path.join(options.zoneinfo, "Europe/Berlin")):
        print("no zdump or no compiled zone data: skipped")
        return 77
    rng = random.Random(8536)
    status = 0
    with tempfile.TemporaryDirectory(prefix="kalendro-zdump-") as scratch:
        sources = [("system", options.zoneinfo, {"TZDIR": options.zoneinfo})]
        if options.tzdata_zi and options.zic:
            subprocess.run([options.zic, "-b", "fat", "-d", scratch, options.tzdata_zi],
                           check=True)
            sources.append(("embedded", scratch, {"KALENDRO_TZDATA": "embedded"}))
        for source, folder, setting in sources:
            lines, expected, labels = [], [], []
            known_at = {}
            for zone in compare_zoneinfo.SAMPLED + RULES:
                spellings = [zone] if zone in RULES else compare_zoneinfo.spellings_of(rng, zone)
                known_at[zone] = footer_disagrees_at_last(folder, zone)
                for utc, local, abbreviation, isdst, gmtoff in zdump_lines(options.zdump,
                                                                          folder, zone):
                    argument = oracle.iso_argument(utc)
                    for keyword, answer in (("ZONEOFFSET", str(gmtoff)),
                                            ("ZONEABBR", abbreviation),
                                            ("ZONEDST", "1" if isdst else ""),
                                            ("GMT2ZONE", oracle.iso_serial(local))):
                        lines.append([keyword, argument, rng.choice(spellings)])
                        expected.append(answer)
                        labels.append((zone, utc))
            environment = {k: v for k, v in os.environ.items()
                           if k not in ("KALENDRO_TZDATA", "TZDIR")}
            environment.update(setting, LC_ALL="C")
            answers, elapsed = compare_zoneinfo.run_batch(options.kalendro, lines, environment)
            failures = known = 0
            for fields, answer, want, (zone, utc) in zip(lines, answers, expected, labels):
                if answer == want:
                    continue
                known_here = known_at[zone]
                if known_here and utc == known_here[0] and answer == known_here[1][fields[0]]:
                    known += 1
                    print(f"  known ({source}, {zone}'s footer disagrees with its last "
                          f"transition): {'|'.join(fields)}: kalendro {answer!r} (the "
                          f"transition's type), zdump {want!r} (the footer's)")
                    continue
                failures += 1
                if failures <= 20:
                    print(f"  MISMATCH {source} {zone}: {'|'.join(fields)}: kalendro {answer!r}, "
                          f"zdump {want!r}")
            zones = len({zone for zone, _ in labels})
            print(f"{source}: {len(lines)} lines ({len(lines) // 4} zdump lines of {zones} "
                  f"zones and rules), answered in {elapsed:.2f} s: {len(lines) - failures - known} agree"
                  + (f", {known} known" if known else "")
                  + (f", {failures} do not" if failures else ""))
            if failures:
                status = 1
    print(f"compare_zdump: {'FAILED' if status else 'passed'} in "
          f"{time.monotonic() - started:.1f} s")
    return status


if __name__ == "__main__":
    sys.exit(main())
