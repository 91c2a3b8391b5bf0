#!/usr/bin/env python3
"""Cases for the zone rules from Python's zoneinfo, over the TZif files of a folder.

    zoneinfo_cases.py FOLDER [ZONE ...]    (default: the sample below; --all: every file)

For each zone it writes

    zone NAME
    S UTC OFFSET FLAG ABBREVIATION PYTHON_DST
    L LOCAL COMPATIBLE EARLIER LATER KIND FOLDS

An S line is a moment (seconds since 1970) with the offset (seconds east)
and abbreviation zoneinfo gives there, the DST flag the data writes (the
tt_isdst of the type in effect, or whether the footer rule's DST part
holds) and whether zoneinfo's dst() is nonzero.

An L line is a local time (seconds on the zone's clock since 1970-01-01
00:00) and its moments by definition, from zoneinfo's own UTC to local
mapping: the moments u = LOCAL - o, for each offset o of the zone, at
which zoneinfo gives offset o. KIND is one, twice (two or more: an
overlap) or skipped (none: a gap); COMPATIBLE and EARLIER are the first
moment, LATER the last. In a gap the three come from PEP 495's folds: fold
= 0 (COMPATIBLE and LATER, the offset before the gap) and fold = 1
(EARLIER); "-" where the folds do not show a gap there. FOLDS is 1 when
zoneinfo's folds give the same answers as the definition (fold = 0 the
first moment, the other fold the last), 0 where they differ: reported,
not a failure.

The moments are every transition of the file and of the footer up to 2100
(and every 37th year to 9999) and the seconds on either side, and seeded
random moments from year 1 to 9999; the local times are the wall-clock
readings just before, at and after each of those transitions on both
sides, their middle, and seeded random local times. zoneinfo's C class
gives the answers; the footer's DST flag comes from the pure-Python class's
reading of the footer, and the types' flags from zoneinfo's own reading of
the file (zoneinfo._common.load_data).
"""
import bisect
import datetime
import os
import random
import sys
import zoneinfo
from zoneinfo import _common, _zoneinfo

SAMPLE = [
    "Europe/Berlin", "America/New_York", "Europe/Dublin", "America/Santiago",
    "Australia/Sydney", "Australia/Lord_Howe", "Asia/Kolkata", "Pacific/Apia",
    "Africa/Casablanca", "America/Sao_Paulo", "Asia/Tokyo", "Europe/London",
    "America/St_Johns", "Antarctica/Troll", "Pacific/Chatham", "Europe/Moscow",
    "America/Los_Angeles", "Asia/Tehran", "Pacific/Kiritimati", "America/Nuuk",
    "America/Scoresbysund", "Asia/Jerusalem", "Asia/Gaza", "Africa/Cairo",
    "Europe/Lisbon", "America/Caracas", "Pacific/Kwajalein", "America/Havana",
    "Asia/Kathmandu", "Europe/Paris", "UTC", "Etc/GMT+12", "Etc/GMT-14", "EST5EDT",
]

EPOCH_UTC = datetime.datetime(1970, 1, 1, tzinfo=datetime.timezone.utc)
EPOCH_LOCAL = datetime.datetime(1970, 1, 1)
FIRST = (datetime.datetime(1, 1, 3) - EPOCH_LOCAL) // datetime.timedelta(seconds=1)
LAST = (datetime.datetime(9999, 12, 29) - EPOCH_LOCAL) // datetime.timedelta(seconds=1)


def seconds(delta):
    return delta // datetime.timedelta(seconds=1)


def zone_cases(folder, name, out):
    path = os.path.join(folder, name)
    with open(path, "rb") as f:
        zone = zoneinfo.ZoneInfo.from_file(f, key=name)
    with open(path, "rb") as f:
        python_zone = _zoneinfo.ZoneInfo.from_file(f, key=name)
    with open(path, "rb") as f:
        trans_idx, trans_utc, utcoff, isdst, abbr, tz_str = _common.load_data(f)
    after = python_zone._tz_after
    rule = after if isinstance(after, _zoneinfo._TZStr) else None

    def data_flag(utc, utc_year):
        if trans_utc and utc < trans_utc[0]:
            return isdst[0]
        if trans_utc and utc <= trans_utc[-1]:
            return isdst[trans_idx[bisect.bisect_right(trans_utc, utc) - 1]]
        if rule is not None:
            state, _ = rule.get_trans_info_fromutc(utc, utc_year)
            return 1 if state is rule.dst else 0
        if tz_str is None and trans_utc:
            return isdst[trans_idx[-1]]
        return 0  # a footer with no DST

    def state(utc):
        moment = EPOCH_UTC + datetime.timedelta(seconds=utc)
        local = moment.astimezone(zone)
        offset = seconds(local.utcoffset())
        dst = local.dst()
        return offset, data_flag(utc, moment.year), local.tzname(), int(bool(dst))

    # The transitions: the file's, then the footer's after them.
    transitions = list(trans_utc)
    if rule is not None:
        last = trans_utc[-1] if trans_utc else FIRST
        years = list(range(max(1, (EPOCH_LOCAL + datetime.timedelta(seconds=last)).year - 1), 2101))
        years += list(range(2101, 9999, 37)) + [9999]
        for year in years:
            start, end = rule.transitions(year)
            for at in (start - seconds(rule.std.utcoff), end - seconds(rule.dst.utcoff)):
                if at > last and FIRST < at < LAST:
                    transitions.append(at)
        transitions.sort()
    transitions = [t for t in transitions if FIRST < t < LAST]

    generator = random.Random(name)
    moments = set()
    for t in transitions:
        moments.update((t - 1, t, t + 1))
    moments.update(generator.randrange(FIRST, LAST) for _ in range(300))
    moments.update(generator.randrange(-2208988800, 4102444800) for _ in range(300))

    locals_ = set()
    for t in transitions:
        before, after_offset = state(t - 1)[0], state(t)[0]
        for offset in (before, after_offset):
            locals_.update((t + offset - 1, t + offset, t + offset + 1))
        locals_.add(t + (before + after_offset) // 2)
    locals_.update(generator.randrange(FIRST, LAST) for _ in range(300))
    locals_.update(generator.randrange(-2208988800, 4102444800) for _ in range(300))

    out.write(f"zone {name}\n")
    for utc in sorted(moments):
        offset, flag, abbreviation, python_dst = state(utc)
        out.write(f"S {utc} {offset} {flag} {abbreviation} {python_dst}\n")
    offsets = set(utcoff)
    if rule is not None:
        offsets.update((seconds(rule.std.utcoff), seconds(rule.dst.utcoff)))
    elif isinstance(after, _zoneinfo._ttinfo):
        offsets.add(seconds(after.utcoff))
    for local in sorted(locals_):
        wall = EPOCH_LOCAL + datetime.timedelta(seconds=local)
        by_fold = [local - seconds(wall.replace(tzinfo=zone, fold=fold).utcoffset())
                   for fold in (0, 1)]
        fold_kind = ("one" if by_fold[0] == by_fold[1] else
                     "twice" if by_fold[0] < by_fold[1] else "skipped")
        moments_of_local = sorted(local - o for o in offsets if state(local - o)[0] == o)
        if moments_of_local:
            kind = "one" if len(moments_of_local) == 1 else "twice"
            answers = (moments_of_local[0], moments_of_local[0], moments_of_local[-1])
            folds = by_fold[0] == moments_of_local[0] and by_fold[1] in (
                moments_of_local[0], moments_of_local[-1]) and fold_kind == kind
        elif fold_kind == "skipped":
            kind, answers, folds = "skipped", (by_fold[0], by_fold[1], by_fold[0]), True
        else:
            kind, answers, folds = "skipped", ("-", "-", "-"), False
        out.write(f"L {local} {answers[0]} {answers[1]} {answers[2]} {kind} {int(folds)}\n")


def main():
    folder = sys.argv[1]
    names = sys.argv[2:] or SAMPLE
    if names == ["--all"]:
        names = sorted(os.path.relpath(os.path.join(root, f), folder)
                       for root, _, files in os.walk(folder) for f in files)
    out = sys.stdout
    for name in names:
        zone_cases(folder, name, out)
    out.flush()


if __name__ == "__main__":
    main()
