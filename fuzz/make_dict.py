#!/usr/bin/env python3
"""Writes the FuncProc fuzzer's dictionary (libFuzzer -dict=): every keyword
and every option word, unit word and day name of the keyword records, in
upper and lower case, then the pieces of fuzz/pieces.dict.

    fuzz/make_dict.py --kalendro PROGRAM OUT_FILE

PROGRAM is the kalendro command-line host, whose --list-keywords prints the
records.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "ci"))
import keyword_listing  # noqa: E402


def main():
    if len(sys.argv) != 4 or sys.argv[1] != "--kalendro":
        sys.exit(__doc__)
    words = []
    for record in keyword_listing.load(sys.argv[2]):
        words.append(record.keyword)
        for argument in record.arguments:
            words.extend(argument.words)
    entries = []
    for word in words + [word.lower() for word in words]:
        if word not in entries:
            entries.append(word)
    pieces = (pathlib.Path(__file__).resolve().parent / "pieces.dict").read_text(encoding="latin-1")
    text = "".join(f'"{word}"\n' for word in entries) + pieces
    pathlib.Path(sys.argv[3]).write_text(text, encoding="latin-1")
    print(f"make_dict: {len(entries)} words from the keyword records in {sys.argv[3]}")


if __name__ == "__main__":
    main()
