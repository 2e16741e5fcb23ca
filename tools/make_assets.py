#!/usr/bin/env python3
"""Draws every picture, the icon and the chime that Quillstone ships.

Run from the repository root:

    python3 tools/make_assets.py

It writes thirteen BMP pictures, icon.bin, icon-group.bin, quillstone.ico and
everyman.wav into assets/, and a contact sheet of all pictures to
docs/contact-sheet.png.

Only the Python standard library is used, and all variation comes from a
seeded generator, so two runs produce byte-identical files.  Text is drawn
with the small pixel font defined below rather than any system font, so the
output does not depend on what happens to be installed.
"""

import math
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ASSETS = os.path.join(ROOT, "assets")
DOCS = os.path.join(ROOT, "docs")


# ---------------------------------------------------------------------------
# Small helpers


class Rng:
    """xorshift32; Python's own random module could change between releases."""

    def __init__(self, seed):
        self.s = (seed & 0xFFFFFFFF) or 1

    def next(self):
        x = self.s
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.s = x
        return x

    def random(self):
        return self.next() / 4294967296.0

    def uniform(self, a, b):
        return a + (b - a) * self.random()

    def randint(self, a, b):
        return a + self.next() % (b - a + 1)


def mix(c1, c2, t):
    return (c1[0] + (c2[0] - c1[0]) * t,
            c1[1] + (c2[1] - c1[1]) * t,
            c1[2] + (c2[2] - c1[2]) * t)


def ramp(stops, t):
    """Colour at t along a list of (position, colour) stops."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
        if t <= t1:
            return mix(c0, c1, (t - t0) / (t1 - t0) if t1 > t0 else 1.0)
    return stops[-1][1]


def vgrad(y0, y1, stops):
    def paint(x, y):
        return ramp(stops, (y - y0) / (y1 - y0))
    return paint


def hgrad(x0, x1, stops):
    def paint(x, y):
        return ramp(stops, (x - x0) / (x1 - x0))
    return paint


def lgrad(x0, y0, x1, y1, stops):
    dx, dy = x1 - x0, y1 - y0
    d2 = dx * dx + dy * dy

    def paint(x, y):
        return ramp(stops, ((x - x0) * dx + (y - y0) * dy) / d2)
    return paint


def radial(cx, cy, r, stops):
    def paint(x, y):
        return ramp(stops, math.hypot(x - cx, y - cy) / r)
    return paint


# ---------------------------------------------------------------------------
# Shapes as point lists, filled by Canvas.polygon


def ellipse_pts(cx, cy, rx, ry, rot=0.0, n=None):
    if n is None:
        n = max(16, int(2 * math.pi * max(rx, ry) / 1.2))
    cr, sr = math.cos(rot), math.sin(rot)
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * cr - y * sr, cy + x * sr + y * cr))
    return pts


def rrect_pts(x0, y0, x1, y1, r):
    r = min(r, (x1 - x0) / 2, (y1 - y0) / 2)
    pts = []
    corners = [(x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0),
               (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)]
    for cx, cy, start in corners:
        for k in range(7):
            a = math.radians(start + 15 * k)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def capsule_pts(x0, y0, x1, y1, w0, w1=None):
    """A stroke from (x0,y0) to (x1,y1) with round ends; widths may taper."""
    if w1 is None:
        w1 = w0
    dx, dy = x1 - x0, y1 - y0
    ang = math.atan2(dy, dx)
    pts = []
    for k in range(9):
        a = ang - math.pi / 2 - math.pi * k / 8
        pts.append((x0 + w0 / 2 * math.cos(a), y0 + w0 / 2 * math.sin(a)))
    for k in range(9):
        a = ang + math.pi / 2 - math.pi * k / 8
        pts.append((x1 + w1 / 2 * math.cos(a), y1 + w1 / 2 * math.sin(a)))
    return pts


def quad_pts(x0, y0, x1, y1, w):
    """A stroke with square ends, for crisp bars and shafts."""
    dx, dy = x1 - x0, y1 - y0
    d = math.hypot(dx, dy) or 1.0
    px, py = -dy / d * w / 2, dx / d * w / 2
    return [(x0 + px, y0 + py), (x1 + px, y1 + py), (x1 - px, y1 - py), (x0 - px, y0 - py)]


def star_pts(cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + math.pi * i / points
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_pts(cx, cy, s, n=120):
    pts = []
    for i in range(n):
        t = 2 * math.pi * i / n
        x = 16 * math.sin(t) ** 3
        y = 13 * math.cos(t) - 5 * math.cos(2 * t) - 2 * math.cos(3 * t) - math.cos(4 * t)
        pts.append((cx + x * s, cy - y * s))
    return pts


def leaf_pts(cx, cy, length, width, ang, n=10):
    """A pointed leaf (two circular arcs) centred on (cx, cy)."""
    ca, sa = math.cos(ang), math.sin(ang)
    pts = []
    for side in (1, -1):
        for i in range(n + 1):
            t = i / n if side == 1 else 1 - i / n
            x = (t - 0.5) * length
            y = side * width / 2 * math.sin(math.pi * t)
            pts.append((cx + x * ca - y * sa, cy + x * sa + y * ca))
    return pts


# ---------------------------------------------------------------------------
# Canvas with an anti-aliasing polygon rasteriser


class Canvas:
    SUB = 4  # sub-scanlines per pixel row; horizontal coverage is exact

    def __init__(self, w, h, bg=(0, 0, 0), track_alpha=False):
        self.w, self.h = w, h
        self.px = [float(c) for _ in range(w * h) for c in bg]
        self.alpha = [0.0] * (w * h) if track_alpha else None
        self.clip = (0, 0, w, h)

    def set_clip(self, rect=None):
        if rect is None:
            self.clip = (0, 0, self.w, self.h)
        else:
            x0, y0, x1, y1 = rect
            self.clip = (max(0, x0), max(0, y0), min(self.w, x1), min(self.h, y1))

    def blend(self, x, y, color, a):
        if a <= 0.0:
            return
        cx0, cy0, cx1, cy1 = self.clip
        if not (cx0 <= x < cx1 and cy0 <= y < cy1):
            return
        if a > 1.0:
            a = 1.0
        j = y * self.w + x
        i = j * 3
        p = self.px
        p[i] += (color[0] - p[i]) * a
        p[i + 1] += (color[1] - p[i + 1]) * a
        p[i + 2] += (color[2] - p[i + 2]) * a
        if self.alpha is not None:
            self.alpha[j] += (1.0 - self.alpha[j]) * a

    def get(self, x, y):
        i = (y * self.w + x) * 3
        return (self.px[i], self.px[i + 1], self.px[i + 2])

    def rect(self, x0, y0, x1, y1, paint, alpha=1.0):
        """Pixel-aligned fill of [x0,x1) x [y0,y1)."""
        cx0, cy0, cx1, cy1 = self.clip
        for y in range(max(cy0, int(y0)), min(cy1, int(y1))):
            for x in range(max(cx0, int(x0)), min(cx1, int(x1))):
                c = paint(x + 0.5, y + 0.5) if callable(paint) else paint
                self.blend(x, y, c, alpha)

    def fill(self, paint):
        self.rect(0, 0, self.w, self.h, paint)

    def coverage(self, contours, rule="evenodd"):
        """Yields (y, cov, lo, hi): per-row fractional coverage of a polygon."""
        S = self.SUB
        edges = []
        for c in contours:
            n = len(c)
            for k in range(n):
                x0, y0 = c[k]
                x1, y1 = c[(k + 1) % n]
                if y0 == y1:
                    continue
                d = 1
                if y0 > y1:
                    x0, y0, x1, y1 = x1, y1, x0, y0
                    d = -1
                edges.append((y0, y1, x0, (x1 - x0) / (y1 - y0), d))
        if not edges:
            return
        cx0, cy0, cx1, cy1 = self.clip
        ymin = max(cy0, int(math.floor(min(e[0] for e in edges))))
        ymax = min(cy1 - 1, int(math.floor(max(e[1] for e in edges))))
        if ymax < ymin:
            return
        rows = [[] for _ in range(ymax - ymin + 1)]
        for e in edges:
            a = max(ymin, int(math.floor(e[0])))
            b = min(ymax, int(math.floor(e[1])))
            for r in range(a, b + 1):
                rows[r - ymin].append(e)
        inc = 1.0 / S
        for y in range(ymin, ymax + 1):
            re = rows[y - ymin]
            if len(re) < 2:
                continue
            cov = {}
            for k in range(S):
                sy = y + (k + 0.5) / S
                xs = [(e[2] + (sy - e[0]) * e[3], e[4]) for e in re if e[0] <= sy < e[1]]
                if len(xs) < 2:
                    continue
                xs.sort()
                spans = []
                if rule == "evenodd":
                    for i in range(0, len(xs) - 1, 2):
                        spans.append((xs[i][0], xs[i + 1][0]))
                else:
                    wnd = 0
                    start = 0.0
                    for x, d in xs:
                        prev = wnd
                        wnd += d
                        if prev == 0 and wnd != 0:
                            start = x
                        elif prev != 0 and wnd == 0:
                            spans.append((start, x))
                for xa, xb in spans:
                    xa = max(xa, cx0)
                    xb = min(xb, cx1)
                    if xb <= xa:
                        continue
                    ia, ib = int(xa), int(xb)
                    if ia == ib:
                        cov[ia] = cov.get(ia, 0.0) + (xb - xa) * inc
                    else:
                        cov[ia] = cov.get(ia, 0.0) + (ia + 1 - xa) * inc
                        for i in range(ia + 1, ib):
                            cov[i] = cov.get(i, 0.0) + inc
                        if ib < cx1 and xb > ib:
                            cov[ib] = cov.get(ib, 0.0) + (xb - ib) * inc
            if cov:
                yield y, cov

    def polygon(self, contours, paint, alpha=1.0, rule="evenodd"):
        if contours and isinstance(contours[0][0], (int, float)):
            contours = [contours]
        use_fn = callable(paint)
        for y, cov in self.coverage(contours, rule):
            for x, c in cov.items():
                col = paint(x + 0.5, y + 0.5) if use_fn else paint
                self.blend(x, y, col, min(1.0, c) * alpha)

    def ellipse(self, cx, cy, rx, ry, paint, alpha=1.0, rot=0.0):
        self.polygon(ellipse_pts(cx, cy, rx, ry, rot), paint, alpha)

    def circle(self, cx, cy, r, paint, alpha=1.0):
        self.polygon(ellipse_pts(cx, cy, r, r), paint, alpha)

    def ring(self, cx, cy, r_out, r_in, paint, alpha=1.0):
        self.polygon([ellipse_pts(cx, cy, r_out, r_out), ellipse_pts(cx, cy, r_in, r_in)],
                     paint, alpha)

    def line(self, x0, y0, x1, y1, w, paint, alpha=1.0, w1=None):
        self.polygon(capsule_pts(x0, y0, x1, y1, w, w1), paint, alpha)

    def polyline(self, pts, w, paint, alpha=1.0):
        """Strokes a path as one outline so overlapping joints do not darken."""
        left, right = [], []
        n = len(pts)
        for i, (x, y) in enumerate(pts):
            xa, ya = pts[max(0, i - 1)]
            xb, yb = pts[min(n - 1, i + 1)]
            dx, dy = xb - xa, yb - ya
            d = math.hypot(dx, dy) or 1.0
            ww = w(i / (n - 1)) if callable(w) else w
            nx, ny = -dy / d * ww / 2, dx / d * ww / 2
            left.append((x + nx, y + ny))
            right.append((x - nx, y - ny))
        self.polygon(left + right[::-1], paint, alpha, rule="nonzero")

    def glow(self, cx, cy, r, color, strength=0.5, squash=1.0):
        """Soft light falling off with the square of distance; squash < 1 widens it."""
        cx0, cy0, cx1, cy1 = self.clip
        ry = r * squash
        for y in range(max(cy0, int(cy - ry)), min(cy1, int(cy + ry) + 1)):
            for x in range(max(cx0, int(cx - r)), min(cx1, int(cx + r) + 1)):
                d = math.hypot((x + 0.5 - cx) / r, (y + 0.5 - cy) / ry)
                if d < 1.0:
                    self.blend(x, y, color, strength * (1.0 - d) ** 2)

    def grain(self, x0, y0, x1, y1, rng, amount, dark, light):
        """Fine grain, so flat areas such as parchment or stone do not look plastic."""
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                v = rng.random()
                if v < 0.5:
                    self.blend(x, y, dark, amount * (0.5 - v))
                else:
                    self.blend(x, y, light, amount * (v - 0.5))

    def sparkle(self, cx, cy, r, color, alpha=1.0):
        self.polygon(star_pts(cx, cy, r, r * 0.22, 4, 0.0), color, alpha)
        self.glow(cx, cy, r * 1.3, color, 0.35 * alpha)


# ---------------------------------------------------------------------------
# Pixel font: 5x7 capitals, lower case with two descender rows below.

GLYPHS = {
    "A": ".###.|#...#|#...#|#####|#...#|#...#|#...#",
    "B": "####.|#...#|#...#|####.|#...#|#...#|####.",
    "C": ".###.|#...#|#....|#....|#....|#...#|.###.",
    "D": "####.|#...#|#...#|#...#|#...#|#...#|####.",
    "E": "#####|#....|#....|####.|#....|#....|#####",
    "F": "#####|#....|#....|####.|#....|#....|#....",
    "G": ".###.|#...#|#....|#.###|#...#|#...#|.####",
    "H": "#...#|#...#|#...#|#####|#...#|#...#|#...#",
    "I": "###|.#.|.#.|.#.|.#.|.#.|###",
    "J": "..###|...#.|...#.|...#.|...#.|#..#.|.##..",
    "K": "#...#|#..#.|#.#..|##...|#.#..|#..#.|#...#",
    "L": "#....|#....|#....|#....|#....|#....|#####",
    "M": "#...#|##.##|#.#.#|#.#.#|#...#|#...#|#...#",
    "N": "#...#|#...#|##..#|#.#.#|#..##|#...#|#...#",
    "O": ".###.|#...#|#...#|#...#|#...#|#...#|.###.",
    "P": "####.|#...#|#...#|####.|#....|#....|#....",
    "Q": ".###.|#...#|#...#|#...#|#...#|#...#|.###.|...##",
    "R": "####.|#...#|#...#|####.|#.#..|#..#.|#...#",
    "S": ".####|#....|#....|.###.|....#|....#|####.",
    "T": "#####|..#..|..#..|..#..|..#..|..#..|..#..",
    "U": "#...#|#...#|#...#|#...#|#...#|#...#|.###.",
    "V": "#...#|#...#|#...#|#...#|#...#|.#.#.|..#..",
    "W": "#...#|#...#|#...#|#.#.#|#.#.#|#.#.#|.#.#.",
    "X": "#...#|#...#|.#.#.|..#..|.#.#.|#...#|#...#",
    "Y": "#...#|#...#|.#.#.|..#..|..#..|..#..|..#..",
    "Z": "#####|....#|...#.|..#..|.#...|#....|#####",
    "a": ".....|.....|.###.|....#|.####|#...#|.####",
    "b": "#....|#....|#.##.|##..#|#...#|#...#|####.",
    "c": ".....|.....|.###.|#....|#....|#...#|.###.",
    "d": "....#|....#|.##.#|#..##|#...#|#...#|.####",
    "e": ".....|.....|.###.|#...#|#####|#....|.###.",
    "f": "..##.|.#..#|.#...|###..|.#...|.#...|.#...",
    "g": ".....|.....|.####|#...#|#...#|#...#|.####|....#|.###.",
    "h": "#....|#....|#.##.|##..#|#...#|#...#|#...#",
    "i": ".#.|...|##.|.#.|.#.|.#.|###",
    "j": "...#|....|..##|...#|...#|...#|...#|#..#|.##.",
    "k": "#...|#...|#..#|#.#.|##..|#.#.|#..#",
    "l": "##.|.#.|.#.|.#.|.#.|.#.|###",
    "m": ".....|.....|##.#.|#.#.#|#.#.#|#...#|#...#",
    "n": ".....|.....|#.##.|##..#|#...#|#...#|#...#",
    "o": ".....|.....|.###.|#...#|#...#|#...#|.###.",
    "p": ".....|.....|####.|#...#|#...#|#...#|####.|#....|#....",
    "q": ".....|.....|.####|#...#|#...#|#...#|.####|....#|....#",
    "r": ".....|.....|#.##.|##..#|#....|#....|#....",
    "s": ".....|.....|.####|#....|.###.|....#|####.",
    "t": ".#..|.#..|####|.#..|.#..|.#..|..##",
    "u": ".....|.....|#...#|#...#|#...#|#..##|.##.#",
    "v": ".....|.....|#...#|#...#|#...#|.#.#.|..#..",
    "w": ".....|.....|#...#|#...#|#.#.#|#.#.#|.#.#.",
    "x": ".....|.....|#...#|.#.#.|..#..|.#.#.|#...#",
    "y": ".....|.....|#...#|#...#|#...#|#...#|.####|....#|.###.",
    "z": ".....|.....|#####|...#.|..#..|.#...|#####",
    "0": ".###.|#...#|#..##|#.#.#|##..#|#...#|.###.",
    "1": "..#..|.##..|..#..|..#..|..#..|..#..|.###.",
    "2": ".###.|#...#|....#|...#.|..#..|.#...|#####",
    "3": "#####|...#.|..#..|...#.|....#|#...#|.###.",
    "4": "...#.|..##.|.#.#.|#..#.|#####|...#.|...#.",
    "5": "#####|#....|####.|....#|....#|#...#|.###.",
    "6": "..##.|.#...|#....|####.|#...#|#...#|.###.",
    "7": "#####|....#|...#.|..#..|.#...|.#...|.#...",
    "8": ".###.|#...#|#...#|.###.|#...#|#...#|.###.",
    "9": ".###.|#...#|#...#|.####|....#|...#.|.##..",
    " ": "...|...|...|...|...|...|...",
    ".": "..|..|..|..|..|##|##",
    ",": "..|..|..|..|..|##|##|.#|#.",
    "'": "#|#|.|.|.|.|.",
    '"': "#.#|#.#|...|...|...|...|...",
    "!": "#|#|#|#|#|.|#",
    "?": ".###.|#...#|....#|...#.|..#..|.....|..#..",
    "-": "....|....|....|####|....|....|....",
    ":": "..|##|##|..|##|##|..",
    "/": "....#|...#.|...#.|..#..|.#...|.#...|#....",
    "(": "..#|.#.|#..|#..|#..|.#.|..#",
    ")": "#..|.#.|..#|..#|..#|.#.|#..",
}
FONT_ROWS = 9  # seven rows of capitals plus two for descenders
CAP = 7


def glyph(ch):
    rows = GLYPHS.get(ch, GLYPHS["?"]).split("|")
    rows += ["." * len(rows[0])] * (FONT_ROWS - len(rows))
    return rows


def text_cols(text):
    return sum(len(glyph(ch)[0]) for ch in text) + max(0, len(text) - 1)


def text_width(text, scale):
    return int(math.ceil(text_cols(text) * scale))


def text_bitmap(text):
    out = [[] for _ in range(FONT_ROWS)]
    for n, ch in enumerate(text):
        g = glyph(ch)
        for r in range(FONT_ROWS):
            if n:
                out[r].append(0)
            out[r].extend(1 if c == "#" else 0 for c in g[r])
    return out


def epx(m):
    """Doubles a bitmap, rounding off stair-steps on diagonals (Eric's pixel expansion)."""
    h, w = len(m), len(m[0])
    out = [[0] * (2 * w) for _ in range(2 * h)]
    for y in range(h):
        row = m[y]
        for x in range(w):
            p = row[x]
            a = m[y - 1][x] if y > 0 else 0
            b = row[x + 1] if x < w - 1 else 0
            c = row[x - 1] if x > 0 else 0
            d = m[y + 1][x] if y < h - 1 else 0
            o1 = a if (c == a and c != d and a != b) else p
            o2 = b if (a == b and a != c and b != d) else p
            o3 = c if (d == c and d != b and c != a) else p
            o4 = d if (b == d and b != a and d != c) else p
            out[2 * y][2 * x] = o1
            out[2 * y][2 * x + 1] = o2
            out[2 * y + 1][2 * x] = o3
            out[2 * y + 1][2 * x + 1] = o4
    return out


def text_mask(text, scale, smooth):
    """Coverage rows for a line of text at the given scale.

    Large words are enlarged with three EPX passes and then area-sampled, so
    they keep the pixel font's shapes but get rounded diagonals and soft
    edges.  Small captions stay crisp, nearest-neighbour blocks.
    """
    bmp = text_bitmap(text)
    cols = len(bmp[0])
    tw = int(math.ceil(cols * scale))
    th = int(math.ceil(FONT_ROWS * scale))
    if not smooth:
        s = int(scale)
        return [[float(bmp[y // s][x // s]) for x in range(cols * s)] for y in range(FONT_ROWS * s)]
    big = epx(epx(epx(bmp)))
    bh, bw = len(big), len(big[0])
    k = 8.0 / scale
    n = 3
    out = []
    for ty in range(th):
        row = []
        for tx in range(tw):
            hit = 0
            for sy in range(n):
                yy = int((ty + (sy + 0.5) / n) * k)
                if yy >= bh:
                    continue
                brow = big[yy]
                for sx in range(n):
                    xx = int((tx + (sx + 0.5) / n) * k)
                    if xx < bw:
                        hit += brow[xx]
            row.append(hit / (n * n))
        out.append(row)
    return out


def dilate(mask, r):
    h, w = len(mask), len(mask[0])
    p = int(math.ceil(r))
    offs = [(dx, dy) for dy in range(-p, p + 1) for dx in range(-p, p + 1)
            if dx * dx + dy * dy <= r * r + 0.5]
    out = [[0.0] * (w + 2 * p) for _ in range(h + 2 * p)]
    for y in range(h):
        for x in range(w):
            v = mask[y][x]
            if v <= 0.0:
                continue
            for dx, dy in offs:
                row = out[y + p + dy]
                if row[x + p + dx] < v:
                    row[x + p + dx] = v
    return out, p


def stamp(cv, mask, ox, oy, paint, alpha=1.0):
    use_fn = callable(paint)
    for y, row in enumerate(mask):
        for x, v in enumerate(row):
            if v > 0.0:
                col = paint(ox + x + 0.5, oy + y + 0.5) if use_fn else paint
                cv.blend(ox + x, oy + y, col, v * alpha)


def draw_text(cv, x, y, text, scale, paint, smooth=None, outline=None, shadow=None):
    """Draws text whose capitals occupy rows y .. y + 7*scale.

    outline is (colour, radius); shadow is (dx, dy, colour, alpha) and is cast
    by the outlined shape when there is one.
    """
    if smooth is None:
        smooth = scale >= 3 or scale != int(scale)
    x, y = int(round(x)), int(round(y))
    mask = text_mask(text, scale, smooth)
    body, pad = (dilate(mask, outline[1]) if outline else (mask, 0))
    if shadow:
        dx, dy, scol, salpha = shadow
        stamp(cv, body, x - pad + dx, y - pad + dy, scol, salpha)
    if outline:
        stamp(cv, body, x - pad, y - pad, outline[0])
    stamp(cv, mask, x, y, paint)


def draw_text_centred(cv, cx, y, text, scale, paint, **kw):
    draw_text(cv, cx - text_width(text, scale) / 2.0, y, text, scale, paint, **kw)


# ---------------------------------------------------------------------------
# Colour reduction for the 8-bit pictures and the icon


def build_palette(hist, n):
    """Greedy variance-minimising box splitting (in the spirit of Wu's quantiser).

    hist maps a bin key to [count, sum_r, sum_g, sum_b].  The box with the
    largest squared error is split where the two halves' total error is least,
    so small but distinct details (eyes, embers, text) keep their own entries
    instead of being averaged into a large gradient.
    Returns (palette, key -> index).
    """
    items = []
    for key in sorted(hist):
        c, r, g, b = hist[key]
        items.append((c, r / c, g / c, b / c, key))

    def sse(box):
        n_ = s_r = s_g = s_b = q = 0.0
        for c, r, g, b, _ in box:
            n_ += c
            s_r += c * r
            s_g += c * g
            s_b += c * b
            q += c * (r * r + g * g + b * b)
        return q - (s_r * s_r + s_g * s_g + s_b * s_b) / n_

    def split(box):
        best = None
        for axis in (1, 2, 3):
            srt = sorted(box, key=lambda it: (it[axis], it[4]))
            tot = [0.0] * 5
            for c, r, g, b, _ in srt:
                tot[0] += c
                tot[1] += c * r
                tot[2] += c * g
                tot[3] += c * b
                tot[4] += c * (r * r + g * g + b * b)
            acc = [0.0] * 5
            for i in range(len(srt) - 1):
                c, r, g, b, _ = srt[i]
                acc[0] += c
                acc[1] += c * r
                acc[2] += c * g
                acc[3] += c * b
                acc[4] += c * (r * r + g * g + b * b)
                if srt[i][axis] == srt[i + 1][axis]:
                    continue
                rest = [t - a for t, a in zip(tot, acc)]
                e = (acc[4] - (acc[1] ** 2 + acc[2] ** 2 + acc[3] ** 2) / acc[0]
                     + rest[4] - (rest[1] ** 2 + rest[2] ** 2 + rest[3] ** 2) / rest[0])
                if best is None or e < best[0] - 1e-9:
                    best = (e, srt[:i + 1], srt[i + 1:])
        return best

    boxes = [[items, sse(items)]]
    while len(boxes) < n:
        cand = [b for b in boxes if len(b[0]) > 1 and b[1] > 1e-6]
        if not cand:
            break
        target = max(cand, key=lambda b: b[1])
        res = split(target[0])
        if res is None:
            target[1] = 0.0
            continue
        boxes.remove(target)
        boxes.append([res[1], sse(res[1])])
        boxes.append([res[2], sse(res[2])])

    entries = []
    for box, _ in boxes:
        tot = sum(it[0] for it in box)
        col = tuple(min(255, int(sum(it[0] * it[k] for it in box) / tot + 0.5)) for k in (1, 2, 3))
        entries.append((col, [it[4] for it in box]))
    # Dark to light keeps the palette readable when opened in a paint program.
    entries.sort(key=lambda e: (0.3 * e[0][0] + 0.59 * e[0][1] + 0.11 * e[0][2], e[0]))
    palette, index = [], {}
    for i, (col, keys) in enumerate(entries):
        palette.append(col)
        for k in keys:
            index[k] = i
    return palette, index


def bin_key(c):
    return (c[0] >> 2, c[1] >> 2, c[2] >> 2)


# ---------------------------------------------------------------------------
# Finishing a picture: lift blacks, draw the frame, reduce colours


FLOOR = (4, 4, 10)  # darkest colour a picture may contain: a very dark blue, never black


def finish(cv, bits, outer, inner):
    """Returns (rows of RGB, palette or None, rows of palette indices or None).

    The two-pixel frame is drawn after colour reduction with its own reserved
    palette entries, so its colours come out exactly as chosen.
    """
    w, h = cv.w, cv.h
    rgb = []
    for y in range(h):
        row = []
        for x in range(w):
            r, g, b = cv.get(x, y)
            row.append((max(FLOOR[0], min(255, int(r + 0.5))),
                        max(FLOOR[1], min(255, int(g + 0.5))),
                        max(FLOOR[2], min(255, int(b + 0.5)))))
        rgb.append(row)

    def edge(x, y):
        d = min(x, y, w - 1 - x, h - 1 - y)
        return 0 if d == 0 else (1 if d == 1 else -1)

    if bits == 24:
        for y in range(h):
            for x in range(w):
                e = edge(x, y)
                if e >= 0:
                    rgb[y][x] = outer if e == 0 else inner
        return rgb, None, None

    hist = {}
    for y in range(h):
        for x in range(w):
            if edge(x, y) >= 0:
                continue
            c = rgb[y][x]
            k = bin_key(c)
            e = hist.get(k)
            if e is None:
                hist[k] = [1, c[0], c[1], c[2]]
            else:
                e[0] += 1
                e[1] += c[0]
                e[2] += c[1]
                e[3] += c[2]
    palette, index = build_palette(hist, 254)
    while len(palette) < 254:
        palette.append(palette[-1])
    palette = palette + [outer, inner]
    idx = []
    for y in range(h):
        row = []
        for x in range(w):
            e = edge(x, y)
            if e >= 0:
                i = 254 + e
            else:
                i = index[bin_key(rgb[y][x])]
            row.append(i)
            rgb[y][x] = palette[i]
        idx.append(row)
    return rgb, palette, idx


# ---------------------------------------------------------------------------
# File encoders


def bmp_bytes(rgb, bits, palette=None, idx=None):
    h, w = len(rgb), len(rgb[0])
    stride = (w * bits // 8 + 3) & ~3
    pad = bytes(stride - w * bits // 8)
    body = bytearray()
    for y in range(h - 1, -1, -1):
        if bits == 24:
            for r, g, b in rgb[y]:
                body += bytes((b, g, r))
        else:
            body += bytes(idx[y])
        body += pad
    pal = b""
    if bits == 8:
        pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
        assert len(pal) == 1024
    off = 14 + 40 + len(pal)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, 0, len(body), 3780, 3780,
                       256 if bits == 8 else 0, 0)
    head = struct.pack("<2sIHHI", b"BM", off + len(body), 0, 0, off)
    return head + info + pal + bytes(body)


def png_bytes(rgb):
    h, w = len(rgb), len(rgb[0])
    raw = bytearray()
    for row in rgb:
        raw.append(0)
        for px in row:
            raw += bytes(px)

    def chunk(tag, data):
        return (struct.pack(">I", len(data)) + tag + data
                + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF))

    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------------------
# Motifs shared by several pictures


def stars(cv, rng, n, x0, y0, x1, y1, tint=(235, 235, 255)):
    for _ in range(n):
        x = rng.randint(x0, x1 - 1)
        y = rng.randint(y0, y1 - 1)
        b = rng.uniform(0.25, 1.0)
        cv.blend(x, y, tint, b)
        if b > 0.8:
            for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                cv.blend(x + dx, y + dy, tint, 0.35)


def ridge(w, base, waves, rng, step=3):
    """Top edge of a range of hills as (x, y) points from left to right."""
    phases = [rng.uniform(0, 2 * math.pi) for _ in waves]
    pts = []
    for x in range(-step, w + 2 * step, step):
        y = base + sum(a * math.sin(x * f + p) for (a, f), p in zip(waves, phases))
        pts.append((float(x), y))
    return pts


def hills(cv, w, h, base, waves, rng, paint, alpha=1.0):
    top = ridge(w, base, waves, rng)
    cv.polygon(top + [(w + 10.0, h + 2.0), (-10.0, h + 2.0)], paint, alpha)
    return top


def draw_quill(cv, nib, tip, vane_w, vane=((252, 248, 236), (184, 196, 226)),
               shaft=(238, 228, 198), nib_col=(218, 172, 70), barbs=True):
    """A feather pen from its writing point `nib` to the top of the feather `tip`."""
    nx, ny = nib
    L = math.hypot(tip[0] - nx, tip[1] - ny)
    ux, uy = (tip[0] - nx) / L, (tip[1] - ny) / L
    px, py = -uy, ux
    t0 = 0.26  # the bare quill below the vane

    def at(t, off):
        return (nx + ux * L * t + px * off, ny + uy * L * t + py * off)

    def prof(s):
        return math.sin(math.pi * s ** 0.7) ** 0.55

    bend = vane_w * 0.3
    left, right, spine = [], [], []
    N = 32
    for i in range(N + 1):
        s = i / N
        t = t0 + (1 - t0) * s
        c = bend * math.sin(math.pi * s)
        left.append(at(t, c + vane_w * prof(s)))
        right.append(at(t, c - vane_w * 0.6 * prof(s)))
        spine.append(at(t, c))

    def paint(x, y):
        d = abs((x - nx) * px + (y - ny) * py) / vane_w
        return ramp(((0.0, vane[0]), (1.0, vane[1])), d)

    cv.polygon(left + right[::-1], paint)
    if barbs:
        dark = mix(vane[1], (60, 60, 90), 0.35)
        for k in range(1, 11):
            s = k / 11.5
            t = t0 + (1 - t0) * s
            c = bend * math.sin(math.pi * s)
            s2 = min(1.0, s + 0.09)
            t2 = t0 + (1 - t0) * s2
            c2 = bend * math.sin(math.pi * s2)
            a = at(t, c)
            b = at(t2, c2 + vane_w * prof(s2) * 0.92)
            cv.line(a[0], a[1], b[0], b[1], max(0.5, vane_w * 0.07), dark, 0.45)
            b = at(t2, c2 - vane_w * 0.6 * prof(s2) * 0.9)
            cv.line(a[0], a[1], b[0], b[1], max(0.5, vane_w * 0.07), dark, 0.35)
    cv.polyline(spine[:-2], lambda s: max(0.6, vane_w * 0.2 * (1 - s)), mix(shaft, (150, 130, 100), 0.25))
    a = at(0.07, 0)
    b = at(t0 + 0.02, 0)
    cv.line(a[0], a[1], b[0], b[1], max(1.0, vane_w * 0.22), shaft)
    p0 = at(0.0, 0)
    p1 = at(0.09, vane_w * 0.13 + 0.4)
    p2 = at(0.09, -vane_w * 0.13 - 0.4)
    cv.polygon([p0, p1, p2], nib_col)
    cv.blend(int(p0[0]), int(p0[1]), (30, 30, 70), 0.8)


def draw_stone(cv, cx, cy, rx, ry, base=(116, 124, 150), light=(206, 212, 228),
               dark=(46, 50, 70), shadow=True):
    if shadow:
        cv.ellipse(cx + rx * 0.1, cy + ry * 0.78, rx * 1.05, ry * 0.32, (8, 8, 20), 0.55)
    pts = []
    n = 72
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + 0.05 * math.sin(3 * a + 1.0) + 0.03 * math.sin(5 * a + 0.3)
        pts.append((cx + rx * k * math.cos(a), cy + ry * k * math.sin(a)))
    cv.polygon(pts, radial(cx - rx * 0.35, cy - ry * 0.5, max(rx, ry) * 1.45,
                           [(0.0, light), (0.4, base), (1.0, dark)]))


def caption_band(cv, y0, y1, text, scale, paint, band=((16, 16, 34), (30, 30, 56)),
                 rule=(196, 164, 90), outline=(8, 8, 18)):
    """A dark strip along the bottom of a portrait carrying its name."""
    cv.rect(0, y0, cv.w, y1, vgrad(y0, y1, [(0.0, band[1]), (1.0, band[0])]))
    cv.rect(0, y0, cv.w, y0 + 1, rule)
    cv.rect(0, y0 + 2, cv.w, y0 + 3, rule, 0.35)
    ty = y0 + 3 + (y1 - y0 - 3 - CAP * scale) / 2.0
    draw_text_centred(cv, cv.w / 2.0, ty, text, scale, paint,
                      outline=(outline, 1.5), shadow=(2, 2, (2, 2, 8), 0.7))


GOLD = [(0.0, (255, 246, 196)), (0.45, (248, 200, 86)), (1.0, (178, 106, 30))]
SILVER = [(0.0, (250, 250, 255)), (0.5, (204, 212, 232)), (1.0, (132, 142, 172))]
FIRE = [(0.0, (255, 246, 170)), (0.45, (255, 168, 50)), (1.0, (206, 58, 22))]


# ---------------------------------------------------------------------------
# The pictures


def pic_titlebar():
    w, h = 500, 80
    cv = Canvas(w, h)
    cv.fill(vgrad(0, h, [(0.0, (14, 18, 50)), (0.55, (36, 42, 96)), (1.0, (16, 16, 44))]))
    rng = Rng(101)
    stars(cv, rng, 80, 2, 2, w - 2, h - 2)
    cv.glow(54, 44, 62, (120, 140, 230), 0.35)
    cv.glow(300, 40, 210, (96, 84, 170), 0.3, squash=0.3)
    draw_stone(cv, 52, 58, 32, 13)
    draw_quill(cv, (40, 52), (90, 5), 9)
    tx = 300
    draw_text_centred(cv, tx, 16, "Quillstone", 6, vgrad(16, 58, GOLD),
                      outline=((44, 22, 8), 2), shadow=(3, 3, (4, 4, 16), 0.75))
    half = text_width("Quillstone", 6) / 2.0
    bg = (32, 38, 88)
    gold = (236, 190, 90)
    cv.polygon(quad_pts(tx - half, 67.5, tx + half, 67.5, 1.6),
               hgrad(tx - half, tx + half, [(0.0, bg), (0.5, gold), (1.0, bg)]))
    cv.polygon(star_pts(tx, 67.5, 4.5, 1.6, 4, 0.0), (255, 226, 140))
    return cv


def pic_speech():
    w, h = 632, 81
    cv = Canvas(w, h)
    cv.fill(vgrad(0, h, [(0.0, (18, 16, 38)), (1.0, (36, 28, 58))]))
    rng = Rng(202)
    x0, x1, top, bot = 30, 602, 13, 68
    pts = []
    for i in range(61):
        pts.append((x0 + (x1 - x0) * i / 60, top + 1.4 * math.sin(i * 0.5)))
    for i in range(60, -1, -1):
        pts.append((x0 + (x1 - x0) * i / 60, bot + 1.4 * math.sin(i * 0.5 + 1.3)))
    cv.polygon([(x + 3, y + 3) for x, y in pts], (6, 6, 14), 0.6)
    cv.polygon(pts, vgrad(top, bot, [(0.0, (222, 198, 150)), (0.2, (242, 226, 188)),
                                      (0.75, (246, 232, 198)), (1.0, (214, 188, 140))]))
    cv.grain(x0, top + 2, x1, bot - 1, rng, 0.16, (150, 110, 60), (255, 250, 236))
    # Age stains, so the sheet is not a flat panel.
    for _ in range(7):
        cx = rng.uniform(x0 + 40, x1 - 40)
        cv.glow(cx, rng.uniform(top + 10, bot - 10), rng.uniform(25, 60), (196, 160, 104), 0.22, 0.5)

    text = '"The quill remembers what the stone forgets."'
    scale = 2
    tw = text_width(text, scale)
    ty = (top + bot) / 2.0 - CAP * scale / 2.0 - 1
    draw_text_centred(cv, w / 2.0, ty, text, scale, (66, 36, 20),
                      shadow=(1, 1, (150, 110, 70), 0.35))
    for sx in (w / 2.0 - tw / 2.0 - 22, w / 2.0 + tw / 2.0 + 22):
        cv.polygon(star_pts(sx, ty + CAP, 6, 2, 4, 0.0), (150, 52, 38))
        cv.circle(sx, ty + CAP, 1.3, (236, 200, 120))

    for rx in (x0, x1):
        cv.polygon(rrect_pts(rx - 13, 6, rx + 13, 75, 4), (8, 8, 18), 0.5)
        cv.polygon(rrect_pts(rx - 14, 5, rx + 12, 74, 4),
                   hgrad(rx - 14, rx + 12, [(0.0, (112, 80, 46)), (0.35, (230, 208, 160)),
                                            (0.55, (250, 236, 202)), (1.0, (104, 74, 42))]))
        for cy in (6.5, 72.5):
            cv.ellipse(rx - 1, cy, 13, 3.2, (196, 170, 122))
            cv.ellipse(rx - 1, cy, 8, 2.0, (150, 118, 76))
            cv.ellipse(rx - 1, cy, 3, 1.0, (110, 80, 48))
    return cv


def pic_corvale():
    w, h = 232, 366
    cv = Canvas(w, h)
    cv.fill(vgrad(0, h, [(0.0, (22, 18, 50)), (0.4, (64, 44, 92)), (0.75, (36, 26, 62)),
                         (1.0, (16, 14, 34))]))
    rng = Rng(303)
    stars(cv, rng, 60, 2, 2, w - 2, 200)
    cv.glow(116, 112, 120, (160, 150, 210), 0.4)
    cv.circle(116, 110, 54, radial(100, 92, 80, [(0.0, (246, 244, 252)), (1.0, (186, 180, 214))]))
    for cx, cy, r in ((96, 96, 9), (132, 124, 12), (120, 84, 5), (90, 130, 6)):
        cv.circle(cx, cy, r, (150, 142, 186), 0.3)
    for cx, cy, rx in ((40, 150, 70), (190, 168, 80), (110, 186, 110), (200, 60, 50)):
        cv.ellipse(cx, cy, rx, 9, (46, 34, 76), 0.7)
        cv.ellipse(cx - 6, cy - 3, rx * 0.8, 4, (120, 104, 160), 0.3)

    cloak = [(66, 186), (166, 186), (200, 236), (214, 290), (228, 352), (4, 352),
             (18, 290), (32, 236)]
    cv.polygon(cloak, vgrad(186, 352, [(0.0, (38, 40, 70)), (1.0, (20, 20, 40))]))
    # Raven feathers: overlapping scales, each lit along its lower edge.
    for row, y in enumerate(range(214, 350, 14)):
        xoff = 9 if row % 2 else 0
        for x in range(4 + xoff, 230, 18):
            inside = False
            j = len(cloak) - 1
            for i in range(len(cloak)):
                (xi, yi), (xj, yj) = cloak[i], cloak[j]
                if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                    inside = not inside
                j = i
            if inside:
                cv.polygon(leaf_pts(x, y, 22, 13, math.pi / 2),
                           vgrad(y - 11, y + 11, [(0.0, (26, 28, 50)), (0.8, (52, 58, 100)),
                                                  (1.0, (88, 100, 156))]))
    cv.polygon([(86, 196), (146, 196), (154, 340), (78, 340)],
               hgrad(78, 154, [(0.0, (66, 72, 98)), (0.45, (178, 186, 210)), (1.0, (60, 66, 92))]))
    for y in range(226, 336, 22):
        cv.polygon(quad_pts(82, y, 150, y, 2), (40, 44, 66), 0.8)
        cv.polygon(quad_pts(82, y + 2, 150, y + 2, 1), (214, 220, 238), 0.5)
    cv.rect(100, 166, 133, 200, hgrad(100, 133, [(0.0, (58, 62, 86)), (0.5, (140, 148, 172)),
                                                  (1.0, (58, 62, 86))]))
    for sx in (76, 156):
        cv.ellipse(sx, 200, 30, 19, radial(sx - 8, 192, 36, [(0.0, (220, 226, 240)),
                                                            (0.6, (120, 128, 156)),
                                                            (1.0, (54, 58, 82))]))
        cv.polygon([ellipse_pts(sx, 200, 30, 19), ellipse_pts(sx, 201, 27, 16)], (214, 176, 90))
    # Sword held point-down before the breastplate.
    cv.polygon([(111, 240), (121, 240), (119, 322), (116, 332), (113, 322)],
               hgrad(111, 121, [(0.0, (150, 158, 180)), (0.5, (246, 248, 255)), (1.0, (110, 116, 140))]))
    cv.line(116, 244, 116, 320, 1, (120, 126, 150), 0.7)
    cv.rect(113, 212, 120, 236, hgrad(113, 120, [(0.0, (70, 40, 24)), (0.5, (130, 84, 50)),
                                                  (1.0, (64, 36, 22))]))
    cv.polygon(capsule_pts(94, 238, 138, 238, 6), vgrad(235, 241, [(0.0, (250, 214, 120)),
                                                                   (1.0, (160, 112, 40))]))
    cv.circle(116.5, 208, 5.5, radial(115, 206, 6, [(0.0, (255, 230, 150)), (1.0, (170, 120, 40))]))
    # Helmet, with raven wings for a crest.
    for side in (-1, 1):
        bx, by = 116 + side * 24, 140
        for k in range(6):
            ang = math.radians(-90 + side * (8 + 15 * k))
            ln = 58 - 6 * k
            cx = bx + math.cos(ang) * ln / 2
            cy = by + math.sin(ang) * ln / 2
            cv.polygon(leaf_pts(cx + 2, cy + 2, ln, 12, ang), (14, 12, 30), 0.4)
            cv.polygon(leaf_pts(cx, cy, ln, 12, ang),
                       lgrad(bx, by, bx + math.cos(ang) * ln, by + math.sin(ang) * ln,
                             [(0.0, (26, 28, 52)), (0.6, (52, 58, 106)), (1.0, (120, 134, 200))]))
    cv.circle(116, 146, 31, radial(104, 132, 44, [(0.0, (236, 240, 250)), (0.45, (140, 148, 176)),
                                                  (1.0, (50, 54, 80))]))
    cv.polygon(rrect_pts(90, 144, 142, 153, 3), (18, 14, 30))
    for ex in (104, 128):
        cv.glow(ex, 148.5, 12, (255, 150, 60), 0.55)
        cv.ellipse(ex, 148.5, 5, 2, (255, 206, 110))
    cv.rect(114, 128, 119, 172, hgrad(114, 119, [(0.0, (110, 116, 140)), (1.0, (220, 226, 240))]))
    cv.polygon([ellipse_pts(116, 146, 31, 31), ellipse_pts(116, 146, 29, 29)], (200, 164, 84))
    # A raven on the right shoulder.
    cv.polygon([(170, 186), (194, 176), (198, 182), (178, 196)], (24, 24, 42))
    cv.ellipse(168, 178, 15, 9, radial(164, 172, 18, [(0.0, (70, 76, 120)), (1.0, (26, 26, 46))]),
               rot=-0.3)
    cv.circle(157, 166, 7, (30, 30, 52))
    cv.polygon([(151, 164), (141, 168), (151, 169)], (70, 66, 80))
    cv.circle(156, 164.5, 1.4, (255, 190, 80))
    cv.polygon(leaf_pts(174, 176, 22, 8, -0.35), (48, 54, 96))

    caption_band(cv, 336, h - 2, "Corvale", 3, vgrad(339, 360, SILVER))
    return cv


def pic_romance():
    w, h = 200, 167
    cv = Canvas(w, h)
    cv.fill(vgrad(0, 126, [(0.0, (26, 16, 58)), (0.5, (84, 38, 104)), (0.8, (196, 86, 112)),
                           (1.0, (246, 156, 122))]))
    rng = Rng(404)
    stars(cv, rng, 45, 2, 2, w - 2, 80)
    cv.glow(140, 46, 80, (255, 214, 204), 0.45)
    cv.circle(140, 46, 22, radial(134, 40, 28, [(0.0, (255, 252, 238)), (1.0, (240, 214, 200))]))
    cv.circle(147, 52, 3, (220, 190, 186), 0.4)
    cv.circle(133, 40, 2, (220, 190, 186), 0.4)
    for cx, cy, rx in ((40, 88, 46), (170, 100, 40), (96, 108, 60)):
        cv.ellipse(cx, cy, rx, 4, (120, 54, 110), 0.6)
        cv.ellipse(cx + 4, cy - 2, rx * 0.7, 1.6, (250, 170, 170), 0.35)
    hill = []
    for i in range(41):
        x = -4 + 208 * i / 40
        hill.append((x, 128 - 13 * math.exp(-((x - 100) / 55) ** 2) + 2 * math.sin(x * 0.09)))
    cv.polygon(hill + [(210, 170), (-10, 170)], vgrad(110, h, [(0.0, (52, 24, 66)), (1.0, (26, 12, 38))]))
    sil = (40, 18, 52)
    # Tree on the left.
    cv.polygon([(24, 128), (30, 128), (29, 96), (26, 96)], sil)
    for cx, cy, r in ((28, 86, 16), (16, 94, 10), (40, 92, 11), (26, 74, 11)):
        cv.circle(cx, cy, r, sil)
    # Two figures, heads leaning together.
    cv.circle(90, 83, 6, sil)
    cv.polygon([(85, 90), (96, 90), (99, 104), (97, 117), (84, 117), (83, 104)], sil)
    cv.circle(109, 85, 5.5, sil)
    cv.polygon([(104, 92), (114, 92), (124, 117), (99, 117)], sil)
    cv.polygon(capsule_pts(96, 98, 106, 100, 3), sil)
    cv.polygon(heart_pts(100, 66, 0.42), (255, 128, 156))
    cv.glow(100, 66, 20, (255, 140, 170), 0.4)
    for _ in range(10):
        x, y = rng.uniform(10, 190), rng.uniform(110, 160)
        cv.glow(x, y, 4, (255, 236, 140), 0.6)
        cv.blend(int(x), int(y), (255, 250, 200), 0.9)
    return cv


def draw_sword(cv, hx, hy, tx, ty, blade_w=11):
    """A long sword with its hilt end at (hx, hy) and its point at (tx, ty)."""
    L = math.hypot(tx - hx, ty - hy)
    ux, uy = (tx - hx) / L, (ty - hy) / L
    px, py = -uy, ux

    def at(t, off):
        return (hx + ux * t + px * off, hy + uy * t + py * off)

    g0 = 30.0  # where the cross-guard sits, measured from the pommel
    hb = blade_w / 2
    blade = [at(g0 + 2, hb), at(L - 22, hb * 0.9), at(L, 0), at(L - 22, -hb * 0.9), at(g0 + 2, -hb)]
    cv.polygon([(x + 3, y + 4) for x, y in blade], (30, 8, 8), 0.45)
    a, b = at(0, -hb), at(0, hb)
    cv.polygon(blade, lgrad(a[0], a[1], b[0], b[1],
                            [(0.0, (104, 110, 132)), (0.45, (250, 250, 255)), (0.55, (196, 202, 220)),
                             (1.0, (86, 90, 110))]))
    f0, f1 = at(g0 + 6, 0), at(L - 30, 0)
    cv.line(f0[0], f0[1], f1[0], f1[1], 1.4, (120, 126, 150), 0.8)
    c0, c1 = at(g0, -22), at(g0, 22)
    cv.polygon(capsule_pts(c0[0], c0[1], c1[0], c1[1], 7),
               lgrad(*at(g0 - 4, 0), *at(g0 + 4, 0),
                     [(0.0, (255, 224, 130)), (1.0, (150, 100, 34))]))
    for e in (c0, c1):
        cv.circle(e[0], e[1], 4.5, (236, 190, 90))
    g0p, g1p = at(6, 0), at(g0 - 3, 0)
    cv.polygon(quad_pts(g0p[0], g0p[1], g1p[0], g1p[1], 7), (82, 44, 28))
    for k in range(4):
        p, q = at(9 + k * 5, -3.5), at(12 + k * 5, 3.5)
        cv.line(p[0], p[1], q[0], q[1], 1.2, (150, 100, 60), 0.8)
    pm = at(3, 0)
    cv.circle(pm[0], pm[1], 6.5, radial(pm[0] - 2, pm[1] - 2, 8, [(0.0, (255, 236, 160)),
                                                                  (1.0, (160, 110, 36))]))


def pic_war():
    w, h = 351, 244
    cv = Canvas(w, h)
    cv.fill(vgrad(0, 190, [(0.0, (46, 10, 14)), (0.35, (130, 28, 18)), (0.7, (228, 92, 24)),
                           (1.0, (255, 196, 84))]))
    rng = Rng(505)
    cv.glow(175, 190, 190, (255, 214, 110), 0.45, squash=0.7)
    for _ in range(9):
        cx, cy = rng.uniform(0, w), rng.uniform(15, 110)
        cv.ellipse(cx, cy, rng.uniform(40, 90), rng.uniform(8, 16), (54, 20, 22), 0.4)
        cv.ellipse(cx + 5, cy + 4, rng.uniform(30, 60), 5, (250, 130, 60), 0.2)
    far = hills(cv, w, h, 172, [(6, 0.03), (3, 0.11)], rng, (118, 38, 28))
    for x, y in far[4::9]:
        cv.polygon(quad_pts(x, y + 2, x + 1, y - 22, 1.2), (100, 30, 24))
        cv.polygon([(x + 1, y - 22), (x + 12, y - 18), (x + 1, y - 14)], (100, 30, 24))
    hills(cv, w, h, 196, [(5, 0.025), (4, 0.07), (1.5, 0.3)], rng,
          vgrad(180, h, [(0.0, (64, 22, 22)), (1.0, (30, 12, 16))]))

    cx, cy, r = 175.5, 116, 60
    cv.circle(cx + 4, cy + 5, r, (30, 8, 10), 0.5)
    cv.circle(cx, cy, r, radial(cx - 18, cy - 20, r * 1.3, [(0.0, (255, 226, 140)), (0.6, (200, 150, 60)),
                                                         (1.0, (120, 80, 28))]))
    cv.circle(cx, cy, r - 7, radial(cx - 20, cy - 22, r * 1.3, [(0.0, (214, 56, 48)), (0.6, (150, 24, 28)),
                                                             (1.0, (90, 14, 20))]))
    for k in range(16):
        a = 2 * math.pi * k / 16
        cv.circle(cx + math.cos(a) * (r - 3.5), cy + math.sin(a) * (r - 3.5), 1.8, (255, 236, 170))
    cv.polygon([(cx - 34, cy + 4), (cx, cy - 38), (cx + 34, cy + 4), (cx + 24, cy + 10),
                (cx, cy - 20), (cx - 24, cy + 10)], (240, 196, 90))
    cv.circle(cx, cy, 11, radial(cx - 3, cy - 3, 13, [(0.0, (255, 240, 180)), (1.0, (170, 120, 40))]))

    draw_sword(cv, 62, 224, 292, 22)
    draw_sword(cv, 289, 224, 59, 22)
    for _ in range(70):
        x, y = rng.uniform(4, w - 4), rng.uniform(4, 200)
        col = (255, rng.randint(150, 230), rng.randint(40, 110))
        cv.glow(x, y, rng.uniform(2.5, 5), col, 0.6)
        cv.blend(int(x), int(y), (255, 240, 180), rng.uniform(0.5, 1.0))
    return cv


def pic_spears():
    w, h = 368, 234
    cv = Canvas(w, h)
    cv.fill(vgrad(0, 178, [(0.0, (24, 34, 84)), (0.4, (78, 76, 140)), (0.78, (226, 124, 92)),
                           (1.0, (255, 196, 122))]))
    rng = Rng(606)
    stars(cv, rng, 35, 2, 2, w - 2, 60)
    cv.glow(262, 166, 120, (255, 214, 150), 0.45, squash=0.6)
    cv.circle(262, 164, 24, radial(256, 158, 30, [(0.0, (255, 250, 220)), (1.0, (255, 210, 140))]))
    for _ in range(7):
        cx, cy = rng.uniform(0, w), rng.uniform(70, 150)
        cv.ellipse(cx, cy, rng.uniform(30, 70), 3, (206, 112, 112), 0.55)
        cv.ellipse(cx, cy + 1.5, rng.uniform(20, 50), 1.3, (255, 206, 160), 0.5)
    hills(cv, w, h, 176, [(7, 0.02), (3, 0.07)], rng, (96, 66, 108))
    hills(cv, w, h, 188, [(4, 0.03), (2, 0.09)], rng, (62, 42, 80))

    n = 11
    for i in range(n):
        bx = 18 + i * (w - 36) / (n - 1)
        lean = math.radians(rng.uniform(-4, 4))
        top = rng.uniform(26, 48)
        L = 218 - top
        tx, ty = bx + math.sin(lean) * L, 218 - math.cos(lean) * L
        ux, uy = (tx - bx) / L, (ty - 218) / L
        cv.polygon(quad_pts(bx, 218, tx - ux * 20, ty - uy * 20, 3.2), (74, 46, 30))
        cv.polygon(quad_pts(bx - 0.8, 218, tx - ux * 20 - 0.8, ty - uy * 20, 1.0), (170, 116, 70), 0.8)
        hx, hy = tx - ux * 16, ty - uy * 16
        cv.polygon(leaf_pts(hx, hy, 34, 10, math.atan2(uy, ux), 12),
                   lgrad(hx - 5, hy, hx + 5, hy, [(0.0, (120, 110, 130)), (0.45, (255, 236, 220)),
                                                  (0.55, (200, 190, 200)), (1.0, (96, 86, 110))]))
        sx, sy = tx - ux * 33, ty - uy * 33
        cv.polygon(quad_pts(sx - 6, sy, sx + 6, sy, 2.4), (200, 160, 96))
        if i % 3 == 1:
            # A swallow-tailed pennant rippling in the wind.
            py0 = sy + 6

            def wave(k):
                return 2.5 * math.sin(k * 0.7)
            pts = [(sx + 1 + 40 * k / 12, py0 + 4.5 * k / 12 + wave(k)) for k in range(13)]
            pts.append((sx + 29, py0 + 8 + wave(9)))
            pts += [(sx + 1 + 40 * k / 12, py0 + 16 - 4.5 * k / 12 + wave(k)) for k in range(12, -1, -1)]
            cv.polygon(pts, vgrad(py0, py0 + 16, [(0.0, (226, 62, 58)), (1.0, (130, 22, 36))]))

    # The spearmen themselves, dark against the sunset.  The rim light is the
    # same outline drawn a pixel up and to the right, mostly hidden by the body.
    sil = (30, 22, 44)
    rim = (255, 176, 120)
    for i in range(n):
        bx = 18 + i * (w - 36) / (n - 1)
        for dx, dy, col, a in ((1.2, -1.4, rim, 0.55), (0, 0, sil, 1.0)):
            x = bx + dx
            cv.polygon(rrect_pts(x - 15, 215 + dy, x + 15, 240, 9), col, a)
            cv.circle(x, 207 + dy, 6, col, a)
            cv.polygon([(x - 9, 204 + dy), (x - 8, 198 + dy), (x - 4, 194 + dy), (x, 193 + dy),
                        (x + 4, 194 + dy), (x + 8, 198 + dy), (x + 9, 204 + dy)], col, a)
            cv.polygon(capsule_pts(x - 13, 204 + dy, x + 13, 204 + dy, 2.6), col, a)
    return cv


def mini_scene(cv, x0, y0, x1, y1, kind, rng):
    """One frame of the film strip: a tiny landscape at a given time of day."""
    cv.set_clip((x0, y0, x1, y1))
    w, h = x1 - x0, y1 - y0
    sky = {
        "dawn": [(0.0, (60, 70, 140)), (0.6, (230, 140, 150)), (1.0, (255, 210, 160))],
        "day": [(0.0, (60, 120, 210)), (1.0, (170, 210, 250))],
        "dusk": [(0.0, (80, 40, 90)), (0.6, (230, 100, 50)), (1.0, (255, 190, 90))],
        "night": [(0.0, (10, 14, 40)), (1.0, (40, 50, 100))],
    }[kind]
    cv.rect(x0, y0, x1, y1, vgrad(y0, y0 + h * 0.7, sky))
    if kind == "night":
        stars(cv, rng, 25, x0, y0, x1, y0 + h // 2)
        cv.circle(x0 + w * 0.75, y0 + h * 0.25, 7, (250, 246, 220))
        cv.circle(x0 + w * 0.75 + 3, y0 + h * 0.25 - 2, 6, (40, 50, 100))
    else:
        sx, sy = {"dawn": (0.3, 0.62), "day": (0.72, 0.22), "dusk": (0.5, 0.6)}[kind]
        cv.glow(x0 + w * sx, y0 + h * sy, 22, (255, 240, 190), 0.5)
        cv.circle(x0 + w * sx, y0 + h * sy, 7, (255, 246, 210))
    if kind == "dusk":
        cv.rect(x0, y0 + h * 0.65, x1, y1, vgrad(y0 + h * 0.65, y1, [(0.0, (150, 70, 60)),
                                                                   (1.0, (60, 30, 50))]))
        for k in range(5):
            yy = y0 + h * 0.68 + k * 4
            cv.polygon(quad_pts(x0 + w * 0.5 - 10 + k, yy, x0 + w * 0.5 + 10 - k, yy, 1),
                       (255, 200, 120), 0.6)
        bx, by = x0 + w * 0.25, y0 + h * 0.66
        cv.polygon([(bx - 10, by - 3), (bx + 10, by - 3), (bx + 7, by + 2), (bx - 7, by + 2)], (40, 20, 40))
        cv.polygon([(bx, by - 20), (bx, by - 4), (bx + 9, by - 5)], (40, 20, 40))
        cv.polygon([(bx - 1, by - 18), (bx - 1, by - 4), (bx - 8, by - 5)], (40, 20, 40))
        cv.set_clip()
        return
    land = {"dawn": (70, 60, 100), "day": (70, 140, 70), "night": (20, 26, 50)}[kind]
    far = mix(land, sky[-1][1], 0.45)
    cv.polygon([(x0 - 2, y0 + h * 0.7), (x0 + w * 0.35, y0 + h * 0.48), (x0 + w * 0.7, y0 + h * 0.62),
                (x1 + 2, y0 + h * 0.5), (x1 + 2, y1), (x0 - 2, y1)], far)
    cv.polygon([(x0 - 2, y0 + h * 0.8), (x0 + w * 0.5, y0 + h * 0.68), (x1 + 2, y0 + h * 0.82),
                (x1 + 2, y1), (x0 - 2, y1)], land)
    if kind == "day":
        cx, cy = x0 + w * 0.38, y0 + h * 0.55
        cv.rect(cx - 8, cy, cx + 8, cy + 10, (200, 190, 170))
        cv.rect(cx - 11, cy - 7, cx - 5, cy + 10, (220, 210, 190))
        cv.rect(cx + 5, cy - 7, cx + 11, cy + 10, (220, 210, 190))
        cv.polygon([(cx - 12, cy - 7), (cx - 8, cy - 14), (cx - 4, cy - 7)], (160, 60, 60))
        cv.polygon([(cx + 4, cy - 7), (cx + 8, cy - 14), (cx + 12, cy - 7)], (160, 60, 60))
    if kind == "night":
        for k in range(4):
            hx = x0 + 10 + k * 16
            hy = y0 + h * 0.74 - (k % 2) * 3
            cv.rect(hx, hy, hx + 11, hy + 9, (50, 50, 80))
            cv.polygon([(hx - 1, hy), (hx + 5.5, hy - 6), (hx + 12, hy)], (70, 50, 80))
            cv.rect(hx + 4, hy + 3, hx + 7, hy + 6, (255, 210, 110))
    if kind == "dawn":
        for k in range(3):
            tx = x0 + 14 + k * 9
            ty = y0 + h * 0.76
            cv.polygon([(tx - 4, ty + 2), (tx, ty - 11), (tx + 4, ty + 2)], (40, 36, 66))
    cv.set_clip()


def pic_film():
    w, h = 353, 148
    cv = Canvas(w, h)
    cv.fill(vgrad(0, h, [(0.0, (26, 30, 62)), (1.0, (14, 16, 36))]))
    rng = Rng(707)
    cv.glow(w / 2, h / 2, 220, (200, 150, 90), 0.3, squash=0.45)
    y0, y1 = 14, 134
    cv.rect(0, y0 + 3, w, y1 + 3, (6, 6, 14), 0.6)
    cv.rect(0, y0, w, y1, vgrad(y0, y1, [(0.0, (62, 50, 40)), (0.06, (36, 30, 28)), (0.94, (36, 30, 28)),
                                         (1.0, (58, 46, 38))]))
    cv.rect(0, y0, w, y0 + 1, (140, 110, 80), 0.6)
    cv.rect(0, y1 - 1, w, y1, (140, 110, 80), 0.6)
    for x in range(4, w, 16):
        for hy in (y0 + 5, y1 - 15):
            cv.polygon(rrect_pts(x, hy, x + 8, hy + 10, 2),
                       vgrad(hy, hy + 10, [(0.0, (250, 236, 200)), (1.0, (220, 190, 140))]))
    fw, fh, gap = 76, 66, 10
    fx = (w - (4 * fw + 3 * gap)) // 2
    fy = 38
    for k, kind in enumerate(("dawn", "day", "dusk", "night")):
        x = fx + k * (fw + gap)
        mini_scene(cv, x, fy, x + fw, fy + fh, kind, rng)
        cv.polygon([rrect_pts(x - 1, fy - 1, x + fw + 1, fy + fh + 1, 2),
                    rrect_pts(x, fy, x + fw, fy + fh, 1.5)], (20, 16, 16), 0.8)
        draw_text(cv, x + 2, fy + fh + 3, "QS %d" % (24 + k), 1, (236, 150, 60), smooth=False)
    cv.glow(w * 0.3, h * 0.3, 120, (255, 255, 255), 0.08, squash=0.3)
    return cv


def draw_ember_bird(cv, cx, cy, s, rng):
    """A small bird made of flame, flying to the right with its tail trailing sparks."""
    for k in range(5):
        a = math.radians(170 + k * 6)
        ln = s * (2.2 - 0.25 * k)
        ex, ey = cx + math.cos(a) * ln, cy - math.sin(a) * ln * 0.9 + k * s * 0.15
        cv.polygon(leaf_pts((cx + ex) / 2, (cy + ey) / 2 + s * 0.2, ln, s * 0.45, math.atan2(ey - cy, ex - cx)),
                   lgrad(cx, cy, ex, ey, [(0.0, (255, 200, 80)), (1.0, (200, 40, 20))]), 0.85)
    cv.glow(cx, cy, s * 2.6, (255, 120, 40), 0.45)
    # Wings are fans of feathers raised up and back from the shoulder; the far
    # one is drawn first, smaller and dimmer.
    for far in (True, False):
        sx, sy = cx - s * 0.1, cy - s * 0.25
        for k in range(4):
            ang = math.radians((-72 if far else -95) - 17 * k)
            ln = s * ((1.6 if far else 2.1) - 0.22 * k)
            ex, ey = sx + math.cos(ang) * ln, sy + math.sin(ang) * ln
            cols = ([(0.0, (200, 70, 24)), (1.0, (240, 150, 60))] if far
                    else [(0.0, (255, 130, 36)), (0.7, (255, 200, 90)), (1.0, (255, 244, 180))])
            cv.polygon(leaf_pts((sx + ex) / 2, (sy + ey) / 2, ln, s * 0.42, ang), lgrad(sx, sy, ex, ey, cols))
    cv.ellipse(cx, cy, s * 0.8, s * 0.38, radial(cx + s * 0.3, cy - s * 0.1, s,
                                                  [(0.0, (255, 250, 200)), (1.0, (255, 120, 30))]), rot=-0.15)
    cv.circle(cx + s * 0.8, cy - s * 0.32, s * 0.3, (255, 210, 110))
    cv.polygon([(cx + s * 1.05, cy - s * 0.42), (cx + s * 1.45, cy - s * 0.28), (cx + s * 1.05, cy - s * 0.2)],
               (255, 244, 200))
    cv.circle(cx + s * 0.85, cy - s * 0.36, s * 0.07, (90, 20, 10))
    for _ in range(14):
        t = rng.random()
        x = cx - s * (1.5 + 2.5 * t)
        y = cy + s * rng.uniform(-0.5, 1.0) * (0.5 + t)
        cv.glow(x, y, 2.5, (255, 170, 60), 0.7)
        cv.blend(int(x), int(y), (255, 236, 160), 0.9)


def pic_emberlark():
    w, h = 375, 51
    cv = Canvas(w, h)
    cv.fill(vgrad(0, h, [(0.0, (30, 14, 22)), (0.55, (62, 22, 18)), (1.0, (26, 12, 18))]))
    rng = Rng(808)
    cv.glow(228, 26, 170, (255, 110, 40), 0.3, squash=0.3)
    for _ in range(40):
        x, y = rng.uniform(4, w - 4), rng.uniform(4, h - 4)
        cv.blend(int(x), int(y), (255, rng.randint(120, 200), 60), rng.uniform(0.3, 0.9))
    draw_ember_bird(cv, 56, 33, 12, rng)
    draw_text_centred(cv, 228, 11, "Emberlark", 4, vgrad(11, 39, FIRE),
                      outline=((44, 10, 6), 1.5), shadow=(2, 2, (8, 4, 8), 0.75))
    return cv


def pic_love():
    w, h = 136, 137
    cv = Canvas(w, h)
    cv.fill(radial(68, 64, 100, [(0.0, (132, 34, 78)), (0.6, (66, 16, 52)), (1.0, (30, 10, 36))]))
    rng = Rng(909)
    for k in range(16):
        a = 2 * math.pi * k / 16 + 0.1
        cv.polygon([(68, 66), (68 + 110 * math.cos(a - 0.06), 66 + 110 * math.sin(a - 0.06)),
                    (68 + 110 * math.cos(a + 0.06), 66 + 110 * math.sin(a + 0.06))], (255, 150, 190), 0.07)
    cv.glow(68, 66, 72, (255, 90, 130), 0.4)
    cv.polygon(heart_pts(69, 70, 3.35), (40, 6, 20), 0.5)
    cv.polygon(heart_pts(68, 66, 3.55), (110, 12, 36))
    cv.polygon(heart_pts(68, 66, 3.3), radial(50, 44, 95, [(0.0, (255, 150, 170)), (0.3, (234, 40, 70)),
                                                            (0.8, (160, 14, 44)), (1.0, (110, 8, 34))]))
    cv.ellipse(48, 40, 12, 6, (255, 240, 245), 0.45, rot=-0.6)
    cv.circle(41, 49, 2.5, (255, 250, 252), 0.7)
    for x, y, s in ((20, 24, 0.5), (116, 22, 0.4), (112, 112, 0.45), (22, 110, 0.35)):
        cv.polygon(heart_pts(x, y, s), (255, 150, 180), 0.85)
    for _ in range(6):
        cv.sparkle(rng.uniform(10, 126), rng.uniform(10, 126), rng.uniform(2.5, 4.5), (255, 236, 240), 0.8)
    return cv


def pic_victory():
    w, h = 364, 160
    cv = Canvas(w, h)
    cx, cy = 182, 82
    cv.fill(vgrad(0, h, [(0.0, (18, 28, 78)), (0.5, (40, 60, 144)), (1.0, (16, 22, 66))]))
    for k in range(24):
        a = 2 * math.pi * k / 24
        cv.polygon([(cx, cy), (cx + 400 * math.cos(a), cy + 400 * math.sin(a)),
                    (cx + 400 * math.cos(a + 0.13), cy + 400 * math.sin(a + 0.13))], (170, 190, 255), 0.1)
    cv.glow(cx, cy, 150, (255, 226, 150), 0.35, squash=0.75)
    rng = Rng(1010)
    stars(cv, rng, 40, 2, 2, w - 2, h - 2, (255, 240, 200))

    R = 62
    leaf_paint = [(0.0, (255, 232, 140)), (0.5, (224, 170, 60)), (1.0, (140, 88, 24))]
    for side in (-1, 1):
        pts = []
        for i in range(41):
            phi = 0.3 + 2.45 * i / 40
            pts.append((cx + side * R * math.sin(phi), cy + R * math.cos(phi)))
        cv.polyline(pts, lambda s: 3.2 - 2.2 * s, (150, 98, 30))
        for i in range(14):
            phi = 0.42 + 2.3 * i / 14
            px, py = cx + side * R * math.sin(phi), cy + R * math.cos(phi)
            tang = math.atan2(-R * math.sin(phi), side * R * math.cos(phi))
            size = 1.0 - 0.35 * i / 14
            for off in (-0.65, 0.65):
                a = tang + off
                lx, ly = px + math.cos(a) * 9 * size, py + math.sin(a) * 9 * size
                cv.polygon(leaf_pts(lx + 1.5, ly + 2, 20 * size, 8 * size, a), (40, 24, 30), 0.35)
                cv.polygon(leaf_pts(lx, ly, 20 * size, 8 * size, a),
                           lgrad(lx - 6, ly - 6, lx + 6, ly + 6, leaf_paint))
        cv.circle(cx + side * R * math.sin(2.75), cy + R * math.cos(2.75), 3, (255, 230, 140))
    cv.polygon(star_pts(cx, 16, 9, 3.6), (255, 230, 130))
    cv.polygon(star_pts(cx - 22, 22, 5, 2), (255, 230, 130))
    cv.polygon(star_pts(cx + 22, 22, 5, 2), (255, 230, 130))

    red = [(0.0, (226, 62, 60)), (0.5, (176, 28, 40)), (1.0, (110, 14, 28))]
    by0, by1 = 62, 106
    for side in (-1, 1):
        ex = cx + side * 96
        tail = [(ex, by0 + 10), (ex + side * 46, by0 + 10), (ex + side * 34, (by0 + by1) / 2 + 10),
                (ex + side * 46, by1 + 10), (ex, by1 + 10)]
        cv.polygon(tail, vgrad(by0 + 10, by1 + 10, [(0.0, (150, 26, 36)), (1.0, (84, 10, 24))]))
        cv.polygon([(ex, by1), (ex, by1 + 10), (ex - side * 10, by1)], (60, 8, 18))
    cv.polygon([(cx - 106, by0), (cx + 106, by0), (cx + 106, by1), (cx - 106, by1)], vgrad(by0, by1, red))
    cv.rect(cx - 106, by0 + 3, cx + 106, by0 + 4, (255, 210, 120), 0.7)
    cv.rect(cx - 106, by1 - 4, cx + 106, by1 - 3, (255, 210, 120), 0.7)
    draw_text_centred(cv, cx, by0 + 7, "Victory", 4, vgrad(by0 + 7, by0 + 35, GOLD),
                      outline=((60, 8, 12), 1.5), shadow=(2, 2, (30, 4, 8), 0.7))
    return cv


def pic_halvek():
    w, h = 176, 205
    cv = Canvas(w, h)
    cv.fill(vgrad(0, h, [(0.0, (16, 36, 52)), (0.5, (36, 70, 86)), (1.0, (14, 28, 42))]))
    rng = Rng(1111)
    cv.glow(88, 86, 90, (140, 186, 190), 0.35)
    cv.polygon(quad_pts(146, 40, 150, 176, 5), hgrad(143, 153, [(0.0, (70, 40, 24)), (0.5, (150, 100, 60)),
                                                                (1.0, (60, 34, 20))]))
    cv.glow(146, 30, 30, (150, 230, 255), 0.6)
    cv.polygon([(146, 16), (154, 30), (146, 44), (138, 30)],
               lgrad(138, 16, 154, 44, [(0.0, (240, 255, 255)), (0.5, (120, 210, 250)), (1.0, (40, 110, 170))]))
    cv.polygon([(146, 16), (146, 44), (138, 30)], (255, 255, 255), 0.25)

    robe = [(14, 172), (26, 140), (52, 118), (124, 118), (150, 140), (162, 172)]
    cv.polygon(robe, vgrad(118, 172, [(0.0, (96, 64, 130)), (1.0, (54, 34, 80))]))
    for x0, x1 in ((40, 32), (136, 144)):
        cv.line(x0, 134, x1, 170, 2, (40, 24, 60), 0.6)
    hood = []
    for i in range(41):
        a = math.pi * (1.0 + i / 40)
        hood.append((88 + 40 * math.cos(a), 92 + 54 * math.sin(a)))
    hood += [(128, 130), (48, 130)]
    cv.polygon(hood, radial(78, 50, 90, [(0.0, (120, 86, 156)), (1.0, (52, 32, 78))]))
    cv.ellipse(88, 88, 28, 44, (30, 18, 44))
    cv.ellipse(88, 84, 19, 25, radial(82, 76, 30, [(0.0, (246, 210, 180)), (0.7, (214, 160, 128)),
                                                   (1.0, (160, 106, 84))]))
    for sx in (-1, 1):
        cv.polygon([(88 + sx * 17, 70), (88 + sx * 24, 86), (88 + sx * 21, 104), (88 + sx * 15, 96)],
                   (232, 232, 236))
        cv.polygon(capsule_pts(88 + sx * 4, 75, 88 + sx * 15, 72, 3.2, 2.2), (244, 244, 246))
        cv.ellipse(88 + sx * 8, 81, 3.4, 2.2, (250, 250, 250))
        cv.circle(88 + sx * 8, 81.3, 1.7, (40, 60, 80))
        cv.blend(88 + sx * 8 - 1 if sx < 0 else 88 + sx * 8, 80, (255, 255, 255), 0.9)
    cv.polygon([(88, 80), (84, 93), (90, 94)], (196, 134, 108))
    cv.polygon([(84, 93), (90, 94), (92, 92)], (150, 96, 78), 0.6)
    beard = [(70, 92), (76, 100), (88, 103), (100, 100), (106, 92), (110, 110), (106, 134),
             (98, 152), (90, 168), (84, 156), (74, 140), (68, 118)]
    cv.polygon(beard, vgrad(92, 168, [(0.0, (250, 250, 248)), (1.0, (194, 196, 206))]))
    for k in range(9):
        x = 74 + k * 3.5
        pts = [(x + 2 * math.sin(t * 0.4 + k), 104 + t * 5.5 - abs(x - 88) * 0.6) for t in range(11)]
        cv.polyline(pts, 0.8, (150, 152, 170), 0.5)
    for sx in (-1, 1):
        cv.polygon([(88, 96), (88 + sx * 6, 95), (88 + sx * 15, 100), (88 + sx * 17, 108),
                    (88 + sx * 10, 101), (88, 99)], (236, 236, 240))
    cv.line(84, 100, 92, 100, 1.2, (120, 60, 60), 0.7)
    caption_band(cv, 174, h - 2, "Halvek", 3, vgrad(177, 198, GOLD))
    return cv


def pic_ostrane():
    w, h = 363, 288
    cv = Canvas(w, h)
    cv.fill(vgrad(0, 200, [(0.0, (36, 54, 116)), (0.45, (118, 126, 190)), (0.8, (244, 184, 152)),
                           (1.0, (255, 216, 170))]))
    rng = Rng(1212)
    cv.glow(72, 176, 120, (255, 220, 170), 0.45, squash=0.6)
    cv.circle(72, 178, 18, (255, 240, 210))
    for _ in range(8):
        cx, cy = rng.uniform(0, w), rng.uniform(20, 120)
        for k in range(4):
            cv.ellipse(cx + k * 14 - 20, cy - (k % 2) * 5, rng.uniform(18, 28), rng.uniform(6, 9),
                       (236, 210, 220), 0.35)
    mt = []
    for i in range(20):
        x = -10 + i * 21 + rng.uniform(-5, 5)
        if i % 2:
            y = 126 + rng.uniform(-16, 10) - 10 * math.sin(i * 0.35)
        else:
            y = 152 + rng.uniform(-6, 6)
        mt.append((x, y))
    cv.polygon(mt + [(w + 20, 230), (-20, 230)], vgrad(100, 200, [(0.0, (130, 136, 186)), (1.0, (170, 160, 190))]))
    # Snow caps follow the slopes of each peak, with a ragged lower edge.
    for i in range(1, len(mt) - 1, 2):
        (px, py), (ax, ay), (bx, by) = mt[i], mt[i - 1], mt[i + 1]
        lx, ly = px + (ax - px) * 0.3, py + (ay - py) * 0.3
        rx, ry = px + (bx - px) * 0.3, py + (by - py) * 0.3
        cv.polygon([(lx, ly), (px, py), (rx, ry), (px + (rx - px) * 0.45, ry - 3),
                    (px, (ly + ry) / 2 + 1), (px + (lx - px) * 0.45, ly - 3)],
                   hgrad(lx, rx, [(0.0, (250, 246, 255)), (1.0, (196, 196, 226))]))
    cv.polygon([(-10, 190), (60, 180), (120, 150), (170, 126), (220, 128), (270, 152), (330, 176),
                (w + 10, 186), (w + 10, 250), (-10, 250)],
               vgrad(126, 250, [(0.0, (80, 116, 96)), (1.0, (40, 66, 62))]))

    stone = vgrad(60, 150, [(0.0, (232, 214, 190)), (1.0, (150, 130, 130))])
    roof = vgrad(20, 80, [(0.0, (70, 70, 130)), (1.0, (40, 40, 86))])
    cv.rect(146, 100, 240, 136, stone)
    for x in range(146, 240, 8):
        cv.rect(x, 95, x + 5, 100, stone)
    for tx, ty, tw in ((132, 70, 20), (232, 76, 20), (178, 48, 28)):
        cv.rect(tx, ty, tx + tw, 136, hgrad(tx, tx + tw, [(0.0, (250, 232, 206)), (1.0, (150, 128, 130))]))
        cv.polygon([(tx - 4, ty), (tx + tw / 2, ty - tw * 1.25), (tx + tw + 4, ty)], roof)
        fx, fy = tx + tw / 2, ty - tw * 1.25
        cv.polygon(quad_pts(fx, fy, fx, fy - 10, 1), (60, 50, 70))
        cv.polygon([(fx, fy - 10), (fx + 10, fy - 7.5), (fx, fy - 5)], (210, 40, 50))
        for wy in range(ty + 8, 128, 14):
            cv.rect(tx + tw / 2 - 2, wy, tx + tw / 2 + 2, wy + 6, (255, 214, 120))
    cv.polygon(rrect_pts(184, 116, 200, 138, 7), (50, 36, 50))
    for hx, hy in ((104, 150), (122, 142), (250, 148), (270, 156), (90, 164), (288, 168), (112, 170), (262, 178)):
        cv.rect(hx, hy, hx + 16, hy + 12, hgrad(hx, hx + 16, [(0.0, (236, 216, 190)), (1.0, (170, 150, 140))]))
        cv.polygon([(hx - 2, hy), (hx + 8, hy - 8), (hx + 18, hy)], (170, 70, 60))
        cv.rect(hx + 6, hy + 4, hx + 10, hy + 8, (255, 214, 120))
    for _ in range(22):
        tx, ty = rng.uniform(10, w - 10), rng.uniform(186, 228)
        if 80 < tx < 300 and ty < 196:
            continue
        s = rng.uniform(5, 9)
        cv.polygon([(tx - s * 0.6, ty), (tx, ty - s * 2.2), (tx + s * 0.6, ty)], (30, 60, 50))
        cv.polygon([(tx - s * 0.6, ty), (tx, ty - s * 2.2), (tx, ty)], (56, 96, 76), 0.6)

    lake = [(0.0, (250, 200, 170)), (0.5, (140, 140, 190)), (1.0, (50, 66, 120))]
    cv.rect(0, 230, w, 260, vgrad(230, 262, lake))
    for _ in range(40):
        y = rng.uniform(232, 258)
        x = rng.uniform(0, w)
        cv.polygon(quad_pts(x, y, x + rng.uniform(8, 26), y, 1), (255, 236, 210), 0.4)
    cv.polygon(quad_pts(60, 236, 84, 236, 2), (255, 236, 200), 0.7)
    caption_band(cv, 258, h - 2, "Ostrane", 3, vgrad(262, 283, GOLD), band=((20, 22, 46), (34, 36, 70)))
    return cv


def pic_intro():
    w, h = 395, 46
    cv = Canvas(w, h)
    cv.fill(vgrad(0, h, [(0.0, (20, 24, 62)), (0.5, (46, 54, 120)), (1.0, (20, 24, 62))]))
    rng = Rng(1313)
    stars(cv, rng, 40, 2, 2, w - 2, h - 2)
    cv.glow(26, 28, 34, (120, 140, 230), 0.4)
    draw_stone(cv, 24, 34, 15, 6.5)
    draw_quill(cv, (18, 31), (42, 4), 5)
    scale = 2.5
    a, b = "Quillstone", " Screen Saver"
    total = text_width(a + b, scale)
    x = 52 + (w - 8 - 52 - total) / 2.0
    y = (h - CAP * scale) / 2.0
    draw_text(cv, x, y, a, scale, vgrad(y, y + 18, GOLD), outline=((30, 18, 10), 1.2),
              shadow=(2, 2, (6, 6, 18), 0.7))
    x2 = x + text_width(a + " ", scale) + scale
    draw_text(cv, x2, y, b.strip(), scale, vgrad(y, y + 18, SILVER), outline=((10, 12, 30), 1.2),
              shadow=(2, 2, (6, 6, 18), 0.7))
    return cv


# name, width, height, bits, painter, outer frame colour, inner frame colour
PICTURES = [
    ("titlebar", 500, 80, 8, pic_titlebar, (214, 178, 96), (120, 96, 52)),
    ("speech", 632, 81, 24, pic_speech, (206, 170, 110), (116, 84, 50)),
    ("corvale", 232, 366, 8, pic_corvale, (176, 180, 210), (96, 98, 130)),
    ("romance", 200, 167, 24, pic_romance, (236, 150, 170), (130, 70, 110)),
    ("war", 351, 244, 8, pic_war, (230, 150, 60), (130, 50, 30)),
    ("spears", 368, 234, 8, pic_spears, (220, 170, 110), (110, 80, 120)),
    ("film", 353, 148, 8, pic_film, (210, 180, 130), (110, 90, 70)),
    ("emberlark", 375, 51, 24, pic_emberlark, (250, 150, 60), (140, 50, 24)),
    ("love", 136, 137, 8, pic_love, (250, 130, 160), (140, 40, 80)),
    ("victory", 364, 160, 8, pic_victory, (236, 196, 100), (100, 80, 150)),
    ("halvek", 176, 205, 8, pic_halvek, (190, 160, 110), (80, 110, 120)),
    ("ostrane", 363, 288, 8, pic_ostrane, (200, 184, 150), (96, 110, 140)),
    ("intro", 395, 46, 24, pic_intro, (214, 178, 96), (100, 110, 170)),
]


# ---------------------------------------------------------------------------
# Icon: 32x32, 16 colours, with a transparency mask


ICON_ID = 30001


def make_icon():
    """Returns the RT_ICON image: header, 16-colour palette, XOR image, AND mask."""
    cv = Canvas(32, 32, bg=(36, 30, 52), track_alpha=True)
    draw_stone(cv, 14, 23, 12.5, 7.5, shadow=False)
    draw_quill(cv, (4.5, 29), (30.5, 1.5), 5.4, barbs=False)
    opaque = [[cv.alpha[y * 32 + x] >= 0.5 for x in range(32)] for y in range(32)]
    # A one-pixel dark rim keeps the emblem readable on light and dark desktops.
    rim = [[not opaque[y][x] and any(0 <= y + dy < 32 and 0 <= x + dx < 32 and opaque[y + dy][x + dx]
                                     for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            for x in range(32)] for y in range(32)]
    colours = {}
    for y in range(32):
        for x in range(32):
            if rim[y][x]:
                c = (30, 24, 44)
            elif opaque[y][x]:
                r, g, b = cv.get(x, y)
                c = (int(r + 0.5), int(g + 0.5), int(b + 0.5))
            else:
                continue
            colours[(x, y)] = c
    hist = {}
    for c in colours.values():
        e = hist.setdefault(c, [0, 0, 0, 0])
        e[0] += 1
        e[1] += c[0]
        e[2] += c[1]
        e[3] += c[2]
    palette, index = build_palette(hist, 15)
    # Index 0 stays black: transparent pixels are black in the XOR image, as Windows expects.
    palette = [(0, 0, 0)] + palette
    palette += [(0, 0, 0)] * (16 - len(palette))
    xor = bytearray()
    mask = bytearray()
    for y in range(31, -1, -1):
        idx = [index[colours[(x, y)]] + 1 if (x, y) in colours else 0 for x in range(32)]
        for x in range(0, 32, 2):
            xor.append((idx[x] << 4) | idx[x + 1])
        bits = 0
        for x in range(32):
            bits = (bits << 1) | (0 if (x, y) in colours else 1)
        mask += struct.pack(">I", bits)
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 4, 0, len(xor) + len(mask), 0, 0, 0, 0)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    data = header + pal + bytes(xor) + bytes(mask)
    assert len(data) == 744
    preview = [[colours.get((x, y)) for x in range(32)] for y in range(32)]
    return data, preview


def icon_group(size):
    return struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHIH", 32, 32, 16, 0, 1, 4, size, ICON_ID)


def ico_file(image):
    return (struct.pack("<HHH", 0, 1, 1)
            + struct.pack("<BBBBHHII", 32, 32, 16, 0, 1, 4, len(image), 22) + image)


# ---------------------------------------------------------------------------
# Sound: a short bell arpeggio


def make_wav():
    rate = 22050
    dur = 3.6
    n = int(rate * dur)
    buf = [0.0] * n
    D4, D5, Fs5, A5, B5, Cs6, D6 = 293.66, 587.33, 739.99, 880.0, 987.77, 1108.73, 1174.66
    # (start in seconds, frequency, loudness, how long it rings)
    notes = [(0.00, D5, 0.80, 1.0), (0.20, Fs5, 0.72, 1.0), (0.40, A5, 0.72, 1.0),
             (0.60, D6, 0.66, 1.0), (0.85, Cs6, 0.55, 1.0), (1.05, A5, 0.55, 1.0),
             (1.25, B5, 0.50, 1.0),
             (1.55, D5, 0.60, 1.6), (1.57, Fs5, 0.50, 1.6), (1.59, A5, 0.50, 1.6),
             (1.61, D6, 0.45, 1.6), (1.55, D4, 0.55, 1.8)]
    # A bell's overtones sit slightly off the harmonic series and die away faster.
    partials = [(1.0, 1.0, 1.5), (2.0, 0.42, 0.8), (3.0, 0.2, 0.45), (4.16, 0.1, 0.28), (5.43, 0.05, 0.16)]
    attack = int(0.004 * rate)
    for start, f, amp, ring in notes:
        s0 = int(start * rate)
        for ratio, pa, tau in partials:
            fr = f * ratio
            if fr > rate / 2 * 0.9:
                continue
            w = 2 * math.pi * fr / rate
            k = 1.0 / (tau * ring * rate)
            a = amp * pa
            for i in range(n - s0):
                env = a * math.exp(-i * k)
                if env < 1e-5:
                    break
                if i < attack:
                    env *= i / attack
                buf[s0 + i] += env * math.sin(w * i)
    fade_in = int(0.005 * rate)
    fade_out = int(0.35 * rate)
    for i in range(fade_in):
        buf[i] *= i / fade_in
    for i in range(fade_out):
        buf[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fade_out)
    peak = max(abs(v) for v in buf)
    gain = 10 ** (-6 / 20) * 32767 / peak
    samples = [int(round(v * gain)) for v in buf]
    data = struct.pack("<%dh" % n, *samples)
    fmt = struct.pack("<HHIIHH", 1, 1, rate, rate * 2, 2, 16)
    return (b"RIFF" + struct.pack("<I", 4 + 8 + len(fmt) + 8 + len(data)) + b"WAVE"
            + b"fmt " + struct.pack("<I", len(fmt)) + fmt
            + b"data" + struct.pack("<I", len(data)) + data)


# ---------------------------------------------------------------------------
# Contact sheet


def contact_sheet(images, icon_preview):
    """All pictures at 1:1 on black, each with its file name, packed into rows."""
    W, margin, gap, label = 1300, 20, 24, 34
    rows, row, x = [], [], margin
    for item in images:
        iw = len(item[1][0])
        if row and x + iw > W - margin:
            rows.append(row)
            row, x = [], margin
        row.append(item)
        x += iw + gap
    rows.append(row)
    heights = [max(len(it[1]) for it in r) + label for r in rows]
    H = margin + sum(heights) + gap * (len(rows) - 1) + 70
    sheet = [[(0, 0, 0)] * W for _ in range(H)]
    cv = Canvas(W, H)

    y = margin
    for r, rh in zip(rows, heights):
        x = margin
        for name, rgb, info in r:
            for yy, line in enumerate(rgb):
                sheet[y + yy][x:x + len(line)] = line
            ly = y + len(rgb) + 6
            draw_text(cv, x, ly, name + ".bmp", 2, (236, 236, 236), smooth=False)
            draw_text(cv, x + text_width(name + ".bmp", 2) + 10, ly + 6, info, 1, (150, 150, 160), smooth=False)
            x += len(rgb[0]) + gap
        y += rh + gap
    # The icon, doubled, with transparent pixels left black.
    ix, iy = margin, H - 70 + 4
    for yy in range(32):
        for xx in range(32):
            c = icon_preview[yy][xx]
            if c:
                for d in range(4):
                    sheet[iy + yy * 2 + d // 2][ix + xx * 2 + d % 2] = c
    draw_text(cv, ix + 76, iy + 18, "quillstone.ico", 2, (236, 236, 236), smooth=False)
    draw_text(cv, ix + 76 + text_width("quillstone.ico", 2) + 10, iy + 24, "32x32 16 colours, shown 2x", 1,
              (150, 150, 160), smooth=False)
    for yy in range(H):
        for xx in range(W):
            r, g, b = cv.get(xx, yy)
            if r or g or b:
                sheet[yy][xx] = (int(r + 0.5), int(g + 0.5), int(b + 0.5))
    return png_bytes(sheet)


def main():
    images = []
    for name, w, h, bits, painter, outer, inner in PICTURES:
        cv = painter()
        assert (cv.w, cv.h) == (w, h), name
        rgb, palette, idx = finish(cv, bits, outer, inner)
        data = bmp_bytes(rgb, bits, palette, idx)
        write(os.path.join(ASSETS, name + ".bmp"), data)
        images.append((name, rgb, "%dx%d %d-bit" % (w, h, bits)))
        print("%-14s %7d bytes" % (name + ".bmp", len(data)))
    icon, preview = make_icon()
    write(os.path.join(ASSETS, "icon.bin"), icon)
    write(os.path.join(ASSETS, "icon-group.bin"), icon_group(len(icon)))
    write(os.path.join(ASSETS, "quillstone.ico"), ico_file(icon))
    wav = make_wav()
    write(os.path.join(ASSETS, "everyman.wav"), wav)
    print("icon.bin %d bytes, everyman.wav %d bytes" % (len(icon), len(wav)))
    write(os.path.join(DOCS, "contact-sheet.png"), contact_sheet(images, preview))
    return 0


if __name__ == "__main__":
    sys.exit(main())
