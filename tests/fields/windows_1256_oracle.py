#!/usr/bin/env python3
"""Python's own cp1256 codec as the independent oracle of the Windows-1256 module:
prints each byte and the character Python decodes it to, then the characters of a
test list that Python cannot encode. The checked-in data/windows_1256.txt that the
GoogleTest reads must be this output (ctest compares them):
    windows_1256_oracle.py > tests/fields/data/windows_1256.txt
    windows_1256_oracle.py --check tests/fields/data/windows_1256.txt"""
import sys

# Characters near the code page's own, and far from it: Farsi yeh, Persian and
# Arabic-Indic digits, Urdu and Kurdish letters, Latin letters of Latin-1 and Central
# Europe, CJK, an emoji.
PROBES = [0x06CC, 0x06F0, 0x06F9, 0x0660, 0x06C0, 0x06D5, 0x0695, 0x00C0, 0x00E1, 0x00FF,
          0x0100, 0x0161, 0x20AD, 0x4E2D, 0x1F600, 0x0080, 0x009F, 0xFFFD]


def lines():
    out = ["# byte, character (Python's cp1256)"]
    for byte in range(256):
        out.append(f"{byte:02X} {ord(bytes([byte]).decode('cp1256')):04X}")
    out.append("# characters Python's cp1256 cannot encode")
    for character in PROBES:
        try:
            chr(character).encode("cp1256")
            raise SystemExit(f"U+{character:04X} is in cp1256: not a probe")
        except UnicodeEncodeError:
            out.append(f"-- {character:04X}")
    return "\n".join(out) + "\n"


if len(sys.argv) == 3 and sys.argv[1] == "--check":
    if open(sys.argv[2], encoding="ascii").read() != lines():
        print(f"FAIL: {sys.argv[2]} is not what Python's cp1256 codec gives")
        sys.exit(1)
    print("PASS: the table data is Python's cp1256")
else:
    sys.stdout.write(lines())
