"""The piggy bank screen: the room, the whole pig, the pig cracking, the pig
broken open, the pile of coins it leaves, and the toy hammer.

The three pig pictures share one canvas and one pig, so the frames sit
exactly on top of each other at the pig's centre. The broken frame keeps its
middle open: the coin pile, drawn underneath at the same centre, shows
through it. Drawn with the main menu's hand (art/gen/menu.py).
"""

import math
import random

from gen import menu as m
from lib.palette import (CORAL, CREAM, GOLD, INK, ORANGE, PINK, PURPLE, SKY, SUN, WHITE, WOOD, WOOD_DARK)

f, rect, circle, ellipse, path = m.f, m.rect, m.circle, m.ellipse, m.path

PIG_W, PIG_H = 604, 446
# The pig inside its canvas: body centre and size (menu.piggy's s).
PIG_CX, PIG_CY, PIG_S = 286, 236, 222


def room():
    """A cosy shelf corner: striped wallpaper, a window, a wooden table."""
    W, H = 768, 1136
    d = m.Doc(W, H, "pr")
    wall = m.mix(PURPLE, WHITE, 0.78)
    d.fill(rect(0, 0, W, H), wall)
    for i in range(0, W, 72):
        d.fill(rect(i, 0, 36, H), WHITE, 0.35)
    for x in range(36, W, 72):
        for y in range(60, 880, 110):
            m.sparkle(d, x + (18 if (y // 110) % 2 else 0), y, 7, m.mix(PURPLE, WHITE, 0.45), 0, 0.9)
    # a window with sky and a cloud, top right
    d.shape(rect(452, 150, 260, 250, 30), WOOD, 10, hl=0.05, k=260)
    d.shape(rect(474, 172, 216, 206, 16), m.mix(SKY, WHITE, 0.25), 6)
    d.add('<g clip-path="url(#%s)">' % d.clip(rect(474, 172, 216, 206, 16)))
    d.fill(circle(640, 220, 34), SUN)
    d.shape(path("M520 330 c-30 0 -30 -40 0 -40 c4 -30 56 -30 60 0 c30 -4 36 40 6 40z"), WHITE, 5)
    d.add('</g>')
    d.line("M582 172 V378 M474 275 H690", WOOD, 10)
    d.line("M582 172 V378 M474 275 H690", INK, 3, 0.5)
    # a picture frame with a coin, top left, under the back button's corner
    d.shape(rect(150, 210, 170, 140, 20), ORANGE, 8, hl=0.06, k=170)
    d.shape(rect(168, 228, 134, 104, 12), CREAM, 5)
    m.coin(d, 235, 280, 34, "gold", sw=5)
    # the table, seen from a little above: a deep top (the coin pile lands on
    # its back half, the pig stands near its front edge), then its front
    back, front = 790, 955
    d.fill(rect(0, back, W, front - back), m.mix(WOOD, WHITE, 0.3))
    d.line("M0 %d H%d" % (back, W), INK, 6)
    for y in (840, 895):
        d.line("M0 %d H%d" % (y, W), WOOD, 4, 0.45)
    d.shape(rect(-20, front, W + 40, 40, 12), WOOD, 8, hl=0.15, k=40)
    d.fill(rect(0, front + 40, W, H - front - 40), m.mix(WOOD, INK, 0.2))
    for y in range(front + 90, H, 70):
        d.line("M0 %d H%d" % (y, W), WOOD_DARK, 4, 0.35)
    for x, y in ((90, 1030), (300, 1090), (560, 1050)):
        d.line("M%d %d q40 -14 80 0" % (x, y), WOOD_DARK, 4, 0.3)
    return d.svg()


def pig_body(d):
    """The pig standing on its shadow, as the hub's piggy but big."""
    d.fill(ellipse(PIG_CX + 20, PIG_CY + PIG_S * 0.9, PIG_S * 1.15, PIG_S * 0.12), INK, 0.18)
    m.piggy(d, PIG_CX, PIG_CY, PIG_S, 10)
    # a coin going into the slot, so it reads as a money box
    m.coin(d, PIG_CX - PIG_S * 0.05, PIG_CY - PIG_S * 0.78, 30, "gold", sw=5, tilt=0.45)


def whole_pig():
    d = m.Doc(PIG_W, PIG_H, "p1")
    pig_body(d)
    m.sparkle(d, 520, 70, 20, WHITE, 5)
    m.sparkle(d, 60, 110, 14, SUN, 4)
    return d.svg()


def crack_path(x0, y0, steps, seed, spread=34):
    rnd = random.Random(seed)
    pts = ["M%s %s" % (f(x0), f(y0))]
    x, y = x0, y0
    for i in range(steps):
        x += rnd.uniform(-spread, spread) * (1 if i % 2 else -1)
        y += rnd.uniform(28, 44)
        pts.append("L%s %s" % (f(x), f(y)))
    return "".join(pts)


def cracking_pig():
    """The pig the moment the hammer lands: zigzag cracks, a star of the bump, coins jumping."""
    d = m.Doc(PIG_W, PIG_H, "p2")
    pig_body(d)
    top = PIG_CY - PIG_S * 0.7
    for x0, steps, seed in ((PIG_CX - 10, 7, 3), (PIG_CX - 110, 5, 8), (PIG_CX + 90, 5, 11)):
        d.line(crack_path(x0, top + (0 if steps == 7 else 30), steps, seed), INK, 10)
        d.line(crack_path(x0, top + (0 if steps == 7 else 30), steps, seed), WHITE, 3, 0.5)
    # the bump: a burst star where the hammer hit
    burst = m.star_points(PIG_CX - 10, top - 18, 70, 34, 8, -90)
    d.shape(m.poly(burst), SUN, 8)
    for i, (dx, dy, r) in enumerate(((-170, -120, 26), (150, -110, 24), (-60, -150, 20), (80, -160, 18))):
        m.coin(d, PIG_CX + dx, PIG_CY + dy, r, "gold", sw=5, tilt=0.6 + 0.1 * i, rot=20 * i)
    for x, y in ((60, 60), (540, 80), (30, 250), (575, 230)):
        m.sparkle(d, x, y, 18, WHITE, 5)
    return d.svg()


def shard(d, pts, color, sw):
    d.shape(path(m.rounded_poly_d(pts, 10)), color, sw, hl=0.12, k=40)


def broken_pig():
    """The pig in pieces flying apart; the middle is left open for the coin pile."""
    d = m.Doc(PIG_W, PIG_H, "p3")
    dark = m.mix(PINK, INK, 0.25)
    cx, cy = PIG_CX, PIG_CY
    # shell pieces thrown outwards, each with a bit of the pig on it
    pieces = [
        ((-250, -40), [(0, 0), (90, -40), (110, 40), (30, 90)], PINK),
        ((-210, 90), [(0, 0), (80, 10), (60, 80), (-10, 60)], PINK),
        ((170, -90), [(0, 0), (110, -10), (100, 70), (20, 60)], PINK),
        ((200, 60), [(0, 0), (80, -20), (100, 60), (20, 80)], PINK),
        ((-80, -200), [(0, 0), (100, -20), (120, 40), (10, 50)], PINK),
        ((40, -190), [(0, 0), (80, 10), (60, 60), (-10, 50)], dark),
    ]
    for (dx, dy), pts, col in pieces:
        shard(d, [(cx + dx + x, cy + dy + y) for x, y in pts], col, 9)
    # the snout and an ear, still recognisable
    d.shape(ellipse(cx + 290, cy - 30, 34, 44), m.mix(PINK, WHITE, 0.25), 9)
    d.fill(ellipse(cx + 283, cy - 40, 7, 11), INK)
    d.fill(ellipse(cx + 300, cy - 18, 7, 11), INK)
    d.shape(path("M%s %s l30 -70 l40 60z" % (f(cx - 40), f(cy - 175))), PINK, 9)
    # feet left behind on the table
    for lx in (-0.55, -0.2, 0.3, 0.62):
        d.shape(rect(cx + PIG_S * lx - 30, cy + PIG_S * 0.55, 60, 66, 20), dark, 9)
    # the burst and flying coins
    for i, a in enumerate(range(0, 360, 45)):
        r = 210 + (i % 2) * 20
        x = cx + r * math.cos(math.radians(a))
        y = cy - 20 + r * 0.75 * math.sin(math.radians(a))
        if 14 < x < PIG_W - 14 and 14 < y < PIG_H - 14:
            m.sparkle(d, x, y, 16, SUN if i % 2 else WHITE, 5)
    for dx, dy, r in ((-120, -150, 22), (130, -160, 20), (-250, 110, 18), (250, 140, 18)):
        m.coin(d, cx + dx, cy + dy, r, "gold", sw=5, tilt=0.7)
    return d.svg()


def coin_pile():
    """A heap of gold coins, flat at the bottom, shiny coins on top."""
    W, H = 305, 206
    d = m.Doc(W, H, "cp")
    d.fill(ellipse(W / 2, H - 20, 140, 16), INK, 0.2)
    d.shape(path("M20 %s C30 80 90 40 152 40 C214 40 274 80 285 %sZ" % (f(H - 22), f(H - 22))),
            m.mix(GOLD, INK, 0.12), 7, hl=0.08, k=200)
    rnd = random.Random(7)
    rows = ((H - 44, 8, 118), (H - 80, 6, 92), (H - 112, 5, 70), (H - 140, 3, 44))
    for y, n, half in rows:
        for i in range(n):
            x = W / 2 - half + (2 * half) * (i / (n - 1) if n > 1 else 0.5) + rnd.uniform(-6, 6)
            m.coin(d, x, y + rnd.uniform(-5, 5), 24, "gold", sw=4, tilt=rnd.uniform(0.55, 0.75),
                   rot=rnd.uniform(-25, 25))
    m.coin(d, W / 2, 48, 28, "gold", sw=5)
    for x, y in ((40, 60), (268, 48), (150, 14)):
        m.sparkle(d, x, y, 14, WHITE, 4)
    return d.svg()


def hammer():
    """A toy mallet: a big red head with yellow bands on the left, its wooden handle to the right."""
    W, H = 600, 340
    d = m.Doc(W, H, "hm")
    # handle
    d.shape(rect(200, 140, 380, 68, 34), WOOD, 10, hl=0.18, k=68)
    d.shape(rect(460, 128, 124, 92, 40), CORAL, 10, hl=0.15, k=92)
    for x in (486, 512, 538):
        d.line("M%d 136 V212" % x, m.mix(CORAL, INK, 0.35), 5)
    # head: a barrel lying on its side, faces showing
    d.shape(rect(40, 40, 200, 268, 44), CORAL, 12, hl=0.08, sh=0.08, k=200)
    for y in (92, 232):
        d.shape(rect(32, y, 216, 34, 14), SUN, 10, hl=0.15, k=34)
    d.shape(ellipse(40, 174, 30, 130), m.mix(CORAL, WHITE, 0.25), 10)
    d.fill(path("M70 56 Q60 174 70 292"), WHITE, 0)
    d.line("M96 60 Q86 140 96 200", WHITE, 12, 0.45)
    m.sparkle(d, 290, 70, 26, SUN, 6)
    m.sparkle(d, 560, 290, 18, WHITE, 5)
    return d.svg()


def svgs():
    base = "assets/images/piggy/"
    return {
        base + "piggy_bg.png": room(),
        base + "piggy1.png": whole_pig(),
        base + "piggy2.png": cracking_pig(),
        base + "piggy3.png": broken_pig(),
        base + "pb_coinpile.png": coin_pile(),
        base + "hammer.png": hammer(),
    }
