"""The Play Bank card, whole (card0) and sinking into the ATM's slot (card1-4).

All frames share one 171 x 158 canvas and are shown one after another at the
same place. The card stands upright, chip end down, because it is pushed down
into a slot. The slot is the canvas's bottom edge: from frame to frame the card
slides down and its lower part disappears into the slot (80%, 60%, 40%, 20%
left), so the top of the card, with PLAY BANK on it, is the last part seen.
"""

from lib import P, Canvas, fmt
from lib.motifs import piggy_face

W, H = 171, 158
CW, CH = 96, 148                  # the card, long side up
X0, Y0 = (W - CW) / 2, 4          # where the whole card sits
SLOT_Y = Y0 + CH                  # the slot line: the whole card's bottom edge
R = 12                            # corner radius


def draw_card(c):
    """Everything on the card, drawn at the whole-card position."""
    body = f'<rect x="{fmt(X0)}" y="{Y0}" width="{CW}" height="{CH}" rx="{R}"/>'
    clip = c.uid("card")
    c.define(f'<clipPath id="{clip}">{body}</clipPath>')
    c.add(c.shaded(body, P.BLUE, outline=None, shift=6))
    # A cheerful sky swoosh and a navy stripe, clipped to the card.
    c.add(f'<g clip-path="url(#{clip})">'
          f'<path d="M{fmt(X0 - 5)} {Y0 + 96} C{fmt(X0 + 30)} {Y0 + 70} {fmt(X0 + 60)} {Y0 + 112} '
          f'{fmt(X0 + CW + 5)} {Y0 + 80} L{fmt(X0 + CW + 5)} {Y0 + 94} C{fmt(X0 + 60)} {Y0 + 126} '
          f'{fmt(X0 + 30)} {Y0 + 84} {fmt(X0 - 5)} {Y0 + 110} Z" fill="{P.SKY}" opacity="0.8"/>'
          f'<rect x="{fmt(X0 - 5)}" y="{Y0 + 104}" width="{CW + 10}" height="9" fill="{P.NAVY}"/>'
          '</g>')
    c.add(f'<rect x="{fmt(X0)}" y="{Y0}" width="{CW}" height="{CH}" rx="{R}" fill="none" '
          f'stroke="{P.INK}" stroke-width="{c.sw}"/>')
    # Words at the top, where the child still sees them as the card goes in.
    c.add(c.text(W / 2, Y0 + 31, "PLAY", 27, P.WHITE, sw=3.2))
    c.add(c.text(W / 2, Y0 + 58, "BANK", 27, P.SUN, sw=3.2))
    # Piggy logo on a sun-yellow badge.
    c.add(c.shaded(f'<circle cx="{W / 2}" cy="{Y0 + 84}" r="19"/>', P.SUN, sw=3.5, shift=3))
    piggy_face(c, W / 2, Y0 + 86, 12.5, sw=2.5)
    # The gold chip, at the end that goes in first.
    chip_x, chip_y = W / 2 - 16, Y0 + 118
    c.add(c.shaded(f'<rect x="{fmt(chip_x)}" y="{chip_y}" width="32" height="22" rx="5"/>',
                   P.GOLD, sw=3, shift=3))
    c.add(f'<path d="M{fmt(chip_x + 11)} {chip_y} L{fmt(chip_x + 11)} {chip_y + 22} '
          f'M{fmt(chip_x + 21)} {chip_y} L{fmt(chip_x + 21)} {chip_y + 22} '
          f'M{fmt(chip_x)} {chip_y + 11} L{fmt(chip_x + 32)} {chip_y + 11}" '
          f'stroke="{P.GOLD_DARK}" stroke-width="2.2" fill="none"/>')


def card_svg(visible):
    c = Canvas(W, H)
    with c.collect() as parts:
        draw_card(c)
    if visible >= 1:
        c.add(*parts)
        return c.svg()

    # Slide the card down; whatever passes the slot line is gone.
    drop = (1 - visible) * CH
    clip = c.uid("slot")
    c.define(f'<clipPath id="{clip}"><rect x="0" y="0" width="{W}" height="{fmt(SLOT_Y)}"/></clipPath>')
    c.add(f'<g clip-path="url(#{clip})"><g transform="translate(0 {fmt(drop)})">{"".join(parts)}</g>'
          # The card darkens as it goes into the slot's shadow.
          f'<rect x="{fmt(X0)}" y="{fmt(SLOT_Y - 10)}" width="{CW}" height="10" fill="{P.INK}" opacity="0.25"/></g>')
    # The slot's lip, a little wider than the card.
    c.add(c.outlined(f'<rect x="{fmt(X0 - 10)}" y="{fmt(SLOT_Y - 2)}" width="{CW + 20}" height="8" rx="4"/>',
                     P.NAVY, sw=3))
    return c.svg()


def svgs():
    frames = {0: 1.0, 1: 0.8, 2: 0.6, 3: 0.4, 4: 0.2}
    return {f"assets/images/ATM/card{i}.png": card_svg(v) for i, v in frames.items()}
