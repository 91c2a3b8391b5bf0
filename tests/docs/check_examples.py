#!/usr/bin/env python3
"""Runs every command-line example of the given Markdown files and compares
what it prints with what the file shows.

An example is a line of an indented block that starts with "$ ": the
command, run by bash with `kalendro` standing for the program under test,
and the indented lines below it up to the next "$ " line or the block's
end: its standard output and standard error as they appear together. In a
manual page (a file ending in .1) the blocks are those between .EX and
.EE, written with the page's escapes.

    check_examples.py PROGRAM FILE...
"""
import os
import subprocess
import sys
import tempfile


def manual_page_blocks(lines):
    """The lines of a manual page's .EX blocks, unescaped and indented by
    four blanks as in Markdown; every other line empty."""
    blocks = []
    inside = False
    for line in lines:
        if line in (".EX", ".EE"):
            inside = line == ".EX"
            blocks.append("")
        elif inside:
            text = line.replace("\\-", "-").replace("\\(aq", "'").replace("\\e", "\\")
            blocks.append("    " + text)
        else:
            blocks.append("")
    return blocks


def examples(path):
    """(line number, command, expected output) of each example in path."""
    with open(path, encoding="utf-8") as file:
        lines = file.read().split("\n")
    if path.endswith(".1"):
        lines = manual_page_blocks(lines)
    found = []
    i = 0
    while i < len(lines):
        line = lines[i]
        if line.startswith("    $ "):
            start = i + 1
            command = line[6:]
            output = []
            i += 1
            while i < len(lines) and lines[i].startswith("    ") and not lines[i].startswith("    $ "):
                output.append(lines[i][4:])
                i += 1
            found.append((start, command, "".join(text + "\n" for text in output)))
        else:
            i += 1
    return found


def main():
    program = os.path.abspath(sys.argv[1])
    failures = 0
    count = 0
    with tempfile.TemporaryDirectory() as folder:
        for path in sys.argv[2:]:
            for line, command, expected in examples(path):
                count += 1
                script = 'exec 2>&1\nkalendro() { "%s" "$@"; }\n%s\n' % (program, command)
                run = subprocess.run(["bash", "-c", script], cwd=folder,
                                     stdout=subprocess.PIPE, env=dict(os.environ, LC_ALL="C"))
                got = run.stdout.decode("utf-8", errors="surrogateescape")
                if got != expected:
                    failures += 1
                    print("%s:%d: $ %s\n--- expected\n%s--- got\n%s" % (path, line, command, expected, got))
    print("%d examples, %d failed" % (count, failures))
    return 1 if failures or count == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
