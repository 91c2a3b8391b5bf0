#!/usr/bin/env python3
"""Writes seeded batch input (the format of `kalendro --batch`) for comparing
two builds of the library line by line, e.g. the Linux build with the
Windows DLL under Wine.

    python3 ci/batch_lines.py --kalendro out/dev/cli/kalendro --seed 6 --count 4000 > calls.txt

The keywords and their arguments come from the keyword records, as
`kalendro --list-keywords` prints them, and the zone names from `kalendro
--zones`. The lines cover every keyword whose answer depends only on its
arguments, the decimal separator and the zone data: valid dates around the
calendar's edges, fields out of range, 16-bit wrap-arounds, serials with
many digits, exponents, hexadecimal and malformed numbers, mixed-case
option and unit words, zone names of the catalog and Windows names in any
letter case, POSIX TZ rules, unknown and malformed names, the region codes
of the holiday tables (`kalendro --regions`) in any letter case and texts
that are none. Left out are the
letter case, POSIX TZ rules, unknown and malformed names, weekend codes and
flags, lists of holidays near the serial before them (serials, ISO dates and
region codes, duplicates, unknown items and codes, too many), counts of days
with fractions. Left
out are the
keywords whose records say that they read the clock (other than for empty
date arguments), the host's zone, the tick count or the file system, or
that pause or set the clock, and empty date or year arguments, which read
today's date. A keyword with an argument kind this script cannot generate
stops it.

The named-zone keywords answer from the zone data, so the two builds
compared must read the same: the Windows DLL its embedded copy, the Linux
build the same copy under KALENDRO_TZDATA=embedded (ZONEVERSION names it).
"""

import argparse
import datetime
import os
import random
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import keyword_listing  # noqa: E402

YEARS = [1, 2, 99, 100, 1582, 1600, 1752, 1899, 1900, 1901, 1969, 1970, 1980,
         1999, 2000, 2004, 2005, 2037, 2038, 2100, 2107, 2108, 2400, 9998, 9999,
         10000, 0, -1, 65535, 65536 + 2005, -65536 + 2004, 2147483647]
MONTHS = list(range(0, 14)) + [-1, 65536 + 2, 255]
DAYS = list(range(0, 33)) + [-1, 65536 + 29]
WORD_CASES = [str.upper, str.lower, str.title, lambda w: w]


VALID_YEARS = [y for y in YEARS if 1 <= y <= 9999]


class Calls:
    """Argument texts: most lines take values that compose (so the answers
    are dates and numbers, not failures); a quarter take wild ones."""

    def __init__(self, rng):
        self.rng = rng
        self.separator = "."
        self.wild = False
        # Whether the region drawn last writes its local holiday names in
        # ASCII (see option below).
        self.ascii_names = True
        # The last serial argument written, near which the holidays fall.
        self.last_serial = "38590"

    def pick(self, values):
        return str(self.rng.choice(values))

    def year(self):
        r = self.rng.random()
        if not self.wild:
            return self.pick(VALID_YEARS) if r < 0.3 else str(self.rng.randint(1, 9999))
        if r < 0.7:
            return self.pick(YEARS)
        return self.rng.choice(["$7D5", "0x7D5", " 2005", "2005 ", "+2005", "2005.0", "abc",
                                "x7d5", "-$1", "99999999999"])

    def month(self):
        if not self.wild:
            return str(self.rng.randint(1, 12))
        return self.pick(MONTHS) if self.rng.random() < 0.8 else self.rng.choice(["", "$C", "1e1"])

    def day(self):
        if not self.wild:
            return str(self.rng.randint(1, 31) if self.rng.random() < 0.2 else self.rng.randint(1, 28))
        return self.pick(DAYS) if self.rng.random() < 0.8 else self.rng.choice(["", "$1F", "x"])

    def clock_field(self, top):
        r = self.rng.random()
        if not self.wild or r < 0.5:
            return str(self.rng.randint(0, top - 1))
        if r < 0.75:
            return self.rng.choice([str(top), "-1", "", "65536", str(65536 + top - 1)])
        return str(self.rng.randint(-100000, 100000))

    def time_fields(self):
        return [self.clock_field(24), self.clock_field(60), self.clock_field(60),
                self.clock_field(1000)]

    def number(self, text):
        return text.replace(".", self.separator)

    def serial(self):
        text = self.serial_text()
        self.last_serial = text
        return text

    def serial_text(self):
        r = self.rng.random()
        if not self.wild:
            if r < 0.5:
                value = self.rng.uniform(-693593, 2958465)
                return self.number(repr(round(value, self.rng.randint(0, 12))))
            day = self.rng.randint(-693593, 2958465)
            frac = self.rng.choice([0, 0.5, 0.25, 1 / 3, 0.999999, 0.9999999999, 1 / 86400,
                                    0.5 / 86400000, 1.5 / 86400000, self.rng.random()])
            return self.number(repr(day + frac))
        if r < 0.5:
            return self.number(self.rng.choice([
                "0", "-0", "1", "2", "0.9999999999", "38590", "38590.5", "38590.0416666667",
                "-1.5", "-0.25", "2958465.99999999", "2958466", "-693593", "-693594", "1e5",
                "3.8590E4", ".5", "5.", "1E", "1e500", "1e-400", "  12.5  ", "1e15",
                "-3e9", "4e9"]))
        if r < 0.8:
            mantissa = self.rng.randint(1, 10**17)
            return self.number(f"{mantissa}e{self.rng.randint(-25, 22)}")
        return self.rng.choice(["", "abc", "1,5", "1.5.5", "INF", "NAN", "$10", "--1", "1e+",
                                "\\x41", "-", "+"])

    def count(self):
        if not self.wild:
            return str(self.rng.randint(-1000, 1000) if self.rng.random() < 0.7
                       else self.rng.randint(-10**7, 10**7))
        return self.rng.choice([str(self.rng.randint(-2**31, 2**31 - 1)), "", "$FFFFFFFF",
                                "1.5", "2147483647", "-2147483648"])

    def word(self, words):
        if not self.wild or self.rng.random() < 0.6:
            return self.rng.choice(WORD_CASES)(self.rng.choice(words))
        return self.rng.choice(["", " " + words[0], words[0] + " ", words[0][:-1], "X"])

    def date_triple(self):
        return [self.year(), self.month(), self.day()]

    def line(self):
        g = self
        g.wild = g.rng.random() < 0.25
        kind = g.rng.choice(KEYWORDS)
        if kind == "SETDECSEP":
            g.separator = g.rng.choice([".", ".", ","])
            return ["SETDECSEP", g.separator]
        return [g.rng.choice(WORD_CASES)(kind)] + ARGUMENTS[kind](g)


def unix_seconds(g):
    return g.rng.choice([
        str(g.rng.randint(-62135596800, 253402300799)), str(g.rng.randint(-2**31, 2**31)),
        "0", "-1", "$7FFFFFFFFFFFFFFF", "-0x10", "9223372036854775807",
        "9223372036854775808", "x10", "1.5", ""])


def iso_text(g):
    """ISO 8601 texts of every form ISO2DT reads, and broken ones."""
    y, m, d = g.rng.randint(1, 9999), g.rng.randint(1, 12), g.rng.randint(1, 28)
    if g.wild and g.rng.random() < 0.5:
        return g.rng.choice(["", " 2005-08-26", "2005-08-26 ", "2005-13-01", "2005-02-29",
                             "2005-W53-1", "2005-366", "2005-08-26T24:01", "2005-08-26T12:60",
                             "2005-08-26T12:00:60", "2005-08-26Z", "0000-01-01", "10000-01-01",
                             "9999-12-31T23:59:59.9995", "0001-01-01T00:00+00:01", "38590"])
    # A text is wholly in the extended or wholly in the basic form; a wild
    # line may mix them.
    basic = g.rng.random() < 0.25
    if basic:
        date = f"{y:04d}{m:02d}{d:02d}"
    else:
        date = g.rng.choice([f"{y:04d}-{m:02d}-{d:02d}", f"{y:04d}-{g.rng.randint(1, 365):03d}",
                             f"{y:04d}-W{g.rng.randint(1, 52):02d}-{g.rng.randint(1, 7)}"])
    if g.rng.random() < 0.3:
        return date
    if g.wild:
        basic = not basic
    h, mi, s = g.rng.randint(0, 23), g.rng.randint(0, 59), g.rng.randint(0, 59)
    fraction = "".join(g.rng.choice("0123456789") for _ in range(g.rng.randint(1, 7)))
    if basic:
        time = g.rng.choice([f"{h:02d}{mi:02d}{s:02d}", f"{h:02d}{mi:02d}{s:02d}.{fraction}",
                             "240000", "235959.9995"])
        zone = g.rng.choice(["", "", "Z", "+0200", "-0530", "+14", "-2359"])
    else:
        time = g.rng.choice([f"{h:02d}:{mi:02d}", f"{h:02d}:{mi:02d}:{s:02d}",
                             f"{h:02d}:{mi:02d}:{s:02d}.{fraction}", "24:00", "23:59:59.9995"])
        zone = g.rng.choice(["", "", "Z", "+02:00", "-05:30", "+14", "-23:59"])
    return date + g.rng.choice(["T", " "]) + time + zone


WEEKEND_CODES = [str(code) for code in list(range(1, 8)) + list(range(11, 18))]


def weekend(g):
    """The weekend of NETWORKDAYS and WORKDAY: empty, a code, seven flags;
    wild lines also texts that are none, and the week with no working day."""
    r = g.rng.random()
    if not g.wild or r < 0.4:
        if r < 0.2:
            return ""
        if r < 0.6:
            return g.rng.choice(WEEKEND_CODES)
        flags = "".join(g.rng.choice("0001") for _ in range(7))
        return flags if flags != "1111111" else "0000011"
    return g.rng.choice(["1111111", "0", "8", "10", "18", "01", " 1", "1 ", "$1", "-1", "1.0",
                         "000001", "00000011", "000001x", "SATSUN", "x"])


def iso_date(g, day):
    """The ISO 8601 date of a serial day in one of the three date forms."""
    date = datetime.date(1899, 12, 30) + datetime.timedelta(days=day)
    form = g.rng.random()
    if form < 0.7:
        return date.isoformat()
    if form < 0.85:
        return f"{date.year:04d}-{date.timetuple().tm_yday:03d}"
    year, week, weekday = date.isocalendar()
    if not 1 <= year <= 9999:
        return date.isoformat()
    return f"{year:04d}-W{week:02d}-{weekday}"


def holidays(g):
    """Holidays near the serial drawn before them, separated by spaces (a
    TAB would end the argument): serials with and without fractions, ISO
    dates, the same day twice, runs of days, and region codes of the tables
    in any letter case (a region's public holidays); wild lines also items
    that are none, unknown codes, days outside the calendar and more items
    or regions than a list holds."""
    r = g.rng.random()
    if not g.wild and r < 0.25:
        return ""
    try:
        around = int(float(g.last_serial.replace(g.separator, ".")))
    except (ValueError, OverflowError):
        around = 38590
    around = min(max(around, -693593 + 40), 2958465 - 40)
    items = []
    for _ in range(g.rng.randint(1, 12)):
        day = around + g.rng.randint(-30, 30)
        for d in range(day, day + (g.rng.randint(1, 6) if g.rng.random() < 0.2 else 1)):
            if d >= 1 and g.rng.random() < 0.4:
                items.append(iso_date(g, d))
            else:
                fraction = g.rng.choice([0, 0, 0.25, 0.5, 0.75])
                items.append(g.number(repr(d + fraction if d >= 0 else d - fraction)))
            if g.rng.random() < 0.1:
                items.append(items[-1])
    if REGIONS and g.rng.random() < 0.3:
        for _ in range(g.rng.randint(1, 3)):
            code = g.rng.choice(REGIONS)[0]
            items.insert(g.rng.randint(0, len(items)), g.rng.choice(WORD_CASES)(code))
    if g.wild and g.rng.random() < 0.5:
        bad = g.rng.choice(["DE-XX", "XY", "Xmas", "DE-", "DE_BY", "x", "2005-02-29", "20261225", "2958466", "-693594",
                            "2005-08-26T12:00", "38590;38591", "1,5.5", "10000-01-01"])
        items.insert(g.rng.randint(0, len(items)), bad)
    elif g.wild and g.rng.random() < 0.3:
        items = [items[0]] * g.rng.choice([255, 256, 257, 300])
    elif g.wild and g.rng.random() < 0.2 and len(REGIONS) >= 9:
        items += [code for code, _ in g.rng.sample(REGIONS, g.rng.choice([8, 9]))]
    return g.rng.choice([" ", " ", "  "]).join(items)


def day_count(g):
    """WORKDAY's count: a number of days whose fraction is dropped."""
    if not g.wild:
        count = g.rng.randint(-1000, 1000) if g.rng.random() < 0.8 else g.rng.randint(-10**6, 10**6)
        if g.rng.random() < 0.3:
            return g.number(f"{count}.{g.rng.randint(0, 9)}")
        return str(count)
    return g.rng.choice(["", "x", "1e300", "-1e300", "2147483647", "-2147483648", "2147483648",
                         "2608614", "-2608614", "0.9", "-0.9", "$10", "1e", "3.5e3"])


# One argument text of each kind of the keyword listing.
KINDS = {
    "year": lambda g, a: g.year(),
    "month": lambda g, a: g.month(),
    "day": lambda g, a: g.day(),
    "hour": lambda g, a: g.clock_field(24),
    "minute": lambda g, a: g.clock_field(60),
    "second": lambda g, a: g.clock_field(60),
    "millisecond": lambda g, a: g.clock_field(1000),
    "serial": lambda g, a: g.serial(),
    "count": lambda g, a: g.count(),
    "unix-seconds": lambda g, a: unix_seconds(g),
    "weekday": lambda g, a: g.pick(list(range(-1, 9))),
    "occurrence": lambda g, a: g.pick(list(range(-1, 7))),
    "unit": lambda g, a: g.word(a.words),
    "option": lambda g, a: option(g, a),
    "day-name": lambda g, a: g.word(a.words),
    "form": lambda g, a: g.word(a.words) if g.rng.random() < 0.7 else "",
    "iso-text": lambda g, a: iso_text(g),
    "zone": lambda g, a: zone(g),
    "pattern": lambda g, a: pattern(g),
    "language": lambda g, a: g.rng.choice(LANGUAGES),
    "date-text": lambda g, a: date_text(g),
    "region": lambda g, a: region(g),
    "weekend": lambda g, a: weekend(g),
    "holidays": lambda g, a: holidays(g),
    "day-count": lambda g, a: day_count(g),
}

# Patterns and texts stay ASCII, and so do the languages' names: the DLL
# writes the host's code page, which under Wine is not UTF-8 (the code pages
# have a comparison of their own).
CONVERSIONS = ["%Y", "%C", "%y", "%G", "%g", "%m", "%d", "%e", "%j", "%H", "%I", "%k", "%l",
               "%M", "%S", "%3N", "%N", "%p", "%a", "%A", "%b", "%h", "%B", "%Ob", "%OB", "%u",
               "%w", "%V", "%U", "%W", "%F", "%T", "%R", "%D", "%s", "%n", "%t", "%%", "%z",
               "%:z", "%Z", "%-d", "%_m", "%0e", "%^B", "%^a", "%-I", "%Q", "%", "%5Y", "%Ez"]
LITERALS = ["-", "/", ":", " ", ".", ", ", "T", "W", "x"]
LANGUAGES = ["", "", "", "en", "en-GB", "EN_au", "nl", "ms", "id", "sw", "xx", "de-XX", "C"]
PATTERNS = ["%Y-%m-%d", "%d/%m/%Y", "%m/%d/%Y", "%Y%m%d", "%d %b %Y", "%A, %d %B %Y",
            "%Y-%m-%dT%H:%M:%S", "%I:%M %p", "%G-W%V-%u", "%Y-%j", "%s", "%d.%m.%y %H:%M"]


def pattern(g):
    if g.rng.random() < 0.5:
        return g.rng.choice(PATTERNS)
    parts = [g.rng.choice(CONVERSIONS + LITERALS) for _ in range(g.rng.randint(0, 8))]
    return "".join(parts)


def date_text(g):
    r = g.rng.random()
    year, month, day = g.rng.randint(1, 9999), g.rng.randint(0, 13), g.rng.randint(0, 32)
    if r < 0.3:
        return f"{year:04d}-{month:02d}-{day:02d}"
    if r < 0.5:
        return f"{day}/{month}/{year}"
    if r < 0.6:
        return f"{year:04d}{month:02d}{day:02d}"
    if r < 0.7:
        return g.rng.choice(["26 Aug 2005", "Friday, 26 August 2005", "12:30 PM", "2005-W34-5",
                             "2005-238", "1123000000", "31 FEB 2005", "26 AUG. 2005"])
    return iso_text(g)

# Filled from `kalendro --zones` by load_zones: the tz names and the Windows
# names of the catalog.
ZONE_NAMES = []
WINDOWS_NAMES = []
POSIX_RULES = [
    "EST5EDT,M3.2.0,M11.1.0", "<+0530>-5:30", "CET-1CEST,M3.5.0,M10.5.0/3", "UTC0", "XXX-14",
    "<-03>3<-02>,M3.2.0,M11.1.0", "<+1245>-12:45<+1345>,M9.5.0/2:45,M4.1.0/3:45",
    "IST-2IDT,M3.4.4/26,M10.5.0", "EET-2EEST,M3.4.4/50,M10.4.4/50", "AAA3BBB,J60/2,J300/2",
    "EST5EDT,0/0,J365/25", "<-02>2<-01>,M3.5.0/-1,M10.5.0/0", "IST-1GMT0,M10.5.0,M3.5.0/1",
    "AAA-24:59:59", "AAA25", "AA5", "EST5EDT,M3.2.0", "EST5EDT,M13.1.0,M11.1.0", "<+05", ":UTC",
    "EST5EDT,M3.2.0/168,M11.1.0/-168", "EST5EDT,M3.2.0/-169,M11.1.0",
]
UNKNOWN_ZONES = [
    "", "Europe/Berln", "Mars/Olympus_Mons", " UTC", "UTC ", "Europe//Berlin", "Europe/",
    "/Europe/Berlin", "../Europe/Berlin", "Europe/Berlin/", "W. Europe Standard", "GMT+25",
    "Etc/GMT+15", "\\x41", "America/Argentina", "posixrules", "zone.tab", "tzdata.zi",
]


def load_zones(kalendro):
    """The catalog's names, from the zone listing of the kalendro program at
    that path (none for a listing file)."""
    if kalendro.endswith(".txt"):
        ZONE_NAMES.extend(["Europe/Berlin", "America/New_York", "UTC", "Asia/Kolkata"])
        return
    run = subprocess.run([kalendro, "--zones"], check=True, capture_output=True)
    for line in run.stdout.decode("latin-1").splitlines():
        name = line.split("\t")
        (WINDOWS_NAMES if len(name) > 1 else ZONE_NAMES).append(name[0])


def posix_rule(g):
    """A random POSIX TZ rule: names quoted or not, offsets with minutes
    and seconds, changes on Mm.w.d, Jn and n days at times up to +-167 hours."""
    def name():
        return g.rng.choice(["AAA", "XYZ", "<+0530>", "<-03>", "<+14>", "AB", "<A>"])

    def offset():
        text = f"{g.rng.choice(['', '+', '-'])}{g.rng.randint(0, 25)}"
        return text + "".join(f":{g.rng.randint(0, 60):02d}" for _ in range(g.rng.randint(0, 2)))

    def date():
        day = g.rng.choice([f"M{g.rng.randint(1, 12)}.{g.rng.randint(1, 5)}.{g.rng.randint(0, 6)}",
                            f"J{g.rng.randint(1, 365)}", str(g.rng.randint(0, 365))])
        if g.rng.random() < 0.5:
            day += f"/{g.rng.choice(['', '-'])}{g.rng.randint(0, 168)}"
        return day

    rule = name() + offset()
    if g.rng.random() < 0.7:
        rule += name() + (offset() if g.rng.random() < 0.3 else "")
        rule += f",{date()},{date()}"
    return rule


def zone(g):
    r = g.rng.random()
    if r < 0.5:
        return g.rng.choice(WORD_CASES + [str.swapcase])(g.rng.choice(ZONE_NAMES))
    if r < 0.6 and WINDOWS_NAMES:
        return g.rng.choice(WORD_CASES)(g.rng.choice(WINDOWS_NAMES))
    if r < 0.75:
        return g.rng.choice(POSIX_RULES)
    if r < 0.85:
        return posix_rule(g)
    return g.rng.choice(UNKNOWN_ZONES)

# Filled from `kalendro --regions` by load_regions: each code of the
# holiday tables with the language of its local names.
REGIONS = []
UNKNOWN_REGIONS = ["", "XX", "DE-XX", " DE", "DE ", "DE_BY", "D", "GB-SCOTLAND", "de-", "AT-10",
                   "DEBY", "\\x41"]


def load_regions(kalendro):
    if kalendro.endswith(".txt"):
        REGIONS.extend([("DE", "de"), ("DE-BY", "de"), ("GB-SCT", "en"), ("US", "en")])
        return
    run = subprocess.run([kalendro, "--regions"], check=True, capture_output=True)
    for line in run.stdout.decode("ascii").splitlines():
        code, language = line.split("\t")
        REGIONS.append((code, language))


def region(g):
    """A region code of the tables in any letter case, or a text that is none."""
    if g.rng.random() < 0.85 and REGIONS:
        code, language = g.rng.choice(REGIONS)
        g.ascii_names = language == "en"
        return g.rng.choice(WORD_CASES + [str.swapcase])(code)
    g.ascii_names = True
    return g.rng.choice(UNKNOWN_REGIONS)


def option(g, a):
    """An option word; HOLIDAY's LOCAL only after a region whose local names
    are ASCII (the English-speaking ones), as the lines stay ASCII: the DLL
    writes other names in the host's code page."""
    if a.words == ["LOCAL"] and not g.ascii_names:
        return g.rng.choice(["", "ENGLISH"])
    return g.word(a.words)


ARGUMENTS = {}


def choose_keywords(records):
    """Every keyword of the records that reads nothing from the system but
    the zone data, in table order, then a keyword that is not in the table;
    SETDECSEP is called on its own terms."""
    for record in records:
        zone_data = record.effects == {"zone-data"}
        if (record.reads_system() and not zone_data) or "sets-separator" in record.effects:
            continue
        unknown = [a.kind for a in record.arguments if a.kind not in KINDS]
        if unknown:
            sys.exit(f"batch_lines: no generator for the argument kinds {unknown} of "
                     f"{record.keyword}")
        ARGUMENTS[record.keyword] = (
            lambda arguments: lambda g: [KINDS[a.kind](g, a) for a in arguments])(record.arguments)
    ARGUMENTS["NOSUCHKEYWORD"] = lambda g: [g.serial()]
    KEYWORDS.extend(list(ARGUMENTS) + ["SETDECSEP"])


KEYWORDS = []


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--kalendro", required=True,
                        help="the kalendro program whose --list-keywords names the keywords")
    parser.add_argument("--seed", type=int, default=6)
    parser.add_argument("--count", type=int, default=4000)
    options = parser.parse_args()
    choose_keywords(keyword_listing.load(options.kalendro))
    load_zones(options.kalendro)
    load_regions(options.kalendro)
    calls = Calls(random.Random(options.seed))
    lines = []
    for _ in range(options.count):
        lines.append("\t".join(calls.line()))
    lines.append("SETDECSEP\t.")
    print("\n".join(lines))


if __name__ == "__main__":
    main()
