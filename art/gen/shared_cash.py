"""A hundred-dollar play note, 512 x 222: green, "100" in every corner,
PLAY MONEY in big letters and a smiling sun in the middle oval. Clearly a toy,
not a copy of any real note.
"""

from lib import P, Canvas, fmt, star_path
from lib.motifs import smiling_sun

W, H = 512, 222


def bill():
    c = Canvas(W, H)
    sw = c.sw
    m = sw / 2 + 1
    body = f'<rect x="{fmt(m)}" y="{fmt(m)}" width="{fmt(W - 2 * m)}" height="{fmt(H - 2 * m)}" rx="16"/>'
    c.add(c.shaded(body, P.MONEY_GREEN, shift=8, light=0.3))
    # A lighter panel inside a dark frame, like the border of a note.
    c.add(f'<rect x="18" y="18" width="{W - 36}" height="{H - 36}" rx="10" fill="{P.WHITE}" opacity="0.25" '
          f'stroke="{P.MONEY_DARK}" stroke-width="4"/>')
    c.add(f'<rect x="27" y="27" width="{W - 54}" height="{H - 54}" rx="6" fill="none" '
          f'stroke="{P.MONEY_DARK}" stroke-width="2" stroke-dasharray="2 6" stroke-linecap="round"/>')
    # The middle oval with the smiling sun.
    cx, cy = W / 2, H / 2
    c.add(c.shaded(f'<ellipse cx="{cx}" cy="{cy}" rx="66" ry="80"/>', P.CREAM, sw=5, shift=-5,
                   light=0.5, dark=0.12))
    c.add(f'<ellipse cx="{cx}" cy="{cy}" rx="57" ry="71" fill="none" stroke="{P.MONEY_GREEN}" stroke-width="3"/>')
    smiling_sun(c, cx, cy, 29, sw=4)
    # "100" in each corner, on a dark badge.
    for x, y in ((66, 50), (W - 66, 50), (66, H - 50), (W - 66, H - 50)):
        c.add(c.shaded(f'<rect x="{x - 40}" y="{y - 24}" width="80" height="48" rx="14"/>', P.MONEY_DARK,
                       sw=4, shift=4, light=0.25))
        c.add(c.text(x, y + 12, "100", 34, P.CREAM, sw=3))
    # PLAY MONEY, large, either side of the oval.
    c.add(c.text(114, cy + 14, "PLAY", 44, P.WHITE, sw=4.5))
    c.add(c.text(W - 108, cy + 14, "MONEY", 42, P.WHITE, sw=4.5))
    # A few little stars to make it a treat.
    for x, y in ((170, 46), (342, 46), (170, 176), (342, 176)):
        c.add(c.outlined(f'<path d="{star_path(x, y, 9, 4)}"/>', P.SUN, sw=2.5))
    return c.svg()


def svgs():
    return {"assets/images/cash/bill_hundred.png": bill()}
