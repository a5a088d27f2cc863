"""Buttons every screen shares: home, close, back, the "next" arrow and the
badge that points to another game. Fat round buttons with one white icon a
child knows without words: a house, an X, an arrow.
"""

from lib import P, Canvas, fmt, star_path


def round_button(c, cx, cy, r, colour):
    """A chunky push button: a darker base under a shaded face."""
    lift = r * 0.07
    base = f'<circle cx="{fmt(cx)}" cy="{fmt(cy + lift)}" r="{fmt(r - lift)}"/>'
    c.add(c.outlined(base, colour))
    c.add(f'<circle cx="{fmt(cx)}" cy="{fmt(cy + lift)}" r="{fmt(r - lift - c.sw / 2)}" fill="{P.INK}" opacity="0.3"/>')
    face = f'<circle cx="{fmt(cx)}" cy="{fmt(cy - lift)}" r="{fmt(r - lift)}"/>'
    c.add(c.shaded(face, colour, shift=r * 0.12, light=0.35, dark=0.12))
    # A glossy dab toward the top-left.
    c.add(f'<ellipse cx="{fmt(cx - r * 0.38)}" cy="{fmt(cy - r * 0.5)}" rx="{fmt(r * 0.2)}" ry="{fmt(r * 0.11)}" '
          f'transform="rotate(-35 {fmt(cx - r * 0.38)} {fmt(cy - r * 0.5)})" fill="{P.WHITE}" opacity="0.55"/>')
    return cy - lift          # the face's centre, where the icon goes


def house(c, cx, cy, s):
    """A house icon about 2s wide: coral roof, cream walls, a door and a window."""
    sw = c.sw
    walls = (f'<rect x="{fmt(cx - 0.62 * s)}" y="{fmt(cy - 0.15 * s)}" width="{fmt(1.24 * s)}" '
             f'height="{fmt(0.95 * s)}" rx="{fmt(0.06 * s)}"/>')
    chimney = (f'<rect x="{fmt(cx + 0.3 * s)}" y="{fmt(cy - 0.85 * s)}" width="{fmt(0.22 * s)}" '
               f'height="{fmt(0.5 * s)}"/>')
    roof = (f'<path d="M{fmt(cx - 0.9 * s)} {fmt(cy - 0.05 * s)} L{fmt(cx)} {fmt(cy - 0.9 * s)} '
            f'L{fmt(cx + 0.9 * s)} {fmt(cy - 0.05 * s)} Z"/>')
    c.add(c.outlined(chimney, P.WOOD))
    c.add(c.shaded(walls, P.CREAM, shift=s * 0.1))
    c.add(c.shaded(roof, P.CORAL, shift=s * 0.1))
    c.add(c.outlined(f'<rect x="{fmt(cx - 0.18 * s)}" y="{fmt(cy + 0.3 * s)}" width="{fmt(0.36 * s)}" '
                     f'height="{fmt(0.5 * s)}" rx="{fmt(0.08 * s)}"/>', P.WOOD, sw=sw * 0.8))
    c.add(f'<circle cx="{fmt(cx + 0.09 * s)}" cy="{fmt(cy + 0.56 * s)}" r="{fmt(0.04 * s)}" fill="{P.INK}"/>')
    c.add(c.outlined(f'<circle cx="{fmt(cx)}" cy="{fmt(cy - 0.35 * s)}" r="{fmt(0.13 * s)}"/>', P.SKY, sw=sw * 0.7))


def home_svg(w, h):
    c = Canvas(w, h)
    r = min(w, h) / 2 - c.sw / 2 - 1
    fy = round_button(c, w / 2, h / 2, r, P.BLUE)
    house(c, w / 2, fy + r * 0.02, r * 0.68)
    return c.svg()


def close_svg():
    c = Canvas(256, 256)
    r = 128 - c.sw / 2 - 1
    fy = round_button(c, 128, 128, r, P.CORAL)
    k = r * 0.36
    x = (f'<path d="M{fmt(128 - k)} {fmt(fy - k)} L{fmt(128 + k)} {fmt(fy + k)} '
         f'M{fmt(128 + k)} {fmt(fy - k)} L{fmt(128 - k)} {fmt(fy + k)}"/>')
    c.add(c.shaded(x, P.WHITE, paint="stroke", width=r * 0.26, light=0, dark=0.12, shift=4))
    return c.svg()


def arrow_path(cx, cy, s, direction=1):
    """A fat arrow about 2s long, pointing right (1) or left (-1)."""
    pts = [(-1, -0.32), (0.05, -0.32), (0.05, -0.8), (1, 0), (0.05, 0.8), (0.05, 0.32), (-1, 0.32)]
    d = " L".join(f"{fmt(cx + direction * x * s)} {fmt(cy + y * s)}" for x, y in pts)
    return f'<path d="M{d} Z"/>'


def arrow_svg():
    c = Canvas(200, 200)
    shape = arrow_path(100, 100, 86)
    # A little drop shadow makes it a thing to press, not a sign.
    c.add(f'<g transform="translate(0 7)" fill="{P.INK}" opacity="0.25">{shape}</g>')
    c.add(c.shaded(shape, P.GRASS, shift=10))
    return c.svg()


def back_svg():
    c = Canvas(300, 300)
    r = 150 - c.sw / 2 - 1
    fy = round_button(c, 150, 150, r, P.ORANGE)
    c.add(c.shaded(arrow_path(150 - r * 0.04, fy, r * 0.55, -1), P.WHITE, light=0, dark=0.12, shift=6))
    return c.svg()


def demo_svg():
    """A bright badge for another game: a star, NEW GAME! and Play more!"""
    c = Canvas(600, 440)
    cx, cy = 300, 220
    # A sunburst behind the badge.
    burst = f'<path d="{star_path(cx, cy, 212, 165, points=16)}"/>'
    c.add(c.shaded(burst, P.SUN, shift=12))
    panel = f'<rect x="62" y="128" width="476" height="190" rx="46"/>'
    c.add(c.shaded(panel, P.PURPLE, shift=14))
    c.add(c.text(cx, 230, "NEW GAME!", 76, P.WHITE, sw=8))
    c.add(c.text(cx, 296, "Play more!", 50, P.SUN, sw=6))
    # A big star on top and two sparkles.
    c.add(c.shaded(f'<path d="{star_path(cx, 82, 70, 32)}"/>', P.SUN, shift=9))
    for x, y, r in ((96, 96, 26), (508, 340, 30), (520, 100, 20)):
        c.add(c.shaded(f'<path d="{star_path(x, y, r, r * 0.45)}"/>', P.PINK, shift=4, sw=7))
    return c.svg()


def svgs():
    b = "assets/images/buttons/"
    return {
        b + "button_home.png": home_svg(200, 200),
        b + "homebutton.png": home_svg(344, 352),
        b + "closebutton.png": close_svg(),
        b + "arrow1.png": arrow_svg(),
        b + "button_back.png": back_svg(),
        b + "demo_button.png": demo_svg(),
    }
