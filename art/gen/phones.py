"""The five payphones, their close-ups and the phone chooser.

Each era is drawn once, in content units (the 768 x 1136 screen), and every
picture of it is a window onto that drawing: the phone pictures take their
box from the era's layout (resources/assetData/game/phoneN.json), so the slot,
the dial, the crank's pivot and the coin return sit where the phone's code
sends the coin and lays its touch zones, whatever box the layout gives.

  1920  a wooden wall phone: two bells, a horn to speak into, an earpiece on
        a hook and a cord, a crank on the side, a penny box below
  1940  a black payphone: three coin slots on top, a rotary dial, the handset
        on the left
  1960  a chrome payphone with a red sign and a silver dial
  1980  a blue push-button payphone; the handset hangs on a side cradle, a
        lever beside the slot, a coin-return flap below
  2000  a white card payphone: a small green display, round keys, a card reader

Close-ups (768 x 1024, centred on the close-up's origin): a rotary face with
its number plate, finger wheel and finger stop (582 x 583, 81 x 73), or a
keypad whose keys sit on the key zones.
"""

import json
import math
import os

from lib import P, Canvas, fmt
from lib.shapes import rect, circle, ellipse, path

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SW = 7  # one outline width for every phone picture, so all frames of a phone match
BLACK = P.INK
OUT = "assets/images/phone/"

# The close-up's origin on the screen, and the offsets of its holes and keys.
ORIGIN = (384, 445.28)
HOLES = {
    "1940": [(150, -140), (65, -190), (-40, -190), (-130, -140), (-180, -55),
             (-186, 45), (-138, 135), (-60, 195), (40, 205), (140, 165)],
    "1960": [(165, -115), (95, -180), (0, -190), (-85, -170), (-150, -110),
             (-186, -30), (-180, 55), (-140, 130), (-70, 185), (15, 205)],
}
STOPS = {"1940": (204, 120), "1960": (-110, 190)}
KEY_NAMES = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "*", "0", "#"]
KEYS = {
    "1980": ([-160, 10, 180], [-190, -60, 80, 220]),
    "2000": ([-160, 10, 170], [-200, -90, 20, 130]),
}


# ------------------------------------------------------------------ shapes

def line(d, colour, width, opacity=1):
    return (f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{fmt(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round" opacity="{fmt(opacity)}"/>')


def cord(c, d, colour, width=14):
    """A cord: an ink line with the colour inside."""
    c.add(line(d, P.INK, width + 2 * c.sw * 0.8))
    c.add(line(d, colour, width))


def coil(x1, y1, x2, y2, turns, r):
    """Path data of a curly cord from one point to another."""
    n = turns * 12
    pts = []
    dx, dy = x2 - x1, y2 - y1
    length = math.hypot(dx, dy) or 1
    nx, ny = -dy / length, dx / length
    for i in range(n + 1):
        t = i / n
        a = 2 * math.pi * turns * t
        px = x1 + dx * t + nx * r * math.sin(a) + dx / length * r * 0.6 * math.cos(a)
        py = y1 + dy * t + ny * r * math.sin(a) + dy / length * r * 0.6 * math.cos(a)
        pts.append(f"{fmt(px)} {fmt(py)}")
    return "M" + " L".join(pts)


def rotated(fragment, angle, cx, cy):
    return f'<g transform="rotate({fmt(angle)} {fmt(cx)} {fmt(cy)})">{fragment}</g>'


def handset_shape(cx, cy, length, angle=0.0):
    """A handset: ear cup on top, mouthpiece below, a bowed grip between."""
    t, b = -length / 2, length / 2
    d = (f"M-46 {fmt(t + 22)} Q-46 {fmt(t)} -24 {fmt(t)} L24 {fmt(t)} Q46 {fmt(t)} 46 {fmt(t + 26)} "
         f"L46 {fmt(t + 58)} Q46 {fmt(t + 84)} 20 {fmt(t + 84)} Q44 0 20 {fmt(b - 84)} "
         f"Q46 {fmt(b - 84)} 46 {fmt(b - 58)} L46 {fmt(b - 26)} Q46 {fmt(b)} 24 {fmt(b)} "
         f"L-24 {fmt(b)} Q-46 {fmt(b)} -46 {fmt(b - 22)} L-46 {fmt(b - 62)} Q-46 {fmt(b - 84)} -16 {fmt(b - 84)} "
         f"Q6 0 -16 {fmt(t + 84)} Q-46 {fmt(t + 84)} -46 {fmt(t + 62)} Z")
    return f'<path transform="translate({fmt(cx)} {fmt(cy)}) rotate({fmt(angle)})" d="{d}"/>'


def handset(c, cx, cy, length, angle, colour):
    c.add(c.shaded(handset_shape(cx, cy, length, angle), colour, shift=12))
    # the grille dots of the ear cup and the mouthpiece
    dots = []
    for end in (-1, 1):
        for k in (-1, 0, 1):
            lx, ly = -32, end * (length / 2 - 40) + k * 14
            a = math.radians(angle)
            x = cx + lx * math.cos(a) - ly * math.sin(a)
            y = cy + lx * math.sin(a) + ly * math.cos(a)
            dots.append(circle(x, y, 4))
    c.add(f'<g fill="{P.WHITE}" opacity="0.45">{"".join(dots)}</g>')


def coin_slot(c, cx, cy, w, plate=P.SILVER, label=None):
    c.add(c.shaded(rect(cx - w / 2 - 14, cy - 22, w + 28, 44, 12), plate, shift=6))
    c.add(c.outlined(rect(cx - w / 2, cy - 6, w, 12, 6), P.INK))
    if label:
        c.add(c.text(cx, cy + 50, label, 26, P.SUN, sw=4))


def small_dial(c, cx, cy, r, ring, wheel, plate=P.WHITE, anticlockwise=False):
    """The dial as the whole phone shows it: a ring, a wheel with ten holes, a card."""
    c.add(c.shaded(circle(cx, cy, r), ring, shift=10))
    c.add(c.shaded(circle(cx, cy, r * 0.86), wheel, shift=8))
    for i in range(10):
        a = math.radians(-45 - i * 29) if not anticlockwise else math.radians(-35 - i * 28)
        hx, hy = cx + 0.6 * r * math.cos(a), cy + 0.6 * r * math.sin(a)
        c.add(c.outlined(circle(hx, hy, r * 0.14), plate, sw=SW * 0.6))
    c.add(c.outlined(circle(cx, cy, r * 0.3), P.CREAM, sw=SW * 0.7))
    c.add(c.outlined(circle(cx, cy, r * 0.08), P.CORAL, sw=SW * 0.5))


def small_keypad(c, cx, cy, kw, kh, gap, colour, face, round_keys=False):
    for row in range(4):
        for col in range(3):
            x = cx + (col - 1) * (kw + gap)
            y = cy + (row - 1.5) * (kh + gap)
            r = kh / 2 if round_keys else kh * 0.25
            c.add(c.shaded(rect(x - kw / 2, y - kh / 2, kw, kh, r), colour, shift=4, sw=SW * 0.7))
            c.add(c.text(x, y + kh * 0.3, KEY_NAMES[row * 3 + col], kh * 0.8, face, outline=None,
                         family="Liberation Sans", extra='font-weight="bold"'))


def hook(c, x, y, up, colour=P.SILVER):
    """The hook switch: a short arm out to the left, raised when the handset is off."""
    d = f"M{fmt(x)} {fmt(y)} L{fmt(x - 46)} {fmt(y - (26 if up else 0))}"
    c.add(line(d, P.INK, 26))
    c.add(line(d, colour, 12))


# ------------------------------------------------------------------ the eras

def phone_1920(c, state):
    wood, dark = P.WOOD, P.WOOD_DARK
    c.add(c.shaded(rect(170, 135, 390, 880, 30), dark, shift=10, outline_opacity=0.9))
    # the bell box with its two brass gongs
    c.add(c.shaded(rect(200, 165, 360, 380, 26), wood, shift=12))
    c.add(c.outlined(rect(228, 300, 304, 220, 18), dark, sw=SW * 0.6))
    c.add(c.shaded(rect(236, 308, 288, 204, 14), wood, shift=8, outline=None))
    for bx in (300, 460):
        c.add(c.shaded(circle(bx, 232, 54), P.GOLD, shift=10))
        c.add(c.outlined(circle(bx, 232, 12), P.GOLD_DARK, sw=SW * 0.6))
    c.add(line("M380 232 L380 282", P.INK, 10))
    c.add(c.outlined(circle(380, 232, 14), P.STEEL_DARK, sw=SW * 0.6))
    # the horn to speak into
    c.add(c.shaded(rect(362, 330, 36, 90, 10), BLACK, shift=6))
    c.add(c.shaded(circle(380, 440, 62), BLACK, shift=10))
    c.add(c.outlined(circle(380, 440, 36), P.STEEL_DARK, sw=SW * 0.7))
    c.add(f'<g fill="{P.INK}">{"".join(circle(380 + dx, 440 + dy, 5) for dx in (-12, 0, 12) for dy in (-12, 0, 12))}</g>')
    # the crank's shaft and hub on the right side
    c.add(c.outlined(rect(556, 446, 48, 22, 8), P.STEEL_DARK, sw=SW * 0.7))
    c.add(c.shaded(circle(600, 457, 18), P.GOLD, shift=5))
    # the writing shelf and the penny box
    c.add(c.shaded(path("M176 545 L584 545 L560 600 L200 600 Z"), wood, shift=8))
    c.add(c.shaded(rect(240, 600, 280, 400, 22), wood, shift=12))
    c.add(c.outlined(rect(268, 790, 224, 180, 14), dark, sw=SW * 0.6))
    c.add(c.outlined(circle(470, 880, 9), P.GOLD, sw=SW * 0.5))
    c.add(c.shaded(rect(330, 636, 132, 70, 18), P.GOLD, shift=6))
    c.add(c.outlined(rect(352, 664, 88, 14, 7), P.INK))
    c.add(c.text(396, 764, "1¢", 42, P.COPPER, sw=5))
    # the earpiece's hook on the left side, the earpiece and its cord
    hook(c, 204, 300, state > 1, P.GOLD)
    if state < 3:
        lx, ly, la = LIFTED
        x, y, a = (150, 420, 0) if state == 1 else ((150 + lx) / 2, (420 + ly) / 2, la / 2)
        x1, y1 = earpiece_end(x, y, a)
        cord(c, f"M{fmt(x1)} {fmt(y1)} C{fmt(x1 - 12)} {fmt(y1 + 80)} {fmt(WIRE_TO[0] - 24)} "
                f"{fmt(WIRE_TO[1] + 40)} {fmt(WIRE_TO[0])} {fmt(WIRE_TO[1])}", BLACK, 12)
        earpiece(c, x, y, a)


# Where the earpiece's cord goes into the phone's side.
WIRE_TO = (204, 600)


def earpiece_end(cx, cy, angle):
    """The bottom of the earpiece's cup, where its cord leaves it."""
    a = math.radians(angle)
    return (cx - 98 * math.sin(a), cy + 98 * math.cos(a))


def earpiece(c, cx, cy, angle):
    """The 1920 earpiece: a black tube with a wide ear cup at its lower end."""
    shape = (f'<path transform="translate({fmt(cx)} {fmt(cy)}) rotate({fmt(angle)})" '
             'd="M-18 -96 Q-18 -110 0 -110 Q18 -110 18 -96 L18 40 L44 72 Q50 96 24 100 L-24 100 '
             'Q-50 96 -44 72 L-18 40 Z"/>')
    c.add(c.shaded(shape, BLACK, shift=8))
    ring = f'<path transform="translate({fmt(cx)} {fmt(cy)}) rotate({fmt(angle)})" d="M-20 -60 L20 -60 M-20 -40 L20 -40"/>'
    c.add(f'<g stroke="{P.GOLD}" stroke-width="6" stroke-linecap="round">{ring}</g>')


def phone_1940(c, state):
    c.add(c.shaded(rect(262, 64, 346, 420, 40), BLACK, shift=12))
    for x, v in ((364, "25"), (444, "5"), (524, "10")):
        coin_slot(c, x, 104, 46, P.SILVER)
        c.add(c.text(x, 160, v + "¢", 28, P.SUN, sw=4))
    c.add(c.shaded(rect(300, 196, 270, 150, 16), P.CREAM, shift=6))
    c.add(c.text(435, 262, "Telephone", 40, P.NAVY, outline=None))
    c.add(c.text(435, 314, "drop a coin", 30, P.NAVY, outline=None, family="Liberation Sans",
                 extra='font-weight="bold"'))
    c.add(c.shaded(rect(272, 470, 326, 540, 40), BLACK, shift=12))
    small_dial(c, 408, 590, 98, P.SILVER, BLACK, P.WHITE)
    # the maker's name, flat on the case: this phone gives no coins back
    c.add(c.text(436, 878, "PAY STATION", 24, "#6E6A80", outline=None, family="Liberation Sans",
                 extra='font-weight="bold" letter-spacing="4"'))
    handset_parts(c, state, hook_at=(262, 300), rest=(196, 500), cord_to=(275, 930), colour=BLACK, length=470)


def handset_cord(c, start, end, colour, armoured=False, taut=False):
    """The handset's cord from its lower end down to the phone's side: hanging in
    a loop on the hook, pulled nearly straight when the handset is held up."""
    (x1, y1), (x2, y2) = start, end
    if taut:
        d = f"M{fmt(x1)} {fmt(y1)} C{fmt(x1 - 10)} {fmt(y1 + (y2 - y1) * 0.5)} {fmt(x2 - 40)} {fmt(y2 - 30)} {fmt(x2)} {fmt(y2)}"
    else:
        d = f"M{fmt(x1)} {fmt(y1)} C{fmt(x1)} {fmt(y1 + 140)} {fmt(x2 - 60)} {fmt(y2 + 40)} {fmt(x2)} {fmt(y2)}"
    if armoured:  # a steel-armoured cord, as on street payphones
        c.add(line(d, P.INK, 30))
        c.add(f'<path d="{d}" fill="none" stroke="{P.STEEL}" stroke-width="18" stroke-dasharray="8 5"/>')
    else:
        cord(c, d, colour, 12)


def lower_end(cx, cy, length, angle):
    """Where the cord leaves a handset: the middle of its mouthpiece's end."""
    a = math.radians(angle)
    half = length / 2 - 24
    return (cx - half * math.sin(a), cy + half * math.cos(a))


def handset_parts(c, state, hook_at, rest, cord_to, colour, length, cord_colour=None, armoured=False):
    """The handset on its hook (1), half-way up (2), or gone with the hook up (3),
    when its cord runs taut up to the lifted handset (`speaker`) held beside the phone."""
    hx, hy = hook_at
    cord_colour = cord_colour or colour
    lx, ly, la = LIFTED
    if state == 3:
        handset_cord(c, lower_end(lx, ly, length, la), cord_to, cord_colour, armoured, taut=True)
        hook(c, hx, hy, True)
        return
    rx, ry = rest
    ra = 0
    if state == 2:
        rx, ry, ra = (rx + lx) / 2, (ry + ly) / 2, la / 2
    handset_cord(c, lower_end(rx, ry, length, ra), cord_to, cord_colour, armoured, taut=state == 2)
    hook(c, hx, hy, state == 2)
    handset(c, rx, ry, length, ra, colour)


def phone_1960(c, state):
    c.add(c.shaded(rect(272, 80, 340, 930, 36), P.SILVER, shift=14))
    # the chrome's shine: two bright streaks across the body
    cid = c.uid("chrome")
    c.define(f'<clipPath id="{cid}">{rect(276, 84, 332, 922, 32)}</clipPath>')
    c.add(f'<g clip-path="url(#{cid})" fill="{P.WHITE}" opacity="0.55">'
          '<polygon points="272,700 612,420 612,470 272,750"/>'
          '<polygon points="272,790 612,510 612,530 272,810"/></g>')
    c.add(c.shaded(rect(292, 92, 300, 56, 18), P.CORAL, shift=6))
    c.add(c.text(442, 134, "Telephone", 38, P.WHITE, sw=4))
    c.add(c.shaded(rect(300, 160, 240, 40, 14), P.STEEL, shift=5))
    for x in (360, 420, 480):
        c.add(c.outlined(rect(x - 20, 173, 40, 12, 6), P.INK))
    c.add(c.shaded(circle(400, 380, 112), P.STEEL, shift=10))
    small_dial(c, 400, 380, 98, P.SILVER_DARK, P.SILVER, P.WHITE, anticlockwise=True)
    c.add(c.shaded(rect(312, 520, 236, 110, 12), P.CREAM, shift=5))
    c.add(c.text(430, 566, "dial here", 30, P.CORAL, outline=None))
    c.add(c.text(430, 604, "10¢", 30, P.NAVY, outline=None, family="Liberation Sans"))
    for x in range(320, 560, 36):
        c.add(line(f"M{x} 680 L{x} 800", P.SILVER_DARK, 8, 0.7))
    c.add(c.shaded(rect(360, 850, 130, 96, 22), P.STEEL, shift=6))
    c.add(c.outlined(rect(378, 880, 94, 46, 14), P.INK))
    handset_parts(c, state, hook_at=(272, 300), rest=(198, 520), cord_to=(285, 940),
                  colour=P.STEEL_DARK, length=470, armoured=True)


def phone_1980(c, state):
    c.add(c.shaded(rect(206, 126, 412, 926, 30), P.BLUE, shift=14))
    c.add(c.shaded(rect(226, 140, 372, 56, 14), P.NAVY, shift=5))
    c.add(c.text(412, 182, "PHONE", 40, P.WHITE, sw=4))
    c.add(c.shaded(rect(240, 206, 346, 840, 24), P.SILVER, shift=10))
    # the slot, with the lever's mount beside it
    c.add(c.shaded(rect(326, 206, 96, 50, 14), P.STEEL, shift=5))
    c.add(c.outlined(rect(350, 224, 48, 12, 6), P.INK))
    c.add(c.outlined(circle(440, 232, 16), P.STEEL_DARK, sw=SW * 0.7))
    # the keypad, every key in view: the handset hangs on a cradle at the side
    c.add(c.shaded(rect(300, 370, 220, 240, 18), P.STEEL_DARK, shift=6))
    small_keypad(c, 410, 490, 56, 44, 10, P.SILVER, P.INK)
    # the price card under the keypad
    c.add(c.shaded(rect(452, 640, 126, 120, 14), P.CREAM, shift=5))
    c.add(c.text(515, 716, "25¢", 46, P.NAVY, outline=None))
    # the coin return and its closed flap
    c.add(c.shaded(rect(236, 950, 120, 80, 16), P.STEEL, shift=6))
    c.add(c.shaded(rect(248, 962, 96, 56, 10), P.SILVER_DARK, shift=4))
    c.add(line("M256 970 L336 970", P.INK, 5, 0.5))
    # the side cradle on the housing's left edge
    c.add(c.shaded(rect(196, 380, 26, 110, 10), P.STEEL_DARK, shift=4))
    handset_parts(c, state, hook_at=(206, 396), rest=(160, 580), cord_to=(210, 900),
                  colour=P.NAVY, length=420, cord_colour=P.STEEL, armoured=True)


def phone_2000(c, state):
    body = ("M240 146 Q240 124 262 124 L596 124 Q630 124 630 156 L630 1020 Q630 1050 600 1050 "
            "L262 1050 Q240 1050 240 1020 Z")
    c.add(c.shaded(path(body), P.SKY, shift=14))
    c.add(c.shaded(rect(262, 140, 350, 886, 40), P.WHITE, shift=10))
    c.add(c.shaded(rect(300, 166, 280, 110, 24), P.ORANGE, shift=6))
    c.add(c.text(440, 238, "Card phone", 44, P.WHITE, sw=5))
    # the little display
    c.add(c.shaded(rect(370, 366, 200, 80, 14), P.STEEL_DARK, shift=5))
    c.add(c.outlined(rect(384, 378, 172, 56, 8), P.MONEY_GREEN, sw=SW * 0.6))
    c.add(c.text(470, 418, "HELLO", 34, P.MONEY_DARK, outline=None, family="Liberation Sans",
                 extra='font-weight="bold"'))
    small_keypad(c, 470, 580, 52, 40, 12, P.SILVER, P.NAVY, round_keys=True)
    # the card reader: the card sinks into the slot at y 868
    c.add(c.shaded(rect(380, 836, 188, 70, 18), P.NAVY, shift=5))
    c.add(c.outlined(rect(402, 862, 144, 12, 6), P.INK))
    c.add(c.text(474, 940, "CARD", 30, P.NAVY, outline=None, family="Liberation Sans",
                 extra='font-weight="bold"'))
    # the coin return
    c.add(c.shaded(rect(276, 946, 108, 78, 16), P.SILVER, shift=5))
    c.add(c.shaded(rect(288, 958, 84, 54, 10), P.SILVER_DARK, shift=4))
    c.add(c.outlined(circle(491, 982, 14), P.STEEL_DARK, sw=SW * 0.6))
    handset_parts(c, state, hook_at=(262, 340), rest=(196, 560), cord_to=(262, 900),
                  colour=P.BLUE, length=400, cord_colour=P.NAVY)


ERAS = {
    "phone1": ("1920", phone_1920),
    "phone2": ("1940", phone_1940),
    "phone3": ("1960", phone_1960),
    "phone4": ("1980", phone_1980),
    "phone5": ("2000", phone_2000),
}


# ------------------------------------------------------------------ pictures

def layout(path):
    with open(os.path.join(ROOT, "resources", "assetData", path + ".json"), encoding="utf-8") as f:
        objs = json.load(f)["display_objects"]
    boxes = {}
    for o in objs:
        if "width" in o and "height" in o:
            w, h = o["width"], o["height"]
            boxes[o["name"]] = (o["xPos"] * 768 - w / 2, o["yPos"] * 1136 - h / 2, w, h)
    return boxes


def window(box, draw):
    """A picture of `box` (left, top, w, h in content units) cut out of a drawing."""
    left, top, w, h = box
    c = Canvas(round(w), round(h), sw=SW)
    with c.collect() as parts:
        draw(c)
    c.add(f'<g transform="translate({fmt(-left)} {fmt(-top)})">{"".join(parts)}</g>')
    return c.svg()


def local(w, h, draw):
    c = Canvas(w, h, sw=SW)
    draw(c)
    return c.svg()


HANDSET_LENGTH = {"1940": 470, "1960": 470, "1980": 420, "2000": 400}
HANDSET_COLOUR = {"1940": BLACK, "1960": P.STEEL_DARK, "1980": P.NAVY, "2000": P.BLUE}
# How the lifted handset leans, held up beside the phone: the handsets with the
# top away from the phone and clear of the empty hook (the 1980 cradle is further
# out, so that handset leans less), the earpiece with its cup out.
LIFT_ANGLE = {"1920": 25, "1940": -22, "1960": -22, "1980": -12, "2000": -22}


def speaker(year):
    def draw(c):
        if year == "1920":
            earpiece(c, c.w / 2, c.h / 2, LIFT_ANGLE[year])
        else:
            handset(c, c.w / 2, c.h / 2, HANDSET_LENGTH[year], LIFT_ANGLE[year], HANDSET_COLOUR[year])
    return draw


def wire(c):
    """The earpiece's cord, pulled taut from the lifted earpiece down to the phone's side."""
    lx, ly, la = LIFTED
    x1, y1 = earpiece_end(lx, ly, la)
    cord(c, f"M{fmt(x1)} {fmt(y1)} C{fmt(x1 - 16)} {fmt(y1 + 120)} {fmt(WIRE_TO[0] - 30)} "
            f"{fmt(WIRE_TO[1] - 90)} {fmt(WIRE_TO[0])} {fmt(WIRE_TO[1])}", BLACK, 12)


def crank(c):
    c.add(line("M38 14 L112 120", P.INK, 28))
    c.add(line("M38 14 L112 120", P.STEEL_DARK, 14))
    c.add(c.shaded(rect(92, 108, 44, 56, 16), P.WOOD, shift=6))
    c.add(c.shaded(circle(38, 14, 12), P.GOLD, shift=4, sw=5))


def lever(w, h, colour):
    def draw(c):
        r = h / 2 - 4
        c.add(c.shaded(rect(4, h / 2 - r * 0.55, w - 40, r * 1.1, r * 0.5), colour, shift=5))
        c.add(c.shaded(circle(w - r - 6, h / 2, r), P.CORAL, shift=5))
        c.add(c.outlined(circle(w * 0.2, h / 2, r * 0.45), P.STEEL_DARK, sw=5))
    return draw


def coin_return_open(w, h):
    def draw(c):
        c.add(c.shaded(rect(6, 8, w - 12, h - 14, 16), P.STEEL, shift=5))
        c.add(c.outlined(rect(18, 20, w - 36, h - 40, 10), P.INK))
        # the flap swung up and out
        c.add(c.shaded(path(f"M12 {fmt(h * 0.3)} L{fmt(w - 12)} {fmt(h * 0.3)} L{fmt(w - 26)} 4 L26 4 Z"),
                       P.SILVER_DARK, shift=4, sw=5))
        c.add(c.text(w / 2, h - 26, "↓", 30, P.SUN, sw=4, family="Liberation Sans"))
    return draw


BACKGROUNDS = {
    "1920": (P.CREAM, P.PINK, P.WOOD),
    "1940": (P.CORAL, P.COPPER, P.STEEL),
    "1960": (P.SKY, P.WHITE, P.STEEL),
    "1980": (P.SILVER, P.STEEL, P.GRASS),
    "2000": (P.SKY, P.WHITE, P.SILVER),
}


def background(year):
    wall, pattern, floor = BACKGROUNDS[year]

    def draw(c):
        c.add(f'<rect width="768" height="1136" fill="{wall}"/>')
        if year == "1920":   # striped wallpaper over a wooden wainscot
            for x in range(0, 768, 64):
                c.add(f'<rect x="{x + 20}" y="0" width="24" height="1136" fill="{pattern}" opacity="0.3"/>')
        elif year == "1940":  # a brick wall
            for row, y in enumerate(range(0, 1136, 56)):
                off = 0 if row % 2 else 60
                for x in range(-120 + off, 768, 120):
                    c.add(f'<rect x="{x + 4}" y="{y + 4}" width="112" height="48" rx="8" fill="{pattern}" '
                          f'opacity="0.45"/>')
        elif year == "1960":  # tiles
            for y in range(0, 1136, 64):
                for x in range(0, 768, 64):
                    if (x // 64 + y // 64) % 2:
                        c.add(f'<rect x="{x}" y="{y}" width="64" height="64" fill="{pattern}" opacity="0.35"/>')
        elif year == "1980":  # a street wall with a grassy verge
            for y in range(40, 1136, 80):
                c.add(f'<rect x="0" y="{y}" width="768" height="6" fill="{pattern}" opacity="0.5"/>')
        else:                 # a bright hall with big windows
            for x in (40, 300, 560):
                c.add(f'<rect x="{x}" y="60" width="170" height="700" rx="20" fill="{pattern}" opacity="0.45"/>')
        c.add(f'<rect x="0" y="1000" width="768" height="136" fill="{floor}"/>')
        c.add(f'<rect x="0" y="1000" width="768" height="8" fill="{P.INK}" opacity="0.3"/>')
    return draw


# ------------------------------------------------------------------ close-ups

def rotary_backdrop(year):
    """The phone's face close up: its sign and slots above the dial, a plate below."""
    body = BLACK if year == "1940" else P.SILVER

    def draw(c):
        c.add(f'<rect width="768" height="1024" fill="{P.SKY if year == "1960" else P.CORAL}"/>')
        c.add(c.shaded(rect(34, 40, 700, 950, 70), body, shift=20, sw=8))
        if year == "1940":
            for x, v in ((244, "25¢"), (384, "5¢"), (524, "10¢")):
                c.add(c.shaded(rect(x - 56, 66, 112, 54, 16), P.SILVER, shift=6, sw=7))
                c.add(c.outlined(rect(x - 36, 86, 72, 14, 7), P.INK, sw=6))
                c.add(c.text(x, 166, v, 40, P.SUN, sw=6))
        else:
            c.add(c.shaded(rect(164, 66, 440, 100, 28), P.CORAL, shift=8, sw=7))
            c.add(c.text(384, 140, "Telephone", 66, P.WHITE, sw=7))
        c.add(c.shaded(circle(384, 512, 312), P.STEEL if year == "1960" else P.STEEL_DARK, shift=14, sw=8))
        c.add(c.shaded(rect(244, 870, 280, 70, 20), P.CREAM, shift=6, sw=7))
        c.add(c.text(384, 920, "dial a friend", 40, P.NAVY, outline=None))
    return draw


def plate(year):
    """The number plate under the wheel: a digit under each hole."""
    def draw(c):
        c.add(c.shaded(circle(291, 291.5, 285), P.WHITE if year == "1940" else P.CREAM, shift=12, sw=6))
        for i, (dx, dy) in enumerate(HOLES[year]):
            digit = str((i + 1) % 10)
            c.add(c.text(291 + dx, 291.5 + dy + 18, digit, 52, P.NAVY if year == "1940" else P.CORAL,
                         outline=None, family="Liberation Sans", extra='font-weight="bold"'))
    return draw


def wheel(year):
    """The finger wheel: a ring with ten finger holes cut through it and a hub card."""
    colour = BLACK if year == "1940" else P.SILVER_DARK

    def draw(c):
        cut = "".join(circle(291 + dx, 291.5 + dy, 36) for dx, dy in HOLES[year])
        mid = c.uid("h")
        c.define(f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="582" height="583">'
                 f'<rect width="582" height="583" fill="#fff"/><g fill="#000">{cut}</g></mask>')
        with c.collect() as ring:
            c.add(c.shaded(circle(291, 291.5, 262), colour, shift=12, sw=6))
        c.add(f'<g mask="url(#{mid})">{"".join(ring)}</g>')
        c.add(f'<g fill="none" stroke="{P.INK}" stroke-width="6">{cut}</g>')
        c.add(c.shaded(circle(291, 291.5, 128), P.CREAM, shift=8, sw=6))
        c.add(c.text(291, 280, "Hello", 52, P.CORAL, sw=5))
        c.add(c.text(291, 336, year, 38, P.NAVY, outline=None, family="Liberation Sans"))
    return draw


def finger_stop(year):
    """The finger stop: a tongue over the wheel's rim pointing at the dial's middle,
    kept to the side of its box away from the nearest hole so that hole stays open."""
    sx, sy = STOPS[year]
    r = math.hypot(sx, sy)
    ux, uy = sx / r, sy / r                       # outwards from the dial's middle
    px, py = -uy, ux
    hx, hy = min(((dx - sx, dy - sy) for dx, dy in HOLES[year]), key=lambda d: math.hypot(*d))
    side = -10 if px * hx + py * hy > 0 else 10   # away from that hole
    cx, cy = 40.5 + px * side, 36.5 + py * side
    tip, base = (cx - ux * 24, cy - uy * 24), (cx + ux * 20, cy + uy * 20)

    def draw(c):
        d = f"M{fmt(tip[0])} {fmt(tip[1])} L{fmt(base[0])} {fmt(base[1])}"
        c.add(line(d, P.INK, 34))
        c.add(line(d, P.SILVER, 22))
        c.add(line(f"M{fmt(tip[0] + ux * 6)} {fmt(tip[1] + uy * 6)} L{fmt(base[0])} {fmt(base[1])}",
                   P.WHITE, 6, 0.6))
    return draw


def keypad_backdrop(year):
    xs, ys = KEYS[year]
    modern = year == "2000"

    def draw(c):
        c.add(f'<rect width="768" height="1024" fill="{P.SKY if modern else P.NAVY}"/>')
        c.add(c.shaded(rect(34, 30, 700, 964, 60), P.WHITE if modern else P.SILVER, shift=20, sw=8))
        if modern:
            c.add(c.shaded(rect(154, 120, 460, 110, 20), P.STEEL_DARK, shift=6, sw=8))
            c.add(c.outlined(rect(174, 136, 420, 78, 10), P.MONEY_GREEN, sw=6))
            c.add(c.text(384, 194, "HELLO", 56, P.MONEY_DARK, outline=None, family="Liberation Sans",
                         extra='font-weight="bold"'))
            c.add(c.shaded(rect(214, 800, 340, 110, 30), P.NAVY, shift=8, sw=8))
            c.add(c.outlined(rect(250, 846, 268, 20, 10), P.INK, sw=6))
        else:
            c.add(c.shaded(rect(154, 60, 460, 100, 24), P.NAVY, shift=6, sw=8))
            c.add(c.text(384, 134, "PHONE", 64, P.WHITE, sw=7))
            c.add(c.shaded(rect(64, 220, 640, 630, 40), P.STEEL_DARK, shift=10, sw=8))
        for row, dy in enumerate(ys):
            for col, dx in enumerate(xs):
                x, y = 384 + dx, 512 + dy
                if modern:
                    c.add(c.shaded(rect(x - 58, y - 44, 116, 88, 44), P.SILVER, shift=8, sw=7))
                else:
                    c.add(c.shaded(rect(x - 60, y - 45, 120, 90, 18), P.SILVER, shift=8, sw=7))
                c.add(c.text(x, y + 24, KEY_NAMES[row * 3 + col], 66, P.NAVY if modern else P.INK,
                             outline=None, family="Liberation Sans", extra='font-weight="bold"'))
    return draw


# ------------------------------------------------------------------ the chooser

def select_bg(c):
    c.add(f'<rect width="768" height="1136" fill="{P.SUN}"/>')
    for i in range(16):
        a1, a2 = math.radians(i * 22.5), math.radians(i * 22.5 + 11)
        pts = f"384,568 {fmt(384 + 1400 * math.cos(a1))},{fmt(568 + 1400 * math.sin(a1))} " \
              f"{fmt(384 + 1400 * math.cos(a2))},{fmt(568 + 1400 * math.sin(a2))}"
        c.add(f'<polygon points="{pts}" fill="{P.ORANGE}" opacity="0.25"/>')


def select_title(c):
    c.add(c.text(225, 112, "Phones", 100, P.WHITE, sw=10))
    # a whole handset drawn full size and shrunk, so it keeps its shape
    k, sw = 0.42, c.sw
    c.sw = sw / k
    with c.collect() as parts:
        handset(c, 0, 0, 300, 35, P.CORAL)
    c.sw = sw
    c.add(f'<g transform="translate(492 76) scale({k})">{"".join(parts)}</g>')


def select_tile(name):
    year, draw_phone = ERAS[name]
    boxes = layout("game/" + name)
    left, top, w, h = boxes["frame1"]
    tint = {"1920": P.WOOD, "1940": P.CORAL, "1960": P.SKY, "1980": P.BLUE, "2000": P.GRASS}[year]

    def draw(c):
        c.add(c.shaded(rect(6, 6, 208, 318, 28), tint, shift=8))
        s = min(188 / w, 240 / h)
        ox = 110 - (left + w / 2) * s
        oy = 140 - (top + h / 2) * s
        with c.collect() as parts:
            draw_phone(c, 1)
        c.add(f'<g transform="translate({fmt(ox)} {fmt(oy)}) scale({fmt(s)})">{"".join(parts)}</g>')
        c.add(c.shaded(rect(30, 262, 160, 54, 20), P.WHITE, shift=4, sw=5))
        c.add(c.text(110, 304, year, 44, P.NAVY, outline=None))
    return draw


# ------------------------------------------------------------------ all of it

# Where the lifted handset (`speaker`) is held, centre and lean; set from the
# era's layout before its frames are drawn, so the cord meets it.
LIFTED = (0, 0, 0)


def svgs():
    global LIFTED
    out = {}
    for name, (year, draw_phone) in ERAS.items():
        boxes = layout("game/" + name)
        left, top, w, h = boxes["speaker"]
        LIFTED = (left + w / 2, top + h / 2, LIFT_ANGLE[year])
        for state in (1, 2, 3):
            out[f"{OUT}{year}_frame{state}.png"] = window(boxes[f"frame{state}"], lambda c, s=state: draw_phone(c, s))
        out[f"{OUT}{year}_speaker.png"] = local(w, h, speaker(year))
        out[f"{OUT}{year}_bg.png"] = local(768, 1136, background(year))
        if year == "1920":
            out[OUT + "1920_wire.png"] = window(boxes["wire"], wire)
    out[OUT + "1920_crank.png"] = local(168, 169, crank)
    for name, year, colour in (("phone4", "1980", P.SILVER), ("phone5", "2000", P.STEEL)):
        b = layout("game/" + name)
        out[f"{OUT}{year}_lever.png"] = local(b["handle"][2], b["handle"][3], lever(b["handle"][2], b["handle"][3], colour))
        w, h = b["coin_return"][2:]
        out[f"{OUT}{year}_coin_return.png"] = local(w, h, coin_return_open(w, h))
    for year in ("1940", "1960"):
        out[f"{OUT}{year}_rotory1.png"] = local(768, 1024, rotary_backdrop(year))
        out[f"{OUT}{year}_rotory2.png"] = local(582, 583, plate(year))
        out[f"{OUT}{year}_rotory3.png"] = local(582, 583, wheel(year))
        out[f"{OUT}{year}_rotory4.png"] = local(81, 73, finger_stop(year))
    for year in ("1980", "2000"):
        out[f"{OUT}{year}_keypad.png"] = local(768, 1024, keypad_backdrop(year))
    out[OUT + "select_bg.png"] = local(768, 1136, select_bg)
    out[OUT + "select_title.png"] = local(560, 150, select_title)
    for name in ERAS:
        out[f"{OUT}select_{name}.png"] = local(220, 330, select_tile(name))
    return out
