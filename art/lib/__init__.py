"""Shared helpers for the picture generators in art/gen/.

    from lib import P, Canvas

    c = Canvas(168, 169)                       # outline width c.sw = 3% of the short side, min 4 px
    c.add(c.shaded('<circle cx="84" cy="84" r="70"/>', P.COPPER))
    c.add(c.text(84, 100, "1", 60, P.WHITE))
    svg_text = c.svg()

`P` is the palette (art/lib/palette.py). See art/lib/draw.py for the drawing
helpers; everything is plain SVG text, Python standard library only.
"""

from . import palette as P
from .draw import Canvas, outline_width, star_path, fmt

__all__ = ["P", "Canvas", "outline_width", "star_path", "fmt"]
