#!/usr/bin/env python3
"""Draws the program's icons at 32 x 32 pixels, anti-aliased by 4 x 4 sampling:
icon 128 (program.png), a radargram with a pipe's hyperbola, and icon 143 (slice.png), a plan
map slice of coloured cells. Needs nothing but Python (the PNG writer of make_toolbar.py).

    make_icons.py [output folder]      (default: the icons folder beside this script)
"""
import math
import os
import sys

from make_toolbar import write_png

SIZE = 32
SAMPLES = 4


def render(colour_at):
    """Rows of premultiplied (r, g, b, a) from colour_at(x, y) -> (r, g, b) or None."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            r = g = b = a = 0.0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = colour_at(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if colour:
                        r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
            n = SAMPLES * SAMPLES
            row.append((r / n, g / n, b / n, a / n))
        rows.append(row)
    return rows


def inside_rounded(x, y, margin=1.5, radius=5.0):
    lo, hi = margin, SIZE - margin
    cx = min(max(x, lo + radius), hi - radius)
    cy = min(max(y, lo + radius), hi - radius)
    return lo <= x <= hi and lo <= y <= hi and math.hypot(x - cx, y - cy) <= radius


def radargram(x, y):
    if not inside_rounded(x, y):
        return None
    # The pipe's hyperbola, its apex a third of the way down.
    depth = 11 + math.sqrt(36 + (x - 16) ** 2) - 6
    if abs(y - depth) < 1.4:
        return (255, 214, 64)
    if abs(y - depth - 3.2) < 0.8:
        return (120, 170, 230)
    # Layers: light and dark bands that fade with depth.
    band = 0.5 + 0.5 * math.sin(y * 1.6)
    shade = 30 + 60 * band * (1 - y / SIZE)
    return (shade * 0.5, shade * 0.7, 60 + shade)


def jet(t):
    def channel(c):
        return max(0.0, min(1.0, 1.5 - abs(4 * t - c)))
    return (255 * channel(3), 255 * channel(2), 255 * channel(1))


def slice_map(x, y):
    if not inside_rounded(x, y, 1.5, 3.0):
        return None
    if x < 3.5 or x > SIZE - 3.5 or y < 3.5 or y > SIZE - 3.5:
        return (40, 50, 66)
    # Cells of 5 x 5 pixels, warm where a reflector lies under the map's middle.
    cx, cy = (x - 3.5) // 5, (y - 3.5) // 5
    t = math.exp(-((cx - 2.5) ** 2 + (cy - 1.8) ** 2) / 4.0) * 0.9 + 0.05 * ((cx + cy) % 2)
    return jet(t)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), 'icons')
    os.makedirs(folder, exist_ok=True)
    write_png(os.path.join(folder, 'program.png'), render(radargram))
    write_png(os.path.join(folder, 'slice.png'), render(slice_map))


if __name__ == '__main__':
    main()
