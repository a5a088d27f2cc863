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
from lib.draw import fmt as f
from lib.shapes import rect, circle, ellipse, path, mix


PIG_W, PIG_H = 604, 446
# The pig inside its canvas: body centre and size (menu.piggy's s).
PIG_CX, PIG_CY, PIG_S = 286, 236, 222


def room():
    """A cosy shelf corner: striped wallpaper, a window, a wooden table."""
    W, H = 768, 1136
    d = m.Doc(W, H, "pr")
    wall = mix(PURPLE, WHITE, 0.78)
    d.fill(rect(0, 0, W, H), wall)
    for i in range(0, W, 72):
        d.fill(rect(i, 0, 36, H), WHITE, 0.35)
    for x in range(36, W, 72):
        for y in range(60, 880, 110):
            m.sparkle(d, x + (18 if (y // 110) % 2 else 0), y, 7, mix(PURPLE, WHITE, 0.45), 0, 0.9)
    # a window with sky and a cloud, top right
    d.shape(rect(452, 150, 260, 250, 30), WOOD, 10, hl=0.05, k=260)
    d.shape(rect(474, 172, 216, 206, 16), mix(SKY, WHITE, 0.25), 6)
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
    d.fill(rect(0, back, W, front - back), mix(WOOD, WHITE, 0.3))
    d.line("M0 %d H%d" % (back, W), INK, 6)
    for y in (840, 895):
        d.line("M0 %d H%d" % (y, W), WOOD, 4, 0.45)
    d.shape(rect(-20, front, W + 40, 40, 12), WOOD, 8, hl=0.15, k=40)
    d.fill(rect(0, front + 40, W, H - front - 40), mix(WOOD, INK, 0.2))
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


def zigzag(cx, cy, angle, length, n=6, amp=9):
    """Points of a crack running out from the centre at `angle` degrees."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    pts = []
    for i in range(1, n + 1):
        t = length * i / n
        off = 0 if i == n else (amp if i % 2 else -amp)
        pts.append((cx + ux * t - uy * off, cy + uy * t + ux * off))
    return pts


def broken_pig():
    """The same pig burst into pieces along its cracks: face, ears, back and tail
    fly outwards, the feet stay on the table, and the middle is open for the
    coin pile underneath."""
    d = m.Doc(PIG_W, PIG_H, "p3")
    cx, cy, s = PIG_CX, PIG_CY, PIG_S
    with_pig = m.Doc(PIG_W, PIG_H, "p3p")
    m.piggy(with_pig, cx, cy, s, 10)
    d.defs.extend(with_pig.defs)
    pig = d.uid("pig")
    d.defs.append('<g id="%s">%s</g>' % (pig, "".join(with_pig.body)))
    body = d.clip(ellipse(cx, cy, s, s * 0.72))
    reach = 420
    # (from, to) angle of each piece (0: right, 90: down), how far it flies, how much it turns
    pieces = [((-35, 30), (40, -8), 14), ((-95, -35), (24, -18), 9), ((-150, -95), (-22, -24), -10),
              ((150, 210), (-26, -6), -12), ((30, 75), (40, 18), 8), ((105, 150), (-40, 16), -8)]
    for (a0, a1), (dx, dy), turn in pieces:
        ray0 = zigzag(cx, cy, a0, reach)
        ray1 = zigzag(cx, cy, a1, reach)
        pts = [(cx, cy)] + ray0 + list(reversed(ray1))
        clip = d.clip(m.poly(pts))
        cracks = "M%s %s " % (f(cx), f(cy)) + " ".join("L%s %s" % (f(x), f(y)) for x, y in ray0)
        cracks += " M%s %s " % (f(cx), f(cy)) + " ".join("L%s %s" % (f(x), f(y)) for x, y in ray1)
        # each piece turns and shrinks a little about its own middle as it flies
        mid = math.radians((a0 + a1) / 2)
        px, py = cx + math.cos(mid) * s * 0.6, cy + math.sin(mid) * s * 0.45
        d.add('<g transform="translate(%s %s) rotate(%s) scale(0.84) translate(%s %s)"><g clip-path="url(#%s)">'
              '<use href="#%s"/><g clip-path="url(#%s)"><path d="%s" fill="none" stroke="%s" stroke-width="9" '
              'stroke-linejoin="round"/></g></g></g>' % (f(px + dx), f(py + dy), f(turn), f(-px), f(-py), clip, pig,
                                                         body, cracks, INK))
    # the feet stay standing where the pig stood
    feet = d.clip(rect(0, cy + s * 0.5, PIG_W, PIG_H))
    d.add('<g clip-path="url(#%s)"><use href="#%s"/></g>' % (feet, pig))
    # the burst and flying coins
    for i, a in enumerate(range(0, 360, 45)):
        r = 215 + (i % 2) * 20
        x = cx + r * math.cos(math.radians(a))
        y = cy - 20 + r * 0.75 * math.sin(math.radians(a))
        if 16 < x < PIG_W - 16 and 16 < y < PIG_H - 16:
            m.sparkle(d, x, y, 16, SUN if i % 2 else WHITE, 5)
    for dx, dy, r in ((-120, -170, 22), (130, -175, 20), (-255, 60, 18), (265, 110, 18)):
        m.coin(d, cx + dx, cy + dy, r, "gold", sw=5, tilt=0.7)
    return d.svg()


def coin_pile():
    """A heap of gold coins, flat at the bottom, shiny coins on top."""
    W, H = 305, 206
    d = m.Doc(W, H, "cp")
    d.fill(ellipse(W / 2, H - 20, 140, 16), INK, 0.2)
    d.shape(path("M20 %s C30 80 90 40 152 40 C214 40 274 80 285 %sZ" % (f(H - 22), f(H - 22))),
            mix(GOLD, INK, 0.12), 7, hl=0.08, k=200)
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
        d.line("M%d 136 V212" % x, mix(CORAL, INK, 0.35), 5)
    # head: a barrel lying on its side, faces showing
    d.shape(rect(40, 40, 200, 268, 44), CORAL, 12, hl=0.08, sh=0.08, k=200)
    for y in (92, 232):
        d.shape(rect(32, y, 216, 34, 14), SUN, 10, hl=0.15, k=34)
    d.shape(ellipse(40, 174, 30, 130), mix(CORAL, WHITE, 0.25), 10)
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
