#!/usr/bin/env python3
"""The embedded names of dates against ICU itself, through PyICU.

    compare_icu.py NAMES_LISTING

runs NAMES_LISTING (names_listing.cpp) and checks every line it prints:
the 78 names of every language against icu.DateFormatSymbols of the same
locale, the list of languages against icu.Locale.getAvailableLocales(),
the C locale's English against Python's time.strftime in the C locale,
and the letter case of every character of the names, and of every
character that folds as one of them does, against ICU's simple upper case
(u_toupper) and default case folding. No mapping outside those characters
may differ from ICU's either. Prints the versions and the counts checked;
exits 1 on the first differences (listed), and when PyICU is missing
(Debian: python3-icu), so that the comparison never passes unrun.
"""
import locale
import subprocess
import sys
import time

try:
    import icu
except ImportError:
    sys.exit(f"compare_icu.py: {sys.executable} cannot import icu (PyICU); install it "
             "(Debian: apt-get install python3-icu, or bash ci/setup.sh test)")

CONTEXTS = (("format", icu.DateFormatSymbols.FORMAT),
            ("standalone", icu.DateFormatSymbols.STANDALONE))
WIDTHS = (("wide", icu.DateFormatSymbols.WIDE),
          ("abbreviated", icu.DateFormatSymbols.ABBREVIATED))


def name_lines(tag, months, weekdays, periods):
    """The listing's lines of one language. months[(context, width)] holds
    the 12 months, weekdays[(context, width)] the 7 weekdays from Monday."""
    lines = []
    for context, _ in CONTEXTS:
        for width, _ in WIDTHS:
            for number, name in enumerate(months[context, width], 1):
                lines.append(f"name\t{tag}\tmonth\t{context}\t{width}\t{number}\t{name}")
            for number, name in enumerate(weekdays[context, width], 1):
                lines.append(f"name\t{tag}\tweekday\t{context}\t{width}\t{number}\t{name}")
    lines.append(f"name\t{tag}\tperiod\t-\t-\t0\t{periods[0]}")
    lines.append(f"name\t{tag}\tperiod\t-\t-\t1\t{periods[1]}")
    return lines


def icu_names(locale_id):
    symbols = icu.DateFormatSymbols(icu.Locale(locale_id))
    months, weekdays = {}, {}
    for context, icu_context in CONTEXTS:
        for width, icu_width in WIDTHS:
            months[context, width] = list(symbols.getMonths(icu_context, icu_width))
            # ICU's are Sunday to Saturday after an empty first entry.
            days = list(symbols.getWeekdays(icu_context, icu_width))[1:]
            weekdays[context, width] = days[1:] + days[:1]
    return months, weekdays, list(symbols.getAmPmStrings())


def c_locale_names():
    """The C locale's English as the C library's strftime writes it."""
    locale.setlocale(locale.LC_TIME, "C")
    months, weekdays = {}, {}
    for context, _ in CONTEXTS:
        months[context, "wide"] = [time.strftime("%B", (2001, m, 1, 0, 0, 0, 0, 1, 0))
                                   for m in range(1, 13)]
        months[context, "abbreviated"] = [time.strftime("%b", (2001, m, 1, 0, 0, 0, 0, 1, 0))
                                          for m in range(1, 13)]
        # 1 January 2001 was a Monday (tm_wday 0).
        weekdays[context, "wide"] = [time.strftime("%A", (2001, 1, 1 + d, 0, 0, 0, d, 1, 0))
                                     for d in range(7)]
        weekdays[context, "abbreviated"] = [
            time.strftime("%a", (2001, 1, 1 + d, 0, 0, 0, d, 1, 0)) for d in range(7)]
    periods = [time.strftime("%p", (2001, 1, 1, h, 0, 0, 0, 1, 0)) for h in (9, 21)]
    return months, weekdays, periods


def report(title, differences):
    if differences:
        print(f"{title}: {len(differences)} differ (the first, as listed, then expected):")
        for line in differences[:20]:
            print("  " + line)
    return not differences


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: compare_icu.py NAMES_LISTING")
    listing = subprocess.run([sys.argv[1]], check=True, capture_output=True,
                             encoding="utf-8").stdout.splitlines()
    versions = [line.split("\t") for line in listing if line.startswith("versions\t")]
    data_icu, data_cldr = versions[0][1], versions[0][2]
    ok = True
    if data_icu != icu.ICU_VERSION:
        print(f"the embedded names are from ICU {data_icu}, PyICU runs ICU {icu.ICU_VERSION}: "
              "build and compare with the same ICU")
        ok = False

    got_names = [line for line in listing if line.startswith("name\t")]
    got_tags = sorted({line.split("\t")[1] for line in got_names} - {""})
    available = sorted(icu.Locale.getAvailableLocales().keys())
    expected_tags = sorted(locale_id.replace("_", "-") for locale_id in available)
    ok &= report("languages (listed, ICU's)",
                 [f"{a!r} {b!r}" for a, b in zip(got_tags, expected_tags) if a != b] +
                 ([f"{len(got_tags)} languages listed, ICU has {len(expected_tags)}"]
                  if len(got_tags) != len(expected_tags) else []))

    expected_names = name_lines("", *c_locale_names())
    every_name = []
    for locale_id in available:
        names = icu_names(locale_id)
        expected_names += name_lines(locale_id.replace("_", "-"), *names)
        every_name += [n for group in names[:2] for names_of in group.values() for n in names_of]
        every_name += names[2]
    got_set, expected_set = set(got_names), set(expected_names)
    ok &= report("names", [f"listed {line}" for line in got_names if line not in expected_set] +
                 [f"expected {line}" for line in expected_names if line not in got_set])

    # The characters the letter case must be exact for: those of every name
    # of the data (root's included), and those that fold as one of them.
    root = icu_names("root")
    every_name += [n for group in root[:2] for names_of in group.values() for n in names_of]
    every_name += root[2] + [line.split("\t")[6] for line in got_names]
    fold = lambda c: icu.Char.foldCase(c, icu.U_FOLD_CASE_DEFAULT)
    characters = {ord(ch) for name in every_name for ch in name}
    folds = {fold(c) for c in characters}
    exact = {c for c in range(0x110000) if not 0xD800 <= c <= 0xDFFF and fold(c) in folds}
    exact |= characters
    got_case = {}
    for line in listing:
        if line.startswith("case\t"):
            c, upper, folded = (int(field, 16) for field in line.split("\t")[1:])
            got_case[c] = (upper, folded)
    case_differences = []
    for c in sorted(exact | set(got_case)):
        expected = (icu.Char.toupper(c), fold(c))
        got = got_case.get(c, (c, c))
        if got != expected:
            case_differences.append(f"U+{c:04X}: upper U+{got[0]:04X} fold U+{got[1]:04X}, "
                                    f"ICU upper U+{expected[0]:04X} fold U+{expected[1]:04X}")
    ok &= report("letter case", case_differences)

    print(f"ICU {icu.ICU_VERSION} (PyICU {icu.VERSION}), the data's ICU {data_icu} (CLDR "
          f"{data_cldr}): {len(expected_tags)} locales checked, {len(expected_names)} names "
          f"(the C locale's {len(name_lines('', *c_locale_names()))} against strftime), the "
          f"letter case of {len(exact)} characters ({len(got_case)} that change)")
    if not ok:
        print("the embedded names differ from ICU's")
        return 1
    print("the embedded names agree with ICU")
    return 0


if __name__ == "__main__":
    sys.exit(main())
