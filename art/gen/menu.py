"""Main menu and mode select pictures.

Everything here is drawn in code so the two screens share one hand: the same
chunky lettering, the same candy buttons, the same coins and sparkles.
svgs() returns { "<png path>": "<svg text>" } for art/build.py.
"""

import math

# The game's palette (art/lib/palette.py).
from lib.palette import *  # noqa: F401,F403
from lib.draw import fmt as f
from lib.letters import ADV, word_width
from lib.shapes import rect, circle, ellipse, path, mix

MONEY = MONEY_GREEN

FONT = "Leckerli One"



# ---- basic shapes (element text without paint) ----

def poly(pts):
    return '<polygon points="%s"/>' % " ".join("%s,%s" % (f(x), f(y)) for x, y in pts)


def paint(elem, **attrs):
    """Put paint attributes on a shape element."""
    a = " ".join('%s="%s"' % (k.replace("_", "-"), v) for k, v in attrs.items())
    return elem.replace("/>", " " + a + "/>", 1) if elem.endswith("/>") else elem


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def sparkle_d(cx, cy, r, thin=0.28):
    """A four-point twinkle."""
    t = r * thin
    return ("M%s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %s Q%s %s %s %sZ" % (
        f(cx), f(cy - r),
        f(cx + t), f(cy - t), f(cx + r), f(cy),
        f(cx + t), f(cy + t), f(cx), f(cy + r),
        f(cx - t), f(cy + t), f(cx - r), f(cy),
        f(cx - t), f(cy - t), f(cx), f(cy - r)))


def rounded_poly_d(pts, r):
    """Closed path through pts with corners rounded by radius r."""
    n = len(pts)
    out = []
    for i in range(n):
        p0 = pts[i - 1]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1)
        l2 = math.hypot(*v2)
        rr = min(r, l1 / 2, l2 / 2)
        a = (p1[0] + v1[0] / l1 * rr, p1[1] + v1[1] / l1 * rr)
        b = (p1[0] + v2[0] / l2 * rr, p1[1] + v2[1] / l2 * rr)
        out.append(("M" if i == 0 else "L") + "%s %s" % (f(a[0]), f(a[1])))
        out.append("Q%s %s %s %s" % (f(p1[0]), f(p1[1]), f(b[0]), f(b[1])))
    return "".join(out) + "Z"


class Doc:
    """One SVG picture being drawn: a body, shared defs, unique ids."""

    def __init__(self, w, h, key):
        self.w = w
        self.h = h
        self.key = key
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, p="d"):
        self.n += 1
        return "%s%s%d" % (self.key, p, self.n)

    def add(self, s):
        self.body.append(s)

    def define(self, elem):
        i = self.uid("s")
        self.defs.append(elem.replace(" ", ' id="%s" ' % i, 1))
        return i

    def shape(self, elem, fill, sw=0, hl=0.0, sh=0.0, k=0, stroke=INK,
              hl_op=0.35, sh_op=0.15, extra=""):
        """A filled shape with the house shading and ink outline.

        hl/sh are the highlight and shade rim widths as a fraction of k
        (pixels); the rim is the shape less a shifted copy of itself, so it
        follows any outline.
        """
        i = self.define(elem)
        out = ['<use href="#%s" fill="%s"%s/>' % (i, fill, extra)]
        if hl and k:
            m = self.uid("m")
            d = k * hl
            self.defs.append(
                '<mask id="%s" maskUnits="userSpaceOnUse" x="-4000" y="-4000" width="12000" height="12000">'
                '<use href="#%s" fill="#fff"/><use href="#%s" fill="#000" transform="translate(%s %s)"/></mask>'
                % (m, i, i, f(d), f(d)))
            out.append('<use href="#%s" fill="#fff" fill-opacity="%s" mask="url(#%s)"/>' % (i, f(hl_op), m))
        if sh and k:
            m = self.uid("m")
            d = k * sh
            self.defs.append(
                '<mask id="%s" maskUnits="userSpaceOnUse" x="-4000" y="-4000" width="12000" height="12000">'
                '<use href="#%s" fill="#fff"/><use href="#%s" fill="#000" transform="translate(%s %s)"/></mask>'
                % (m, i, i, f(-d), f(-d)))
            out.append('<use href="#%s" fill="%s" fill-opacity="%s" mask="url(#%s)"/>' % (i, INK, f(sh_op), m))
        if sw:
            out.append('<use href="#%s" fill="none" stroke="%s" stroke-width="%s" '
                       'stroke-linejoin="round" stroke-linecap="round"/>' % (i, stroke, f(sw)))
        self.add("".join(out))
        return i

    def clip(self, elem):
        c = self.uid("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (c, elem))
        return c

    def line(self, d, color=INK, sw=4, op=1.0, cap="round"):
        self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="%s" '
                 'stroke-linejoin="round"%s/>' % (d, color, f(sw), cap,
                                                  "" if op == 1 else ' stroke-opacity="%s"' % f(op)))

    def fill(self, elem, color, op=1.0):
        self.add(paint(elem, fill=color) if op == 1 else paint(elem, fill=color, fill_opacity=f(op)))

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>\n'
                % (self.w, self.h, self.w, self.h, "".join(self.defs), "".join(self.body)))


# ---- shared pieces ----

def sparkle(doc, cx, cy, r, color=WHITE, sw=None, op=1.0):
    sw = max(2, r * 0.16) if sw is None else sw
    el = path(sparkle_d(cx, cy, r))
    if op != 1.0:
        doc.add('<g opacity="%s">' % f(op))
    doc.shape(el, color, sw)
    if op != 1.0:
        doc.add('</g>')


COIN_TONES = {
    "gold": (GOLD, GOLD_DARK, "#FFE07A"),
    "copper": (COPPER, COPPER_DARK, "#E9A072"),
    "silver": (SILVER, SILVER_DARK, WHITE),
}


def coin(doc, cx, cy, r, kind="gold", tilt=1.0, rot=0.0, sw=None, mark="star"):
    """A shiny coin; tilt < 1 squashes it as if it were turning."""
    face, dark, light = COIN_TONES[kind]
    sw = max(3, r * 0.13) if sw is None else sw
    doc.add('<g transform="translate(%s %s) rotate(%s) scale(%s 1)">' % (f(cx), f(cy), f(rot), f(tilt)))
    # rim thickness shows as a darker crescent below
    doc.shape(circle(0, r * 0.1, r), dark, sw)
    doc.shape(circle(0, 0, r), face, sw, hl=0.12, sh=0.0, k=r, hl_op=0.45)
    doc.add(paint(circle(0, 0, r * 0.72), fill="none", stroke=dark, stroke_width=f(r * 0.09)))
    if mark == "star":
        doc.add(paint(poly(star_points(0, 0, r * 0.46, r * 0.2)), fill=dark,
                      stroke=dark, stroke_width=f(r * 0.06), stroke_linejoin="round"))
    elif mark == "cent":
        doc.add('<text x="0" y="%s" font-family="%s" font-size="%s" text-anchor="middle" fill="%s">&#162;</text>'
                % (f(r * 0.36), FONT, f(r * 1.05), dark))
    # glint
    doc.add(paint(path("M%s %s A%s %s 0 0 1 %s %s" % (f(-r * 0.55), f(-r * 0.2), f(r * 0.6), f(r * 0.6),
                                                  f(-r * 0.15), f(-r * 0.58))),
                  fill="none", stroke=WHITE, stroke_opacity="0.75", stroke_width=f(r * 0.12),
                  stroke_linecap="round"))
    doc.add('</g>')


def piggy(doc, cx, cy, s, sw, color=PINK, flip=False):
    """A little piggy bank, body about 2s wide, standing on its feet."""
    dark = mix(color, INK, 0.25)
    doc.add('<g transform="translate(%s %s) scale(%s 1)">' % (f(cx), f(cy), "-1" if flip else "1"))
    # legs
    for lx in (-0.55, -0.2, 0.3, 0.62):
        doc.shape(rect(s * lx - s * 0.14, s * 0.45, s * 0.28, s * 0.42, s * 0.1), dark, sw)
    # tail
    doc.line("M%s %s c%s %s %s %s %s %s c%s %s %s %s %s %s" % (
        f(-s * 0.95), f(-s * 0.05),
        f(-s * 0.25), f(-s * 0.1), f(-s * 0.3), f(-s * 0.4), f(-s * 0.1), f(-s * 0.38),
        f(s * 0.18), f(s * 0.02), f(s * 0.05), f(s * 0.25), f(-s * 0.12), f(s * 0.2)),
        INK, sw * 2.2)
    doc.line("M%s %s c%s %s %s %s %s %s c%s %s %s %s %s %s" % (
        f(-s * 0.95), f(-s * 0.05),
        f(-s * 0.25), f(-s * 0.1), f(-s * 0.3), f(-s * 0.4), f(-s * 0.1), f(-s * 0.38),
        f(s * 0.18), f(s * 0.02), f(s * 0.05), f(s * 0.25), f(-s * 0.12), f(s * 0.2)),
        color, sw * 0.9)
    # back ear
    doc.shape(path("M%s %s L%s %s L%s %sZ" % (f(s * 0.2), f(-s * 0.6), f(s * 0.28), f(-s * 1.02),
                                               f(s * 0.55), f(-s * 0.66))), dark, sw)
    # body
    doc.shape(ellipse(0, 0, s, s * 0.72), color, sw, hl=0.1, sh=0.1, k=s)
    # coin slot
    doc.add(paint(rect(-s * 0.3, -s * 0.6, s * 0.5, s * 0.12, s * 0.06), fill=INK))
    # snout
    doc.shape(ellipse(s * 0.98, s * 0.05, s * 0.2, s * 0.27), mix(color, WHITE, 0.25), sw)
    doc.fill(ellipse(s * 0.94, -s * 0.03, s * 0.045, s * 0.07), INK)
    doc.fill(ellipse(s * 1.05, s * 0.12, s * 0.045, s * 0.07), INK)
    # front ear
    doc.shape(path("M%s %s L%s %s L%s %sZ" % (f(s * 0.38), f(-s * 0.56), f(s * 0.5), f(-s * 1.0),
                                               f(s * 0.78), f(-s * 0.5))), color, sw)
    # eye and cheek
    doc.fill(ellipse(s * 0.62, -s * 0.22, s * 0.07, s * 0.1), INK)
    doc.fill(circle(s * 0.6, -s * 0.25, s * 0.025), WHITE)
    doc.fill(ellipse(s * 0.62, s * 0.12, s * 0.12, s * 0.07), CORAL, 0.45)
    # smile
    doc.line("M%s %s q%s %s %s %s" % (f(s * 0.52), f(s * 0.28), f(s * 0.1), f(s * 0.1), f(s * 0.22), f(0)),
             INK, sw * 0.8)
    doc.add('</g>')


def lettering(doc, text, cx, base, size, face=SUN, face_hi="#FFE98A", side=ORANGE, ow=None,
              depth=None, arc=0.0, wobble=0.0, tracking=0.0, shadow=True, tilt=0.0):
    """Chunky sticker lettering: ink outline, a coloured extrusion below,
    a two-tone face. arc > 0 bows the word upward in the middle (pixels)."""
    ow = size * 0.085 if ow is None else ow
    depth = size * 0.07 if depth is None else depth
    widths = [ADV.get(ch, 500) * size / 1000.0 + tracking for ch in text]
    total = sum(widths) - tracking
    x = cx - total / 2
    letters = []
    for i, (ch, w) in enumerate(zip(text, widths)):
        lc = x + (w - tracking) / 2
        u = (lc - cx) / (total / 2) if total else 0
        y = base + arc * u * u + (wobble if i % 2 else -wobble)
        ang = math.degrees(math.atan(2 * arc * u / (total / 2))) + tilt if total else 0
        letters.append((ch, lc, y, ang))
        x += w
    grad = doc.uid("g")
    # two flat tones split at the same height on every letter
    doc.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="0" y1="%s" x2="0" y2="%s">'
                    '<stop offset="0" stop-color="%s"/><stop offset="0.5" stop-color="%s"/>'
                    '<stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
                    '</linearGradient>' % (grad, f(-size * 0.75), f(size * 0.25), face_hi, face_hi, face, face))

    def t(ch, lx, ly, ang, dy, attrs):
        if ch == " ":
            return ""
        esc = {"'": "&#8217;", "&": "&amp;", "<": "&lt;"}.get(ch, ch)
        return ('<text x="0" y="%s" transform="translate(%s %s) rotate(%s)" %s>%s</text>'
                % (f(dy), f(lx), f(ly), f(ang), attrs, esc))

    common = 'font-family="%s" font-size="%s" text-anchor="middle"' % (FONT, f(size))
    steps = max(1, int(depth / 3))
    out = []
    if shadow:
        out.append('<g opacity="0.22">')
        for L in letters:
            out.append(t(*L, dy=depth + ow * 0.9,
                         attrs=common + ' fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"'
                         % (INK, INK, f(ow * 2))))
        out.append('</g>')
    # outline of the whole block: each step of the extrusion, stroked thick
    for s in range(steps + 1):
        dy = depth * s / steps
        for L in letters:
            out.append(t(*L, dy=dy, attrs=common + ' fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"'
                         % (INK, INK, f(ow * 2))))
    # extrusion
    for s in range(1, steps + 1):
        dy = depth * s / steps
        for L in letters:
            out.append(t(*L, dy=dy, attrs=common + ' fill="%s"' % side))
    # face with a thin ink edge against the extrusion
    for L in letters:
        out.append(t(*L, dy=0, attrs=common + ' fill="url(#%s)" stroke="%s" stroke-width="%s" '
                     'stroke-linejoin="round" paint-order="stroke"' % (grad, INK, f(ow * 0.55))))
    doc.add("".join(out))
    return letters


# ---- main menu: title ----

def menu_title():
    W, H = 1280, 660
    d = Doc(W, H, "mt")
    # a soft sunburst behind the word makes it feel like a sign
    # coins and sparkles behind
    coin(d, 170, 170, 62, "gold", tilt=0.8, rot=-18)
    coin(d, 1115, 150, 54, "copper", tilt=0.7, rot=20, mark="cent")
    coin(d, 1200, 590, 40, "silver", tilt=0.9, rot=12)
    coin(d, 85, 595, 40, "copper", tilt=0.75, rot=-25, mark="cent")
    sparkle(d, 300, 110, 34, WHITE, 6)
    sparkle(d, 980, 95, 28, SUN, 5)
    sparkle(d, 1230, 300, 24, WHITE, 5)
    sparkle(d, 55, 300, 26, SUN, 5)
    lettering(d, "Pennyworks", 640, 480, 214, arc=36, ow=19, depth=21, wobble=5, tracking=-3)
    # the piggy bank perches on the word, a coin on its way into the slot
    piggy(d, 560, 276, 92, 11)
    coin(d, 545, 120, 32, "gold", tilt=0.55, rot=0)
    d.line("M545 62 v-22 M515 72 l-12 -14 M575 72 l12 -14", INK, 6)
    sparkle(d, 1245, 430, 22, WHITE, 5)
    sparkle(d, 200, 625, 20, WHITE, 5)
    return d.svg()


# ---- main menu: buttons ----

def candy_pill(d, x, y, w, h, r, color, sw, lip):
    """A raised button body: darker lip below, shaded face, soft shadow."""
    dark = mix(color, INK, 0.3)
    d.fill(rect(x + sw, y + lip + sw * 1.2, w - 2 * sw, h, r), INK, 0.18)
    d.shape(rect(x, y + lip, w, h, r), dark, sw)
    d.shape(rect(x, y, w, h, r), color, sw, hl=0.08, sh=0.0, k=h, hl_op=0.35)
    # a gloss bar across the top
    d.fill(rect(x + r * 0.55, y + h * 0.09, w - r * 1.1, h * 0.16, h * 0.08), WHITE, 0.4)


def play_triangle(d, cx, cy, s, sw, color=WHITE):
    """A rounded play arrow, s = half height."""
    pts = [(cx - s * 0.75, cy - s), (cx + s * 0.95, cy), (cx - s * 0.75, cy + s)]
    d.shape(path(rounded_poly_d(pts, s * 0.28)), color, sw, sh=0.1, k=s * 2)


def button_play():
    W, H = 720, 380
    d = Doc(W, H, "bp")
    sw = 12
    candy_pill(d, 20, 24, 680, 300, 130, GRASS, sw, 30)
    # play arrow in a darker round badge
    d.shape(circle(160, 174, 94), LEAF, sw, sh=0.06, k=188)
    play_triangle(d, 168, 174, 56, sw)
    lettering(d, "Play!", 448, 222, 140, face=WHITE, face_hi=WHITE, side=mix(LEAF, INK, 0.2), ow=11,
              depth=10, shadow=False, tracking=-2)
    sparkle(d, 650, 70, 26, WHITE, 6)
    return d.svg()


def round_button(d, S, color, sw):
    """Round candy button filling an S x S picture."""
    c = S / 2
    r = S * 0.44
    lip = S * 0.04
    dark = mix(color, INK, 0.3)
    d.fill(circle(c + S * 0.01, c + lip + S * 0.025, r), INK, 0.18)
    d.shape(circle(c, c - S * 0.02 + lip, r), dark, sw)
    d.shape(circle(c, c - S * 0.02, r), color, sw, hl=0.06, sh=0.0, k=S, hl_op=0.35)
    d.add(paint(circle(c, c - S * 0.02, r * 0.84), fill="none", stroke=WHITE, stroke_opacity="0.35",
                stroke_width=f(S * 0.018)))
    return c, c - S * 0.02, r


def speaker(d, cx, cy, s, sw):
    """Speaker icon, s ~ half height."""
    body = [(cx - s * 0.95, cy - s * 0.38), (cx - s * 0.45, cy - s * 0.38), (cx + s * 0.12, cy - s * 0.9),
            (cx + s * 0.12, cy + s * 0.9), (cx - s * 0.45, cy + s * 0.38), (cx - s * 0.95, cy + s * 0.38)]
    d.shape(path(rounded_poly_d(body, s * 0.16)), WHITE, sw, sh=0.08, k=s * 2)


def waves(d, cx, cy, s, sw):
    for i, rr in enumerate((0.5, 0.95)):
        a = 0.85
        x0 = cx + s * 0.2
        dd = "M%s %s A%s %s 0 0 1 %s %s" % (f(x0 + s * rr * math.cos(a)), f(cy - s * rr * math.sin(a)),
                                          f(s * rr), f(s * rr), f(x0 + s * rr * math.cos(a)),
                                          f(cy + s * rr * math.sin(a)))
        d.line(dd, INK, sw + s * 0.22)
        d.line(dd, WHITE, s * 0.22)


def red_x(d, cx, cy, s, sw):
    dd = "M%s %s L%s %s M%s %s L%s %s" % (f(cx - s), f(cy - s), f(cx + s), f(cy + s),
                                          f(cx + s), f(cy - s), f(cx - s), f(cy + s))
    d.line(dd, INK, s * 0.62 + 2 * sw)
    d.line(dd, CORAL, s * 0.62)


def note(d, cx, cy, s, sw):
    """Two beamed quavers, s ~ half height."""
    h1 = (cx - s * 0.55, cy + s * 0.55)
    h2 = (cx + s * 0.55, cy + s * 0.35)
    beam = [(h1[0] + s * 0.22, cy - s * 0.75), (h2[0] + s * 0.22, cy - s * 0.95),
            (h2[0] + s * 0.22, cy - s * 0.55), (h1[0] + s * 0.22, cy - s * 0.35)]
    shapes = [path(rounded_poly_d(beam, s * 0.06)),
              rect(h1[0] + s * 0.1, cy - s * 0.7, s * 0.22, (h1[1] - cy) + s * 0.7, s * 0.05),
              rect(h2[0] + s * 0.1, cy - s * 0.9, s * 0.22, (h2[1] - cy) + s * 0.9, s * 0.05),
              ellipse(h1[0], h1[1], s * 0.34, s * 0.26), ellipse(h2[0], h2[1], s * 0.34, s * 0.26)]
    # ink first under everything so the note reads as one sticker
    for el in shapes:
        d.add(paint(el, fill=INK, stroke=INK, stroke_width=f(sw * 2), stroke_linejoin="round"))
    for el in shapes[:3]:
        d.add(paint(el, fill=WHITE))
    for (hx, hy) in (h1, h2):
        d.add('<g transform="rotate(-20 %s %s)">' % (f(hx), f(hy)))
        d.fill(ellipse(hx, hy, s * 0.34, s * 0.26), WHITE)
        d.add('</g>')


def toggle(kind, on):
    S = 220
    d = Doc(S, S, "t" + kind[0] + ("1" if on else "0"))
    sw = 7
    cx, cy, r = round_button(d, S, BLUE if kind == "sound" else PURPLE, sw)
    if kind == "sound":
        if on:
            speaker(d, cx - 19, cy, 52, sw)
            waves(d, cx - 13, cy, 56, sw)
        else:
            speaker(d, cx - 24, cy, 52, sw)
            red_x(d, cx + 44, cy, 22, sw)
    else:
        if on:
            note(d, cx - 2, cy + 4, 52, sw)
        else:
            note(d, cx - 22, cy - 2, 44, sw)
            red_x(d, cx + 44, cy + 30, 20, sw)
    return d.svg()


def ribbon(d, cx, cy, w, h, color, sw, text, size):
    """A banner with folded tails carrying a label."""
    dark = mix(color, INK, 0.35)
    tail = h * 0.7
    for side in (-1, 1):
        x0 = cx + side * (w / 2 - tail * 0.2)
        x1 = cx + side * (w / 2 + tail * 0.9)
        pts = [(x0, cy - h * 0.3), (x1, cy - h * 0.3), (x1 - side * tail * 0.45, cy + h * 0.2),
               (x1, cy + h * 0.7), (x0, cy + h * 0.7)]
        d.shape(path(rounded_poly_d(pts, 4)), dark, sw)
    d.shape(rect(cx - w / 2, cy - h / 2, w, h, h * 0.22), color, sw, hl=0.1, k=h)
    lettering(d, text, cx, cy + size * 0.3, size, face=WHITE, face_hi=WHITE, side=dark, ow=sw * 0.9,
              depth=size * 0.05, shadow=False, tracking=-1)


def picture_frame(d, cx, cy, w, h, sw, rot, frame=WOOD, scene=True):
    d.add('<g transform="rotate(%s %s %s)">' % (f(rot), f(cx), f(cy)))
    d.shape(rect(cx - w / 2, cy - h / 2, w, h, w * 0.07), frame, sw, hl=0.06, sh=0.06, k=w)
    iw, ih = w * 0.7, h * 0.66
    ix, iy = cx - iw / 2, cy - ih / 2
    c = d.clip(rect(ix, iy, iw, ih, 4))
    d.add('<g clip-path="url(#%s)">' % c)
    d.fill(rect(ix, iy, iw, ih), SKY)
    if scene:
        d.fill(circle(ix + iw * 0.74, iy + ih * 0.3, ih * 0.16), SUN)
        d.fill(ellipse(ix + iw * 0.25, iy + ih * 1.05, iw * 0.55, ih * 0.45), GRASS)
        d.fill(ellipse(ix + iw * 0.85, iy + ih * 1.1, iw * 0.5, ih * 0.4), LEAF)
    d.add('</g>')
    d.add(paint(rect(ix, iy, iw, ih, 4), fill="none", stroke=INK, stroke_width=f(sw * 0.8)))
    d.add('</g>')


def button_gallery():
    S = 400
    d = Doc(S, S, "bg")
    sw = 11
    cx, cy, r = round_button(d, S, PURPLE, sw)
    picture_frame(d, cx - 34, cy - 44, 170, 140, sw, -12, frame=PINK)
    picture_frame(d, cx + 26, cy - 6, 190, 156, sw, 7)
    sparkle(d, cx + 118, cy - 100, 20, SUN, 5)
    ribbon(d, cx, cy + 104, 250, 70, ORANGE, sw * 0.9, "Gallery", 52)
    return d.svg()


def game_tile(d, x, y, s, color, sw, rot, icon):
    cx, cy = x + s / 2, y + s / 2
    d.add('<g transform="rotate(%s %s %s)">' % (f(rot), f(cx), f(cy)))
    d.shape(rect(x, y, s, s, s * 0.2), color, sw, hl=0.08, sh=0.08, k=s)
    if icon == "star":
        d.shape(path(rounded_poly_d(star_points(cx, cy, s * 0.33, s * 0.15), 3)), WHITE, sw * 0.7)
    elif icon == "heart":
        hs = s * 0.3
        d.shape(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %sZ" % (
            f(cx), f(cy + hs), f(cx - hs * 1.6), f(cy - hs * 0.2), f(cx - hs * 0.6), f(cy - hs * 1.3), f(cx), f(cy - hs * 0.4),
            f(cx + hs * 0.6), f(cy - hs * 1.3), f(cx + hs * 1.6), f(cy - hs * 0.2), f(cx), f(cy + hs))), WHITE, sw * 0.7)
    elif icon == "ball":
        d.shape(circle(cx, cy, s * 0.26), WHITE, sw * 0.7)
        d.fill(circle(cx - s * 0.07, cy - s * 0.07, s * 0.08), CORAL)
    elif icon == "play":
        play_triangle(d, cx, cy, s * 0.26, sw * 0.7)
    d.add('</g>')


def button_moregames():
    S = 400
    d = Doc(S, S, "bm")
    sw = 11
    cx, cy, r = round_button(d, S, ORANGE, sw)
    # a little grid of game tiles, like a shelf of apps
    game_tile(d, cx - 96, cy - 150, 88, CORAL, sw * 0.8, -6, "star")
    game_tile(d, cx + 8, cy - 150, 88, SKY, sw * 0.8, 5, "heart")
    game_tile(d, cx - 96, cy - 50, 88, GRASS, sw * 0.8, 4, "ball")
    game_tile(d, cx + 8, cy - 50, 88, SUN, sw * 0.8, -5, "play")
    sparkle(d, cx + 126, cy - 118, 20, WHITE, 5)
    ribbon(d, cx, cy + 92, 292, 74, PURPLE, sw * 0.9, "More Games", 48)
    return d.svg()


# ---- main menu: background ----

def union(d, elems, fill, sw, stroke=INK):
    """Several shapes outlined as one: all strokes first, then all fills."""
    d.add("".join(paint(e, fill=stroke, stroke=stroke, stroke_width=f(sw * 2), stroke_linejoin="round")
                  for e in elems))
    d.add("".join(paint(e, fill=fill) for e in elems))


def cloud(d, cx, cy, s, sw, stroke):
    parts = [ellipse(cx, cy, s * 1.0, s * 0.42), circle(cx - s * 0.45, cy - s * 0.12, s * 0.38),
             circle(cx + s * 0.05, cy - s * 0.3, s * 0.5), circle(cx + s * 0.55, cy - s * 0.08, s * 0.34)]
    union(d, parts, WHITE, sw, stroke)
    d.fill(ellipse(cx + s * 0.1, cy + s * 0.22, s * 0.8, s * 0.12), SKY, 0.25)


def round_tree(d, cx, base, s, sw, stroke, leaf=GRASS):
    d.shape(rect(cx - s * 0.12, base - s * 0.9, s * 0.24, s * 0.9, s * 0.08), WOOD, sw, stroke=stroke)
    union(d, [circle(cx, base - s * 1.25, s * 0.6), circle(cx - s * 0.38, base - s * 0.95, s * 0.4),
              circle(cx + s * 0.4, base - s * 0.98, s * 0.42)], leaf, sw, stroke)
    d.fill(circle(cx - s * 0.2, base - s * 1.45, s * 0.2), WHITE, 0.3)


def house(d, x, base, w, h, wall, roof, sw, stroke, door=None):
    d.shape(rect(x, base - h, w, h), wall, sw, sh=0.1, k=w * 0.6, stroke=stroke)
    d.shape(path(rounded_poly_d([(x - w * 0.1, base - h), (x + w / 2, base - h - w * 0.5),
                                 (x + w * 1.1, base - h)], 4)), roof, sw, stroke=stroke)
    wy = base - h * 0.72
    for wx in (x + w * 0.18, x + w * 0.58):
        d.shape(rect(wx, wy, w * 0.24, h * 0.26, 3), mix(SKY, WHITE, 0.4), sw * 0.8, stroke=stroke)
    if door:
        d.shape(rect(x + w * 0.38, base - h * 0.36, w * 0.24, h * 0.36, 3), door, sw * 0.8, stroke=stroke)


def shop(d, x, base, w, h, wall, awning, sw, stroke):
    d.shape(rect(x, base - h, w, h), wall, sw, sh=0.1, k=w * 0.6, stroke=stroke)
    # shop window and door
    d.shape(rect(x + w * 0.1, base - h * 0.5, w * 0.5, h * 0.38, 3), mix(SKY, WHITE, 0.4), sw * 0.8, stroke=stroke)
    d.shape(rect(x + w * 0.68, base - h * 0.55, w * 0.22, h * 0.55, 3), WOOD, sw * 0.8, stroke=stroke)
    # striped awning with scallops
    ay = base - h * 0.72
    n = 5
    sx = w * 1.08 / n
    x0 = x - w * 0.04
    for i in range(n):
        col = awning if i % 2 == 0 else WHITE
        d.shape(path("M%s %s h%s v%s a%s %s 0 0 1 %s 0Z" % (f(x0 + i * sx), f(ay - h * 0.14), f(sx),
                                                          f(h * 0.14), f(sx / 2), f(sx / 2), f(-sx))),
                col, sw * 0.8, stroke=stroke)
    d.shape(rect(x - w * 0.04, base - h - h * 0.06, w * 1.08, h * 0.1, 3), mix(wall, INK, 0.15), sw * 0.8,
            stroke=stroke)


def bank(d, x, base, w, sw, stroke):
    """A little bank with columns, a pediment and a coin in it."""
    stone = CREAM
    h = w * 0.55
    # steps
    d.shape(rect(x - w * 0.06, base - w * 0.08, w * 1.12, w * 0.08, 2), mix(STEEL, WHITE, 0.4), sw, stroke=stroke)
    d.shape(rect(x, base - w * 0.08 - h, w, h), stone, sw, sh=0.08, k=w * 0.5, stroke=stroke)
    # columns
    n = 4
    cw = w * 0.11
    for i in range(n):
        cx = x + w * 0.12 + i * (w * 0.76 - cw) / (n - 1)
        d.shape(rect(cx, base - w * 0.08 - h * 0.86, cw, h * 0.86), WHITE, sw * 0.8, sh=0.2, k=cw, stroke=stroke)
    d.shape(rect(x + w * 0.41, base - w * 0.08 - h * 0.5, w * 0.18, h * 0.5, 2), WOOD_DARK, sw * 0.8,
            stroke=stroke)
    # band with the name
    top = base - w * 0.08 - h
    d.shape(rect(x - w * 0.04, top - w * 0.16, w * 1.08, w * 0.16, 2), stone, sw, stroke=stroke)
    d.add('<text x="%s" y="%s" font-family="Liberation Sans" font-weight="bold" font-size="%s" '
          'text-anchor="middle" fill="%s" letter-spacing="%s">BANK</text>'
          % (f(x + w / 2), f(top - w * 0.035), f(w * 0.13), NAVY, f(w * 0.015)))
    # pediment
    pt = top - w * 0.16
    d.shape(path(rounded_poly_d([(x - w * 0.08, pt), (x + w / 2, pt - w * 0.3), (x + w * 1.08, pt)], 5)),
            stone, sw, sh=0.08, k=w * 0.3, stroke=stroke)
    coin(d, x + w / 2, pt - w * 0.11, w * 0.075, "gold", sw=sw * 0.8)
    # flag on top
    d.line("M%s %s v%s" % (f(x + w / 2), f(pt - w * 0.3), f(-w * 0.2)), stroke, sw * 0.8)
    d.shape(path("M%s %s l%s %s l%s %sZ" % (f(x + w / 2), f(pt - w * 0.5), f(w * 0.16), f(w * 0.05),
                                             f(-w * 0.16), f(w * 0.05))), CORAL, sw * 0.7, stroke=stroke)


def phone_booth(d, cx, base, w, sw, stroke):
    """A red-roofed phone box with glass panes and the phone inside."""
    h = w * 2.1
    x = cx - w / 2
    body = BLUE
    # roof
    d.shape(rect(x - w * 0.06, base - h - w * 0.1, w * 1.12, w * 0.16, w * 0.06), NAVY, sw, stroke=stroke)
    d.shape(rect(x, base - h, w, h, w * 0.04), body, sw, sh=0.06, k=w, stroke=stroke)
    # sign
    d.shape(rect(x + w * 0.12, base - h + w * 0.08, w * 0.76, w * 0.2, w * 0.05), WHITE, sw * 0.7, stroke=stroke)
    d.add('<text x="%s" y="%s" font-family="Liberation Sans" font-weight="bold" font-size="%s" '
          'text-anchor="middle" fill="%s">PHONE</text>'
          % (f(cx), f(base - h + w * 0.24), f(w * 0.15), NAVY))
    # glass with the phone inside
    gx, gy, gw, gh = x + w * 0.12, base - h + w * 0.38, w * 0.76, h - w * 0.62
    d.shape(rect(gx, gy, gw, gh, w * 0.04), mix(SKY, WHITE, 0.45), sw * 0.7, stroke=stroke)
    d.shape(rect(cx - w * 0.16, gy + gh * 0.14, w * 0.32, w * 0.42, w * 0.05), STEEL, sw * 0.6, stroke=stroke)
    d.shape(rect(cx - w * 0.24, gy + gh * 0.1, w * 0.12, w * 0.34, w * 0.05), INK, 0, stroke=stroke)
    for r_ in range(3):
        for c_ in range(2):
            d.fill(circle(cx - w * 0.02 + c_ * w * 0.1, gy + gh * 0.14 + w * 0.1 + r_ * w * 0.1, w * 0.03), WHITE)
    # window bars
    d.line("M%s %s v%s M%s %s h%s M%s %s h%s" % (f(cx), f(gy), f(gh), f(gx), f(gy + gh * 0.5), f(gw),
                                                f(gx), f(gy + gh * 0.75), f(gw)), body, sw * 0.9)
    d.line("M%s %s l%s %s M%s %s l%s %s" % (f(gx + gw * 0.6), f(gy + gh * 0.55), f(gw * 0.25), f(-gh * 0.12),
                                           f(gx + gw * 0.1), f(gy + gh * 0.85), f(gw * 0.2), f(-gh * 0.08)),
           WHITE, sw * 0.9, 0.7)
    d.add(paint(rect(gx, gy, gw, gh, w * 0.04), fill="none", stroke=stroke, stroke_width=f(sw * 0.7)))


def flower(d, cx, cy, s, petal, sw, stroke):
    d.line("M%s %s v%s" % (f(cx), f(cy), f(s * 2)), LEAF, s * 0.35)
    union(d, [circle(cx + s * 0.55 * math.cos(a), cy + s * 0.55 * math.sin(a), s * 0.45)
              for a in [i * math.pi * 2 / 5 - math.pi / 2 for i in range(5)]], petal, sw, stroke)
    d.fill(circle(cx, cy, s * 0.35), SUN)


def menu_bg():
    W, H = 768, 1136
    d = Doc(W, H, "mb")
    far = mix(INK, SKY, 0.45)      # softer ink for things far away
    mid = mix(INK, GRASS, 0.3)
    sw = 4
    # sky: flat, lighter toward the hills; the top stays plain for the banner
    sky = d.uid("g")
    d.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                  '<stop offset="0.3" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                  % (sky, SKY, mix(SKY, WHITE, 0.45)))
    d.fill(rect(0, 0, W, H), SKY)
    d.add(paint(rect(0, 0, W, 600), fill="url(#%s)" % sky))
    # sun peeking in at the corner
    sx, sy = 728, 168
    for i in range(12):
        a = i * math.pi / 6 + 0.2
        d.add('<path d="M%s %s L%s %s" stroke="%s" stroke-width="13" stroke-linecap="round" opacity="0.8"/>'
              % (f(sx + 76 * math.cos(a)), f(sy + 76 * math.sin(a)), f(sx + 100 * math.cos(a)),
                 f(sy + 100 * math.sin(a)), SUN))
    d.shape(circle(sx, sy, 58), SUN, sw, hl=0.1, k=58, stroke=mix(INK, SUN, 0.35))
    cloud(d, 58, 165, 48, 3.5, mix(INK, SKY, 0.55))
    cloud(d, 95, 448, 46, 3.5, mix(INK, SKY, 0.55))
    cloud(d, 470, 400, 44, 3.5, mix(INK, SKY, 0.55))
    # far hills
    d.shape(path("M0 520 Q120 440 250 500 T520 480 T768 470 V700 H0Z"), mix(GRASS, WHITE, 0.5), 3.5,
            stroke=far)
    d.shape(path("M0 560 Q90 510 200 540 T430 530 T640 520 T768 530 V700 H0Z"), mix(GRASS, WHITE, 0.32), 3.5,
            stroke=far)
    for tx, ty, ts in ((300, 520, 18), (330, 524, 14), (470, 512, 16), (560, 520, 15)):
        round_tree(d, tx, ty, ts, 3, far, mix(LEAF, WHITE, 0.3))
    # the little town on the far street
    base = 572
    house(d, 8, base, 62, 64, PINK, CORAL, 3.5, far)
    shop(d, 80, base, 92, 86, mix(SUN, WHITE, 0.35), CORAL, 3.5, far)
    round_tree(d, 192, base, 24, 3.5, far)
    house(d, 214, base, 58, 70, mix(SKY, WHITE, 0.3), NAVY, 3.5, far)
    house(d, 300, base, 70, 62, mix(PURPLE, WHITE, 0.55), PURPLE, 3.5, far, door=WOOD)
    shop(d, 390, base, 100, 80, mix(MONEY, WHITE, 0.4), BLUE, 3.5, far)
    house(d, 510, base, 60, 66, mix(ORANGE, WHITE, 0.5), COPPER, 3.5, far, door=WOOD)
    bank(d, 630, base, 118, 3.5, far)
    # pavement and road
    d.shape(rect(-10, base, W + 20, 14), CREAM, 3.5, stroke=far)
    d.shape(rect(-10, base + 14, W + 20, 36), mix(STEEL, WHITE, 0.25), 3.5, stroke=far)
    for x in range(20, W, 70):
        d.fill(rect(x, base + 29, 34, 6, 3), WHITE, 0.8)
    # the park
    d.shape(path("M-10 %d H778 V1146 H-10Z" % (base + 50)), GRASS, sw, stroke=mid)
    d.fill(path("M-10 760 Q200 700 420 760 T778 740 V1146 H-10Z"), mix(GRASS, LEAF, 0.18))
    # a winding path from the street to the front
    d.shape(path("M560 622 C520 700 690 760 600 850 S380 930 420 1000 L560 1000 C520 930 760 880 730 830 "
                 "S600 700 620 622Z"), mix(CREAM, SUN, 0.15), 3.5, stroke=mid)
    for tx, ty, ts in ((40, 700, 40), (740, 690, 34)):
        round_tree(d, tx, ty, ts, sw, mid)
    # coins lost in the grass, with twinkles
    coin(d, 130, 900, 18, "gold", tilt=0.7, rot=-10, sw=3.5)
    coin(d, 270, 960, 14, "copper", tilt=0.6, rot=15, sw=3, mark="cent")
    coin(d, 520, 925, 15, "silver", tilt=0.65, rot=8, sw=3)
    for sx, sy, sr in ((160, 880, 10), (290, 945, 8), (545, 905, 9), (30, 330, 9), (740, 520, 10),
                       (260, 300, 8), (400, 110, 7), (700, 60, 8)):
        sparkle(d, sx, sy, sr, WHITE, 2.5)
    for fx, fy, fc in ((60, 960, PINK), (350, 905, SUN), (470, 975, CORAL), (210, 1000, PURPLE)):
        flower(d, fx, fy, 9, fc, 2.5, mid)
    # hedge and the front pavement
    union(d, [circle(x, 1012 + (x % 3) * 4, 34) for x in range(-10, W + 40, 52)], LEAF, sw, mid)
    for x in range(16, W, 52):
        d.fill(circle(x, 1000, 8), WHITE, 0.25)
    d.shape(rect(-10, 1030, W + 20, 120), mix(CREAM, STEEL, 0.12), sw, stroke=mid)
    for x in range(0, W + 1, 96):
        d.line("M%d 1034 L%d 1146" % (x, x - 20), mix(CREAM, INK, 0.2), 3)
    d.line("M-10 1086 H778", mix(CREAM, INK, 0.2), 3)
    # a phone box on the corner
    phone_booth(d, 690, 1100, 96, 5, INK)
    return d.svg()


# ---- mode select: tiles ----

def mode_tile(d, color, label, band):
    """The rounded tile every mode button sits on; returns a finisher for the label."""
    dark = mix(color, INK, 0.28)
    sw = 16
    x, y, w, h, r = 22, 14, 596, 580, 92
    d.fill(rect(x + 8, y + 30, w - 6, h, r), INK, 0.2)
    d.shape(rect(x, y + 22, w, h, r), dark, sw)
    face = rect(x, y, w, h, r)
    d.shape(face, color, 0)
    c = d.clip(face)
    # soft rays behind the machine make the tile feel like a stage
    rays = []
    for i in range(16):
        a0 = i * math.pi / 8
        a1 = a0 + math.pi / 16
        rays.append("M320 300 L%s %s L%s %sZ" % (f(320 + 700 * math.cos(a0)), f(300 + 700 * math.sin(a0)),
                                               f(320 + 700 * math.cos(a1)), f(300 + 700 * math.sin(a1))))
    d.add('<g clip-path="url(#%s)"><path d="%s" fill="#fff" fill-opacity="0.13"/>' % (c, "".join(rays)))
    d.fill(ellipse(320, 488, 230, 40), INK, 0.16)
    d.add('</g>')
    i = d.define(face)
    m = d.uid("m")
    d.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="-100" y="-100" width="900" height="900">'
                  '<use href="#%s" fill="#fff"/><use href="#%s" fill="#000" transform="translate(14 14)"/></mask>'
                  % (m, i, i))
    d.add('<use href="#%s" fill="#fff" fill-opacity="0.35" mask="url(#%s)"/>' % (i, m))
    d.add('<use href="#%s" fill="none" stroke="%s" stroke-width="%s"/>' % (i, INK, sw))

    def finish():
        ribbon(d, 320, 556, 20 + word_width(label, 62), 84, band, 11, label, 62)
    return finish


def banknote(d, cx, cy, w, h, rot, sw):
    d.add('<g transform="rotate(%s %s %s)">' % (f(rot), f(cx), f(cy)))
    d.shape(rect(cx - w / 2, cy - h / 2, w, h, h * 0.08), MONEY, sw, hl=0.08, sh=0.06, k=w)
    d.add(paint(rect(cx - w / 2 + h * 0.12, cy - h / 2 + h * 0.12, w - h * 0.24, h * 0.76, h * 0.05),
                fill="none", stroke=MONEY_DARK, stroke_width=f(sw * 0.5)))
    d.shape(ellipse(cx, cy, h * 0.28, h * 0.3), mix(MONEY, WHITE, 0.45), sw * 0.5, stroke=MONEY_DARK)
    d.add('<text x="%s" y="%s" font-family="Liberation Sans" font-weight="bold" font-size="%s" '
          'text-anchor="middle" fill="%s">$</text>' % (f(cx), f(cy + h * 0.15), f(h * 0.42), MONEY_DARK))
    for sx in (-1, 1):
        d.fill(circle(cx + sx * w * 0.33, cy, h * 0.1), MONEY_DARK)
    d.add('</g>')


def mode_atm():
    d = Doc(640, 640, "ma")
    finish = mode_tile(d, BLUE, "Bank", NAVY)
    sw = 11
    # the bank wall
    wall = rect(96, 112, 448, 390, 26)
    d.shape(wall, CREAM, sw, sh=0.05, k=448)
    c = d.clip(wall)
    d.add('<g clip-path="url(#%s)">' % c)
    for row in range(9):
        yy = 112 + row * 46
        d.line("M90 %d H550" % yy, mix(CREAM, INK, 0.16), 4)
        off = 0 if row % 2 else 56
        for xx in range(96 + off, 550, 112):
            d.line("M%d %d v46" % (xx, yy), mix(CREAM, INK, 0.16), 4)
    d.add('</g>')
    d.add(paint(wall, fill="none", stroke=INK, stroke_width=f(sw)))
    # BANK sign over the machine
    d.shape(rect(176, 46, 288, 92, 22), NAVY, sw, hl=0.1, k=92)
    coin(d, 224, 92, 26, "gold", sw=6)
    d.add('<text x="346" y="113" font-family="Liberation Sans" font-weight="bold" font-size="54" '
          'text-anchor="middle" fill="#FFFFFF" letter-spacing="1">BANK</text>')
    # the cash machine set into the wall
    d.shape(rect(150, 160, 340, 320, 30), STEEL_DARK, sw)
    d.shape(rect(172, 178, 296, 284, 20), SILVER, sw, hl=0.05, sh=0.05, k=296)
    # screen with a friendly coin on it
    d.shape(rect(200, 196, 240, 112, 14), NAVY, sw)
    d.shape(rect(214, 208, 212, 88, 8), SKY, sw * 0.6)
    d.fill(path("M230 216 l40 0 l-26 72 l-40 0Z"), WHITE, 0.35)
    coin(d, 320, 252, 30, "gold", sw=6)
    # keypad and side keys
    for r_ in range(3):
        for c_ in range(3):
            d.shape(rect(204 + c_ * 44, 324 + r_ * 36, 36, 28, 8), WHITE, 6, sh=0.2, k=28)
    for i, col in enumerate((GRASS, SUN, CORAL)):
        d.shape(rect(354, 324 + i * 36, 56, 28, 8), col, 6, sh=0.2, k=28)
    # card slot
    d.shape(rect(420, 330, 26, 80, 8), STEEL_DARK, 6)
    d.fill(rect(429, 338, 8, 64, 4), INK)
    # note slot with money coming out
    d.shape(rect(216, 428, 208, 22, 10), INK, 0)
    banknote(d, 320, 470, 168, 80, -3, 9)
    d.fill(rect(216, 428, 208, 14, 7), INK)
    sparkle(d, 450, 440, 18, WHITE, 5)
    sparkle(d, 180, 470, 14, SUN, 4)
    finish()
    return d.svg()


def plush(d, kind, cx, cy, s, sw):
    """Round plush toys for the claw machine."""
    if kind == "bear":
        for ex in (-0.62, 0.62):
            d.shape(circle(cx + ex * s, cy - s * 0.65, s * 0.34), WOOD, sw)
            d.fill(circle(cx + ex * s, cy - s * 0.65, s * 0.16), mix(WOOD, PINK, 0.5))
        d.shape(circle(cx, cy, s), WOOD, sw, hl=0.1, sh=0.1, k=s)
        d.shape(ellipse(cx, cy + s * 0.32, s * 0.42, s * 0.3), mix(WOOD, CREAM, 0.6), sw * 0.7)
        d.fill(ellipse(cx, cy + s * 0.2, s * 0.14, s * 0.1), INK)
        col = WOOD
    elif kind == "bunny":
        for ex, rot in ((-0.35, -12), (0.35, 12)):
            d.add('<g transform="rotate(%s %s %s)">' % (rot, f(cx + ex * s), f(cy - s * 0.8)))
            d.shape(ellipse(cx + ex * s, cy - s * 1.15, s * 0.24, s * 0.6), WHITE, sw)
            d.fill(ellipse(cx + ex * s, cy - s * 1.1, s * 0.11, s * 0.42), PINK)
            d.add('</g>')
        d.shape(circle(cx, cy, s), WHITE, sw, sh=0.12, k=s)
        d.fill(ellipse(cx, cy + s * 0.2, s * 0.1, s * 0.08), PINK)
        col = WHITE
    elif kind == "chick":
        d.shape(circle(cx, cy, s), SUN, sw, hl=0.1, sh=0.1, k=s)
        d.shape(path("M%s %s l%s %s l%s %sZ" % (f(cx - s * 0.22), f(cy + s * 0.1), f(s * 0.22), f(s * 0.24),
                                                 f(s * 0.22), f(-s * 0.24))), ORANGE, sw * 0.6)
        d.line("M%s %s q%s %s %s %s" % (f(cx), f(cy - s), f(-s * 0.1), f(-s * 0.3), f(s * 0.15), f(-s * 0.35)),
               INK, sw)
        col = SUN
    elif kind == "frog":
        for ex in (-0.5, 0.5):
            d.shape(circle(cx + ex * s, cy - s * 0.72, s * 0.34), GRASS, sw)
            d.fill(circle(cx + ex * s, cy - s * 0.72, s * 0.16), WHITE)
            d.fill(circle(cx + ex * s, cy - s * 0.7, s * 0.09), INK)
        d.shape(ellipse(cx, cy, s * 1.05, s * 0.88), GRASS, sw, hl=0.1, sh=0.1, k=s)
        d.line("M%s %s q%s %s %s %s" % (f(cx - s * 0.45), f(cy + s * 0.12), f(s * 0.45), f(s * 0.4),
                                        f(s * 0.9), f(0)), INK, sw * 0.8)
        d.fill(ellipse(cx - s * 0.62, cy + s * 0.02, s * 0.14, s * 0.09), PINK, 0.8)
        d.fill(ellipse(cx + s * 0.62, cy + s * 0.02, s * 0.14, s * 0.09), PINK, 0.8)
        return
    elif kind == "cat":
        for ex in (-1, 1):
            d.shape(path(rounded_poly_d([(cx + ex * s * 0.85, cy - s * 0.2), (cx + ex * s * 0.75, cy - s * 1.05),
                                         (cx + ex * s * 0.2, cy - s * 0.75)], s * 0.12)), ORANGE, sw)
            d.fill(path("M%s %s L%s %s L%s %sZ" % (f(cx + ex * s * 0.7), f(cy - s * 0.45), f(cx + ex * s * 0.7),
                                                    f(cy - s * 0.85), f(cx + ex * s * 0.4), f(cy - s * 0.65))), PINK)
        d.shape(circle(cx, cy, s), ORANGE, sw, hl=0.1, sh=0.1, k=s)
        d.fill(path("M%s %s l%s %s l%s %sZ" % (f(cx - s * 0.1), f(cy + s * 0.12), f(s * 0.2), f(0),
                                                f(-s * 0.1), f(s * 0.12))), PINK)
        for ex in (-1, 1):
            d.line("M%s %s l%s %s" % (f(cx + ex * s * 0.35), f(cy + s * 0.3), f(ex * s * 0.45), f(-s * 0.06)),
                   INK, sw * 0.45)
        col = ORANGE
    # eyes and cheeks shared by the faces
    for ex in (-0.34, 0.34):
        d.fill(ellipse(cx + ex * s, cy - s * 0.14, s * 0.1, s * 0.13), INK)
        d.fill(circle(cx + ex * s - s * 0.03, cy - s * 0.19, s * 0.035), WHITE)
        d.fill(ellipse(cx + ex * s * 1.6, cy + s * 0.15, s * 0.13, s * 0.08), CORAL, 0.45)


def claw(d, cx, top, s, sw, open_=0.6):
    """Cable, hub and three golden prongs."""
    d.line("M%s %s V%s" % (f(cx), f(top), f(top + s * 1.2)), INK, sw * 2.2)
    d.line("M%s %s V%s" % (f(cx), f(top), f(top + s * 1.2)), STEEL, sw * 0.9)
    hy = top + s * 1.35
    for side in (-1, 1):
        d.line("M%s %s q%s %s %s %s q%s %s %s %s" % (
            f(cx + side * s * 0.2), f(hy), f(side * s * (0.5 + open_ * 0.4)), f(s * 0.15),
            f(side * s * (0.55 + open_ * 0.4)), f(s * 0.7), f(0), f(s * 0.25), f(-side * s * 0.3), f(s * 0.35)),
            INK, sw * 3.2)
        d.line("M%s %s q%s %s %s %s q%s %s %s %s" % (
            f(cx + side * s * 0.2), f(hy), f(side * s * (0.5 + open_ * 0.4)), f(s * 0.15),
            f(side * s * (0.55 + open_ * 0.4)), f(s * 0.7), f(0), f(s * 0.25), f(-side * s * 0.3), f(s * 0.35)),
            GOLD, sw * 1.3)
    d.line("M%s %s v%s" % (f(cx), f(hy), f(s * 0.75)), INK, sw * 3.2)
    d.line("M%s %s v%s" % (f(cx), f(hy), f(s * 0.75)), GOLD, sw * 1.3)
    d.shape(rect(cx - s * 0.42, hy - s * 0.3, s * 0.84, s * 0.46, s * 0.16), STEEL, sw, hl=0.12, k=s * 0.5)


def mode_claw():
    d = Doc(640, 640, "mc")
    finish = mode_tile(d, PINK, "Claw Crane", PURPLE)
    sw = 11
    # cabinet body
    d.shape(rect(140, 60, 360, 440, 34), PURPLE, sw, hl=0.04, sh=0.04, k=360)
    # lit header with bulbs and a star
    d.shape(rect(124, 36, 392, 92, 30), SUN, sw, hl=0.1, sh=0.1, k=92)
    for i in range(8):
        d.shape(circle(158 + i * 46, 54, 8), WHITE if i % 2 else CORAL, 4)
    d.shape(path(rounded_poly_d(star_points(320, 96, 34, 15), 4)), CORAL, 7)
    d.shape(path(rounded_poly_d(star_points(222, 98, 20, 9), 3)), PINK, 6)
    d.shape(path(rounded_poly_d(star_points(418, 98, 20, 9), 3)), PINK, 6)
    # glass box with toys
    gx, gy, gw, gh = 166, 140, 308, 240
    glass = rect(gx, gy, gw, gh, 16)
    d.shape(glass, mix(SKY, WHITE, 0.55), sw * 0.8)
    c = d.clip(glass)
    d.add('<g clip-path="url(#%s)">' % c)
    d.fill(rect(gx, gy + gh - 34, gw, 40), mix(PURPLE, WHITE, 0.5))
    d.line("M%s %s H%s" % (f(gx), f(gy + 16), f(gx + gw)), STEEL_DARK, 10)
    # a heap of plush toys, back row first
    plush(d, "chick", 206, 306, 32, 6)
    plush(d, "frog", 302, 304, 36, 6)
    plush(d, "bunny", 414, 306, 36, 6)
    plush(d, "bear", 248, 350, 44, 6)
    plush(d, "cat", 356, 352, 40, 6)
    plush(d, "chick", 446, 356, 32, 6)
    claw(d, 330, gy + 16, 46, 5, open_=0.9)
    d.fill(path("M%s %s l60 0 l-110 %s l-60 0Z" % (f(gx + 60), f(gy), f(gh))), WHITE, 0.28)
    d.fill(path("M%s %s l22 0 l-110 %s l-22 0Z" % (f(gx + 140), f(gy), f(gh))), WHITE, 0.28)
    d.add('</g>')
    d.add(paint(glass, fill="none", stroke=INK, stroke_width=f(sw * 0.8)))
    # control panel: joystick and a big button
    d.shape(path(rounded_poly_d([(150, 386), (490, 386), (506, 428), (134, 428)], 10)),
            mix(PURPLE, WHITE, 0.3), sw * 0.8)
    d.shape(ellipse(190, 408, 26, 9), INK, 0)
    d.line("M190 406 l4 -12", INK, 18)
    d.line("M190 406 l4 -12", STEEL, 7)
    d.shape(circle(195, 390, 16), CORAL, 7, hl=0.15, k=16)
    d.shape(ellipse(420, 404, 34, 12), mix(SUN, INK, 0.35), 7)
    d.shape(ellipse(420, 398, 34, 12), SUN, 7, hl=0.2, k=12)
    # prize door and coin slot
    d.shape(rect(268, 440, 104, 50, 10), INK, 0)
    d.shape(rect(278, 448, 84, 36, 8), mix(PURPLE, INK, 0.4), 5)
    d.shape(rect(170, 446, 44, 34, 8), STEEL, 6)
    d.fill(rect(188, 452, 8, 22, 4), INK)
    sparkle(d, 520, 170, 20, WHITE, 5)
    sparkle(d, 110, 240, 16, WHITE, 4)
    finish()
    return d.svg()


def snack(d, kind, cx, base, s, sw, col):
    """One item on a vending machine shelf, standing on base."""
    if kind == "chips":
        d.shape(path("M%s %s l%s %s l%s %s q%s %s %s %s l%s %s l%s %s q%s %s %s %sZ" % (
            f(cx - s * 0.5), f(base), f(s * 0.06), f(-s * 0.6), f(-s * 0.06), f(-s * 0.6),
            f(s * 0.5), f(s * 0.1), f(s), f(0), f(-s * 0.06), f(s * 0.6), f(s * 0.06), f(s * 0.6),
            f(-s * 0.5), f(-s * 0.1), f(-s), f(0))), col, sw, hl=0.12, sh=0.1, k=s)
        d.fill(circle(cx, base - s * 0.6, s * 0.22), SUN)
    elif kind == "can":
        d.shape(rect(cx - s * 0.32, base - s * 1.1, s * 0.64, s * 1.1, s * 0.12), col, sw, hl=0.14, sh=0.1, k=s * 0.64)
        d.fill(rect(cx - s * 0.32, base - s * 0.7, s * 0.64, s * 0.26), WHITE, 0.7)
    elif kind == "bottle":
        d.shape(path("M%s %s h%s v%s q%s %s %s %s v%s q0 %s %s %s h%s q%s 0 %s %s v%s q0 %s %s %sZ" % (
            f(cx - s * 0.12), f(base - s * 1.3), f(s * 0.24), f(s * 0.22), f(s * 0.22), f(s * 0.08),
            f(s * 0.22), f(s * 0.3), f(s * 0.6), f(s * 0.1), f(-s * 0.1), f(s * 0.1), f(-s * 0.44),
            f(-s * 0.1), f(-s * 0.1), f(-s * 0.1), f(-s * 0.6), f(-s * 0.22), f(s * 0.22), f(-s * 0.3))),
            col, sw, hl=0.14, sh=0.1, k=s * 0.5)
        d.shape(rect(cx - s * 0.15, base - s * 1.42, s * 0.3, s * 0.16, s * 0.05), WHITE, sw * 0.7)
    elif kind == "bar":
        d.shape(rect(cx - s * 0.55, base - s * 0.7, s * 1.1, s * 0.7, s * 0.1), col, sw, hl=0.14, sh=0.1, k=s)
        d.fill(rect(cx - s * 0.2, base - s * 0.7, s * 0.4, s * 0.7), WHITE, 0.6)
    elif kind == "donut":
        cy = base - s * 0.3
        d.shape(ellipse(cx, cy, s * 0.5, s * 0.3), mix(WOOD, SUN, 0.4), sw)
        d.shape(path("M%s %s a%s %s 0 0 1 %s 0 q%s %s %s %s q%s %s %s %s q%s %s %s %sZ" % (
            f(cx - s * 0.46), f(cy - s * 0.02), f(s * 0.46), f(s * 0.26), f(s * 0.92),
            f(-s * 0.12), f(s * 0.16), f(-s * 0.3), f(s * 0.08), f(-s * 0.2), f(s * 0.1), f(-s * 0.32),
            f(0), f(-s * 0.14), f(-s * 0.1), f(-s * 0.3), f(-s * 0.08))), col, sw * 0.8)
        d.fill(ellipse(cx, cy - s * 0.03, s * 0.14, s * 0.07), INK)
        for sx_, sy_, sc in ((-0.25, -0.12, SUN), (0.2, -0.16, WHITE), (0.3, 0.0, SKY), (-0.08, -0.2, GRASS)):
            d.fill(rect(cx + sx_ * s, cy + sy_ * s, s * 0.1, s * 0.04, s * 0.02), sc)


def mode_vending():
    d = Doc(640, 640, "mv")
    finish = mode_tile(d, SUN, "Snacks", ORANGE)
    sw = 11
    # machine body with a bright top band
    d.shape(rect(140, 40, 360, 462, 34), CORAL, sw, hl=0.04, sh=0.04, k=360)
    d.shape(rect(164, 58, 312, 40, 14), WHITE, sw * 0.7)
    for i in range(5):
        d.shape(path(rounded_poly_d(star_points(200 + i * 60, 78, 13, 6), 2)),
                (SUN, BLUE, GRASS, PURPLE, ORANGE)[i], 4)
    # glass front with four shelves of treats
    gx, gy, gw, gh = 162, 112, 228, 300
    glass = rect(gx, gy, gw, gh, 14)
    d.shape(glass, mix(SKY, WHITE, 0.5), sw * 0.8)
    c = d.clip(glass)
    d.add('<g clip-path="url(#%s)">' % c)
    rows = [("chips", [CORAL, BLUE, PURPLE]), ("bottle", [GRASS, SKY, ORANGE]),
            ("bar", [PURPLE, SUN, PINK]), ("can", [BLUE, CORAL, GRASS])]
    for r_, (kind, cols) in enumerate(rows):
        base = gy + 70 + r_ * 74
        for i, col in enumerate(cols):
            cx = gx + 40 + i * 74
            if kind == "bar" and i == 1:
                snack(d, "donut", cx, base, 64, 5, PINK)
            else:
                snack(d, kind, cx, base, {"chips": 46, "bottle": 44, "bar": 56, "can": 48}[kind], 5, col)
        d.shape(rect(gx - 4, base, gw + 8, 10, 3), STEEL, 4)
        for i in range(3):
            d.fill(rect(gx + 26 + i * 74, base + 2, 28, 6, 2), WHITE)
    d.fill(path("M%s %s l54 0 l-120 %s l-54 0Z" % (f(gx + 90), f(gy), f(gh))), WHITE, 0.25)
    d.fill(path("M%s %s l18 0 l-120 %s l-18 0Z" % (f(gx + 170), f(gy), f(gh))), WHITE, 0.25)
    d.add('</g>')
    d.add(paint(glass, fill="none", stroke=INK, stroke_width=f(sw * 0.8)))
    # control column: display, coin slot, buttons
    d.shape(rect(402, 112, 76, 300, 14), mix(CORAL, INK, 0.18), sw * 0.7)
    d.shape(rect(412, 126, 56, 34, 8), NAVY, 6)
    d.add('<text x="440" y="152" font-family="Liberation Sans" font-weight="bold" font-size="24" '
          'text-anchor="middle" fill="%s">25</text>' % MONEY)
    d.shape(rect(420, 176, 40, 56, 10), SILVER, 6, hl=0.15, k=40)
    d.fill(rect(436, 186, 8, 36, 4), INK)
    for r_ in range(3):
        for c_ in range(2):
            d.shape(circle(426 + c_ * 28, 262 + r_ * 34, 11), WHITE, 5, sh=0.2, k=22)
    d.shape(rect(414, 366, 52, 26, 8), STEEL_DARK, 6)
    # pick-up flap
    d.shape(rect(180, 428, 196, 56, 12), INK, 0)
    d.shape(rect(190, 436, 176, 40, 8), mix(STEEL_DARK, INK, 0.3), 5)
    d.add(paint(rect(190, 436, 176, 18, 8), fill=STEEL))
    d.shape(rect(410, 432, 60, 40, 10), mix(CORAL, INK, 0.25), 6)
    sparkle(d, 528, 150, 20, WHITE, 5)
    sparkle(d, 112, 300, 15, WHITE, 4)
    finish()
    return d.svg()


def handset(d, cx, top, h, sw, color=NAVY):
    """A telephone handset hanging upright: ear cup on top, mouth cup below,
    both facing right."""
    cup_w, cup_h = h * 0.34, h * 0.25
    parts = [rect(cx - h * 0.08, top + cup_h * 0.6, h * 0.16, h - cup_h * 1.2, h * 0.08),
             rect(cx - h * 0.11, top, cup_w, cup_h, cup_h * 0.45),
             rect(cx - h * 0.11, top + h - cup_h, cup_w, cup_h, cup_h * 0.45)]
    union(d, parts, color, sw)
    d.line("M%s %s V%s" % (f(cx - h * 0.03), f(top + cup_h * 1.1), f(top + h - cup_h * 1.1)), WHITE, h * 0.035, 0.4)
    for yy in (top + cup_h * 0.3, top + h - cup_h * 0.7):
        d.line("M%s %s h%s" % (f(cx - h * 0.04), f(yy), f(cup_w * 0.55)), WHITE, h * 0.03, 0.4)
    # dark rims where the cups meet the ear and mouth
    for yy in (top, top + h - cup_h):
        d.add(paint(rect(cx - h * 0.11 + cup_w - h * 0.05, yy + cup_h * 0.12, h * 0.05, cup_h * 0.76, h * 0.02),
                    fill=INK, fill_opacity="0.35"))


def coiled_cord(d, x0, y0, x1, y1, loops, r, sw, color=NAVY):
    pts = []
    n = loops * 16
    for i in range(n + 1):
        t = i / n
        bx = x0 + (x1 - x0) * t
        by = y0 + (y1 - y0) * t + math.sin(t * math.pi) * 60
        a = t * loops * math.pi * 2
        pts.append((bx + r * math.cos(a), by + r * math.sin(a) * 0.9))
    dd = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    d.line(dd, INK, sw * 2.6)
    d.line(dd, color, sw)


def mode_phone():
    d = Doc(640, 640, "mp")
    finish = mode_tile(d, GRASS, "Phones", LEAF)
    sw = 11
    # hood with the PHONE sign
    d.shape(rect(190, 40, 320, 86, 28), BLUE, sw, hl=0.1, sh=0.1, k=86)
    d.add('<text x="350" y="102" font-family="Liberation Sans" font-weight="bold" font-size="50" '
          'text-anchor="middle" fill="#FFFFFF" letter-spacing="2">PHONE</text>')
    # the phone body
    d.shape(rect(220, 118, 266, 370, 30), SILVER, sw, hl=0.05, sh=0.06, k=266)
    # hook on the left side, the handset resting on it
    d.shape(rect(156, 140, 70, 60, 14), STEEL_DARK, sw * 0.8)
    coiled_cord(d, 170, 396, 250, 470, 7, 14, 6)
    handset(d, 166, 146, 252, sw * 0.9)
    # coin slot with a coin on its way in
    d.shape(rect(400, 138, 62, 80, 14), STEEL, sw * 0.7, hl=0.15, k=62)
    d.fill(rect(426, 150, 10, 56, 5), INK)
    coin(d, 530, 186, 28, "gold", tilt=0.7, rot=18, sw=6)
    d.line("M552 140 l12 -16 M572 158 l16 -10", INK, 6)
    # keypad
    for r_ in range(4):
        for c_ in range(3):
            d.shape(rect(264 + c_ * 60, 238 + r_ * 50, 46, 38, 10), WHITE, 6, sh=0.2, k=38)
    d.shape(rect(264, 150, 112, 66, 12), NAVY, 6)
    d.fill(rect(276, 162, 88, 42, 8), mix(SKY, WHITE, 0.2))
    d.line("M284 176 h40 M284 190 h64", NAVY, 6)
    # coin return
    d.shape(rect(400, 440, 62, 36, 12), STEEL_DARK, 6)
    d.fill(rect(410, 450, 42, 14, 6), INK)
    sparkle(d, 540, 330, 20, WHITE, 5)
    sparkle(d, 112, 120, 16, WHITE, 4)
    finish()
    return d.svg()


# ---- mode select: title and backdrop ----

def modeselect_title():
    W, H = 1200, 380
    d = Doc(W, H, "st")
    coin(d, 90, 120, 50, "gold", tilt=0.8, rot=-16)
    coin(d, 1118, 112, 44, "copper", tilt=0.7, rot=18, mark="cent")
    sparkle(d, 190, 48, 24, WHITE, 5)
    sparkle(d, 1030, 40, 22, SUN, 5)
    sparkle(d, 60, 290, 20, SUN, 5)
    sparkle(d, 1150, 290, 24, WHITE, 5)
    lettering(d, "Let's Play!", 600, 262, 204, arc=26, ow=18, depth=20, wobble=4, tracking=-2)
    return d.svg()


def bunting(d, x0, x1, y, sag, n, sw, colors):
    """A string of party flags sagging between two points."""
    def at(t):
        return x0 + (x1 - x0) * t, y + sag * 4 * t * (1 - t)
    pts = [at(i / 40.0) for i in range(41)]
    d.line("M" + " L".join("%s %s" % (f(a), f(b)) for a, b in pts), INK, sw)
    for i in range(n):
        t0 = (i + 0.12) / n
        t1 = (i + 0.88) / n
        (ax, ay), (bx, by) = at(t0), at(t1)
        mx, my = at((t0 + t1) / 2)
        tip = (mx, my + (bx - ax) * 1.05)
        d.shape(path(rounded_poly_d([(ax, ay), (bx, by), tip], 4)), colors[i % len(colors)], sw, hl=0.12, k=bx - ax)


def toy_block(d, x, y, s, color, sw, mark):
    d.shape(rect(x, y, s, s, s * 0.14), color, sw, hl=0.1, sh=0.12, k=s)
    d.shape(rect(x + s * 0.16, y + s * 0.16, s * 0.68, s * 0.68, s * 0.1), mix(color, WHITE, 0.45), sw * 0.6)
    cx, cy = x + s / 2, y + s / 2
    if mark == "star":
        d.shape(path(rounded_poly_d(star_points(cx, cy, s * 0.26, s * 0.12), 2)), color, sw * 0.6)
    elif mark == "heart":
        hs = s * 0.2
        d.shape(path("M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %sZ" % (
            f(cx), f(cy + hs), f(cx - hs * 1.6), f(cy - hs * 0.2), f(cx - hs * 0.6), f(cy - hs * 1.3), f(cx),
            f(cy - hs * 0.4), f(cx + hs * 0.6), f(cy - hs * 1.3), f(cx + hs * 1.6), f(cy - hs * 0.2), f(cx),
            f(cy + hs))), color, sw * 0.6)
    else:
        d.shape(circle(cx, cy, s * 0.22), color, sw * 0.6)


def beach_ball(d, cx, cy, r, sw):
    c = d.clip(circle(cx, cy, r))
    d.fill(circle(cx, cy, r), WHITE)
    d.add('<g clip-path="url(#%s)">' % c)
    for i, col in enumerate((CORAL, SUN, BLUE)):
        a = math.radians(-90 + i * 120)
        d.add(paint(path("M%s %s Q%s %s %s %s Q%s %s %s %sZ" % (
            f(cx), f(cy), f(cx + r * 1.3 * math.cos(a - 0.5)), f(cy + r * 1.3 * math.sin(a - 0.5)),
            f(cx + r * 1.2 * math.cos(a)), f(cy + r * 1.2 * math.sin(a)),
            f(cx + r * 1.3 * math.cos(a + 0.5)), f(cy + r * 1.3 * math.sin(a + 0.5)), f(cx), f(cy))), fill=col))
    d.add('</g>')
    d.shape(circle(cx, cy, r), "none", sw, hl=0.12, sh=0.12, k=r)
    d.shape(circle(cx, cy, r * 0.16), WHITE, sw * 0.6)


def modeselect_bg():
    W, H = 768, 1136
    d = Doc(W, H, "sb")
    wall = mix(SKY, WHITE, 0.6)
    stripe = mix(SKY, WHITE, 0.72)
    soft = mix(INK, wall, 0.45)
    d.fill(rect(0, 0, W, H), wall)
    for x in range(0, W, 96):
        d.fill(rect(x + 48, 0, 48, 900), stripe)
    # polka dots of tiny stars on the stripes
    for row in range(9):
        for x in range(0, W, 96):
            sx = x + 72
            sy = 50 + row * 100 + (50 if (x // 96) % 2 else 0)
            d.fill(path(sparkle_d(sx, sy, 9, 0.3)), WHITE, 0.8)
    # party flags across the top
    bunting(d, -20, 400, 8, 46, 6, 4, [CORAL, SUN, GRASS, PURPLE, BLUE, ORANGE])
    bunting(d, 368, 790, 8, 46, 6, 4, [PINK, SKY, SUN, CORAL, GRASS, PURPLE])
    # a wooden rail and the panelling under it
    d.shape(rect(-10, 900, W + 20, 86), mix(WOOD, WHITE, 0.55), 4, stroke=soft)
    for x in range(24, W, 120):
        d.shape(rect(x, 914, 96, 58, 10), mix(WOOD, WHITE, 0.62), 3.5, sh=0.08, k=96, stroke=soft)
    d.shape(rect(-10, 888, W + 20, 20, 6), mix(WOOD, WHITE, 0.25), 4, stroke=soft)
    # floor boards
    d.shape(rect(-10, 986, W + 20, 160), mix(WOOD, WHITE, 0.3), 4, stroke=mix(INK, WOOD, 0.3))
    for i, y in enumerate(range(1016, 1140, 34)):
        d.line("M-10 %d H778" % y, mix(WOOD, INK, 0.18), 3)
        off = 0 if i % 2 else 80
        for x in range(off, W, 160):
            d.line("M%d %d v-30" % (x, y), mix(WOOD, INK, 0.18), 3)
    # toys on the floor, clear of the back button and the banner
    d.fill(ellipse(360, 1034, 110, 12), INK, 0.15)
    d.fill(ellipse(520, 1036, 44, 9), INK, 0.15)
    d.fill(ellipse(666, 1036, 74, 10), INK, 0.15)
    toy_block(d, 282, 964, 72, CORAL, 5, "star")
    toy_block(d, 362, 964, 72, BLUE, 5, "heart")
    toy_block(d, 322, 896, 72, SUN, 5, "dot")
    beach_ball(d, 520, 1000, 36, 5)
    piggy(d, 660, 990, 52, 5)
    coin(d, 598, 1026, 13, "gold", tilt=0.5, rot=-60, sw=3.5)
    coin(d, 740, 1030, 12, "copper", tilt=0.5, rot=60, sw=3.5)
    sparkle(d, 712, 920, 10, WHITE, 2.5)
    sparkle(d, 468, 948, 8, WHITE, 2.5)
    return d.svg()


def svgs():
    return {
        "assets/images/menu/menu_bg.png": menu_bg(),
        "assets/images/menu/title.png": menu_title(),
        "assets/images/menu/button_play.png": button_play(),
        "assets/images/menu/button_gallery.png": button_gallery(),
        "assets/images/menu/button_moregames.png": button_moregames(),
        "assets/images/menu/sound_on.png": toggle("sound", True),
        "assets/images/menu/sound_off.png": toggle("sound", False),
        "assets/images/menu/music_on.png": toggle("music", True),
        "assets/images/menu/music_off.png": toggle("music", False),
        "assets/images/modeselect/modeselect_bg.png": modeselect_bg(),
        "assets/images/modeselect/title.png": modeselect_title(),
        "assets/images/modeselect/mode_atm.png": mode_atm(),
        "assets/images/modeselect/mode_claw.png": mode_claw(),
        "assets/images/modeselect/mode_vending.png": mode_vending(),
        "assets/images/modeselect/mode_phone.png": mode_phone(),
    }
