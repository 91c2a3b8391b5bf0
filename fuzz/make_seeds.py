#!/usr/bin/env python3
"""Writes a seed corpus for the FuncProc fuzzer from the conformance case files.

    fuzz/make_seeds.py --kalendro PROGRAM [--entry-points] OUT_DIR [CASE_FILE ...]

With --entry-points the seeds are for entry_point_fuzzer.cpp instead: a byte
that picks the host's floating-point state (varied from seed to seed), then
the whole block, keyword included.

The keyword table comes from the keyword records, as PROGRAM --list-keywords
(the kalendro command-line host) prints them.

With no case files named, every tests/cases/*.cases file is read. Each call
becomes one input in the layout funcproc_fuzzer.cpp reads: a keyword selector
(the keyword's table index, or the raw-block marker when the keyword is not in
the table as written), the platform byte, the separator byte, then the
arguments as NUL-terminated strings. The decimal separator a case relies on
(from @locale and earlier SETDECSEP calls of its file) goes into the separator
byte. Files are named by a hash of their contents, so rerunning is harmless.
"""
import hashlib
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "ci"))
import keyword_listing  # noqa: E402

ROOT = pathlib.Path(__file__).resolve().parent.parent
RAW_BLOCK = 0xE0
SEPARATOR_FROM_BYTE = 2 << 6

ESCAPES = {'"': b'"', "\\": b"\\", "t": b"\t", "n": b"\n", "r": b"\r"}


def keyword_table(kalendro):
    return [record.keyword for record in keyword_listing.load(kalendro)]


def split_words(line):
    """The words of a case line as bytes, quoted words unescaped."""
    words, i = [], 0
    while i < len(line):
        if line[i] == " ":
            i += 1
            continue
        if line[i] != '"':
            end = line.find(" ", i)
            end = len(line) if end < 0 else end
            words.append(line[i:end].encode("latin-1"))
            i = end
            continue
        i += 1
        word = bytearray()
        while i < len(line) and line[i] != '"':
            if line[i] == "\\" and i + 1 < len(line):
                nxt = line[i + 1]
                if nxt == "x" and i + 3 < len(line):
                    word.append(int(line[i + 2:i + 4], 16))
                    i += 4
                    continue
                word += ESCAPES.get(nxt, nxt.encode("latin-1"))
                i += 2
                continue
            word += line[i].encode("latin-1")
            i += 1
        words.append(bytes(word))
        i += 1
    return words


def seeds_of(path, keywords):
    separator = b"."
    for raw in path.read_text(encoding="latin-1").splitlines():
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("@"):
            words = line[1:].split()
            if words[0] == "platform" or (words[0] == "locale" and len(words) < 2):
                separator = b"."
            elif words[0] == "locale":
                separator = split_words(words[1])[0][:1] or b"."
            continue
        words = split_words(line)
        if b"->" not in words:
            continue
        call = words[:words.index(b"->")]
        if not call:
            continue
        name = call[0].decode("latin-1")
        header = bytes([SEPARATOR_FROM_BYTE]) + separator
        if name in keywords:
            body = b"\0".join(call[1:])
            yield bytes([keywords.index(name)]) + header + body
        else:
            yield bytes([RAW_BLOCK]) + header + b"\0".join(call)
        if name.upper() == "SETDECSEP" and len(call) > 1 and call[1]:
            separator = call[1][:1]


def entry_point_seed(seed, keywords, count):
    """The same call in the entry-point fuzzer's layout."""
    body = seed[3:]
    if seed[0] != RAW_BLOCK:
        body = keywords[seed[0]].encode("latin-1") + b"\0" + body
    return bytes([count % 12]) + body


def main():
    args = sys.argv[1:]
    if len(args) < 2 or args[0] != "--kalendro":
        sys.exit(__doc__)
    kalendro = args[1]
    args = args[2:]
    entry_points = bool(args) and args[0] == "--entry-points"
    if entry_points:
        args = args[1:]
    if not args:
        sys.exit(__doc__)
    out = pathlib.Path(args[0])
    out.mkdir(parents=True, exist_ok=True)
    files = [pathlib.Path(p) for p in args[1:]] or sorted((ROOT / "tests/cases").glob("*.cases"))
    keywords = keyword_table(kalendro)
    count = 0
    for path in files:
        for seed in seeds_of(path, keywords):
            if entry_points:
                seed = entry_point_seed(seed, keywords, count)
            (out / hashlib.sha1(seed).hexdigest()).write_bytes(seed)
            count += 1
    print(f"make_seeds: {count} seeds from {len(files)} case files in {out}")


if __name__ == "__main__":
    main()
