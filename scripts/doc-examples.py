#!/usr/bin/env python3
"""Runs the command examples of the documents and compares what the programs print
with what the documents show, byte for byte.

  doc-examples.py [--update] [--window PROGRAM] [--batch PROGRAM] [DOCUMENT...]

DOCUMENT is a Markdown file or a manual page's scdoc source (.scd); without one, the
README, the batch tool's README, the station file's description and both
manual pages. PROGRAM defaults to the
programs of build/asan.

What counts as an example, in the order the document gives them:
- A fenced block of `console`: each line starting with "$ " is a command (a line
  ending with a backslash goes on with the next one); the lines after it, up to the
  next command, are what it prints, standard output and standard error as a terminal
  shows them.
- A fenced block of `sh` or `shell`: its commands are run as one script, which must
  print nothing (they write files, which later examples read).
- A marker before a block changes that. In Markdown the marker is an HTML comment
  `<!-- example: ... -->`, in scdoc a comment line `; example: ...`, on the last
  line that is not blank before the block:
    example: file NAME       the block is a file, written as NAME for the later
                             examples of the document to read
    example: same as PATH    the block shows PATH of the repository as it stands
                             (line ends aside)
    example: not run: WHY    the block cannot run as written (a path only on the
                             observer's machine, a program the tests do not install)
    example: console         the block is a console block (scdoc's blocks have no
                             language)
  A block of Python or R code must carry one of these.

Every document runs in a folder of its own, which starts with `data` (the
repository's, read-only in spirit) and the two programs both on the PATH and at
build/release/..., where `make run` builds them; so a command may be written as from
a clone of the repository or as after installing the package. HOME is that folder,
TZ is UTC and there is no display.

--update writes what the programs print into the documents' console blocks, for
re-syncing the documents after a change of the programs' output; read the diff.
"""

import argparse
import difflib
import os
import re
import shutil
import subprocess
import sys
import tempfile

SOURCE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DOCUMENTS = ["README.md", "tools/batch/README.md", "docs/station-file.md",
             "packaging/man/zephra_lund.1.scd", "packaging/man/zephra_lund_batch.1.scd"]
FENCE = re.compile(r"^(```+)\s*([A-Za-z0-9_+-]*)")
MARKDOWN_MARKER = re.compile(r"^<!--\s*example:\s*(.*?)\s*-->\s*$")
SCDOC_MARKER = re.compile(r"^;\s*example:\s*(.*?)\s*$")
RUN_LANGUAGES = {"sh", "shell", "console"}
CODE_LANGUAGES = {"python", "py", "r"}


class Block:
    def __init__(self, language, marker, first, lines):
        self.language = language  # the fence's info word, lower case
        self.marker = marker      # the marker's text after "example:", or None
        self.first = first        # line number (from 1) of the block's first content line
        self.lines = lines        # its content lines, without line ends


def blocks_of(path):
    """The fenced blocks of a document, each with the marker before it."""
    marker_pattern = SCDOC_MARKER if path.endswith(".scd") else MARKDOWN_MARKER
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    blocks, index, last_text = [], 0, None
    while index < len(lines):
        line = lines[index]
        fence = FENCE.match(line)
        if not fence:
            if line.strip():
                last_text = line
            index += 1
            continue
        closing = fence.group(1)
        end = index + 1
        while end < len(lines) and lines[end].rstrip() != closing:
            end += 1
        marker = marker_pattern.match(last_text or "")
        blocks.append(Block(fence.group(2).lower(), marker.group(1) if marker else None,
                            index + 2, lines[index + 1:end]))
        last_text = None
        index = end + 1
    return blocks


def console_steps(block):
    """A console block's commands: (line number, command, shown output lines)."""
    steps = []
    index = 0
    while index < len(block.lines):
        line = block.lines[index]
        if not line.startswith("$ "):
            if not steps:
                raise ValueError("line %d: a console block starts with a command ($ ...)"
                                 % (block.first + index))
            steps[-1][2].append(line)
            index += 1
            continue
        first = block.first + index
        command = [line[2:]]
        while command[-1].endswith("\\") and index + 1 < len(block.lines):
            index += 1
            command.append(block.lines[index])
        steps.append((first, "\n".join(command), []))
        index += 1
    return steps


def sandbox(window, batch):
    folder = tempfile.mkdtemp(prefix="doc-examples-")
    os.symlink(os.path.join(SOURCE, "data"), os.path.join(folder, "data"))
    bin_folder = os.path.join(folder, ".bin")
    os.makedirs(bin_folder)
    for program, place in ((window, "build/release/src/shell/zephra_lund"),
                           (batch, "build/release/tools/batch/zephra_lund_batch")):
        os.makedirs(os.path.join(folder, os.path.dirname(place)), exist_ok=True)
        os.symlink(program, os.path.join(folder, place))
        os.symlink(program, os.path.join(bin_folder, os.path.basename(place)))
    env = {key: value for key, value in os.environ.items()
           if key not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    # Debian's own programs before any other (python3 with python3-pandas).
    env.update(PATH=os.pathsep.join([bin_folder, "/usr/bin", "/bin", env.get("PATH", "")]),
               HOME=folder, TZ="UTC", LANG="C.UTF-8", LC_ALL="C.UTF-8")
    return folder, env


def run(command, folder, env, status=None):
    """What COMMAND prints; with STATUS, also its own exit status, and `$?` in it is the
    STATUS of the command before, as in one terminal session."""
    script = command if status is None else "(exit %d)\n%s" % (status[0], command)
    done = subprocess.run(["bash", "-c", script], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                          stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if status is not None:
        status[0] = done.returncode
    return done.stdout.decode("utf-8", errors="backslashreplace")


def shown(lines):
    return "".join(line + "\n" for line in lines)


def difference(where, command, expected, printed):
    diff = difflib.unified_diff(expected.splitlines(True), printed.splitlines(True),
                                "the document", "what the program prints", n=2)
    text = "".join(line if line.endswith("\n") else line + "\n\\ no line end\n" for line in diff)
    return "%s: %s\n%s" % (where, command.splitlines()[0] if command else "", text)


def check_document(relative, window, batch, update):
    path = os.path.join(SOURCE, relative)
    failures, counts = [], {"run": 0, "not run": 0, "file": 0}
    replacements = []  # (first line, old line count, new lines) for --update
    folder, env = sandbox(window, batch)
    try:
        for block in blocks_of(path):
            where = "%s:%d" % (relative, block.first)
            marker = block.marker
            if marker is not None and marker.startswith("not run:"):
                if not marker[len("not run:"):].strip():
                    failures.append("%s: a block not run says why after \"not run:\"" % where)
                counts["not run"] += 1
                continue
            if marker is not None and marker.startswith("file "):
                name = marker[len("file "):].strip()
                target = os.path.join(folder, name)
                os.makedirs(os.path.dirname(target), exist_ok=True)
                with open(target, "w", encoding="utf-8") as f:
                    f.write(shown(block.lines))
                counts["file"] += 1
                continue
            if marker is not None and marker.startswith("same as "):
                name = marker[len("same as "):].strip()
                with open(os.path.join(SOURCE, name), encoding="utf-8", newline="") as f:
                    actual = f.read().replace("\r\n", "\n")
                if actual != shown(block.lines):
                    failures.append(difference(where, "(the block shows %s)" % name,
                                               shown(block.lines), actual))
                counts["file"] += 1
                continue
            if marker == "console":
                block.language, marker = "console", None
            if marker is not None:
                failures.append("%s: unknown marker \"example: %s\"" % (where, marker))
                continue
            if block.language in CODE_LANGUAGES:
                failures.append("%s: a %s block needs a marker: \"example: file NAME\" or "
                                "\"example: not run: WHY\"" % (where, block.language))
                continue
            if block.language not in RUN_LANGUAGES:
                continue
            counts["run"] += 1
            if block.language != "console":
                printed = run("\n".join(block.lines), folder, env)
                if printed:
                    failures.append(difference(where, block.lines[0] if block.lines else "",
                                               "", printed))
                continue
            try:
                steps = console_steps(block)
            except ValueError as error:
                failures.append("%s: %s" % (relative, error))
                continue
            new_lines = []
            status = [0]
            for first, command, output in steps:
                printed = run(command, folder, env, status)
                new_lines.extend(("$ " + command).split("\n"))
                new_lines.extend(printed.splitlines())
                if printed != shown(output):
                    failures.append(difference("%s:%d" % (relative, first), command,
                                               shown(output), printed))
            if new_lines != block.lines:
                replacements.append((block.first, len(block.lines), new_lines))
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    if update and replacements:
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        for first, count, new_lines in sorted(replacements, reverse=True):
            lines[first - 1:first - 1 + count] = new_lines
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines))
        print("%s: %d console block(s) written anew" % (relative, len(replacements)))
    return failures, counts


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--update", action="store_true",
                        help="write what the programs print into the console blocks")
    parser.add_argument("--window", default=os.path.join(SOURCE, "build/asan/src/shell/zephra_lund"))
    parser.add_argument("--batch",
                        default=os.path.join(SOURCE, "build/asan/tools/batch/zephra_lund_batch"))
    parser.add_argument("documents", nargs="*", default=DOCUMENTS)
    arguments = parser.parse_args()
    window, batch = os.path.abspath(arguments.window), os.path.abspath(arguments.batch)
    all_failures = []
    for relative in arguments.documents:
        failures, counts = check_document(relative, window, batch, arguments.update)
        print("%s: %d run, %d files, %d not run, %d failed"
              % (relative, counts["run"], counts["file"], counts["not run"], len(failures)))
        all_failures.extend(failures)
    for failure in all_failures:
        print("FAIL: " + failure)
    if all_failures and not arguments.update:
        print("(scripts/doc-examples.py --update writes the programs' output into the "
              "console blocks; check its diff)")
    return 1 if all_failures else 0


if __name__ == "__main__":
    sys.exit(main())
