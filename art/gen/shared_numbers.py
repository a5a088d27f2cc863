"""Digits 0-9, "$", "," and the letters "m", "b", "t" of shortened amounts
(millions, billions, trillions) for balances (ATM screen, bank hub).

Drawn as fat rounded strokes, not from a font: every numeral is the plain
school shape a child learns first, sun-yellow with the dark outline so it reads
on blue and on dark screens. Shown at 40 x 70 (the "m" at 64 x 70), drawn at
twice that. The comma is short, so the room the row leaves it keeps it clear
of the digits beside it.
"""

from lib import P, Canvas

W, H = 80, 140
LINE = 21          # the yellow stroke
RIM = 5            # outline on each side of it

# Centre lines in an 80 x 140 box; ink edges stay 5 px inside the canvas.
GLYPHS = {
    "0": '<ellipse cx="40" cy="70" rx="17" ry="47"/>',
    "1": '<path d="M26 38 L41 23 L41 117 M26 117 L56 117"/>',
    "2": '<path d="M23 42 C23 29 31 23 40 23 C50 23 57 30 57 41 C57 55 44 69 23 117 L58 117"/>',
    "3": '<path d="M23 34 C27 27 33 23 40 23 C50 23 57 30 57 42 C57 55 48 66 37 66 '
         'C50 66 58 77 58 92 C58 108 50 117 39 117 C32 117 26 114 22 107"/>',
    "4": '<path d="M51 117 L51 23 L19 88 L61 88"/>',
    "5": '<path d="M56 23 L27 23 L24 64 C29 60 34 58 40 58 C51 58 58 69 58 87 '
         'C58 106 50 117 39 117 C32 117 26 114 22 108"/>',
    "6": '<path d="M55 30 C51 25 46 23 41 23 C29 23 22 43 22 80 C22 104 30 117 40 117 '
         'C51 117 58 106 58 92 C58 77 51 66 40 66 C31 66 24 72 22 82"/>',
    "7": '<path d="M22 23 L58 23 L33 117"/>',
    "8": '<ellipse cx="40" cy="44" rx="15" ry="21"/><ellipse cx="40" cy="91" rx="18" ry="26"/>',
    "9": '<path d="M25 110 C29 115 34 117 39 117 C51 117 58 97 58 60 C58 36 50 23 40 23 '
         'C29 23 22 34 22 48 C22 63 29 74 40 74 C49 74 56 68 58 58"/>',
    "$": '<path d="M40 17 L40 123"/>'
         '<path d="M56 42 C53 34 47 30 40 30 C30 30 23 37 23 48 C23 59 32 64 40 67 '
         'C49 70 57 76 57 89 C57 102 50 110 40 110 C32 110 25 105 22 97"/>',
    "comma": '<path d="M42 104 C43 111 41 116 36 120"/>',
    "b": '<path d="M24 23 L24 117"/><ellipse cx="42" cy="91" rx="16" ry="25"/>',
    "t": '<path d="M38 30 L38 101 C38 111 43 117 50 117 C54 117 57 116 60 114 M22 62 L57 62"/>',
    "m": '<path d="M20 117 L20 64 M20 86 C20 71 29 62 42 62 C55 62 64 71 64 86 L64 117 '
         'M64 86 C64 71 73 62 86 62 C99 62 108 71 108 86 L108 117"/>',
}
# Glyphs wider than the others.
WIDTH = {"m": 128}


def glyph_svg(shape, w=W):
    c = Canvas(w, H, sw=RIM)
    c.add(c.shaded(shape, P.SUN, paint="stroke", width=LINE, shift=4, light=0.45, dark=0.16))
    return c.svg()


def svgs():
    return {f"assets/images/numbers/{name}.png": glyph_svg(shape, WIDTH.get(name, W)) for name, shape in GLYPHS.items()}
