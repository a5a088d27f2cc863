"""The ATM screen: the bank wall with the machine (its screen dark, keypad
plate, note slot, card slot), the lit screen that is the layout's `atm`
(shown from the start), its thirteen keys, the welcome and the prompts on
its screen and the three choices of its menu.

The keys are shared with the PIN change's pad. Pictures are drawn at 2x the
size the screen shows them; the machine's parts stand where the layout
"game/atm" puts the keys, prompts and slots (in content units, x2 here).
"""

from gen import menu as m
from lib.palette import (BLUE, CORAL, CREAM, GOLD, GRASS, INK, LEAF, MONEY_DARK, NAVY, ORANGE, PINK, SILVER,
                         SKY, STEEL, STEEL_DARK, SUN, WHITE, WOOD)
from lib.draw import fmt as f
from lib.shapes import rect, circle, path, mix


SCREEN_INK = "#14284F"   # the dark of the ATM's screen

# Where the machine's parts are, in content units (the layout uses the same numbers).
BODY = (14, 104, 740, 1060)          # x, y, w, h of the cabinet
BEZEL = (24, 172, 720, 432)          # screen bezel
DISPLAY = (40, 188, 688, 400)        # the lit screen
PLATE = (112, 604, 544, 182)         # keypad plate
NOTE_SLOT = (204, 786, 360, 20)      # where the notes come out, centred on (384, 795)
CARD_SLOT = (646, 1110)              # the card goes in here


def wall(d, W, H):
    d.fill(rect(0, 0, W, H), mix(CREAM, SKY, 0.25))
    tile = mix(CREAM, INK, 0.08)
    for row in range(0, H, 96):
        d.line("M0 %d H%d" % (row, W), tile, 5)
        off = 0 if (row // 96) % 2 else 96
        for x in range(off, W, 192):
            d.line("M%d %d v96" % (x, row), tile, 5)
    d.fill(rect(0, 2080, W, 192), mix(WOOD, WHITE, 0.3))


def s2(v):
    return v * 2


def atm_bg():
    """The wall and the whole machine with its screen dark: `atm`, the lit
    screen, lies over it once the machine wakes up."""
    W, H = 768 * 2, 1136 * 2
    d = m.Doc(W, H, "ab")
    wall(d, W, H)
    sw = 14
    bx, by, bw, bh = (s2(v) for v in BODY)
    # cabinet
    d.fill(rect(bx + 14, by + 24, bw, bh, 60), INK, 0.18)
    d.shape(rect(bx, by, bw, bh + 80, 60), STEEL_DARK, sw, hl=0.03, k=bw)
    d.shape(rect(bx + 28, by + 28, bw - 56, bh + 40, 44), SILVER, sw, hl=0.03, sh=0.03, k=bw)
    # sign across the top
    d.shape(rect(W / 2 - 260, by - 56, 520, 120, 36), NAVY, sw, hl=0.1, k=120)
    m.coin(d, W / 2 - 200, by + 4, 32, "gold", sw=7)
    m.lettering(d, "PLAY BANK", W / 2 + 40, by + 28, 64, face=WHITE, face_hi=WHITE, side=mix(NAVY, INK, 0.3),
                ow=7, depth=5, shadow=False)
    # the screen, switched off
    ex, ey, ew, eh = (s2(v) for v in BEZEL)
    d.shape(rect(ex, ey, ew, eh, 40), mix(STEEL_DARK, INK, 0.3), sw)
    sx, sy, sw_, sh_ = (s2(v) for v in DISPLAY)
    d.shape(rect(sx, sy, sw_, sh_, 26), "#2B3340", 8)
    d.fill(path("M%s %s l160 0 l-260 %s l-160 0Z" % (f(sx + 120), f(sy), f(sh_))), WHITE, 0.05)
    # keypad plate
    px, py, pw, ph = (s2(v) for v in PLATE)
    d.shape(rect(px, py, pw, ph, 30), STEEL, 10, hl=0.06, k=ph)
    # note slot, a dark mouth with a lip
    nx, ny, nw, nh = (s2(v) for v in NOTE_SLOT)
    d.shape(rect(nx - 20, ny - 18, nw + 40, nh + 36, 24), STEEL_DARK, 10)
    d.fill(rect(nx, ny, nw, nh, 10), INK)
    # the lower cabinet: a friendly piggy badge and the card slot's lit panel
    # the tray the notes land in, below the note slot
    d.shape(rect(s2(170), s2(850), s2(390), s2(290), 50), mix(SILVER, STEEL_DARK, 0.35), 10, sh=0.04, k=400)
    d.fill(rect(s2(186), s2(866), s2(358), s2(40), 30), INK, 0.12)
    m.sparkle(d, s2(470), s2(920), 22, WHITE, 5)
    d.shape(circle(s2(88), s2(960), 70), PINK, 9, hl=0.1, k=140)
    m.piggy(d, s2(85), s2(969), 40, 6)
    cx, cy = (s2(v) for v in CARD_SLOT)
    d.shape(rect(cx - 140, cy - 210, 280, 270, 36), NAVY, 10, hl=0.08, k=270)
    d.shape(rect(cx - 70, cy - 180, 140, 96, 12), BLUE, 6)
    d.fill(rect(cx - 70, cy - 140, 140, 16), NAVY)
    d.shape(rect(cx - 52, cy - 116, 30, 22, 5), GOLD, 4)
    d.line("M%s %s l0 44 m-22 -20 l22 22 l22 -22" % (f(cx + 46), f(cy - 76)), SUN, 9)
    d.shape(rect(cx - 124, cy - 18, 248, 36, 18), mix(STEEL_DARK, INK, 0.3), 8)
    d.fill(rect(cx - 110, cy - 6, 220, 12, 6), INK)
    d.add(m.paint(rect(cx - 124, cy - 18, 248, 36, 18), fill="none", stroke=GRASS, stroke_width="4",
                  stroke_opacity="0.8"))
    return d.svg()


def atm_screen():
    """The lit screen, the size of the display it lies on."""
    x, y, w, h = (s2(v) for v in DISPLAY)
    d = m.Doc(w, h, "as")
    d.shape(rect(4, 4, w - 8, h - 8, 26), SCREEN_INK, 8)
    c = d.clip(rect(4, 4, w - 8, h - 8, 26))
    d.add('<g clip-path="url(#%s)">' % c)
    for yy in range(4, int(h), 16):
        d.fill(rect(0, yy, w, 6), "#1E3A6B", 0.35)
    d.fill(path("M120 0 l160 0 l-260 %s l-160 0Z" % f(h)), WHITE, 0.06)
    d.add('</g>')
    d.add(m.paint(rect(10, 10, w - 20, h - 20, 22), fill="none", stroke=SKY, stroke_opacity="0.35",
                  stroke_width="6"))
    return d.svg()


# ---- keys ----

KEYS = {**{str(n): (SILVER, str(n)) for n in range(10)},
        "enter": (GRASS, "Enter"), "clear": (CORAL, "Clear"), "cancel": (ORANGE, "Cancel")}


def key(face, text):
    W, H = 182, 78
    d = m.Doc(W, H, "k")
    sw = 6
    dark = mix(face, INK, 0.35)
    d.shape(rect(4, 10, W - 8, H - 14, 18), dark, sw)
    d.shape(rect(4, 4, W - 8, H - 16, 18), face, sw, hl=0.1, k=H, hl_op=0.45)
    if len(text) == 1:
        d.add('<text x="%s" y="58" font-family="Liberation Sans" font-weight="bold" font-size="52" '
              'text-anchor="middle" fill="%s">%s</text>' % (f(W / 2), INK, text))
    else:
        d.add('<text x="%s" y="53" font-family="Liberation Sans" font-weight="bold" font-size="34" '
              'text-anchor="middle" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round" '
              'paint-order="stroke">%s</text>' % (f(W / 2), WHITE, mix(face, INK, 0.5), text))
    return d.svg()


# ---- prompts and choices on the screen ----

def prompt(text, W, H, size, face=SUN, hi="#FFE98A", side=ORANGE, extra=None):
    d = m.Doc(W, H, "p")
    m.lettering(d, text, W / 2, H * 0.5 + size * 0.32, size, face=face, face_hi=hi, side=side, ow=size * 0.09,
                depth=size * 0.08, shadow=False)
    if extra:
        extra(d)
    return d.svg()


def welcome():
    """What the screen shows while the machine wakes up, before it asks for the card."""
    W, H = 960, 480
    d = m.Doc(W, H, "wl")
    m.coin(d, W / 2 - 330, 150, 52, "gold", sw=7)
    m.coin(d, W / 2 + 330, 150, 52, "gold", sw=7)
    m.sparkle(d, W / 2 - 250, 330, 22, WHITE, 5)
    m.sparkle(d, W / 2 + 260, 320, 22, SUN, 5)
    m.lettering(d, "Welcome to", W / 2, 190, 104, ow=9, depth=8, shadow=False)
    m.lettering(d, "Play Bank!", W / 2, 380, 132, face=WHITE, face_hi=WHITE, side=mix(SKY, INK, 0.35), ow=11,
                depth=10, shadow=False)
    return d.svg()


def insert_card():
    W, H = 800, 220
    d = m.Doc(W, H, "ic")
    m.lettering(d, "Insert your card", W / 2 - 30, 120, 92, ow=8, depth=7, shadow=False)
    # an arrow bending down toward the slot
    d.line("M640 150 Q720 160 730 210", WHITE, 14)
    d.line("M700 190 L730 214 L752 184", WHITE, 14)
    return d.svg()


def enter_pin():
    W, H = 960, 420
    d = m.Doc(W, H, "ep")
    m.lettering(d, "Enter your PIN", W / 2, 100, 88, ow=8, depth=7, shadow=False)
    # the box the typed digits appear in (centred where the ATM writes them)
    d.shape(rect(W / 2 - 200, 324 - 70, 400, 140, 30), "#0E1D3B", 8, stroke=GRASS)
    for i in range(4):
        d.fill(rect(W / 2 - 150 + i * 80, 324 + 42, 60, 8, 4), GRASS, 0.6)
    return d.svg()


def choice(text, color, icon, W=720, H=120):
    d = m.Doc(W, H, "ch")
    m.candy_pill(d, 10, 8, W - 20, H - 28, 44, color, 7, 10)
    icon(d, 70, 52)
    m.lettering(d, text, W / 2 + 36, 74, 62, face=WHITE, face_hi=WHITE, side=mix(color, INK, 0.4), ow=6,
                depth=4, shadow=False)
    return d.svg()


def icon_money(d, cx, cy):
    m.coin(d, cx - 10, cy + 6, 24, "gold", sw=4)
    m.coin(d, cx + 12, cy - 6, 24, "gold", sw=4)


def icon_out(d, cx, cy):
    m.banknote(d, cx, cy + 8, 72, 34, 0, 4)
    d.line("M%s %s v-34 m-14 12 l14 -14 l14 14" % (f(cx), f(cy - 8)), WHITE, 7)


def icon_in(d, cx, cy):
    m.banknote(d, cx, cy - 10, 72, 34, 0, 4)
    d.line("M%s %s v30 m-14 -12 l14 14 l14 -14" % (f(cx), f(cy + 6)), WHITE, 7)


def amount_frame():
    """The lit box behind each amount the child can choose (75 x 60 hit area)."""
    W, H = 264, 132
    d = m.Doc(W, H, "af")
    d.shape(rect(8, 8, W - 16, H - 16, 30), "#1D3B6E", 6, stroke=GRASS)
    d.fill(rect(24, 18, W - 48, 14, 7), WHITE, 0.12)
    return d.svg()


def svgs():
    out = {
        "assets/images/ATM/atm_bg.png": atm_bg(),
        "assets/images/ATM/atm_screen.png": atm_screen(),
        "assets/images/ATM/welcome.png": welcome(),
        "assets/images/ATM/text1.png": insert_card(),
        "assets/images/ATM/text2.png": enter_pin(),
        "assets/images/ATM/text4.png": prompt("How much?", 720, 180, 100),
        "assets/images/ATM/text5.png": prompt("Take your cash!", 960, 200, 100, face=GRASS, hi="#A8EE8F",
                                             side=LEAF),
        "assets/images/ATM/text6.png": prompt("Thank you!", 900, 220, 116, face=PINK, hi="#FFC2D4", side=CORAL),
        "assets/images/ATM/amount_frame.png": amount_frame(),
        "assets/images/ATM/checkbalance.png": choice("My Money", BLUE, icon_money),
        "assets/images/ATM/withdraw.png": choice("Get Cash", LEAF, icon_out, 600),
        "assets/images/ATM/deposit.png": choice("Put Cash In", ORANGE, icon_in, 600),
    }
    for name, (face, text) in KEYS.items():
        out["assets/images/ATM/key_%s.png" % name] = key(face, text)
    return out
