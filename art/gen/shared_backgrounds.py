"""Backdrops: the calm sky-and-hills page behind the gallery and menus
(768 x 1136) and the town street with the Play Bank for the bank hub
(1024 x 384).

Backdrops sit under buttons and pictures, so they stay quiet: big soft shapes,
few details, and a softened, thinner outline than the pictures on top.
"""

import math

from lib import P, Canvas, fmt
from lib.motifs import cloud

SOFT = 0.45          # outline opacity on backdrops


def hill(x0, x1, y, bulge, bottom):
    """A gentle dome from x0 to x1 whose top is `bulge` above y; it runs on
    below `bottom` so no edge of it shows."""
    ry = max(bottom - y + bulge + 40, 2 * bulge)
    return (f'<ellipse cx="{fmt((x0 + x1) / 2)}" cy="{fmt(y - bulge + ry)}" rx="{fmt((x1 - x0) / 2)}" '
            f'ry="{fmt(ry)}"/>')


def veil(shape, opacity, colour=P.WHITE):
    """A see-through wash over a shape: far things look paler."""
    return f'<g fill="{colour}" opacity="{fmt(opacity)}">{shape}</g>'


def tree(c, x, y, s, sw):
    c.add(c.shaded(f'<rect x="{fmt(x - 0.12 * s)}" y="{fmt(y - 0.2 * s)}" width="{fmt(0.24 * s)}" '
                   f'height="{fmt(0.7 * s)}" rx="{fmt(0.06 * s)}"/>', P.WOOD, sw=sw, outline_opacity=SOFT, light=0))
    c.add(c.shaded(f'<circle cx="{fmt(x)}" cy="{fmt(y - 0.55 * s)}" r="{fmt(0.5 * s)}"/>', P.LEAF,
                   sw=sw, outline_opacity=SOFT, shift=0.12 * s, light=0.25))


def page_background():
    w, h = 768, 1136
    c = Canvas(w, h, sw=6)
    sw = c.sw
    c.add(f'<rect width="{w}" height="{h}" fill="{P.SKY}"/>')
    # The sky pales toward the horizon in a few soft flat bands.
    for y in (480, 640):
        c.add(f'<rect y="{y}" width="{w}" height="{h - y}" fill="{P.WHITE}" opacity="0.09"/>')
    # A quiet sun with a halo, high on the right.
    c.add(f'<circle cx="640" cy="150" r="120" fill="{P.WHITE}" opacity="0.18"/>',
          f'<circle cx="640" cy="150" r="92" fill="{P.WHITE}" opacity="0.2"/>')
    c.add(c.shaded('<circle cx="640" cy="150" r="66"/>', P.SUN, sw=sw, outline_opacity=SOFT, shift=9))
    cloud(c, 170, 200, 62, sw=sw, outline_opacity=SOFT)
    cloud(c, 470, 330, 44, sw=sw, outline_opacity=SOFT)
    cloud(c, 120, 520, 38, sw=sw, outline_opacity=SOFT)
    # Three rows of gentle hills, lighter far away.
    c.add(c.shaded(hill(-200, 520, 840, 120, h + 10), P.GRASS, sw=sw, outline_opacity=SOFT,
                   light=0.3, dark=0, shift=14))
    c.add(veil(hill(-200, 520, 840, 120, h + 10), 0.3))
    c.add(c.shaded(hill(300, 1000, 800, 140, h + 10), P.GRASS, sw=sw, outline_opacity=SOFT,
                   light=0.3, dark=0, shift=14))
    c.add(veil(hill(300, 1000, 800, 140, h + 10), 0.22))
    tree(c, 600, 700, 70, sw)
    tree(c, 150, 745, 56, sw)
    c.add(c.shaded(hill(-300, 500, 980, 110, h + 10), P.GRASS, sw=sw, outline_opacity=SOFT, shift=16))
    c.add(c.shaded(hill(250, 1100, 1010, 120, h + 10), P.LEAF, sw=sw, outline_opacity=SOFT, shift=16,
                   light=0.25))
    c.add(veil(hill(250, 1100, 1010, 120, h + 10), 0.15))
    # A few flowers in the front grass.
    for x, y, col in ((90, 1060, P.PINK), (170, 1095, P.SUN), (620, 1070, P.WHITE), (700, 1105, P.PINK)):
        petals = "".join(f'<circle cx="{fmt(x + 9 * math.cos(a))}" cy="{fmt(y + 9 * math.sin(a))}" r="7"/>'
                         for a in (math.radians(-90 + 72 * i) for i in range(5)))
        # Outline all petals first, then fill them, so the flower has one outline round it.
        c.add(f'<g fill="{P.INK}" stroke="{P.INK}" stroke-width="6">{petals}</g>',
              f'<g fill="{col}">{petals}</g>', f'<circle cx="{x}" cy="{y}" r="5" fill="{P.ORANGE}"/>')
    return c.svg()


def building(c, x, w, top, ground, wall, roof, sw, windows=2):
    """A small town house: a wall, a pitched roof, windows and a door."""
    c.add(c.shaded(f'<rect x="{fmt(x)}" y="{fmt(top)}" width="{fmt(w)}" height="{fmt(ground - top)}"/>', wall,
                   sw=sw, outline_opacity=SOFT, shift=8))
    c.add(c.shaded(f'<path d="M{fmt(x - 10)} {fmt(top)} L{fmt(x + w / 2)} {fmt(top - w * 0.45)} '
                   f'L{fmt(x + w + 10)} {fmt(top)} Z"/>', roof, sw=sw, outline_opacity=SOFT, shift=7))
    gap = w / (windows + 1)
    for i in range(windows):
        wx = x + gap * (i + 1)
        wy = top + 18
        c.add(c.outlined(f'<rect x="{fmt(wx - 13)}" y="{fmt(wy)}" width="26" height="28" rx="5"/>', P.SKY,
                         sw=4))
        c.add(f'<path d="M{fmt(wx)} {fmt(wy)} L{fmt(wx)} {fmt(wy + 28)} M{fmt(wx - 13)} {fmt(wy + 14)} '
              f'L{fmt(wx + 13)} {fmt(wy + 14)}" stroke="{P.INK}" stroke-width="2.5" opacity="0.6"/>')
    c.add(c.outlined(f'<rect x="{fmt(x + w / 2 - 14)}" y="{fmt(ground - 44)}" width="28" height="44" rx="8"/>',
                     P.WOOD, sw=4))


def bank(c, cx, ground, sw):
    """The Play Bank: cream columns, a blue roof with a gold coin, steps."""
    w, top = 300, ground - 190
    x = cx - w / 2
    c.add(c.shaded(f'<rect x="{fmt(x)}" y="{fmt(top)}" width="{w}" height="{fmt(ground - top)}"/>', P.CREAM,
                   sw=sw, outline_opacity=SOFT, shift=9))
    # Pediment with the gold coin.
    c.add(c.shaded(f'<path d="M{fmt(x - 24)} {fmt(top + 4)} L{fmt(cx)} {fmt(top - 78)} L{fmt(x + w + 24)} '
                   f'{fmt(top + 4)} Z"/>', P.BLUE, sw=sw, outline_opacity=SOFT, shift=9))
    c.add(c.shaded(f'<rect x="{fmt(x - 24)}" y="{fmt(top - 2)}" width="{w + 48}" height="22" rx="6"/>', P.NAVY,
                   sw=sw, outline_opacity=SOFT, shift=5))
    c.add(c.shaded(f'<circle cx="{fmt(cx)}" cy="{fmt(top - 30)}" r="25"/>', P.GOLD, sw=5, shift=5))
    c.add(c.text(cx, top - 17, "$", 36, P.SUN, sw=3))
    # Sign.
    c.add(c.shaded(f'<rect x="{fmt(cx - 92)}" y="{fmt(top + 30)}" width="184" height="44" rx="14"/>', P.SUN,
                   sw=5, shift=5))
    c.add(c.text(cx, top + 64, "PLAY BANK", 32, P.WHITE, sw=4))
    # Columns and a big friendly door.
    for i in range(4):
        colx = x + 36 + i * (w - 72) / 3
        if i in (1, 2):
            continue
        c.add(c.shaded(f'<rect x="{fmt(colx - 14)}" y="{fmt(top + 88)}" width="28" height="{fmt(ground - top - 100)}" '
                       f'rx="5"/>', P.WHITE, sw=5, outline_opacity=0.6, light=0, shift=5))
    c.add(c.shaded(f'<path d="M{fmt(cx - 42)} {fmt(ground - 12)} L{fmt(cx - 42)} {fmt(top + 120)} '
                   f'Q{fmt(cx)} {fmt(top + 80)} {fmt(cx + 42)} {fmt(top + 120)} L{fmt(cx + 42)} {fmt(ground - 12)} Z"/>',
                   P.WOOD, sw=5, shift=6))
    c.add(f'<path d="M{fmt(cx)} {fmt(top + 100)} L{fmt(cx)} {fmt(ground - 12)}" stroke="{P.WOOD_DARK}" '
          'stroke-width="4"/>')
    for s in (-1, 1):
        c.add(f'<circle cx="{fmt(cx + s * 10)}" cy="{fmt(ground - 60)}" r="4.5" fill="{P.GOLD}"/>')
    c.add(c.shaded(f'<rect x="{fmt(x - 16)}" y="{fmt(ground - 14)}" width="{w + 32}" height="16" rx="5"/>',
                   P.STEEL, sw=5, outline_opacity=SOFT, shift=4))


def town_background():
    w, h = 1024, 384
    c = Canvas(w, h, sw=5)
    sw = c.sw
    ground = 318
    c.add(f'<rect width="{w}" height="{h}" fill="{P.SKY}"/>')
    c.add(f'<rect y="170" width="{w}" height="{h - 170}" fill="{P.WHITE}" opacity="0.14"/>')
    c.add(c.shaded('<circle cx="910" cy="72" r="40"/>', P.SUN, sw=sw, outline_opacity=SOFT, shift=6))
    cloud(c, 110, 70, 34, sw=sw, outline_opacity=SOFT)
    cloud(c, 700, 56, 28, sw=sw, outline_opacity=SOFT)
    # Far hills behind the street.
    for x0, x1, top in ((-120, 420, 250), (560, 1160, 240)):
        c.add(c.shaded(hill(x0, x1, top + 20, 60, ground), P.GRASS, sw=sw, outline_opacity=SOFT, light=0.3,
                       dark=0, shift=8))
        c.add(veil(hill(x0, x1, top + 20, 60, ground), 0.3))
    building(c, 40, 140, 200, ground, P.CORAL, P.WOOD_DARK, sw)
    building(c, 222, 118, 206, ground, P.PINK, P.PURPLE, sw, windows=1)
    building(c, 684, 118, 204, ground, P.SUN, P.CORAL, sw, windows=1)
    building(c, 846, 140, 204, ground, P.PURPLE, P.NAVY, sw)
    bank(c, w / 2, ground, sw)
    # Little trees in the gaps, in front of the houses.
    tree(c, 201, ground - 22, 46, sw)
    tree(c, 824, ground - 22, 46, sw)
    # Pavement and a strip of grass at the front.
    c.add(c.shaded(f'<rect x="-10" y="{ground}" width="{w + 20}" height="34"/>', P.STEEL, sw=sw,
                   outline_opacity=SOFT, light=0.3, shift=6))
    for i in range(0, w, 80):
        c.add(f'<path d="M{i} {ground + 4} L{i} {ground + 30}" stroke="{P.STEEL_DARK}" stroke-width="3" opacity="0.5"/>')
    c.add(c.shaded(f'<rect x="-10" y="{ground + 34}" width="{w + 20}" height="{h - ground}"/>', P.GRASS, sw=sw,
                   outline_opacity=SOFT, shift=6))
    return c.svg()


def svgs():
    return {
        "assets/images/background/1.png": page_background(),
        "assets/images/levelselect/levelselectbg.png": town_background(),
    }
