#!/usr/bin/env python3
"""Checks the layering of src/: a folder includes headers of its own folder and of the
folders below it only, so the include graph between folders has no cycle.
    scripts/check-includes.py [SRC_DIR]
Prints each offending include and exits 1 when there is one."""
import pathlib
import re
import sys

# Lowest first; fields, formulas and calendar may use fields only.
LAYERS = ["fields", "formulas", "calendar", "resources", "dialog", "observation", "window",
          "shell"]
ALLOWED_BELOW = {"fields": set(), "formulas": set(), "calendar": {"fields"}}

src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else "src")
problems = []
for path in sorted(src.glob("*/*")):
    if path.suffix not in (".h", ".cpp"):
        continue
    folder = path.parent.name
    if folder not in LAYERS:
        continue
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = re.match(r'\s*#\s*include\s+"(\w+)/', line)
        if not match or match.group(1) == folder or match.group(1) not in LAYERS:
            continue
        target = match.group(1)
        allowed = ALLOWED_BELOW.get(folder, set(LAYERS[:LAYERS.index(folder)]))
        if target not in allowed:
            problems.append(f"{path}:{number}: {folder}/ includes {target}/")
for problem in problems:
    print(problem)
sys.exit(1 if problems else 0)
