#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the silhouettes the point-cloud swarm gathers into: white shapes on
transparent ground, 128 × 128 RGBA PNGs in assets/swarm/, and the grid the
reward screen's swarm first forms over the solved picture, assets/story/
grid_mask.png. Only the alpha channel matters to the swarm. Standard library
only, so that the pictures can be remade anywhere:
python3 tools/make-swarm-shapes.py"""

import math
import os
import struct
import zlib

SIZE = 128
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
OUT = os.path.join(ASSETS, "swarm")
STORY_OUT = os.path.join(ASSETS, "story")


def near_segment(px, py, ax, ay, bx, by, width):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy)) <= width


def cube(x, y):
    # An isometric cube drawn as its nine visible edges.
    c, r = SIZE / 2, SIZE * 0.42
    corners = [(c + r * math.cos(math.radians(a)), c - r * math.sin(math.radians(a)))
               for a in (90, 30, -30, -90, -150, 150)]
    edges = [(corners[i], corners[(i + 1) % 6]) for i in range(6)]
    edges += [((c, c), corners[i]) for i in (1, 3, 5)]
    return any(near_segment(x, y, a[0], a[1], b[0], b[1], 3.5) for a, b in edges)


def spiral(x, y):
    # An Archimedean spiral of three turns: on the curve when the radius
    # matches one of the turns passing through this angle.
    dx, dy = x - SIZE / 2, y - SIZE / 2
    radius = math.hypot(dx, dy)
    angle = math.atan2(dy, dx) % (2 * math.pi)
    step = SIZE * 0.42 / 3
    for turn in range(3):
        if abs(radius - step * (turn + angle / (2 * math.pi))) <= 3.5:
            return True
    return False


def grid(x, y):
    # Three by three filled cells with gaps.
    cell, gap, margin = 32, 8, 12
    for row in range(3):
        for column in range(3):
            left, top = margin + column * (cell + gap), margin + row * (cell + gap)
            if left <= x < left + cell and top <= y < top + cell:
                return True
    return False


def grid_mask(x, y):
    # The 16 x 16 cells of a flat picture, each a square with a gap around
    # it, filling the image as the picture fills its card.
    pitch = SIZE / 16
    gap = 1.5
    return (x % pitch) >= gap / 2 and (x % pitch) < pitch - gap / 2 \
        and (y % pitch) >= gap / 2 and (y % pitch) < pitch - gap / 2


def write_png(path, inside):
    rows = bytearray()
    for y in range(SIZE):
        rows.append(0)  # no filter
        for x in range(SIZE):
            rows += b"\xff\xff\xff\xff" if inside(x + 0.5, y + 0.5) else b"\x00\x00\x00\x00"

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(rows), 9))
                + chunk(b"IEND", b""))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for name, inside in (("cube", cube), ("spiral", spiral), ("grid", grid)):
        write_png(os.path.join(OUT, name + ".png"), inside)
    os.makedirs(STORY_OUT, exist_ok=True)
    write_png(os.path.join(STORY_OUT, "grid_mask.png"), grid_mask)
