"""The game's icon: a smiling gold coin in front of a blue payphone handset,
on a sky tile. Drawn once on a 512 grid and rendered at every size the
desktop's icon theme asks for; the small sizes get heavier outlines and leave
out the coin's milled edge, so they still read at 16 px.

svgs() returns { "<png path>": "<svg text>" } for art/build.py; run on its
own (python3 -B art/gen/icon.py OUT.svg) it writes the icon theme's scalable
icon.
"""

import math
import os
import re
import sys

if __name__ == "__main__":
    sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))

from lib import P, Canvas, fmt  # noqa: E402

GRID = 512
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def handset(c):
    """A payphone handset, earpiece up, leaning left."""
    cups = ('<rect x="150" y="60" width="170" height="110" rx="52"/>'
            '<rect x="150" y="330" width="170" height="110" rx="52"/>')
    bar = '<rect x="150" y="110" width="78" height="280" rx="39"/>'
    with c.collect() as parts:
        c.add(c.shaded(bar + cups, P.BLUE))
        # The holes of the earpiece and the mouthpiece.
        for y in (115, 385):
            for dx in (-26, 0, 26):
                c.add(f'<circle cx="{fmt(262 + dx)}" cy="{y}" r="9" fill="{P.NAVY}"/>')
    c.add(f'<g transform="translate(-22 6) rotate(-34 235 250)">{"".join(parts)}</g>')


def coin(c, small):
    cx, cy, r = 330, 336, 140
    c.add(c.shaded(f'<circle cx="{cx}" cy="{cy}" r="{r}"/>', P.GOLD))
    c.add(c.shaded(f'<circle cx="{cx}" cy="{cy}" r="{r - 34}"/>', P.SUN, shift=-10, outline=P.GOLD_DARK,
                   sw=c.sw * 0.6))
    if not small:
        circ = 2 * math.pi * (r - 16)
        dash = circ / 48
        c.add(f'<circle cx="{cx}" cy="{cy}" r="{r - 16}" fill="none" stroke="{P.GOLD_DARK}" stroke-width="12" '
              f'stroke-dasharray="{fmt(dash * 0.45)} {fmt(dash * 0.55)}" opacity="0.55"/>')
    # The face: eyes, rosy cheeks, a big smile.
    for s in (-1, 1):
        c.add(f'<ellipse cx="{cx + s * 40}" cy="{cy - 28}" rx="16" ry="23" fill="{P.INK}"/>')
        if not small:
            c.add(f'<circle cx="{cx + s * 36 - 5}" cy="{cy - 37}" r="6" fill="{P.WHITE}"/>')
        c.add(f'<circle cx="{cx + s * 76}" cy="{cy + 20}" r="18" fill="{P.CORAL}" opacity="0.5"/>')
    c.add(f'<path d="M{cx - 56} {cy + 22} Q{cx} {cy + 86} {cx + 56} {cy + 22}" fill="none" stroke="{P.INK}" '
          f'stroke-width="{fmt(max(16, c.sw * 1.1))}" stroke-linecap="round"/>')
    # A glint on the rim.
    if not small:
        c.add(f'<path d="M{cx - 88} {cy - 70} A106 106 0 0 1 {cx - 34} {cy - 106}" fill="none" '
              f'stroke="{P.WHITE}" stroke-width="14" stroke-linecap="round" opacity="0.8"/>')


def icon(size):
    small = size <= 32
    # Outlines a touch over a pixel wide at every size.
    c = Canvas(GRID, GRID, sw=max(14, 1.3 * GRID / size))
    c.add(c.shaded('<rect x="16" y="16" width="480" height="480" rx="104"/>', P.SKY, outline=P.INK))
    c.add(f'<circle cx="150" cy="140" r="150" fill="{P.WHITE}" opacity="0.25"/>')
    handset(c)
    coin(c, small)
    text = c.svg()
    # The same drawing, rendered at `size` pixels.
    return re.sub(r'width="512" height="512"', f'width="{size}" height="{size}"', text, count=1)


def full_bleed(size):
    """The icon for a tablet's home screen, which cuts its own shape out of
    it (a circle, a rounded square): sky to every edge, the handset and the
    coin inside the middle 80% that every such shape keeps. Also the iOS
    home-screen icon, which may not be see-through."""
    c = Canvas(GRID, GRID, sw=max(14, 1.3 * GRID / size))
    c.add(f'<rect width="{GRID}" height="{GRID}" fill="{P.SKY}"/>')
    c.add(f'<circle cx="150" cy="140" r="190" fill="{P.WHITE}" opacity="0.25"/>')
    with c.collect() as parts:
        handset(c)
        coin(c, False)
    # the handset reaches ~290 px from the middle: 0.7 brings it inside the 205 px circle
    c.add(f'<g transform="translate(256 256) scale(0.7) translate(-265 -268)">{"".join(parts)}</g>')
    return re.sub(r'width="512" height="512"', f'width="{size}" height="{size}"', c.svg(), count=1)


# The web app's icons (web/ puts them beside the page): the desktop's
# drawing for browsers that show it as it is, the full-bleed one for those
# that cut a shape out of it.
WEBAPP = {"webapp/icon-192.png": lambda: icon(192), "webapp/icon-512.png": lambda: icon(512),
          "webapp/icon-maskable-512.png": lambda: full_bleed(512),
          "webapp/apple-touch-icon-180.png": lambda: full_bleed(180)}


def svgs():
    out = {f"assets/images/icon/pennyworks_{size}.png": icon(size) for size in SIZES}
    out.update({path: draw() for path, draw in WEBAPP.items()})
    return out


def scalable():
    """The large drawing for the theme's scalable folder, its links in the
    xlink form that older icon renderers still need."""
    return icon(512).replace("<use href=", "<use xlink:href=")


if __name__ == "__main__":
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(scalable())
