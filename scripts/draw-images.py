#!/usr/bin/env python3
"""Draws the program's pictures as 16-colour PNG files (standard library only).

  logo-102.png, logo-110.png   120 x 88  the logo: sun behind a cloud, a thermometer
                                          and a barometer dial
  error-131.png                32 x 32   white exclamation mark on a red disc
  zephra-lund-128.png, -48.png, -32.png, -16.png, zephra-lund.svg
                               the program's icon: a small version of the logo,
                               also the desktop menu's icon (hicolor sizes)

Shapes are sampled 4 x 4 times per pixel and each pixel takes the palette colour
nearest to the mean, so edges are smooth within the 16 colours.

Usage: scripts/draw-images.py [output-dir]   (default src/resources/images)
"""

import math
import os
import struct
import sys
import zlib

# The 16 colours; index 0 is transparent in the icons.
PALETTE = [
    (255, 255, 255),  # 0 white / transparent in icons
    (0, 0, 0),        # 1 black
    (24, 52, 110),    # 2 dark blue (frame, dial rim)
    (70, 130, 200),   # 3 mid blue
    (160, 205, 240),  # 4 sky blue
    (220, 238, 252),  # 5 pale sky
    (255, 204, 0),    # 6 sun yellow
    (250, 150, 20),   # 7 orange (sun rim)
    (200, 20, 30),    # 8 red (thermometer, error disc)
    (235, 110, 110),  # 9 light red
    (128, 128, 128),  # 10 grey (cloud shade)
    (192, 192, 192),  # 11 light grey
    (240, 240, 240),  # 12 cloud white
    (30, 120, 60),    # 13 green (dial arc)
    (120, 24, 24),    # 14 dark red (disc edge)
    (60, 60, 60),     # 15 dark grey (needle, ticks)
]

SAMPLES = 4


def nearest(rgb):
    best, best_d = 0, None
    for i, c in enumerate(PALETTE):
        d = sum((a - b) ** 2 for a, b in zip(rgb, c))
        if best_d is None or d < best_d:
            best, best_d = i, d
    return best


class Canvas:
    """Shapes painted in order; each takes a colour and a test in pixel units."""

    def __init__(self, width, height, background):
        self.width, self.height = width, height
        self.background = background  # palette index, or None for transparent
        self.shapes = []

    def add(self, colour, inside):
        self.shapes.append((colour, inside))

    def disc(self, colour, cx, cy, r):
        self.add(colour, lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r)

    def ring(self, colour, cx, cy, r_out, r_in):
        self.add(colour, lambda x, y: r_in * r_in <= (x - cx) ** 2 + (y - cy) ** 2 <= r_out * r_out)

    def rect(self, colour, x0, y0, x1, y1):
        self.add(colour, lambda x, y: x0 <= x <= x1 and y0 <= y <= y1)

    def segment(self, colour, ax, ay, bx, by, half_width):
        def inside(x, y):
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            px, py = ax + t * dx, ay + t * dy
            return (x - px) ** 2 + (y - py) ** 2 <= half_width * half_width
        self.add(colour, inside)

    def render(self):
        """Rows of palette indices (with 0 for transparent when there is no background)."""
        rows = []
        for py in range(self.height):
            row = []
            for px in range(self.width):
                total = [0, 0, 0]
                covered = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        x = px + (sx + 0.5) / SAMPLES
                        y = py + (sy + 0.5) / SAMPLES
                        colour = self.background
                        for c, inside in self.shapes:
                            if inside(x, y):
                                colour = c
                        if colour is not None:
                            covered += 1
                            for k in range(3):
                                total[k] += PALETTE[colour][k]
                if covered * 2 < SAMPLES * SAMPLES:
                    row.append(0)
                else:
                    row.append(nearest(tuple(t / covered for t in total)))
            rows.append(row)
        return rows


def write_png(path, rows, transparent):
    """A 4-bit palette PNG; index 0 transparent when asked."""
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)  # filter: none
        padded = row + [0] * (width % 2)
        for i in range(0, len(padded), 2):
            raw.append((padded[i] << 4) | padded[i + 1])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
    if transparent:
        png += chunk(b"tRNS", b"\x00")
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def draw_logo(width, height, detailed):
    """Sun and cloud over a thermometer (left) and a barometer dial (right)."""
    s = width / 120.0  # scale from the 120-pixel design
    c = Canvas(width, height, 5)
    # Sky and frame.
    c.rect(4, 0, 0, width, height * 0.55)
    # Sun with rays, partly behind the cloud.
    sun_x, sun_y, sun_r = 44 * s, 22 * s, 12 * s
    if detailed:
        for k in range(12):
            a = k * math.pi / 6
            c.segment(7, sun_x + math.cos(a) * sun_r * 1.2, sun_y + math.sin(a) * sun_r * 1.2,
                      sun_x + math.cos(a) * sun_r * 1.7, sun_y + math.sin(a) * sun_r * 1.7, 1.2 * s)
    c.disc(7, sun_x, sun_y, sun_r)
    c.disc(6, sun_x, sun_y, sun_r * 0.82)
    # Cloud: three discs on a flat base, shaded underneath.
    for (cx, cy, r) in ((60, 34, 11), (74, 28, 14), (88, 35, 10)):
        c.disc(10, cx * s, (cy + 1.5) * s, r * s)
    c.rect(10, 60 * s, 35 * s, 88 * s, 46.5 * s)
    for (cx, cy, r) in ((60, 34, 11), (74, 28, 14), (88, 35, 10)):
        c.disc(12, cx * s, cy * s, r * s)
    c.rect(12, 60 * s, 34 * s, 88 * s, 45 * s)
    # Thermometer: glass tube, red column and bulb, scale ticks.
    tx = 20 * s
    c.segment(11, tx, 12 * s, tx, 70 * s, 5 * s)
    c.disc(11, tx, 74 * s, 8 * s)
    c.segment(8, tx, 30 * s, tx, 72 * s, 2.2 * s)
    c.disc(8, tx, 74 * s, 5.5 * s)
    c.disc(9, tx - 1.8 * s, 72 * s, 1.6 * s)
    if detailed:
        for k in range(6):
            y = (18 + k * 9) * s
            c.segment(15, tx + 6 * s, y, tx + 10 * s, y, 0.6 * s)
    # Barometer dial: rim, face, green arc, ticks and needle.
    dx, dy, dr = 84 * s, 66 * s, 19 * s
    c.disc(2, dx, dy, dr)
    c.disc(0, dx, dy, dr * 0.84)

    def arc(x, y):
        ang = math.atan2(dy - y, x - dx)
        d2 = (x - dx) ** 2 + (y - dy) ** 2
        return (dr * 0.58) ** 2 <= d2 <= (dr * 0.72) ** 2 and -0.5 <= ang <= math.pi + 0.5
    c.add(13, arc)
    if detailed:
        for k in range(9):
            a = -0.5 + k * (math.pi + 1.0) / 8
            c.segment(15, dx + math.cos(a) * dr * 0.74, dy - math.sin(a) * dr * 0.74,
                      dx + math.cos(a) * dr * 0.82, dy - math.sin(a) * dr * 0.82, 0.6 * s)
    needle = 2.1
    c.segment(15, dx, dy, dx + math.cos(needle) * dr * 0.66, dy - math.sin(needle) * dr * 0.66,
              1.3 * s)
    c.disc(1, dx, dy, 2.4 * s)
    # Frame around the whole picture.
    edge = max(1.0, 2 * s)
    c.add(2, lambda x, y: x < edge or y < edge or x > width - edge or y > height - edge)
    return c


# The program's icon in a 32-unit design: the logo reduced to sun, cloud and
# thermometer on a blue rounded square. Each shape is (kind, colour, numbers...):
# "rounded" square of corner radius r, "disc" cx cy r, "rect" x0 y0 x1 y1, and
# "segment" ax ay bx by half-width (a stroke with round ends). The PNGs and the
# scalable SVG are both drawn from this one list.
PROGRAM_ICON = [
    ("rounded", 3, 6),
    ("disc", 7, 13, 11, 7),
    ("disc", 6, 13, 11, 5.8),
    ("disc", 12, 13, 20, 5),
    ("disc", 12, 19, 16, 6.5),
    ("disc", 12, 25, 20, 4.5),
    ("rect", 12, 13, 19, 25, 24.5),
    ("segment", 11, 7, 6, 7, 23, 2.6),
    ("disc", 11, 7, 25, 3.8),
    ("segment", 8, 7, 13, 7, 24, 1.2),
    ("disc", 8, 7, 25, 2.6),
]
ICON_DESIGN_SIZE = 32.0


def draw_program_icon(size):
    """PROGRAM_ICON as a Canvas of size x size pixels."""
    s = size / ICON_DESIGN_SIZE
    c = Canvas(size, size, None)
    for kind, colour, *n in PROGRAM_ICON:
        if kind == "rounded":
            r = n[0] * s

            def rounded(x, y, r=r):
                cx = min(max(x, r), size - r)
                cy = min(max(y, r), size - r)
                return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
            c.add(colour, rounded)
        elif kind == "disc":
            c.disc(colour, n[0] * s, n[1] * s, n[2] * s)
        elif kind == "rect":
            c.rect(colour, n[0] * s, n[1] * s, n[2] * s, n[3] * s)
        else:
            c.segment(colour, n[0] * s, n[1] * s, n[2] * s, n[3] * s, n[4] * s)
    return c


def program_icon_svg():
    """PROGRAM_ICON as scalable SVG text, in the same colours."""
    def fill(colour):
        return "#%02x%02x%02x" % PALETTE[colour]

    def num(v):
        return ("%g" % v)
    size = num(ICON_DESIGN_SIZE)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">'
             % (size, size, size, size)]
    for kind, colour, *n in PROGRAM_ICON:
        if kind == "rounded":
            lines.append('  <rect x="0" y="0" width="%s" height="%s" rx="%s" fill="%s"/>'
                         % (size, size, num(n[0]), fill(colour)))
        elif kind == "disc":
            lines.append('  <circle cx="%s" cy="%s" r="%s" fill="%s"/>'
                         % (num(n[0]), num(n[1]), num(n[2]), fill(colour)))
        elif kind == "rect":
            lines.append('  <rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>'
                         % (num(n[0]), num(n[1]), num(n[2] - n[0]), num(n[3] - n[1]), fill(colour)))
        else:
            lines.append('  <line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s"'
                         ' stroke-linecap="round"/>'
                         % (num(n[0]), num(n[1]), num(n[2]), num(n[3]), fill(colour),
                            num(2 * n[4])))
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def draw_error_icon():
    """White exclamation mark on a red disc, 32 x 32."""
    c = Canvas(32, 32, None)
    c.disc(14, 16, 16, 15.5)
    c.disc(8, 16, 16, 14.2)
    c.segment(0, 16, 7.5, 16, 18.5, 2.3)
    c.disc(0, 16, 24.5, 2.5)
    return c


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "src", "resources", "images")
    os.makedirs(out, exist_ok=True)
    logo = draw_logo(120, 88, True).render()
    write_png(os.path.join(out, "logo-102.png"), logo, False)
    write_png(os.path.join(out, "logo-110.png"), logo, False)
    # White (index 0) inside the error mark must stay opaque: the mark is drawn with
    # palette index 0 on the disc, so the icon takes no transparency for it; the
    # corners outside the disc become transparent through a separate mask.
    error = draw_error_icon()
    rows = error.render()
    mask = [[(x + 0.5 - 16) ** 2 + (y + 0.5 - 16) ** 2 <= 15.9 ** 2 for x in range(32)]
            for y in range(32)]
    write_error_icon(os.path.join(out, "error-131.png"), rows, mask)
    for size in (128, 48, 32, 16):
        write_png(os.path.join(out, "zephra-lund-%d.png" % size), draw_program_icon(size).render(),
                  True)
    with open(os.path.join(out, "zephra-lund.svg"), "w", newline="\n") as f:
        f.write(program_icon_svg())


def write_error_icon(path, rows, mask):
    """Like write_png, but only the pixels outside the mask are transparent: they take
    index 5 (pale sky, unused in this icon) and tRNS makes that index transparent."""
    fixed = [[(v if inside else 5) for v, inside in zip(row, mrow)] for row, mrow in zip(rows, mask)]
    height, width = len(fixed), len(fixed[0])
    raw = bytearray()
    for row in fixed:
        raw.append(0)
        for i in range(0, width, 2):
            raw.append((row[i] << 4) | row[i + 1])

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 4, 3, 0, 0, 0))
    png += chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
    png += chunk(b"tRNS", bytes([255, 255, 255, 255, 255, 0]))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
