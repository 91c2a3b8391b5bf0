#!/usr/bin/env python3
"""Writes batch calls of FORMATDT, PARSEDT and HOLIDAY in many languages for
the DLL under Wine in one ANSI code page, and the answers the DLL must give
there, from the Linux build's UTF-8 answers:

  - FORMATDT, and HOLIDAY with LOCAL (each public holiday of two years in
    every region, in the region's language): the Linux answer in the code
    page's bytes, or the empty line where the code page cannot hold a
    character of it (the call fails; no best-fit letter and no "?");
  - PARSEDT of the Linux build's formatted texts that the code page can
    hold, written in its bytes: the Linux answer, the same serial.

    python3 ci/code_pages.py --kalendro out/linux/cli/kalendro --code-page cp1251 \\
        --calls calls.txt --expected expected.txt

The batch format leaves bytes from 0x80 up as they are, in calls and
answers alike.
"""

import argparse
import subprocess

LANGUAGES = ["de", "de-AT", "fr", "es", "pt-BR", "it", "sv", "da", "pl", "cs", "tr", "ru", "uk",
             "bg", "sr", "el", "ja", "zh-Hant", "ar", "he", "fi", "is", "en"]
SERIALS = ["38353.25", "38384.5", "38412.75", "38443", "38473.1", "38504", "38534.6",
           "38565.99", "38596", "38626.4", "38657.5", "38687.9"]
PATTERNS = ["%A %d %B %Y", "%a %d %b %Y %H:%M", "%OB %Y", "%Ob %e", "%^B %^a", "%I %p"]
# Round-trip patterns: each reads back what it wrote.
PARSE_PATTERNS = ["%A %d %B %Y", "%d %OB %Y", "%a %d %b %Y %H:%M"]
# The days of 2026 and 2027, whose holidays HOLIDAY names.
HOLIDAY_DAYS = range(46023, 46753)


def run_batch(kalendro, lines):
    """The Linux build's answers, as bytes, one per line."""
    data = b"".join(line + b"\n" for line in lines)
    run = subprocess.run([kalendro, "--batch"], input=data, capture_output=True, check=True,
                         env={"KALENDRO_TZDATA": "embedded", "LC_ALL": "C", "TZ": "UTC"})
    return run.stdout.split(b"\n")[:-1]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--kalendro", required=True)
    parser.add_argument("--code-page", required=True, help="a Python codec: cp1252, cp1251")
    parser.add_argument("--calls", required=True)
    parser.add_argument("--expected", required=True)
    options = parser.parse_args()
    code_page = options.code_page

    def tab(*fields):
        return "\t".join(fields).encode("utf-8")

    format_lines = [tab("FORMATDT", s, p, lang)
                    for lang in LANGUAGES for s in SERIALS for p in PATTERNS]
    formatted = run_batch(options.kalendro, format_lines)
    # The locale that picks the code page also picks the decimal separator
    # the DLL starts with (German: ','): the serials here are written with '.'.
    calls, expected = [b"SETDECSEP\t."], [b"."]

    def expect_in_code_page(line, answer):
        """Adds the call with the Linux answer in the code page's bytes, or
        with the empty answer where it cannot hold it; whether it could."""
        calls.append(line)  # the call itself is ASCII
        try:
            expected.append(answer.decode("utf-8").encode(code_page))
            return True
        except UnicodeEncodeError:
            expected.append(b"")
            return False

    held = failing = 0
    for line, answer in zip(format_lines, formatted):
        if expect_in_code_page(line, answer):
            held += 1
        else:
            failing += 1

    regions = [line.split(b"\t")[0].decode()
               for line in subprocess.run([options.kalendro, "--regions"], capture_output=True,
                                          check=True).stdout.split(b"\n") if line]
    day_lines = [tab("HOLIDAY", str(d), r, "LOCAL") for r in regions for d in HOLIDAY_DAYS]
    names = 0
    for line, answer in zip(day_lines, run_batch(options.kalendro, day_lines)):
        if not answer:
            continue
        if expect_in_code_page(line, answer):
            names += 1
        else:
            failing += 1

    sources = [(s, p, lang) for lang in LANGUAGES for s in SERIALS for p in PARSE_PATTERNS]
    texts = run_batch(options.kalendro, [tab("FORMATDT", *source) for source in sources])
    parse_lines = [(text, p, lang) for text, (_, p, lang) in zip(texts, sources)]
    utf8_calls = [b"\t".join([b"PARSEDT", t, p.encode(), lang.encode()])
                  for t, p, lang in parse_lines]
    parsed = run_batch(options.kalendro, utf8_calls)
    round_trips = 0
    for (text, p, lang), answer in zip(parse_lines, parsed):
        try:
            host_text = text.decode("utf-8").encode(code_page)
        except UnicodeEncodeError:
            continue
        if not answer:
            raise SystemExit(f"code_pages: the Linux build reads not back {text!r} by {p} ({lang})")
        calls.append(b"\t".join([b"PARSEDT", host_text, p.encode(), lang.encode()]))
        expected.append(answer)
        round_trips += 1

    with open(options.calls, "wb") as out:
        out.write(b"".join(line + b"\n" for line in calls))
    with open(options.expected, "wb") as out:
        out.write(b"".join(line + b"\n" for line in expected))
    print(f"code page {code_page}: {held} FORMATDT answers and {names} local holiday names it "
          f"holds, {failing} it cannot (they must fail), {round_trips} PARSEDT texts in its bytes")


if __name__ == "__main__":
    main()
