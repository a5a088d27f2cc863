"""Small SVG drawing helpers that give every picture the same look.

The house look is: a flat fill, a white highlight crescent toward the top-left,
an ink shade crescent toward the bottom-right, and a dark rounded outline on
top. `Canvas.shaded` does all four for any shape.

A "shape" is an SVG fragment with geometry only, no fill or stroke colour, e.g.
'<circle cx="50" cy="50" r="40"/>' or several elements together. For shapes
drawn as thick lines (digits, arrows made of strokes) pass paint="stroke" and
the line width; the fragment then gives no stroke-width of its own.
"""

import contextlib
import math

from . import palette as P


def fmt(v):
    """A number as short SVG text: 12, 12.5, never 12.000000001."""
    v = round(float(v), 2)
    return str(int(v)) if v == int(v) else f"{v:g}"


def outline_width(w, h):
    """The house outline: about 3% of the picture's short side, at least 4 px."""
    return max(4, round(0.03 * min(w, h)))


def star_path(cx, cy, r_out, r_in, points=5, turn=-90):
    """Path data of a star; the first point faces `turn` degrees (-90: up)."""
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / points)
        pts.append(f"{fmt(cx + r * math.cos(a))},{fmt(cy + r * math.sin(a))}")
    return "M" + " L".join(pts) + " Z"


class Canvas:
    """One picture: collects <defs> and body, hands out unique ids."""

    def __init__(self, width, height, sw=None):
        self.w, self.h = int(width), int(height)
        self.sw = outline_width(self.w, self.h) if sw is None else sw
        self._defs = []
        self._body = []
        self._n = 0

    def uid(self, prefix="id"):
        self._n += 1
        return f"{prefix}{self._n}"

    def define(self, fragment):
        self._defs.append(fragment)

    def add(self, *fragments):
        self._body.extend(fragments)

    @contextlib.contextmanager
    def collect(self):
        """Catch what is added inside the block in a list instead of the body,
        e.g. to wrap a finished object in a clip or a transform."""
        saved, self._body = self._body, []
        caught = []
        try:
            yield caught
        finally:
            caught.extend(self._body)
            self._body = saved

    def _paint(self, mode, colour, width):
        if mode == "stroke":
            return (f'fill="none" stroke="{colour}" stroke-width="{fmt(width)}" '
                    'stroke-linecap="round" stroke-linejoin="round"')
        return f'fill="{colour}"'

    def shaded(self, shape, fill, *, light=P.LIGHT, dark=P.DARK, shift=None,
               outline=P.INK, sw=None, paint="fill", width=None, outline_opacity=1):
        """Fill + highlight + shade + outline for one shape; returns SVG text.

        shift: how far the shading crescents reach in, in px (default about
        1.4 outline widths); a negative shift swaps the sides, for a hollow
        that is lit from the top-left (a coin's face inside its rim). light/dark: opacities, 0 to leave one out.
        outline: colour or None; outline_opacity softens it (backdrops).
        paint="stroke" draws the shape as lines
        `width` wide, with the outline as a wider line underneath.
        """
        sw = self.sw if sw is None else sw
        soft = f' opacity="{fmt(outline_opacity)}"' if outline_opacity != 1 else ""
        d = shift if shift is not None else max(3, 1.4 * sw)
        sid = self.uid("s")
        self.define(f'<g id="{sid}">{shape}</g>')
        out = []
        if paint == "stroke" and outline:
            out.append(f'<use href="#{sid}" {self._paint("stroke", outline, width + 2 * sw)}{soft}/>')
        out.append(f'<use href="#{sid}" {self._paint(paint, fill, width)}/>')
        big = f'x="{-2 * self.w}" y="{-2 * self.h}" width="{5 * self.w}" height="{5 * self.h}"'
        for colour, opacity, sign in ((P.WHITE, light, 1), (P.INK, dark, -1)):
            if not opacity:
                continue
            mid = self.uid("m")
            off = fmt(d * sign)
            self.define(f'<mask id="{mid}" maskUnits="userSpaceOnUse" {big}>'
                        f'<use href="#{sid}" {self._paint(paint, "#fff", width)}/>'
                        f'<use href="#{sid}" {self._paint(paint, "#000", width)} transform="translate({off} {off})"/>'
                        '</mask>')
            out.append(f'<rect {big} fill="{colour}" opacity="{fmt(opacity)}" mask="url(#{mid})"/>')
        if paint == "fill" and outline:
            out.append(f'<use href="#{sid}" fill="none" stroke="{outline}" stroke-width="{fmt(sw)}" '
                       f'stroke-linejoin="round" stroke-linecap="round"{soft}/>')
        return "<g>" + "".join(out) + "</g>"

    def outlined(self, shape, fill, sw=None, outline=P.INK):
        """A flat shape with the outline only (small parts that need no shading)."""
        sw = self.sw if sw is None else sw
        return (f'<g fill="{fill}" stroke="{outline}" stroke-width="{fmt(sw)}" '
                f'stroke-linejoin="round" stroke-linecap="round">{shape}</g>')

    def text(self, x, y, words, size, fill, *, outline=P.INK, sw=None,
             family="Leckerli One", anchor="middle", extra=""):
        """Words in the display face with a round outline behind the letters.

        y is the baseline. sw is the outline width (default: 1/7 of the size);
        the outline is drawn under the fill so letters keep their full weight.
        """
        sw = max(2, size / 7) if sw is None else sw
        words = (words.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;"))
        base = (f'x="{fmt(x)}" y="{fmt(y)}" font-family="{family}" font-size="{fmt(size)}" '
                f'text-anchor="{anchor}" {extra}')
        out = []
        if outline:
            out.append(f'<text {base} fill="{outline}" stroke="{outline}" stroke-width="{fmt(2 * sw)}" '
                       f'stroke-linejoin="round">{words}</text>')
        out.append(f'<text {base} fill="{fill}">{words}</text>')
        return "<g>" + "".join(out) + "</g>"

    def svg(self):
        defs = f"<defs>{''.join(self._defs)}</defs>" if self._defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">'
                f"{defs}{''.join(self._body)}</svg>\n")
