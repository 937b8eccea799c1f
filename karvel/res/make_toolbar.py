#!/usr/bin/env python3
"""Draws the toolbar's button images: one strip per scale (toolbar.png at 19 x 18 pixels a
button, toolbar@2x.png at twice that), buttons in toolbar order. Each image is drawn from a few
shapes in a 19 x 18 grid, anti-aliased by 4 x 4 sampling. Needs nothing but Python.

    make_toolbar.py [output folder]      (default: the toolbar folder beside this script)
"""
import math
import os
import struct
import sys
import zlib

W, H = 19, 18
SAMPLES = 4

INK = (38, 50, 66)
BLUE = (47, 111, 181)
SKY = (156, 195, 234)
GREEN = (52, 150, 72)
RED = (200, 64, 47)
YELLOW = (236, 188, 52)
PAPER = (250, 250, 250)
GREY = (138, 143, 150)
LIGHT = (214, 218, 224)


# Shapes: each is a test of a point in grid units and a bounding box.
def polygon(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]

    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            (xi, yi), (xj, yj) = points[i], points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit

    return inside, (min(xs), min(ys), max(xs), max(ys))


def rect(x0, y0, x1, y1):
    return polygon([(x0, y0), (x1, y0), (x1, y1), (x0, y1)])


def circle(cx, cy, r, inner=0.0):
    return (lambda x, y: inner * inner <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r), (cx - r, cy - r, cx + r, cy + r)


def line(points, width):
    half = width / 2.0
    segments = list(zip(points, points[1:]))

    def near(x, y):
        for (ax, ay), (bx, by) in segments:
            dx, dy = bx - ax, by - ay
            length = dx * dx + dy * dy
            t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length))
            if (x - ax - t * dx) ** 2 + (y - ay - t * dy) ** 2 <= half * half:
                return True
        return False

    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return near, (min(xs) - half, min(ys) - half, max(xs) + half, max(ys) + half)


def outline(x0, y0, x1, y1, width=1.0):
    h = width / 2.0
    return line([(x0 + h, y0 + h), (x1 - h, y0 + h), (x1 - h, y1 - h), (x0 + h, y1 - h), (x0 + h, y0 + h)], width)


def arc(cx, cy, r, start, end, width, steps=24):
    return line([(cx + r * math.cos(math.radians(start + (end - start) * k / steps)),
                  cy - r * math.sin(math.radians(start + (end - start) * k / steps))) for k in range(steps + 1)], width)


def arrow(x, y, direction, size, colour):
    """A filled arrow whose point is at (x, y), pointing 'left', 'right', 'up' or 'down'."""
    s = size
    shapes = {
        'right': [(x, y), (x - s, y - s), (x - s, y - s / 2.2), (x - 2 * s, y - s / 2.2), (x - 2 * s, y + s / 2.2),
                  (x - s, y + s / 2.2), (x - s, y + s)],
    }
    pts = shapes['right']
    if direction == 'left':
        pts = [(2 * x - px, py) for px, py in pts]
    elif direction == 'up':
        pts = [(x + (py - y), y + (x - px)) for px, py in pts]
    elif direction == 'down':
        pts = [(x - (py - y), y - (x - px)) for px, py in pts]
    return [(polygon(pts), INK), (polygon(shrink(pts, 0.8)), colour)]


def shrink(points, by):
    cx = sum(p[0] for p in points) / len(points)
    cy = sum(p[1] for p in points) / len(points)
    out = []
    for px, py in points:
        dx, dy = px - cx, py - cy
        d = math.hypot(dx, dy) or 1.0
        out.append((px - dx / d * by, py - dy / d * by))
    return out


def framed(x0, y0, x1, y1, fill):
    return [(rect(x0, y0, x1, y1), INK), (rect(x0 + 1, y0 + 1, x1 - 1, y1 - 1), fill)]


def window(x0, y0, x1, y1):
    return framed(x0, y0, x1, y1, PAPER) + [(rect(x0 + 1, y0 + 1, x1 - 1, y0 + 3), BLUE)]


def magnifier(sign):
    shapes = [(circle(7.5, 7.5, 5.5), INK), (circle(7.5, 7.5, 4.3), SKY), (line([(11.5, 11.5), (16.5, 16.5)], 2.6), INK)]
    if sign in '+-':
        shapes.append((line([(5.2, 7.5), (9.8, 7.5)], 1.4), INK))
    if sign == '+':
        shapes.append((line([(7.5, 5.2), (7.5, 9.8)], 1.4), INK))
    return shapes


def ramp(x0, y0, x1, y1):
    """A colour-map bar from blue to red, left to right."""
    stops = [(0, 40, 160), (40, 180, 220), (240, 230, 80), (220, 50, 40)]
    n = int(round(x1 - x0)) - 2
    shapes = [(rect(x0, y0, x1, y1), INK)]
    for k in range(n):
        t = k / max(1, n - 1) * (len(stops) - 1)
        i = min(int(t), len(stops) - 2)
        f = t - i
        c = tuple(int(stops[i][j] + (stops[i + 1][j] - stops[i][j]) * f) for j in range(3))
        shapes.append((rect(x0 + 1 + k, y0 + 1, x0 + 2 + k, y1 - 1), c))
    return shapes


def sign_badge(sign):
    shapes = [(circle(14.5, 13.5, 4.0), INK), (circle(14.5, 13.5, 3.0), PAPER),
              (line([(12.6, 13.5), (16.4, 13.5)], 1.4), INK)]
    if sign == '+':
        shapes.append((line([(14.5, 11.6), (14.5, 15.4)], 1.4), INK))
    return shapes


def sensitivity(sign):
    return ramp(1, 2, 17, 9) + sign_badge(sign)


def contrast(sign):
    half = [(9, 1.6), (9, 14.4)] + [(9 - 6.4 * math.sin(math.radians(a)), 8 - 6.4 * math.cos(math.radians(a)))
                                    for a in range(180, 361, 10)]
    return [(circle(9, 8, 7.2), INK), (circle(9, 8, 6.2), PAPER), (polygon(half), INK)] + sign_badge(sign)


def layers(direction):
    shapes = []
    for k, y in enumerate((4, 8, 12)):
        pts = [(1, y + 2.5), (5, y - 1.5), (14, y - 1.5), (10, y + 2.5)]
        shapes += [(polygon(pts), INK), (polygon(shrink(pts, 0.9)), SKY if k != 1 else YELLOW)]
    if direction == 'up':
        shapes += arrow(15.5, 1.0, 'up', 3.2, GREEN)
    else:
        shapes += arrow(15.5, 17.0, 'down', 3.2, GREEN)
    return shapes


def big_arrow(direction):
    points = {'left': (2, 9), 'right': (17, 9), 'up': (9.5, 1.5), 'down': (9.5, 16.5)}
    x, y = points[direction]
    return arrow(x, y, direction, 6.4, GREEN)


def wiggles():
    shapes = framed(1, 1, 18, 17, PAPER)
    for x0 in (5, 9.5, 14):
        pts = [(x0 + 1.8 * math.sin(y * 1.3) * math.exp(-((y - 8) ** 2) / 18), y) for y in [2 + k * 0.5 for k in range(29)]]
        shapes.append((line(pts, 1.1), BLUE))
    return shapes


def hyperbola():
    shapes = framed(1, 1, 18, 17, PAPER)
    pts = [(9.5 + x, 4 + 1.8 * (math.sqrt(4 + x * x) - 2)) for x in [k * 0.25 - 8 for k in range(65)]]
    pts = [(x, y) for x, y in pts if 2 <= x <= 17 and y <= 16]
    shapes.append((line(pts, 1.6), RED))
    shapes.append((circle(9.5, 4, 1.4), INK))
    return shapes


def folder():
    back = [(1, 4), (1, 15), (15, 15), (15, 5), (8, 5), (6.5, 3), (2, 3)]
    front = [(1, 15), (4, 7.5), (18, 7.5), (15, 15)]
    return [(polygon(back), INK), (polygon(shrink(back, 0.9)), (200, 150, 40)), (polygon(front), INK),
            (polygon(shrink(front, 0.9)), YELLOW)]


def floppy():
    body = [(1.5, 1.5), (15, 1.5), (17.5, 4), (17.5, 16.5), (1.5, 16.5)]
    return [(polygon(body), INK), (polygon(shrink(body, 1.0)), BLUE), (rect(4.5, 2.5, 14, 7.5), PAPER),
            (rect(11, 3.2, 13, 6.8), INK), (rect(4, 10, 15, 16.5), INK), (rect(5, 11, 14, 15.5), LIGHT)]


def picture(x0, y0, x1, y1):
    return framed(x0, y0, x1, y1, SKY) + [(polygon([(x0 + 1, y1 - 1), (x0 + 4.5, y0 + 4), (x0 + 7, y1 - 3),
                                                    (x1 - 3, y0 + 5), (x1 - 1, y1 - 1)]), GREEN),
                                          (circle(x1 - 3.2, y0 + 3, 1.2), YELLOW)]


def copy_image():
    return framed(1, 1, 12, 12, PAPER) + picture(6, 5, 18, 17)


def printer():
    return [(rect(4.5, 1, 14.5, 8), INK), (rect(5.5, 2, 13.5, 8), PAPER), (rect(1, 6.5, 18, 14), INK),
            (rect(2, 7.5, 17, 13), GREY), (circle(15, 9.5, 0.8), GREEN), (rect(4.5, 11, 14.5, 17.5), INK),
            (rect(5.5, 12, 13.5, 16.5), PAPER), (line([(7, 14.2), (12, 14.2)], 0.8), GREY)]


def sliders():
    shapes = []
    for y, knob in ((4, 12), (9, 6), (14, 10)):
        shapes += [(line([(2, y), (17, y)], 1.2), INK), (rect(knob - 1.6, y - 2.4, knob + 1.6, y + 2.4), INK),
                   (rect(knob - 0.8, y - 1.6, knob + 0.8, y + 1.6), SKY)]
    return shapes


def survey_lines():
    shapes = framed(1, 1, 18, 17, (200, 228, 190))
    for x in (4.5, 8, 11.5, 15):
        shapes.append((line([(x, 2.5), (x, 15.5)], 1.1), RED))
    shapes.append((line([(2.5, 9), (16.5, 9)], 1.1), BLUE))
    return shapes


def scale_grid():
    shapes = framed(1, 1, 18, 17, PAPER)
    for k in (5.5, 9.5, 13.5):
        for d in range(2, 17, 2):
            shapes.append((rect(k - 0.5, d, k + 0.5, d + 1), GREY))
            shapes.append((rect(d, k - 0.5, d + 1, k + 0.5), GREY))
    shapes += [(line([(1.5, 16.5), (1.5, 1.5)], 1.0), INK)]
    return shapes


def legend():
    stops = [(220, 50, 40), (240, 230, 80), (40, 180, 220), (0, 40, 160)]
    shapes = framed(1, 1, 18, 17, PAPER) + [(rect(3, 3, 7, 15), INK)]
    for k in range(10):
        t = k / 9 * 3
        i = min(int(t), 2)
        f = t - i
        c = tuple(int(stops[i][j] + (stops[i + 1][j] - stops[i][j]) * f) for j in range(3))
        shapes.append((rect(4, 4 + k, 6, 5 + k), c))
    for y in (5, 9, 13):
        shapes.append((line([(9, y), (15.5, y)], 1.2), INK))
    return shapes


def fiducials():
    return [(line([(2, 15.5), (17, 15.5)], 1.2), INK), (line([(6, 15.5), (6, 2)], 1.2), INK),
            (polygon([(6.5, 2), (15, 4.5), (6.5, 7.5)]), RED), (line([(11.5, 13), (11.5, 15.5)], 1.0), INK),
            (line([(15.5, 13), (15.5, 15.5)], 1.0), INK), (line([(2.5, 13), (2.5, 15.5)], 1.0), INK)]


def select_area():
    shapes = []
    for x0, y0, x1, y1 in ((1, 1, 17, 2), (1, 1, 2, 13), (16, 1, 17, 9), (1, 12, 9, 13)):
        for k in range(int(x0), int(max(x1, x0 + 1))):
            for j in range(int(y0), int(max(y1, y0 + 1))):
                if (k + j) % 3 != 2:
                    shapes.append((rect(k, j, k + 1, j + 1), INK))
    mag = [(circle(11, 11, 4.2), INK), (circle(11, 11, 3.1), SKY), (line([(14, 14), (17.5, 17.2)], 2.4), INK)]
    return shapes + mag


def fit_window():
    shapes = framed(3, 3, 16, 15, PAPER)
    for x, y, dx, dy in ((1, 1, 1, 1), (18, 1, -1, 1), (1, 17, 1, -1), (18, 17, -1, -1)):
        shapes.append((polygon([(x, y), (x + 5 * dx, y), (x, y + 5 * dy)]), BLUE))
        shapes.append((line([(x + 1 * dx, y + 1 * dy), (x + 5.5 * dx, y + 5 * dy)], 1.4), BLUE))
    return shapes


def pan():
    shapes = [(line([(9.5, 3), (9.5, 15)], 2.0), INK), (line([(3, 9), (16, 9)], 2.0), INK)]
    for d, x, y in (('up', 9.5, 0.8), ('down', 9.5, 17.2), ('left', 1, 9), ('right', 18, 9)):
        shapes += arrow(x, y, d, 3.0, BLUE)
    return shapes


def tile(stacked):
    if stacked:
        return window(1, 1, 18, 9) + window(1, 9, 18, 17)
    return window(1, 1, 10, 17) + window(9, 1, 18, 17)


def ruler():
    body = [(1, 12), (12, 1), (18, 7), (7, 18)]
    shapes = [(polygon(body), INK), (polygon(shrink(body, 1.0)), YELLOW)]
    for k in range(1, 7):
        x, y = 1 + k * 1.6, 12 - k * 1.6
        length = 2.6 if k % 2 == 0 else 1.6
        shapes.append((line([(x + 0.3, y + 0.3), (x + 0.3 + length * 0.7, y + 0.3 + length * 0.7)], 0.8), INK))
    return shapes


def help_mark():
    return [(circle(9.5, 9, 8), INK), (circle(9.5, 9, 7), BLUE), (arc(9.5, 6.8, 2.6, 160, -60, 2.0), PAPER),
            (line([(10.8, 9.0), (9.5, 10.6), (9.5, 11.6)], 2.0), PAPER), (circle(9.5, 14.2, 1.2), PAPER)]


BUTTONS = [
    (57601, folder()),
    (32791, wiggles()),
    (32792, hyperbola()),
    (32849, floppy()),
    (32837, copy_image()),
    (32840, printer()),
    (32771, sliders()),
    (32782, sensitivity('-')),
    (32781, sensitivity('+')),
    (32785, contrast('-')),
    (32784, contrast('+')),
    (32788, survey_lines()),
    (32790, scale_grid()),
    (32856, legend()),
    (32892, fiducials()),
    (32774, magnifier('-')),
    (32775, magnifier('+')),
    (32776, select_area()),
    (32773, fit_window()),
    (32777, pan()),
    (32850, layers('up')),
    (32797, layers('down')),
    (32845, big_arrow('left')),
    (32846, big_arrow('right')),
    (32843, big_arrow('up')),
    (32844, big_arrow('down')),
    (57651, tile(True)),
    (57652, tile(False)),
    (32863, ruler()),
    (57667, help_mark()),
]


def render(shapes, scale):
    w, h = W * scale, H * scale
    pixels = [[(0.0, 0.0, 0.0, 0.0) for _ in range(w)] for _ in range(h)]  # premultiplied
    step = 1.0 / (scale * SAMPLES)
    for (inside, (x0, y0, x1, y1)), colour in shapes:
        for py in range(max(0, int(y0 * scale) - 1), min(h, int(math.ceil(y1 * scale)) + 1)):
            for px in range(max(0, int(x0 * scale) - 1), min(w, int(math.ceil(x1 * scale)) + 1)):
                hits = 0
                for sy in range(SAMPLES):
                    for sx in range(SAMPLES):
                        if inside((px * SAMPLES + sx + 0.5) * step, (py * SAMPLES + sy + 0.5) * step):
                            hits += 1
                if hits == 0:
                    continue
                a = hits / (SAMPLES * SAMPLES)
                r, g, b, old = pixels[py][px]
                pixels[py][px] = (colour[0] * a + r * (1 - a), colour[1] * a + g * (1 - a),
                                  colour[2] * a + b * (1 - a), a + old * (1 - a))
    return pixels


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for r, g, b, a in row:
            if a <= 0:
                raw += bytes(4)
                continue
            raw += bytes((min(255, round(r / a)), min(255, round(g / a)), min(255, round(b / a)), round(a * 255)))

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, 'wb') as out:
        out.write(b'\x89PNG\r\n\x1a\n')
        out.write(chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 6, 0, 0, 0)))
        out.write(chunk(b'IDAT', zlib.compress(bytes(raw), 9)))
        out.write(chunk(b'IEND', b''))


def main():
    folder_out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), 'toolbar')
    os.makedirs(folder_out, exist_ok=True)
    for scale, name in ((1, 'toolbar.png'), (2, 'toolbar@2x.png')):
        strip = [[] for _ in range(H * scale)]
        for _, shapes in BUTTONS:
            image = render(shapes, scale)
            for y in range(H * scale):
                strip[y] += image[y]
        write_png(os.path.join(folder_out, name), strip)


if __name__ == '__main__':
    main()
