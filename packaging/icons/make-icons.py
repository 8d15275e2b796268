#!/usr/bin/env python3
"""Draws the program icon, the eye of the logo (a navy disc, a ring in the logo's green, red
and blue, a dark pupil with a highlight), as talvex.svg and as the PNG sizes of the icon
theme. Plain Python, no image libraries: each pixel is sampled 4 x 4 times. Run it by hand
after changing the shapes; the files it writes are kept in the repository."""

import math
import struct
import zlib

VIEW = 64.0
CENTRE = 32.0
SIZES = (16, 22, 24, 32, 48, 64, 128, 256)

NAVY = (0x1F, 0x3A, 0x68)
PUPIL = (0x30, 0x30, 0x38)
WHITE = (0xFF, 0xFF, 0xFF)
# Ring segments: colour, start and end angle in degrees (0 = right, clockwise).
SEGMENTS = (((0x10, 0xB0, 0x30), -150, -30), ((0xE0, 0x10, 0x10), -30, 90),
            ((0x10, 0x40, 0xE0), 90, 210))
RING_OUTER, RING_INNER = 27.5, 15.0


def colour_at(x, y):
    """The colour at a point of the 64 x 64 view, or None outside the icon."""
    dx, dy = x - CENTRE, y - CENTRE
    r = math.hypot(dx, dy)
    if r > 31.0:
        return None
    if math.hypot(x - 26.5, y - 26.5) <= 4.0:
        return WHITE
    if r <= 13.0:
        return PUPIL
    if RING_INNER < r <= RING_OUTER:
        angle = math.degrees(math.atan2(dy, dx))
        for colour, start, end in SEGMENTS:
            for a in (angle, angle + 360.0, angle - 360.0):
                if start <= a < end:
                    return colour
    return NAVY


def png(size):
    rows = []
    n = 4
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(n):
                for sx in range(n):
                    x = (px + (sx + 0.5) / n) * VIEW / size
                    y = (py + (sy + 0.5) / n) * VIEW / size
                    c = colour_at(x, y)
                    if c is not None:
                        acc[0] += c[0]
                        acc[1] += c[1]
                        acc[2] += c[2]
                        acc[3] += 1
            if acc[3] == 0:
                row += bytes(4)
            else:
                row += bytes([acc[0] // acc[3], acc[1] // acc[3], acc[2] // acc[3],
                              round(255 * acc[3] / (n * n))])
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


def svg():
    def pt(r, a):
        a = math.radians(a)
        return CENTRE + r * math.cos(a), CENTRE + r * math.sin(a)

    def hexc(c):
        return "#%02x%02x%02x" % c

    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">',
             f'  <circle cx="32" cy="32" r="31" fill="{hexc(NAVY)}"/>']
    for colour, a0, a1 in SEGMENTS:
        p0, p1 = pt(RING_OUTER, a0), pt(RING_OUTER, a1)
        p2, p3 = pt(RING_INNER, a1), pt(RING_INNER, a0)
        lines.append(f'  <path fill="{hexc(colour)}" d="M{p0[0]:.2f},{p0[1]:.2f} '
                     f'A{RING_OUTER},{RING_OUTER} 0 0 1 {p1[0]:.2f},{p1[1]:.2f} '
                     f'L{p2[0]:.2f},{p2[1]:.2f} A{RING_INNER},{RING_INNER} 0 0 0 '
                     f'{p3[0]:.2f},{p3[1]:.2f} Z"/>')
    lines += [f'  <circle cx="32" cy="32" r="13" fill="{hexc(PUPIL)}"/>',
              f'  <circle cx="26.5" cy="26.5" r="4" fill="{hexc(WHITE)}"/>', '</svg>', '']
    return "\n".join(lines)


if __name__ == "__main__":
    import os
    os.chdir(os.path.dirname(os.path.abspath(__file__)))
    with open("talvex.svg", "w") as f:
        f.write(svg())
    for s in SIZES:
        with open(f"talvex-{s}.png", "wb") as f:
            f.write(png(s))
