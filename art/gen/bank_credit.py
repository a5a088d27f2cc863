"""The card-payment machine: the shop behind it, the card terminal, the bank
card at swiping size, the pointer arrow and the four amount buttons.

The terminal is drawn on a full-screen canvas, so its parts sit exactly where
the screen puts things: the card waits above the reader slot (top), the amount
buttons land on its screen, and the notes come out of the mouth at the bottom
(0.5, 0.7 of the screen) onto the counter. The card is drawn behind the
terminal, so swiping slides it down into the slot.
"""

from gen import menu as m
from gen import shared_cards
from lib.palette import (BLUE, CORAL, CREAM, GRASS, INK, LEAF, MONEY_DARK, MONEY_GREEN, NAVY, ORANGE, SKY, SUN,
                         WHITE, WOOD, WOOD_DARK)
from lib.draw import fmt as f
from lib.shapes import rect, circle, path, mix


W, H = 768, 1136
# Where the screen puts things (content units).
SLOT_Y = 352                    # the reader slot, under the waiting card
CARD_X = 420                    # the card's centre
SCREEN = (206, 378, 318, 176)   # the amount buttons' screen: x, y, w, h
MOUTH_Y = 795                   # the note mouth
COUNTER_Y = 880                 # the counter the notes land on


def shop():
    d = m.Doc(W, H, "cb")
    d.fill(rect(0, 0, W, H), mix(SKY, WHITE, 0.65))
    # tiles on the wall
    for y in range(0, COUNTER_Y, 64):
        for x in range((y // 64) % 2 * 32 - 32, W, 64):
            d.fill(rect(x + 3, y + 3, 58, 58, 10), WHITE, 0.35)
    # a shop awning along the top
    for i, x in enumerate(range(-40, W + 40, 96)):
        col = CORAL if i % 2 == 0 else WHITE
        d.shape(path("M%s 0 H%s V120 Q%s 160 %s 120Z" % (f(x), f(x + 96), f(x + 48), f(x))), col, 6)
    d.line("M0 120 H%d" % W, INK, 6)
    # shelves with goods at both sides, behind the terminal
    for sx in (14, 634):
        for sy in (300, 520):
            d.shape(rect(sx, sy, 120, 18, 6), WOOD, 6)
        for i, col in enumerate((CORAL, SUN, GRASS)):
            d.shape(rect(sx + 8 + i * 38, 240, 32, 60, 8), col, 5, hl=0.12, k=32)
        for i, col in enumerate((SKY, ORANGE)):
            d.shape(circle(sx + 32 + i * 56, 490, 26), col, 5, hl=0.12, k=52)
    # the counter
    d.fill(rect(0, COUNTER_Y, W, H - COUNTER_Y), mix(WOOD, WHITE, 0.25))
    d.shape(rect(-20, COUNTER_Y - 18, W + 40, 40, 14), WOOD, 8, hl=0.15, k=40)
    d.fill(rect(0, COUNTER_Y + 22, W, 16), INK, 0.12)
    for y in range(COUNTER_Y + 90, H, 80):
        d.line("M0 %d H%d" % (y, W), WOOD_DARK, 4, 0.3)
    return d.svg()


def terminal():
    d = m.Doc(W, H, "ct")
    x0, x1, top, bottom = 150, 620, SLOT_Y - 12, 850
    body = mix(ORANGE, INK, 0.05)
    d.fill(rect(x0 + 14, top + 24, x1 - x0, bottom - top, 60), INK, 0.22)
    d.shape(rect(x0, top, x1 - x0, bottom - top, 60), body, 12, hl=0.05, sh=0.05, k=x1 - x0)
    # the reader on top: a raised bar with the dark slot the card goes into
    d.shape(rect(CARD_X - 120, SLOT_Y - 30, 240, 44, 20), mix(ORANGE, INK, 0.3), 10)
    d.fill(rect(CARD_X - 100, SLOT_Y - 14, 200, 14, 7), INK)
    # the screen where the amounts show
    sx, sy, sw_, sh_ = SCREEN
    d.shape(rect(sx - 14, sy - 14, sw_ + 28, sh_ + 28, 28), NAVY, 10)
    d.shape(rect(sx, sy, sw_, sh_, 18), mix(GRASS, WHITE, 0.55), 6)
    d.add('<g clip-path="url(#%s)">' % d.clip(rect(sx, sy, sw_, sh_, 18)))
    for y in range(sy + 6, sy + sh_, 12):
        d.line("M%d %d H%d" % (sx, y, sx + sw_), LEAF, 2, 0.12)
    d.fill(path("M%s %s l60 0 l-70 %s l-60 0Z" % (f(sx + 40), f(sy), f(sh_))), WHITE, 0.25)
    d.add('</g>')
    # round buttons beside the screen
    for i, col in enumerate((GRASS, SUN, CORAL)):
        d.shape(circle(572, 402 + i * 62, 24), col, 8, hl=0.12, k=48)
    # the keypad
    k = 62
    for r_ in range(4):
        for c_ in range(3):
            kx = 230 + c_ * (k + 22)
            ky = 586 + r_ * 44
            d.shape(rect(kx, ky, k, 34, 12), WHITE, 6, sh=0.15, k=34)
    for i, col in enumerate((GRASS, SUN, CORAL)):
        d.shape(rect(500, 586 + i * 58, 90, 44, 14), col, 6, hl=0.1, sh=0.12, k=44)
    # the note mouth, with a note's edge peeking out
    d.shape(rect(232, MOUTH_Y - 14, 304, 28, 14), mix(ORANGE, INK, 0.4), 8)
    d.fill(rect(248, MOUTH_Y - 6, 272, 12, 6), INK)
    d.shape(rect(300, MOUTH_Y + 2, 168, 18, 4), MONEY_GREEN, 5)
    d.add('<text x="%s" y="%s" font-family="Liberation Sans" font-weight="bold" font-size="14" '
          'text-anchor="middle" fill="%s">$</text>' % (f(384), f(MOUTH_Y + 17), MONEY_DARK))
    # a name plate
    m.ribbon(d, 385, bottom - 12, 200, 44, BLUE, 7, "Card Pay", 30)
    return d.svg()


def card():
    """The bank card of the ATM, drawn at twice its size for the swipe."""
    svg = shared_cards.card_svg(1.0)
    w, h = shared_cards.W, shared_cards.H
    return svg.replace('width="%d" height="%d"' % (w, h), 'width="%d" height="%d"' % (2 * w, 2 * h), 1)


def pointer():
    """A long friendly arrow pointing down: swipe this way."""
    PW, PH = 230, 754
    d = m.Doc(PW, PH, "ca")
    shaft = 66
    pts = [(PW / 2 - shaft / 2, 20), (PW / 2 + shaft / 2, 20), (PW / 2 + shaft / 2, PH - 200),
           (PW - 18, PH - 200), (PW / 2, PH - 18), (18, PH - 200), (PW / 2 - shaft / 2, PH - 200)]
    d.fill(path(m.rounded_poly_d([(x + 8, y + 10) for x, y in pts], 22)), INK, 0.25)
    d.shape(path(m.rounded_poly_d(pts, 22)), SUN, 12, hl=0.08, k=PW)
    for y in range(90, PH - 260, 110):
        d.line("M%s %s l0 40" % (f(PW / 2), f(y)), WHITE, 16, 0.6)
    return d.svg()


def amount_button(value):
    BW, BH = 192, 70
    d = m.Doc(BW, BH, "am%d" % value)
    m.candy_pill(d, 3, 2, BW - 6, BH - 10, 24, BLUE, 4, 5)
    # Plain bold figures: a child reads 0 as 0 here, not as a curly letter.
    text = "$%d" % value
    size = 46 if len(text) <= 4 else 42
    d.add('<text x="%s" y="%s" font-family="Liberation Sans" font-weight="bold" font-size="%s" '
          'text-anchor="middle" fill="%s" stroke="%s" stroke-width="7" stroke-linejoin="round" '
          'paint-order="stroke">%s</text>' % (f(BW / 2), f(BH / 2 + size * 0.3), f(size), WHITE, NAVY, text))
    return d.svg()


def svgs():
    base = "assets/images/credit/"
    out = {
        base + "cc_bg.png": shop(),
        base + "cc_machine.png": terminal(),
        base + "card.png": card(),
        base + "HS_ArrowDown1.png": pointer(),
    }
    for v in (100, 500, 1000, 5000):
        out[base + "%d.png" % v] = amount_button(v)
    return out
