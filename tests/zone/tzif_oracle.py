"""What a named zone answers at a moment and for a wall time, from Python's
zoneinfo over the TZif file, for the comparisons of the zone keywords with
their peers (compare_zoneinfo.py), and the texts the keywords write.

Moments and wall times are integer milliseconds since 1970-01-01 00:00
(UTC, or on the zone's clock). The range is Python's datetime's, which is
the keywords' too: 0001-01-01T00:00:00.000 to 9999-12-31T23:59:59.999.

zoneinfo answers the offset, the abbreviation and the wall-time folds. The
DST flag is read here from the file itself, because zoneinfo's dst() is not
the flag: it is an inferred amount, non-zero for Europe/Dublin's summer
(IST, which the data marks standard time) and zero for its winter (GMT,
marked DST with a negative save). The flag of a moment up to the file's
last transition is the tt_isdst of the type in effect (type 0 before the
first transition, RFC 8536 section 3.2); after it, whether the footer's DST
part is the one in effect, told by the offset and abbreviation zoneinfo
gives, which are never the same for both parts in the data. The file's
transitions and the footer's changes up to a year are listed here too, so
that the comparisons can sample on either side of each.

    zone = OracleZone("/usr/share/zoneinfo", "Europe/Berlin")
    zone.state(1774746000000)  -> (7200, 'CEST', True)
    zone.wall(1774746000000)   -> 1774753200000
"""

import bisect
import datetime
import os
import re
import struct
import zoneinfo
from fractions import Fraction

MIN_MS = -62135596800000  # 0001-01-01T00:00:00.000
MAX_MS = 253402300799999  # 9999-12-31T23:59:59.999
EPOCH = datetime.datetime(1970, 1, 1)
EPOCH_UTC = EPOCH.replace(tzinfo=datetime.timezone.utc)
DAY_MS = 86400000
# Serials count days from 1899-12-30 00:00.
SERIAL_EPOCH_MS = -2209161600000


def naive(ms):
    """The datetime of a count of milliseconds (OverflowError outside the range)."""
    if not MIN_MS <= ms <= MAX_MS:
        raise OverflowError("outside the years 1 to 9999")
    return EPOCH + datetime.timedelta(milliseconds=ms)


def days_from_civil(year, month, day):
    """Days since 1970-01-01 of a date of the years 1 to 9999."""
    return (datetime.date(year, month, day) - EPOCH.date()).days


def milliseconds(value):
    """The milliseconds of a datetime since 1970-01-01 (naive) or of a timedelta."""
    if isinstance(value, datetime.datetime):
        value = value - EPOCH
    return value // datetime.timedelta(milliseconds=1)


def iso_serial(ms):
    """A serial answer as `--iso` prints it (DT2ISO's shortest form): the date
    alone at midnight, else the time to the second and the milliseconds when
    they are not 0."""
    t = naive(ms)
    date = f"{t.year:04d}-{t.month:02d}-{t.day:02d}"
    if ms % DAY_MS == 0:
        return date
    return date + "T" + clock(t)


def clock(t):
    text = f"{t.hour:02d}:{t.minute:02d}:{t.second:02d}"
    if t.microsecond:
        text += f".{t.microsecond // 1000:03d}"
    return text


def iso_zoned(wall_ms, offset):
    """ZONEISO's text: the wall time, always with its time, and the offset as
    +hh:mm, with :ss when its seconds are not 0."""
    t = naive(wall_ms)
    sign = "-" if offset < 0 else "+"
    hours, rest = divmod(abs(offset), 3600)
    minutes, seconds = divmod(rest, 60)
    zone = f"{sign}{hours:02d}:{minutes:02d}" + (f":{seconds:02d}" if seconds else "")
    return f"{t.year:04d}-{t.month:02d}-{t.day:02d}T{clock(t)}{zone}"


def iso_argument(ms):
    """A moment as an ISO 8601 argument, to the millisecond."""
    t = naive(ms)
    return f"{t.year:04d}-{t.month:02d}-{t.day:02d}T{clock(t)}"


def serial_argument(ms, sub_ms):
    """A moment as a serial number that lies sub_ms (a fraction of a
    millisecond, |sub_ms| < 0.5) off it, which the keywords round away. A
    serial before 1899-12-30 is read by its magnitude (-1.25 is
    1899-12-29T06:00): its day counted back, its time of day forward."""
    days, time_ms = divmod(ms - SERIAL_EPOCH_MS, DAY_MS)
    if days < 0:
        magnitude = Fraction(-days * DAY_MS + time_ms) + Fraction(sub_ms)
        return "-" + decimal(magnitude / DAY_MS)
    return decimal((Fraction(ms - SERIAL_EPOCH_MS) + Fraction(sub_ms)) / DAY_MS)


def decimal(value):
    """A non-negative fraction as decimal text with 12 places (a day's
    1e-12 is far below the microsecond)."""
    scaled = round(value * 10**12)
    whole, part = divmod(scaled, 10**12)
    return f"{whole}.{part:012d}"


class TzifFile:
    """The version 2+ data block of a TZif file and its footer (RFC 8536)."""

    HEADER = struct.Struct(">4sc15x6l")

    def __init__(self, path):
        with open(path, "rb") as file:
            data = file.read()
        magic, version, isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt = \
            self.HEADER.unpack_from(data, 0)
        if magic != b"TZif" or version < b"2":
            raise ValueError(f"{path}: not a TZif file of version 2 or later")
        # Skip the version 1 block: its times are 4 bytes.
        at = (self.HEADER.size + 5 * timecnt + 6 * typecnt + charcnt + 8 * leapcnt
              + isstdcnt + isutcnt)
        magic, version, isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt = \
            self.HEADER.unpack_from(data, at)
        at += self.HEADER.size
        self.times = list(struct.unpack_from(f">{timecnt}q", data, at))
        at += 8 * timecnt
        self.indices = list(data[at:at + timecnt])
        at += timecnt
        raw_types = [struct.unpack_from(">lBB", data, at + 6 * i) for i in range(typecnt)]
        at += 6 * typecnt
        chars = data[at:at + charcnt]
        at += charcnt + 12 * leapcnt + isstdcnt + isutcnt
        self.types = [(offset, bool(isdst), chars[index:chars.index(b"\0", index)].decode())
                      for offset, isdst, index in raw_types]
        if leapcnt:
            raise ValueError(f"{path}: leap seconds are not compared")
        footer = data[at:].split(b"\n")
        self.footer = footer[1].decode() if len(footer) > 2 else ""


class Footer:
    """A POSIX TZ rule as TZif footers write it (RFC 8536 section 3.3): the
    names and offsets (seconds east) of its parts and, with DST, the rules of
    its two changes."""

    NAME = r"(<[+\-0-9A-Za-z]+>|[A-Za-z]{3,})"
    OFFSET = r"([+\-]?\d+(?::\d+(?::\d+)?)?)"
    DATE = r"(J\d+|\d+|M\d+\.\d+\.\d+)(?:/" + OFFSET + r")?"
    RULE = re.compile(NAME + OFFSET + "(?:" + NAME + OFFSET + "?(?:," + DATE + "," + DATE
                      + ")?)?$")

    def __init__(self, text):
        match = self.RULE.match(text)
        if not match:
            raise ValueError(f"footer {text!r} is not a POSIX TZ rule")
        std, std_offset, dst, dst_offset, start, start_time, end, end_time = match.groups()
        self.std = (-self.seconds(std_offset), std.strip("<>"))
        self.dst = None
        if dst:
            offset = -self.seconds(dst_offset) if dst_offset else self.std[0] + 3600
            self.dst = (offset, dst.strip("<>"))
            if start is None:
                raise ValueError(f"footer {text!r} has DST but no rules")
            self.start = (start, self.seconds(start_time or "2"))
            self.end = (end, self.seconds(end_time or "2"))

    @staticmethod
    def seconds(text):
        sign = -1 if text.startswith("-") else 1
        parts = [int(p) for p in text.lstrip("+-").split(":")] + [0, 0]
        return sign * (3600 * parts[0] + 60 * parts[1] + parts[2])

    @staticmethod
    def day_of(rule, year):
        """The date a rule names in a year, as days since 1970-01-01."""
        first = (datetime.date(year, 1, 1) - EPOCH.date()).days
        leap = year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)
        if rule.startswith("J"):
            n = int(rule[1:])
            return first + n - 1 + (1 if leap and n >= 60 else 0)
        if rule.startswith("M"):
            month, week, weekday = (int(p) for p in rule[1:].split("."))
            day = datetime.date(year, month, 1)
            day += datetime.timedelta(days=(weekday - (day.weekday() + 1) % 7) % 7)
            day += datetime.timedelta(weeks=week - 1)
            while day.month != month:
                day -= datetime.timedelta(weeks=1)
            return (day - EPOCH.date()).days
        return first + int(rule)

    def changes(self, year):
        """The UTC seconds of the year's two changes (none without DST): to
        DST at its start, given on standard time, and back at its end, given
        on DST."""
        if self.dst is None:
            return []
        start = self.day_of(self.start[0], year) * 86400 + self.start[1] - self.std[0]
        end = self.day_of(self.end[0], year) * 86400 + self.end[1] - self.dst[0]
        return [start, end]


    def state_at(self, t):
        """(offset, abbreviation, DST flag) the rule gives at UTC second t:
        that of its latest change at or before t."""
        if self.dst is None:
            return self.std + (False,)
        year = (EPOCH + datetime.timedelta(seconds=t)).year
        changes = sorted((at, to_dst) for y in range(max(1, year - 1), min(9999, year + 1) + 1)
                         for at, to_dst in zip(self.changes(y), (True, False)) if at <= t)
        return self.dst + (True,) if changes[-1][1] else self.std + (False,)


def rule_file(rule):
    """A TZif file of version 2 whose only data is the footer `rule`: no
    transitions, one type (the rule's standard time, never in effect once
    the footer holds), so that zoneinfo reads a bare POSIX TZ rule."""
    offset, abbreviation = Footer(rule).std
    chars = abbreviation.encode() + b"\0"
    block = (TzifFile.HEADER.pack(b"TZif", b"2", 0, 0, 0, 0, 1, len(chars))
             + struct.pack(">lBB", offset, 0, 0) + chars)
    return block + block + b"\n" + rule.encode() + b"\n"


class OracleZone:
    """One zone of a folder of compiled tz data, as zoneinfo reads it."""

    def __init__(self, folder, name):
        self.name = name
        path = os.path.join(folder, name)
        with open(path, "rb") as file:
            self.zone = zoneinfo.ZoneInfo.from_file(file, key=name)
        self.tzif = TzifFile(path)
        self.footer = Footer(self.tzif.footer) if self.tzif.footer else None
        # zoneinfo takes the first standard-time type before the first
        # transition, RFC 8536 type 0: the data must make them the same.
        if self.tzif.types and self.tzif.types[0][1]:
            raise ValueError(f"{name}: type 0 is DST, zoneinfo would read another type")
        if self.footer and self.footer.dst and self.footer.dst == self.footer.std:
            raise ValueError(f"{name}: the footer's parts cannot be told apart")
        self.transition_ms = [t * 1000 for t in self.tzif.times]
        offsets = {offset for offset, _, _ in self.tzif.types}
        if self.footer:
            offsets.add(self.footer.std[0])
            if self.footer.dst:
                offsets.add(self.footer.dst[0])
        self.offsets = sorted(offsets)
        # Each moment and wall time is asked for by several lines.
        self._states = {}
        self._walls = {}

    def state(self, ms):
        """(offset, abbreviation, DST flag) at the moment."""
        known = self._states.get(ms)
        if known is None:
            known = self._states[ms] = self._state(ms)
        return known

    def _state(self, ms):
        try:
            local = (EPOCH_UTC + datetime.timedelta(milliseconds=ms)).astimezone(self.zone)
            if not MIN_MS <= milliseconds(local.replace(tzinfo=None)) <= MAX_MS:
                raise OverflowError
        except OverflowError:
            # The wall time leaves Python's range, and zoneinfo will not
            # answer: no zone changes within two days of the range's ends
            # (the local mean times before the first change, the footer's
            # rules, which never change on the last day of the year), so
            # the state two days inward is the state here.
            inward = 2 * DAY_MS if ms < 0 else -2 * DAY_MS
            nearer = self.state(ms + inward)
            if nearer != self.state(ms + 2 * inward):
                raise ValueError(f"{self.name}: a change within days of the range's end")
            return nearer
        offset = milliseconds(local.utcoffset()) // 1000
        abbreviation = local.tzname()
        return offset, abbreviation, self.flag(ms, offset, abbreviation)

    def flag(self, ms, offset, abbreviation):
        times = self.transition_ms
        if self.footer is None or times and ms <= times[-1]:
            # The type in effect: type 0 before the first transition, the
            # last one's after it when there is no footer.
            at = bisect.bisect_right(times, ms) - 1
            offset_, isdst, abbreviation_ = self.tzif.types[self.tzif.indices[at] if at >= 0 else 0]
            if (offset_, abbreviation_) != (offset, abbreviation):
                raise ValueError(f"{self.name} at {ms}: zoneinfo gives {offset} {abbreviation}, "
                                 f"the file {offset_} {abbreviation_}")
            return isdst
        if (offset, abbreviation) == self.footer.std:
            return False
        if (offset, abbreviation) == self.footer.dst:
            return True
        raise ValueError(f"{self.name} at {ms}: {offset} {abbreviation} is no part of the footer")

    def wall(self, ms):
        """The wall time at the moment, None outside the range."""
        wall = ms + 1000 * self.state(ms)[0]
        return wall if MIN_MS <= wall <= MAX_MS else None

    def moments_of_wall(self, wall):
        """The moments u with u + offset(u) = wall: the definition of a wall
        time's readings, from the states alone."""
        moments = []
        for offset in self.offsets:
            u = wall - 1000 * offset
            if self.state(u)[0] == offset:
                moments.append(u)
        return sorted(moments)

    def utc_of_wall(self, wall, option):
        """The moment of a wall time under COMPATIBLE, EARLIER, LATER or REJECT,
        from zoneinfo's folds (PEP 495): COMPATIBLE is fold 0; EARLIER fold 0
        where the wall time occurs twice and fold 1 where it never occurs;
        LATER the reverse; REJECT neither. None when rejected or outside the
        range. Also whether the folds agree with the definition."""
        known = self._walls.get(wall)
        if known is None:
            t = naive(wall)
            first, second = (
                wall - milliseconds(t.replace(tzinfo=self.zone, fold=fold).utcoffset())
                for fold in (0, 1))
            if first == second:
                kind, answers = "one", dict.fromkeys(OPTIONS, first)
            elif first < second:
                kind = "twice"
                answers = {"COMPATIBLE": first, "EARLIER": first, "LATER": second,
                           "REJECT": None}
            else:
                kind = "skipped"
                answers = {"COMPATIBLE": first, "EARLIER": second, "LATER": first,
                           "REJECT": None}
            known = self._walls[wall] = (answers, kind)
        answers, kind = known
        u = answers[option]
        return (u if u is not None and MIN_MS <= u <= MAX_MS else None), kind

    def transitions(self, last_year, late_years=()):
        """The file's transitions, then the footer's changes after them up to
        last_year and in late_years, as UTC milliseconds within the range:
        the moments the state changes."""
        found = [t for t in self.transition_ms if MIN_MS < t <= MAX_MS]
        changes = []
        if self.footer and self.footer.dst:
            last = self.transition_ms[-1] if self.transition_ms else MIN_MS
            first_year = max(1, naive(max(last, MIN_MS)).year)
            for year in list(range(first_year, last_year + 1)) + list(late_years):
                changes += [1000 * t for t in self.footer.changes(year)
                            if last < 1000 * t and MIN_MS < 1000 * t <= MAX_MS]
        # Each of the footer's must change the offset, the abbreviation or
        # the flag, or it is computed wrongly here. (The file's may change
        # nothing: fat files end their 32-bit data with one at 2038-01-19.)
        for t in changes:
            if self.state(t - 1) == self.state(t):
                raise ValueError(f"{self.name}: nothing changes at {iso_argument(t)}")
        return sorted(set(found + changes))

OPTIONS = ("COMPATIBLE", "EARLIER", "LATER", "REJECT")
