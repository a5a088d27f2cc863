"""The plush toys in the claw crane's pit (toy1-20).

Each toy is drawn in its own little world 100 units wide (as tall as its
canvas needs) and scaled up to the canvas, so circles stay round and the
numbers read like percentages of the toy's width. The game shows them at an
eighth of the canvas size, so every toy is a big soft silhouette with a thick
ink outline, button eyes and one or two colours a child can name.

The Plush helper holds the body parts the toys share: soft shaded pieces,
pieces sewn together with one outline round the lot, limbs drawn as fat
lines, button eyes, rosy cheeks, smiles and a few stitched seams.
"""

import math

from lib import P, Canvas, fmt
from lib.shapes import circle as C, ellipse as E, path as D, rect as R

BLACK = "#4A3B58"      # panda patches: ink, a touch lighter so the outline still shows
BLUSH = "#FFC2D4"      # pale pink: snouts, inner ears, muzzles (pink and white half and half)


# ---- shapes in toy units -------------------------------------------------

def scallop(cx, cy, r, n, depth, turn=0):
    """A round shape with n soft bumps (a lion's mane, a cloud of puff);
    the bumps reach out to r, the dips in to r - depth."""
    pts = []
    for i in range(n):
        a = math.radians(turn + 360 * i / n)
        pts.append((cx + (r - depth) * math.cos(a), cy + (r - depth) * math.sin(a)))
    chord = 2 * (r - depth) * math.sin(math.pi / n)
    br = chord / 2 * 1.08
    d = f"M{fmt(pts[0][0])} {fmt(pts[0][1])}"
    for x, y in pts[1:] + pts[:1]:
        d += f" A{fmt(br)} {fmt(br)} 0 1 1 {fmt(x)} {fmt(y)}"
    return D(d + " Z")


def teardrop(x, y, tx, ty, r):
    """A drop with a round end of radius r at (x, y) and its point at (tx, ty)."""
    a = math.atan2(ty - y, tx - x)
    n = (math.cos(a + math.pi / 2), math.sin(a + math.pi / 2))
    p1 = (x + n[0] * r, y + n[1] * r)
    p2 = (x - n[0] * r, y - n[1] * r)
    k = 0.55
    return D(f"M{fmt(p1[0])} {fmt(p1[1])} Q{fmt(p1[0] + (tx - x) * k)} {fmt(p1[1] + (ty - y) * k)} "
             f"{fmt(tx)} {fmt(ty)} Q{fmt(p2[0] + (tx - x) * k)} {fmt(p2[1] + (ty - y) * k)} "
             f"{fmt(p2[0])} {fmt(p2[1])} A{fmt(r)} {fmt(r)} 0 1 0 {fmt(p1[0])} {fmt(p1[1])} Z")


def blob(pts):
    """A smooth closed curve through the points (Catmull-Rom turned to Beziers)."""
    n = len(pts)
    d = f"M{fmt(pts[0][0])} {fmt(pts[0][1])}"
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += (f" C{fmt(c1[0])} {fmt(c1[1])} {fmt(c2[0])} {fmt(c2[1])} "
              f"{fmt(p2[0])} {fmt(p2[1])}")
    return D(d + " Z")


def taper(segs, w0, w1, n=32):
    """A limb that thins from w0 to w1 along a chain of cubic curves
    [(p0, c1, c2, p1), ...], with round ends: octopus legs, curly tails."""
    pts = []
    for p0, c1, c2, p1 in segs:
        for i in range(n + (1 if (p0, c1, c2, p1) == segs[-1] else 0)):
            u = i / n
            v = 1 - u
            pts.append(tuple(v ** 3 * a + 3 * v * v * u * b + 3 * v * u * u * c + u ** 3 * d
                             for a, b, c, d in zip(p0, c1, c2, p1)))
    left, right = [], []
    m = len(pts) - 1
    for i, (x, y) in enumerate(pts):
        ax, ay = pts[max(i - 1, 0)]
        bx, by = pts[min(i + 1, m)]
        dx, dy = bx - ax, by - ay
        ln = math.hypot(dx, dy) or 1
        hw = (w0 + (w1 - w0) * i / m) / 2
        left.append((x - dy / ln * hw, y + dx / ln * hw))
        right.append((x + dy / ln * hw, y - dx / ln * hw))
    r0, r1 = w0 / 2, w1 / 2
    d = f"M{fmt(left[0][0])} {fmt(left[0][1])}"
    d += "".join(f" L{fmt(x)} {fmt(y)}" for x, y in left[1:])
    d += f" A{fmt(r1)} {fmt(r1)} 0 0 0 {fmt(right[-1][0])} {fmt(right[-1][1])}"
    d += "".join(f" L{fmt(x)} {fmt(y)}" for x, y in reversed(right[:-1]))
    d += f" A{fmt(r0)} {fmt(r0)} 0 0 0 {fmt(left[0][0])} {fmt(left[0][1])} Z"
    return D(d)


# ---- the plush body parts --------------------------------------------------

class Plush:
    """One toy being sewn: a Canvas drawn in toy units (100 wide)."""

    def __init__(self, w, h):
        self.c = Canvas(w, h)
        self.k = w / 100
        self.w, self.h = 100, h / self.k
        self.sw = self.c.sw / self.k          # the house outline, in toy units
        self.c.sw = self.sw
        self._parts = []

    def add(self, *frags):
        self._parts.extend(frags)

    def part(self, shape, fill, shift=None, light=P.LIGHT, dark=P.DARK, sw=None):
        """A soft shaded piece with its own outline."""
        self.add(self.c.shaded(shape, fill, shift=shift, light=light, dark=dark, sw=sw))

    def sewn(self, shape, fill, shift=None, light=P.LIGHT, dark=P.DARK, sw=None):
        """Several shapes sewn into one piece: one outline round the whole."""
        sw = self.sw if sw is None else sw
        self.add(f'<g fill="{P.INK}" stroke="{P.INK}" stroke-width="{fmt(2 * sw)}" '
                 f'stroke-linejoin="round">{shape}</g>')
        self.add(self.c.shaded(shape, fill, shift=shift, light=light, dark=dark, outline=None))

    def patch(self, shape, fill, opacity=1, sw=None):
        """A flat patch (tummy, muzzle) with a thinner outline."""
        sw = self.sw * 0.6 if sw is None else sw
        op = f' opacity="{fmt(opacity)}"' if opacity != 1 else ""
        self.add(f'<g{op}>{self.c.outlined(shape, fill, sw=sw)}</g>' if sw else
                 f'<g fill="{fill}"{op}>{shape}</g>')

    def flat(self, shape, fill, opacity=1):
        op = f' opacity="{fmt(opacity)}"' if opacity != 1 else ""
        self.add(f'<g fill="{fill}"{op}>{shape}</g>')

    def clipped(self, clip_shape, draw):
        """Whatever draw() adds, kept inside clip_shape (spots on a body)."""
        cid = self.c.uid("clip")
        self.c.define(f'<clipPath id="{cid}">{clip_shape}</clipPath>')
        saved, self._parts = self._parts, []
        draw()
        inner, self._parts = self._parts, saved
        self.add(f'<g clip-path="url(#{cid})">{"".join(inner)}</g>')

    def limb(self, d, width, fill, light=P.LIGHT, dark=P.DARK):
        """An arm, leg, tail or tentacle: a fat soft line with round ends."""
        self.add(self.c.shaded(D(d), fill, paint="stroke", width=width, light=light, dark=dark,
                               shift=max(1.5, width * 0.18)))

    def line(self, d, width=None, colour=P.INK, opacity=1):
        width = self.sw * 0.8 if width is None else width
        op = f' opacity="{fmt(opacity)}"' if opacity != 1 else ""
        self.add(f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{fmt(width)}" '
                 f'stroke-linecap="round" stroke-linejoin="round"{op}/>')

    def seam(self, d):
        """A row of stitches where two pieces of fabric meet."""
        w = self.sw * 0.45
        self.add(f'<path d="{d}" fill="none" stroke="{P.INK}" stroke-width="{fmt(w)}" '
                 f'stroke-linecap="round" stroke-dasharray="{fmt(w * 1.6)} {fmt(w * 2.4)}" '
                 f'opacity="0.45"/>')

    def eye(self, x, y, r, white=False, lashes=0, look=(0, 0)):
        """A big shiny button eye; white=True puts it on a white eyeball
        (for dark faces and frogs)."""
        if white:
            self.add(self.c.outlined(C(x, y, r * 1.45), P.WHITE, sw=self.sw * 0.6))
            x, y = x + look[0] * r * 0.35, y + look[1] * r * 0.35
        for i in range(lashes):
            a = math.radians(-150 + 30 * i) if x < 50 else math.radians(-30 - 30 * i)
            self.line(f"M{fmt(x + math.cos(a) * r * 0.9)} {fmt(y + math.sin(a) * r * 0.95)} "
                      f"L{fmt(x + math.cos(a) * r * 1.6)} {fmt(y + math.sin(a) * r * 1.65)}",
                      width=self.sw * 0.6)
        self.add(f'<g fill="{P.INK}">{E(x, y, r * 0.86, r)}</g>',
                 f'<g fill="{P.WHITE}">{C(x - r * 0.3, y - r * 0.38, r * 0.36)}</g>',
                 f'<g fill="{P.WHITE}" opacity="0.75">{C(x + r * 0.3, y + r * 0.38, r * 0.15)}</g>')

    def eyes(self, cx, y, dx, r, **kw):
        self.eye(cx - dx, y, r, **kw)
        self.eye(cx + dx, y, r, **kw)

    def cheeks(self, cx, y, dx, r, colour=P.CORAL, opacity=0.4):
        self.flat(E(cx - dx, y, r, r * 0.7) + E(cx + dx, y, r, r * 0.7), colour, opacity)

    def smile(self, cx, y, w, depth, width=None):
        self.line(f"M{fmt(cx - w / 2)} {fmt(y)} Q{fmt(cx)} {fmt(y + depth * 2)} {fmt(cx + w / 2)} {fmt(y)}",
                  width)

    def cat_mouth(self, cx, y, w, depth, width=None):
        """The little 'w' under a nose."""
        self.line(f"M{fmt(cx - w)} {fmt(y)} Q{fmt(cx - w / 2)} {fmt(y + depth * 2)} {fmt(cx)} {fmt(y)} "
                  f"Q{fmt(cx + w / 2)} {fmt(y + depth * 2)} {fmt(cx + w)} {fmt(y)}", width)

    def nose(self, x, y, w, h, colour=P.INK):
        """A soft upside-down triangle nose."""
        d = (f"M{fmt(x - w / 2)} {fmt(y - h / 2)} Q{fmt(x)} {fmt(y - h * 0.75)} {fmt(x + w / 2)} {fmt(y - h / 2)} "
             f"Q{fmt(x + w / 2)} {fmt(y)} {fmt(x)} {fmt(y + h / 2)} Q{fmt(x - w / 2)} {fmt(y)} "
             f"{fmt(x - w / 2)} {fmt(y - h / 2)} Z")
        self.add(f'<g fill="{colour}">{D(d)}</g>',
                 f'<g fill="{P.WHITE}" opacity="0.6">{E(x - w * 0.15, y - h * 0.22, w * 0.16, h * 0.12)}</g>')

    def svg(self, place=(50, None, 1)):
        """place: the middle of the drawing (toy units) and a scale; the
        drawing is moved to the canvas's middle and scaled about it."""
        cx, cy, s = place
        cy = self.h / 2 if cy is None else cy
        k = self.k
        self.c.add(f'<g transform="translate({fmt(self.c.w / 2)} {fmt(self.c.h / 2)}) scale({s}) '
                   f'translate({fmt(-cx * k)} {fmt(-cy * k)}) scale({k:.5f})">{"".join(self._parts)}</g>')
        return self.c.svg()


# ---- the toys ------------------------------------------------------------

def turtle(t):
    """Side on, walking right, with a round orange shell and a big smiling head."""
    skin = P.MONEY_GREEN
    for x in (33, 63):                                    # far legs
        t.part(E(x, 68, 8, 9), skin, light=0)
    t.part(teardrop(14, 62, 5, 66, 4), skin, shift=1.5)    # tail
    t.part(E(23, 72, 9.5, 10), skin)
    t.part(E(54, 73, 9.5, 10), skin)
    shell = D("M8 60 C8 26 26 10 46 10 C66 10 82 26 82 60 Z")
    t.part(shell, P.ORANGE, shift=4)

    def spots():
        t.flat(blob([(36, 22), (56, 22), (62, 38), (50, 50), (32, 50), (28, 36)]), P.SUN)
        t.flat(blob([(14, 40), (22, 30), (26, 44), (22, 56), (12, 56)]), P.SUN)
        t.flat(blob([(68, 28), (76, 40), (78, 56), (68, 56), (66, 42)]), P.SUN)
        t.seam("M46 10 L46 18 M30 48 L16 46 M60 48 L72 46")
    t.clipped(shell, spots)
    t.part(R(4, 55, 82, 11, 5.5), P.GOLD)                 # the shell's rim
    t.sewn(C(82, 40, 15) + R(70, 46, 18, 16, 8), skin, shift=3)
    t.eye(79, 36, 5)
    t.eye(91, 36, 4.2)
    t.cheeks(85, 46, 8, 3.2)
    t.smile(85, 46, 9, 2.2)


def crocodile(t):
    """Side on: a long green snout full of soft white teeth, bumpy back, curly tail."""
    g = P.LEAF
    for x in (28, 60):                                    # far legs
        t.part(R(x, 54, 11, 20, 5.5), g, light=0)
    body = (D("M36 34 C22 34 12 36 4 18 C0 32 6 50 22 58 C30 62 40 62 48 60 Z")
            + E(44, 46, 25, 17)
            + D("M56 34 C70 28 84 28 94 34 C99 38 99 48 94 52 L60 58 Z"))
    # ridge bumps along the back and tail, sewn on before the body
    bumps = "".join(C(x, y, 4.4) for x, y in ((10, 29), (19, 33), (29, 32), (40, 30), (51, 30.5)))
    t.sewn(bumps, P.GRASS)
    t.sewn(body, g)

    def belly():
        t.flat(E(44, 64, 24, 8), P.CREAM)
    t.clipped(body, belly)
    # lower jaw with teeth
    t.sewn(D("M58 52 C70 54 86 54 95 52 C96 58 92 62 84 62 L60 62 Z"), g, light=0)
    teeth = "".join(D(f"M{x} 52.5 L{x + 2.5} 57 L{x + 5} 52.5 Z") for x in range(64, 92, 6))
    t.add(t.c.outlined(teeth, P.WHITE, sw=t.sw * 0.4))
    t.part(R(18, 56, 12, 20, 6), g)                       # near legs
    t.part(R(50, 56, 12, 20, 6), g)
    t.flat(E(21, 73, 1.6, 1.2) + E(27, 73, 1.6, 1.2) + E(53, 73, 1.6, 1.2) + E(59, 73, 1.6, 1.2), P.CREAM)
    # eye bumps on top of the head
    t.sewn(C(62, 24, 9.5) + C(76, 22, 9.5), g)
    t.eye(62, 24, 5.6)
    t.eye(76, 22, 5.6)
    t.flat(C(88, 37, 1.4) + C(92, 37, 1.4), P.INK)        # nostrils


def penguin(t):
    """Standing, flippers out, a white tummy and a coral scarf."""
    t.part(E(36, 134, 12, 6), P.ORANGE)
    t.part(E(64, 134, 12, 6), P.ORANGE)
    t.limb("M18 68 Q6 84 8 100", 11, P.NAVY)
    t.limb("M82 68 Q94 84 92 100", 11, P.NAVY)
    body = D("M50 6 C78 6 90 36 90 66 C90 104 80 132 50 132 C20 132 10 104 10 66 C10 36 22 6 50 6 Z")
    t.part(body, P.NAVY, shift=4)

    def front():
        t.flat(D("M50 32 C58 20 78 22 78 44 C86 70 82 124 50 124 C18 124 14 70 22 44 C22 22 42 20 50 32 Z"),
               P.WHITE)
    t.clipped(body, front)
    t.eyes(50, 40, 12, 5.5)
    t.cheeks(50, 52, 20, 4.5)
    t.add(t.c.outlined(D("M42 48 Q50 45 58 48 Q54 57 50 59 Q46 57 42 48 Z"), P.ORANGE, sw=t.sw * 0.6))
    # the scarf
    t.part(D("M16 66 Q50 78 84 66 L84 76 Q50 88 16 76 Z"), P.CORAL, shift=2.5)
    t.part(D("M60 78 L72 80 L74 102 L62 100 Z"), P.CORAL, shift=2, light=0)
    t.seam("M18 71 Q50 83 82 71")


def chick(t):
    """A round fluffy ball of yellow with a tuft, wings and orange feet."""
    for x in (36, 64):
        t.line(f"M{x} 94 L{x} 101 M{x} 101 L{x - 6} 106 M{x} 101 L{x + 6} 106 M{x} 101 L{x} 107",
               3.2, P.ORANGE)
    tuft = teardrop(50, 20, 50, 4, 5) + teardrop(46, 21, 36, 9, 4) + teardrop(54, 21, 64, 9, 4)
    t.sewn(tuft + C(50, 58, 40), P.SUN, shift=4)
    t.part(teardrop(15, 70, 4, 82, 7.5), P.GOLD, shift=2)
    t.part(teardrop(85, 70, 96, 82, 7.5), P.GOLD, shift=2)
    t.eyes(50, 48, 14, 6.5)
    t.cheeks(50, 62, 25, 5)
    t.add(t.c.outlined(D("M42 58 Q50 54 58 58 Q55 66 50 69 Q45 66 42 58 Z"), P.ORANGE, sw=t.sw * 0.6))


def panda(t):
    """Sitting panda: white with black ears, arms, legs and eye patches."""
    t.part(C(24, 15, 11) + C(76, 15, 11), BLACK, light=0.25)
    t.part(E(50, 78, 30, 22), P.WHITE)
    t.limb("M27 66 Q16 76 18 86", 14, BLACK, light=0.25)
    t.limb("M73 66 Q84 76 82 86", 14, BLACK, light=0.25)
    for x in (28, 72):
        t.part(E(x, 92, 13, 9), BLACK, light=0.25)
        t.flat(E(x, 93, 6, 4.5), P.PINK)
    t.part(E(50, 40, 34, 29), P.WHITE, shift=4)
    t.flat(E(36, 42, 9, 11.5, 35) + E(64, 42, 9, 11.5, -35), BLACK)
    t.eye(37, 41, 4.2, white=True, look=(0.3, 0))
    t.eye(63, 41, 4.2, white=True, look=(-0.3, 0))
    t.nose(50, 52, 8, 5.5, BLACK)
    t.cat_mouth(50, 55, 4.5, 2)
    t.cheeks(50, 54, 24, 4)


def lion(t):
    """Big round copper mane, golden face, a little body and a tufted tail."""
    t.limb("M72 86 Q92 88 90 70", 6, P.GOLD)
    t.part(scallop(90, 67, 7, 6, 2), P.COPPER, shift=2)
    t.part(E(50, 82, 26, 18), P.GOLD)
    t.part(scallop(50, 42, 40, 14, 6), P.COPPER, shift=4)
    t.part(C(31, 20, 7.5) + C(69, 20, 7.5), P.GOLD, shift=2)
    t.flat(C(31, 20, 3.8) + C(69, 20, 3.8), P.COPPER_DARK, 0.5)
    t.part(C(50, 44, 25), P.GOLD, shift=3.5)
    t.eyes(50, 40, 10, 5)
    t.sewn(C(44.5, 55, 7.5) + C(55.5, 55, 7.5), P.CREAM, light=0, dark=0, sw=t.sw * 0.6)
    t.nose(50, 50, 9, 6, P.WOOD_DARK)
    t.cat_mouth(50, 56, 4, 1.6)
    t.cheeks(50, 50, 18, 3.5)
    for x in (38, 62):
        t.part(E(x, 96, 10, 6), P.GOLD)
        t.line(f"M{x - 3} 93 L{x - 3} 97 M{x + 3} 93 L{x + 3} 97", t.sw * 0.5, P.COPPER_DARK)


def caterpillar(t):
    """A wiggly row of rainbow balls with a smiling green head and antennae."""
    segs = [(12, 54, 10, P.PURPLE), (28, 47, 12.5, P.BLUE), (45, 53, 13.5, P.SKY),
            (62, 46, 14.5, P.SUN)]
    for x, y, r, _ in segs:
        t.part(E(x - r * 0.35, y + r + 1, 3.5, 3) + E(x + r * 0.35, y + r + 1, 3.5, 3), P.ORANGE, light=0)
    for x, y, r, col in segs:
        t.part(C(x, y, r), col, shift=2.5)
    t.line("M74 20 Q70 12 66 8", 2.5)
    t.line("M88 20 Q92 12 96 8", 2.5)
    t.part(C(66, 7, 3.5) + C(95, 7, 3.5), P.CORAL, shift=1.2)
    t.part(E(81, 37, 17, 16.5), P.GRASS, shift=3)
    t.eyes(81, 34, 6.5, 4.6)
    t.cheeks(81, 42, 11.5, 3)
    t.smile(81, 43, 8, 2.5)


def owl(t):
    """A tall round owl with ear tufts, big eye discs, wings and a cream tummy."""
    for x in (38, 62):
        t.line(f"M{x - 5} 128 L{x - 5} 132 M{x} 128 L{x} 133 M{x + 5} 128 L{x + 5} 132", 4, P.ORANGE)
    body = D("M50 22 C60 22 72 20 84 6 C90 24 92 40 92 62 C92 104 76 128 50 128 "
             "C24 128 8 104 8 62 C8 40 10 24 16 6 C28 20 40 22 50 22 Z")
    t.part(body, P.SKY, shift=4.5)

    def tummy():
        t.flat(E(50, 100, 26, 30), P.CREAM)
        for y in (84, 96, 108):
            for x in range(34, 70, 10):
                t.line(f"M{x} {y} Q{x + 5} {y + 4} {x + 10} {y}", t.sw * 0.5, P.SKY, 0.9)
    t.clipped(body, tummy)
    t.part(teardrop(12, 76, 20, 110, 10), P.BLUE, shift=2.5)
    t.part(teardrop(88, 76, 80, 110, 10), P.BLUE, shift=2.5)
    t.sewn(C(33, 46, 16) + C(67, 46, 16), P.WHITE, light=0, dark=0.1, sw=t.sw * 0.7)
    t.eye(34, 46, 8.5)
    t.eye(66, 46, 8.5)
    t.add(t.c.outlined(D("M44 58 Q50 55 56 58 Q53 68 50 71 Q47 68 44 58 Z"), P.ORANGE, sw=t.sw * 0.6))


def bunny(t):
    """Standing bunny: tall ears, round head, chubby body, big feet."""
    for x, a in ((33, -8), (67, 8)):
        t.part(E(x, 28, 12, 25, a), P.WHITE, shift=2.5)
        t.flat(E(x, 30, 6, 18, a), P.PINK, 0.8)
    t.limb("M22 88 Q12 98 16 110", 12, P.WHITE)
    t.limb("M78 88 Q88 98 84 110", 12, P.WHITE)
    t.part(E(50, 108, 33, 30), P.WHITE, shift=4)
    t.patch(E(50, 112, 19, 20), BLUSH, sw=0)
    t.seam("M50 93 L50 131")
    t.part(E(30, 138, 18, 8), P.WHITE)
    t.part(E(70, 138, 18, 8), P.WHITE)
    t.flat(E(30, 139, 7, 4) + E(70, 139, 7, 4), P.PINK, 0.8)
    t.part(E(50, 64, 33, 27), P.WHITE, shift=4)
    t.eyes(50, 61, 13, 6)
    t.cheeks(50, 72, 22, 4.5)
    t.nose(50, 70, 8, 5, P.PINK)
    t.cat_mouth(50, 73.5, 4.5, 1.8)
    t.add(t.c.outlined(R(46, 77, 3.8, 5, 1) + R(50.2, 77, 3.8, 5, 1), P.WHITE, sw=t.sw * 0.4))


def octopus(t):
    """A round coral head with eight wiggly legs fanned out underneath, tips curled."""
    back = [((34, 48), (30, 60), (22, 64), (20, 72)), ((20, 72), (18, 80), (27, 84), (29, 78)),
            ((47, 50), (47, 62), (42, 70), (45, 78)), ((45, 78), (47, 85), (55, 84), (54, 78))]
    front = [((26, 42), (14, 48), (4, 58), (8, 70)), ((8, 70), (11, 80), (22, 81), (21, 73)),
             ((40, 48), (38, 60), (30, 66), (31, 76)), ((31, 76), (32, 85), (42, 86), (41, 78))]
    mirror = lambda segs: [tuple((100 - x, y) for x, y in seg) for seg in segs]
    for legs, light in ((back, 0), (front, P.LIGHT)):
        for i in (0, 2):
            for seg in (legs[i:i + 2], mirror(legs[i:i + 2])):
                if legs is back and i == 2 and seg[0][0][0] > 50:
                    continue                                  # one middle leg at the back is enough
                t.part(taper(seg, 11, 3.5), P.CORAL, shift=2, light=light)
    t.flat(C(9, 64, 1.9) + C(91, 64, 1.9) + C(32, 70, 1.9) + C(68, 70, 1.9) + C(36, 60, 1.6) + C(64, 60, 1.6),
           P.PINK)
    t.part(D("M16 40 C14 16 31 3 50 3 C69 3 86 16 84 40 C84 51 71 55 50 55 C29 55 16 51 16 40 Z"),
           P.CORAL, shift=4.5)
    t.flat(C(33, 14, 3.5) + C(26, 23, 2.2) + C(68, 12, 2.6), P.PINK, 0.9)
    t.eyes(50, 33, 13, 7)
    t.cheeks(50, 44, 24, 5, P.PINK, 0.7)
    t.smile(50, 43, 11, 3)


def dog(t):
    """Sitting puppy: white with brown floppy ears, an eye patch and a coral collar."""
    t.limb("M72 88 Q88 86 90 68", 8, P.WHITE)
    t.part(E(50, 82, 28, 23), P.WHITE, shift=3.5)

    def spot():
        t.flat(E(76, 74, 10, 9), P.WOOD_DARK)
    t.clipped(E(50, 82, 28, 23), spot)
    for x in (37, 63):
        t.part(E(x, 99, 10, 7.5), P.WHITE)
        t.line(f"M{x - 3} 96 L{x - 3} 100 M{x + 3} 96 L{x + 3} 100", t.sw * 0.5, P.STEEL_DARK)
    t.part(D("M24 60 Q50 70 76 60 L76 67 Q50 77 24 67 Z"), P.CORAL, shift=2)
    t.part(C(50, 72, 5), P.GOLD, shift=1.5)
    t.part(E(50, 38, 31, 28), P.WHITE, shift=4)
    t.flat(E(63, 34, 10, 11, 10), P.WOOD_DARK)
    t.part(D("M26 16 C14 14 4 30 6 46 C8 56 18 56 22 46 C24 36 26 28 30 22 Z"), P.WOOD_DARK, shift=2.5)
    t.part(D("M74 16 C86 14 96 30 94 46 C92 56 82 56 78 46 C76 36 74 28 70 22 Z"), P.WOOD_DARK, shift=2.5)
    t.patch(E(50, 50, 15, 11), P.CREAM)
    t.eye(38, 34, 5.5)
    t.eye(63, 34, 5.5)
    t.add(t.c.outlined(D("M46 58 L54 58 L54 63 Q50 67 46 63 Z"), P.PINK, sw=t.sw * 0.5))
    t.nose(50, 46, 10, 7)
    t.cat_mouth(50, 51, 5, 2.5)
    t.cheeks(50, 46, 23, 4)


def monkey(t):
    """Sitting monkey: brown with a cream face and tummy, curly tail, hugging a banana."""
    fur = P.WOOD_DARK
    t.limb("M70 96 C92 100 96 80 88 70 C82 62 74 70 80 74", 6, fur)
    t.part(E(50, 84, 26, 22), fur, shift=3.5)
    t.patch(E(50, 87, 15, 15), P.CREAM)
    for x in (33, 67):
        t.part(E(x, 101, 12, 7), P.CREAM)
    t.limb("M29 68 Q22 80 34 87", 9, fur)
    t.limb("M71 68 Q78 80 66 87", 9, fur)
    # the banana, held across the tummy: a fat crescent with a stalk and a dark tip
    t.part(D("M24 78 Q50 108 78 76 Q80 74 78 72 Q50 94 26 74 Q23 75 24 78 Z"), P.SUN, shift=2)
    t.line("M30 81 Q50 96 74 78", t.sw * 0.45, P.GOLD_DARK, 0.6)
    t.add(t.c.outlined('<rect x="75" y="66" width="5" height="8" rx="2" transform="rotate(30 77.5 70)"/>',
                       P.WOOD_DARK, sw=t.sw * 0.6))
    t.flat(C(24.8, 76.5, 1.6), P.WOOD_DARK)
    t.add(t.c.outlined(C(35, 87, 5.5) + C(65, 86, 5.5), P.CREAM, sw=t.sw * 0.6))
    t.part(C(15, 38, 11) + C(85, 38, 11), fur, shift=2.5)
    t.flat(C(16, 38, 6) + C(84, 38, 6), P.CREAM)
    t.part(C(50, 38, 28), fur, shift=4)
    t.sewn(C(41, 35, 10) + C(59, 35, 10) + E(50, 49, 17, 12), P.CREAM, light=0, dark=0.08, sw=t.sw * 0.6)
    t.eyes(50, 34, 9, 5)
    t.flat(E(47, 45, 1.2, 1.6) + E(53, 45, 1.2, 1.6), P.INK)
    t.smile(50, 50, 16, 3.5)
    t.cheeks(50, 48, 17, 3)


def dino(t):
    """Side on, a friendly purple dinosaur with green plates and a long tail."""
    body = P.PURPLE
    plates = [(22, 42, 5), (33, 33, 6.5), (46, 29, 7), (59, 31, 6.5), (68, 24, 5)]
    t.sewn("".join(teardrop(x, y + r, x, y - r * 0.9, r) for x, y, r in plates), P.GRASS, shift=2)
    for x in (30, 56):
        t.part(R(x, 62, 12, 20, 6), body, light=0)
    shape = (E(44, 58, 28, 21)
             + D("M20 52 C12 58 8 68 2 80 C14 80 24 74 28 68 Z")
             + D("M60 48 C64 38 66 30 70 24 L86 30 C84 42 78 52 70 58 Z")
             + E(80, 24, 17, 13))
    t.sewn(shape, body, shift=3.5)

    def tummy():
        t.flat(E(46, 78, 22, 12), P.PINK, 0.9)
    t.clipped(E(44, 58, 28, 21), tummy)
    t.part(R(22, 66, 13, 20, 6.5), body)
    t.part(R(50, 66, 13, 20, 6.5), body)
    for x in (22, 50):                                   # toenails on the near feet
        t.flat(C(x + 3.6, 80.6, 1.3) + C(x + 6.5, 81.1, 1.3) + C(x + 9.4, 80.6, 1.3), P.WHITE)
    t.eye(82, 20, 5.2)
    t.flat(C(93, 22, 1.2), P.INK)
    t.line("M80 31 Q88 35 95 29")
    t.cheeks(75, 30, 0, 3.5, P.PINK, 0.8)


def cat(t):
    """Sitting grey tabby: pointed ears, stripes, whiskers and a curled tail."""
    fur = P.STEEL
    t.limb("M72 96 Q96 94 90 70 Q88 62 82 64", 8, fur)
    t.part(D("M50 58 C72 58 80 80 78 96 C76 106 24 106 22 96 C20 80 28 58 50 58 Z"), fur, shift=3.5)
    t.patch(E(50, 86, 13, 16), P.WHITE, sw=0)
    for x in (40, 60):
        t.part(E(x, 102, 9, 6), P.WHITE)
    ears = D("M18 30 L20 4 L42 18 Z") + D("M82 30 L80 4 L58 18 Z")
    t.sewn(ears + E(50, 40, 35, 27), fur, shift=4)
    t.flat(D("M24 22 L25 11 L35 17 Z") + D("M76 22 L75 11 L65 17 Z"), P.PINK)

    def stripes():
        t.line("M50 12 L50 22 M42 13 L43 21 M58 13 L57 21", 2.4, P.STEEL_DARK)
        t.line("M15 40 L22 41 M85 40 L78 41", 2.4, P.STEEL_DARK)
    t.clipped(E(50, 40, 35, 27), stripes)
    t.eyes(50, 38, 14, 6)
    t.sewn(C(45, 50, 6.5) + C(55, 50, 6.5), P.WHITE, light=0, dark=0, sw=t.sw * 0.5)
    t.nose(50, 46, 6, 4, P.PINK)
    t.cat_mouth(50, 49, 3.5, 1.5, width=t.sw * 0.6)
    for s in (-1, 1):
        t.line(f"M{50 + s * 10} 50 L{50 + s * 30} 47 M{50 + s * 10} 53 L{50 + s * 29} 55", t.sw * 0.5)
    t.cheeks(50, 48, 22, 3.5, P.PINK, 0.8)


def pig(t):
    """Round pink piggy with floppy ears, a big snout and a curly tail."""
    t.line("M78 80 C90 82 92 70 86 68 C80 66 82 76 90 74", 3)
    t.part(E(50, 76, 31, 22), P.PINK, shift=3.5)
    for x in (36, 64):
        t.part(R(x - 8, 86, 16, 14, 6), P.PINK)
        t.flat(R(x - 8, 94, 16, 6, 3), P.CORAL, 0.5)
        t.line(f"M{x} 95 L{x} 99", t.sw * 0.5, P.INK)
    t.part(E(50, 42, 36, 30), P.PINK, shift=4)
    t.part(D("M16 24 L20 4 L38 16 Q28 28 16 24 Z") + D("M84 24 L80 4 L62 16 Q72 28 84 24 Z"), P.PINK,
           shift=2)
    t.flat(D("M22 18 L23 10 L31 16 Z") + D("M78 18 L77 10 L69 16 Z"), P.CORAL, 0.5)
    t.eyes(50, 38, 15, 5.5)
    t.cheeks(50, 52, 26, 5)
    t.part(E(50, 52, 13, 9.5), BLUSH, shift=2, sw=t.sw * 0.7)
    t.flat(E(45.5, 52, 2.2, 3.3) + E(54.5, 52, 2.2, 3.3), P.INK)
    t.smile(50, 64, 8, 1.6)


def giraffe(t):
    """A giraffe standing tall: long spotty neck, little horns, four stubby legs."""
    g = P.GOLD
    for x in (22, 78):                                   # back legs, a step behind
        t.part(R(x - 8, 116, 16, 30, 8), g, light=0, dark=0.25)
        t.part(R(x - 8, 136, 16, 10, 5), P.WOOD_DARK, light=0)
    t.limb("M88 106 Q96 114 95 126", 3.5, g)
    t.part(scallop(95, 128, 4, 5, 1), P.WOOD_DARK, shift=1)
    t.line("M50 26 Q40 60 42 100", 10, P.WOOD_DARK)       # the mane, down the back of the neck
    body = E(50, 108, 42, 22) + D("M35 38 L65 38 L70 100 L30 100 Z")
    t.sewn(body, g, shift=3.5)

    def spots():
        for x, y, r in ((43, 52, 5), (58, 64, 6), (42, 78, 5.5), (59, 90, 5), (20, 104, 6.5),
                        (36, 116, 5.5), (70, 102, 7), (86, 114, 5), (52, 124, 4.5)):
            t.flat(blob([(x - r, y), (x - r * 0.2, y - r), (x + r, y - r * 0.6),
                         (x + r * 0.8, y + r * 0.7), (x - r * 0.3, y + r)]), P.WOOD)
    t.clipped(body, spots)
    for x in (37, 63):
        t.part(R(x - 9, 118, 18, 33, 9), g)
        t.part(R(x - 9, 140, 18, 11, 5), P.WOOD_DARK, light=0.2)
    t.limb("M40 12 L37 4", 3.5, P.WOOD)
    t.limb("M60 12 L63 4", 3.5, P.WOOD)
    t.part(C(36.5, 4, 3.5) + C(63.5, 4, 3.5), P.WOOD_DARK, shift=1)
    t.part(teardrop(25, 20, 8, 14, 6) + teardrop(75, 20, 92, 14, 6), g, shift=2)
    t.flat(teardrop(23, 20, 13, 16.5, 2.8) + teardrop(77, 20, 87, 16.5, 2.8), P.WOOD, 0.8)
    t.part(E(50, 25, 23, 19), g, shift=3.5)
    t.part(E(50, 38, 18, 11), P.CREAM, shift=2, light=0)
    t.flat(E(44, 37, 1.5, 2.2) + E(56, 37, 1.5, 2.2), P.WOOD_DARK)
    t.eyes(50, 21, 10, 4.8)
    t.smile(50, 42, 8, 2)
    t.cheeks(50, 30, 18, 3)


def whale(t):
    """A big blue whale with a flippy tail, a pale belly and a water spout."""
    t.part(teardrop(66, 6, 66, 22, 4) + "", P.SKY, shift=1.5)
    t.line("M68 26 L68 14", 4, P.SKY)
    t.part(teardrop(58, 10, 66, 22, 3.5) + teardrop(78, 10, 70, 22, 3.5), P.SKY, shift=1.5)
    flukes = ('<path transform="translate(15 24) rotate(-28)" '
              'd="M0 6 C-4 0 -10 -1 -14 -9 C-8 -11 -3 -8 0 -3 C3 -8 8 -11 14 -9 C10 -1 4 0 0 6 Z"/>')
    shape = (D("M96 52 C96 30 78 24 58 24 C40 24 30 36 24 42 C20 38 17 32 14 26 "
               "L19 23 C22 30 24 36 26 40 C28 52 34 74 60 76 C84 76 96 68 96 52 Z") + flukes)
    t.sewn(shape, P.BLUE, shift=3.5)
    body = D("M96 52 C96 30 78 24 58 24 C40 24 24 36 24 52 C28 64 34 76 60 76 C84 76 96 68 96 52 Z")

    def belly():
        t.flat(E(66, 78, 36, 16), P.SKY)
        for y in (66, 71):
            t.line(f"M44 {y} Q66 {y + 4} 90 {y - 2}", t.sw * 0.45, P.BLUE, 0.6)
    t.clipped(body, belly)
    t.part(teardrop(56, 62, 44, 72, 5), P.BLUE, shift=1.5)
    t.eye(76, 46, 5.5)
    t.line("M80 58 Q86 62 92 56")
    t.cheeks(84, 54, 0, 4)


def teddy(t):
    """The classic teddy bear: round ears, cream muzzle, tummy patch, coral bow."""
    fur = P.WOOD
    t.part(C(23, 16, 13) + C(77, 16, 13), fur, shift=3)
    t.flat(C(24, 17, 7) + C(76, 17, 7), P.CREAM)
    t.limb("M26 72 Q12 80 12 94", 14, fur)
    t.limb("M74 72 Q88 80 88 94", 14, fur)
    t.part(E(50, 86, 30, 27), fur, shift=4)
    t.patch(E(50, 90, 17, 16), P.CREAM)
    t.seam("M50 76 L50 104")
    for x in (27, 73):
        t.part(C(x, 106, 14), fur, shift=3)
        t.patch(C(x, 107, 8), P.CREAM)
    t.part(C(50, 39, 29), fur, shift=4)
    t.seam("M50 10 L50 26")
    t.patch(E(50, 51, 14, 10.5), P.CREAM)
    t.nose(50, 47, 9, 6)
    t.line("M50 50 L50 54 M44 54 Q47 57 50 54 Q53 57 56 54", t.sw * 0.6)
    t.eyes(50, 36, 12, 5.2)
    t.cheeks(50, 48, 21, 3.6)
    # the bow tie
    t.part(D("M50 68 L36 61 Q32 68 36 76 Z") + D("M50 68 L64 61 Q68 68 64 76 Z"), P.CORAL, shift=2)
    t.part(C(50, 68, 4.5), P.CORAL, shift=1.5)


def webfoot(x, y):
    """A frog's foot: a palm and three round toes."""
    return E(x, y, 7, 4.5) + C(x - 6, y + 2.5, 3) + C(x, y + 4, 3) + C(x + 6, y + 2.5, 3)


def frog(t):
    """A wide green frog: eyes on top, a big smile, bent legs and webbed feet."""
    g = P.GRASS
    t.part(E(16, 70, 15, 12, -25) + E(84, 70, 15, 12, 25), g, shift=3)
    for x in (12, 88):
        t.sewn(webfoot(x, 82), g, shift=1.5)
    t.part(E(50, 64, 30, 23), g, shift=3.5)
    t.patch(E(50, 70, 18, 14), P.CREAM)
    for x in (38, 62):
        t.sewn(webfoot(x, 82), g, shift=1.5)
    body = E(50, 40, 42, 22) + C(28, 22, 14) + C(72, 22, 14)
    t.sewn(body, g, shift=4)
    t.eye(28, 21, 6.5, white=True)
    t.eye(72, 21, 6.5, white=True)
    t.line("M26 44 Q50 58 74 44", t.sw * 0.9)
    t.cheeks(50, 44, 30, 4.5, P.PINK, 0.8)
    t.flat(C(45, 36, 1) + C(55, 36, 1), P.INK)


def unicorn(t):
    """A white unicorn sitting up: golden horn, rainbow mane and tail."""
    rainbow = (P.PINK, P.PURPLE, P.SKY, P.SUN)
    for d, col in zip(("M70 90 Q84 84 80 64", "M70 92 Q88 90 87 69",
                       "M70 94 Q90 97 92 78", "M70 97 Q86 103 93 90")[::-1], rainbow[::-1]):
        t.limb(d, 6.5, col)
    t.part(E(50, 84, 26, 21), P.WHITE, shift=3.5)
    for x in (38, 62):
        t.part(R(x - 8, 86, 16, 18, 7), P.WHITE)
        t.part(R(x - 8, 98, 16, 8, 4), P.PURPLE, light=0.25)
    t.part(D("M30 26 C24 16 26 8 30 4 C36 10 40 18 38 26 Z") + D("M70 26 C76 16 74 8 70 4 C64 10 60 18 62 26 Z"),
           P.WHITE, shift=2)
    t.flat(D("M31 22 C28 16 29 12 31 9 C34 13 35 18 34 22 Z") + D("M69 22 C72 16 71 12 69 9 C66 13 65 18 66 22 Z"),
           P.PINK, 0.8)
    t.part(D("M42 22 Q50 24 58 22 L51.5 1.5 Q50 0 48.5 1.5 Z"), P.GOLD, shift=1.8)
    t.line("M43.5 17 L56 14 M45.5 11 L54 9 M47.5 5.5 L52 4.5", t.sw * 0.45, P.GOLD_DARK)
    t.part(E(50, 40, 25, 22), P.WHITE, shift=4)
    # the mane: rainbow bands round one side of the head, each lock a little shorter
    for i, col in reversed(list(enumerate(rainbow))):
        r, a0, a1 = 25 + i * 5.6, -104 - i * 13, 126 - i * 9
        p = [(51 + r * math.cos(math.radians(a)), 41 + r * 0.95 * math.sin(math.radians(a)))
             for a in (a0, (a0 - 360 + a1) / 2 + 180, a1)]
        t.limb(f"M{fmt(p[0][0])} {fmt(p[0][1])} A{fmt(r)} {fmt(r * 0.95)} 0 0 0 {fmt(p[2][0])} {fmt(p[2][1])}",
               6.8, col)
    t.part(E(50, 55, 17, 11), BLUSH, shift=2, light=0)
    t.flat(E(42.5, 53, 1.3, 2, -20) + E(57.5, 53, 1.3, 2, 20), P.INK, 0.8)
    t.smile(50, 58.5, 8, 1.5, t.sw * 0.6)
    t.eye(42, 39, 4.8, lashes=2)
    t.eye(61, 39, 4.8, lashes=2)
    t.cheeks(50, 47, 18, 3, P.PINK, 0.8)


# toy number: canvas size, the toy, and where it sits: the middle of the drawing
# (toy units) and how much it is grown or shrunk so that it fills the canvas
# with an even margin all round.
TOYS = {
    1: (742, 631, turtle, (51.1, 46.5, 1.005)),
    2: (992, 770, crocodile, (50.3, 43.7, 0.980)),
    3: (760, 1093, penguin, (50.0, 73.0, 0.953)),
    4: (767, 839, chick, (50.0, 54.8, 0.987)),
    5: (896, 910, panda, (50.0, 52.5, 0.984)),
    6: (885, 897, lion, (52.0, 49.9, 0.914)),
    7: (969, 760, caterpillar, (50.3, 37.0, 0.987)),
    8: (951, 1275, owl, (50.0, 69.7, 0.978)),
    9: (880, 1301, bunny, (50.0, 74.6, 0.993)),
    10: (1222, 1112, octopus, (50.0, 44.5, 1.010)),
    11: (960, 1040, dog, (50.6, 58.2, 1.044)),
    12: (1053, 1141, monkey, (50.2, 59.0, 1.015)),
    13: (976, 864, dino, (49.5, 47.9, 0.970)),
    14: (864, 951, cat, (55.1, 55.2, 0.986)),
    15: (889, 903, pig, (51.9, 52.0, 0.994)),
    16: (643, 993, giraffe, (53.0, 75.7, 0.986)),
    17: (1110, 903, whale, (47.2, 39.6, 0.952)),
    18: (976, 1187, teddy, (50.0, 61.5, 0.989)),
    19: (1134, 1050, frog, (50.0, 48.5, 0.972)),
    20: (1004, 1089, unicorn, (51.0, 53.4, 0.974)),
}


def toy_svg(w, h, draw, place):
    t = Plush(w, h)
    draw(t)
    return t.svg(place)


def svgs():
    return {f"assets/images/toys/toy{n}.png": toy_svg(*toy) for n, toy in TOYS.items()}
