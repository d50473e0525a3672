#!/usr/bin/python3
"""The decorations of the home square, drawn once as shapes and written out twice: as the pixel
frames of decor.pix (scale 3 on the square) and as the smooth store thumbnails in thumbs/.

    assets/art/decor/shapes.py        rewrites decor.pix, thumbs/*.svg and recipe.txt

Coordinates are pixels of the 40 x 48 cell, the ground at y = 47. A colour ending in "*" is the
shade of that colour. Decorations with day and night pictures get a night palette in which the
colours listed as glowing stay lit.
"""
import math
from pathlib import Path

HERE = Path(__file__).resolve().parent
W, H = 40, 48
GROUND = 46
NIGHT = (0x24, 0x26, 0x4A)
NIGHT_DEPTH = 0.5
# Lines thinner than this are drawn one pixel wide.
THIN = 1.5

C = {
    "ink": "#5A3426", "walnut": "#8A5533", "wood": "#C98A4B", "biscuit": "#F3DDB0", "cream": "#FFF8E7",
    "honey": "#FFC845", "tomato": "#E8604C", "berry": "#F58AA5", "plum": "#8E72B8", "sky": "#6EC1EA",
    "eucalyptus": "#4FA58C", "leaf": "#7DBB5A", "skin": "#FFE9D6", "white": "#FFFFFF", "gold": "#E08E1C",
    "stone": "#B8B0A8", "iron": "#6A6470", "pink": "#F58AA5", "green": "#7DBB5A", "orange": "#F29A3A",
    "red": "#D8463A", "purple": "#9A72C8", "blue": "#5AA8E0", "glass": "#CFEFF8", "dark": "#4A3A48",
}
# The six main chefs' colours, in chef order: the decorations of groups 1 to 6 follow them.
CHEF = ["pink", "green", "orange", "red", "purple", "blue"]


def hexc(name):
    return C.get(name, name)


class Drawing:
    """A list of shapes; each is drawn as pixels and as SVG."""

    def __init__(self):
        self.shapes = []
        # Indices of shapes drawn only in pixels (lettering too small to write) or only smoothly.
        self.pixel_only, self.smooth_only = set(), set()

    def only(self, which, start):
        """Marks the shapes added since index start as drawn only "pixel" or only "smooth"."""
        (self.pixel_only if which == "pixel" else self.smooth_only).update(range(start, len(self.shapes)))
        return self

    def rect(self, x, y, w, h, c, shaded=True, r=0.0):
        self.shapes.append(("rect", (x, y, w, h, r), c, shaded))
        return self

    def oval(self, cx, cy, rx, ry, c, shaded=True):
        self.shapes.append(("oval", (cx, cy, rx, ry), c, shaded))
        return self

    def line(self, x0, y0, x1, y1, c, t=1.0):
        self.shapes.append(("line", (x0, y0, x1, y1, t), c, False))
        return self

    def poly(self, points, c, shaded=True):
        self.shapes.append(("poly", tuple(points), c, shaded))
        return self

    def ring(self, cx, cy, rx, ry, c, t=1.2):
        """An open ellipse; drawn smoothly only (pixels draw rings as an oval over a hole)."""
        self.shapes.append(("ring", (cx, cy, rx, ry, t), c, False))
        self.smooth_only.add(len(self.shapes) - 1)
        return self

    def text(self, x, y, s, size, c, vertical=False):
        self.shapes.append(("text", (x, y, s, size, vertical), c, False))
        return self


def inside(kind, g, px, py):
    if kind == "rect":
        x, y, w, h, _ = g
        return x <= px < x + w and y <= py < y + h
    if kind == "oval":
        cx, cy, rx, ry = g
        return ((px - cx) / rx) ** 2 + ((py - cy) / ry) ** 2 <= 1.0
    if kind == "line":
        x0, y0, x1, y1, t = g
        dx, dy = x1 - x0, y1 - y0
        length = dx * dx + dy * dy
        k = 0 if length == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length))
        return math.hypot(px - x0 - k * dx, py - y0 - k * dy) <= t / 2 + 0.01
    if kind == "poly":
        result, n = False, len(g)
        for i in range(n):
            (ax, ay), (bx, by) = g[i], g[(i + 1) % n]
            if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
                result = not result
        return result
    return False


def bounds(kind, g):
    if kind == "rect":
        return g[0], g[1], g[0] + g[2], g[1] + g[3]
    if kind == "oval":
        return g[0] - g[2], g[1] - g[3], g[0] + g[2], g[1] + g[3]
    if kind == "line":
        return min(g[0], g[2]), min(g[1], g[3]), max(g[0], g[2]), max(g[1], g[3])
    if kind == "poly":
        return min(p[0] for p in g), min(p[1] for p in g), max(p[0] for p in g), max(p[1] for p in g)
    return 0, 0, 0, 0


def rasterise(drawing):
    """A grid of colour keys ("name" or "name*")."""
    grid = [[None] * W for _ in range(H)]
    for n, (kind, g, c, shaded) in enumerate(drawing.shapes):
        if kind in ("text", "ring") or n in drawing.smooth_only:
            continue
        if kind == "line" and g[4] < THIN:
            # Thin lines are stepped along, so that they stay one unbroken pixel wide.
            ax, ay, bx, by, _ = g
            steps = max(1, math.ceil(max(abs(bx - ax), abs(by - ay))))
            for k in range(steps + 1):
                px, py = math.floor(ax + (bx - ax) * k / steps), math.floor(ay + (by - ay) * k / steps)
                if 0 <= px < W and 0 <= py < H:
                    grid[min(py, H - 1)][px] = c
            continue
        x0, y0, x1, y1 = bounds(kind, g)
        for py in range(H):
            for px in range(W):
                if inside(kind, g, px + 0.5, py + 0.5):
                    key = c
                    if shaded and not c.endswith("*"):
                        # Light from the upper left: the lower right third of a shape is shaded.
                        u = (px + 0.5 - x0) / max(1e-6, x1 - x0)
                        v = (py + 0.5 - y0) / max(1e-6, y1 - y0)
                        if u + v > 1.45 and (x1 - x0) >= 3:
                            key = c + "*"
                    grid[py][px] = key
    return grid


LETTERS = "abcdefghijklmnopqrstuvwxyz"


def mix(a, b, k):
    a = [int(hexc(a)[i : i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * k):02X}" for x, y in zip(a, b))


def brighten(c):
    return mix(c, (255, 255, 255), 0.2)


def svg_shape(kind, g, fill, extra=""):
    if kind == "rect":
        x, y, w, h, r = g
        return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="{fill}"{extra}/>'
    if kind == "oval":
        return f'<ellipse cx="{g[0]}" cy="{g[1]}" rx="{g[2]}" ry="{g[3]}" fill="{fill}"{extra}/>'
    if kind == "poly":
        points = " ".join(f"{x},{y}" for x, y in g)
        return f'<polygon points="{points}" fill="{fill}"{extra}/>'
    return ""


def svg_colour(key):
    base = hexc(key.rstrip("*"))
    return base + ".shade" if key.endswith("*") else base


def thumbnail(drawing, title):
    """The smooth thumbnail: the same shapes, shaded from the upper left, outlined in their dark."""
    out = [f"<!-- Store thumbnail: {title}. Written by shapes.py. -->", '<svg width="100" height="100">']
    out.append('  <ellipse cx="50" cy="95" rx="30" ry="4" fill="@ink" opacity="0.16"/>')
    out.append('  <g transform="translate(10 2) scale(2)" stroke-linejoin="round" stroke-linecap="round">')
    for n, (kind, g, c, shaded) in enumerate(drawing.shapes):
        if n in drawing.pixel_only:
            continue
        fill = svg_colour(c)
        stroke = hexc(c.rstrip("*")) + ".outline"
        if kind == "line":
            x0, y0, x1, y1, t = g
            out.append(f'    <line x1="{x0}" y1="{y0}" x2="{x1}" y2="{y1}" stroke="{stroke}" stroke-width="{t + 1.1}"/>')
            out.append(f'    <line x1="{x0}" y1="{y0}" x2="{x1}" y2="{y1}" stroke="{fill}" stroke-width="{t}"/>')
            continue
        if kind == "ring":
            cx, cy, rx, ry, t = g
            for colour, width in ((stroke, t + 1.1), (fill, t)):
                out.append(f'    <ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="none" stroke="{colour}" stroke-width="{width}"/>')
            continue
        if kind == "text":
            x, y, s, size, vertical = g
            font = 'font-family="RocknRoll One" font-weight="bold" text-anchor="middle"'
            if vertical and s.isascii():
                out.append(f'    <text transform="translate({x - size * 0.35} {y}) rotate(90)" font-size="{size}" {font} fill="{fill}">{s}</text>')
            elif vertical:
                for i, ch in enumerate(s):
                    out.append(f'    <text x="{x}" y="{y + i * size * 1.02}" font-size="{size}" {font} fill="{fill}">{ch}</text>')
            else:
                out.append(f'    <text x="{x}" y="{y}" font-size="{size}" {font} fill="{fill}">{s}</text>')
            continue
        if shaded and not c.endswith("*"):
            out.append(f'    <clipPath id="s{n}">{svg_shape(kind, g, "#FFFFFF")}</clipPath>')
            out.append("    " + svg_shape(kind, g, fill + ".shade"))
            shifted = svg_shape(kind, g, fill, ' transform="translate(-1.6 -1.6)"')
            out.append(f'    <g clip-path="url(#s{n})">{shifted}</g>')
            out.append("    " + svg_shape(kind, g, "none", f' stroke="{stroke}" stroke-width="1.1"'))
        elif c == "white":  # glints and highlights carry no outline
            out.append("    " + svg_shape(kind, g, fill, ' opacity="0.9"'))
        else:
            out.append("    " + svg_shape(kind, g, fill, f' stroke="{stroke}" stroke-width="1.1"'))
    out.append("  </g>")
    out.append("</svg>")
    return "\n".join(out) + "\n"


# ---------------------------------------------------------------------------------------------
# The decorations. Each returns a list of frames (Drawings); glow names the colours lit at night.

def ground_shadow(d, rx=12):
    """The contact shadow of the pixel frames (the thumbnail draws a soft one of its own)."""
    d.oval(20, GROUND + 0.5, rx, 1.6, "#C9B79A", shaded=False)
    d.only("pixel", len(d.shapes) - 1)


def bench(i):
    c = CHEF[i]
    d = Drawing()
    ground_shadow(d, 15)
    legs = "walnut" if i != 3 else "white"
    for x in (8, 30):
        d.rect(x, 36, 2, 10, legs)
    if i == 0:  # slatted wooden back
        d.rect(6, 22, 28, 3, "wood").rect(6, 27, 28, 3, "wood").rect(7, 20, 2, 16, "walnut").rect(31, 20, 2, 16, "walnut")
        d.rect(5, 33, 30, 4, c)
    elif i == 1:  # rounded back with a leaf
        d.oval(20, 28, 14, 9, c).oval(20, 29, 11, 6, "cream").poly([(17, 30), (20, 24), (23, 30), (20, 32)], "leaf")
        d.rect(5, 33, 30, 4, "wood")
    elif i == 2:  # padded sofa bench
        d.rect(6, 22, 28, 12, c, r=2).rect(3, 27, 5, 10, c, r=2).rect(32, 27, 5, 10, c, r=2)
        d.rect(8, 31, 24, 4, "cream", r=1).oval(14, 27, 1, 1, "cream", False).oval(20, 27, 1, 1, "cream", False).oval(26, 27, 1, 1, "cream", False)
    elif i == 3:  # striped deck bench under a parasol
        d.line(30, 8, 30, 36, "white", 1).poly([(18, 12), (30, 4), (42, 12)], c).poly([(24, 12), (30, 4), (36, 12)], "cream")
        d.poly([(6, 34), (12, 22), (16, 22), (11, 34)], c).rect(6, 33, 26, 4, "cream").rect(8, 34, 22, 2, c, False)
    elif i == 4:  # heart-backed bench
        d.oval(15, 24, 6, 5, c).oval(25, 24, 6, 5, c).poly([(9, 26), (31, 26), (20, 35)], c)
        d.oval(14, 22, 1.5, 1.5, "white", False).rect(5, 33, 30, 4, "wood")
    else:  # log bench with a cup of tea
        d.oval(20, 35, 16, 3.5, "wood").oval(6, 35, 2, 3.5, "biscuit", False).rect(28, 27, 5, 5, c, r=1).line(33, 28, 34, 31, c)
        d.line(30, 22, 29, 25, "white", 1).line(31, 21, 32, 25, "white", 1)
        d.shapes[1:3] = []  # a log lies on the ground: no legs
        d.rect(8, 38, 3, 8, "walnut").rect(29, 38, 3, 8, "walnut")
    return [d]


def lamp(i):
    c = CHEF[i]
    frames = []
    for f in range(2):
        d = Drawing()
        ground_shadow(d, 8)
        glow = mix(c, (255, 255, 255), 0.35 + 0.15 * f)
        d.rect(17, 43, 6, 3, "iron").rect(19, 14, 2, 30, "iron")
        if i == 0:  # globe
            d.oval(20, 10, 7, 7, glow).oval(18, 8, 2, 2, "white", False)
        elif i == 1:  # lantern box
            d.poly([(13, 8), (20, 3), (27, 8)], "iron").rect(14, 8, 12, 10, glow).line(20, 8, 20, 18, "iron").rect(15, 18, 10, 2, "iron")
        elif i == 2:  # paper lantern hung from a crook
            d.line(20, 4, 30, 4, "iron", 1.4).line(30, 4, 30, 8, "iron").oval(30, 14, 6, 7, glow).rect(27, 6, 6, 2, "dark").rect(27, 20, 6, 2, "dark")
            d.line(25, 12, 35, 12, c).line(25, 16, 35, 16, c)
        elif i == 3:  # twin heads
            d.line(8, 10, 32, 10, "iron", 1.5).oval(8, 15, 4, 4, glow).oval(32, 15, 4, 4, glow).rect(6, 10, 5, 2, "iron").rect(30, 10, 5, 2, "iron")
            d.oval(20, 7, 2, 2, "iron")
        elif i == 4:  # curled candle lamp
            d.line(20, 14, 28, 8, "iron", 1.4).line(28, 8, 26, 5, "iron").rect(15, 10, 10, 4, "iron").rect(17, 5, 6, 6, "cream")
            d.poly([(18, 5), (20, 0 + f), (22, 5)], glow)
        else:  # tall post with a hanging bulb
            d.line(20, 4, 30, 4, "iron", 1.4).line(30, 4, 30, 7, "iron").poly([(25, 12), (30, 7), (35, 12)], c).oval(30, 14, 3, 3, glow)
        d.oval(20, 42, 5, 1, "iron*", False)
        frames.append(d)
    return frames


def flowers_at(d, points, c, r=2.5):
    for n, (x, y) in enumerate(points):
        d.oval(x, y, r, r, c if n % 3 else mix(c, (255, 255, 255), 0.3))
        d.oval(x, y, 0.9, 0.9, "honey", False)


def flower_stand(i):
    c = CHEF[i]
    d = Drawing()
    ground_shadow(d, 13)
    if i == 0:  # tiered shelf of pots
        d.poly([(8, 46), (12, 14), (14, 14), (11, 46)], "wood").poly([(32, 46), (28, 14), (26, 14), (29, 46)], "wood")
        for y, w in ((20, 14), (30, 20), (40, 26)):
            d.rect(20 - w / 2, y, w, 2, "walnut")
            for x in range(int(20 - w / 2) + 3, int(20 + w / 2) - 1, 6):
                d.rect(x - 2, y - 4, 4, 4, "tomato")
                flowers_at(d, [(x, y - 6)], c, 2.2)
    elif i == 1:  # wheelbarrow
        d.line(4, 30, 14, 34, "walnut", 1.5).poly([(10, 28), (34, 28), (30, 38), (14, 38)], "wood").oval(28, 41, 5, 5, "iron").oval(28, 41, 2, 2, "stone", False)
        d.rect(13, 38, 2, 8, "walnut")
        d.oval(22, 27, 12, 5, "leaf")
        flowers_at(d, [(13, 25), (19, 22), (25, 23), (31, 26), (17, 28), (27, 28)], c)
    elif i == 2:  # tall vase on a pedestal
        d.rect(14, 36, 12, 10, "stone").rect(12, 34, 16, 3, "stone").poly([(14, 34), (16, 22), (24, 22), (26, 34)], "cream").rect(15, 20, 10, 3, "cream")
        d.oval(20, 14, 11, 8, "leaf")
        flowers_at(d, [(12, 12), (18, 8), (25, 9), (28, 15), (20, 15), (14, 18)], c)
    elif i == 3:  # hanging basket on a hook stand
        d.rect(7, 6, 2, 40, "iron").line(8, 6, 28, 6, "iron", 1.4).line(26, 6, 20, 14, "iron").line(30, 6, 34, 14, "iron")
        d.poly([(16, 16), (38, 16), (34, 26), (20, 26)], "wood").oval(27, 15, 10, 4, "leaf")
        flowers_at(d, [(20, 13), (26, 11), (32, 13), (23, 27), (31, 28)], c)
        d.line(22, 26, 21, 34, "leaf").line(32, 26, 33, 32, "leaf")
        d.rect(4, 44, 8, 2, "iron")
    elif i == 4:  # arch trellis
        d.rect(6, 16, 2, 30, "white").rect(32, 16, 2, 30, "white").line(7, 16, 20, 6, "white", 1.6).line(33, 16, 20, 6, "white", 1.6)
        d.line(7, 28, 33, 28, "white").rect(10, 40, 20, 6, "wood")
        flowers_at(d, [(7, 20), (11, 13), (17, 8), (24, 8), (30, 13), (33, 20), (7, 32), (33, 33), (14, 38), (26, 38)], c)
    else:  # buckets on a cart
        d.rect(6, 34, 28, 3, "wood").rect(7, 37, 2, 9, "walnut").rect(31, 37, 2, 9, "walnut")
        for x in (12, 20, 28):
            d.poly([(x - 4, 24), (x + 4, 24), (x + 3, 34), (x - 3, 34)], "stone")
            d.line(x, 24, x - 1, 16, "leaf").line(x, 24, x + 2, 14, "leaf")
            flowers_at(d, [(x - 1, 15), (x + 2, 12)], c)
    return [d]


def ornament(i):
    frames = []
    for f in range(3 if i == 5 else 1):
        d = Drawing()
        ground_shadow(d, 11)
        d.rect(10, 40, 20, 6, "stone")
        if i == 0:  # cute: a round bear figure
            d.oval(20, 32, 8, 8, "berry").oval(20, 21, 7, 6, "berry").oval(14, 16, 2.5, 2.5, "berry").oval(26, 16, 2.5, 2.5, "berry")
            d.oval(20, 23, 3, 2, "cream").rect(17, 20, 1, 2, "dark", False).rect(23, 20, 1, 2, "dark", False).oval(20, 33, 4, 4, "cream")
            d.poly([(17, 27), (20, 29), (23, 27), (20, 31)], "tomato")
        elif i == 1:  # stylish: an abstract loop sculpture
            d.oval(20, 24, 9, 14, "sky").oval(20, 24, 5, 10, "cream", False).oval(20, 24, 4.5, 9.5, "stone", False)
            d.oval(20, 24, 2, 12, "sky*", False).rect(18, 37, 4, 3, "iron")
            d.shapes[-4:-3] = []
        elif i == 2:  # cool: a rocket with shades
            d.poly([(14, 36), (20, 6), (26, 36)], "white").oval(20, 20, 6, 14, "white").oval(20, 18, 3, 3, "sky")
            d.poly([(14, 30), (8, 40), (15, 38)], "tomato").poly([(26, 30), (32, 40), (25, 38)], "tomato").poly([(17, 5), (20, 0), (23, 5)], "tomato")
            d.rect(13, 24, 14, 2, "dark", False)
        elif i == 3:  # unique: a totem of faces
            for n, (y, c) in enumerate(((28, "tomato"), (18, "leaf"), (8, "sky"))):
                d.rect(13, y, 14, 11, c, r=1).rect(16, y + 3, 2, 2, "dark", False).rect(22, y + 3, 2, 2, "dark", False).rect(17, y + 7, 6, 1 + n % 2, "dark", False)
            d.poly([(6, 12), (13, 10), (13, 14)], "honey").poly([(34, 12), (27, 10), (27, 14)], "honey")
        elif i == 4:  # elegant: a lidded urn
            d.rect(16, 36, 8, 4, "cream").oval(20, 27, 9, 10, "cream").rect(15, 16, 10, 3, "cream").oval(20, 14, 3, 3, "honey")
            d.line(12, 24, 28, 24, "gold", 1.4).line(12, 30, 28, 30, "plum").oval(11, 22, 2, 3, "gold", False).oval(29, 22, 2, 3, "gold", False)
        else:  # refreshing: a little fountain (water runs)
            d.oval(20, 38, 12, 3.5, "stone").rect(18, 22, 4, 16, "stone").oval(20, 22, 7, 2.5, "stone").oval(20, 37, 10, 2, "sky", False)
            for n in range(3):
                k = (n + f) % 3
                d.line(20, 16 - k, 14 - n, 22 + n * 2, "glass").line(20, 16 - k, 26 + n, 22 + n * 2, "glass")
            d.oval(20, 15, 2, 2, "glass")
            d.oval(13 + f * 3, 36, 1, 0.7, "white", False)
        frames.append(d)
    return frames


def potted_plant(i):
    d = Drawing()
    ground_shadow(d, 10)
    pots = ["berry", "leaf", "plum", "tomato", "gold", "sky"]
    d.poly([(12, 34), (28, 34), (26, 46), (14, 46)], pots[i]).rect(11, 32, 18, 3, pots[i])
    if i == 0:  # heart topiary
        d.rect(19, 22, 2, 10, "walnut").oval(15, 12, 6, 6, "leaf").oval(25, 12, 6, 6, "leaf").poly([(9, 14), (31, 14), (20, 26)], "leaf")
        flowers_at(d, [(14, 10), (24, 11), (19, 18), (27, 15)], "pink", 1.6)
    elif i == 1:  # ball topiary with a ribbon
        d.rect(19, 20, 2, 12, "walnut").oval(20, 13, 10, 10, "eucalyptus").oval(17, 10, 3, 3, "leaf", False)
        d.poly([(16, 24), (20, 22), (24, 24), (20, 26)], "tomato").oval(20, 24, 1, 1, "honey", False)
    elif i == 2:  # spiral topiary with stars
        for n, (y, r) in enumerate(((28, 8), (20, 6.5), (13, 5), (7, 3.5))):
            d.oval(20 + (n % 2) * 2 - 1, y, r, 3.5, "eucalyptus")
        d.poly([(20, 0), (21, 3), (24, 3), (21.5, 5), (23, 8), (20, 6), (17, 8), (18.5, 5), (16, 3), (19, 3)], "honey")
    elif i == 3:  # big cactus
        d.rect(16, 8, 8, 25, "leaf", r=4).rect(8, 16, 4, 10, "leaf", r=2).rect(10, 23, 6, 3, "leaf").rect(28, 12, 4, 10, "leaf", r=2).rect(24, 19, 5, 3, "leaf")
        d.line(20, 10, 20, 31, "green*").oval(20, 7, 3, 2, "tomato").rect(30, 11, 1, 1, "cream", False).rect(17, 18, 1, 1, "cream", False)
    elif i == 4:  # palm in a golden pot
        d.line(20, 32, 21, 14, "walnut", 2)
        for dx, dy in ((-14, 4), (-9, -4), (0, -9), (9, -4), (14, 4)):
            d.line(21, 13, 21 + dx, 13 + dy, "leaf", 2.2)
        d.oval(19, 15, 1.5, 1.5, "walnut").oval(23, 15, 1.5, 1.5, "walnut").rect(11, 38, 18, 2, "honey", False)
    else:  # cool bamboo
        for x, top in ((15, 8), (20, 3), (25, 11)):
            d.rect(x - 1, top, 3, 32 - top, "eucalyptus")
            for y in range(top + 6, 32, 7):
                d.rect(x - 1, y, 3, 1, "eucalyptus*", False)
            d.line(x + 1, top + 4, x + 6, top + 1, "leaf", 1.4)
        d.oval(20, 33, 8, 1.5, "glass", False)
    return [d]


BANNERS = [
    ("honey", "tomato", "こんがりほっぺ"), ("plum", "honey", "MASQUERADE"), ("sky", "cream", "MUG"),
    ("dark", "tomato", "魔王の食卓"), ("eucalyptus", "honey", "三日月亭"), ("berry", "cream", "桃栗堂三号店"),
]


def banner(i):
    cloth, mark, words = BANNERS[i]
    frames = []
    for f in range(3):
        d = Drawing()
        ground_shadow(d, 6)
        d.rect(11, 2, 2, 44, "walnut").rect(12, 3, 16, 1.5, "walnut").oval(12, 2, 1.5, 1.5, "honey")
        wave = [0, 1, 0][f]
        right = [(27 + wave, 5), (28 - wave, 20), (27 + wave, 40)]
        d.poly([(13, 5), right[0], right[1], right[2], (13, 40)], cloth)
        d.poly([(13, 37), (27 + wave, 37), (27 + wave, 40), (13, 40)], mark, False)
        x = 20 + wave * 0.5
        start = len(d.shapes)
        if i == 0:
            d.oval(x, 14, 5, 4, "wood").oval(x - 2, 13, 1, 1, "tomato", False).oval(x + 2, 13, 1, 1, "tomato", False)
        elif i == 1:
            d.poly([(x - 6, 12), (x + 6, 12), (x + 4, 17), (x, 15), (x - 4, 17)], mark).rect(x - 4, 13, 2, 1, "dark", False).rect(x + 2, 13, 2, 1, "dark", False)
        elif i == 2:
            d.rect(x - 4, 10, 7, 8, mark).oval(x + 4, 14, 2, 2.5, mark)
        elif i == 3:
            d.poly([(x - 5, 16), (x - 3, 8), (x - 1, 15)], mark).poly([(x + 5, 16), (x + 3, 8), (x + 1, 15)], mark)
        elif i == 4:
            d.oval(x, 14, 5, 5, mark).oval(x + 2.5, 12.5, 4, 4, cloth, False)
        else:
            d.oval(x, 15, 4.5, 4, mark).poly([(x - 1, 11), (x + 3, 8), (x + 2, 12)], "leaf")
        d.rect(x - 3, 21, 6, 14, "cream", False)
        for n in range(3):
            d.rect(x - 2, 22 + n * 4, 4, 2, cloth + "*", False)
        d.only("pixel", start)
        # The thumbnail writes the shop's name down the cloth in place of the mark and lettering.
        start = len(d.shapes)
        d.rect(x - 3.8, 7, 7.6, 29, "cream", False, r=1)
        ink = mark if cloth == "honey" else cloth
        if words.isascii():
            d.text(x, 21.5, words, min(5.0, 34 / len(words)), ink, vertical=True)
        else:
            size = min(5.0, 27.5 / len(words))
            d.text(x, 7.4 + size * 0.88, words, size, ink, vertical=True)
        d.only("smooth", start)
        frames.append(d)
    return frames


def cafe(which):
    d = Drawing()
    ground_shadow(d, 12)
    if which == "a":  # chalkboard stand sign
        d.poly([(8, 46), (14, 10), (16, 10), (11, 46)], "wood").poly([(32, 46), (26, 10), (24, 10), (29, 46)], "wood")
        d.rect(11, 12, 18, 24, "wood", r=1).rect(13, 14, 14, 20, "eucalyptus*", False)
        d.text(20, 18.4, "CAFE", 4, "white").line(15, 19, 25, 19, "white").rect(17, 23, 6, 5, "cream", False).line(23, 24, 25, 26, "cream")
        d.line(15, 30, 25, 30, "honey").line(15, 32, 22, 32, "berry")
    elif which == "b":  # glass cake case
        d.rect(6, 30, 28, 16, "walnut").rect(6, 12, 28, 19, "glass").rect(5, 10, 30, 3, "wood").line(6, 21, 34, 21, "wood")
        d.rect(9, 16, 6, 5, "cream").rect(9, 15, 6, 1, "berry", False).oval(12, 14, 1, 1, "tomato", False)
        d.rect(18, 17, 5, 4, "walnut").rect(26, 16, 5, 5, "honey").oval(12, 27, 3, 1.5, "berry").oval(20, 27, 3, 2, "wood").oval(28, 27, 3, 2, "cream")
        d.line(8, 13, 11, 19, "white")
    else:  # tall leafy plant in a basket pot
        d.poly([(13, 34), (27, 34), (25, 46), (15, 46)], "biscuit").line(14, 38, 26, 38, "wood").line(14, 42, 26, 42, "wood")
        d.line(20, 34, 20, 12, "walnut", 1.5)
        for x, y, r in ((13, 22, 5), (27, 20, 5), (15, 12, 5), (25, 10, 5), (20, 5, 4), (20, 27, 4)):
            d.oval(x, y, r, r * 0.7, "leaf")
    return [d]


def fancy(which):
    frames = []
    for f in range(3 if which == "d" else 1):
        d = Drawing()
        ground_shadow(d, 10)
        if which == "d":  # a bunch of balloons bobbing on a weight
            bob = [0, -1, 0][f]
            d.rect(17, 41, 6, 5, "plum", r=1)
            for (x, y, c) in ((12, 12, "berry"), (28, 11, "sky"), (20, 6, "honey"), (16, 20, "plum"), (25, 19, "leaf")):
                d.line(20, 41, x, y + 5 + bob, "white", 0.6)
                d.oval(x, y + bob, 5, 6, c).oval(x - 2, y - 2 + bob, 1.2, 1.5, "white", False)
        elif which == "e":  # gift-box kiosk
            d.rect(8, 20, 24, 26, "berry").rect(6, 16, 28, 6, "berry").rect(18, 16, 4, 30, "cream").rect(6, 30, 28, 3, "cream", False)
            d.oval(16, 13, 4, 3, "cream").oval(24, 13, 4, 3, "cream").rect(11, 24, 5, 4, "glass").rect(24, 34, 5, 8, "glass")
        else:  # dress form in an apron
            d.rect(19, 36, 2, 8, "walnut").rect(14, 44, 12, 2, "walnut").oval(20, 6, 2, 2, "walnut")
            d.poly([(13, 10), (27, 10), (25, 20), (28, 36), (12, 36), (15, 20)], "cream")
            d.poly([(15, 14), (25, 14), (24, 20), (27, 34), (13, 34), (16, 20)], "berry").rect(16, 26, 8, 5, "cream", False)
            d.line(16, 20, 10, 25, "berry").line(24, 20, 30, 25, "berry").oval(20, 22, 1.5, 1.5, "white", False)
        frames.append(d)
    return frames


def adventure(which):
    frames = []
    for f in range(4 if which == "i" else 1):
        d = Drawing()
        ground_shadow(d, 14)
        if which == "g":  # tipi tent
            d.line(20, 6, 14, 1, "walnut").line(20, 6, 26, 1, "walnut")
            d.poly([(20, 5), (36, 46), (4, 46)], "#EAC88E").poly([(20, 20), (26, 46), (14, 46)], "walnut")
            d.line(10, 34, 30, 34, "tomato", 1.5).line(12, 30, 28, 30, "sky").poly([(20, 5), (22, 10), (18, 10)], "wood")
        elif which == "h":  # treasure map on an easel
            d.line(12, 46, 18, 8, "walnut", 1.5).line(28, 46, 22, 8, "walnut", 1.5).line(20, 10, 20, 46, "walnut")
            d.rect(8, 12, 24, 20, "biscuit").oval(8, 22, 2, 10, "wood").oval(32, 22, 2, 10, "wood")
            d.line(12, 26, 17, 20, "tomato", 0.8).line(17, 20, 23, 24, "tomato", 0.8).line(26, 17, 29, 20, "tomato").line(29, 17, 26, 20, "tomato")
            d.oval(14, 16, 3, 2, "leaf", False)
        else:  # ship's wheel turning on a post
            d.rect(18, 30, 4, 16, "walnut").rect(14, 44, 12, 2, "walnut")
            a0 = f * math.pi / 16
            for k in range(8):
                a = a0 + k * math.pi / 4
                d.line(20, 20, 20 + 14 * math.cos(a), 20 + 14 * math.sin(a), "wood", 1.6)
            d.oval(20, 20, 10, 10, "walnut", False).oval(20, 20, 8, 8, "cream", False)
            for k in range(8):
                a = a0 + k * math.pi / 4
                d.line(20 + 8 * math.cos(a), 20 + 8 * math.sin(a), 20 + 10 * math.cos(a), 20 + 10 * math.sin(a), "wood", 1.6)
            d.oval(20, 20, 3, 3, "gold")
        frames.append(d)
    return frames


def exotic(which):
    d = Drawing()
    ground_shadow(d, 13)
    if which == "k":  # paper parasol on a stand
        d.rect(19, 10, 2, 36, "walnut").rect(15, 44, 10, 2, "walnut")
        d.poly([(2, 18), (20, 4), (38, 18), (30, 20), (20, 19), (10, 20)], "tomato")
        for x in (6, 13, 20, 27, 34):
            d.line(20, 5, x, 19, "tomato*")
        d.oval(20, 4, 1.5, 1.5, "honey").line(20, 19, 16, 24, "cream").line(20, 19, 24, 24, "cream")
    elif which == "l":  # flower arrangement in a low basin
        d.rect(10, 42, 20, 4, "dark").oval(20, 40, 11, 3, "eucalyptus")
        d.line(20, 40, 12, 14, "walnut").line(20, 40, 24, 8, "walnut").line(20, 40, 30, 20, "walnut")
        d.poly([(12, 40), (8, 26), (15, 36)], "leaf").poly([(26, 40), (33, 30), (24, 36)], "leaf")
        d.oval(12, 13, 4, 3.5, "tomato").oval(24, 7, 3.5, 3, "berry").oval(30, 20, 3.5, 3, "cream").oval(16, 28, 3, 3, "honey")
        for x, y in ((12, 13), (24, 7), (30, 20)):
            d.oval(x, y, 1, 1, "honey", False)
    else:  # folding screen with a crane and sun
        for n in range(4):
            x = 3 + n * 8.5
            d.rect(x, 10, 8.5, 34, "biscuit" if n % 2 == 0 else "cream").rect(x, 10, 8.5, 1.5, "walnut", False).rect(x, 42.5, 8.5, 1.5, "walnut", False)
            d.rect(x, 10, 0.8, 34, "walnut", False)
        d.oval(27, 18, 4, 4, "tomato").line(5, 36, 36, 32, "eucalyptus", 1.2).line(5, 39, 36, 36, "sky", 1.2)
        d.poly([(10, 24), (16, 20), (20, 24), (14, 26)], "white").line(16, 26, 16, 32, "dark", 0.8)
    return [d]


def royal(which):
    frames = []
    for f in range({"n": 1, "o": 3, "p": 2}[which]):
        d = Drawing()
        ground_shadow(d, 12)
        if which == "n":  # pumpkin with a golden crown and vine
            d.oval(20, 34, 13, 10, "orange").oval(20, 34, 5, 10, "orange").oval(12, 34, 4, 9, "orange*", False)
            d.rect(18, 20, 4, 6, "eucalyptus").line(22, 22, 30, 16, "leaf", 1.2).oval(31, 17, 3, 2, "leaf")
            d.poly([(13, 24), (14, 18), (17, 22), (20, 16), (23, 22), (26, 18), (27, 24)], "honey")
            d.oval(20, 34, 1.5, 1.5, "gold", False).rect(13, 42, 14, 2, "honey", False)
        elif which == "o":  # bell in a frame, swinging
            d.rect(6, 8, 2, 38, "walnut").rect(32, 8, 2, 38, "walnut").rect(5, 6, 30, 3, "walnut").poly([(5, 6), (20, 1), (35, 6)], "tomato")
            a = [-0.25, 0, 0.25][f]
            cx, cy = 20 + math.sin(a) * 10, 9 + math.cos(a) * 10
            d.line(20, 9, cx, cy - 8, "honey")
            d.poly([(cx - 4, cy - 8), (cx + 4, cy - 8), (cx + 7, cy + 6), (cx - 7, cy + 6)], "honey").oval(cx, cy - 8, 4, 3, "honey")
            d.oval(cx + math.sin(a) * 5, cy + 7, 2, 2, "gold").rect(cx - 7, cy + 4, 14, 2, "gold", False)
        else:  # crown on a cushion, glinting
            d.rect(14, 36, 12, 10, "cream").rect(8, 30, 24, 8, "tomato", r=3).oval(9, 37, 1.5, 2, "honey", False).oval(31, 37, 1.5, 2, "honey", False)
            d.poly([(10, 30), (9, 14), (15, 22), (20, 10), (25, 22), (31, 14), (30, 30)], "honey")
            d.oval(20, 25, 2, 2, "tomato", False).oval(14, 26, 1.5, 1.5, "sky", False).oval(26, 26, 1.5, 1.5, "leaf", False)
            for x, y in ((9, 14), (20, 10), (31, 14)):
                d.oval(x, y - 1, 1.5, 1.5, "cream", False)
            gx, gy = [(14, 18), (28, 12)][f]
            d.line(gx - 3, gy, gx + 3, gy, "white").line(gx, gy - 3, gx, gy + 3, "white")
        frames.append(d)
    return frames


def golden(which):
    """The golden-egg decorations; (frames, special frames, glowing colours)."""
    frames, special, glow = [], [], set()
    count = {"1": 2, "11": 2, "2": 3, "12": 1, "3": 4, "13": 1, "4": 2, "14": 3, "5": 1, "15": 4, "6": 4, "16": 1,
             "a": 1, "b": 3, "c": 3}[which]
    for f in range(count):
        d = Drawing()
        ground_shadow(d, 14)
        if which == "1":  # hammock between two posts, swaying
            s = f
            d.rect(3, 10, 3, 36, "walnut").rect(34, 10, 3, 36, "walnut")
            d.poly([(5, 14), (35, 14), (30, 26 + s), (10, 26 + s)], "sky").poly([(8, 18), (32, 18), (28, 26 + s), (12, 26 + s)], "cream")
            d.oval(14, 20 + s, 3, 2, "white").oval(24, 22 + s, 6, 3, "plum")
            d.line(5, 14, 10, 26 + s, "honey").line(35, 14, 30, 26 + s, "honey")
            glow.add("honey")
        elif which == "11":  # cuckoo clock on a post; the bird pops out
            d.rect(18, 30, 4, 16, "walnut").poly([(6, 12), (20, 2), (34, 12)], "tomato").rect(8, 12, 24, 20, "wood")
            d.oval(20, 21, 6, 6, "cream").line(20, 21, 20, 17, "dark", 0.8).line(20, 21, 23, 21, "dark", 0.8)
            d.rect(17, 6, 6, 5, "dark")
            if f:
                d.oval(20, 6, 3, 2.5, "honey").poly([(23, 6), (26, 7), (23, 8)], "orange")
            d.line(14, 32, 14, 40, "iron", 0.6).oval(14, 41, 1.5, 2, "gold").line(26, 32, 26, 38, "iron", 0.6).oval(26, 39, 1.5, 2, "gold")
            glow.add("cream")
        elif which == "2":  # stained-glass window on a stand, glinting
            d.rect(8, 40, 24, 6, "walnut").rect(8, 14, 24, 26, "stone").oval(20, 14, 12, 10, "stone")
            for (x, y, w, h, c) in ((10, 16, 6, 10, "sky"), (16, 16, 8, 10, "honey"), (24, 16, 6, 10, "berry"),
                                    (10, 26, 6, 12, "leaf"), (16, 26, 8, 12, "plum"), (24, 26, 6, 12, "tomato")):
                d.rect(x, y, w, h, c, False)
            d.oval(20, 13, 9, 7, "sky", False).oval(20, 13, 4, 3, "honey", False)
            gx = [11, 20, 29][f]
            d.line(gx - 2, 20, gx + 2, 20, "white").line(gx, 18, gx, 22, "white")
            glow.update({"sky", "honey", "berry", "leaf", "plum", "tomato", "white"})
        elif which == "12":  # capsule toy machine
            d.rect(11, 28, 18, 18, "tomato", r=1).oval(20, 16, 11, 11, "glass")
            for x, y, c in ((15, 20, "honey"), (22, 21, "sky"), (18, 14, "berry"), (25, 14, "leaf"), (12, 14, "plum")):
                d.oval(x, y, 3, 3, c)
            d.oval(20, 34, 3, 3, "honey").line(20, 31, 20, 37, "gold").rect(15, 40, 10, 4, "dark")
            d.poly([(20, 2), (21, 5), (24, 5), (21.5, 7), (22.5, 10), (20, 8), (17.5, 10), (18.5, 7), (16, 5), (19, 5)], "honey")
            glow.add("honey")
        elif which == "3":  # hot-air balloon floating on a rope
            y = [0, -1, -2, -1][f]
            d.line(20, 36 + y, 20, 46, "walnut", 0.6).rect(16, 44, 8, 2, "walnut")
            d.oval(20, 14 + y, 13, 13, "tomato").poly([(9, 20 + y), (31, 20 + y), (23, 30 + y), (17, 30 + y)], "tomato")
            d.oval(20, 14 + y, 5, 13, "honey").oval(20, 14 + y, 1.5, 13, "tomato", False)
            d.line(17, 30 + y, 17, 33 + y, "walnut", 0.6).line(23, 30 + y, 23, 33 + y, "walnut", 0.6).rect(16, 33 + y, 8, 4, "wood")
            d.shapes.pop(0)  # the balloon floats: its shadow is a picture of its own
            d.pixel_only.clear()
            glow.add("honey")
        elif which == "13":  # bookshelf
            d.rect(6, 6, 28, 40, "walnut")
            for n, y in enumerate((8, 20, 32)):
                d.rect(8, y, 24, 10, "dark", False).rect(8, y + 10, 24, 2, "wood", False)
                x = 9
                for k, c in enumerate(("tomato", "sky", "honey", "leaf", "plum", "berry", "cream")):
                    w = 2 + (k + n) % 2
                    h = 7 + (k * 3 + n) % 3
                    d.rect(x, y + 10 - h, w, h, c)
                    x += w + 0.5
            d.oval(27, 11, 3, 3, "sky").rect(26, 14, 2, 4, "walnut")
        elif which == "4":  # moving sign with the demon lord's face
            d.rect(8, 30, 2, 16, "iron").rect(30, 30, 2, 16, "iron").rect(4, 6, 32, 26, "dark", r=2).rect(6, 8, 28, 22, "plum", False)
            d.poly([(10, 8), (8, 0 + f), (14, 7)], "cream").poly([(30, 8), (32, 0 + f), (26, 7)], "cream")
            d.oval(20, 18, 8, 8, "skin").rect(14, 10, 12, 4, "tomato", False)
            e = [0, 1][f]
            d.rect(15 + e, 17, 3, 2, "tomato", False).rect(22 + e, 17, 3, 2, "tomato", False).rect(17, 22, 6, 1 + f, "dark", False)
            d.text(20, 29, "MAOU", 3.2, "honey")
            glow.update({"tomato", "honey"})
        elif which == "14":  # bird perch: a bird hops along
            d.rect(19, 8, 2, 38, "walnut").rect(14, 44, 12, 2, "walnut").line(8, 14, 32, 14, "wood", 1.4).line(10, 26, 30, 26, "wood", 1.4)
            d.poly([(14, 6), (20, 2), (26, 6)], "tomato").rect(16, 6, 8, 5, "wood").oval(20, 8, 1.5, 1.5, "dark", False)
            x = [11, 25, 28][f]
            d.oval(x, 11, 3, 2.5, "sky").oval(x + 2, 9, 2, 2, "sky").poly([(x + 4, 9), (x + 6, 10), (x + 4, 10)], "honey")
            d.oval(26, 23, 3, 2.5, "honey").oval(24, 21, 2, 2, "honey").poly([(22, 21), (20, 22), (22, 22)], "orange")
        elif which == "5":  # festival float
            d.oval(9, 42, 4, 4, "walnut").oval(31, 42, 4, 4, "walnut").rect(4, 30, 32, 10, "tomato").rect(4, 29, 32, 2, "gold")
            d.rect(8, 14, 24, 16, "honey").rect(10, 16, 20, 12, "tomato", False).poly([(2, 14), (20, 4), (38, 14)], "dark")
            d.poly([(18, 4), (20, 0), (22, 4)], "gold").oval(20, 22, 4, 4, "gold")
            for x in (6, 14, 26, 34):
                d.oval(x, 16, 1.8, 2.5, "berry")
            glow.update({"berry", "gold"})
        elif which == "15":  # pinwheel windmill, spinning
            d.rect(19, 18, 2, 28, "wood").rect(15, 44, 10, 2, "walnut")
            a0 = f * math.pi / 8
            for k, c in enumerate(("tomato", "honey", "sky", "leaf")):
                a = a0 + k * math.pi / 2
                tip = (20 + 13 * math.cos(a), 16 + 13 * math.sin(a))
                side = (20 + 8 * math.cos(a + 0.9), 16 + 8 * math.sin(a + 0.9))
                d.poly([(20, 16), tip, side], c)
            d.oval(20, 16, 1.6, 1.6, "cream")
        elif which == "6":  # armillary sphere, rings turning
            d.rect(16, 40, 8, 6, "gold").rect(19, 32, 2, 8, "gold")
            squeeze, tilt = [1.0, 0.6, 0.2, 0.6][f], [0.3, 0.5, 0.7, 0.5][f]
            start = len(d.shapes)
            d.oval(20, 18, 13, 13, "honey", False).oval(20, 18, 12, 12, "dark", False)
            d.oval(20, 18, 12, 12 * tilt, "honey", False).oval(20, 18, 11, 12 * tilt - 1, "dark", False)
            d.oval(20, 18, 12 * squeeze + 1, 12, "gold", False).oval(20, 18, max(0.5, 12 * squeeze - 0.6), 11, "dark", False)
            d.only("pixel", start)
            d.ring(20, 18, 12.4, 12.4, "honey", 1.4).ring(20, 18, 11.5, 12 * tilt - 0.5, "honey").ring(20, 18, 12 * squeeze + 0.2, 11.5, "gold")
            d.oval(20, 18, 4, 4, "sky").oval(19, 17, 1, 1, "white", False)
            for x, y in ((10, 8), (31, 12), (12, 28)):
                d.rect(x, y, 1, 1, "white", False)
            glow.update({"honey", "gold", "white"})
        elif which == "16":  # stack of plump floor cushions
            for n, (y, c) in enumerate(((38, "plum"), (31, "berry"), (24, "honey"))):
                d.rect(6 + n, y, 28 - 2 * n, 8, c, r=3)
                d.oval(20, y + 4, 1.2, 1.2, "gold", False)
            for x, y in ((7, 25), (33, 25), (6, 32), (34, 32)):
                d.line(x, y, x + (1 if x < 20 else -1), y + 3, "gold").oval(x, y, 1.2, 1.2, "gold", False)
            d.oval(20, 23, 9, 2.5, "honey")
        elif which == "a":  # insect and butterfly specimen case on a stand
            d.line(12, 46, 16, 30, "walnut", 1.4).line(28, 46, 24, 30, "walnut", 1.4)
            d.rect(6, 8, 28, 24, "walnut").rect(8, 10, 24, 20, "cream", False)
            for x, y, c in ((13, 15, "sky"), (27, 15, "honey"), (20, 24, "berry")):
                d.oval(x - 2, y, 2.5, 3, c).oval(x + 2, y, 2.5, 3, c).line(x, y - 3, x, y + 3, "dark", 0.8)
            d.oval(13, 26, 2, 1.5, "eucalyptus").oval(27, 25, 1.5, 2.5, "walnut")
        elif which == "b":  # candles on a tray, flickering
            d.rect(6, 40, 28, 4, "stone")
            for n, (x, h) in enumerate(((11, 14), (20, 22), (29, 10))):
                d.rect(x - 3, 40 - h, 6, h, "cream").rect(x - 3, 40 - h, 6, 1, "biscuit", False)
                lean = [(0, 0), (1, -1), (-1, 1)][(f + n) % 3]
                d.oval(x, 40 - h - 5, 4 + lean[0] * 0.3, 5, "honey", False)
                d.shapes.pop()  # the glow is drawn at night by the square's own light
                d.poly([(x - 2, 40 - h - 1), (x + lean[0], 40 - h - 8), (x + 2, 40 - h - 1)], "orange", False)
                d.oval(x, 40 - h - 2.5, 1, 1.5, "honey", False)
        elif which == "c":  # gramophone with notes rising
            d.rect(10, 32, 20, 14, "walnut").rect(9, 30, 22, 3, "wood").oval(20, 30, 8, 1.5, "dark", False)
            d.line(24, 30, 26, 20, "gold", 1.4).poly([(24, 22), (36, 4), (38, 12), (28, 22)], "honey").oval(37, 8, 2, 4.5, "gold", False)
            for n in range(2):
                y = 20 - ((f + n * 2) % 3) * 5
                x = 8 + n * 6 + f
                d.oval(x, y, 1.6, 1.2, "plum").line(x + 1.4, y, x + 1.4, y - 5, "plum", 0.8)
        frames.append(d)
    if which == "12":  # the special: the handle turns, a capsule drops and opens with a star
        for f in range(8):
            d = Drawing()
            ground_shadow(d, 14)
            for shape in frames[0].shapes[1:]:
                d.shapes.append(shape)
            a = f * math.pi / 4
            d.line(20, 34, 20 + 3 * math.cos(a), 34 + 3 * math.sin(a), "gold", 1.2)
            if f >= 3:
                y = min(44, 40 + (f - 3) * 2)
                if f < 6:
                    d.oval(31, y, 3, 3, "berry").line(28, y, 34, y, "white", 0.6)
                else:
                    d.oval(31, 44, 3, 1.5, "berry").poly([(31, 30), (32, 34), (36, 34), (33, 36), (34, 40), (31, 38),
                                                         (28, 40), (29, 36), (26, 34), (30, 34)], "honey")
                    d.line(25 + f, 28, 27 + f, 26, "white")
            special.append(d)
    return frames, special, glow


# ---------------------------------------------------------------------------------------------

def table_rows(path):
    import csv

    rows = list(csv.reader(path.open(encoding="utf-8")))
    header = rows[2]
    return [dict(zip(header, r)) for r in rows[3:] if r and r[0].isdigit()]


def drawings_of(stem):
    """(frames, special frames, glowing colours) of the decoration with this file name."""
    _, group, rest = stem.split("_", 2)
    if group in "abcdef":
        n = int(rest) - 1
        make = {"a": bench, "b": lamp, "c": flower_stand, "d": ornament, "e": potted_plant, "f": banner}[group]
        return make(n), [], set()
    if group == "g":
        for letters, make in (("abc", cafe), ("def", fancy), ("ghi", adventure), ("klm", exotic), ("nop", royal)):
            if rest in letters:
                return make(rest), [], set()
    return golden(rest)


def night(colour, glowing):
    return brighten(colour) if glowing else mix(colour, NIGHT, NIGHT_DEPTH)


def sources(table=HERE.parents[2] / "data/tables/equipment_list.csv"):
    """{path relative to this folder: text} of every source this file writes, for the rows of table."""
    files = {}
    parts, palettes, recipe, checks = [], [], [], []
    for row in table_rows(table):
        stem, name, daynight = row["ファイル名"], row["名前"], row["昼夜"] != "0"
        frames, special, glow = drawings_of(stem)
        grids = [rasterise(d) for d in frames + special]
        keys = sorted({k.rstrip("*") for g in grids for r in g for k in r if k})
        if len(keys) > len(LETTERS):
            raise SystemExit(f"{stem}: too many colours")
        letter = {k: LETTERS[i] for i, k in enumerate(keys)}
        palettes.append(f"palette {stem}")
        palettes += [f"  {letter[k]} {hexc(k)}" for k in keys]
        if daynight:
            palettes.append(f"palette {stem}-night")
            palettes += [f"  {letter[k]} {night(k, k in glow)}" for k in keys]
        for n, grid in enumerate(grids):
            label = f"{stem}-{n}" if n < len(frames) else f"{stem}-special-{n - len(frames)}"
            parts.append(f"part {label} top=0 left=0")
            for r in grid:
                parts.append("  " + "".join(
                    "." if not k else (letter[k.rstrip("*")].upper() if k.endswith("*") else letter[k]) for k in r))
        sets = [(1, "", frames), (2, "-night", frames)] if daynight else [(0, "", frames)]
        if special:
            sets += [(3, "", special), (4, "-night", special)]
        recipe.append(f"# {row['ID']} {name}")
        for number, suffix, which in sets:
            for n in range(len(which)):
                label = f"{stem}-{n}" if which is frames else f"{stem}-special-{n}"
                recipe.append(f"{stem}_{number}_{n}.png  decor.pix  parts={label}  palettes={stem}{suffix}")
        thumb = "sam_store_ornament" + stem[3:] + ".png"
        files[f"thumbs/{stem}.svg"] = thumbnail(frames[0], name)
        checks.append(f"{thumb}  thumbs/{stem}.svg")
    header = ["# The decorations of the home square in pixels, 40 x 48, shown at scale 3 and standing on",
              "# the bottom edge. Written by shapes.py from its drawings; each decoration has its own palette,",
              "# and those with day and night pictures a night one in which their lights stay lit.", "",
              f"cell {W} {H}", ""]
    files["decor.pix"] = "\n".join(header + palettes + [""] + parts) + "\n"
    text = ["# The decorations of the home square: pixel frames at scale 3 (0.2 s a frame), set 0 for",
            "# those without day and night pictures, 1 (day) and 2 (night) for those with, 3 and 4 for",
            "# the special animation. Written by shapes.py; edit the drawings there.",
            "atlas equipmentAtlas filter=nearest",
            "dec_z_a_0_0.png  marks.pix  parts=empty  palettes=marks  outline=no",
            "dec_h_3_0_shadow.png  shadow.pix  parts=shadow  palettes=shadow  outline=no"] + recipe
    text += ["", "# The store and picker thumbnails, about 100 points square.", "atlas ornamentAtlas density=2"] + checks
    files["recipe.txt"] = "\n".join(text) + "\n"
    return files


def main():
    (HERE / "thumbs").mkdir(exist_ok=True)
    for name, text in sources().items():
        (HERE / name).write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
