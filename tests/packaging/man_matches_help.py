#!/usr/bin/env python3
"""The manual page of zephra_lund_batch says what its --help says, word for word.

  man_matches_help.py PAGE.1 PROGRAM

PAGE.1 is rendered with groff on one long line per paragraph. Compared are the words
of every section but NAME, WORKED EXAMPLE (a run, which --help has no room for)
and SEE ALSO (section headings left out) with the words of
"PROGRAM --help"; a paragraph label such as "Options:" or "Exit status:" at the start
of a line is left out on both sides, since the page says it with a heading.
"""

import re
import subprocess
import sys

LABEL = re.compile(r"^[A-Z][a-z]+(?: [a-z]+)?:(?=\s|$)")
SKIPPED_SECTIONS = {"NAME", "WORKED EXAMPLE", "SEE ALSO"}


def words_of_lines(lines):
    words = []
    for line in lines:
        words.extend(LABEL.sub("", line.strip()).split())
    return words


def page_words(page):
    text = subprocess.run(
        ["groff", "-man", "-Tascii", "-rHY=0", "-rLL=2000n", "-P-c", "-P-b", "-P-u", "-P-o", page],
        check=True, capture_output=True, text=True).stdout
    kept, section = [], None
    for line in text.splitlines():
        if not line.strip():
            continue
        if not line[0].isspace():  # a section heading, or the page's header or footer
            section = line.strip()
            continue
        if section not in SKIPPED_SECTIONS:
            kept.append(line)
    return words_of_lines(kept)


def help_words(program):
    run = subprocess.run([program, "--help"], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit("FAIL: %s --help ended with status %d" % (program, run.returncode))
    return words_of_lines(run.stdout.splitlines())


def main():
    page, program = sys.argv[1], sys.argv[2]
    in_page, in_help = page_words(page), help_words(program)
    if in_page == in_help:
        print("PASS: the manual page and --help agree (%d words)" % len(in_help))
        return
    at = next((i for i, (a, b) in enumerate(zip(in_page, in_help)) if a != b),
              min(len(in_page), len(in_help)))
    print("FAIL: the manual page and --help differ at word %d" % at)
    print("  --help:      ...", " ".join(in_help[max(0, at - 8):at + 12]))
    print("  manual page: ...", " ".join(in_page[max(0, at - 8):at + 12]))
    sys.exit(1)


if __name__ == "__main__":
    main()
