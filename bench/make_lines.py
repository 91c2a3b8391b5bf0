#!/usr/bin/env python3
"""Writes batch input for kalendro --batch, the same every time for a seed.

    bench/make_lines.py KIND COUNT OUT [--seed N] [--dates DATES_OUT]

KIND is "weekno" (WEEKNO year month day, valid dates of 1900 to 2099) or
"diff" (DIFF DAYS serial1 serial2, serials of those years with up to ten
fraction digits). With --dates, the WEEKNO dates are also written one per
line as YYYY-MM-DD, the form `date -f FILE +%V` reads.
"""
import argparse
import random

MONTH_LENGTH = [0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31]


def leap(year):
    return year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kind", choices=["weekno", "diff"])
    parser.add_argument("count", type=int)
    parser.add_argument("out")
    parser.add_argument("--seed", type=int, default=20050826)
    parser.add_argument("--dates")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    chunk, dates_chunk = [], []
    with open(args.out, "w") as out, open(args.dates or "/dev/null", "w") as dates:
        for i in range(args.count):
            if args.kind == "weekno":
                year = rng.randrange(1900, 2100)
                month = rng.randrange(1, 13)
                length = MONTH_LENGTH[month] + (month == 2 and leap(year))
                day = rng.randrange(1, length + 1)
                chunk.append(f"WEEKNO\t{year}\t{month}\t{day}\n")
                if args.dates:
                    dates_chunk.append(f"{year:04d}-{month:02d}-{day:02d}\n")
            else:
                first = rng.randrange(1, 73000) + rng.randrange(86400000) / 86400000
                second = rng.randrange(1, 73000) + rng.randrange(86400000) / 86400000
                chunk.append(f"DIFF\tDAYS\t{first:.10f}\t{second:.10f}\n")
            if len(chunk) == 65536 or i == args.count - 1:
                out.write("".join(chunk))
                dates.write("".join(dates_chunk))
                chunk, dates_chunk = [], []


if __name__ == "__main__":
    main()
