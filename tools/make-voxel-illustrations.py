#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the SVG sources of the chapter-2 story illustrations: small voxel
forms that match their levels' targets (a pillar, a line of cubes along the
cube's diagonal, three crossing lines), drawn as one white silhouette whose
cube edges are cut out. tools/make-pictures.sh turns them into PNGs.
    python3 tools/make-voxel-illustrations.py"""

import math
import os

SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "story", "source")
SIZE = 512
MARGIN = 48
EDGE = 11  # width of the cut between faces, in picture units

# Seen from the front left and a little above, so that a line along the
# cube's diagonal shows as a chain of cubes meeting at their corners instead of
# collapsing onto one point as in an isometric view.
YAW = math.radians(-30)
PITCH = math.radians(22)
RIGHT = (math.cos(YAW), 0.0, -math.sin(YAW))
UP = (-math.sin(YAW) * math.sin(PITCH), math.cos(PITCH), -math.cos(YAW) * math.sin(PITCH))
TOWARDS_VIEWER = (math.sin(YAW) * math.cos(PITCH), math.sin(PITCH), math.cos(YAW) * math.cos(PITCH))

# The six faces of the unit cube: outward normal and corners in order.
FACES = [
    ((1, 0, 0), [(1, 0, 0), (1, 1, 0), (1, 1, 1), (1, 0, 1)]),
    ((-1, 0, 0), [(0, 0, 0), (0, 0, 1), (0, 1, 1), (0, 1, 0)]),
    ((0, 1, 0), [(0, 1, 0), (0, 1, 1), (1, 1, 1), (1, 1, 0)]),
    ((0, -1, 0), [(0, 0, 0), (1, 0, 0), (1, 0, 1), (0, 0, 1)]),
    ((0, 0, 1), [(0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]),
    ((0, 0, -1), [(0, 0, 0), (0, 1, 0), (1, 1, 0), (1, 0, 0)]),
]


def dot(a, b):
    return sum(x * y for x, y in zip(a, b))


def project(point):
    return dot(point, RIGHT), -dot(point, UP)


def faces_back_to_front(cubes):
    """Visible face polygons (in projected units), farthest cube first."""
    ordered = sorted(cubes, key=lambda c: dot((c[0] + 0.5, c[1] + 0.5, c[2] + 0.5), TOWARDS_VIEWER))
    polygons = []
    for cube in ordered:
        for normal, corners in FACES:
            if dot(normal, TOWARDS_VIEWER) <= 0:
                continue
            polygons.append([project((cube[0] + x, cube[1] + y, cube[2] + z)) for x, y, z in corners])
    return polygons


def svg(cubes, description):
    polygons = faces_back_to_front(cubes)
    xs = [x for polygon in polygons for x, _ in polygon]
    ys = [y for polygon in polygons for _, y in polygon]
    scale = (SIZE - 2 * MARGIN) / max(max(xs) - min(xs), max(ys) - min(ys))
    offset_x = SIZE / 2 - scale * (min(xs) + max(xs)) / 2
    offset_y = SIZE / 2 - scale * (min(ys) + max(ys)) / 2
    faces = []
    for polygon in polygons:
        points = " ".join("%.1f,%.1f" % (offset_x + scale * x, offset_y + scale * y) for x, y in polygon)
        faces.append('      <polygon points="%s"/>' % points)
    return "\n".join([
        '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">' % ((SIZE,) * 4),
        "  <!-- %s Written by tools/make-voxel-illustrations.py. -->" % description,
        "  <defs>",
        '    <mask id="cut" maskUnits="userSpaceOnUse" x="0" y="0" width="%d" height="%d">' % (SIZE, SIZE),
        '      <g fill="#fff" stroke="#000" stroke-width="%d" stroke-linejoin="round">' % EDGE,
        *["  " + face for face in faces],
        "      </g>",
        "    </mask>",
        "  </defs>",
        '  <rect width="%d" height="%d" fill="#fff" mask="url(#cut)"/>' % (SIZE, SIZE),
        "</svg>",
        "",
    ])


FORMS = {
    "story_3d_pilar": ([(0, y, 0) for y in range(7)], "A pillar: one column of cubes standing upright."),
    "story_3d_cube_line": ([(k, k, k) for k in range(5)],
                           "A line of cubes along the cube's diagonal, each touching the next at a corner."),
    "story_3d_cross": (sorted({(k, 2, 2) for k in range(5)} | {(2, k, 2) for k in range(5)}
                              | {(2, 2, k) for k in range(5)}),
                       "Three lines of cubes crossing at their middle cube, one along each axis."),
}

if __name__ == "__main__":
    os.makedirs(SOURCE, exist_ok=True)
    for name, (cubes, description) in FORMS.items():
        with open(os.path.join(SOURCE, name + ".svg"), "w") as f:
            f.write(svg(cubes, description))
