"""The coin-drop board: the backdrop, the board with its pegs, dividers, walls
and prize slots, and the big coin.

The board is drawn on a full-screen canvas, one pixel per content unit, so
every peg, divider and wall stands exactly where the game puts its physics
body (game/gameplay/plinkoBoard.cpp holds the same table; a test checks
the drawing against the bodies), and each prize label sits on its slot's
prize zone.
"""

from gen import menu as m
from lib.palette import (BLUE, CORAL, CREAM, GOLD, GOLD_DARK, GRASS, INK, NAVY, ORANGE, PURPLE, SKY, SILVER, STEEL_DARK,
                         SUN, WHITE, WOOD, WOOD_DARK)
from lib.draw import fmt as f
from lib.shapes import rect, circle, path, mix


W, H = 768, 1136
PEG_R = 10
PEGS = ([(126 + 128.7 * c, 155 + 200 * r) for r in range(5) for c in range(5)] +
        [(60 + 129 * c, 258 + 200 * r) for r in range(4) for c in range(6)])
DIVIDERS = [x * W for x in (0.164, 0.328, 0.492, 0.664, 0.833)]
DIVIDER_Y, DIVIDER_W, DIVIDER_H = 0.945 * H, 10, 110
WALLS = [x * W for x in (0.018, 0.978)]
WALL_Y, WALL_W = 0.48 * H, 15
GROUND_TOP = 1.017 * H - 25
PRIZES = [(58, 0), (188, 100), (320, 25), (454, 500), (574, 50), (704, 0)]
ZONE_Y = 1091
BOARD_TOP = 128

SLOT_COLOURS = {0: SILVER, 25: SKY, 50: GRASS, 100: ORANGE, 500: SUN}
PEG = mix(CORAL, WHITE, 0.1)


def backdrop():
    """Behind the board: a night-blue fairground with stars and bunting, and
    arrows either side of where the coin hangs: slide it this way or that."""
    d = m.Doc(W, H, "pb")
    d.fill(rect(0, 0, W, H), mix(PURPLE, NAVY, 0.45))
    for i, (x, y) in enumerate(((120, 40), (300, 70), (520, 36), (660, 84), (40, 100), (720, 20))):
        m.sparkle(d, x, y, 10 + 4 * (i % 2), SUN if i % 2 else WHITE, 3, 0.9)
    m.bunting(d, -10, W + 10, 8, 26, 12, 4, (CORAL, SUN, SKY, GRASS, PINKISH))
    for side in (-1, 1):
        x = W / 2 + side * 84
        pts = [(x, 62), (x + side * 26, 80), (x, 98)]
        d.line("M%s %s L%s %s L%s %s" % tuple(f(v) for p in pts for v in p), INK, 16)
        d.line("M%s %s L%s %s L%s %s" % tuple(f(v) for p in pts for v in p), WHITE, 8)
    return d.svg()


PINKISH = mix(CORAL, WHITE, 0.4)


def board():
    d = m.Doc(W, H, "pk")
    inner_l, inner_r = WALLS[0] + WALL_W / 2, WALLS[1] - WALL_W / 2
    # the board's face between the walls, and the slot floor
    d.shape(rect(inner_l, BOARD_TOP, inner_r - inner_l, GROUND_TOP - BOARD_TOP, 0), mix(SKY, WHITE, 0.55), 0)
    d.add('<g clip-path="url(#%s)">' % d.clip(rect(inner_l, BOARD_TOP, inner_r - inner_l, GROUND_TOP - BOARD_TOP)))
    for i in range(-6, 12):
        x = i * 90
        d.fill(path("M%s %s l60 0 l-420 900 l-60 0Z" % (f(x + 200), f(BOARD_TOP))), WHITE, 0.18)
    d.add('</g>')
    d.line("M%s %s H%s" % (f(inner_l), f(BOARD_TOP), f(inner_r)), INK, 5)
    # prize slots: a coloured well behind each label
    edges = [inner_l] + [x for x in DIVIDERS] + [inner_r]
    well_top = DIVIDER_Y - DIVIDER_H / 2 + 8
    for i, (zx, prize) in enumerate(PRIZES):
        x0, x1 = edges[i] + (DIVIDER_W / 2 if i else 0), edges[i + 1] - (DIVIDER_W / 2 if i < 5 else 0)
        col = SLOT_COLOURS[prize]
        d.fill(rect(x0, well_top, x1 - x0, GROUND_TOP - well_top), mix(col, WHITE, 0.35))
        if prize == 500:
            m.sparkle(d, zx - 34, well_top + 22, 11, WHITE, 3)
            m.sparkle(d, zx + 36, well_top + 30, 9, WHITE, 3)
        # plain bold figures, read at a glance; a coin over every prize worth having
        size = 38 if prize < 100 else 34
        d.add('<text x="%s" y="%s" font-family="Liberation Sans" font-weight="bold" font-size="%s" '
              'text-anchor="middle" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round" '
              'paint-order="stroke">%d</text>' % (f(zx), f(ZONE_Y + 18), f(size), WHITE,
                                                  mix(col, INK, 0.55), prize))
        if prize:
            m.coin(d, zx, ZONE_Y - 30, 13, "gold", sw=3)
    # the tray floor under the slots (the ground's top edge)
    d.shape(rect(0, GROUND_TOP, W, H - GROUND_TOP + 10, 0), WOOD, 4)
    # dividers, exactly the bodies' boxes
    for x in DIVIDERS:
        d.shape(rect(x - DIVIDER_W / 2, DIVIDER_Y - DIVIDER_H / 2, DIVIDER_W, DIVIDER_H + 4, 4), NAVY, 3)
    # walls, exactly the bodies' boxes (from the top of the screen to the tray)
    for x in WALLS:
        d.shape(rect(x - WALL_W / 2, -10, WALL_W, GROUND_TOP + 10, 5), WOOD, 3, hl=0.2, k=WALL_W)
    # pegs: shiny knobs whose outline ends on the body's edge
    for x, y in PEGS:
        d.fill(circle(x + 2, y + 3, PEG_R), INK, 0.25)
        d.shape(circle(x, y, PEG_R - 1.5), PEG, 3)
        d.fill(circle(x - 3, y - 3, 2.6), WHITE, 0.8)
    return d.svg()


def coin():
    """The big coin. It rolls as it falls, so it is round all through: an even
    rim and a star that turns with it."""
    S = 160
    c = S / 2
    d = m.Doc(S, S, "pc")
    d.shape(circle(c, c, 72), GOLD_DARK, 8)
    d.shape(circle(c, c, 60), GOLD, 0, hl=0.1, k=60, hl_op=0.45)
    d.add(m.paint(circle(c, c, 60), fill="none", stroke=INK, stroke_width="4", stroke_opacity="0.5"))
    d.shape(m.poly(m.star_points(c, c + 2, 36, 16)), GOLD_DARK, 4)
    d.line("M%s %s A40 40 0 0 1 %s %s" % (f(c - 40), f(c - 10), f(c - 10), f(c - 42)), WHITE, 9, 0.75)
    return d.svg()


def svgs():
    base = "assets/images/plinko/"
    return {
        base + "plinko_bg.png": backdrop(),
        base + "board.png": board(),
        base + "coin.png": coin(),
    }
