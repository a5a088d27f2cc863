"""The card application and the PIN change: the bank counter (before and
after the new card arrives), the new card itself, the name prompt, the
apply and Next buttons, and the PIN pad the child chooses a PIN on.

Pictures are drawn at 2x the size the screens show them. The PIN pad's
display and keys stand where the layout "game/pin" puts the typed digits and
the keys (content units, x2 here).
"""

import math

from gen import menu as m
from gen.bank_hub import card_body
from lib.palette import (BLUE, CORAL, CREAM, GOLD, GRASS, INK, LEAF, NAVY, ORANGE, PINK, PURPLE, SILVER, SKY,
                         STEEL, STEEL_DARK, SUN, WHITE, WOOD, WOOD_DARK)
from lib.draw import fmt as f
from lib.shapes import rect, circle, mix


CARD_Y = 432        # where the new card stands, content units
PAD = (104, 276, 560, 560)      # the PIN pad's body: x, y, w, h
PAD_DISPLAY = (384, 341, 420, 110)


def wall(d, W, H, tint):
    d.fill(rect(0, 0, W, H), tint)
    for i in range(0, W, 96):
        d.fill(rect(i, 0, 48, H), WHITE, 0.22)


def counter(d, W, top):
    """The bank's wooden counter along the bottom."""
    d.shape(rect(-20, top, W + 40, 40, 12), mix(WOOD, WHITE, 0.2), 8, hl=0.1, k=40)
    d.shape(rect(-20, top + 40, W + 40, 400, 0), WOOD, 8)
    for x in range(60, W, 180):
        d.shape(rect(x, top + 80, 120, 170, 16), mix(WOOD, WOOD_DARK, 0.3), 6)


def confetti(d, W, H, n, seed):
    cols = (CORAL, SUN, GRASS, SKY, PINK, PURPLE, ORANGE)
    for i in range(n):
        a = (i * 137.508 + seed) % 360
        x = (i * 97 + seed * 13) % W
        y = (i * 61 + seed * 7) % (H * 0.75) + 60
        d.add('<g transform="rotate(%s %s %s)">' % (f(a), f(x), f(y)))
        d.shape(rect(x - 9, y - 4, 18, 8, 3), cols[i % len(cols)], 3)
        d.add('</g>')


def bg(lit):
    W, H = 768, 1136
    d = m.Doc(W, H, "nb2" if lit else "nb")
    wall(d, W, H, mix(SKY, WHITE, 0.55) if not lit else mix(SUN, WHITE, 0.6))
    if lit:
        c = d.clip(rect(0, 0, W, H))
        rays = []
        for i in range(20):
            a0 = i * math.pi / 10
            a1 = a0 + math.pi / 20
            rays.append("M384 %d L%s %s L%s %sZ" % (CARD_Y, f(384 + 1400 * math.cos(a0)), f(CARD_Y + 1400 * math.sin(a0)),
                                                  f(384 + 1400 * math.cos(a1)), f(CARD_Y + 1400 * math.sin(a1))))
        d.add('<g clip-path="url(#%s)"><path d="%s" fill="#fff" fill-opacity="0.35"/></g>' % (c, "".join(rays)))
        confetti(d, W, 900, 34, 11)
    else:
        # a sign over the counter and a dashed place where the new card will appear
        d.shape(rect(154, 120, 460, 120, 36), NAVY, 9, hl=0.1, k=120)
        m.lettering(d, "New Card", 384, 202, 76, face=WHITE, face_hi=WHITE, side=mix(NAVY, INK, 0.3), ow=7,
                    depth=5, shadow=False)
        d.add(m.paint(rect(144, CARD_Y - 150, 480, 300, 40), fill=WHITE, fill_opacity="0.35", stroke=INK,
                      stroke_opacity="0.35", stroke_width="6", stroke_dasharray="22 16"))
        # the shape of the card to come, faint: nothing here to tap yet
        d.add(m.paint(rect(254, CARD_Y - 82, 260, 164, 22), fill="none", stroke=INK, stroke_opacity="0.22",
                      stroke_width="6"))
        d.add(m.paint(rect(284, CARD_Y - 40, 52, 38, 8), fill="none", stroke=INK, stroke_opacity="0.22",
                      stroke_width="5"))
        d.add(m.paint(rect(284, CARD_Y + 34, 170, 20, 10), fill=INK, fill_opacity="0.12"))
    counter(d, W, 960)
    return d.svg()


def new_card():
    W, H = 960, 600
    d = m.Doc(W, H, "nc")
    card_body(d, 24, 20, 912, 540, 64, PURPLE, PINK, 16)
    d.fill(circle(820, 110, 150), WHITE, 0.12)
    m.lettering(d, "PLAY BANK", 330, 130, 76, face=WHITE, face_hi=WHITE, side=mix(PURPLE, INK, 0.35), ow=8,
                depth=6, shadow=False)
    # chip and a shiny star
    d.shape(rect(90, 200, 140, 100, 20), GOLD, 9, hl=0.1, k=100)
    d.line("M136 200 V300 M184 200 V300 M90 250 H230", mix(GOLD, INK, 0.35), 6)
    d.shape(circle(800, 230, 74), SUN, 10, hl=0.1, k=140)
    m.piggy(d, 794, 240, 42, 6)
    # the name strip: the game writes the name (or "YOUR NAME") on it
    d.shape(rect(90, 420, 600, 86, 24), WHITE, 8)
    m.sparkle(d, 890, 60, 30, WHITE, 6)
    m.sparkle(d, 60, 520, 22, SUN, 5)
    return d.svg()


def text_name():
    W, H = 1280, 300
    d = m.Doc(W, H, "tn")
    m.lettering(d, "Tap your card", W / 2, 118, 96, ow=9, depth=8, shadow=False)
    m.lettering(d, "and write your name!", W / 2, 250, 96, ow=9, depth=8, shadow=False)
    m.sparkle(d, 130, 70, 24, WHITE, 5)
    m.sparkle(d, 1150, 200, 24, SUN, 5)
    return d.svg()


def pill_button(text, color, W=560, H=200, arrow=False):
    d = m.Doc(W, H, "pbt")
    m.candy_pill(d, 14, 14, W - 28, H - 60, 70, color, 10, 20)
    tx = W / 2 - (30 if arrow else 0)
    m.lettering(d, text, tx, H / 2 + 20, 76, face=WHITE, face_hi=WHITE, side=mix(color, INK, 0.35), ow=8,
                depth=5, shadow=False)
    if arrow:
        m.play_triangle(d, W - 90, H / 2 - 16, 30, 8)
    m.sparkle(d, W - 40, 30, 20, WHITE, 5)
    return d.svg()


def s2(v):
    return v * 2


def pin_bg():
    W, H = 768, 1136
    d = m.Doc(W, H, "pg")
    wall(d, W, H, mix(PURPLE, WHITE, 0.7))
    for x, y, r in ((70, 330, 16), (700, 300, 14), (60, 820, 12), (712, 760, 16)):
        d.add('<g opacity="0.5">')
        m.coin(d, x, y, r, "gold", sw=3)
        d.add('</g>')
    counter(d, W, 1010)
    return d.svg()


def pin_pad():
    """The hand-held PIN pad: a screen for the digits and a plate for the keys."""
    W, H = s2(PAD[2]) + 40, s2(PAD[3]) + 60
    d = m.Doc(W, H, "pp")
    x0, y0, w, h = 20, 20, s2(PAD[2]), s2(PAD[3])
    d.fill(rect(x0 + 16, y0 + 30, w, h, 80), INK, 0.2)
    d.shape(rect(x0, y0, w, h, 80), NAVY, 14, hl=0.04, k=w)
    d.shape(rect(x0 + 30, y0 + 30, w - 60, h - 60, 60), BLUE, 10, hl=0.04, sh=0.04, k=w)
    # display, centred where the typed digits are written
    cx, cy, dw, dh = PAD_DISPLAY
    lx, ly = s2(cx - PAD[0]) + x0, s2(cy - PAD[1]) + y0
    d.shape(rect(lx - dw, ly - dh, 2 * dw, 2 * dh, 30), "#14284F", 10, stroke=INK)
    d.add(m.paint(rect(lx - dw + 14, ly - dh + 14, 2 * dw - 28, 2 * dh - 28, 20), fill="none", stroke=GRASS,
                  stroke_opacity="0.7", stroke_width="5"))
    for i in range(4):
        d.fill(rect(lx - 210 + i * 110, ly + 62, 80, 10, 5), GRASS, 0.55)
    # key plate
    d.shape(rect(x0 + 70, s2(478 - PAD[1]) + y0, w - 140, s2(260), 40), STEEL, 9, hl=0.06, k=200)
    # a small logo at the foot
    m.coin(d, W / 2 - 150, h - 50, 30, "gold", sw=6)
    m.lettering(d, "PLAY BANK", W / 2 + 30, h - 26, 60, face=WHITE, face_hi=WHITE, side=NAVY, ow=6, depth=4,
                shadow=False)
    return d.svg()


def pin_title():
    W, H = 1200, 220
    d = m.Doc(W, H, "pt")
    m.sparkle(d, 70, 70, 24, WHITE, 5)
    m.sparkle(d, 1130, 150, 24, SUN, 5)
    m.lettering(d, "Choose a new PIN", W / 2, 150, 104, arc=8, ow=10, depth=10, wobble=2)
    return d.svg()


def svgs():
    return {
        "assets/images/newcard/bg.png": bg(False),
        "assets/images/newcard/bg2.png": bg(True),
        "assets/images/newcard/card.png": new_card(),
        "assets/images/newcard/text_name.png": text_name(),
        "assets/images/newcard/apply.png": pill_button("Get a Card!", GRASS),
        "assets/images/newcard/next.png": pill_button("Next", BLUE, 420, 180, arrow=True),
        "assets/images/pin/pin_bg.png": pin_bg(),
        "assets/images/pin/pin_pad.png": pin_pad(),
        "assets/images/pin/title.png": pin_title(),
    }
