"""Little friendly motifs that recur across pictures: the bank's piggy, the
smiling sun, a cloud. Each adds itself to a Canvas and returns nothing, so a
picture reads top to bottom as what is drawn, back to front.
"""

import math

from . import palette as P
from .draw import fmt


def piggy_face(c, cx, cy, r, sw=None):
    """The Play Bank piggy, face on: pink head, ears, snout, two eyes, rosy cheeks."""
    sw = c.sw if sw is None else sw
    ear = lambda s: (f'<path d="M{fmt(cx + s * r * 0.35)} {fmt(cy - r * 0.8)} '
                     f'L{fmt(cx + s * r * 0.95)} {fmt(cy - r * 1.05)} '
                     f'L{fmt(cx + s * r * 0.85)} {fmt(cy - r * 0.35)} Z"/>')
    c.add(c.shaded(ear(-1) + ear(1), P.PINK, light=0, sw=sw))
    c.add(c.shaded(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"/>', P.PINK, sw=sw,
                   shift=max(2, r * 0.12)))
    for s in (-1, 1):
        c.add(f'<circle cx="{fmt(cx + s * r * 0.62)}" cy="{fmt(cy + r * 0.28)}" r="{fmt(r * 0.17)}" '
              f'fill="{P.CORAL}" opacity="0.45"/>')
        c.add(f'<circle cx="{fmt(cx + s * r * 0.36)}" cy="{fmt(cy - r * 0.2)}" r="{fmt(r * 0.12)}" fill="{P.INK}"/>')
    c.add(c.outlined(f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy + r * 0.3)}" rx="{fmt(r * 0.42)}" '
                     f'ry="{fmt(r * 0.3)}"/>', "#FFB3C9", sw=sw * 0.8))
    for s in (-1, 1):
        c.add(f'<ellipse cx="{fmt(cx + s * r * 0.15)}" cy="{fmt(cy + r * 0.3)}" rx="{fmt(r * 0.07)}" '
              f'ry="{fmt(r * 0.11)}" fill="{P.INK}"/>')


def smiling_sun(c, cx, cy, r, rays=12, sw=None):
    """A round sun with rounded rays and a smile."""
    sw = c.sw if sw is None else sw
    ray = []
    for i in range(rays):
        a = 2 * math.pi * i / rays
        x1, y1 = cx + math.cos(a) * r * 1.15, cy + math.sin(a) * r * 1.15
        x2, y2 = cx + math.cos(a) * r * 1.5, cy + math.sin(a) * r * 1.5
        ray.append(f"M{fmt(x1)} {fmt(y1)} L{fmt(x2)} {fmt(y2)}")
    c.add(c.shaded(f'<path d="{" ".join(ray)}"/>', P.ORANGE, paint="stroke", width=r * 0.22,
                   light=0, dark=0, sw=sw))
    c.add(c.shaded(f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"/>', P.SUN, sw=sw,
                   shift=max(2, r * 0.12)))
    for s in (-1, 1):
        c.add(f'<ellipse cx="{fmt(cx + s * r * 0.35)}" cy="{fmt(cy - r * 0.15)}" rx="{fmt(r * 0.1)}" '
              f'ry="{fmt(r * 0.15)}" fill="{P.INK}"/>')
        c.add(f'<circle cx="{fmt(cx + s * r * 0.6)}" cy="{fmt(cy + r * 0.22)}" r="{fmt(r * 0.14)}" '
              f'fill="{P.CORAL}" opacity="0.4"/>')
    c.add(f'<path d="M{fmt(cx - r * 0.4)} {fmt(cy + r * 0.2)} Q{fmt(cx)} {fmt(cy + r * 0.65)} '
          f'{fmt(cx + r * 0.4)} {fmt(cy + r * 0.2)}" fill="none" stroke="{P.INK}" '
          f'stroke-width="{fmt(max(2, r * 0.1))}" stroke-linecap="round"/>')


def cloud(c, cx, cy, s, sw=None, fill=P.WHITE, shading=True, outline_opacity=1):
    """A puffy cloud about 2.4 s wide and 1.2 s high, flat at the bottom."""
    sw = c.sw if sw is None else sw
    d = (f"M{fmt(cx - 1.1 * s)} {fmt(cy + 0.4 * s)} "
         f"C{fmt(cx - 1.5 * s)} {fmt(cy + 0.4 * s)} {fmt(cx - 1.5 * s)} {fmt(cy - 0.3 * s)} {fmt(cx - 0.9 * s)} {fmt(cy - 0.2 * s)} "
         f"C{fmt(cx - 0.9 * s)} {fmt(cy - 0.75 * s)} {fmt(cx - 0.1 * s)} {fmt(cy - 0.9 * s)} {fmt(cx + 0.15 * s)} {fmt(cy - 0.45 * s)} "
         f"C{fmt(cx + 0.45 * s)} {fmt(cy - 0.8 * s)} {fmt(cx + 1.1 * s)} {fmt(cy - 0.6 * s)} {fmt(cx + 0.95 * s)} {fmt(cy - 0.1 * s)} "
         f"C{fmt(cx + 1.5 * s)} {fmt(cy - 0.1 * s)} {fmt(cx + 1.5 * s)} {fmt(cy + 0.4 * s)} {fmt(cx + 1.1 * s)} {fmt(cy + 0.4 * s)} Z")
    if shading:
        c.add(c.shaded(f'<path d="{d}"/>', fill, light=0, dark=0.08, sw=sw, shift=max(3, s * 0.12),
                       outline_opacity=outline_opacity))
    else:
        c.add(c.outlined(f'<path d="{d}"/>', fill, sw=sw))
