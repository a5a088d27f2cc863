"""The four vending machines: drinks, snacks, sweets, fruit and food.

All four share one 1536 x 2731 template because the game lays its own things
over the picture at fixed places (picture pixels from the centre; the game
draws the picture at 0.3):

  coin counter window  (+617, -533)   the game writes the coin count in it
  keypad               (+617, -43)    a tap there opens the big keypad
  coin slot            machines 1-2 (+623, -377), 3-4 (+557, -277): where the
                       flying coin ends up (the machine's coin point plus its
                       per-machine offset) and squashes upward into a slit
  delivery window      x -307..+293; a dispensed product drops in from y +737
                       and comes to rest with its bottom on y +987 (the game
                       moves the window there for every dispense), so the
                       open pocket sits there under a hanging flap

The glass front shows the machine's own products on their shelves, the
same pictures that drop out, each with its three-digit code on the shelf
edge (row digit, 0, column digit) so a grown-up can read out what to type.
"""

import importlib.util
import os
import re

from lib import P, fmt, star_path
from lib.letters import word_width
from lib.shapes import rect, circle, flat, mix

W, H = 1536, 2731
CX, CY = W / 2, H / 2
INK, WHITE = P.INK, P.WHITE

# The fixed places, in canvas pixels.
COUNTER = (CX + 617, CY - 533, 200, 110)          # centre x, y, width, height
KEYPAD = (CX + 617, CY - 43)
SLOT = {1: (CX + 623, CY - 377), 2: (CX + 623, CY - 377), 3: (CX + 557, CY - 277), 4: (CX + 557, CY - 277)}
HATCH_X0, HATCH_X1 = CX - 7 - 300, CX - 7 + 300   # the game's clipping window, 600 wide
POCKET_TOP = CY + 281 / 0.3 - 200                 # top edge of that window at dispense time
FLOOR = CY + 987                                  # where a dropped product's bottom rests

# Cabinet and glass.
SW = 36                                           # the cabinet's outline
BODY = (22, 70, W - 44, 2540)                     # x, y, w, h of the cabinet
GLASS = (92, 450, 1120, 1270)                     # x, y, w, h of the glass front
COLUMN_X = 1240                                   # left edge of the control column

# Rows of product spots per machine, top to bottom, and the product numbers
# they hold (the keypad codes: row digit, 0, column digit).
ROWS = {
    1: [list(range(1 + 7 * r, 8 + 7 * r)) for r in range(5)],
    2: [[1, 2, 3, 4], [5, 6, 7, 8], [9, 10, 11, 12], list(range(13, 20)), list(range(20, 27))],
    3: [[1, 2, 3, 4], [5, 6, 7, 8], [9, 10, 11, 12], [13, 14, 15, 16], list(range(20, 26))],
    4: [list(range(1 + 7 * r, 8 + 7 * r)) for r in range(5)],
}

MACHINES = {
    1: dict(title="DRINKS", body=P.BLUE, dark=P.NAVY, sign=P.CORAL, sign_text=WHITE, glass="#DDF2FF"),
    2: dict(title="SNACKS", body=P.ORANGE, dark="#C9700A", sign=P.SUN, sign_text=WHITE, glass="#FFF1DC"),
    3: dict(title="SWEETS", body=P.PINK, dark=P.PURPLE, sign=P.PURPLE, sign_text=WHITE, glass="#FBE6FF"),
    4: dict(title="FRUIT & FOOD", body=P.GRASS, dark=P.LEAF, sign=P.SUN, sign_text=WHITE, glass="#E6F8DF"),
}


def _products():
    """The product generator, loaded from the file next to this one."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "vending_products.py")
    found = importlib.util.spec_from_file_location("artgen_vending_products_for_machines", path)
    mod = importlib.util.module_from_spec(found)
    found.loader.exec_module(mod)
    return mod


def outline(shape, sw, col=INK, op=1):
    o = f' opacity="{fmt(op)}"' if op != 1 else ""
    return (f'<g fill="none" stroke="{col}" stroke-width="{fmt(sw)}" stroke-linejoin="round"{o}>'
            f'{shape}</g>')


ROOT = re.compile(r"<svg\b[^>]*>")


def nest(svg_text, key, x, y, w, h):
    """Place a product picture's SVG inside the machine at (x, y), w x h,
    its ids made unique."""
    vb = re.search(r'viewBox="([^"]+)"', svg_text).group(1)
    body = ROOT.sub("", svg_text, count=1).rsplit("</svg>", 1)[0]
    body = re.sub(r'\bid="', f'id="{key}', body)
    body = re.sub(r'href="#', f'href="#{key}', body)
    body = re.sub(r'url\(#', f'url(#{key}', body)
    return (f'<svg x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" viewBox="{vb}" '
            f'preserveAspectRatio="xMidYMax meet" overflow="visible">{body}</svg>')


def coil(cx, base, w, sw):
    """The wire spiral a product sits in."""
    loops = 5
    out = []
    for i in range(loops):
        x = cx - w / 2 + (i + 0.5) * w / loops
        out.append(f'<ellipse cx="{fmt(x)}" cy="{fmt(base - 18)}" rx="{fmt(w / loops * 0.42)}" ry="22"/>')
    shape = "".join(out)
    return (outline(shape, sw + 6, INK, 0.5) + outline(shape, sw, P.STEEL_DARK))


def glass_front(c, n, cfg, prods):
    gx, gy, gw, gh = GLASS
    glass = rect(gx, gy, gw, gh, 40)
    c.add(c.shaded(glass, cfg["glass"], light=0, dark=0.1, shift=30, sw=24))
    cid = c.uid("glass")
    c.define(f'<clipPath id="{cid}">{glass}</clipPath>')
    c.add(f'<g clip-path="url(#{cid})">')
    # the back wall: a soft shadow at the top, lit toward the bottom
    c.add(flat(rect(gx, gy, gw, 60), INK, 0.08))
    rows = ROWS[n]
    rh = gh / len(rows)
    for r, row in enumerate(rows):
        top = gy + r * rh
        shelf_y = top + rh - 44              # the shelf's top edge
        cw = gw / len(row)
        for k, num in enumerate(row):
            cx = gx + (k + 0.5) * cw
            c.add(coil(cx, shelf_y + 6, cw * 0.78, 7))
            svg, pw, ph = prods(num)
            box_w, box_h = cw - 14, rh - 64
            s = min(box_w / pw, box_h / ph)
            key = f"m{n}p{num}_"
            c.add(nest(svg, key, cx - pw * s / 2, shelf_y - ph * s, pw * s, ph * s))
        # the shelf edge with the code tags
        c.add(c.shaded(rect(gx - 20, shelf_y, gw + 40, 44, 8), P.SILVER, sw=10, shift=8, light=0.5))
        for k, num in enumerate(row):
            cx = gx + (k + 0.5) * cw
            code = f"{r + 1}0{k + 1}"
            tw = 96 if len(row) > 4 else 110
            c.add(c.outlined(rect(cx - tw / 2, shelf_y + 4, tw, 38, 10), WHITE, sw=6))
            c.add(f'<text x="{fmt(cx)}" y="{fmt(shelf_y + 35)}" font-family="Liberation Sans" font-weight="bold" '
                  f'font-size="32" text-anchor="middle" fill="{INK}">{code}</text>')
    # reflections on the glass
    c.add(flat(f'<path d="M{gx + 120} {gy} h170 L{gx - 260} {gy + gh} h-170 Z"/>', WHITE, 0.28))
    c.add(flat(f'<path d="M{gx + 380} {gy} h60 L{gx - 0} {gy + gh} h-60 Z"/>', WHITE, 0.28))
    c.add(flat(f'<path d="M{gx + gw - 60} {gy + 40} h40 L{gx + gw - 420} {gy + gh} h-40 Z"/>', WHITE, 0.15))
    c.add('</g>')
    c.add(outline(glass, 24))


def coin_icon(c, cx, cy, r):
    c.add(c.shaded(circle(cx, cy, r), P.GOLD, sw=10, shift=max(4, r * 0.12)))
    c.add(outline(circle(cx, cy, r * 0.72), r * 0.09, P.GOLD_DARK))
    c.add(flat(f'<path d="{star_path(cx, cy + r * 0.03, r * 0.45, r * 0.2)}"/>', P.GOLD_DARK))


def control_column(c, n, cfg):
    top, bot = GLASS[1], GLASS[1] + GLASS[3]
    col = rect(COLUMN_X, top, BODY[0] + BODY[2] - COLUMN_X + 60, bot - top, 40)
    c.add(c.shaded(col, mix(cfg["body"], INK, 0.16), sw=20, light=0.12, dark=0.12, shift=20))
    kx, ky = KEYPAD
    # a big coin at the top: this is where coins go
    coin_icon(c, kx, top + 130, 80)
    c.add(c.shaded(f'<path d="M{fmt(kx - 34)} {fmt(top + 240)} h68 l-34 38 Z"/>', P.SUN, sw=8, shift=4, light=0))
    # the coin counter window
    x, y, w, h = COUNTER
    c.add(c.shaded(rect(x - w / 2 - 16, y - h / 2 - 16, w + 32, h + 32, 26), P.SILVER, sw=12, shift=8))
    c.add(c.outlined(rect(x - w / 2, y - h / 2, w, h, 16), mix(P.NAVY, INK, 0.55), sw=8))
    c.add(flat(rect(x - w / 2 + 14, y - h / 2 + 10, w - 28, 14, 7), WHITE, 0.18))
    # the coin slot: a slit where the flying coin squashes in, on a metal plate
    sx, sy = SLOT[n]
    pw, ph = (170, 96) if n <= 2 else (150, 84)
    c.add(c.shaded(rect(sx - pw / 2, sy - ph / 2, pw, ph, 22), P.SILVER, sw=12, shift=8))
    c.add(c.outlined(rect(sx - pw / 2 + 22, sy - 11, pw - 44, 22, 11), INK, sw=4))
    c.add(flat(rect(sx - pw / 2 + 30, sy + 12, pw - 60, 6, 3), WHITE, 0.5))


def keypad(c, n):
    """The keypad: a little display over a 3 x 4 grid of buttons."""
    kx, ky = KEYPAD
    kh = 420 if n <= 2 else 384
    kt = ky + 210 - kh
    pad = rect(kx - 105, kt, 210, kh, 26)
    c.add(c.shaded(pad, P.SILVER, sw=12, shift=8))
    c.add(c.outlined(rect(kx - 82, kt + 20, 164, 58, 12), mix(P.NAVY, INK, 0.4), sw=6))
    c.add(flat(rect(kx - 62, kt + 38, 124, 22, 8), P.MONEY_GREEN, 0.55))
    bs, gap = 50, 12
    gy0 = kt + 100
    step_y = (kh - 100 - 20 - 4 * bs) / 3 + bs
    for j in range(4):
        for i in range(3):
            bx = kx + (i - 1) * (bs + gap)
            by = gy0 + j * step_y + bs / 2
            colour = WHITE
            if j == 3 and i == 0:
                colour = P.CORAL
            elif j == 3 and i == 2:
                colour = P.MONEY_GREEN
            c.add(c.shaded(rect(bx - bs / 2, by - bs / 2, bs, bs, 12), colour, sw=6, shift=5, light=0.3))
            label = "123456789X0>"[j * 3 + i] if colour == WHITE else ""
            if label:
                c.add(f'<text x="{fmt(bx)}" y="{fmt(by + 11)}" font-family="Liberation Sans" font-weight="bold" '
                      f'font-size="30" text-anchor="middle" fill="{INK}">{label}</text>')


def hatch(c, cfg):
    x0, x1 = HATCH_X0, HATCH_X1
    top = GLASS[1] + GLASS[3] + 80             # top of the flap
    frame = rect(x0 - 40, top - 40, x1 - x0 + 80, FLOOR + 70 - top + 40, 50)
    c.add(c.shaded(frame, mix(cfg["body"], INK, 0.22), sw=24, light=0.15, dark=0.1, shift=20))
    pocket_top = POCKET_TOP
    # the open pocket where products land
    pocket = rect(x0, top, x1 - x0, FLOOR + 30 - top, 30)
    c.add(c.outlined(pocket, mix(P.NAVY, INK, 0.7), sw=16))
    c.add(flat(rect(x0 + 20, pocket_top + 20, x1 - x0 - 40, 40, 16), WHITE, 0.06))
    # the floor the product rests on
    c.add(c.shaded(rect(x0 + 8, FLOOR, x1 - x0 - 16, 30, 10), P.STEEL_DARK, sw=10, shift=6, light=0.4))
    # the flap hanging in the top of the window, its lower edge where products appear
    flap = (f'<path d="M{fmt(x0 + 8)} {fmt(top + 8)} H{fmt(x1 - 8)} L{fmt(x1 - 30)} {fmt(pocket_top - 20)} '
            f'H{fmt(x0 + 30)} Z"/>')
    c.add(c.shaded(flap, mix(cfg["glass"], P.STEEL, 0.5), sw=14, shift=16, light=0.3, dark=0.12))
    for k in range(3):
        yy = top + 60 + k * 50
        c.add(flat(rect(x0 + 60 + k * 5, yy, x1 - x0 - 120 - k * 10, 14, 7), INK, 0.12))
    c.add(c.shaded(rect(x0 - 6, top - 6, x1 - x0 + 12, 34, 17), P.STEEL, sw=12, shift=6, light=0.5))
    c.add(c.shaded(rect(x0 + 16, pocket_top - 40, x1 - x0 - 32, 40, 14), P.SILVER, sw=12, shift=7, light=0.5))
    c.add(c.shaded(rect((x0 + x1) / 2 - 90, pocket_top - 30, 180, 20, 10), P.STEEL_DARK, sw=6, shift=3, light=0))
    # a little arrow: products come out here
    ax, ay = (x0 + x1) / 2, top + 150
    c.add(c.shaded(f'<path d="M{fmt(ax - 26)} {fmt(ay - 50)} h52 v40 h30 l-56 56 l-56 -56 h30 Z"/>', P.SUN, sw=8,
                   shift=4, light=0.2))


def header(c, cfg):
    x, y, w, h = 96, 110, W - 192, 290
    c.add(c.shaded(rect(x, y, w, h, 70), cfg["sign"], sw=24, shift=22))
    c.add(outline(rect(x + 26, y + 26, w - 52, h - 52, 50), 8, WHITE, 0.45))
    # little bulbs round the sign
    for i in range(13):
        bx = x + 70 + i * (w - 140) / 12
        for by in (y + 26, y + h - 26):
            c.add(c.outlined(circle(bx, by, 11), "#FFF6C8", sw=5))
    words = cfg["title"]
    size = min(230, (w - 340) / word_width(words, 1))
    c.add(c.text(W / 2, y + h / 2 + size * 0.33, words, size, cfg["sign_text"], sw=size / 9))
    for sx in (x + 80, x + w - 80):
        c.add(c.shaded(f'<path d="{star_path(sx, y + h / 2, 44, 20)}"/>', WHITE, sw=10, shift=6, dark=0.1))


def machine_svg(n):
    cfg = MACHINES[n]
    prods_mod = _products()

    def prods(num):
        svg = prods_mod.product_svg(n, num)
        m = re.search(r'width="(\d+)" height="(\d+)"', svg)
        return svg, int(m.group(1)), int(m.group(2))

    c = prods_mod.Pic(W, H, sw=SW)
    bx, by, bw, bh = BODY
    # feet and the plinth first, so the cabinet sits on them
    for fx in (bx + 110, bx + bw - 330):
        c.add(c.shaded(rect(fx, by + bh - 60, 220, 150, 40), mix(cfg["dark"], INK, 0.3), sw=SW, shift=14, light=0.1))
    body = rect(bx, by, bw, bh, 120)
    c.add(c.shaded(body, cfg["body"], sw=SW, shift=46, light=0.3, dark=0.16))
    # side trims give the cabinet some depth
    c.add(flat(rect(bx + 18, by + 300, 26, bh - 500, 13), WHITE, 0.25))
    header(c, cfg)
    glass_front(c, n, cfg, prods)
    # the control column runs into the cabinet's right side
    with c.collect() as column:
        control_column(c, n, cfg)
    cid = c.uid("body")
    c.define(f'<clipPath id="{cid}">{body}</clipPath>')
    c.add(f'<g clip-path="url(#{cid})">', *column, '</g>', outline(body, SW))
    keypad(c, n)
    hatch(c, cfg)
    # the kick plate with its vents
    ky = FLOOR + 100
    c.add(c.shaded(rect(bx + 70, ky, bw - 140, 110, 30), mix(cfg["body"], INK, 0.22), sw=20, shift=10, light=0.1))
    for i in range(8):
        vx = bx + 200 + i * (bw - 400) / 7
        c.add(flat(rect(vx - 40, ky + 30, 80, 16, 8), INK, 0.35))
        c.add(flat(rect(vx - 40, ky + 62, 80, 16, 8), INK, 0.35))
    return c.svg()


def svgs():
    return {f"assets/images/vending/vending{n}.png": machine_svg(n) for n in MACHINES}
