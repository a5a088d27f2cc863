"""The claw crane: the arcade cabinet (frame and glass), the wall behind the
toys, the claw in pieces that turn on their drawn joints, the drop button in
two looks and the joystick.

The frame and the glass are drawn in the screen's own units: the screen
shows them 768 x 1136 centred at (384, 535), so a picture point is the screen
point 33 units lower (PY). The claw, button and joystick pictures are drawn
at twice the size the screen shows them, with the turning points where the
screen puts them:
  arm    78 x 99 shown, turns about (63, 15): the shoulder bolt
  finger 86 x 153 shown, turns about (15, 15): the knuckle bolt
  body   72 x 210 shown, the arms' shoulders on its sides 5 units above its centre
"""

from lib import P, Canvas, fmt, star_path
from lib.shapes import rect, circle, ellipse, flat, mix

PY = 33                                  # picture y = screen y + PY (frame, glass)
WIN = (34, 118 + PY, 734, 824 + PY)      # the glass window: x0, y0, x1, y1 (picture)
RAIL_BOTTOM = 181 + PY                   # the gantry the claw hangs from, just above its top at rest
DECK_TOP = 852 + PY                      # the control deck under the pit's front lip
CONTROL_Y = 955.32 + PY


def bulb(c, cx, cy, r, lit):
    c.add(c.outlined(circle(cx, cy, r), P.SUN if lit else P.CREAM, sw=3))
    c.add(flat(circle(cx - r * 0.3, cy - r * 0.3, r * 0.35), P.WHITE, 0.8))


# ---- the cabinet -----------------------------------------------------------

def frame_svg():
    c = Canvas(768, 1136, sw=8)
    x0, y0, x1, y1 = WIN
    body, trim = P.PINK, P.PURPLE

    # the marquee: a sunny sign with chasing lights
    c.add(c.shaded(rect(-20, -20, 808, y0 + 20, 30), trim, shift=10))
    c.add(c.shaded(rect(124, PY + 10, 630, 96, 44), P.SUN, shift=10))
    c.add(c.shaded(rect(144, PY + 22, 590, 72, 34), P.CORAL, light=0.2, shift=8, sw=6))
    c.add(c.text(439, PY + 82, "PRIZES", 62, P.WHITE, sw=7))
    for k, sx in enumerate((200, 678)):
        c.add(c.shaded(f'<path d="{star_path(sx, PY + 58, 26, 11)}"/>', P.SUN, sw=5, shift=4))
    for k in range(13):
        bulb(c, 146 + 49 * k, PY + 8, 8, k % 2 == 0)
    for k in range(13):
        bulb(c, 146 + 49 * k, PY + 110, 8, k % 2 == 1)

    # the posts either side of the glass, with a row of bulbs each
    for px in (-20, x1):
        c.add(c.shaded(rect(px, y0 - 10, x0 + 20, y1 - y0 + 40), body, shift=8))
        for k in range(13):
            bulb(c, px + (x0 + 20) / 2 + (10 if px < 0 else -10), y0 + 60 + 52 * k, 7, k % 2 == 0)

    # the gantry rail along the top of the window
    c.add(c.shaded(rect(x0 - 6, y0 - 6, x1 - x0 + 12, RAIL_BOTTOM - y0 + 6, 6), P.STEEL, shift=6))
    c.add(flat(rect(x0 + 4, RAIL_BOTTOM - 16, x1 - x0 - 8, 8, 4), P.INK, 0.35))
    for k in range(9):
        c.add(c.outlined(circle(x0 + 30 + k * 80, y0 + 20, 5), P.SILVER, sw=3))

    # the pit's front lip, the control deck and the cabinet's foot
    lip = f'<path d="M-20 {y1 - 8} Q384 {y1 - 22} 788 {y1 - 8} L788 {DECK_TOP + 10} L-20 {DECK_TOP + 10} Z"/>'
    c.add(c.shaded(rect(-20, DECK_TOP, 808, 1136 - DECK_TOP + 20, 0), body, shift=10))
    c.add(c.shaded(lip, trim, shift=8))
    deck = rect(14, DECK_TOP + 18, 740, 176, 36)
    c.add(c.shaded(deck, P.NAVY, light=0.18, shift=12))
    c.add(flat(rect(34, DECK_TOP + 30, 700, 16, 8), P.WHITE, 0.15))
    # the joystick's and the button's sockets, and a strip of stars between them
    c.add(c.outlined(ellipse(242, CONTROL_Y + 14, 108, 68), mix(P.NAVY, P.INK, 0.5), sw=6))
    c.add(c.outlined(ellipse(548, CONTROL_Y + 22, 94, 58), mix(P.NAVY, P.INK, 0.5), sw=6))
    for k, sy in enumerate((CONTROL_Y - 60, CONTROL_Y, CONTROL_Y + 60)):
        c.add(c.shaded(f'<path d="{star_path(395 + (k % 2) * 14, sy, 17, 7.5)}"/>', P.SUN, sw=4, shift=3))

    # the prize door in the foot
    foot = DECK_TOP + 200
    c.add(c.shaded(rect(274, foot, 220, 1136 - foot - 4, 16), trim, shift=6))
    c.add(c.shaded(rect(288, foot + 8, 192, 1136 - foot - 20, 10), mix(trim, P.INK, 0.45), light=0.15, shift=5, sw=6))
    c.add(c.text(384, foot + 42, "PRIZE", 34, P.SUN, sw=4))
    for sx in (130, 638):
        c.add(c.shaded(f'<path d="{star_path(sx, foot + 28, 22, 9)}"/>', P.SUN, sw=5, shift=4))
    return c.svg()


def glass_svg():
    """Clear glass over the window: a breath of blue and a few white glints,
    so the toys show through it."""
    c = Canvas(768, 1136)
    x0, y0, x1, y1 = WIN
    w, h = x1 - x0, y1 - y0
    cid = c.uid("glass")
    c.define(f'<clipPath id="{cid}">{rect(x0, RAIL_BOTTOM, w, y1 - RAIL_BOTTOM - 16)}</clipPath>')
    c.add(f'<g clip-path="url(#{cid})">')
    c.add(flat(rect(x0, y0, w, h), P.SKY, 0.07))
    for sx, wide, op in ((x0 + 150, 90, 0.22), (x0 + 290, 34, 0.2), (x0 + 620, 46, 0.14)):
        c.add(flat(f'<path d="M{fmt(sx)} {fmt(y0)} h{fmt(wide)} L{fmt(sx + wide - 420)} {fmt(y1)} h{fmt(-wide)} Z"/>',
                   P.WHITE, op))
    # the top-left edge catches the light
    c.add(flat(rect(x0 + 8, RAIL_BOTTOM + 8, 10, 300, 5), P.WHITE, 0.3))
    c.add(flat(rect(x0 + 8, RAIL_BOTTOM + 8, 220, 8, 4), P.WHITE, 0.3))
    c.add("</g>")
    return c.svg()


# ---- the wall behind the toys (1024 x 384, shown nearly three times larger) --

def background_svg():
    """The machine's back wall: candy stripes and stars, and a heap of more
    plush at the bottom so the pit looks full. The screen shows its middle
    third, stretched to the whole height."""
    c = Canvas(1024, 384, sw=4)
    c.add(flat(rect(0, 0, 1024, 384), mix(P.SKY, P.WHITE, 0.35)))
    for k in range(26):
        c.add(flat(rect(k * 40, 0, 20, 384), P.WHITE, 0.35))
    stars = [(420, 60, P.SUN), (560, 100, P.PINK), (470, 170, P.WHITE), (600, 40, P.SUN), (520, 235, P.SUN),
             (150, 80, P.SUN), (300, 150, P.PINK), (760, 90, P.SUN), (880, 170, P.PINK), (640, 190, P.WHITE)]
    for sx, sy, col in stars:
        c.add(c.shaded(f'<path d="{star_path(sx, sy, 16, 7)}"/>', col, sw=3, shift=2))
    # the heap: two rows of balls and round plush heads, the back row deeper in shadow
    c.add(flat(f'<path d="M0 262 Q512 236 1024 262 L1024 384 L0 384 Z"/>', mix(P.PURPLE, P.INK, 0.3)))
    colours = [P.CORAL, P.SUN, P.GRASS, P.PURPLE, P.ORANGE, P.BLUE, P.PINK]
    for row, (y, r, shade, step) in enumerate(((238, 19, 0.38, 34), (256, 22, 0.22, 40))):
        for k in range(-1, 1024 // step + 2):
            hx = k * step + (step / 2 if row else 0)
            hy = y + (6 if k % 2 else 0) - 8 * (1 - abs(hx - 512) / 512)
            col = mix(colours[(3 * k + row) % len(colours)], P.NAVY, shade)
            if (k + row) % 3 == 0:   # a bear's head: two ears and a snout
                for ex in (-0.7, 0.7):
                    c.add(c.outlined(circle(hx + ex * r, hy - 0.7 * r, 0.35 * r), col, sw=3))
                c.add(c.shaded(circle(hx, hy, r), col, sw=3, shift=3))
                c.add(c.outlined(ellipse(hx, hy + 0.3 * r, 0.38 * r, 0.26 * r), mix(P.CREAM, P.NAVY, shade), sw=2))
                for ex in (-0.35, 0.35):
                    c.add(flat(circle(hx + ex * r, hy - 0.12 * r, 0.09 * r), P.INK))
            else:                    # a ball with a seam
                c.add(c.shaded(circle(hx, hy, r), col, sw=3, shift=3))
                c.add(f'<path d="M{fmt(hx - r)} {fmt(hy)} Q{fmt(hx)} {fmt(hy + 0.45 * r)} {fmt(hx + r)} {fmt(hy)}" '
                      f'fill="none" stroke="{P.WHITE}" stroke-width="3" opacity="0.6"/>')
    # the floor in front of the cabinet
    c.add(flat(rect(0, 372, 1024, 12), mix(P.PURPLE, P.INK, 0.5)))
    return c.svg()


# ---- the claw, drawn at 2x ---------------------------------------------------

def body_svg():
    """The claw's head: a short rod from the cable, a shiny red motor dome
    and the shoulder bolts on its sides where the arms hang."""
    c = Canvas(144, 420, sw=6)
    # the rod, as wide as the cable
    c.add(c.shaded(rect(64, -10, 16, 150, 6), P.SILVER, sw=5, shift=3))
    c.add(c.shaded(rect(44, 96, 56, 34, 10), P.STEEL, sw=5, shift=4))
    # the dome, widest where the shoulders are (200: 5 units above the centre)
    dome = '<path d="M10 210 C10 130 40 112 72 112 C104 112 134 130 134 210 L134 238 C134 262 110 272 72 272 C34 272 10 262 10 238 Z"/>'
    c.add(c.shaded(dome, P.CORAL, shift=10))
    c.add(c.shaded(rect(6, 214, 132, 28, 12), P.GOLD, sw=5, shift=4))
    c.add(f'<ellipse cx="48" cy="150" rx="16" ry="24" transform="rotate(-25 48 150)" fill="{P.WHITE}" opacity="0.55"/>')
    # the hub's nose between the fingers
    c.add(c.shaded('<path d="M44 268 L100 268 L88 330 Q72 346 56 330 Z"/>', P.STEEL, sw=5, shift=4))
    c.add(c.shaded(circle(72, 352, 16), P.SILVER, sw=5, shift=4))
    for bx in (10, 134):
        c.add(c.shaded(circle(bx, 200, 11), P.SILVER, sw=4, shift=3))
    return c.svg()


def cable_svg():
    c = Canvas(8, 2, sw=1)
    c.add(flat(rect(0, 0, 8, 2), P.INK))
    c.add(flat(rect(2, 0, 4, 2), P.SILVER))
    return c.svg()


def arm_svg():
    """An upper arm: a steel bar from the shoulder bolt at (63, 15) down to
    the elbow in its bottom-left corner, where the finger hangs."""
    c = Canvas(156, 198, sw=6)
    bar = '<path d="M126 30 L22 176"/>'
    c.add(c.shaded(bar, P.STEEL, paint="stroke", width=30, shift=4, light=0.4))
    c.add(f'<path d="M118 40 L30 164" stroke="{P.WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.5"/>')
    c.add(c.shaded(circle(22, 176, 13), P.STEEL_DARK, sw=5, shift=3))
    c.add(c.shaded(circle(126, 30, 22), P.SILVER, sw=5, shift=4))
    c.add(flat(circle(126, 30, 7), P.INK, 0.6))
    return c.svg()


def finger_svg():
    """A curved finger hanging from its knuckle bolt at (15, 15), bowing out
    and hooking in to a soft red rubber tip."""
    c = Canvas(172, 306, sw=6)
    hook = '<path d="M30 30 C2 120 20 220 128 278"/>'
    c.add(c.shaded(hook, P.SILVER, paint="stroke", width=30, shift=4, light=0.45))
    c.add(f'<path d="M22 60 C10 130 28 200 90 246" fill="none" stroke="{P.WHITE}" stroke-width="6" '
          'stroke-linecap="round" opacity="0.55"/>')
    c.add(c.shaded('<path d="M106 250 L150 262 Q166 276 156 292 L116 296 Q96 280 106 250 Z"/>', P.CORAL,
                   sw=5, shift=4))
    c.add(c.shaded(circle(30, 30, 24), P.STEEL_DARK, sw=5, shift=4))
    c.add(flat(circle(30, 30, 8), P.INK, 0.6))
    return c.svg()


# ---- the controls, drawn at 2x --------------------------------------------------

def drop_button_svg(pressed):
    """A big round arcade button with a white arrow pointing down. Pressed,
    the cap sinks into its collar and lights up; the screen shows the pressed
    look 10 units lower, so its collar is drawn 20 px higher to stay put."""
    c = Canvas(340, 290, sw=8)
    up = 20 if pressed else 0
    plate_y = 214 - up
    c.add(c.shaded(ellipse(170, plate_y, 160, 70), P.SUN, shift=8))
    c.add(c.outlined(ellipse(170, plate_y - 8, 128, 52), mix(P.CORAL, P.INK, 0.5), sw=6))
    top = plate_y - (34 if pressed else 96)
    cap = P.ORANGE if pressed else P.CORAL
    side = (f'<path d="M50 {fmt(plate_y - 10)} L50 {fmt(top)} A120 50 0 0 1 290 {fmt(top)} '
            f'L290 {fmt(plate_y - 10)} A120 50 0 0 1 50 {fmt(plate_y - 10)} Z"/>')
    c.add(c.shaded(side, mix(cap, P.INK, 0.25), light=0.2, shift=8))
    c.add(c.shaded(ellipse(170, top, 120, 50), cap, shift=8))
    if pressed:   # lit from inside
        c.add(flat(ellipse(170, top, 96, 36), P.SUN, 0.45))
    arrow = (f'<path d="M148 {fmt(top - 30)} h44 v22 h26 L170 {fmt(top + 30)} L122 {fmt(top - 8)} h26 Z"/>')
    c.add(c.shaded(arrow, P.WHITE, sw=6, shift=3, dark=0.1))
    c.add(f'<ellipse cx="112" cy="{fmt(top - 22)}" rx="26" ry="9" transform="rotate(-12 112 {fmt(top - 22)})" '
          f'fill="{P.WHITE}" opacity="0.5"/>')
    return c.svg()


def joystick_base_svg():
    """The joystick's plate: a round socket in the middle (where the stick
    stands) and an arrow either side saying which ways it goes."""
    c = Canvas(384, 268, sw=8)
    c.add(c.shaded(rect(10, 50, 364, 200, 100), P.PURPLE, shift=10))
    c.add(c.outlined(ellipse(192, 138, 66, 36), P.INK, sw=6))
    c.add(flat(ellipse(192, 134, 52, 24), mix(P.PURPLE, P.INK, 0.7)))
    for d in (-1, 1):
        tip = 192 + d * 170
        arrow = (f'<path d="M{fmt(tip)} 150 L{fmt(tip - d * 56)} 104 L{fmt(tip - d * 56)} 130 '
                 f'L{fmt(tip - d * 92)} 130 L{fmt(tip - d * 92)} 170 L{fmt(tip - d * 56)} 170 L{fmt(tip - d * 56)} 196 Z"/>')
        c.add(c.shaded(arrow, P.SUN, sw=6, shift=4))
    return c.svg()


def stick_svg():
    """The stick: a red ball on a steel shaft, in a rubber boot at its foot."""
    c = Canvas(144, 262, sw=6)
    c.add(c.shaded(rect(58, 110, 28, 130, 10), P.SILVER, sw=5, shift=4))
    c.add(c.shaded('<path d="M36 258 Q72 206 108 258 Z"/>', P.INK, light=0.25, dark=0, sw=5, shift=4,
                   outline=mix(P.INK, P.WHITE, 0.25)))
    c.add(c.shaded(circle(72, 70, 64), P.CORAL, shift=10))
    c.add(f'<ellipse cx="50" cy="44" rx="20" ry="13" transform="rotate(-35 50 44)" fill="{P.WHITE}" opacity="0.6"/>')
    return c.svg()


def svgs():
    d = "assets/images/claw/"
    return {
        d + "background.png": background_svg(),
        d + "frame.png": frame_svg(),
        d + "glasscover.png": glass_svg(),
        d + "Claw1.png": body_svg(),
        d + "ClawBase.png": cable_svg(),
        d + "Claw2a.png": arm_svg(),
        d + "Claw3a.png": finger_svg(),
        d + "DropButton1.png": drop_button_svg(False),
        d + "DropButton2.png": drop_button_svg(True),
        d + "DirectionalButton2.png": joystick_base_svg(),
        d + "DirectionalButton1.png": stick_svg(),
    }
