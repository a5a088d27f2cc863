"""The bank hub: its backdrop, title, the two balance panels and the five
machine buttons (the bank card with room for the PIN, the ATM, the card
reader, the piggy bank and the coin-drop board).

Drawn with the main menu's hand (art/gen/menu.py) so the bank looks like the
rest of the game. Pictures are 2x the size the hub shows them at.
"""

import math

from gen import menu as m
from lib.palette import (BLUE, CORAL, CREAM, GOLD, GRASS, INK, LEAF, MONEY_DARK, MONEY_GREEN, NAVY, ORANGE,
                         PINK, PURPLE, SILVER, SKY, STEEL, STEEL_DARK, SUN, WHITE, WOOD)
from lib.draw import fmt as f
from lib.shapes import rect, circle, ellipse, path, mix


def rays(d, cx, cy, clip_id, n=16, op=0.13):
    out = []
    for i in range(n):
        a0 = i * 2 * math.pi / n
        a1 = a0 + math.pi / n
        out.append("M%s %s L%s %s L%s %sZ" % (f(cx), f(cy), f(cx + 1400 * math.cos(a0)), f(cy + 1400 * math.sin(a0)),
                                             f(cx + 1400 * math.cos(a1)), f(cy + 1400 * math.sin(a1))))
    d.add('<g clip-path="url(#%s)"><path d="%s" fill="#fff" fill-opacity="%s"/></g>' % (clip_id, "".join(out), f(op)))


def tile(d, w, h, color, sw=14, r=80):
    """A raised rounded tile with soft rays, like the mode select's."""
    dark = mix(color, INK, 0.28)
    x, y, tw, th = 16, 12, w - 32, h - 44
    d.fill(rect(x + 8, y + 26, tw - 6, th, r), INK, 0.2)
    d.shape(rect(x, y + 20, tw, th, r), dark, sw)
    face = rect(x, y, tw, th, r)
    d.shape(face, color, 0)
    c = d.clip(face)
    rays(d, w / 2, th * 0.45, c)
    d.add('<g clip-path="url(#%s)">' % c)
    d.fill(ellipse(w / 2, y + th * 0.8, tw * 0.36, th * 0.07), INK, 0.16)
    d.add('</g>')
    d.shape(face, "none", 0, hl=0.02, k=tw, hl_op=0.3)  # light over the rays, not a second fill
    d.add(m.paint(face, fill="none", stroke=INK, stroke_width=f(sw)))
    return x, y, tw, th


def label(d, cx, cy, text, band, size=54):
    m.ribbon(d, cx, cy, 24 + m.word_width(text, size), size * 1.35, band, 10, text, size)


# ---- backdrop and title ----

def hub_bg():
    W, H = 768, 1136
    d = m.Doc(W, H, "hb")
    d.fill(rect(0, 0, W, H), "#CFEFFF")
    # soft wall stripes
    for i in range(0, W, 64):
        d.fill(rect(i, 0, 32, H), WHITE, 0.25)
    # a dado rail and a warm wooden floor along the bottom
    d.fill(rect(0, 860, W, 276), mix(WOOD, WHITE, 0.35))
    for i in range(0, W + 120, 120):
        d.line("M%d 860 L%d 1136" % (i, i - 60), mix(WOOD, INK, 0.15), 4, 0.35)
    d.fill(rect(0, 846, W, 22), mix(BLUE, WHITE, 0.3))
    d.line("M0 846 H%d M0 868 H%d" % (W, W), INK, 3, 0.3)
    # a few quiet coins and sparkles on the wall
    for x, y, r in ((60, 210, 16), (712, 240, 14), (44, 640, 12), (730, 560, 16), (390, 820, 12)):
        d.add('<g opacity="0.45">')
        m.coin(d, x, y, r, "gold", sw=3)
        d.add('</g>')
    for x, y, r in ((150, 160, 12), (640, 180, 10), (700, 820, 12), (30, 420, 10), (740, 400, 10)):
        m.sparkle(d, x, y, r, WHITE, 3, 0.8)
    return d.svg()


def title():
    W, H = 880, 200
    d = m.Doc(W, H, "ht")
    m.coin(d, 70, 96, 44, "gold", tilt=0.8, rot=-14)
    m.coin(d, 810, 90, 40, "gold", tilt=0.7, rot=16)
    m.sparkle(d, 150, 40, 18, WHITE, 4)
    m.sparkle(d, 740, 170, 18, SUN, 4)
    m.lettering(d, "My Bank", W / 2, 140, 118, arc=10, ow=11, depth=12, wobble=2, tracking=-1)
    return d.svg()


# ---- balance panels ----

def panel(d, W, H, color):
    dark = mix(color, INK, 0.35)
    d.fill(rect(10, 18, W - 16, H - 24, 44), INK, 0.2)
    d.shape(rect(6, 12, W - 12, H - 24, 44), dark, 10)
    d.shape(rect(6, 6, W - 12, H - 24, 44), color, 10, hl=0.06, k=H, hl_op=0.3)
    # a darker well where the digits sit
    return dark


def small_bank(d, cx, cy, s):
    sw = 6
    d.shape(path("M%s %s L%s %s L%s %sZ" % (f(cx - s), f(cy - s * 0.35), f(cx), f(cy - s * 0.95), f(cx + s),
                                             f(cy - s * 0.35))), BLUE, sw, hl=0.1, k=s)
    d.shape(rect(cx - s * 0.85, cy - s * 0.38, s * 1.7, s * 1.1, 6), CREAM, sw)
    for i in (-0.5, 0, 0.5):
        d.shape(rect(cx + s * i - s * 0.1, cy - s * 0.3, s * 0.2, s * 0.9, 4), WHITE, sw * 0.7)
    d.shape(rect(cx - s * 1.05, cy + s * 0.62, s * 2.1, s * 0.24, 5), STEEL, sw)
    m.coin(d, cx, cy - s * 0.58, s * 0.2, "gold", sw=3)


def wallet(d, cx, cy, s):
    sw = 6
    m.banknote(d, cx - s * 0.1, cy - s * 0.45, s * 1.5, s * 0.7, -12, 5)
    d.shape(rect(cx - s, cy - s * 0.45, s * 2, s * 1.25, s * 0.25), WOOD, sw, hl=0.08, k=s * 2)
    d.shape(rect(cx + s * 0.2, cy - s * 0.05, s * 0.95, s * 0.5, s * 0.2), mix(WOOD, INK, 0.2), sw)
    d.shape(circle(cx + s * 0.48, cy + s * 0.2, s * 0.12), GOLD, 4)


def panel_bank():
    W, H = 740, 192
    d = m.Doc(W, H, "pb")
    panel(d, W, H, NAVY)
    small_bank(d, 650, 96, 58)
    return d.svg()


def panel_cash():
    W, H = 740, 192
    d = m.Doc(W, H, "pc")
    panel(d, W, H, mix(MONEY_DARK, NAVY, 0.35))
    wallet(d, 110, 96, 58)
    m.coin(d, 215, 130, 22, "gold", sw=4)
    m.coin(d, 250, 118, 20, "gold", sw=4, tilt=0.8)
    return d.svg()


# ---- the machine buttons ----

def card_body(d, x, y, w, h, r, color, swoosh, sw, band=None):
    """A bank card's face with its shadow and a wave across it; the card
    application's new card uses it too."""
    body = rect(x, y, w, h, r)
    d.fill(rect(x + 10, y + 26, w - 4, h, r), INK, 0.2)
    d.shape(body, color, 0)
    c = d.clip(body)

    def at(u, v):
        return "%s %s" % (f(x + u * w), f(y + v * h))
    d.add('<g clip-path="url(#%s)">' % c)
    d.fill(path("M%s C%s %s %s L%s C%s %s %sZ" % (at(-0.04, 0.67), at(0.25, 0.5), at(0.5, 0.82), at(1.04, 0.53),
                                                  at(1.04, 0.67), at(0.5, 0.96), at(0.25, 0.65), at(-0.04, 0.81))),
           swoosh, 0.8)
    if band:
        d.fill(rect(x - 10, y + h * 0.77, w + 20, h * 0.07), band)
    d.add('</g>')
    d.shape(body, "none", 0, hl=0.03, k=w, hl_op=0.3)  # light over the wave, not a second fill
    d.add(m.paint(body, fill="none", stroke=INK, stroke_width=f(sw)))


def button_card():
    """The child's bank card, lying flat: the PIN is printed in the white strip."""
    W, H = 600, 400
    d = m.Doc(W, H, "bc")
    card_body(d, 20, 14, 560, 350, 44, BLUE, SKY, 12, band=NAVY)
    # the PIN strip, where the hub writes the PIN
    d.shape(rect(150, 52, 300, 96, 26), WHITE, 8)
    d.add('<text x="92" y="112" font-family="Liberation Sans" font-weight="bold" font-size="34" '
          'text-anchor="middle" fill="%s">PIN</text>' % WHITE)
    # chip, piggy badge and name
    d.shape(rect(62, 178, 92, 66, 14), GOLD, 7, hl=0.1, k=66)
    d.line("M92 178 V244 M124 178 V244 M62 211 H154", mix(GOLD, INK, 0.35), 4)
    d.shape(circle(500, 210, 46), SUN, 8, hl=0.1, k=90)
    m.piggy(d, 496, 216, 26, 4)
    m.lettering(d, "PLAY BANK", 300, 348, 50, face=WHITE, face_hi=WHITE, side=NAVY, ow=6, depth=4,
                shadow=False)
    m.sparkle(d, 560, 40, 22, WHITE, 5)
    return d.svg()


def atm_machine(d, cx, top, w, h, sw):
    """A friendly freestanding cash machine, `w` wide, from `top` down `h`."""
    x = cx - w / 2
    d.shape(rect(x, top, w, h, w * 0.1), STEEL_DARK, sw, hl=0.05, k=w)
    d.shape(rect(x + w * 0.07, top + w * 0.07, w * 0.86, h - w * 0.14, w * 0.07), SILVER, sw, hl=0.05, sh=0.05,
            k=w)
    # sign
    d.shape(rect(cx - w * 0.3, top - w * 0.14, w * 0.6, w * 0.2, w * 0.06), NAVY, sw, hl=0.1, k=w * 0.2)
    d.add('<text x="%s" y="%s" font-family="Liberation Sans" font-weight="bold" font-size="%s" '
          'text-anchor="middle" fill="#FFFFFF">ATM</text>' % (f(cx), f(top - w * 0.0), f(w * 0.13)))
    # screen
    sy = top + w * 0.16
    d.shape(rect(x + w * 0.15, sy, w * 0.7, w * 0.4, w * 0.05), NAVY, sw)
    d.shape(rect(x + w * 0.19, sy + w * 0.04, w * 0.62, w * 0.32, w * 0.03), SKY, sw * 0.6)
    d.fill(path("M%s %s l%s 0 l%s %s l%s 0Z" % (f(x + w * 0.24), f(sy + w * 0.06), f(w * 0.12), f(-w * 0.08),
                                                f(w * 0.28), f(-w * 0.12))), WHITE, 0.35)
    m.coin(d, cx, sy + w * 0.2, w * 0.1, "gold", sw=sw * 0.6)
    # keypad and coloured keys
    ky = sy + w * 0.5
    k = w * 0.11
    for r_ in range(3):
        for c_ in range(3):
            d.shape(rect(x + w * 0.16 + c_ * k * 1.2, ky + r_ * k * 0.95, k, k * 0.75, k * 0.2), WHITE, sw * 0.55,
                    sh=0.2, k=k)
    for i, col in enumerate((GRASS, SUN, CORAL)):
        d.shape(rect(x + w * 0.58, ky + i * k * 0.95, k * 1.5, k * 0.75, k * 0.2), col, sw * 0.55, sh=0.2, k=k)
    # card slot
    d.shape(rect(x + w * 0.8, ky, w * 0.07, k * 2.6, w * 0.02), STEEL_DARK, sw * 0.55)
    d.fill(rect(x + w * 0.825, ky + k * 0.2, w * 0.02, k * 2.2, w * 0.01), INK)
    # note slot with a note peeking out
    ny = ky + k * 3.1
    d.shape(rect(cx - w * 0.3, ny, w * 0.6, w * 0.07, w * 0.03), INK, 0)
    m.banknote(d, cx, ny + w * 0.16, w * 0.46, w * 0.2, -3, sw * 0.8)
    d.fill(rect(cx - w * 0.3, ny, w * 0.6, w * 0.045, w * 0.02), INK)


def button_atm():
    W, H = 580, 660
    d = m.Doc(W, H, "ba")
    tile(d, W, H, BLUE)
    atm_machine(d, W / 2, 130, 340, 400, 10)
    m.sparkle(d, 480, 120, 22, WHITE, 5)
    m.sparkle(d, 96, 420, 16, SUN, 4)
    label(d, W / 2, 560, "ATM", NAVY, 60)
    return d.svg()


def card_reader(d, cx, cy, s, sw):
    """A hand-held card machine with a card going through its slot."""
    # the card, sliding down through the top slot
    d.add('<g transform="rotate(-8 %s %s)">' % (f(cx), f(cy)))
    d.shape(rect(cx - s * 0.55, cy - s * 1.45, s * 1.1, s * 0.7, s * 0.1), BLUE, sw, hl=0.08, k=s)
    d.fill(rect(cx - s * 0.55, cy - s * 1.2, s * 1.1, s * 0.12), NAVY)
    d.shape(rect(cx - s * 0.42, cy - s * 1.02, s * 0.22, s * 0.16, s * 0.04), GOLD, sw * 0.5)
    d.add('</g>')
    # the body
    d.shape(rect(cx - s * 0.72, cy - s * 0.9, s * 1.44, s * 2.1, s * 0.28), mix(ORANGE, INK, 0.05), sw, hl=0.06,
            sh=0.06, k=s * 1.4)
    d.shape(rect(cx - s * 0.6, cy - s * 0.92, s * 1.2, s * 0.16, s * 0.08), INK, 0)
    # screen with a tick
    d.shape(rect(cx - s * 0.5, cy - s * 0.62, s * 1.0, s * 0.55, s * 0.1), NAVY, sw * 0.8)
    d.shape(rect(cx - s * 0.42, cy - s * 0.55, s * 0.84, s * 0.41, s * 0.07), GRASS, sw * 0.5)
    d.line("M%s %s l%s %s l%s %s" % (f(cx - s * 0.17), f(cy - s * 0.35), f(s * 0.12), f(s * 0.12), f(s * 0.25),
                                     f(-s * 0.22)), WHITE, sw * 1.1)
    # keys
    for r_ in range(3):
        for c_ in range(3):
            col = (CORAL, SUN, GRASS)[c_] if r_ == 2 else WHITE
            d.shape(rect(cx - s * 0.5 + c_ * s * 0.36, cy + s * 0.05 + r_ * s * 0.33, s * 0.28, s * 0.24, s * 0.07),
                    col, sw * 0.5, sh=0.2, k=s * 0.3)


def button_cc():
    W, H = 540, 520
    d = m.Doc(W, H, "bcc")
    tile(d, W, H, ORANGE)
    card_reader(d, W / 2, 250, 120, 9)
    m.banknote(d, 418, 330, 140, 64, 18, 7)
    m.sparkle(d, 100, 110, 18, WHITE, 4)
    label(d, W / 2, 430, "Card Pay", mix(ORANGE, INK, 0.35), 50)
    return d.svg()


def button_pb():
    W, H = 600, 460
    d = m.Doc(W, H, "bpb")
    tile(d, W, H, PURPLE)
    d.fill(ellipse(300, 318, 170, 22), INK, 0.18)
    m.piggy(d, 290, 210, 118, 10)
    m.coin(d, 470, 318, 28, "gold", sw=5)
    m.coin(d, 118, 312, 24, "gold", sw=5, tilt=0.7)
    m.coin(d, 300, 70, 26, "gold", sw=5, tilt=0.85)
    m.sparkle(d, 520, 90, 18, WHITE, 4)
    label(d, W / 2, 370, "Piggy Bank", mix(PURPLE, INK, 0.35), 48)
    return d.svg()


def peg_board(d, x, y, w, h, sw):
    d.shape(rect(x, y, w, h, 30), WOOD, sw, hl=0.05, k=w)
    d.shape(rect(x + 22, y + 22, w - 44, h - 44, 18), mix(SKY, WHITE, 0.35), sw * 0.7)
    rows = 5
    for r_ in range(rows):
        n = 5 if r_ % 2 == 0 else 4
        for i in range(n):
            px = x + 60 + i * (w - 120) / 4 + (0 if r_ % 2 == 0 else (w - 120) / 8)
            py = y + 60 + r_ * (h - 170) / rows
            d.shape(circle(px, py, 8), STEEL_DARK, 4)
    # prize slots
    sy = y + h - 92
    for i in range(1, 5):
        sx = x + 22 + i * (w - 44) / 5
        d.shape(rect(sx - 5, sy, 10, 70, 4), WHITE, 4)
    for i, col in enumerate((CORAL, SUN, GRASS, SUN, CORAL)):
        sx = x + 22 + (i + 0.5) * (w - 44) / 5
        d.fill(rect(sx - 16, sy + 36, 32, 30, 8), col)
    # the coin dropping in, with a little trail
    m.coin(d, x + w * 0.43, y + 148, 24, "gold", sw=5)
    d.line("M%s %s q12 -28 30 -56" % (f(x + w * 0.38), f(y + 118)), WHITE, 6, 0.8)


def button_plinko():
    W, H = 480, 540
    d = m.Doc(W, H, "bpl")
    tile(d, W, H, GRASS)
    peg_board(d, 80, 60, 320, 330, 9)
    m.sparkle(d, 420, 80, 18, WHITE, 4)
    label(d, W / 2, 450, "Coin Drop", LEAF, 48)
    return d.svg()


def svgs():
    base = "assets/images/levelselect/"
    return {
        base + "hub_bg.png": hub_bg(),
        base + "title.png": title(),
        base + "panel_bank.png": panel_bank(),
        base + "panel_cash.png": panel_cash(),
        base + "button_card.png": button_card(),
        base + "button_atm.png": button_atm(),
        base + "button_cc.png": button_cc(),
        base + "button_pb.png": button_pb(),
        base + "button_plinko.png": button_plinko(),
    }
