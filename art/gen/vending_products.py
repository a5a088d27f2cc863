"""Everything the four vending machines sell: drinks, snacks, sweets, food.

Each product is one picture on a transparent canvas of the size the machine
data names, filling it at its own proportions. Products are built from a few
families (a can, a juice box, a crisp bag, a wrapped sweet, a fruit...) with
colours and a fruit or food icon as parameters, and most stand next to what
they taste of (an orange beside the orange fizz), so a child who cannot read
still knows what comes out. Any words are short made-up ones.

The machine pictures (vending_machines.py) draw the same products small on
their shelves through product_svg().
"""

import math

from lib import P, Canvas, fmt, star_path
from lib.letters import word_width
from lib.shapes import rect, circle, ellipse, path, mix

INK, WHITE = P.INK, P.WHITE
FONT = "Leckerli One"

def dk(c, t=0.28):
    return mix(c, INK, t)


def lt(c, t=0.45):
    return mix(c, WHITE, t)


# Colours beyond the palette's own, mixed from it so they stay in the family.
CHOC = mix(P.WOOD_DARK, INK, 0.25)
MILKCHOC = mix(P.WOOD, P.WOOD_DARK, 0.45)
BREAD = mix(P.WOOD, P.SUN, 0.55)
CRUST = mix(P.WOOD, P.ORANGE, 0.3)
LIME = mix(P.GRASS, P.SUN, 0.35)
PEACH = mix(P.ORANGE, P.PINK, 0.5)
BERRY = mix(P.PURPLE, P.NAVY, 0.35)
CHERRY = mix(P.CORAL, "#C0103A", 0.55)
WATER = lt(P.SKY, 0.35)
LEMONADE = mix(P.SUN, WHITE, 0.45)


def D(*parts):
    """Path data from commands and numbers: D("M", 1, 2, "L", 3, 4)."""
    return " ".join(fmt(p) if isinstance(p, (int, float)) else p for p in parts)


def poly(pts):
    return path("M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + " Z")


def smooth(pts, closed=True):
    """A smooth closed path through the points (Catmull-Rom as cubic Beziers)."""
    n = len(pts)
    out = [f"M{fmt(pts[0][0])} {fmt(pts[0][1])}"]
    rng = range(n) if closed else range(n - 1)
    for i in rng:
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        out.append(D("C", c1[0], c1[1], c2[0], c2[1], p2[0], p2[1]))
    return " ".join(out) + (" Z" if closed else "")


def leaf_d(x1, y1, x2, y2, fat=0.38):
    mx, my = (x1 + x2) / 2, (y1 + y2) / 2
    nx, ny = -(y2 - y1) * fat, (x2 - x1) * fat
    return D("M", x1, y1, "Q", mx + nx, my + ny, x2, y2, "Q", mx - nx, my - ny, x1, y1, "Z")


def crescent(p0, p1, p2, thick, n=24, bulge=1.0, power=0.6):
    """A curved sausage along the quadratic curve p0-p1-p2, `thick` at its middle."""
    top, bot = [], []
    for i in range(n + 1):
        t = i / n
        x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
        y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        dx = 2 * (1 - t) * (p1[0] - p0[0]) + 2 * t * (p2[0] - p1[0])
        dy = 2 * (1 - t) * (p1[1] - p0[1]) + 2 * t * (p2[1] - p1[1])
        ln = math.hypot(dx, dy) or 1
        w = thick / 2 * (math.sin(math.pi * t) ** power) * bulge + 0.5
        top.append((x - dy / ln * w, y + dx / ln * w))
        bot.append((x + dy / ln * w, y - dx / ln * w))
    pts = top + bot[::-1]
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts) + " Z"


class Pic(Canvas):
    """A product canvas with short drawing calls in the house look."""

    def __init__(self, w, h, sw=None, zoom=0.97):
        super().__init__(w, h, sw if sw is not None else max(6, round(0.04 * min(w, h))))
        self.zoom = zoom

    def svg(self):
        if self.zoom != 1:
            k, cx, cy = self.zoom, self.w / 2, self.h / 2
            self._body.insert(0, f'<g transform="translate({fmt(cx)} {fmt(cy)}) scale({fmt(k)}) '
                                 f'translate({fmt(-cx)} {fmt(-cy)})">')
            self._body.append('</g>')
        return super().svg()

    def sh(self, shape, fill, sw=None, shift=None, light=P.LIGHT, dark=P.DARK, outline=INK):
        sw = self.sw if sw is None else sw
        if shift is None:
            shift = max(2.5, 1.3 * sw)
        self.add(self.shaded(shape, fill, sw=sw, shift=shift, light=light, dark=dark, outline=outline))

    def ol(self, shape, fill, sw=None):
        self.add(self.outlined(shape, fill, sw=self.sw * 0.6 if sw is None else sw))

    def flat(self, shape, fill, op=1):
        o = f' opacity="{fmt(op)}"' if op != 1 else ""
        self.add(f'<g fill="{fill}"{o}>{shape}</g>')

    def line(self, d, col=INK, w=None, op=1, outline=None):
        w = self.sw * 0.6 if w is None else w
        o = f' opacity="{fmt(op)}"' if op != 1 else ""
        if outline:
            self.add(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{fmt(w + 2 * outline)}" '
                     f'stroke-linecap="round" stroke-linejoin="round"/>')
        self.add(f'<path d="{d}" fill="none" stroke="{col}" stroke-width="{fmt(w)}" '
                 f'stroke-linecap="round" stroke-linejoin="round"{o}/>')

    def rod(self, d, col, w, sw=None):
        """A thick stroked line (stem, straw, stick) with the ink outline."""
        sw = self.sw * 0.75 if sw is None else sw
        self.add(self.shaded(path(d), col, paint="stroke", width=w, sw=sw, light=0, dark=0))

    def shine(self, cx, cy, rx, ry, rot=-25, op=0.55):
        self.flat(ellipse(cx, cy, rx, ry, rot), WHITE, op)

    def clip_begin(self, shape):
        cid = self.uid("c")
        self.define(f'<clipPath id="{cid}">{shape}</clipPath>')
        self.add(f'<g clip-path="url(#{cid})">')

    def clip_end(self):
        self.add('</g>')

    def word(self, x, y, text, size, fill=WHITE, max_w=None, rot=0):
        """A made-up word in the display face; shrinks to fit max_w. y is the middle."""
        if max_w:
            size = min(size, max_w / max(1, word_width(text, 1)))
        base = y + size * 0.3
        c_rot = ""
        if rot:
            c_rot = f' transform="rotate({fmt(rot)} {fmt(x)} {fmt(y)})"'
        self.add(f'<g{c_rot}>' + self.text(x, base, text, size, fill, sw=max(2, size / 8)) + '</g>')


# ---------------------------------------------------------------- fruit and icons
# Each draws itself centred on (cx, cy), about 2s across.

def f_apple(c, cx, cy, s, sw, col=P.CORAL):
    d = D("M", cx, cy - 0.62 * s, "C", cx + 0.35 * s, cy - 0.98 * s, cx + 1.0 * s, cy - 0.82 * s,
          cx + 0.98 * s, cy - 0.08 * s, "C", cx + 0.95 * s, cy + 0.6 * s, cx + 0.5 * s, cy + 0.97 * s,
          cx + 0.22 * s, cy + 0.93 * s, "C", cx + 0.1 * s, cy + 0.9 * s, cx - 0.1 * s, cy + 0.9 * s,
          cx - 0.22 * s, cy + 0.93 * s, "C", cx - 0.5 * s, cy + 0.97 * s, cx - 0.95 * s, cy + 0.6 * s,
          cx - 0.98 * s, cy - 0.08 * s, "C", cx - 1.0 * s, cy - 0.82 * s, cx - 0.35 * s, cy - 0.98 * s,
          cx, cy - 0.62 * s, "Z")
    c.rod(D("M", cx, cy - 0.55 * s, "Q", cx + 0.02 * s, cy - 0.9 * s, cx + 0.14 * s, cy - 1.08 * s),
          P.WOOD_DARK, 0.15 * s, sw)
    c.sh(path(d), col, sw, shift=0.16 * s)
    c.sh(path(leaf_d(cx + 0.08 * s, cy - 0.82 * s, cx + 0.72 * s, cy - 1.08 * s)), P.LEAF, sw * 0.8,
         shift=0.06 * s, light=0.3)
    c.shine(cx - 0.52 * s, cy - 0.3 * s, 0.13 * s, 0.24 * s, 20)


def f_orange(c, cx, cy, s, sw, col=P.ORANGE):
    c.sh(circle(cx, cy + 0.05 * s, 0.95 * s), col, sw, shift=0.16 * s)
    for dx, dy in ((0.35, 0.3), (-0.2, 0.5), (0.5, -0.15), (-0.45, 0.05), (0.1, 0.68), (0.2, 0.05)):
        c.flat(circle(cx + dx * s, cy + dy * s, 0.045 * s), dk(col, 0.35), 0.5)
    c.sh(path(leaf_d(cx + 0.02 * s, cy - 0.86 * s, cx + 0.62 * s, cy - 1.05 * s)), P.LEAF, sw * 0.8,
         shift=0.06 * s, light=0.3)
    c.flat(circle(cx, cy - 0.84 * s, 0.1 * s), P.LEAF)
    c.shine(cx - 0.48 * s, cy - 0.3 * s, 0.13 * s, 0.24 * s, 25)


def f_lemon(c, cx, cy, s, sw, col=P.SUN):
    d = D("M", cx - 1.05 * s, cy + 0.05 * s, "L", cx - 0.86 * s, cy - 0.22 * s, "C", cx - 0.68 * s,
          cy - 0.78 * s, cx + 0.68 * s, cy - 0.82 * s, cx + 0.86 * s, cy - 0.28 * s, "L", cx + 1.05 * s,
          cy - 0.08 * s, "L", cx + 0.88 * s, cy + 0.22 * s, "C", cx + 0.7 * s, cy + 0.8 * s, cx - 0.7 * s,
          cy + 0.82 * s, cx - 0.88 * s, cy + 0.3 * s, "Z")
    c.sh(path(d), col, sw, shift=0.14 * s)
    c.sh(path(leaf_d(cx + 0.1 * s, cy - 0.62 * s, cx + 0.7 * s, cy - 0.95 * s)), P.LEAF, sw * 0.8,
         shift=0.06 * s, light=0.3)
    c.shine(cx - 0.42 * s, cy - 0.25 * s, 0.12 * s, 0.22 * s, 55)


def f_lime(c, cx, cy, s, sw):
    f_lemon(c, cx, cy, s * 0.95, sw, LIME)


def f_strawberry(c, cx, cy, s, sw, col=P.CORAL):
    d = D("M", cx - 0.9 * s, cy - 0.4 * s, "C", cx - 1.02 * s, cy + 0.25 * s, cx - 0.4 * s, cy + 0.98 * s,
          cx, cy + 1.0 * s, "C", cx + 0.4 * s, cy + 0.98 * s, cx + 1.02 * s, cy + 0.25 * s, cx + 0.9 * s,
          cy - 0.4 * s, "C", cx + 0.62 * s, cy - 0.8 * s, cx - 0.62 * s, cy - 0.8 * s, cx - 0.9 * s,
          cy - 0.4 * s, "Z")
    c.sh(path(d), col, sw, shift=0.15 * s)
    for dx, dy in ((-0.5, -0.25), (0, -0.3), (0.5, -0.25), (-0.55, 0.15), (-0.18, 0.1), (0.2, 0.1),
                   (0.56, 0.15), (-0.3, 0.48), (0.08, 0.46), (0.38, 0.45), (-0.05, 0.76)):
        c.flat(ellipse(cx + dx * s, cy + dy * s, 0.05 * s, 0.08 * s), lt(P.SUN, 0.3))
    cal = star_path(cx, cy - 0.62 * s, 0.55 * s, 0.2 * s, 5, -90)
    c.sh(path(cal), P.LEAF, sw * 0.8, shift=0.05 * s, light=0.25)
    c.rod(D("M", cx, cy - 0.7 * s, "L", cx + 0.06 * s, cy - 0.98 * s), P.LEAF, 0.12 * s, sw * 0.7)


def f_cherry(c, cx, cy, s, sw, col=CHERRY):
    top = (cx + 0.12 * s, cy - 0.95 * s)
    c.rod(D("M", cx - 0.45 * s, cy + 0.05 * s, "Q", cx - 0.35 * s, cy - 0.6 * s, top[0], top[1]),
          P.LEAF, 0.1 * s, sw * 0.7)
    c.rod(D("M", cx + 0.5 * s, cy + 0.12 * s, "Q", cx + 0.35 * s, cy - 0.5 * s, top[0], top[1]),
          P.LEAF, 0.1 * s, sw * 0.7)
    c.sh(path(leaf_d(top[0], top[1], top[0] + 0.62 * s, top[1] + 0.05 * s)), P.LEAF, sw * 0.8,
         shift=0.05 * s, light=0.3)
    for x, y, r in ((cx - 0.45 * s, cy + 0.42 * s, 0.5 * s), (cx + 0.5 * s, cy + 0.5 * s, 0.47 * s)):
        c.sh(circle(x, y, r), col, sw, shift=0.12 * s)
        c.shine(x - 0.2 * s, y - 0.16 * s, 0.08 * s, 0.14 * s, 30, 0.6)


def f_grapes(c, cx, cy, s, sw, col=P.PURPLE):
    r = 0.3 * s
    rows = ((-0.38, (-0.78, -0.26, 0.26, 0.78)), (0.08, (-0.52, 0, 0.52)), (0.5, (-0.26, 0.26)),
            (0.88, (0,)))
    c.rod(D("M", cx, cy - 0.6 * s, "L", cx + 0.05 * s, cy - 1.0 * s), P.WOOD_DARK, 0.12 * s, sw * 0.7)
    c.sh(path(leaf_d(cx + 0.05 * s, cy - 0.8 * s, cx + 0.75 * s, cy - 0.98 * s, 0.45)), P.LEAF,
         sw * 0.8, shift=0.05 * s, light=0.3)
    for y, xs in reversed(rows):
        for x in xs:
            c.sh(circle(cx + x * s, cy + y * s, r), col, sw * 0.8, shift=0.09 * s)
            c.shine(cx + x * s - 0.1 * s, cy + y * s - 0.1 * s, 0.05 * s, 0.09 * s, 30, 0.6)


def f_banana(c, cx, cy, s, sw, col=P.SUN):
    p0, p1, p2 = (cx - 0.95 * s, cy - 0.75 * s), (cx - 0.75 * s, cy + 0.95 * s), (cx + 1.0 * s, cy + 0.35 * s)
    c.sh(path(crescent(p0, p1, p2, 0.62 * s)), col, sw, shift=0.1 * s)
    c.line(crescent((p0[0] + 0.08 * s, p0[1] + 0.2 * s), (p1[0] + 0.25 * s, p1[1] - 0.18 * s),
                    (p2[0] - 0.2 * s, p2[1] - 0.02 * s), 0.0), dk(col, 0.25), 0.04 * s, 0.6)
    c.ol(circle(p2[0] - 0.02 * s, p2[1] + 0.0 * s, 0.06 * s), P.WOOD_DARK, sw * 0.5)
    c.rod(D("M", p0[0] + 0.05 * s, p0[1] + 0.1 * s, "L", p0[0] - 0.02 * s, p0[1] - 0.1 * s),
          mix(P.WOOD, LIME, 0.4), 0.14 * s, sw * 0.7)


def f_watermelon(c, cx, cy, s, sw):
    y0 = cy - 0.45 * s
    c.sh(path(D("M", cx - 1.05 * s, y0, "A", 1.05 * s, 1.05 * s, 0, 0, 0, cx + 1.05 * s, y0, "Z")),
         P.LEAF, sw, shift=0.1 * s)
    c.flat(path(D("M", cx - 0.9 * s, y0, "A", 0.9 * s, 0.9 * s, 0, 0, 0, cx + 0.9 * s, y0, "Z")),
           lt(P.GRASS, 0.6))
    c.ol(path(D("M", cx - 0.82 * s, y0, "A", 0.82 * s, 0.82 * s, 0, 0, 0, cx + 0.82 * s, y0, "Z")),
         P.CORAL, sw * 0.5)
    for a in (-60, -30, 0, 30, 60, -45, 15, 45):
        rr = 0.5 * s if a in (-45, 15, 45) else 0.32 * s
        x, y = cx + math.sin(math.radians(a)) * rr * (1.3 if rr > 0.4 * s else 1.6), y0 + math.cos(math.radians(a)) * rr
        c.flat(ellipse(x, y + 0.05 * s, 0.045 * s, 0.075 * s, -a * 0.6), INK)
    c.line(D("M", cx - 1.05 * s, y0, "H", cx + 1.05 * s), INK, sw)


def f_pineapple(c, cx, cy, s, sw):
    for i, (ang, ln) in enumerate(((-38, 0.72), (38, 0.72), (-14, 0.92), (14, 0.92), (0, 1.05))):
        a = math.radians(ang - 90)
        bx, by = cx, cy - 0.25 * s
        tx, ty = bx + math.cos(a) * ln * s, by + math.sin(a) * ln * s
        c.sh(path(leaf_d(bx, by, tx, ty, 0.18)), P.LEAF if i % 2 else P.GRASS, sw * 0.8, shift=0.05 * s,
             light=0.25)
    body = ellipse(cx, cy + 0.35 * s, 0.6 * s, 0.68 * s)
    c.sh(body, mix(P.SUN, P.ORANGE, 0.35), sw, shift=0.12 * s)
    c.clip_begin(body)
    for k in range(-4, 5):
        c.line(D("M", cx + k * 0.28 * s - 0.8 * s, cy - 0.5 * s, "l", 1.6 * s, 1.6 * s), P.GOLD_DARK,
               0.05 * s, 0.6)
        c.line(D("M", cx + k * 0.28 * s + 0.8 * s, cy - 0.5 * s, "l", -1.6 * s, 1.6 * s), P.GOLD_DARK,
               0.05 * s, 0.6)
    c.clip_end()
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(sw)}">{body}</g>')


def f_pear(c, cx, cy, s, sw, col=mix(P.GRASS, P.SUN, 0.45)):
    d = D("M", cx, cy - 0.82 * s, "C", cx + 0.32 * s, cy - 0.82 * s, cx + 0.32 * s, cy - 0.35 * s,
          cx + 0.52 * s, cy - 0.05 * s, "C", cx + 0.95 * s, cy + 0.45 * s, cx + 0.66 * s, cy + 1.0 * s,
          cx, cy + 1.0 * s, "C", cx - 0.66 * s, cy + 1.0 * s, cx - 0.95 * s, cy + 0.45 * s, cx - 0.52 * s,
          cy - 0.05 * s, "C", cx - 0.32 * s, cy - 0.35 * s, cx - 0.32 * s, cy - 0.82 * s, cx, cy - 0.82 * s, "Z")
    c.rod(D("M", cx, cy - 0.78 * s, "Q", cx + 0.02 * s, cy - 1.0 * s, cx + 0.12 * s, cy - 1.08 * s),
          P.WOOD_DARK, 0.12 * s, sw)
    c.sh(path(d), col, sw, shift=0.14 * s)
    c.sh(path(leaf_d(cx + 0.06 * s, cy - 0.92 * s, cx + 0.6 * s, cy - 1.06 * s)), P.LEAF, sw * 0.8,
         shift=0.05 * s, light=0.3)
    c.shine(cx - 0.38 * s, cy + 0.25 * s, 0.12 * s, 0.22 * s, 20)


def f_peach(c, cx, cy, s, sw):
    c.sh(circle(cx, cy + 0.05 * s, 0.95 * s), PEACH, sw, shift=0.15 * s)
    c.flat(circle(cx + 0.35 * s, cy + 0.25 * s, 0.5 * s), P.CORAL, 0.3)
    c.line(D("M", cx - 0.05 * s, cy - 0.82 * s, "Q", cx - 0.45 * s, cy - 0.1 * s, cx - 0.12 * s, cy + 0.7 * s),
           dk(PEACH, 0.35), 0.06 * s, 0.8)
    c.sh(path(leaf_d(cx, cy - 0.86 * s, cx + 0.62 * s, cy - 1.04 * s)), P.LEAF, sw * 0.8, shift=0.05 * s,
         light=0.3)
    c.shine(cx - 0.5 * s, cy - 0.25 * s, 0.12 * s, 0.22 * s, 25)


def f_kiwi(c, cx, cy, s, sw):
    c.sh(circle(cx, cy, 0.98 * s), mix(P.WOOD, P.WOOD_DARK, 0.2), sw, shift=0.1 * s, light=0)
    c.ol(circle(cx, cy, 0.84 * s), mix(P.GRASS, LIME, 0.4), sw * 0.4)
    c.flat(ellipse(cx, cy, 0.3 * s, 0.24 * s), P.CREAM)
    for i in range(12):
        a = 2 * math.pi * i / 12
        c.flat(ellipse(cx + math.cos(a) * 0.45 * s, cy + math.sin(a) * 0.45 * s, 0.035 * s, 0.07 * s,
                       math.degrees(a) + 90), INK)
    c.shine(cx - 0.45 * s, cy - 0.4 * s, 0.1 * s, 0.18 * s, 45, 0.45)


def f_blueberry(c, cx, cy, s, sw):
    for x, y, r in ((-0.45, 0.2, 0.5), (0.48, 0.25, 0.48), (0.0, -0.4, 0.5)):
        X, Y, R = cx + x * s, cy + y * s, r * s
        c.sh(circle(X, Y, R), mix(P.BLUE, P.NAVY, 0.45), sw * 0.9, shift=0.1 * s)
        c.flat(path(star_path(X, Y - R * 0.45, R * 0.28, R * 0.12, 5)), INK, 0.7)
        c.shine(X - R * 0.4, Y - R * 0.1, R * 0.13, R * 0.25, 25, 0.5)


def f_coconut(c, cx, cy, s, sw):
    c.sh(circle(cx, cy, 0.95 * s), mix(P.WOOD, P.WOOD_DARK, 0.35), sw, shift=0.14 * s)
    for dx in (-0.3, 0, 0.3):
        c.flat(circle(cx + dx * s, cy - 0.35 * s + abs(dx) * 0.3 * s, 0.08 * s), INK, 0.7)


def f_milk(c, cx, cy, s, sw):
    """A milk drop: the MILK cartons' icon."""
    d = D("M", cx, cy - 1.0 * s, "C", cx + 0.3 * s, cy - 0.5 * s, cx + 0.78 * s, cy - 0.05 * s,
          cx + 0.78 * s, cy + 0.35 * s, "A", 0.78 * s, 0.7 * s, 0, 0, 1, cx - 0.78 * s, cy + 0.35 * s,
          "C", cx - 0.78 * s, cy - 0.05 * s, cx - 0.3 * s, cy - 0.5 * s, cx, cy - 1.0 * s, "Z")
    c.sh(path(d), WHITE, sw, shift=0.12 * s, dark=0.12)
    c.shine(cx - 0.35 * s, cy + 0.15 * s, 0.1 * s, 0.2 * s, 20, 0.0)


def f_drop(c, cx, cy, s, sw, col=P.SKY):
    d = D("M", cx, cy - 1.0 * s, "C", cx + 0.3 * s, cy - 0.5 * s, cx + 0.78 * s, cy - 0.05 * s,
          cx + 0.78 * s, cy + 0.35 * s, "A", 0.78 * s, 0.7 * s, 0, 0, 1, cx - 0.78 * s, cy + 0.35 * s,
          "C", cx - 0.78 * s, cy - 0.05 * s, cx - 0.3 * s, cy - 0.5 * s, cx, cy - 1.0 * s, "Z")
    c.sh(path(d), col, sw, shift=0.12 * s)
    c.shine(cx - 0.35 * s, cy + 0.2 * s, 0.1 * s, 0.2 * s, 20, 0.6)


def f_choc(c, cx, cy, s, sw):
    """A chocolate square: the chocolate milk's icon."""
    c.sh(rect(cx - 0.85 * s, cy - 0.85 * s, 1.7 * s, 1.7 * s, 0.22 * s), MILKCHOC, sw, shift=0.12 * s)
    for dx in (-0.4, 0.4):
        for dy in (-0.4, 0.4):
            c.ol(rect(cx + dx * s - 0.32 * s, cy + dy * s - 0.32 * s, 0.64 * s, 0.64 * s, 0.1 * s),
                 lt(MILKCHOC, 0.15), sw * 0.5)


def f_cookie(c, cx, cy, s, sw):
    c.sh(circle(cx, cy, 0.95 * s), BREAD, sw, shift=0.12 * s)
    for dx, dy in ((-0.4, -0.35), (0.3, -0.45), (0.45, 0.2), (-0.15, 0.15), (-0.45, 0.45), (0.1, 0.6)):
        c.flat(ellipse(cx + dx * s, cy + dy * s, 0.13 * s, 0.11 * s, 20), CHOC)


FRUIT = {"apple": f_apple, "orange": f_orange, "lemon": f_lemon, "lime": f_lime,
         "strawberry": f_strawberry, "cherry": f_cherry, "grapes": f_grapes, "banana": f_banana,
         "watermelon": f_watermelon, "pineapple": f_pineapple, "pear": f_pear, "peach": f_peach,
         "kiwi": f_kiwi, "blueberry": f_blueberry, "coconut": f_coconut, "milk": f_milk,
         "drop": f_drop, "choc": f_choc, "cookie": f_cookie,
         "greenapple": lambda c, x, y, s, sw: f_apple(c, x, y, s, sw, P.GRASS),
         "greengrapes": lambda c, x, y, s, sw: f_grapes(c, x, y, s, sw, LIME)}


def icon(c, kind, cx, cy, s, sw=None):
    FRUIT[kind](c, cx, cy, s, c.sw * 0.6 if sw is None else sw)


# How far each icon reaches right of and below its centre, in units of s.
REACH = {"grapes": (1.12, 1.22), "pineapple": (0.7, 1.08), "blueberry": (1.0, 0.75), "watermelon": (1.08, 0.62),
         "lemon": (1.1, 0.85), "lime": (1.05, 0.82), "drop": (0.82, 1.08), "banana": (1.05, 0.75),
         "cherry": (1.0, 1.0), "strawberry": (1.0, 1.04), "cookie": (0.98, 0.98), "coconut": (0.98, 0.98)}


def corner_icon(c, kind, s, W, H, m):
    """An icon tucked into the bottom-right corner of the canvas."""
    rx, ry = REACH.get(kind, (1.0, 1.02))
    pad = c.sw * 0.5
    icon(c, kind, W - m - pad - s * rx, H - m - pad - s * ry, s, c.sw)


# ---------------------------------------------------------------- drinks

def can(c, x, y, w, h, col, fruit, word, badge=WHITE):
    """A fizzy drink can, front on: silver rims, a badge with the fruit, a word."""
    sw = c.sw
    r = 0.14 * w
    body = path(D("M", x + r, y, "L", x + w - r, y, "Q", x + w, y + 0.02 * h, x + w, y + 0.09 * h,
                  "L", x + w, y + 0.91 * h, "Q", x + w, y + 0.98 * h, x + w - r, y + h,
                  "L", x + r, y + h, "Q", x, y + 0.98 * h, x, y + 0.91 * h, "L", x, y + 0.09 * h,
                  "Q", x, y + 0.02 * h, x + r, y, "Z"))
    c.sh(body, col)
    c.ol(path(D("M", x + r, y, "L", x + w - r, y, "Q", x + w, y + 0.02 * h, x + w, y + 0.09 * h,
                "L", x, y + 0.09 * h, "Q", x, y + 0.02 * h, x + r, y, "Z")), P.SILVER)
    c.ol(path(D("M", x, y + 0.93 * h, "L", x + w, y + 0.93 * h, "Q", x + w, y + 0.98 * h, x + w - r, y + h,
                "L", x + r, y + h, "Q", x, y + 0.98 * h, x, y + 0.93 * h, "Z")), P.SILVER)
    bx, by, br = x + w / 2, y + 0.58 * h, min(0.38 * w, 0.2 * h)
    c.ol(circle(bx, by, br), badge)
    icon(c, fruit, bx, by + 0.04 * br, br * 0.66)
    c.word(x + w / 2, y + 0.26 * h, word, 0.3 * w, WHITE, max_w=0.82 * w)
    c.flat(rect(x + 0.14 * w, y + 0.14 * h, 0.09 * w, 0.72 * h, 0.045 * w), WHITE, 0.35)


def bottle(c, x, y, w, h, col, fruit, cap=P.WHITE, liquid_clear=False):
    """A plastic bottle: cap, neck, round shoulders, a label band with the fruit."""
    nw = 0.42 * w
    nx = x + (w - nw) / 2
    sh_y = y + 0.3 * h
    d = D("M", nx, y + 0.1 * h, "L", nx + nw, y + 0.1 * h, "L", nx + nw, y + 0.16 * h,
          "C", x + w, y + 0.22 * h, x + w, sh_y, x + w, sh_y + 0.04 * h,
          "L", x + w, y + h - 0.07 * w, "Q", x + w, y + h, x + w - 0.12 * w, y + h,
          "L", x + 0.12 * w, y + h, "Q", x, y + h, x, y + h - 0.07 * w,
          "L", x, sh_y + 0.04 * h, "C", x, sh_y, x, y + 0.22 * h, nx, y + 0.16 * h, "Z")
    c.sh(path(d), col, shift=0.1 * w)
    c.sh(rect(nx - 0.06 * w, y, nw + 0.12 * w, 0.12 * h, 0.04 * w), cap, c.sw * 0.8, shift=0.05 * w)
    ly, lh = y + 0.45 * h, 0.36 * h
    c.ol(rect(x, ly, w, lh), WHITE)
    icon(c, fruit, x + w / 2, ly + lh / 2, min(0.3 * w, 0.36 * lh))
    c.flat(rect(x + 0.14 * w, y + 0.24 * h, 0.1 * w, 0.18 * h, 0.05 * w), WHITE, 0.45)
    c.flat(rect(x + 0.14 * w, y + 0.84 * h, 0.1 * w, 0.1 * h, 0.05 * w), WHITE, 0.45)


def glass(c, x, y, w, h, drink, straw=P.CORAL, slice_=None, fill=0.78):
    """A drinking glass, a little narrower at the bottom, full of `drink`, with a straw."""
    t = 0.08 * w
    outer = poly([(x, y), (x + w, y), (x + w - t, y + h), (x + t, y + h)])
    c.rod(D("M", x + 0.5 * w, y + 0.7 * h, "L", x + 0.74 * w, y - 0.26 * h, "l", 0.14 * w, -0.04 * h),
          straw, 0.09 * w)
    c.sh(outer, lt(P.SKY, 0.75), light=0.2, dark=0.08)
    ly = y + (1 - fill) * h
    c.flat(poly([(x + t * (ly - y) / h + 0.04 * w, ly), (x + w - t * (ly - y) / h - 0.04 * w, ly),
                 (x + w - t - 0.04 * w, y + h - 0.05 * w), (x + t + 0.04 * w, y + h - 0.05 * w)]), drink)
    c.flat(rect(x + 0.14 * w, ly + 0.08 * h, 0.1 * w, 0.5 * h, 0.05 * w), WHITE, 0.4)
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw)}" stroke-linejoin="round">{outer}</g>')
    if slice_:
        citrus_slice(c, x + 0.12 * w, y + 0.02 * h, 0.26 * w, slice_)


def citrus_slice(c, cx, cy, r, col):
    c.sh(circle(cx, cy, r), col, c.sw * 0.7, shift=0.1 * r, light=0)
    c.flat(circle(cx, cy, r * 0.78), lt(col, 0.55))
    for i in range(6):
        a = math.pi * 2 * i / 6
        c.line(D("M", cx, cy, "L", cx + math.cos(a) * r * 0.75, cy + math.sin(a) * r * 0.75), col, r * 0.1)


def juice_box(c, x, y, w, h, col, fruit, word="JUICE", straw=P.WHITE):
    """A juice box in three-quarter view with a bendy straw; front w wide."""
    sd = 0.42 * w            # side depth shown
    up = 0.22 * sd           # how much the side rises going back
    fy = y + up + 0.17 * h   # top of the front face
    front = rect(x, fy, w, y + h - fy)
    side = poly([(x + w, fy), (x + w + sd, fy - up), (x + w + sd, y + h - up), (x + w, y + h)])
    top = poly([(x, fy), (x + sd, fy - up), (x + w + sd, fy - up), (x + w, fy)])
    sx = x + w * 0.72
    c.rod(D("M", sx, fy - up * 0.5, "L", sx, y + 0.1 * h, "L", sx + 0.22 * w, y + 0.01 * h + c.sw),
          straw, 0.07 * w + 2)
    c.sh(side, dk(col, 0.22), light=0)
    c.sh(top, lt(col, 0.35), light=0, dark=0)
    c.sh(front, col)
    c.ol(circle(sx, fy - up * 0.5, 0.06 * w), INK, 0)
    fh = y + h - fy
    bx, by, br = x + w / 2, fy + fh * 0.6, min(0.34 * w, 0.3 * fh)
    c.ol(circle(bx, by, br), WHITE)
    icon(c, fruit, bx, by + 0.04 * br, br * 0.68)
    c.word(x + w / 2, fy + fh * 0.18, word, 0.26 * w, WHITE, max_w=0.86 * w)


def carton(c, x, y, w, h, col, icon_kind, word="MILK", face=WHITE):
    """A gable-top milk carton in three-quarter view; front w wide."""
    sd = 0.45 * w
    up = 0.18 * sd
    gable = 0.32 * w
    fy = y + 0.1 * h + up / 2 + gable   # top of the front wall: the fin's top is at y
    bot = y + h
    A, B = (x, fy), (x + w, fy)
    back = (sd, -up)
    R1 = (x + sd / 2, fy - up / 2 - gable)
    R2 = (x + w + sd / 2, fy - up / 2 - gable)
    side = poly([B, (B[0] + back[0], B[1] + back[1]), (x + w + sd, bot - up), (x + w, bot)])
    gab = poly([B, (B[0] + back[0], B[1] + back[1]), R2])
    roof = poly([A, B, R2, R1])
    fin = poly([R1, R2, (R2[0], R2[1] - 0.1 * h), (R1[0], R1[1] - 0.1 * h)])
    c.sh(fin, lt(col, 0.3), c.sw * 0.8, light=0, dark=0)
    c.sh(side, dk(face, 0.15), light=0)
    c.sh(gab, dk(col, 0.2), light=0, dark=0)
    c.sh(roof, col, light=0.25, dark=0)
    c.sh(rect(x, fy, w, bot - fy), face)
    c.flat(rect(x + c.sw * 0.3, bot - 0.22 * (bot - fy), w - c.sw * 0.6, 0.22 * (bot - fy) - c.sw * 0.3), col)
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw)}">{rect(x, fy, w, bot - fy)}</g>')
    fh = bot - fy
    icon(c, icon_kind, x + w / 2, fy + fh * 0.52, min(0.3 * w, 0.22 * fh))
    c.word(x + w / 2, fy + fh * 0.17, word, 0.3 * w, col if face == WHITE else WHITE, max_w=0.84 * w)


def pouch(c, x, y, w, h, col, fruit):
    """A stand-up drink pouch: a ribbed seal on top, a straw poked in, round belly."""
    c.rod(D("M", x + 0.7 * w, y + 0.24 * h, "L", x + 0.76 * w, y + 0.02 * h + c.sw * 0.5), WHITE, 0.08 * w)
    d = D("M", x + 0.12 * w, y + 0.2 * h, "L", x + 0.88 * w, y + 0.2 * h,
          "C", x + 0.9 * w, y + 0.45 * h, x + w, y + 0.6 * h, x + w, y + 0.84 * h,
          "Q", x + w, y + h, x + 0.86 * w, y + h, "L", x + 0.14 * w, y + h, "Q", x, y + h, x, y + 0.84 * h,
          "C", x, y + 0.6 * h, x + 0.1 * w, y + 0.45 * h, x + 0.12 * w, y + 0.2 * h, "Z")
    c.sh(path(d), col)
    seal = rect(x + 0.1 * w, y + 0.12 * h, 0.8 * w, 0.12 * h, 0.03 * w)
    c.sh(seal, P.SILVER, c.sw * 0.8, light=0.3)
    for k in range(1, 8):
        c.line(D("M", x + 0.1 * w + k * 0.1 * w, y + 0.14 * h, "v", 0.08 * h), P.SILVER_DARK, c.sw * 0.3)
    c.ol(ellipse(x + w / 2, y + 0.63 * h, 0.33 * w, 0.26 * h), WHITE)
    icon(c, fruit, x + w / 2, y + 0.64 * h, min(0.22 * w, 0.2 * h))


def jug(c, x, y, w, h, drink, fruit):
    """A glass jug of lemonade with a handle, a slice floating at the top."""
    bw = 0.78 * w
    c.add(f'<path d="{D("M", x + bw - 0.05 * w, y + 0.25 * h, "C", x + w + 0.02 * w, y + 0.2 * h, x + w + 0.04 * w, y + 0.75 * h, x + bw - 0.05 * w, y + 0.72 * h)}" '
          f'fill="none" stroke="{INK}" stroke-width="{fmt(0.12 * w + 2 * c.sw * 0.75)}" stroke-linecap="round"/>')
    c.add(f'<path d="{D("M", x + bw - 0.05 * w, y + 0.25 * h, "C", x + w + 0.02 * w, y + 0.2 * h, x + w + 0.04 * w, y + 0.75 * h, x + bw - 0.05 * w, y + 0.72 * h)}" '
          f'fill="none" stroke="{lt(P.SKY, 0.6)}" stroke-width="{fmt(0.12 * w)}" stroke-linecap="round"/>')
    outer = path(D("M", x - 0.02 * w, y + 0.02 * h, "L", x + bw * 0.55, y + 0.02 * h, "L", x + bw, y + 0.05 * h,
                   "C", x + bw, y + 0.3 * h, x + bw + 0.02 * w, y + 0.7 * h, x + bw - 0.02 * w, y + h - 0.08 * h,
                   "Q", x + bw - 0.04 * w, y + h, x + bw - 0.14 * w, y + h, "L", x + 0.14 * w, y + h,
                   "Q", x + 0.04 * w, y + h, x + 0.02 * w, y + h - 0.08 * h,
                   "C", x + 0.0 * w, y + 0.6 * h, x + 0.06 * w, y + 0.3 * h, x + 0.05 * w, y + 0.12 * h, "Z"))
    c.sh(outer, lt(P.SKY, 0.75), light=0.2, dark=0.08)
    c.clip_begin(outer)
    c.flat(rect(x - w, y + 0.25 * h, 3 * w, h), drink)
    c.flat(rect(x - w, y + 0.25 * h, 3 * w, 0.05 * h), lt(drink, 0.4))
    c.clip_end()
    c.flat(rect(x + 0.1 * w, y + 0.32 * h, 0.07 * w, 0.5 * h, 0.035 * w), WHITE, 0.45)
    citrus_slice(c, x + 0.46 * w, y + 0.6 * h, 0.16 * w, P.SUN if fruit == "lemon" else P.PINK)
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw)}" stroke-linejoin="round">{outer}</g>')


def shake(c, x, y, w, h, col, fruit, cream=True):
    """A take-away smoothie cup: dome lid, straw, a sleeve with the fruit."""
    lid_h = 0.24 * h
    cy0 = y + lid_h
    c.rod(D("M", x + 0.52 * w, cy0, "L", x + 0.68 * w, y + 0.02 * h + c.sw), P.CORAL, 0.1 * w)
    cup = poly([(x, cy0 + 0.04 * h), (x + w, cy0 + 0.04 * h), (x + 0.86 * w, y + h), (x + 0.14 * w, y + h)])
    c.sh(path(D("M", x + 0.04 * w, cy0 + 0.04 * h, "A", 0.46 * w, lid_h * 0.95, 0, 0, 1, x + 0.96 * w,
                cy0 + 0.04 * h, "Z")), lt(col, 0.6) if cream else lt(P.SKY, 0.7), light=0.3, dark=0.08)
    c.sh(cup, col)
    c.ol(rect(x - 0.03 * w, cy0 - 0.01 * h, 1.06 * w, 0.08 * h, 0.03 * w), WHITE)
    c.ol(poly([(x + 0.055 * w, cy0 + 0.25 * h), (x + 0.945 * w, cy0 + 0.25 * h), (x + 0.9 * w, cy0 + 0.6 * h),
               (x + 0.1 * w, cy0 + 0.6 * h)]), WHITE)
    icon(c, fruit, x + w / 2, cy0 + 0.425 * h, 0.18 * h)


def sports(c, x, y, w, h, col):
    """A big sports water bottle with a pull cap and a waist."""
    c.sh(rect(x + 0.32 * w, y, 0.36 * w, 0.1 * h, 0.08 * w), P.SILVER, c.sw * 0.8, shift=0.04 * w)
    c.sh(rect(x + 0.18 * w, y + 0.07 * h, 0.64 * w, 0.1 * h, 0.06 * w), col, shift=0.04 * w)
    body = path(D("M", x + 0.06 * w, y + 0.2 * h, "Q", x + 0.06 * w, y + 0.15 * h, x + 0.2 * w, y + 0.15 * h,
                  "L", x + 0.8 * w, y + 0.15 * h, "Q", x + 0.94 * w, y + 0.15 * h, x + 0.94 * w, y + 0.2 * h,
                  "L", x + w, y + 0.45 * h, "Q", x + 0.88 * w, y + 0.55 * h, x + w, y + 0.65 * h,
                  "L", x + w, y + 0.94 * h, "Q", x + w, y + h, x + 0.9 * w, y + h, "L", x + 0.1 * w, y + h,
                  "Q", x, y + h, x, y + 0.94 * h, "L", x, y + 0.65 * h, "Q", x + 0.12 * w, y + 0.55 * h,
                  x, y + 0.45 * h, "Z"))
    c.sh(body, WATER, light=0.3, dark=0.1)
    c.ol(rect(x, y + 0.66 * h, w, 0.2 * h), col)
    icon(c, "drop", x + w / 2, y + 0.765 * h, 0.085 * h, c.sw * 0.5)
    c.flat(rect(x + 0.14 * w, y + 0.22 * h, 0.1 * w, 0.22 * h, 0.05 * w), WHITE, 0.5)


def water_pack(c, x, y, w, h, n=3):
    """A pack of water bottles held by a band."""
    bw = w / (n - (n - 1) * 0.1)
    for i in range(n):
        bx = x + i * bw * 0.9
        bottle(c, bx, y + (0.04 * h if i % 2 else 0), bw, h - 0.04 * h, WATER, "drop", cap=P.BLUE)
    c.sh(rect(x, y + 0.5 * h, w, 0.22 * h, 0.04 * h), P.BLUE)
    c.word(x + w / 2, y + 0.61 * h, "WATER", 0.2 * h, WHITE, max_w=0.7 * w)


def drink_svg(kind, W, H, a):
    c = Pic(W, H, zoom=a.get("zoom", 0.97))
    m = c.sw * 0.6 + 1
    iw, ih = W - 2 * m, H - 2 * m
    if kind == "can":          # one can with its fruit beside it
        ch = ih * 0.96
        cw = min(ch * 0.58, iw * 0.55)
        can(c, m, m, cw, ch, a["col"], a["fruit"], a.get("word", "FIZZ"))
        s = min(ih * 0.32, (iw - cw * 0.8) / 2)
        corner_icon(c, a["fruit"], s, W, H, m)
    elif kind == "cans":       # two cans and the fruit in front
        ch = ih * 0.94
        cw = min(ch * 0.56, iw * 0.4)
        can(c, m, m, cw, ch, a["col"], a["fruit"], a.get("word", "FIZZ"))
        can(c, m + cw * 0.82, H - m - ch, cw, ch, a.get("col2", a["col"]), a["fruit"], a.get("word", "FIZZ"))
        s = min(ih * 0.3, (iw - cw * 1.6) / 2 + cw * 0.25)
        corner_icon(c, a["fruit"], s, W, H, m)
    elif kind == "box":        # juice box with its fruit
        bw = iw * a.get("bw", 0.46)
        juice_box(c, m, m, bw, ih, a["col"], a["fruit"], a.get("word", "JUICE"))
        s = min(ih * 0.3, (iw - bw * 1.42) / 2 + bw * 0.2)
        corner_icon(c, a["fruit"], s, W, H, m)
    elif kind == "carton":     # a milk carton, and a glass or a cookie beside it
        cw = min(iw * a.get("cw", 0.44), iw / 1.46)
        carton(c, m, m, cw, ih, a["col"], a.get("icon", "milk"), a.get("word", "MILK"), a.get("face", WHITE))
        if a.get("side") == "glass":
            gw = iw * 0.3
            glass(c, W - m - gw, H - m - ih * 0.5, gw, ih * 0.5, a.get("drink", WHITE), a.get("straw", P.CORAL))
        elif a.get("side"):
            s = min(ih * 0.28, (iw - cw * 1.45) / 2 + cw * 0.2)
            corner_icon(c, a["side"], s, W, H, m)
    elif kind == "cartons":    # two cartons side by side
        cw = iw * 0.4
        carton(c, m, m, cw, ih * 0.96, a["col"], a.get("icon", "milk"), a.get("word", "MILK"))
        carton(c, m + iw - cw * 1.45, m + ih * 0.04, cw, ih * 0.96, a["col2"], a.get("icon2", "milk"),
               a.get("word", "MILK"))
    elif kind == "bottle":     # a bottle, a glass of the same in front, the fruit if room is left
        bw = min(iw * 0.45, ih * 0.42)
        bottle(c, m + c.sw * 0.2, m, bw, ih, a["col"], a["fruit"], a.get("cap", WHITE))
        gw = min(ih * 0.48, iw - bw * 0.8)
        gx = m + bw * 0.8
        rest = W - m - gx - gw
        if rest > ih * 0.2:
            s = min(ih * 0.28, (rest + gw * 0.35) / 2)
            gx = W - m - 2 * s - gw + gw * 0.35
            glass(c, gx, H - m - ih * 0.62, gw, ih * 0.62, a.get("drink", a["col"]), a.get("straw", P.CORAL),
                  a.get("slice"))
            corner_icon(c, a["fruit"], s, W, H, m)
        else:
            gw = W - m - gx
            glass(c, gx, H - m - ih * 0.62, gw, ih * 0.62, a.get("drink", a["col"]), a.get("straw", P.CORAL),
                  a.get("slice"))
    elif kind == "water":
        n = a.get("n", 3)
        water_pack(c, m, m, iw * (0.8 if a.get("drop") else 1), ih, n)
        if a.get("drop"):
            corner_icon(c, "drop", ih * 0.18, W, H, m)
    elif kind == "jug":
        jw = iw * a.get("jw", 0.66)
        jug(c, m, m, jw, ih, a["drink"], a["fruit"])
        gw = iw * 0.34
        glass(c, W - m - gw, H - m - ih * 0.55, gw, ih * 0.55, a["drink"], a.get("straw", P.CORAL),
              a.get("slice", P.SUN))
    elif kind == "shake":
        sw_ = iw * a.get("cw", 0.5)
        shake(c, m, m, sw_, ih, a["col"], a["fruit"])
        s = min(ih * 0.3, (iw - sw_) / 2 + sw_ * 0.22)
        corner_icon(c, a["fruit"], s, W, H, m)
    elif kind == "pouch":
        pw = iw * a.get("pw", 0.62)
        pouch(c, m, m, pw, ih, a["col"], a["fruit"])
        s = min(ih * 0.26, (iw - pw) / 2 + pw * 0.25)
        corner_icon(c, a["fruit"], s, W, H, m)
    elif kind == "sports":
        bw = iw * a.get("bw", 0.55)
        sports(c, m + c.sw * 0.2, m, bw, ih, a["col"])
        s = min(ih * 0.2, (iw - bw) / 2 + bw * 0.1)
        corner_icon(c, "drop", s, W, H, m)
    return c


# The drinks machine, in shelf order (row by row, seven to a row).
DRINK_SIZES = {1: (297, 255), 2: (366, 260), 3: (317, 302), 4: (317, 274), 5: (314, 233), 6: (324, 306),
               7: (316, 240), 8: (336, 238), 9: (257, 292), 10: (280, 264), 11: (270, 232), 12: (305, 268),
               13: (290, 251), 14: (298, 214), 15: (286, 294), 16: (295, 323), 17: (251, 289),
               18: (277, 238), 19: (303, 279)}

DRINKS = [
    ("can", dict(col=P.CORAL, fruit="cherry")),                                     # 1
    ("cans", dict(col=P.BLUE, col2=P.SKY, fruit="blueberry")),                      # 2
    ("box", dict(col=P.ORANGE, fruit="orange", bw=0.5)),                            # 3
    ("carton", dict(col=P.BLUE, side="glass", drink=WHITE, straw=P.SKY)),           # 4
    ("water", dict(zoom=0.95, n=3, drop=True)),                                                # 5
    ("jug", dict(zoom=0.93, drink=LEMONADE, fruit="lemon", slice=P.SUN)),                      # 6
    ("cans", dict(col=P.LEAF, col2=P.GRASS, fruit="lime")),                         # 7
    ("bottle", dict(col=P.GRASS, fruit="greenapple", drink=lt(LIME, 0.3), bw=0.3, straw=P.SUN)),  # 8
    ("carton", dict(col=MILKCHOC, icon="choc", cw=0.7)),                            # 9
    ("box", dict(col=P.PURPLE, fruit="grapes", bw=0.52)),                           # 10
    ("bottle", dict(col=P.ORANGE, fruit="orange", drink=P.ORANGE, slice=P.ORANGE)),  # 11
    ("can", dict(col=P.ORANGE, fruit="orange")),                                    # 12
    ("shake", dict(col=P.PINK, fruit="strawberry")),                                # 13
    ("cans", dict(col=P.PINK, col2=P.CORAL, fruit="strawberry")),                   # 14
    ("pouch", dict(zoom=0.95, col=P.SUN, fruit="pineapple")),                                  # 15
    ("sports", dict(col=P.BLUE, bw=0.6)),                                           # 16
    ("carton", dict(col=P.PINK, icon="strawberry", cw=0.7)),                        # 17
    ("box", dict(col=P.CORAL, fruit="apple")),                                      # 18
    ("jug", dict(zoom=0.93, drink=lt(P.PINK, 0.35), fruit="strawberry", slice=P.SUN, straw=P.BLUE)),  # 19
    ("can", dict(col=P.PURPLE, fruit="grapes")),                                    # 20
    ("box", dict(col=P.GRASS, fruit="pear")),                                       # 21
    ("bottle", dict(col=P.SUN, fruit="lemon", drink=LEMONADE, slice=P.SUN, straw=P.PINK)),  # 22
    ("cartons", dict(col=MILKCHOC, col2=P.PINK, icon="choc", icon2="strawberry")),  # 23
    ("can", dict(col=P.SUN, fruit="banana")),                                       # 24
    ("shake", dict(col=P.ORANGE, fruit="peach")),                                   # 25
    ("water", dict(zoom=0.95, n=2, drop=True)),                                                # 26
    ("box", dict(col=P.PINK, fruit="watermelon")),                                  # 27
    ("cans", dict(col=P.NAVY, col2=P.BLUE, fruit="lemon", word="ZING")),            # 28
    ("bottle", dict(col=P.PURPLE, fruit="grapes", drink=BERRY, straw=P.SUN)),       # 29
    ("pouch", dict(col=P.CORAL, fruit="cherry")),                                   # 30
    ("can", dict(col=P.GRASS, fruit="watermelon")),                                 # 31
    ("carton", dict(col=P.BLUE, side="cookie")),                                    # 32
    ("shake", dict(col=P.PURPLE, fruit="blueberry")),                               # 33
    ("box", dict(col=P.SUN, fruit="banana")),                                       # 34
    ("can", dict(col=P.SKY, fruit="coconut", word="COCO")),                         # 35
]


# ---------------------------------------------------------------- snacks

CHIP = mix(P.SUN, P.GOLD, 0.45)
PUFF = mix(P.ORANGE, P.SUN, 0.35)


def blob(cx, cy, rx, ry, n=10, wob=0.08, seed=0, rot=0):
    """A wavy closed shape, like a crisp or a puff."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + wob * math.sin(3 * a + seed) + wob * 0.6 * math.cos(5 * a + 2 * seed)
        x, y = math.cos(a) * rx * k, math.sin(a) * ry * k
        r = math.radians(rot)
        pts.append((cx + x * math.cos(r) - y * math.sin(r), cy + x * math.sin(r) + y * math.cos(r)))
    return path(smooth(pts))


def chip(c, cx, cy, r, rot=0, col=CHIP, seed=0):
    c.sh(blob(cx, cy, r, r * 0.78, 10, 0.07, seed, rot), col, c.sw * 0.7, shift=0.12 * r)
    rr = math.radians(rot)
    for k in (-0.3, 0.25):
        x, y = cx + k * r * math.sin(rr), cy - k * r * math.cos(rr)
        c.line(D("M", x - 0.45 * r * math.cos(rr), y - 0.45 * r * math.sin(rr), "Q", x, y + 0.12 * r,
                 x + 0.45 * r * math.cos(rr), y + 0.45 * r * math.sin(rr)), dk(col, 0.25), 0.07 * r, 0.7)


def tortilla(c, cx, cy, r, rot=0):
    pts = [(cx + r * math.cos(math.radians(rot + a)), cy + r * math.sin(math.radians(rot + a))) for a in (-90, 30, 150)]
    c.sh(path(smooth([pts[0], ((pts[0][0] + pts[1][0]) / 2, (pts[0][1] + pts[1][1]) / 2), pts[1],
                      ((pts[1][0] + pts[2][0]) / 2, (pts[1][1] + pts[2][1]) / 2), pts[2],
                      ((pts[2][0] + pts[0][0]) / 2, (pts[2][1] + pts[0][1]) / 2)])),
         mix(P.SUN, P.ORANGE, 0.45), c.sw * 0.7, shift=0.1 * r)
    for dx, dy in ((-0.2, 0.1), (0.15, -0.15), (0.1, 0.3)):
        c.flat(circle(cx + dx * r, cy + dy * r, 0.06 * r), dk(P.ORANGE, 0.2), 0.6)


def puff(c, cx, cy, r, col=P.CREAM, sw=None):
    """A popcorn puff: three round lumps."""
    sw = c.sw * 0.6 if sw is None else sw
    shape = (circle(cx - 0.4 * r, cy + 0.1 * r, 0.58 * r) + circle(cx + 0.4 * r, cy + 0.15 * r, 0.55 * r) +
             circle(cx, cy - 0.35 * r, 0.6 * r))
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(2 * sw)}">{shape}</g>')
    c.flat(shape, col)
    c.flat(circle(cx, cy + 0.05 * r, 0.35 * r), lt(P.SUN, 0.3), 0.8)
    c.flat(circle(cx - 0.15 * r, cy - 0.5 * r, 0.18 * r), WHITE, 0.8)


def cheese_puff(c, cx, cy, r, rot=0):
    rr = math.radians(rot)
    p0 = (cx - r * math.cos(rr), cy - r * math.sin(rr))
    p2 = (cx + r * math.cos(rr), cy + r * math.sin(rr))
    p1 = (cx - 0.7 * r * math.sin(rr), cy + 0.7 * r * math.cos(rr))
    c.sh(path(crescent(p0, p1, p2, 0.75 * r, bulge=1.0)), PUFF, c.sw * 0.7, shift=0.1 * r)
    for t in (0.3, 0.55, 0.75):
        x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
        y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        c.flat(circle(x, y, 0.07 * r), dk(PUFF, 0.25), 0.6)


def pretzel(c, cx, cy, s, col=CRUST):
    d = (D("M", cx - 0.5 * s, cy + 0.72 * s, "C", cx - 1.4 * s, cy + 0.45 * s, cx - 1.1 * s, cy - 0.98 * s,
           cx - 0.3 * s, cy - 0.72 * s, "C", cx + 0.15 * s, cy - 0.55 * s, cx + 0.3 * s, cy + 0.15 * s,
           cx + 0.5 * s, cy + 0.72 * s) + " " +
         D("M", cx + 0.5 * s, cy + 0.72 * s, "C", cx + 1.4 * s, cy + 0.45 * s, cx + 1.1 * s, cy - 0.98 * s,
           cx + 0.3 * s, cy - 0.72 * s, "C", cx - 0.15 * s, cy - 0.55 * s, cx - 0.3 * s, cy + 0.15 * s,
           cx - 0.5 * s, cy + 0.72 * s))
    c.rod(d, col, 0.3 * s, c.sw * 0.8)
    c.line(d, lt(col, 0.3), 0.08 * s, 0.6)
    for dx, dy in ((-0.8, -0.3), (-0.45, -0.72), (0.75, -0.4), (0.3, -0.7), (0.0, 0.3), (-0.85, 0.35),
                   (0.9, 0.3), (0.15, -0.2)):
        c.flat(rect(cx + dx * s - 0.04 * s, cy + dy * s - 0.03 * s, 0.08 * s, 0.06 * s, 0.02 * s), WHITE)


def peanut(c, cx, cy, s, rot=0):
    pts = []
    for i in range(24):
        a = 2 * math.pi * i / 24
        x = math.cos(a) * 1.0
        y = math.sin(a) * (0.36 + 0.16 * abs(math.cos(a)) ** 0.5 - 0.12 * (1 - abs(math.cos(a))) ** 4)
        r = math.radians(rot)
        pts.append((cx + s * (x * math.cos(r) - y * math.sin(r)), cy + s * (x * math.sin(r) + y * math.cos(r))))
    c.sh(path(smooth(pts)), mix(P.WOOD, P.CREAM, 0.45), c.sw * 0.7, shift=0.1 * s)
    for k in (-0.55, -0.2, 0.2, 0.55):
        r = math.radians(rot)
        x, y = cx + k * s * math.cos(r), cy + k * s * math.sin(r)
        c.flat(circle(x, y, 0.05 * s), P.WOOD, 0.7)


def cracker(c, cx, cy, s, rot=0, col=BREAD, round_=False):
    shape = circle(cx, cy, s) if round_ else rect(cx - s, cy - s, 2 * s, 2 * s, 0.22 * s)
    if rot:
        shape = f'<g transform="rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})">{shape}</g>'
    c.sh(shape, col, c.sw * 0.7, shift=0.12 * s)
    r = math.radians(rot)
    for dx, dy in ((-0.45, -0.45), (0.45, -0.45), (0, 0), (-0.45, 0.45), (0.45, 0.45)):
        x = cx + s * (dx * math.cos(r) - dy * math.sin(r))
        y = cy + s * (dx * math.sin(r) + dy * math.cos(r))
        c.flat(circle(x, y, 0.09 * s), dk(col, 0.35))


def bag(c, x, y, w, h, col, word, window=None, teeth=9):
    """A crisp bag: crimped top and bottom, puffed sides, a round window on the front."""
    crimp = 0.09 * h
    top = [(x + 0.03 * w + i * 0.94 * w / (2 * teeth), y + (0 if i % 2 == 0 else crimp * 0.35)) for i in range(2 * teeth + 1)]
    bot = [(x + 0.97 * w - i * 0.94 * w / (2 * teeth), y + h - (0 if i % 2 == 0 else crimp * 0.35)) for i in range(2 * teeth + 1)]
    d = "M" + " L".join(f"{fmt(px)} {fmt(py)}" for px, py in top)
    d += D(" L", x + 0.97 * w, y + crimp, "C", x + w * 1.03, y + 0.35 * h, x + w * 1.03, y + 0.65 * h,
           x + 0.97 * w, y + h - crimp, "L", bot[0][0], bot[0][1])
    d += " L" + " L".join(f"{fmt(px)} {fmt(py)}" for px, py in bot[1:])
    d += D(" L", x + 0.03 * w, y + h - crimp, "C", x - 0.03 * w, y + 0.65 * h, x - 0.03 * w, y + 0.35 * h,
           x + 0.03 * w, y + crimp, "Z")
    c.sh(path(d), col)
    for yy in (y + crimp, y + h - crimp):
        c.line(D("M", x + 0.03 * w, yy, "H", x + 0.97 * w), dk(col, 0.3), c.sw * 0.45)
    for i in range(1, teeth * 2, 2):
        px = x + 0.03 * w + i * 0.94 * w / (2 * teeth)
        c.line(D("M", px, y + crimp * 0.45, "V", y + crimp * 0.85), dk(col, 0.2), c.sw * 0.3, 0.7)
        c.line(D("M", px, y + h - crimp * 0.45, "V", y + h - crimp * 0.85), dk(col, 0.2), c.sw * 0.3, 0.7)
    c.word(x + w / 2, y + 0.24 * h, word, 0.26 * w, WHITE, max_w=0.8 * w)
    wx, wy, wr = x + w / 2, y + 0.6 * h, min(0.38 * w, 0.27 * h)
    c.ol(ellipse(wx, wy, wr * 1.08, wr), WHITE)
    if window:
        window(c, wx, wy, wr)
    c.flat(rect(x + 0.1 * w, y + 0.18 * h, 0.07 * w, 0.6 * h, 0.035 * w), WHITE, 0.3)


def box3d(c, x, y, w, h, col, depth=0.36, side=None, top=None):
    """A cardboard box in three-quarter view; returns the front face (x, y, w, h)."""
    sd = depth * w
    up = 0.4 * sd
    fy = y + up
    c.sh(poly([(x + w, fy), (x + w + sd, fy - up), (x + w + sd, y + h - up), (x + w, y + h)]),
         side or dk(col, 0.22), light=0)
    c.sh(poly([(x, fy), (x + sd, fy - up), (x + w + sd, fy - up), (x + w, fy)]), top or lt(col, 0.3),
         light=0, dark=0)
    c.sh(rect(x, fy, w, y + h - fy), col)
    return x, fy, w, y + h - fy


def w_chips(c, x, y, r):
    chip(c, x - 0.35 * r, y + 0.1 * r, 0.5 * r, -20, seed=1)
    chip(c, x + 0.35 * r, y + 0.15 * r, 0.5 * r, 25, seed=2)
    chip(c, x, y - 0.3 * r, 0.5 * r, 5, seed=3)


def w_one(fn, *args):
    return lambda c, x, y, r: fn(c, x, y, 0.62 * r, *args)


def w_puffs(c, x, y, r):
    cheese_puff(c, x - 0.3 * r, y - 0.25 * r, 0.45 * r, -30)
    cheese_puff(c, x + 0.35 * r, y + 0.05 * r, 0.45 * r, 40)
    cheese_puff(c, x - 0.2 * r, y + 0.4 * r, 0.42 * r, 10)


def w_tortilla(c, x, y, r):
    tortilla(c, x - 0.3 * r, y + 0.1 * r, 0.55 * r, -10)
    tortilla(c, x + 0.35 * r, y - 0.05 * r, 0.55 * r, 20)


def w_trail(c, x, y, r):
    for dx, dy, kind in ((-0.5, -0.2, "nut"), (0.35, -0.35, "choc"), (0.0, 0.2, "nut"), (0.5, 0.3, "raisin"),
                         (-0.45, 0.45, "choc2"), (0.1, -0.55, "raisin"), (-0.1, 0.6, "choc3")):
        X, Y = x + dx * r, y + dy * r
        if kind == "nut":
            peanut(c, X, Y, 0.3 * r, 30 if dx < 0 else -20)
        elif kind == "raisin":
            c.sh(blob(X, Y, 0.17 * r, 0.13 * r, 8, 0.15, 2), BERRY, c.sw * 0.5, shift=0.03 * r, light=0.2)
        else:
            col = {"choc": P.CORAL, "choc2": P.BLUE, "choc3": P.SUN}[kind]
            c.sh(ellipse(X, Y, 0.17 * r, 0.13 * r), col, c.sw * 0.5, shift=0.03 * r)


def popcorn_box(c, x, y, w, h, col=P.CORAL, stripe=WHITE):
    bx, by = x + 0.05 * w, y + 0.36 * h
    box = poly([(bx, by), (bx + 0.9 * w, by), (bx + 0.78 * w, y + h), (bx + 0.12 * w, y + h)])
    for px, py, r in ((0.2, 0.3, 0.15), (0.45, 0.18, 0.17), (0.7, 0.28, 0.15), (0.32, 0.1, 0.13),
                      (0.6, 0.08, 0.14), (0.85, 0.35, 0.12), (0.1, 0.38, 0.12), (0.5, 0.33, 0.14)):
        puff(c, x + px * w, y + py * h + 0.05 * h, r * min(w, h) * 0.9)
    c.sh(box, col)
    c.clip_begin(box)
    for k in range(5):
        c.flat(poly([(bx + (0.1 + k * 0.2) * w, by), (bx + (0.19 + k * 0.2) * w, by),
                     (bx + (0.175 + k * 0.16) * w, y + h), (bx + (0.1 + k * 0.16) * w, y + h)]), stripe)
    c.clip_end()
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw)}" stroke-linejoin="round">{box}</g>')
    c.flat(rect(bx - 0.02 * w, by - 0.02 * h, 0.94 * w, 0.06 * h, 0.02 * w), P.SUN)
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw * 0.6)}">{rect(bx - 0.02 * w, by - 0.02 * h, 0.94 * w, 0.06 * h, 0.02 * w)}</g>')


def tube(c, x, y, w, h, col, lid=P.SUN):
    """A tall can of stacked crisps with a lid."""
    ry = 0.14 * w
    body = path(D("M", x, y + ry, "L", x, y + h - ry, "A", w / 2, ry, 0, 0, 0, x + w, y + h - ry,
                  "L", x + w, y + ry, "Z"))
    c.sh(body, col)
    c.sh(ellipse(x + w / 2, y + ry, w / 2, ry), lid, shift=0.03 * w)
    c.ol(ellipse(x + w / 2, y + ry * 0.9, w * 0.38, ry * 0.6), lt(lid, 0.3), c.sw * 0.4)
    c.word(x + w / 2, y + 0.28 * h, "CHIPS", 0.3 * w, WHITE, max_w=0.84 * w)
    c.ol(circle(x + w / 2, y + 0.6 * h, 0.36 * w), WHITE)
    chip(c, x + w / 2, y + 0.6 * h, 0.26 * w, -10)
    c.flat(rect(x + 0.12 * w, y + 0.2 * h, 0.08 * w, 0.65 * h, 0.04 * w), WHITE, 0.35)


def chip_stack(c, x, y, w, h):
    n = 5
    for i in range(n):
        cy = y + h - (i + 0.5) * h / n * 0.9 - h * 0.05
        c.sh(ellipse(x + w / 2, cy, w / 2, h / n * 0.5), CHIP, c.sw * 0.7, shift=0.03 * w)
        c.line(D("M", x + 0.2 * w, cy, "Q", x + w / 2, cy + h / n * 0.3, x + 0.8 * w, cy), dk(CHIP, 0.25),
               c.sw * 0.3, 0.7)


def bars(c, x, y, w, h, wrap, bar=MILKCHOC, oats=True):
    """Two cereal bars: one in its wrapper, one out of it."""
    bh = 0.38 * h
    # the wrapped one, behind, tilted
    gx, gy, gw = x + 0.02 * w, y + 0.1 * h, 0.96 * w
    c.add(f'<g transform="rotate(-10 {fmt(x + w / 2)} {fmt(y + 0.3 * h)})">')
    crimp = 0.08 * gw
    c.sh(rect(gx, gy, gw, bh, 0.05 * h), wrap)
    for xx in (gx + crimp, gx + gw - crimp):
        c.line(D("M", xx, gy + c.sw * 0.5, "V", gy + bh - c.sw * 0.5), dk(wrap, 0.3), c.sw * 0.45)
    c.ol(rect(gx + 0.3 * gw, gy + 0.18 * bh, 0.4 * gw, 0.64 * bh, 0.1 * bh), lt(bar, 0.1))
    for k in range(6):
        c.flat(ellipse(gx + (0.34 + k * 0.06) * gw, gy + (0.35 if k % 2 else 0.62) * bh, 0.02 * gw, 0.012 * gw, 30),
               P.CREAM)
    c.word(gx + 0.17 * gw, gy + bh / 2, "YUM", 0.3 * bh, WHITE, max_w=0.18 * gw)
    c.add('</g>')
    # the open one, in front
    ox, oy, ow = x + 0.08 * w, y + h - bh - 0.02 * h, 0.84 * w
    c.sh(rect(ox, oy, ow, bh, 0.1 * bh), bar)
    for i in range(14):
        px = ox + (0.06 + 0.065 * i) * ow
        py = oy + (0.3 if i % 3 == 0 else 0.55 if i % 3 == 1 else 0.78) * bh
        c.flat(ellipse(px, py, 0.018 * ow, 0.012 * ow, (i * 47) % 180), P.CREAM if oats else P.CORAL)
    c.flat(rect(ox + 0.05 * ow, oy + 0.1 * bh, 0.9 * ow, 0.1 * bh, 0.05 * bh), WHITE, 0.3)


def sandwich_cookies(c, x, y, w, h, cookie=CHOC, cream=WHITE):
    n = 3
    ch = h / n
    for i in range(n):
        cy = y + h - (i + 1) * ch * 0.95
        cx = x + (0.04 if i % 2 else 0) * w
        cw = 0.96 * w
        c.sh(rect(cx, cy, cw, ch * 0.42, ch * 0.2), cookie, c.sw * 0.8, shift=0.03 * w)
        c.ol(rect(cx + 0.04 * cw, cy + ch * 0.38, cw * 0.92, ch * 0.22), cream, c.sw * 0.6)
        c.sh(rect(cx, cy + ch * 0.56, cw, ch * 0.42, ch * 0.2), cookie, c.sw * 0.8, shift=0.03 * w)
        for k in range(5):
            c.flat(circle(cx + (0.15 + 0.175 * k) * cw, cy + ch * 0.2, ch * 0.04), lt(cookie, 0.25))


def fish(c, cx, cy, s, rot=0, col=PUFF):
    """A fish-shaped cracker."""
    c.add(f'<g transform="rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})">')
    body = D("M", cx - 0.55 * s, cy, "C", cx - 0.3 * s, cy - 0.55 * s, cx + 0.55 * s, cy - 0.55 * s, cx + 0.8 * s, cy,
             "C", cx + 0.55 * s, cy + 0.55 * s, cx - 0.3 * s, cy + 0.55 * s, cx - 0.55 * s, cy, "Z")
    tail = D("M", cx - 0.45 * s, cy, "L", cx - 1.0 * s, cy - 0.4 * s, "Q", cx - 0.85 * s, cy, cx - 1.0 * s, cy + 0.4 * s, "Z")
    c.sh(path(tail), col, c.sw * 0.6, shift=0.05 * s, light=0.2)
    c.sh(path(body), col, c.sw * 0.6, shift=0.08 * s)
    c.flat(circle(cx + 0.45 * s, cy - 0.1 * s, 0.08 * s), INK)
    c.line(D("M", cx + 0.55 * s, cy + 0.18 * s, "q", 0.08 * s, 0.06 * s, 0.14 * s, -0.02 * s), INK, 0.05 * s)
    c.add('</g>')


def fish_bowl(c, x, y, w, h):
    rim = y + 0.45 * h
    spots = ((0.2, 0.36, -10), (0.5, 0.3, 15), (0.8, 0.38, -20), (0.35, 0.18, 25), (0.66, 0.16, -5), (0.5, 0.05, 10))
    for px, py, rot in spots:
        fish(c, x + px * w, y + py * h + 0.06 * h, 0.17 * w, rot)
    body = path(D("M", x, rim, "L", x + w, rim, "Q", x + w, y + h, x + 0.5 * w, y + h, "Q", x, y + h, x, rim, "Z"))
    c.sh(body, P.BLUE)
    c.ol(rect(x - 0.01 * w, rim - 0.03 * h, 1.02 * w, 0.07 * h, 0.035 * h), lt(P.BLUE, 0.4))
    fish(c, x + 0.5 * w, y + 0.72 * h, 0.16 * w, 0, WHITE)


def stick_cup(c, x, y, w, h, col, stick, n=6, salt=True, thick=0.07):
    cup_y = y + 0.42 * h
    for i in range(n):
        t = (i + 0.5) / n
        bx = x + (0.2 + 0.6 * t) * w
        tx = x + (0.05 + 0.9 * t) * w
        ty = y + (0.03 + 0.1 * ((i * 37) % 3)) * h
        c.rod(D("M", bx, cup_y + 0.2 * h, "L", tx, ty + c.sw * 0.5), stick, thick * w)
        if salt:
            for k in (0.2, 0.45):
                c.flat(rect(bx + (tx - bx) * (1 - k) - 2, cup_y + 0.2 * h + (ty - cup_y - 0.2 * h) * (1 - k) - 1.5, 4, 3, 1), WHITE)
    cup = poly([(x + 0.08 * w, cup_y), (x + 0.92 * w, cup_y), (x + 0.8 * w, y + h), (x + 0.2 * w, y + h)])
    c.sh(cup, col)
    c.ol(rect(x + 0.04 * w, cup_y - 0.03 * h, 0.92 * w, 0.08 * h, 0.03 * w), lt(col, 0.5))
    c.ol(circle(x + w / 2, cup_y + 0.33 * h, 0.17 * h), WHITE)
    c.rod(D("M", x + w / 2 - 0.1 * h, cup_y + 0.38 * h, "L", x + w / 2 + 0.1 * h, cup_y + 0.26 * h), stick,
          0.05 * h, c.sw * 0.5)


def wafers(c, x, y, w, h):
    n = 2
    for i, col in enumerate((P.PINK, MILKCHOC)):
        bx, by = x + (0.0 if i == 0 else 0.12) * w, y + (0.05 if i == 0 else 0.5) * h
        bw, bh = 0.88 * w, 0.45 * h
        c.sh(rect(bx, by, bw, bh, 0.04 * h), BREAD)
        for k in range(1, 3):
            c.flat(rect(bx + c.sw * 0.3, by + k * bh / 3 - bh * 0.05, bw - c.sw * 0.6, bh * 0.1), col)
        for k in range(1, 8):
            c.line(D("M", bx + k * bw / 8, by + c.sw * 0.5, "V", by + bh - c.sw * 0.5), dk(BREAD, 0.2), c.sw * 0.25, 0.6)


def animal_box(c, x, y, w, h):
    c.rod(D("M", x + 0.3 * w, y + 0.24 * h, "Q", x + 0.55 * w, y - 0.12 * h + c.sw, x + 0.8 * w, y + 0.2 * h),
          P.SUN, 0.025 * w + 2)
    fx, fy, fw, fh = box3d(c, x, y + 0.12 * h, w * 0.74, h * 0.88, P.CORAL, 0.34)
    c.flat(rect(fx + c.sw * 0.5, fy + fh * 0.7, fw - c.sw, fh * 0.12), P.SUN)
    for k in range(4):
        c.flat(rect(fx + c.sw * 0.5 + k * fw / 4 + fw * 0.04, fy + c.sw * 0.5, fw / 8, fh * 0.6), lt(P.CORAL, 0.3))
    bear(c, fx + fw / 2, fy + fh * 0.42, fw * 0.26)


def bear(c, cx, cy, s, col=BREAD):
    shape = circle(cx - 0.62 * s, cy - 0.62 * s, 0.34 * s) + circle(cx + 0.62 * s, cy - 0.62 * s, 0.34 * s) + circle(cx, cy, 0.85 * s)
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw * 1.2)}">{shape}</g>')
    c.flat(shape, col)
    c.flat(circle(cx - 0.3 * s, cy - 0.12 * s, 0.1 * s) + circle(cx + 0.3 * s, cy - 0.12 * s, 0.1 * s), INK)
    c.flat(ellipse(cx, cy + 0.3 * s, 0.3 * s, 0.22 * s), lt(col, 0.35))
    c.flat(circle(cx, cy + 0.22 * s, 0.1 * s), INK)


def snack_svg(kind, W, H, a):
    c = Pic(W, H, zoom=a.get("zoom", 0.97))
    m = c.sw * 0.6 + 1
    iw, ih = W - 2 * m, H - 2 * m
    col = a.get("col", P.CORAL)
    if kind == "bag":
        bw = iw * 0.62
        win = {"chips": w_chips, "puffs": w_puffs, "tortilla": w_tortilla, "trail": w_trail,
               "pretzel": w_one(pretzel), "peanut": w_one(peanut, -25)}[a["win"]]
        bag(c, m + 0.02 * iw, m, bw, ih, col, a.get("word", "CHIPS"), win)
        side = a.get("side", a["win"])
        X, Y = W - m - iw * 0.22, H - m - ih * 0.22
        if side == "chips":
            chip(c, X - iw * 0.04, Y - ih * 0.14, ih * 0.16, -15, seed=4)
            chip(c, X + iw * 0.06, Y + ih * 0.05, ih * 0.16, 20, seed=5)
        elif side == "cheese":
            cheese(c, X, Y + ih * 0.02, ih * 0.2)
        elif side == "puffs":
            cheese_puff(c, X, Y - ih * 0.12, ih * 0.14, -20)
            cheese_puff(c, X + iw * 0.02, Y + ih * 0.08, ih * 0.14, 30)
        elif side == "tortilla":
            tortilla(c, X, Y - ih * 0.02, ih * 0.2, 15)
        elif side == "pretzel":
            pretzel(c, X - iw * 0.02, Y - ih * 0.04, ih * 0.17)
        elif side == "peanut":
            peanut(c, X - iw * 0.03, Y, ih * 0.2, -35)
        elif side == "trail":
            peanut(c, X - iw * 0.02, Y - ih * 0.08, ih * 0.14, -35)
            c.sh(ellipse(X + iw * 0.06, Y + ih * 0.12, ih * 0.07, ih * 0.055), P.CORAL, c.sw * 0.6, shift=3)
        elif side == "corn":
            corn(c, X, Y - ih * 0.05, ih * 0.24, 30)
    elif kind == "popcorn":
        popcorn_box(c, m, m, iw * 0.75, ih, col, a.get("stripe", WHITE))
        puff(c, W - m - iw * 0.1, H - m - ih * 0.12, ih * 0.09)
        puff(c, W - m - iw * 0.14, H - m - ih * 0.36, ih * 0.08)
    elif kind == "box":         # crackers, cookies: a box and a few in front
        bw = iw * 0.5
        fx, fy, fw, fh = box3d(c, m, m, bw, ih * 0.85, col, 0.34)
        c.word(fx + fw / 2, fy + fh * 0.2, a.get("word", "YUM"), 0.3 * fw, WHITE, max_w=0.8 * fw)
        c.ol(circle(fx + fw / 2, fy + fh * 0.6, fw * 0.34), WHITE)
        item = a["item"]
        if item == "cracker":
            cracker(c, fx + fw / 2, fy + fh * 0.6, fw * 0.22, 8)
            cracker(c, W - m - ih * 0.2, H - m - ih * 0.2, ih * 0.17, -12)
            cracker(c, W - m - ih * 0.42, H - m - ih * 0.14, ih * 0.13, 20)
        elif item == "cheesecracker":
            cracker(c, fx + fw / 2, fy + fh * 0.6, fw * 0.22, 8, PUFF)
            cracker(c, W - m - ih * 0.18, H - m - ih * 0.18, ih * 0.15, -12, PUFF)
            cracker(c, W - m - ih * 0.4, H - m - ih * 0.12, ih * 0.11, 20, PUFF)
            cracker(c, W - m - ih * 0.22, H - m - ih * 0.44, ih * 0.11, 30, PUFF)
        elif item == "cookie":
            icon(c, "cookie", fx + fw / 2, fy + fh * 0.6, fw * 0.26)
            icon(c, "cookie", W - m - ih * 0.24, H - m - ih * 0.24, ih * 0.23, c.sw)
        elif item == "round":
            cracker(c, fx + fw / 2, fy + fh * 0.6, fw * 0.26, 0, BREAD, True)
            cracker(c, W - m - ih * 0.22, H - m - ih * 0.22, ih * 0.2, 0, BREAD, True)
    elif kind == "tube":
        tw = iw * 0.42
        tube(c, m + 0.02 * iw, m, tw, ih, col, a.get("lid", P.SUN))
        chip_stack(c, W - m - iw * 0.42, H - m - ih * 0.5, iw * 0.4, ih * 0.5)
    elif kind == "bars":
        bars(c, m, m, iw, ih, col)
    elif kind == "sandwich_cookies":
        sandwich_cookies(c, m + iw * 0.06, m + ih * 0.02, iw * 0.88, ih * 0.98)
    elif kind == "fish":
        fish_bowl(c, m + iw * 0.02, m, iw * 0.96, ih)
    elif kind == "sticks":
        stick_cup(c, m + iw * 0.1, m, iw * 0.8, ih, col, a.get("stick", CRUST), salt=a.get("salt", True),
                  thick=a.get("thick", 0.07))
    elif kind == "wafers":
        wafers(c, m, m + ih * 0.05, iw, ih * 0.9)
    elif kind == "animals":
        animal_box(c, m, m, iw * 0.92, ih)
        bear(c, W - m - ih * 0.16, H - m - ih * 0.16, ih * 0.13)
    elif kind == "bigcookie":
        R = min(iw, ih) / 2 * 0.98
        cx, cy = W / 2, H / 2
        bites = [(cx + 0.92 * R, cy - 0.62 * R, 0.32 * R), (cx + 0.62 * R, cy - 0.92 * R, 0.24 * R),
                 (cx + 1.0 * R, cy - 0.28 * R, 0.22 * R)]
        pts = []
        for i in range(180):
            ang = 2 * math.pi * i / 180
            ux, uy = math.cos(ang), math.sin(ang)
            t = R
            for bx, by, br in bites:   # where the ray from the middle first enters a bite
                px, py = bx - cx, by - cy
                pr = px * ux + py * uy
                disc = pr * pr - (px * px + py * py - br * br)
                if disc > 0 and pr - math.sqrt(disc) > 0:
                    t = min(t, pr - math.sqrt(disc))
            pts.append((cx + ux * t, cy + uy * t))
        shape = poly(pts)
        c.sh(shape, BREAD, shift=0.1 * R)
        for dx, dy in ((-0.45, -0.4), (0.2, -0.5), (0.45, 0.25), (-0.1, 0.1), (-0.5, 0.45), (0.1, 0.62), (-0.7, -0.02)):
            c.flat(blob(cx + dx * R, cy + dy * R, 0.12 * R, 0.1 * R, 8, 0.15, dx * 7), CHOC)
        c.flat(circle(cx - 0.3 * R, cy + 0.45 * R, 0.04 * R), dk(BREAD, 0.2))
    return c


def cheese(c, cx, cy, s):
    top = poly([(cx - s, cy - 0.2 * s), (cx + 0.75 * s, cy - 0.75 * s), (cx + s, cy - 0.2 * s)])
    front = rect(cx - s, cy - 0.2 * s, 2 * s, 0.85 * s, 0.06 * s)
    c.sh(front, P.SUN)
    c.sh(top, lt(P.SUN, 0.35), light=0, dark=0)
    for dx, dy, r in ((-0.55, 0.15, 0.14), (0.1, 0.35, 0.18), (0.6, 0.05, 0.12), (-0.2, 0.45, 0.08)):
        c.ol(circle(cx + dx * s, cy + dy * s, r * s), dk(P.SUN, 0.2), c.sw * 0.4)


def corn(c, cx, cy, s, rot=0):
    c.add(f'<g transform="rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})">')
    c.sh(ellipse(cx, cy, 0.45 * s, 1.0 * s), P.SUN, shift=0.08 * s)
    for j in range(-3, 4):
        for i in (-1, 0, 1):
            c.flat(ellipse(cx + i * 0.24 * s, cy + j * 0.24 * s, 0.09 * s, 0.1 * s), P.GOLD, 0.8)
    for sgn in (-1, 1):
        c.sh(path(D("M", cx, cy + 1.05 * s, "Q", cx + sgn * 0.8 * s, cy + 0.4 * s, cx + sgn * 0.45 * s, cy - 0.4 * s,
                    "Q", cx + sgn * 0.35 * s, cy + 0.5 * s, cx, cy + 1.05 * s, "Z")), P.GRASS, c.sw * 0.8,
             shift=0.06 * s, light=0.25)
    c.add('</g>')


# The snacks machine: rows 1-3 hold four big packs each, rows 4-5 seven each.
SNACKS = [
    ("bag", dict(col=P.CORAL, win="chips", side="chips")),                     # 1
    ("popcorn", dict(col=P.CORAL)),                                            # 2
    ("bag", dict(col=P.BLUE, win="pretzel", word="PRETZEL")),                  # 3
    ("box", dict(col=P.BLUE, item="cookie", word="COOKIES")),                  # 4
    ("bag", dict(col=P.PURPLE, win="chips", side="cheese")),                   # 5
    ("tube", dict(col=P.LEAF, lid=P.SUN)),                                     # 6
    ("bars", dict(col=P.GRASS)),                                               # 7
    ("box", dict(col=P.ORANGE, item="cracker", word="CRACK")),                 # 8
    ("bag", dict(col=P.SUN, win="peanut", word="NUTS")),                       # 9
    ("sandwich_cookies", dict(zoom=0.94)),                                              # 10
    ("bag", dict(col=P.ORANGE, win="puffs", word="PUFFS")),                    # 11
    ("animals", dict()),                                                       # 12
    ("fish", dict()),                                                          # 13
    ("bag", dict(col=P.LEAF, win="tortilla", word="NACHO")),                   # 14
    ("sticks", dict(col=P.BLUE)),                                              # 15
    ("bag", dict(col=P.NAVY, win="chips", side="chips")),                      # 16
    ("box", dict(col=P.PURPLE, item="cheesecracker", word="CHEESE")),          # 17
    ("tube", dict(col=P.CORAL, lid=P.BLUE)),                                   # 18
    ("bigcookie", dict()),                                                     # 19
    ("popcorn", dict(col=P.BLUE, stripe=WHITE)),                               # 20
    ("bag", dict(col=P.GRASS, win="trail", word="MIX")),                       # 21
    ("wafers", dict()),                                                        # 22
    ("sticks", dict(col=P.CORAL, stick=BREAD, salt=False, thick=0.09, )),      # 23
    ("bag", dict(col=P.PINK, win="chips", side="chips", word="CRISPS")),       # 24
    ("box", dict(col=P.LEAF, item="round", word="CRACK")),                     # 25
    ("bars", dict(col=P.SKY)),                                                 # 26
]


# ---------------------------------------------------------------- sweets

def spiral(cx, cy, r, turns=3, phase=0):
    pts = []
    n = int(turns * 24)
    for i in range(n + 1):
        t = i / n
        a = phase + t * turns * 2 * math.pi
        rr = r * t
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts)


def lollipop(c, cx, cy, r, cols, stick_to=None, rot=0):
    sx, sy = stick_to or (cx, cy + 2.1 * r)
    c.rod(D("M", cx, cy, "L", sx, sy), WHITE, 0.2 * r)
    disc = circle(cx, cy, r)
    c.sh(disc, cols[0], shift=0.12 * r)
    c.clip_begin(disc)
    for k, col in enumerate(cols[1:]):
        c.line(spiral(cx, cy, r * 1.15, 2.6, rot + k * math.pi * 2 / max(1, len(cols) - 1)), col, 0.22 * r)
    c.clip_end()
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw)}">{disc}</g>')
    c.shine(cx - 0.45 * r, cy - 0.45 * r, 0.12 * r, 0.22 * r, 45, 0.6)


def candy(c, cx, cy, w, h, col, stripe=WHITE, rot=0):
    """A wrapped sweet with twisted ends."""
    c.add(f'<g transform="rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})">')
    bw = 0.5 * w
    for sgn in (-1, 1):
        ex = cx + sgn * w / 2
        bx = cx + sgn * bw * 0.42
        c.sh(path(D("M", bx, cy, "L", ex, cy - 0.5 * h, "Q", ex - sgn * 0.06 * w, cy, ex, cy + 0.5 * h, "Z")),
             lt(col, 0.25), c.sw * 0.8, shift=0.03 * w, light=0.25)
        c.line(D("M", bx + sgn * 0.05 * w, cy, "L", ex - sgn * 0.05 * w, cy - 0.28 * h), dk(col, 0.2), c.sw * 0.3)
        c.line(D("M", bx + sgn * 0.05 * w, cy, "L", ex - sgn * 0.05 * w, cy + 0.28 * h), dk(col, 0.2), c.sw * 0.3)
    body = ellipse(cx, cy, bw / 2, 0.42 * h)
    c.sh(body, col, shift=0.05 * w)
    c.clip_begin(body)
    for k in range(-3, 4):
        c.line(D("M", cx + k * 0.1 * w - 0.2 * w, cy + 0.5 * h, "l", 0.4 * w, -h), stripe, 0.035 * w, 0.9)
    c.clip_end()
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw)}">{body}</g>')
    c.shine(cx - 0.12 * w, cy - 0.2 * h, 0.04 * w, 0.08 * h, 60, 0.6)
    c.add('</g>')


def choc_bar(c, x, y, w, h, wrap, word="CHOC"):
    """A chocolate bar, the wrapper peeled back from the top."""
    c.add(f'<g transform="rotate(-12 {fmt(x + w / 2)} {fmt(y + h / 2)})">')
    bx, bw = x + 0.18 * w, 0.64 * w
    top = y + 0.04 * h
    c.sh(rect(bx, top, bw, 0.55 * h, 0.04 * w), MILKCHOC)
    for j in range(3):
        for i in range(2):
            c.ol(rect(bx + 0.06 * bw + i * 0.47 * bw, top + 0.04 * h + j * 0.16 * h, 0.41 * bw, 0.13 * h, 0.03 * w),
                 lt(MILKCHOC, 0.12), c.sw * 0.4)
    c.sh(path(D("M", bx - 0.02 * w, y + 0.45 * h, "L", bx + 0.2 * bw, y + 0.36 * h, "L", bx + 0.45 * bw, y + 0.44 * h,
                "L", bx + 0.7 * bw, y + 0.35 * h, "L", bx + bw + 0.02 * w, y + 0.43 * h, "L", bx + bw + 0.02 * w, y + 0.55 * h,
                "L", bx - 0.02 * w, y + 0.55 * h, "Z")), P.SILVER, c.sw * 0.8, light=0.4)
    c.sh(rect(bx - 0.03 * w, y + 0.5 * h, bw + 0.06 * w, 0.48 * h, 0.04 * w), wrap)
    c.word(bx + bw / 2, y + 0.74 * h, word, 0.3 * bw, WHITE, max_w=0.8 * bw)
    c.add('</g>')


def gummy_bear(c, cx, cy, s, col):
    shape = (circle(cx, cy - 0.55 * s, 0.42 * s) + circle(cx - 0.32 * s, cy - 0.9 * s, 0.15 * s) +
             circle(cx + 0.32 * s, cy - 0.9 * s, 0.15 * s) + ellipse(cx, cy + 0.2 * s, 0.45 * s, 0.55 * s) +
             circle(cx - 0.45 * s, cy - 0.05 * s, 0.16 * s) + circle(cx + 0.45 * s, cy - 0.05 * s, 0.16 * s) +
             circle(cx - 0.3 * s, cy + 0.7 * s, 0.2 * s) + circle(cx + 0.3 * s, cy + 0.7 * s, 0.2 * s))
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw * 1.1)}">{shape}</g>')
    c.flat(shape, col)
    c.flat(ellipse(cx - 0.15 * s, cy - 0.7 * s, 0.08 * s, 0.12 * s, 30), WHITE, 0.6)
    c.flat(ellipse(cx - 0.18 * s, cy, 0.08 * s, 0.2 * s, 10), WHITE, 0.35)


def worm(c, cx, cy, s, cols, rot=0):
    r = math.radians(rot)
    pts = []
    for i in range(25):
        t = i / 24
        x, y = -1 + 2 * t, 0.35 * math.sin(t * 2 * math.pi * 1.2)
        pts.append((cx + s * (x * math.cos(r) - y * math.sin(r)), cy + s * (x * math.sin(r) + y * math.cos(r))))
    d1 = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts)
    d2 = "M" + " L".join(f"{fmt(x)} {fmt(y)}" for x, y in pts[12:])
    c.rod(d1, cols[0], 0.36 * s, c.sw * 0.7)
    c.line(d2, cols[1], 0.36 * s)
    c.line(d1, WHITE, 0.08 * s, 0.35)


def donut(c, cx, cy, r, frost, sprinkles=True, dough=BREAD):
    """A ring doughnut; frost=None leaves it plain (a bagel)."""
    ring = (D("M", cx - r, cy, "A", r, r * 0.86, 0, 1, 0, cx + r, cy, "A", r, r * 0.86, 0, 1, 0, cx - r, cy, "Z") +
            D(" M", cx - 0.3 * r, cy, "A", 0.3 * r, 0.24 * r, 0, 1, 1, cx + 0.3 * r, cy,
              "A", 0.3 * r, 0.24 * r, 0, 1, 1, cx - 0.3 * r, cy, "Z"))
    c.sh(f'<path fill-rule="evenodd" d="{ring}"/>', dough, shift=0.08 * r)
    pts = []
    for i in range(28):
        a = 2 * math.pi * i / 28
        k = 0.84 + (0.08 if i % 2 else -0.02) + 0.04 * math.sin(3 * a)
        pts.append((cx + math.cos(a) * r * k, cy - 0.04 * r + math.sin(a) * r * 0.86 * k))
    hole = D(" M", cx - 0.42 * r, cy - 0.02 * r, "A", 0.42 * r, 0.34 * r, 0, 1, 1, cx + 0.42 * r, cy - 0.02 * r,
             "A", 0.42 * r, 0.34 * r, 0, 1, 1, cx - 0.42 * r, cy - 0.02 * r, "Z")
    if frost:
        c.sh(f'<path fill-rule="evenodd" d="{smooth(pts)}{hole}"/>', frost, c.sw * 0.7, shift=0.06 * r)
    if sprinkles:
        cols = (P.SUN, P.SKY, WHITE, P.GRASS, P.PURPLE, P.ORANGE)
        for i in range(14):
            a = 2 * math.pi * i / 14 + 0.3
            rr = r * (0.6 if i % 2 else 0.72)
            x, y = cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.8
            c.add(f'<rect x="{fmt(x - 0.07 * r)}" y="{fmt(y - 0.025 * r)}" width="{fmt(0.14 * r)}" '
                  f'height="{fmt(0.05 * r)}" rx="{fmt(0.025 * r)}" fill="{cols[i % len(cols)]}" '
                  f'transform="rotate({fmt(i * 53 % 180)} {fmt(x)} {fmt(y)})"/>')
    c.shine(cx - 0.55 * r, cy - 0.4 * r, 0.1 * r, 0.18 * r, 50, 0.5)


def cupcake(c, x, y, w, h, cup, frost, top="cherry"):
    cy0 = y + 0.52 * h
    paper = poly([(x + 0.08 * w, cy0), (x + 0.92 * w, cy0), (x + 0.8 * w, y + h), (x + 0.2 * w, y + h)])
    blobs = [(0.5, 0.58, 0.46, 0.16), (0.5, 0.44, 0.38, 0.14), (0.5, 0.32, 0.27, 0.12)]
    for bx, by, rx, ry in blobs:
        c.sh(ellipse(x + bx * w, y + by * h, rx * w, ry * h), frost, shift=0.03 * w)
    c.sh(paper, cup)
    for k in range(1, 6):
        t = k / 6
        c.line(D("M", x + (0.08 + 0.84 * t) * w, cy0 + c.sw * 0.5, "L", x + (0.2 + 0.6 * t) * w, y + h - c.sw * 0.5),
               dk(cup, 0.25), c.sw * 0.4)
    if top == "cherry":
        c.rod(D("M", x + 0.5 * w, y + 0.16 * h, "Q", x + 0.55 * w, y + 0.04 * h, x + 0.66 * w, y + 0.01 * h + c.sw),
              P.WOOD_DARK, 0.02 * w + 2)
        c.sh(circle(x + 0.5 * w, y + 0.19 * h, 0.09 * w), CHERRY, shift=0.02 * w)
        c.shine(x + 0.47 * w, y + 0.17 * h, 0.015 * w, 0.03 * w, 30, 0.7)
    else:
        for i in range(9):
            px, py = x + (0.25 + (i * 0.27) % 0.5) * w, y + (0.28 + (i % 4) * 0.08) * h
            c.add(f'<rect x="{fmt(px)}" y="{fmt(py)}" width="{fmt(0.06 * w)}" height="{fmt(0.02 * w)}" '
                  f'rx="{fmt(0.01 * w)}" fill="{(P.SUN, P.SKY, P.PINK, P.GRASS)[i % 4]}" '
                  f'transform="rotate({fmt(i * 47)} {fmt(px)} {fmt(py)})"/>')


def candy_cane(c, x, y, w, h):
    d = D("M", x + 0.78 * w, y + h - c.sw, "L", x + 0.78 * w, y + 0.45 * w, "A", 0.3 * w, 0.3 * w, 0, 0, 0,
          x + 0.18 * w, y + 0.45 * w, "L", x + 0.18 * w, y + 0.6 * w)
    t = 0.25 * w
    c.rod(d, WHITE, t)
    c.add(f'<path d="{d}" fill="none" stroke="{P.CORAL}" stroke-width="{fmt(t)}" stroke-dasharray="{fmt(t * 0.55)} {fmt(t * 0.55)}"/>')
    c.line(d, WHITE, t * 0.22, 0.4)


def jar(c, x, y, w, h, beans):
    lid_h = 0.14 * h
    c.sh(rect(x + 0.12 * w, y, 0.76 * w, lid_h, 0.04 * w), P.CORAL, shift=0.03 * w)
    body = rect(x, y + lid_h * 0.85, w, h - lid_h * 0.85, 0.16 * w)
    c.sh(body, lt(P.SKY, 0.75), light=0.15, dark=0.06)
    c.clip_begin(body)
    k = 0
    for j in range(7):
        for i in range(6):
            bx = x + (0.08 + i * 0.17 + (0.08 if j % 2 else 0)) * w
            by = y + h - (0.07 + j * 0.1) * h
            if by < y + 0.3 * h:
                continue
            col = beans[k % len(beans)]
            k += 1
            c.add(self_bean(c, bx, by, 0.075 * w, col, (i * 40 + j * 70) % 180))
    c.clip_end()
    c.flat(rect(x + 0.1 * w, y + 0.28 * h, 0.07 * w, 0.5 * h, 0.035 * w), WHITE, 0.55)
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw)}">{body}</g>')
    c.ol(rect(x + 0.2 * w, y + 0.3 * h, 0.6 * w, 0.24 * h, 0.05 * w), WHITE)
    c.word(x + w / 2, y + 0.42 * h, "BEANS", 0.2 * w, P.PINK, max_w=0.5 * w)


def self_bean(c, x, y, r, col, rot):
    return (f'<g transform="rotate({fmt(rot)} {fmt(x)} {fmt(y)})">'
            f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(r)}" ry="{fmt(r * 0.62)}" fill="{col}" '
            f'stroke="{INK}" stroke-width="{fmt(c.sw * 0.45)}"/>'
            f'<ellipse cx="{fmt(x - r * 0.3)}" cy="{fmt(y - r * 0.25)}" rx="{fmt(r * 0.25)}" ry="{fmt(r * 0.12)}" '
            f'fill="#fff" opacity="0.6"/></g>')


def cotton_candy(c, x, y, w, h, col):
    c.rod(D("M", x + 0.5 * w, y + 0.5 * h, "L", x + 0.5 * w, y + h - c.sw), WHITE, 0.07 * w)
    pts = []
    n = 11
    for i in range(n):
        a = 2 * math.pi * i / n
        pts.append((x + 0.5 * w + math.cos(a) * 0.4 * w, y + 0.36 * h + math.sin(a) * 0.3 * h))
    shape = "".join(circle(px, py, 0.13 * w) for px, py in pts) + ellipse(x + 0.5 * w, y + 0.36 * h, 0.4 * w, 0.3 * h)
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw * 2)}">{shape}</g>')
    c.flat(shape, col)
    c.flat(ellipse(x + 0.62 * w, y + 0.45 * h, 0.28 * w, 0.18 * h), dk(col, 0.08), 0.6)
    c.flat(ellipse(x + 0.36 * w, y + 0.24 * h, 0.16 * w, 0.1 * h, -20), WHITE, 0.5)


def gumball_machine(c, x, y, w, h):
    gr = min(0.5 * w, 0.36 * h)
    gcx, gcy = x + w / 2, y + gr + 0.06 * h
    c.sh(rect(x + 0.42 * w, y, 0.16 * w, 0.08 * h, 0.03 * w), P.CORAL, c.sw * 0.8, shift=3)
    globe = circle(gcx, gcy, gr)
    c.sh(globe, lt(P.SKY, 0.75), light=0.2, dark=0.06)
    c.clip_begin(globe)
    cols = (P.CORAL, P.SUN, P.BLUE, P.GRASS, P.PINK, P.ORANGE, P.PURPLE)
    k = 0
    br = gr * 0.22
    for j in range(5):
        for i in range(-3, 4):
            bx = gcx + i * br * 1.9 + (br * 0.95 if j % 2 else 0)
            by = gcy + gr * 0.75 - j * br * 1.7
            if by < gcy - gr * 0.35:
                continue
            c.add(f'<circle cx="{fmt(bx)}" cy="{fmt(by)}" r="{fmt(br)}" fill="{cols[k % 7]}" stroke="{INK}" '
                  f'stroke-width="{fmt(c.sw * 0.45)}"/>')
            k += 1
    c.clip_end()
    c.shine(gcx - gr * 0.5, gcy - gr * 0.45, gr * 0.12, gr * 0.25, 45, 0.7)
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw)}">{globe}</g>')
    by0 = gcy + gr * 0.82
    base = poly([(x + 0.2 * w, by0), (x + 0.8 * w, by0), (x + 0.92 * w, y + h), (x + 0.08 * w, y + h)])
    c.sh(base, P.CORAL)
    c.ol(circle(x + w / 2, by0 + (y + h - by0) * 0.45, (y + h - by0) * 0.24), P.SILVER)
    c.ol(rect(x + w / 2 - 0.1 * w, y + h - (y + h - by0) * 0.22, 0.2 * w, (y + h - by0) * 0.14, 0.03 * w), INK, 0)


def heart_d(cx, cy, s):
    return D("M", cx, cy + 0.9 * s, "C", cx - 0.35 * s, cy + 0.6 * s, cx - 1.0 * s, cy + 0.2 * s, cx - 1.0 * s, cy - 0.3 * s,
             "C", cx - 1.0 * s, cy - 0.75 * s, cx - 0.6 * s, cy - 1.0 * s, cx - 0.3 * s, cy - 1.0 * s,
             "C", cx - 0.1 * s, cy - 1.0 * s, cx, cy - 0.85 * s, cx, cy - 0.7 * s,
             "C", cx, cy - 0.85 * s, cx + 0.1 * s, cy - 1.0 * s, cx + 0.3 * s, cy - 1.0 * s,
             "C", cx + 0.6 * s, cy - 1.0 * s, cx + 1.0 * s, cy - 0.75 * s, cx + 1.0 * s, cy - 0.3 * s,
             "C", cx + 1.0 * s, cy + 0.2 * s, cx + 0.35 * s, cy + 0.6 * s, cx, cy + 0.9 * s, "Z")


def heart_box(c, x, y, w, h):
    s = min(w / 2, h / 1.9)
    cx, cy = x + w / 2, y + h / 2 + 0.05 * s
    c.sh(path(heart_d(cx, cy + 0.08 * s, s)), dk(P.CORAL, 0.3), light=0)
    c.sh(path(heart_d(cx, cy, s * 0.97)), P.CORAL, shift=0.08 * s)
    c.ol(path(heart_d(cx, cy + 0.02 * s, s * 0.72)), lt(P.PINK, 0.2), c.sw * 0.5)
    # bow
    bx, by = cx + 0.45 * s, cy - 0.55 * s
    for sgn in (-1, 1):
        c.sh(path(D("M", bx, by, "C", bx + sgn * 0.5 * s, by - 0.45 * s, bx + sgn * 0.6 * s, by + 0.25 * s, bx, by, "Z")),
             P.SUN, c.sw * 0.8, shift=3)
    c.ol(circle(bx, by, 0.09 * s), P.GOLD)
    for dx, dy in ((-0.35, -0.1), (0.15, 0.1), (-0.05, 0.45)):
        c.sh(circle(cx + dx * s, cy + dy * s, 0.16 * s), MILKCHOC, c.sw * 0.6, shift=0.03 * s)


def macarons(c, x, y, w, h, cols):
    n = len(cols)
    mh = h / n
    for i, col in enumerate(cols):
        my = y + h - (i + 1) * mh * 0.98
        mx = x + (0.05 if i % 2 else 0.0) * w
        mw = 0.95 * w
        c.sh(rect(mx, my + mh * 0.55, mw, mh * 0.4, mh * 0.2), col, shift=0.03 * w)
        c.ol(rect(mx + 0.06 * mw, my + mh * 0.42, mw * 0.88, mh * 0.18, mh * 0.08), WHITE, c.sw * 0.5)
        c.sh(path(D("M", mx, my + mh * 0.47, "Q", mx, my + mh * 0.05, mx + mw / 2, my + mh * 0.05,
                    "Q", mx + mw, my + mh * 0.05, mx + mw, my + mh * 0.47, "Z")), col, shift=0.03 * w)
        c.line(D("M", mx + 0.04 * mw, my + mh * 0.47, "H", mx + 0.96 * mw), dk(col, 0.25), c.sw * 0.8)


def popsicle(c, x, y, w, h, col, col2):
    c.rod(D("M", x + 0.5 * w, y + 0.7 * h, "L", x + 0.5 * w, y + h - c.sw), BREAD, 0.16 * w)
    body = path(D("M", x, y + 0.75 * h, "L", x, y + 0.35 * w, "A", 0.5 * w, 0.35 * w, 0, 0, 1, x + w, y + 0.35 * w,
                  "L", x + w, y + 0.75 * h, "Z"))
    c.sh(body, col)
    c.clip_begin(body)
    c.flat(rect(x - 10, y + 0.48 * h, w + 20, 0.3 * h), col2)
    c.flat(rect(x - 10, y, w + 20, 0.16 * h), lt(col, 0.3))
    c.clip_end()
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw)}" stroke-linejoin="round">{body}</g>')
    c.flat(rect(x + 0.16 * w, y + 0.18 * h, 0.12 * w, 0.4 * h, 0.06 * w), WHITE, 0.45)


def candy_apple(c, cx, cy, s):
    c.rod(D("M", cx, cy - 0.4 * s, "L", cx + 0.05 * s, cy - 1.25 * s), BREAD, 0.16 * s)
    f_apple(c, cx, cy, s, c.sw, CHERRY)
    c.flat(path(D("M", cx - 0.5 * s, cy - 0.75 * s, "Q", cx, cy - 0.45 * s, cx + 0.55 * s, cy - 0.75 * s,
                  "L", cx + 0.45 * s, cy - 0.5 * s, "Q", cx + 0.3 * s, cy - 0.2 * s, cx + 0.2 * s, cy - 0.45 * s,
                  "Q", cx, cy - 0.3 * s, cx - 0.2 * s, cy - 0.5 * s, "Q", cx - 0.35 * s, cy - 0.25 * s, cx - 0.5 * s, cy - 0.75 * s, "Z")),
           WHITE, 0.35)
    bx, by = cx + 0.04 * s, cy - 1.05 * s
    for sgn in (-1, 1):
        c.sh(path(D("M", bx, by, "C", bx + sgn * 0.5 * s, by - 0.35 * s, bx + sgn * 0.55 * s, by + 0.25 * s, bx, by, "Z")),
             P.SKY, c.sw * 0.8, shift=3)
    c.ol(circle(bx, by, 0.08 * s), P.BLUE)


def star_lolly(c, cx, cy, s, col):
    c.rod(D("M", cx, cy, "L", cx, cy + 1.9 * s), WHITE, 0.18 * s)
    c.sh(path(star_path(cx, cy, s, 0.5 * s, 5)), col, shift=0.1 * s)
    c.sh(path(star_path(cx, cy + 0.02 * s, 0.55 * s, 0.27 * s, 5)), lt(col, 0.35), c.sw * 0.5, shift=0.04 * s,
         light=0, dark=0)
    c.shine(cx - 0.3 * s, cy - 0.25 * s, 0.07 * s, 0.14 * s, 40, 0.6)


def truffle_box(c, x, y, w, h):
    fx, fy, fw, fh = box3d(c, x, y, w * 0.78, h, P.PURPLE, 0.28, top=lt(P.PURPLE, 0.35))
    c.ol(rect(fx + 0.08 * fw, fy + 0.1 * fh, 0.84 * fw, 0.8 * fh, 0.06 * fw), CHOC, c.sw * 0.6)
    for j in range(2):
        for i in range(3):
            px, py = fx + (0.24 + 0.26 * i) * fw, fy + (0.3 + 0.4 * j) * fh
            c.ol(circle(px, py, 0.12 * fw), P.GOLD, c.sw * 0.4)
            c.sh(circle(px, py - 0.01 * fw, 0.09 * fw), (MILKCHOC, P.CREAM, CHOC)[(i + j) % 3], c.sw * 0.5,
                 shift=0.02 * fw)
    c.rod(D("M", fx + fw * 0.5, fy - fh * 0.1, "V", fy + fh), P.PINK, 0.06 * fw, c.sw * 0.5)


def sweet_svg(kind, W, H, a):
    c = Pic(W, H, zoom=a.get("zoom", 0.97))
    m = c.sw * 0.6 + 1
    iw, ih = W - 2 * m, H - 2 * m
    col = a.get("col", P.PINK)
    if kind == "lolly":
        r = ih * 0.36
        lollipop(c, m + r + iw * 0.02, m + r, r, a["cols"], (m + iw * 0.5, H - m - c.sw))
        candy(c, W - m - iw * 0.22, H - m - ih * 0.2, iw * 0.44, ih * 0.3, a.get("col", P.SUN), WHITE, -25)
    elif kind == "lollies":
        for (px, py, r, cols) in ((0.25, 0.3, 0.22, (P.CORAL, WHITE)), (0.5, 0.22, 0.22, (P.SUN, P.ORANGE)),
                                  (0.75, 0.32, 0.22, (P.GRASS, WHITE))):
            lollipop(c, m + px * iw, m + py * ih + r * ih * 0.1, r * ih, cols, (m + 0.5 * iw, H - m - c.sw))
    elif kind == "candy":
        candy(c, W / 2, H / 2, iw * 0.9, ih * 0.6, col, a.get("stripe", WHITE), -12)
    elif kind == "candies":
        candy(c, m + iw * 0.3, m + ih * 0.32, iw * 0.58, ih * 0.38, P.SUN, P.ORANGE, 20)
        candy(c, m + iw * 0.7, m + ih * 0.34, iw * 0.58, ih * 0.38, P.SKY, WHITE, -25)
        candy(c, m + iw * 0.5, m + ih * 0.72, iw * 0.6, ih * 0.4, P.PINK, WHITE, 5)
    elif kind == "bar":
        choc_bar(c, m + iw * 0.1, m + ih * 0.02, iw * 0.8, ih * 0.96, col, a.get("word", "CHOC"))
    elif kind == "bag":
        bw = iw * 0.64
        item = a["item"]

        def win(cc, x, y, r):
            if item == "bears":
                for dx, dy, bc in ((-0.45, 0.1, P.CORAL), (0.0, -0.15, P.SUN), (0.45, 0.1, P.GRASS)):
                    gummy_bear(cc, x + dx * r, y + dy * r, 0.45 * r, bc)
            elif item == "worms":
                worm(cc, x - 0.05 * r, y - 0.3 * r, 0.55 * r, (P.CORAL, P.SUN), 10)
                worm(cc, x + 0.05 * r, y + 0.3 * r, 0.55 * r, (P.GRASS, P.ORANGE), -15)
            elif item == "marsh":
                for dx, dy, mc in ((-0.4, 0.25, WHITE), (0.35, 0.3, P.PINK), (0.0, -0.3, P.PINK), (0.45, -0.35, WHITE)):
                    cc.sh(rect(x + dx * r - 0.3 * r, y + dy * r - 0.25 * r, 0.6 * r, 0.5 * r, 0.2 * r), mc,
                          cc.sw * 0.6, shift=0.06 * r)
            elif item == "hearts":
                for dx, dy, hc in ((-0.4, 0.2, P.PINK), (0.4, 0.25, P.PURPLE), (0.0, -0.3, P.CORAL)):
                    cc.sh(path(heart_d(x + dx * r, y + dy * r, 0.38 * r)), hc, cc.sw * 0.6, shift=0.05 * r)
        bag(c, m + 0.02 * iw, m, bw, ih, col, a.get("word", "YUM"), win)
        X, Y = W - m - iw * 0.18, H - m - ih * 0.22
        if item == "bears":
            gummy_bear(c, X, Y - ih * 0.02, ih * 0.17, P.CORAL)
        elif item == "worms":
            worm(c, X - iw * 0.02, Y, ih * 0.16, (P.PURPLE, P.SKY), -60)
        elif item == "marsh":
            c.sh(rect(X - ih * 0.13, Y - ih * 0.1, ih * 0.26, ih * 0.22, ih * 0.08), P.PINK, shift=3)
        elif item == "hearts":
            c.sh(path(heart_d(X, Y, ih * 0.15)), P.PINK, shift=3)
    elif kind == "donut":
        r = min(iw * 0.48, ih * 0.55)
        donut(c, W / 2, H / 2 + ih * 0.02, r, col, a.get("sprinkles", True), a.get("dough", BREAD))
    elif kind == "cupcake":
        cupcake(c, m + (iw - ih * 0.95) / 2, m, ih * 0.95, ih, a.get("cup", P.SKY), col, a.get("top", "cherry"))
        if a.get("side"):
            r = ih * 0.2
            corner_icon(c, a["side"], r, W, H, m)
    elif kind == "cane":
        candy_cane(c, m + iw * 0.12, m, ih * 0.58, ih)
        candy_cane(c, m + iw * 0.45, m + ih * 0.12, ih * 0.5, ih * 0.88)
    elif kind == "jar":
        jar(c, m + (iw - ih * 0.82) / 2, m, ih * 0.82, ih, (P.CORAL, P.SUN, P.GRASS, P.PURPLE, P.ORANGE, P.PINK, P.SKY))
    elif kind == "cotton":
        cotton_candy(c, m + iw * 0.12, m, iw * 0.76, ih, col)
    elif kind == "gumball":
        gumball_machine(c, m + (iw - ih * 0.72) / 2, m, ih * 0.72, ih)
    elif kind == "hearts":
        heart_box(c, m, m, iw, ih)
    elif kind == "macarons":
        macarons(c, m + iw * 0.15, m, iw * 0.7, ih, a["cols"])
    elif kind == "popsicle":
        popsicle(c, m + iw * 0.12, m, iw * 0.36, ih, col, a.get("col2", P.SUN))
        popsicle(c, m + iw * 0.52, m + ih * 0.08, iw * 0.36, ih * 0.92, a.get("col3", P.GRASS), P.SUN)
    elif kind == "candyapple":
        candy_apple(c, W / 2 - iw * 0.14, H / 2 + ih * 0.14, ih * 0.34)
        candy(c, W - m - iw * 0.2, H - m - ih * 0.16, iw * 0.4, ih * 0.26, P.SUN, P.ORANGE, -20)
    elif kind == "star":
        star_lolly(c, W / 2 - iw * 0.12, m + ih * 0.3, ih * 0.3, col)
        star_lolly(c, W / 2 + iw * 0.22, m + ih * 0.42, ih * 0.22, a.get("col2", P.PINK))
    elif kind == "truffles":
        truffle_box(c, m, m, iw, ih)
    return c


# The sweets machine: rows 1-4 hold four each (1-16), row 5 six (20-25);
# 17-19 are on sale only through the picture list, no code reaches them.
SWEETS = [
    ("lolly", dict(zoom=0.93, cols=(P.PINK, WHITE), col=P.SKY)),                         # 1
    ("candy", dict(col=P.PURPLE)),                                           # 2
    ("bar", dict(col=P.CORAL, word="CHOC")),                                 # 3
    ("bag", dict(col=P.SKY, item="bears", word="GUMMY")),                    # 4
    ("donut", dict(col=P.PINK)),                                             # 5
    ("cupcake", dict(col=lt(P.PINK, 0.3), cup=P.PURPLE)),                    # 6
    ("cane", dict(zoom=0.9)),                                                        # 7
    ("jar", dict()),                                                         # 8
    ("lollies", dict()),                                                     # 9
    ("candies", dict(zoom=0.94)),                                                     # 10
    ("bag", dict(col=P.PURPLE, item="marsh", word="FLUFF")),                 # 11
    ("bar", dict(col=P.BLUE, word="CHOC")),                                  # 12
    ("donut", dict(col=MILKCHOC, sprinkles=True)),                           # 13
    ("cotton", dict(zoom=0.88, col=P.PINK)),                                            # 14
    ("gumball", dict()),                                                     # 15
    ("hearts", dict(zoom=0.92)),                                                      # 16
    ("lolly", dict(zoom=0.93, cols=(P.PURPLE, P.SUN, P.SKY, P.PINK), col=P.GRASS)),     # 17
    ("cupcake", dict(col=MILKCHOC, cup=P.PINK, top="sprinkles")),            # 18
    ("bag", dict(col=P.PINK, item="hearts", word="LOVE")),                   # 19
    ("macarons", dict(cols=(P.PINK, P.GRASS, P.SKY))),                       # 20
    ("bag", dict(col=P.ORANGE, item="worms", word="WORMS")),                 # 21
    ("truffles", dict(zoom=0.94)),                                                    # 22
    ("popsicle", dict(col=P.CORAL, col2=P.SUN, col3=P.SKY)),                 # 23
    ("candyapple", dict(zoom=0.92)),                                                  # 24
    ("star", dict(col=P.SUN, col2=P.PURPLE)),                                # 25
]


# ---------------------------------------------------------------- fruit and sandwiches

def wavy(x0, x1, y, amp, n, up=True):
    """Points of a wavy edge from x0 to x1 (for lettuce)."""
    pts = []
    for i in range(n * 2 + 1):
        t = i / (n * 2)
        pts.append((x0 + (x1 - x0) * t, y + (amp if i % 2 else -amp * 0.3) * (1 if up else -1)))
    return pts


def sandwich(c, x, y, w, h, bread=P.CREAM, crust=CRUST, fills=("lettuce", "cheese", "ham")):
    """A triangle sandwich lying down: the top slice, and its thick cut edge with the fillings."""
    band = 0.4 * h
    ty = y + h - band                     # where the top slice meets the edge
    cols = {"cheese": P.SUN, "ham": P.PINK, "tomato": P.CORAL, "egg": lt(P.SUN, 0.45), "lettuce": P.GRASS}
    edge = rect(x + 0.02 * w, ty, 0.96 * w, band, 0.06 * h)
    c.sh(edge, crust)
    c.clip_begin(edge)
    layers = [("bread", 0.24)] + [(f, 0.17) for f in fills[1:]] + [("bread", 0.3)]
    yy = ty
    for f, k in layers:
        hh = band * k
        if f == "bread":
            c.flat(rect(x + 0.02 * w + c.sw * 0.5, yy, 0.96 * w - c.sw, hh), bread)
        else:
            c.flat(rect(x, yy, w, hh), cols[f])
            c.line(D("M", x, yy, "H", x + w), INK, c.sw * 0.4)
        yy += hh
    c.line(D("M", x, ty + band * 0.24, "H", x + w), INK, c.sw * 0.4)
    c.clip_end()
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw)}">{edge}</g>')
    if fills[0] == "lettuce":
        pts = [(x + 0.02 * w, ty + band * 0.5)] + wavy(x - 0.01 * w, x + 1.01 * w, ty + band * 0.66, 0.05 * h, 8) + \
              [(x + 0.98 * w, ty + band * 0.5)]
        c.sh(path(smooth(pts)), P.GRASS, c.sw * 0.8, light=0.25, shift=3)
    top = [(x + 0.02 * w, ty + 0.02 * h), (x + 0.5 * w, y), (x + 0.98 * w, ty + 0.02 * h)]
    c.sh(path(smooth_tri(top, 0.1 * w)), crust)
    inner = [(top[0][0] + 0.09 * w, top[0][1] - 0.035 * h), (top[1][0], top[1][1] + 0.11 * h),
             (top[2][0] - 0.09 * w, top[2][1] - 0.035 * h)]
    c.flat(path(smooth_tri(inner, 0.06 * w)), bread)
    c.flat(ellipse(x + 0.4 * w, y + 0.3 * h, 0.04 * w, 0.08 * h, 30), WHITE, 0.6)


def smooth_tri(pts, r):
    """A triangle with rounded corners."""
    out = []
    n = len(pts)
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1, l2 = math.hypot(*v1), math.hypot(*v2)
        a = (p1[0] + v1[0] / l1 * r, p1[1] + v1[1] / l1 * r)
        b = (p1[0] + v2[0] / l2 * r, p1[1] + v2[1] / l2 * r)
        out.append(D("M" if i == 0 else "L", a[0], a[1], "Q", p1[0], p1[1], b[0], b[1]))
    return " ".join(out) + " Z"


def sub_roll(c, x, y, w, h):
    bun = CRUST
    c.sh(rect(x + 0.03 * w, y + 0.62 * h, 0.94 * w, 0.36 * h, 0.17 * h), bun)
    pts = [(x + 0.07 * w, y + 0.6 * h)] + wavy(x + 0.06 * w, x + 0.94 * w, y + 0.66 * h, 0.05 * h, 8) + \
        [(x + 0.93 * w, y + 0.6 * h)]
    c.sh(path(smooth(pts)), P.GRASS, c.sw * 0.8, light=0.25, shift=3)
    for i in range(5):
        c.sh(ellipse(x + (0.15 + 0.175 * i) * w, y + 0.57 * h, 0.09 * w, 0.07 * h), P.CORAL, c.sw * 0.7, shift=3)
    c.sh(poly([(x + 0.04 * w, y + 0.5 * h), (x + 0.96 * w, y + 0.5 * h), (x + 0.9 * w, y + 0.6 * h), (x + 0.1 * w, y + 0.6 * h)]),
         P.SUN, c.sw * 0.7, shift=3)
    c.sh(path(D("M", x + 0.02 * w, y + 0.52 * h, "Q", x, y + 0.05 * h, x + 0.5 * w, y + 0.04 * h,
                "Q", x + w, y + 0.05 * h, x + 0.98 * w, y + 0.52 * h, "Z")), bun, shift=0.03 * w)
    for i in range(3):
        cx = x + (0.3 + 0.2 * i) * w
        c.line(D("M", cx - 0.05 * w, y + 0.24 * h, "q", 0.05 * w, -0.07 * h, 0.1 * w, -0.1 * h), lt(bun, 0.35), c.sw * 0.7)
    for i in range(10):
        c.flat(ellipse(x + (0.15 + 0.08 * i) * w, y + (0.18 if i % 2 else 0.3) * h, 0.012 * w, 0.02 * h, 40), P.CREAM)


def salad_bowl(c, x, y, w, h, bowl=P.SKY):
    rim = y + 0.42 * h
    for px, py, pr, col in ((0.2, 0.38, 0.14, P.GRASS), (0.4, 0.28, 0.16, P.LEAF), (0.62, 0.3, 0.16, P.GRASS),
                            (0.8, 0.38, 0.14, P.LEAF), (0.5, 0.36, 0.16, lt(P.GRASS, 0.2))):
        c.sh(blob(x + px * w, y + py * h, pr * w, pr * h * 1.2, 12, 0.1, px * 10), col, c.sw * 0.8, shift=4, light=0.25)
    for px, py in ((0.3, 0.33), (0.68, 0.35)):
        c.sh(circle(x + px * w, y + py * h, 0.07 * w), P.CORAL, c.sw * 0.7, shift=3)
        c.shine(x + px * w - 0.02 * w, y + py * h - 0.02 * w, 0.01 * w, 0.02 * w, 40, 0.7)
    for px, py in ((0.48, 0.22), (0.85, 0.28), (0.16, 0.28)):
        c.ol(circle(x + px * w, y + py * h, 0.055 * w), LIME, c.sw * 0.5)
        c.flat(circle(x + px * w, y + py * h, 0.03 * w), lt(LIME, 0.5))
    body = path(D("M", x, rim, "L", x + w, rim, "Q", x + w, y + h, x + 0.5 * w, y + h, "Q", x, y + h, x, rim, "Z"))
    c.sh(body, bowl)
    c.ol(rect(x - 0.01 * w, rim - 0.03 * h, 1.02 * w, 0.07 * h, 0.035 * h), lt(bowl, 0.4))
    c.line(D("M", x + 0.12 * w, rim + 0.12 * h, "Q", x + 0.16 * w, y + 0.75 * h, x + 0.3 * w, y + 0.86 * h), WHITE,
           0.03 * w, 0.5)


def yoghurt(c, x, y, w, h, col, fruit):
    cup = poly([(x + 0.08 * w, y + 0.16 * h), (x + 0.92 * w, y + 0.16 * h), (x + 0.8 * w, y + h), (x + 0.2 * w, y + h)])
    c.sh(cup, WHITE, dark=0.12)
    c.flat(poly([(x + 0.13 * w, y + 0.5 * h), (x + 0.87 * w, y + 0.5 * h), (x + 0.8 * w, y + h - c.sw * 0.5),
                 (x + 0.2 * w, y + h - c.sw * 0.5)]), col)
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw)}" stroke-linejoin="round">{cup}</g>')
    # the foil lid, one corner lifted
    c.sh(path(D("M", x, y + 0.18 * h, "L", x + 0.7 * w, y + 0.18 * h, "Q", x + 0.9 * w, y + 0.02 * h, x + 1.0 * w, y + 0.04 * h,
                "L", x + w, y + 0.18 * h, "Q", x + w, y + 0.24 * h, x + 0.95 * w, y + 0.24 * h, "L", x + 0.05 * w, y + 0.24 * h,
                "Q", x, y + 0.24 * h, x, y + 0.18 * h, "Z")), P.SILVER, c.sw * 0.8, light=0.4)
    c.word(x + w / 2, y + 0.36 * h, "YOG", 0.22 * w, col, max_w=0.6 * w)
    icon(c, fruit, x + w / 2, y + 0.72 * h, 0.18 * w)


def carrot(c, x0, y0, x1, y1, r):
    ang = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(ang), math.cos(ang)
    d = D("M", x0 + nx * r, y0 + ny * r, "Q", (x0 + x1) / 2 + nx * r * 0.8, (y0 + y1) / 2 + ny * r * 0.8, x1, y1,
          "Q", (x0 + x1) / 2 - nx * r * 0.8, (y0 + y1) / 2 - ny * r * 0.8, x0 - nx * r, y0 - ny * r,
          "A", r, r, 0, 0, 1, x0 + nx * r, y0 + ny * r, "Z")
    for k, da in ((-1, -0.5), (0, 0), (1, 0.5)):
        a2 = ang + math.pi + da
        c.sh(path(leaf_d(x0, y0, x0 + math.cos(a2) * r * 2.6, y0 + math.sin(a2) * r * 2.6, 0.22)), P.LEAF, c.sw * 0.7,
             shift=3, light=0.25)
    c.sh(path(d), P.ORANGE, shift=r * 0.2)
    for t in (0.3, 0.5, 0.7):
        px, py = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        wv = r * (1 - t) * 0.9
        c.line(D("M", px + nx * wv, py + ny * wv, "l", -nx * wv * 0.6, -ny * wv * 0.6), dk(P.ORANGE, 0.3), c.sw * 0.4)


def broccoli(c, cx, cy, s):
    c.sh(path(D("M", cx - 0.25 * s, cy + 0.1 * s, "L", cx - 0.2 * s, cy + 0.95 * s, "L", cx + 0.2 * s, cy + 0.95 * s,
                "L", cx + 0.25 * s, cy + 0.1 * s, "Z")), lt(P.GRASS, 0.35), shift=3)
    for px, py, r in ((-0.6, -0.1, 0.38), (0.6, -0.1, 0.38), (-0.3, -0.5, 0.42), (0.3, -0.5, 0.42), (0, -0.15, 0.4),
                      (0, -0.75, 0.35)):
        c.sh(circle(cx + px * s, cy + py * s, r * s), P.LEAF, c.sw * 0.8, shift=0.08 * s, light=0.25)
        c.flat(circle(cx + px * s - 0.1 * s, cy + py * s - 0.08 * s, 0.08 * s), lt(P.GRASS, 0.3))


def tomato(c, cx, cy, s, col=P.CORAL):
    c.sh(ellipse(cx, cy + 0.05 * s, 1.0 * s, 0.88 * s), col, shift=0.14 * s)
    c.sh(path(star_path(cx, cy - 0.72 * s, 0.45 * s, 0.16 * s, 5)), P.LEAF, c.sw * 0.7, shift=3, light=0.25)
    c.rod(D("M", cx, cy - 0.75 * s, "l", 0.05 * s, -0.22 * s), P.LEAF, 0.1 * s, c.sw * 0.6)
    c.shine(cx - 0.5 * s, cy - 0.25 * s, 0.12 * s, 0.2 * s, 40)


def egg_half(c, cx, cy, s):
    c.sh(ellipse(cx, cy, s, 0.72 * s), WHITE, dark=0.12, shift=0.1 * s)
    c.sh(circle(cx + 0.05 * s, cy + 0.05 * s, 0.42 * s), P.SUN, c.sw * 0.7, shift=0.06 * s)


def pizza(c, x, y, w, h):
    tip = (x + 0.5 * w, y + h)
    crust_l, crust_r = (x, y + 0.12 * h), (x + w, y + 0.12 * h)
    c.sh(path(D("M", crust_l[0], crust_l[1], "Q", x + 0.5 * w, y - 0.08 * h, crust_r[0], crust_r[1],
                "L", tip[0], tip[1], "Z")), mix(P.SUN, P.CREAM, 0.2))
    pts = [(x + 0.04 * w, y + 0.2 * h), (x + 0.96 * w, y + 0.2 * h), (x + 0.8 * w, y + 0.45 * h), (x + 0.72 * w, y + 0.38 * h),
           (x + 0.6 * w, y + 0.72 * h), (x + 0.5 * w, y + 0.92 * h), (x + 0.3 * w, y + 0.45 * h), (x + 0.2 * w, y + 0.5 * h)]
    c.flat(path(smooth(pts)), P.SUN)
    for px, py in ((0.35, 0.3), (0.62, 0.32), (0.5, 0.55), (0.52, 0.76)):
        c.sh(circle(x + px * w, y + py * h, 0.08 * w), P.CORAL, c.sw * 0.6, shift=3)
    c.sh(path(D("M", crust_l[0] - 0.02 * w, crust_l[1] + 0.02 * h, "Q", x + 0.5 * w, y - 0.1 * h, crust_r[0] + 0.02 * w,
                crust_r[1] + 0.02 * h, "L", crust_r[0] - 0.02 * w, crust_r[1] + 0.1 * h, "Q", x + 0.5 * w, y + 0.02 * h,
                crust_l[0] + 0.02 * w, crust_l[1] + 0.1 * h, "Z")), CRUST)
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw)}" stroke-linejoin="round">'
          f'{path(D("M", crust_l[0], crust_l[1], "L", tip[0], tip[1], "L", crust_r[0], crust_r[1]))}</g>')


def bagel(c, cx, cy, r):
    donut(c, cx, cy, r, None, False, CRUST)
    for i in range(16):
        a = 2 * math.pi * i / 16 + 0.2
        rr = r * (0.58 if i % 2 else 0.75)
        x, y = cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.8
        c.add(f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(0.05 * r)}" ry="{fmt(0.028 * r)}" fill="{P.CREAM}" '
              f'transform="rotate({fmt(i * 67 % 180)} {fmt(x)} {fmt(y)})"/>')


def croissant(c, cx, cy, s):
    p0, p1, p2 = (cx - 1.08 * s, cy + 0.62 * s), (cx, cy - 1.55 * s), (cx + 1.08 * s, cy + 0.62 * s)
    c.sh(path(crescent(p0, p1, p2, 1.0 * s, power=0.9)), CRUST, shift=0.1 * s)
    for t in (0.25, 0.4, 0.6, 0.75):
        x = (1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0]
        y = (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1]
        dx = 2 * (1 - t) * (p1[0] - p0[0]) + 2 * t * (p2[0] - p1[0])
        dy = 2 * (1 - t) * (p1[1] - p0[1]) + 2 * t * (p2[1] - p1[1])
        ln = math.hypot(dx, dy)
        nx, ny = -dy / ln, dx / ln
        wv = 1.0 * s / 2 * math.sin(math.pi * t) ** 0.9 * 0.8
        c.line(D("M", x - nx * wv, y - ny * wv, "Q", x + dx / ln * 0.12 * s, y + dy / ln * 0.12 * s, x + nx * wv, y + ny * wv),
               dk(CRUST, 0.45), c.sw * 0.7)
    c.shine(cx - 0.2 * s, cy - 0.35 * s, 0.12 * s, 0.06 * s, -10, 0.5)


def hot_dog(c, x, y, w, h):
    c.sh(rect(x + 0.1 * w, y + 0.5 * h, 0.8 * w, 0.42 * h, 0.2 * h), CRUST)
    c.sh(rect(x, y + 0.3 * h, w, 0.3 * h, 0.15 * h), mix(P.CORAL, P.WOOD, 0.4))
    c.line(D("M", x + 0.1 * w, y + 0.45 * h, "q", 0.05 * w, -0.12 * h, 0.1 * w, 0, "t", 0.1 * w, 0, "t", 0.1 * w, 0,
             "t", 0.1 * w, 0, "t", 0.1 * w, 0, "t", 0.1 * w, 0, "t", 0.1 * w, 0, "t", 0.1 * w, 0), P.SUN, 0.05 * h, outline=2)
    c.sh(path(D("M", x + 0.12 * w, y + 0.58 * h, "Q", x + 0.14 * w, y + 0.44 * h, x + 0.26 * w, y + 0.48 * h,
                "L", x + 0.74 * w, y + 0.48 * h, "Q", x + 0.86 * w, y + 0.44 * h, x + 0.88 * w, y + 0.58 * h,
                "Q", x + 0.88 * w, y + 0.8 * h, x + 0.74 * w, y + 0.8 * h, "L", x + 0.26 * w, y + 0.8 * h,
                "Q", x + 0.12 * w, y + 0.8 * h, x + 0.12 * w, y + 0.58 * h, "Z")), lt(CRUST, 0.15))
    c.flat(rect(x + 0.15 * w, y + 0.56 * h, 0.6 * w, 0.05 * h, 0.025 * h), WHITE, 0.35)


def fruit_cup(c, x, y, w, h):
    cup = poly([(x + 0.04 * w, y + 0.14 * h), (x + 0.96 * w, y + 0.14 * h), (x + 0.84 * w, y + h), (x + 0.16 * w, y + h)])
    c.sh(cup, lt(P.SKY, 0.75), light=0.15, dark=0.06)
    c.clip_begin(cup)
    pieces = ((0.25, 0.85, P.ORANGE), (0.5, 0.88, P.GRASS), (0.75, 0.85, P.CORAL), (0.35, 0.65, P.SUN),
              (0.62, 0.66, P.PURPLE), (0.5, 0.45, P.CORAL), (0.25, 0.45, LIME), (0.78, 0.47, P.SUN), (0.4, 0.28, P.PINK),
              (0.65, 0.28, P.ORANGE))
    for px, py, col in pieces:
        c.sh(rect(x + px * w - 0.1 * w, y + py * h - 0.08 * h, 0.2 * w, 0.16 * h, 0.04 * w), col, c.sw * 0.6, shift=3)
    c.clip_end()
    c.flat(rect(x + 0.12 * w, y + 0.25 * h, 0.06 * w, 0.55 * h, 0.03 * w), WHITE, 0.5)
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw)}" stroke-linejoin="round">{cup}</g>')
    c.sh(rect(x, y + 0.04 * h, w, 0.12 * h, 0.04 * h), lt(P.SKY, 0.5), c.sw * 0.8, light=0.4)


def punnet(c, x, y, w, h, fruit="blueberry"):
    by = y + 0.45 * h
    for i in range(5):
        px = x + (0.15 + i * 0.175) * w
        if fruit == "blueberry":
            c.sh(circle(px, by - 0.02 * h, 0.1 * w), mix(P.BLUE, P.NAVY, 0.45), c.sw * 0.7, shift=3)
            c.flat(path(star_path(px, by - 0.06 * h, 0.03 * w, 0.012 * w, 5)), INK, 0.7)
    for i in range(4):
        px = x + (0.24 + i * 0.175) * w
        c.sh(circle(px, by - 0.16 * h, 0.1 * w), mix(P.BLUE, P.NAVY, 0.35), c.sw * 0.7, shift=3)
        c.flat(path(star_path(px, by - 0.2 * h, 0.03 * w, 0.012 * w, 5)), INK, 0.7)
    box = poly([(x, by), (x + w, by), (x + 0.9 * w, y + h), (x + 0.1 * w, y + h)])
    c.sh(box, P.GRASS)
    for i in range(1, 6):
        c.line(D("M", x + i * w / 6, by + c.sw * 0.6, "L", x + 0.1 * w + i * 0.8 * w / 6, y + h - c.sw * 0.6), dk(P.GRASS, 0.3), c.sw * 0.45)
    c.line(D("M", x + 0.05 * w, by + 0.28 * (y + h - by), "H", x + 0.95 * w), dk(P.GRASS, 0.3), c.sw * 0.45)


def pea_pod(c, x, y, w, h):
    c.sh(path(crescent((x, y + 0.3 * h), (x + 0.5 * w, y + 1.15 * h), (x + w, y + 0.25 * h), 0.55 * h)), P.LEAF)
    for i in range(5):
        t = (i + 0.8) / 6.6
        px = (1 - t) ** 2 * x + 2 * (1 - t) * t * (x + 0.5 * w) + t * t * (x + w)
        py = (1 - t) ** 2 * (y + 0.3 * h) + 2 * (1 - t) * t * (y + 1.0 * h) + t * t * (y + 0.25 * h) - 0.05 * h
        c.sh(circle(px, py, 0.09 * w), P.GRASS, c.sw * 0.7, shift=3)
    c.rod(D("M", x, y + 0.3 * h, "q", -0.04 * w, -0.1 * h, 0.02 * w, -0.2 * h), P.LEAF, 0.04 * w)


def veg_cup(c, x, y, w, h):
    cup_y = y + 0.42 * h
    for i, (col, tx) in enumerate(((P.ORANGE, 0.1), (LIME, 0.3), (P.ORANGE, 0.55), (LIME, 0.72), (P.ORANGE, 0.9))):
        bx = x + (0.25 + 0.125 * i) * w
        c.rod(D("M", bx, cup_y + 0.2 * h, "L", x + tx * w, y + (0.06 + 0.06 * (i % 2)) * h + c.sw), col, 0.09 * w)
    cup = poly([(x + 0.08 * w, cup_y), (x + 0.92 * w, cup_y), (x + 0.8 * w, y + h), (x + 0.2 * w, y + h)])
    c.sh(cup, lt(P.SKY, 0.75), light=0.15, dark=0.06)
    c.flat(poly([(x + 0.14 * w, cup_y + 0.3 * h), (x + 0.86 * w, cup_y + 0.3 * h), (x + 0.8 * w, y + h - c.sw * 0.5),
                 (x + 0.2 * w, y + h - c.sw * 0.5)]), P.CREAM)
    c.add(f'<g fill="none" stroke="{INK}" stroke-width="{fmt(c.sw)}" stroke-linejoin="round">{cup}</g>')
    c.ol(rect(x + 0.05 * w, cup_y - 0.03 * h, 0.9 * w, 0.07 * h, 0.03 * w), lt(P.SKY, 0.4))


def kiwi_whole(c, cx, cy, s):
    c.sh(ellipse(cx, cy, s, 0.78 * s), mix(P.WOOD, P.WOOD_DARK, 0.2), shift=0.12 * s)
    for i in range(10):
        a = i * 2.1
        c.flat(circle(cx + math.cos(a) * 0.55 * s, cy + math.sin(a) * 0.45 * s, 0.04 * s), P.WOOD_DARK, 0.6)


def banana_bunch(c, cx, cy, s):
    for dx, dy, k in ((-0.05, -0.1, 0.95), (0.05, 0.15, 1.0), (0.0, 0.4, 0.95)):
        f_banana(c, cx + dx * s, cy + dy * s - 0.2 * s, s * k, c.sw)


def food_svg(kind, W, H, a):
    c = Pic(W, H, zoom=a.get("zoom", 0.97))
    m = c.sw * 0.6 + 1
    iw, ih = W - 2 * m, H - 2 * m
    if kind == "pair":          # a fruit, and a smaller one (or a cut half) beside it
        big, small = a["big"], a.get("small", a["big"])
        s1 = ih * 0.42
        s2 = ih * 0.3
        if a.get("slice"):
            icon(c, big, m + iw * 0.36, m + ih * 0.52, s1, c.sw)
            citrus_slice(c, W - m - s2, H - m - s2, s2, a["slice"])
        elif small == "kiwi":
            kiwi_whole(c, m + iw * 0.34, m + ih * 0.45, s1 * 0.95)
            f_kiwi(c, W - m - s2 * 1.05, H - m - s2 * 1.0, s2, c.sw)
        else:
            icon(c, small, W - m - s2 * 1.05, m + ih * 0.5, s2, c.sw)
            icon(c, big, m + iw * 0.36, m + ih * 0.53, s1, c.sw)
    elif kind == "one":
        s = ih * a.get("k", 0.44)
        icon(c, a["fruit"], W / 2, H / 2 + ih * a.get("dy", 0.04), s, c.sw)
    elif kind == "bananas":
        banana_bunch(c, W / 2 + iw * 0.04, H / 2 + ih * 0.1, ih * 0.44)
    elif kind == "strawberries":
        for dx, dy, k in ((-0.28, -0.08, 0.27), (0.27, -0.1, 0.27), (0.0, 0.13, 0.3)):
            f_strawberry(c, W / 2 + dx * iw, H / 2 + dy * ih, ih * k, c.sw)
    elif kind == "sandwich":
        sandwich(c, m + iw * 0.04, m, iw * 0.92, ih, a.get("bread", P.CREAM), a.get("crust", CRUST),
                 a.get("fills", ("lettuce", "cheese", "ham")))
    elif kind == "sub":
        sub_roll(c, m, m + ih * 0.1, iw, ih * 0.85)
    elif kind == "salad":
        salad_bowl(c, m, m, iw, ih, a.get("bowl", P.SKY))
    elif kind == "yoghurt":
        yoghurt(c, m + iw * 0.08, m, iw * 0.62, ih, a["col"], a["fruit"])
        s = ih * 0.22
        corner_icon(c, a["fruit"], s, W, H, m)
    elif kind == "carrots":
        for (x0, y0, x1, y1) in ((0.3, 0.4, 0.62, 0.98), (0.5, 0.32, 0.78, 0.94), (0.72, 0.4, 0.9, 0.98)):
            carrot(c, m + x0 * iw, m + y0 * ih, m + x1 * iw, m + y1 * ih, ih * 0.12)
    elif kind == "broccoli":
        broccoli(c, W / 2, H / 2 + ih * 0.02, ih * 0.5)
    elif kind == "corn":
        corn(c, W / 2, H / 2, ih * 0.46, 40)
    elif kind == "tomato":
        tomato(c, m + iw * 0.38, m + ih * 0.54, ih * 0.42)
        tomato(c, W - m - ih * 0.2, H - m - ih * 0.2, ih * 0.18)
    elif kind == "cheese":
        cheese(c, W / 2, H / 2, iw * 0.42)
    elif kind == "eggs":
        egg_half(c, m + iw * 0.3, m + ih * 0.6, iw * 0.28)
        egg_half(c, m + iw * 0.7, m + ih * 0.42, iw * 0.28)
    elif kind == "pizza":
        pizza(c, m + (iw - ih * 0.95) / 2, m, ih * 0.95, ih)
    elif kind == "fruitcup":
        fruit_cup(c, m + (iw - ih * 0.8) / 2, m, ih * 0.8, ih)
    elif kind == "punnet":
        punnet(c, m + iw * 0.06, m + ih * 0.2, iw * 0.88, ih * 0.8)
    elif kind == "bagel":
        bagel(c, W / 2, H / 2, min(iw * 0.48, ih * 0.55))
    elif kind == "croissant":
        croissant(c, W / 2, H / 2 + ih * 0.06, iw * 0.36)
    elif kind == "peas":
        pea_pod(c, m, m + ih * 0.1, iw, ih * 0.75)
    elif kind == "hotdog":
        hot_dog(c, m, m + ih * 0.05, iw, ih * 0.95)
    elif kind == "vegcup":
        veg_cup(c, m + iw * 0.14, m, iw * 0.72, ih)
    elif kind == "grapes":
        icon(c, a["fruit"], W / 2, H / 2 - ih * 0.03, ih * 0.4, c.sw)
    return c


# The fruit and food machine, seven to a row.
FOOD = [
    ("pair", dict(big="apple", small="greenapple")),                               # 1
    ("bananas", dict(zoom=0.96)),                                                           # 2
    ("sandwich", dict(zoom=0.96)),                                                          # 3
    ("grapes", dict(fruit="grapes")),                                              # 4
    ("carrots", dict(zoom=0.94)),                                                           # 5
    ("yoghurt", dict(col=P.PINK, fruit="strawberry")),                             # 6
    ("pair", dict(big="orange", slice=P.ORANGE)),                                  # 7
    ("strawberries", dict()),                                                      # 8
    ("salad", dict()),                                                             # 9
    ("pair", dict(big="pear")),                                                    # 10
    ("sub", dict(zoom=0.96)),                                                               # 11
    ("one", dict(fruit="watermelon", k=0.5, dy=0.2)),                              # 12
    ("broccoli", dict(zoom=0.92)),                                                          # 13
    ("one", dict(fruit="cherry", k=0.46)),                                         # 14
    ("cheese", dict()),                                                            # 15
    ("pair", dict(big="greenapple", small="apple")),                               # 16
    ("pizza", dict()),                                                             # 17
    ("pair", dict(big="kiwi", small="kiwi")),                                      # 18
    ("yoghurt", dict(col=mix(P.BLUE, P.PURPLE, 0.4), fruit="blueberry")),          # 19
    ("one", dict(zoom=0.94, fruit="pineapple", k=0.44, dy=0.08)),                             # 20
    ("corn", dict()),                                                              # 21
    ("pair", dict(big="peach")),                                                   # 22
    ("hotdog", dict()),                                                            # 23
    ("tomato", dict()),                                                            # 24
    ("grapes", dict(fruit="greengrapes")),                                         # 25
    ("eggs", dict()),                                                              # 26
    ("fruitcup", dict()),                                                          # 27
    ("bagel", dict()),                                                             # 28
    ("punnet", dict()),                                                            # 29
    ("sandwich", dict(zoom=0.96, bread=lt(P.WOOD, 0.55), crust=P.WOOD, fills=("lettuce", "tomato", "egg"))),  # 30
    ("pair", dict(zoom=0.95, big="lemon", small="lime")),                                     # 31
    ("croissant", dict()),                                                         # 32
    ("vegcup", dict()),                                                            # 33
    ("pair", dict(big="orange", small="orange")),                                  # 34
    ("peas", dict(zoom=0.92)),                                                              # 35
]


# ---------------------------------------------------------------- the table

def products():
    """[(png path, width, height, builder)] for every product, in shelf order."""
    out = []
    for i, (kind, a) in enumerate(DRINKS, 1):
        W, H = DRINK_SIZES.get(i, (317, 264))
        out.append((f"assets/images/vending/vending1/drink{i}.png", W, H,
                    lambda kind=kind, a=a, W=W, H=H: drink_svg(kind, W, H, a)))
    for i, (kind, a) in enumerate(SNACKS, 1):
        out.append((f"assets/images/vending/vending2/snack{i}.png", 300, 260,
                    lambda kind=kind, a=a: snack_svg(kind, 300, 260, a)))
    for i, (kind, a) in enumerate(SWEETS, 1):
        out.append((f"assets/images/vending/vending3/sweet{i}.png", 300, 260,
                    lambda kind=kind, a=a: sweet_svg(kind, 300, 260, a)))
    for i, (kind, a) in enumerate(FOOD, 1):
        out.append((f"assets/images/vending/vending4/food{i}.png", 300, 260,
                    lambda kind=kind, a=a: food_svg(kind, 300, 260, a)))
    return out


def product_svg(machine, n):
    """The SVG text of product n (1-based) of machine 1-4."""
    return _table()[(machine, n)]


_CACHE = {}


def _table():
    if not _CACHE:
        folder = {"vending1": 1, "vending2": 2, "vending3": 3, "vending4": 4}
        counts = {}
        for rel, W, H, build in products():
            mach = folder[rel.split("/")[3]]
            counts[mach] = counts.get(mach, 0) + 1
            _CACHE[(mach, counts[mach])] = build().svg()
            _CACHE[rel] = _CACHE[(mach, counts[mach])]
    return _CACHE


def svgs():
    t = _table()
    return {rel: t[rel] for rel, *_ in products()}
