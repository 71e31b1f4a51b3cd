#!/usr/bin/env python3
"""Converts the program's paletted PNG pictures (scripts/draw-images.py) into the
formats of a Windows resource script: a 16-colour BMP, or an ICO of one or more sizes.

    png-to-win32.py bmp OUT.bmp IN.png
    png-to-win32.py ico OUT.ico IN.png [IN.png ...]

Only what draw-images.py writes is read: 8-bit or smaller palette PNGs (colour type 3,
no interlace), with an optional tRNS chunk whose fully transparent entries become the
icon's mask.
"""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG file")
    pos = 8
    idat = b""
    palette = []
    alpha = []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if colour != 3 or interlace != 0 or depth not in (1, 2, 4, 8):
                sys.exit(f"{path}: only non-interlaced palette PNGs are read")
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            alpha = list(body)
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = (width * depth + 7) // 8
    rows = []
    previous = bytearray(stride)
    at = 0
    for _ in range(height):
        kind = raw[at]
        row = bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            left = row[i - 1] if i > 0 else 0  # filter unit: one byte for depth <= 8
            up = previous[i]
            up_left = previous[i - 1] if i > 0 else 0
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else (up if pb <= pc else up_left)
                row[i] = (row[i] + predictor) & 0xFF
        previous = row
        per_byte = 8 // depth
        indices = []
        for x in range(width):
            byte = row[x // per_byte]
            shift = 8 - depth * (x % per_byte + 1)
            indices.append((byte >> shift) & ((1 << depth) - 1))
        rows.append(indices)
    alpha += [255] * (len(palette) - len(alpha))
    return width, height, palette, alpha, rows


def dib(width, height, palette, rows, mask_rows=None):
    """A 4-bit BITMAPINFOHEADER DIB, bottom-up; with mask_rows, the icon form: double
    height and a 1-bit AND mask after the colour bits."""
    if len(palette) > 16:
        sys.exit("more than 16 colours")
    colours = palette + [(0, 0, 0)] * (16 - len(palette))
    stride = ((width * 4 + 31) // 32) * 4
    bits = b""
    for indices in reversed(rows):
        line = bytearray(stride)
        for x, index in enumerate(indices):
            line[x // 2] |= index << (4 if x % 2 == 0 else 0)
        bits += bytes(line)
    if mask_rows is not None:
        mask_stride = ((width + 31) // 32) * 4
        for transparent in reversed(mask_rows):
            line = bytearray(mask_stride)
            for x, clear in enumerate(transparent):
                if clear:
                    line[x // 8] |= 0x80 >> (x % 8)
            bits += bytes(line)
    header_height = height * 2 if mask_rows is not None else height
    header = struct.pack("<IiiHHIIiiII", 40, width, header_height, 1, 4, 0, len(bits), 3780, 3780,
                         16, 0)
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in colours)
    return header + table + bits


def write_bmp(out, png):
    width, height, palette, _, rows = read_png(png)
    body = dib(width, height, palette, rows)
    offset = 14 + 40 + 16 * 4
    with open(out, "wb") as f:
        f.write(b"BM" + struct.pack("<IHHI", 14 + len(body), 0, 0, offset) + body)


def write_ico(out, pngs):
    images = []
    for png in pngs:
        width, height, palette, alpha, rows = read_png(png)
        # Transparent pixels: colour 0 under a set mask bit.
        mask = [[alpha[i] < 128 for i in row] for row in rows]
        shown = [[0 if clear else i for i, clear in zip(row, m)] for row, m in zip(rows, mask)]
        images.append((width, height, dib(width, height, palette, shown, mask)))
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    entries = b""
    for width, height, body in images:
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 16, 0, 1, 4, len(body), offset)
        offset += len(body)
    with open(out, "wb") as f:
        f.write(header + entries + b"".join(body for _, _, body in images))


def main():
    if len(sys.argv) < 4 or sys.argv[1] not in ("bmp", "ico"):
        sys.exit(__doc__)
    if sys.argv[1] == "bmp":
        write_bmp(sys.argv[2], sys.argv[3])
    else:
        write_ico(sys.argv[2], sys.argv[3:])


if __name__ == "__main__":
    main()
