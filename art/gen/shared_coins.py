"""Play coins: penny, nickel, dime, quarter (168 x 169) and the vending token.

Each coin is a toy: a milled rim, a little embossed emblem and its value in
big letters, so a child can tell them apart by colour, size and number. Sizes
follow the real order (dime smallest, quarter largest) inside one canvas.
"""

import math

from lib import P, Canvas, fmt, star_path

W, H = 168, 169
CX, CY = 84, 84.5

HEART = ("M0 0.9 C-0.35 0.6 -1 0.2 -1 -0.3 C-1 -0.75 -0.6 -1 -0.3 -1 "
         "C-0.1 -1 0 -0.85 0 -0.7 C0 -0.85 0.1 -1 0.3 -1 C0.6 -1 1 -0.75 1 -0.3 C1 0.2 0.35 0.6 0 0.9 Z")
CROWN = "M-1 0.75 L-1 -0.55 L-0.5 0 L0 -0.8 L0.5 0 L1 -0.55 L1 0.75 Z"
MOON = "M0.25 -0.95 A0.95 0.95 0 1 0 0.95 0.45 A0.75 0.75 0 1 1 0.25 -0.95 Z"


def emblem_shape(kind, x, y, s, line):
    """An emblem of about 2s across, centred at x, y, with edge lines `line` px wide."""
    if kind == "star":
        return f'<path stroke-width="{fmt(line)}" d="{star_path(x, y + 0.08 * s, 1.1 * s, 0.5 * s)}"/>'
    path = {"heart": HEART, "crown": CROWN, "moon": MOON}[kind]
    # The unit shapes are scaled up, so the edge line is scaled down to match.
    return (f'<path transform="translate({fmt(x)} {fmt(y)}) scale({fmt(s)})" '
            f'stroke-width="{line / s:.3f}" d="{path}"/>')


def milled_ring(r, width, colour, opacity, teeth):
    circ = 2 * math.pi * r
    dash = circ / teeth
    return (f'<circle cx="{CX}" cy="{CY}" r="{fmt(r)}" fill="none" stroke="{colour}" '
            f'stroke-width="{fmt(width)}" stroke-dasharray="{fmt(dash * 0.45)} {fmt(dash * 0.55)}" '
            f'opacity="{fmt(opacity)}"/>')


def coin(c, r, metal, dark, value, emblem, text_size, teeth=44):
    """Adds one coin of outer radius r to canvas c."""
    sw = c.sw
    body = f'<circle cx="{CX}" cy="{CY}" r="{fmt(r)}"/>'
    c.add(c.shaded(body, metal, light=0.4, dark=0.18))
    # The milled edge: little grooves all round the rim.
    c.add(milled_ring(r - sw / 2 - r * 0.06, r * 0.1, dark, 0.6, teeth))
    # The raised rim around a slightly sunken face.
    face_r = r * 0.78
    face = f'<circle cx="{CX}" cy="{CY}" r="{fmt(face_r)}"/>'
    c.add(c.shaded(face, metal, light=0.35, dark=0.16, shift=-max(3, r * 0.05),
                   outline=dark, sw=max(2.5, r * 0.035)))
    # Emblem, pressed into the metal: light edge up-left, dark edge down-right.
    ey, es = CY - face_r * 0.5, face_r * 0.27
    o = max(1.2, r * 0.02)
    shape = emblem_shape(emblem, CX, ey, es, o)
    c.add(f'<g transform="translate({fmt(-o)} {fmt(-o)})" fill="{P.WHITE}" opacity="0.7">{shape}</g>',
          f'<g transform="translate({fmt(o)} {fmt(o)})" fill="{dark}">{shape}</g>',
          f'<g fill="{metal}" stroke="{dark}" stroke-linejoin="round">{shape}</g>')
    # The value: big, dark on the metal, with a white lip so it looks struck.
    base = CY + face_r * 0.5
    c.add(c.text(CX - o, base - o, value, text_size, P.WHITE, outline=None, extra='opacity="0.75"'),
          c.text(CX, base, value, text_size, dark, outline=P.INK, sw=max(1, text_size / 28)))


COINS = {
    # file          radius  metal      dark          value  emblem   text
    "penny1":   (64, P.COPPER, P.COPPER_DARK, "1¢", "heart", 54),
    "nickle1":  (72, P.SILVER, P.STEEL_DARK, "5¢", "star", 60),
    "dime1":    (54, P.SILVER, P.STEEL_DARK, "10¢", "moon", 40),
    "quarter1": (80, P.SILVER, P.STEEL_DARK, "25¢", "crown", 58),
}


def coin_svg(r, metal, dark, value, emblem, size):
    c = Canvas(W, H)
    coin(c, r, metal, dark, value, emblem, size)
    return c.svg()


def vending_token():
    """A gold play token with a big star, for the vending machines."""
    c = Canvas(128, 128)
    cx = cy = 64
    r = 60
    c.add(c.shaded(f'<circle cx="{cx}" cy="{cy}" r="{r}"/>', P.GOLD, light=0.4, dark=0.18))
    circ = 2 * math.pi * (r - 7)
    dash = circ / 36
    c.add(f'<circle cx="{cx}" cy="{cy}" r="{fmt(r - 7)}" fill="none" stroke="{P.GOLD_DARK}" '
          f'stroke-width="6" stroke-dasharray="{fmt(dash * 0.45)} {fmt(dash * 0.55)}" opacity="0.7"/>')
    c.add(c.shaded(f'<circle cx="{cx}" cy="{cy}" r="46"/>', P.GOLD, light=0.3, dark=0.16,
                   shift=-3, outline=P.GOLD_DARK, sw=3))
    star = f'<path d="{star_path(cx, cy + 3, 36, 16)}"/>'
    c.add(c.shaded(star, P.SUN, light=0.45, dark=0.12, shift=4, sw=4))
    return c.svg()


def svgs():
    out = {f"assets/images/coin/{name}.png": coin_svg(*look) for name, look in COINS.items()}
    out["assets/images/vending/coin.png"] = vending_token()
    return out
