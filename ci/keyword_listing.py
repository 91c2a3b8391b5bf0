"""Reads the keyword records as `kalendro --list-keywords` prints them, so that
the generators of test input know the keywords, their argument kinds and what
they read from the system without a list of their own.

    records = keyword_listing.load("out/dev/cli/kalendro")
"""

import subprocess
from dataclasses import dataclass, field


@dataclass
class Argument:
    kind: str
    name: str
    words: list = field(default_factory=list)


@dataclass
class Keyword:
    keyword: str
    answer: str
    empty: str  # "today", "current-year" or "-"
    effects: set
    arguments: list

    def reads_system(self):
        """True when the answer may depend on more than the arguments and the
        decimal separator, whatever the arguments (DIFFALL, GMTBIAS, ...),
        or the call does something to the system."""
        conditional_clock = self.empty != "-"
        return bool(self.effects - ({"clock"} if conditional_clock else set()) - {"sets-separator"})


def parse(text):
    records = []
    for line in text.splitlines():
        if not line:
            continue
        fields = line.split("\t")
        if len(fields) < 4:
            raise ValueError(f"not a keyword listing line: {line!r}")
        arguments = []
        for field in fields[4:]:
            kind, name, *words = field.split(":", 2)
            arguments.append(Argument(kind, name, words[0].split("|") if words else []))
        effects = set() if fields[3] == "-" else set(fields[3].split(","))
        records.append(Keyword(fields[0], fields[1], fields[2], effects, arguments))
    return records


def load(kalendro):
    """The records, from the listing of the kalendro program at that path,
    or from a file that holds a listing when the path ends in .txt."""
    if kalendro.endswith(".txt"):
        with open(kalendro, encoding="latin-1") as listing:
            return parse(listing.read())
    run = subprocess.run([kalendro, "--list-keywords"], check=True, capture_output=True)
    return parse(run.stdout.decode("latin-1"))
