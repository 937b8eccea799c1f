#!/usr/bin/env python3
"""Writes the shipped colour maps (COLMAP/*.cmp) from their formulas.

Each file is a description line, then one colour per line: red, green and blue from 0 to 1,
lowest values first. Run from this folder after changing a formula.
"""
import math
import os

SIZE = 64


def ramp(m):
    return [i / (m - 1) for i in range(m)]


def gray(m):
    return [(v, v, v) for v in ramp(m)]


def jet(m):
    n = math.ceil(m / 4)
    u = [i / n for i in range(1, n + 1)] + [1.0] * (n - 1) + [i / n for i in range(n, 0, -1)]
    g0 = math.ceil(n / 2) - (1 if m % 4 == 1 else 0)
    colours = [[0.0, 0.0, 0.0] for _ in range(m)]
    for k, value in enumerate(u):
        g = g0 + k
        for channel, index in ((0, g + n), (1, g), (2, g - n)):
            if 0 <= index < m:
                colours[index][channel] = value
    return [tuple(c) for c in colours]


def hot(m):
    n = int(3 * m / 8)
    r = [i / n for i in range(1, n + 1)] + [1.0] * (m - n)
    g = [0.0] * n + [i / n for i in range(1, n + 1)] + [1.0] * (m - 2 * n)
    b = [0.0] * (2 * n) + [i / (m - 2 * n) for i in range(1, m - 2 * n + 1)]
    return list(zip(r, g, b))


def bone(m):
    # Grey tinted blue towards the light end: the hot map with its channels reversed.
    return [tuple((7 * v + h) / 8 for h in reversed(warm)) for v, warm in zip(ramp(m), hot(m))]


def cool(m):
    return [(v, 1 - v, 1.0) for v in ramp(m)]


def copper(m):
    return [(min(1.0, 1.25 * v), 0.7812 * v, 0.4975 * v) for v in ramp(m)]


def seismic(m):
    # Two-sided: dark blue, blue, white at zero, red, dark red.
    anchors = [(0.0, (0.0, 0.0, 0.3)), (0.25, (0.0, 0.0, 1.0)), (0.5, (1.0, 1.0, 1.0)),
               (0.75, (1.0, 0.0, 0.0)), (1.0, (0.5, 0.0, 0.0))]
    colours = []
    for v in ramp(m):
        for (x0, c0), (x1, c1) in zip(anchors, anchors[1:]):
            if v <= x1:
                f = (v - x0) / (x1 - x0)
                colours.append(tuple(a + (b - a) * f for a, b in zip(c0, c1)))
                break
    return colours


MAPS = {
    "jet.cmp": ("Jet: dark blue, blue, cyan, yellow, red, dark red", jet),
    "bone.cmp": ("Bone: black to white through blue-grey", bone),
    "gray.cmp": ("Gray: black to white", gray),
    "hot.cmp": ("Hot: black, red, yellow, white", hot),
    "cool.cmp": ("Cool: cyan to magenta", cool),
    "copper.cmp": ("Copper: black to light copper", copper),
    "seismic.cmp": ("Seismic: dark blue, blue, white, red, dark red", seismic),
}


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "COLMAP")
    os.makedirs(folder, exist_ok=True)
    for name, (description, formula) in MAPS.items():
        with open(os.path.join(folder, name), "w", newline="\n") as out:
            out.write(f"{description} ({SIZE} colours)\n")
            for colour in formula(SIZE):
                out.write(",".join(f"{c:.6f}" for c in colour) + "\n")


if __name__ == "__main__":
    main()
