"""The vending machine's big keypad and the pressed look of its keys.

The game shows "pad.png" (1538 x 2747) at 0.3 and lays its own invisible keys
over it at fixed places (keypad units, the pad's centre at 384, 568):

  digits     columns x 284, 388, 488; rows y 423, 521, 617 (1-9), 710 (X, 0)
  okay       388, 850, a 280 x 100 zone
  the code   written in white at 390, 279

so the keys drawn here sit on those places, and the display window sits
where the typed code appears. The pad is shown at full size, so a key's face
is 80 units across. The pressed pictures are laid over a key while
it is held, at 100 units on their larger side (300 for OK): half see-through,
so the digit under them stays readable, only sunk in and lit.
"""

from lib import P, Canvas, fmt, star_path

W, H = 1538, 2747
SCALE = 0.3                     # pad pixels to keypad units
INK, WHITE = P.INK, P.WHITE


def px(ux, uy):
    """Keypad units to pad pixels."""
    return W / 2 + (ux - 384) / SCALE, H / 2 + (uy - 568) / SCALE


COLUMNS = (284, 388, 488)
ROWS = (423, 521, 617, 710)
KEY = 80 / SCALE                # a digit key's face, 80 units
OK_W, OK_H = 270 / SCALE, 90 / SCALE
CODE = px(390, 279)

# The pressed pictures: a key face of `face` units inside a canvas of `canvas` units.
PRESS_PX = 3                    # pixels per unit in the pressed pictures
PRESSED = {
    # file           canvas (w, h)  face (w, h)  colour       glow
    "Number_press": ((100, 100),    (80, 80),    P.STEEL_DARK, P.SKY),
    "X_press":      ((100, 100),    (80, 80),    P.CORAL,      P.PINK),
    "OK_press":     ((300, 107),    (270, 90),   P.LEAF,       P.SUN),
}


def rect(x, y, w, h, r=0):
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}"/>'


def centred(cx, cy, w, h, r):
    return rect(cx - w / 2, cy - h / 2, w, h, r)


def circle(cx, cy, r):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"/>'


def screw(c, x, y):
    c.add(c.shaded(circle(x, y, 30), P.SILVER, sw=10, shift=8, light=0.5))
    c.add(f'<path d="M{fmt(x - 16)} {fmt(y + 16)} L{fmt(x + 16)} {fmt(y - 16)}" stroke="{INK}" '
          'stroke-width="9" stroke-linecap="round" opacity="0.55"/>')


def key(c, cx, cy, w, h, face, label, label_fill, size):
    """A chunky push key: a dark well, the raised face, its word or digit."""
    c.add(c.outlined(centred(cx, cy + 22, w + 10, h + 10, 70), INK, sw=0))
    c.add(c.shaded(centred(cx, cy, w, h, 64), face, sw=16, shift=22, light=0.45, dark=0.18))
    c.add(f'<g opacity="0.35">{c.outlined(centred(cx, cy - h / 2 + 40, w - 90, 22, 11), WHITE, sw=0)}</g>')
    c.add(c.text(cx, cy + size * 0.35, label, size, label_fill, sw=size / 11))


def cross(c, cx, cy, s):
    d = f'M{fmt(cx - s)} {fmt(cy - s)} L{fmt(cx + s)} {fmt(cy + s)} M{fmt(cx + s)} {fmt(cy - s)} L{fmt(cx - s)} {fmt(cy + s)}'
    c.add(f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{fmt(s * 0.62)}" stroke-linecap="round"/>')
    c.add(f'<path d="{d}" fill="none" stroke="{WHITE}" stroke-width="{fmt(s * 0.36)}" stroke-linecap="round"/>')


def pad_svg():
    c = Canvas(W, H, sw=30)
    # the metal plate, filling the picture so all of it looks like the keypad
    plate = rect(20, 20, W - 40, H - 40, 150)
    c.add(c.shaded(plate, P.SILVER, sw=34, shift=44, light=0.5, dark=0.16))
    c.add(f'<g opacity="0.5">{c.outlined(rect(80, 80, W - 160, H - 160, 110), "none", sw=10, outline=P.SILVER_DARK)}</g>')
    for x, y in ((150, 150), (W - 150, 150), (150, H - 150), (W - 150, H - 150)):
        screw(c, x, y)

    # the display window where the typed code shows (the game writes it in white)
    dx, dy = CODE
    c.add(c.shaded(centred(dx, dy, 1160, 400, 70), P.STEEL, sw=20, shift=16, light=0.4))
    c.add(c.outlined(centred(dx, dy, 1040, 290, 46), "#1E2A3A", sw=14))
    c.add(f'<g opacity="0.16">{c.outlined(centred(dx, dy - 100, 960, 40, 20), WHITE, sw=0)}</g>')
    # three dim slots: a code is three digits
    for k in (-1, 0, 1):
        c.add(f'<g opacity="0.35">{c.outlined(centred(dx + k * 220, dy + 95, 150, 16, 8), P.SKY, sw=0)}</g>')

    # the key bed
    top, bottom = px(0, ROWS[0])[1] - KEY / 2 - 70, px(0, ROWS[-1])[1] + KEY / 2 + 70
    c.add(c.shaded(rect(140, top, W - 280, bottom - top, 90), P.STEEL, sw=16, shift=-18, light=0.25, dark=0.2))
    labels = ["1", "2", "3", "4", "5", "6", "7", "8", "9"]
    for n, label in enumerate(labels):
        cx, cy = px(COLUMNS[n % 3], ROWS[n // 3])
        key(c, cx, cy, KEY, KEY, WHITE, label, P.NAVY, 210)
    cx, cy = px(COLUMNS[0], ROWS[3])
    key(c, cx, cy, KEY, KEY, P.CORAL, "", WHITE, 200)
    cross(c, cx, cy + 4, 62)
    cx, cy = px(COLUMNS[1], ROWS[3])
    key(c, cx, cy, KEY, KEY, WHITE, "0", P.NAVY, 210)
    # no key in the last place, and nothing there that looks like one: the bare bed

    # the big OK
    ox, oy = px(388, 850)
    key(c, ox, oy, OK_W, OK_H, P.GRASS, "OK", WHITE, 220)
    # an arrow from the keys to OK: type, then press OK
    ay = (bottom + oy - OK_H / 2) / 2
    c.add(c.shaded(f'<path d="M{fmt(ox - 40)} {fmt(ay - 34)} h80 v22 h40 l-80 60 l-80 -60 h40 Z"/>',
                   P.SUN, sw=10, shift=6, light=0.3))
    # a coin and a sweet under it: what the keypad is for
    by, k = oy + OK_H / 2 + 130, 0.7
    c.add(c.shaded(circle(W / 2 - 170 * k, by, 70 * k), P.GOLD, sw=10, shift=6, light=0.4))
    c.add(c.shaded(f'<path d="{star_path(W / 2 - 170 * k, by + 3, 40 * k, 18 * k)}"/>', P.SUN, sw=5, shift=3))
    c.add(c.shaded(f'<path d="M{fmt(W / 2 - 22)} {fmt(by - 28)} v56 l40 -28 Z"/>', P.STEEL_DARK, sw=5, shift=3, light=0))
    wx = W / 2 + 170 * k
    c.add(c.shaded(f'<path d="M{fmt(wx - 120 * k)} {fmt(by - 40 * k)} l{fmt(50 * k)} {fmt(40 * k)} l{fmt(-50 * k)} {fmt(40 * k)} Z '
                   f'M{fmt(wx + 120 * k)} {fmt(by - 40 * k)} l{fmt(-50 * k)} {fmt(40 * k)} l{fmt(50 * k)} {fmt(40 * k)} Z"/>',
                   P.PINK, sw=8, shift=4))
    c.add(c.shaded(f'<ellipse cx="{fmt(wx)}" cy="{fmt(by)}" rx="{fmt(80 * k)}" ry="{fmt(58 * k)}"/>', P.CORAL, sw=10,
                   shift=6, light=0.45))
    return c.svg()


def pressed_svg(canvas, face, colour, glow):
    cw, ch = canvas[0] * PRESS_PX, canvas[1] * PRESS_PX
    fw, fh = face[0] * PRESS_PX, face[1] * PRESS_PX
    c = Canvas(cw, ch, sw=8)
    x, y = (cw - fw) / 2, (ch - fh) / 2
    r = 64 * SCALE * PRESS_PX  # the key face's corner, in these pixels
    blur = c.uid("glow")
    c.define(f'<filter id="{blur}" x="-30%" y="-30%" width="160%" height="160%">'
             '<feGaussianBlur stdDeviation="8"/></filter>')
    # a soft light round the key, spilling into the margin
    c.add(f'<rect x="{fmt(x - 6)}" y="{fmt(y - 6)}" width="{fmt(fw + 12)}" height="{fmt(fh + 12)}" rx="{fmt(r + 6)}" '
          f'fill="none" stroke="{glow}" stroke-width="16" filter="url(#{blur})"/>')
    # the face pushed in: its colour over it, shadow along the top
    c.add(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(fw)}" height="{fmt(fh)}" rx="{fmt(r)}" fill="{colour}" opacity="0.4"/>')
    clip = c.uid("face")
    c.define(f'<clipPath id="{clip}"><rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(fw)}" height="{fmt(fh)}" rx="{fmt(r)}"/></clipPath>')
    c.add(f'<g clip-path="url(#{clip})">'
          f'<rect x="0" y="0" width="{fmt(cw)}" height="{fmt(y + 30)}" fill="{INK}" opacity="0.35" filter="url(#{blur})"/>'
          '</g>')
    c.add(f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(fw)}" height="{fmt(fh)}" rx="{fmt(r)}" fill="none" '
          f'stroke="{INK}" stroke-width="8" opacity="0.8"/>')
    return c.svg()


def svgs():
    out = {"assets/images/vending/pad.png": pad_svg()}
    for name, look in PRESSED.items():
        out[f"assets/images/vending/{name}.png"] = pressed_svg(*look)
    return out
