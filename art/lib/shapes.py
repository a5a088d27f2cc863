"""Plain SVG shapes (geometry only, no colour) and two colour helpers, for
generators to share instead of each writing its own."""

from .draw import fmt


def rect(x, y, w, h, r=0):
    return f'<rect x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}"/>'


def circle(cx, cy, r):
    return f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"/>'


def ellipse(cx, cy, rx, ry, rot=0):
    """rot: degrees turned about the centre."""
    t = f' transform="rotate({fmt(rot)} {fmt(cx)} {fmt(cy)})"' if rot else ""
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}"{t}/>'


def path(d):
    return f'<path d="{d}"/>'


def flat(shape, colour, opacity=1):
    """A shape filled with one colour, no outline."""
    op = f' opacity="{fmt(opacity)}"' if opacity != 1 else ""
    return f'<g fill="{colour}"{op}>{shape}</g>'


def mix(a, b, t):
    """Colour `a` moved t of the way toward `b` ("#RRGGBB")."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))
