"""The grown-ups' corner and the calm screen of the play-time reminder.

The menu's small padlock button (quiet steel, so it does not call to a
child), the corner's backdrop, title and on/off switches, and the calm
screen: a night sky with a sleepy moon and the piggy asleep on a cloud.
svgs() returns { "<png path>": "<svg text>" } for art/build.py.
"""

import math

from lib.palette import *  # noqa: F401,F403
from lib.draw import fmt as f
from lib.shapes import rect, circle, ellipse, path, mix
from gen import menu as m


def padlock(d, cx, cy, s, sw, body=WHITE):
    """A padlock, s about half its height: a thick shackle over a round-cornered body."""
    shackle = "M%s %s V%s A%s %s 0 0 1 %s %s V%s" % (
        f(cx - s * 0.42), f(cy), f(cy - s * 0.45), f(s * 0.42), f(s * 0.42), f(cx + s * 0.42),
        f(cy - s * 0.45), f(cy))
    d.line(shackle, INK, s * 0.22 + 2 * sw)
    d.line(shackle, SILVER, s * 0.22)
    d.line("M%s %s V%s" % (f(cx - s * 0.46), f(cy - s * 0.1), f(cy - s * 0.45)), WHITE, s * 0.06, 0.7)
    d.shape(rect(cx - s * 0.72, cy - s * 0.12, s * 1.44, s * 1.02, s * 0.2), body, sw, sh=0.12, k=s)
    d.fill(circle(cx, cy + s * 0.28, s * 0.16), INK)
    d.fill(rect(cx - s * 0.06, cy + s * 0.3, s * 0.12, s * 0.34, s * 0.05), INK)


def button_grownups():
    S = 180
    d = m.Doc(S, S, "gb")
    sw = 6
    cx, cy, r = m.round_button(d, S, STEEL, sw)
    padlock(d, cx, cy - 4, 46, sw)
    return d.svg()


def title():
    W, H = 860, 220
    d = m.Doc(W, H, "gt")
    m.sparkle(d, 60, 70, 22, WHITE, 5)
    m.sparkle(d, 805, 60, 18, SUN, 4)
    m.lettering(d, "Grown-ups", W / 2, 150, 150, face=WHITE, face_hi=WHITE, side=BLUE, ow=13, depth=14,
                arc=10, wobble=3, tracking=-2)
    return d.svg()


def switch(on):
    """An on/off switch: a track with a knob, green with a tick when on."""
    W, H = 240, 132
    d = m.Doc(W, H, "gs%d" % on)
    sw = 6
    track = mix(GRASS, LEAF, 0.25) if on else mix(STEEL, WHITE, 0.2)
    d.fill(rect(14, 22, W - 24, H - 34, (H - 34) / 2), INK, 0.18)
    d.shape(rect(8, 12, W - 24, H - 34, (H - 34) / 2), track, sw, hl=0.0, sh=0.12, k=H - 34)
    r = (H - 34) / 2 - 8
    kx = W - 24 + 8 - (H - 34) / 2 if on else 8 + (H - 34) / 2
    ky = 12 + (H - 34) / 2
    d.shape(circle(kx, ky, r), WHITE, sw, hl=0.0, sh=0.12, k=r * 2)
    if on:
        tick = "M%s %s l%s %s l%s %s" % (f(46), f(ky + 2), f(18), f(18), f(32), f(-34))
        d.line(tick, INK, 14 + 2 * sw * 0.6)
        d.line(tick, WHITE, 14)
    else:
        d.fill(circle(W - 24 + 8 - (H - 34) / 2, ky, 14), INK, 0.35)
    return d.svg()


def corner_bg():
    W, H = 768, 1136
    d = m.Doc(W, H, "gg")
    wall = mix(SKY, WHITE, 0.72)
    stripe = mix(SKY, WHITE, 0.8)
    soft = mix(INK, wall, 0.45)
    d.fill(rect(0, 0, W, H), wall)
    for x in range(0, W, 96):
        d.fill(rect(x + 48, 0, 48, H), stripe)
    for row in range(12):
        for x in range(0, W, 96):
            sy = 40 + row * 96 + (48 if (x // 96) % 2 else 0)
            d.fill(path(m.sparkle_d(x + 72, sy, 8, 0.3)), WHITE, 0.7)
    # a shelf under the title with a few books on it
    d.shape(rect(-10, 150, W + 20, 16, 5), mix(WOOD, WHITE, 0.35), 3.5, stroke=soft)
    d.shape(rect(600, 96, 40, 54, 8), mix(CORAL, WHITE, 0.35), 3.5, stroke=soft)
    d.shape(rect(644, 84, 34, 66, 8), mix(SUN, WHITE, 0.3), 3.5, stroke=soft)
    d.shape(rect(682, 104, 46, 46, 8), mix(GRASS, WHITE, 0.35), 3.5, stroke=soft)
    return d.svg()


def moon(d, cx, cy, r, sw):
    """A sleepy crescent moon with a closed eye and a small smile."""
    c = d.uid("c")
    d.defs.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="768" height="1136">'
                  '<circle cx="%s" cy="%s" r="%s" fill="#fff"/><circle cx="%s" cy="%s" r="%s" fill="#000"/></mask>'
                  % (c, f(cx), f(cy), f(r), f(cx + r * 0.55), f(cy - r * 0.3), f(r * 0.88)))
    for k in (1.7, 1.4):
        d.fill(circle(cx, cy, r * k), SUN, 0.05)
    d.add('<g mask="url(#%s)">' % c)
    d.fill(circle(cx, cy, r + sw), INK)
    d.fill(circle(cx, cy, r), mix(SUN, WHITE, 0.35))
    d.fill(circle(cx - r * 0.15, cy + r * 0.15, r * 0.9), INK, 0.08)
    d.add('</g>')
    d.line("M%s %s q%s %s %s %s" % (f(cx - r * 0.62), f(cy - r * 0.05), f(r * 0.12), f(r * 0.12),
                                    f(r * 0.26), f(0)), INK, sw * 0.8)
    d.line("M%s %s q%s %s %s %s" % (f(cx - r * 0.58), f(cy + r * 0.35), f(r * 0.14), f(r * 0.1),
                                    f(r * 0.3), f(-r * 0.04)), INK, sw * 0.8)
    d.fill(circle(cx - r * 0.66, cy + r * 0.18, r * 0.09), CORAL, 0.4)


def sleeping_piggy(d, cx, cy, s, sw):
    """The piggy lying on its tummy, eyes shut."""
    dark = mix(PINK, INK, 0.25)
    for lx in (-0.6, 0.45):
        d.shape(ellipse(cx + s * lx, cy + s * 0.6, s * 0.2, s * 0.12), dark, sw)
    d.shape(ellipse(cx, cy, s * 1.05, s * 0.66), PINK, sw, hl=0.1, sh=0.1, k=s)
    d.shape(path("M%s %s L%s %s L%s %sZ" % (f(cx + s * 0.3), f(cy - s * 0.5), f(cx + s * 0.42),
                                             f(cy - s * 0.9), f(cx + s * 0.7), f(cy - s * 0.45))), PINK, sw)
    d.shape(ellipse(cx + s * 1.0, cy + s * 0.1, s * 0.2, s * 0.25), mix(PINK, WHITE, 0.25), sw)
    d.fill(ellipse(cx + s * 0.96, cy + s * 0.03, s * 0.04, s * 0.065), INK)
    d.fill(ellipse(cx + s * 1.06, cy + s * 0.16, s * 0.04, s * 0.065), INK)
    d.line("M%s %s q%s %s %s %s" % (f(cx + s * 0.5), f(cy - s * 0.12), f(s * 0.1), f(s * 0.1),
                                    f(s * 0.22), f(0)), INK, sw)
    d.fill(ellipse(cx + s * 0.58, cy + s * 0.18, s * 0.12, s * 0.07), CORAL, 0.45)
    d.line("M%s %s c%s %s %s %s %s %s" % (f(cx - s * 1.0), f(cy - s * 0.1), f(-s * 0.25), f(-s * 0.1),
                                          f(-s * 0.25), f(-s * 0.4), f(-s * 0.05), f(-s * 0.35)), INK, sw * 2.2)
    d.line("M%s %s c%s %s %s %s %s %s" % (f(cx - s * 1.0), f(cy - s * 0.1), f(-s * 0.25), f(-s * 0.1),
                                          f(-s * 0.25), f(-s * 0.4), f(-s * 0.05), f(-s * 0.35)), PINK, sw * 0.9)


def rest_bg():
    W, H = 768, 1136
    d = m.Doc(W, H, "rb")
    night, deep = mix(NAVY, PURPLE, 0.3), mix(NAVY, INK, 0.45)
    g = d.uid("g")
    d.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
                  '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                  % (g, deep, night))
    d.add(m.paint(rect(0, 0, W, H), fill="url(#%s)" % g))
    for sx, sy, sr, col in ((40, 60, 10, WHITE), (300, 290, 9, SUN), (728, 50, 9, WHITE), (470, 300, 11, WHITE),
                            (40, 500, 9, SUN), (720, 330, 10, WHITE), (640, 560, 8, SUN), (40, 700, 8, WHITE),
                            (730, 760, 9, WHITE), (170, 540, 7, WHITE), (420, 480, 7, SUN)):
        m.sparkle(d, sx, sy, sr, col, 2.5, op=0.85)
    for tx, ty in ((260, 40), (560, 250), (380, 400), (660, 440), (520, 420), (120, 820)):
        d.fill(circle(tx, ty, 3), WHITE, 0.6)
    moon(d, 170, 330, 82, 6)
    # the cloud bed the piggy sleeps on
    soft = mix(INK, night, 0.3)
    parts = [ellipse(384, 790, 300, 86), circle(190, 760, 92), circle(330, 710, 120), circle(480, 720, 110),
             circle(600, 770, 84)]
    m.union(d, parts, mix(SKY, WHITE, 0.55), 5, soft)
    d.fill(ellipse(400, 830, 250, 30), NAVY, 0.12)
    sleeping_piggy(d, 380, 620, 120, 7)
    for i, (zx, zy, zs) in enumerate(((560, 520, 30), (605, 465, 40), (660, 395, 52))):
        d.add('<text x="%s" y="%s" font-family="%s" font-size="%s" text-anchor="middle" fill="%s" '
              'stroke="%s" stroke-width="%s" stroke-linejoin="round" paint-order="stroke">z</text>'
              % (f(zx), f(zy), m.FONT, f(zs), WHITE, INK, f(zs * 0.16)))
    # a quiet hill at the foot for the words and the grown-ups' button
    d.shape(path("M-10 930 Q200 880 400 910 T778 900 V1146 H-10Z"), mix(LEAF, NAVY, 0.55), 4, stroke=soft)
    return d.svg()


def rest_title():
    W, H = 1120, 240
    d = m.Doc(W, H, "rt")
    m.lettering(d, "Time for a break!", W / 2, 160, 140, face=mix(SUN, WHITE, 0.4), face_hi=WHITE,
                side=mix(PURPLE, NAVY, 0.4), ow=12, depth=12, arc=14, wobble=3, tracking=-2)
    return d.svg()


def svgs():
    return {
        "assets/images/menu/button_grownups.png": button_grownups(),
        "assets/images/grownups/grownups_bg.png": corner_bg(),
        "assets/images/grownups/title.png": title(),
        "assets/images/grownups/switch_on.png": switch(True),
        "assets/images/grownups/switch_off.png": switch(False),
        "assets/images/rest/rest_bg.png": rest_bg(),
        "assets/images/rest/title.png": rest_title(),
    }
