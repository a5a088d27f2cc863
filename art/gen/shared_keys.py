"""The lit, pressed look of an ATM key, 91 x 39, laid over a key of that size.

Half see-through on purpose: the key's own word or digit stays readable under
it, only darker and sunk in, with a soft glow round the edge.
"""

from lib import P, Canvas

W, H = 91, 39

KEYS = {
    # file          face          glow
    "enter_press":  (P.LEAF,       P.GRASS),
    "cancel_press": (P.CORAL,      P.PINK),
    "pin_press":    (P.STEEL_DARK, P.SKY),
}


def key_svg(face, glow):
    c = Canvas(W, H, sw=3)
    blur = c.uid("glow")
    c.define(f'<filter id="{blur}" x="-20%" y="-50%" width="140%" height="200%">'
             '<feGaussianBlur stdDeviation="2"/></filter>')
    # The glow: a light rim that fades off the key.
    c.add(f'<rect x="2" y="2" width="{W - 4}" height="{H - 4}" rx="10" fill="none" stroke="{glow}" '
          f'stroke-width="5" opacity="1" filter="url(#{blur})"/>')
    # The sunken face: the key's colour, deeper, with its shadow along the top.
    c.add(f'<rect x="4" y="4" width="{W - 8}" height="{H - 8}" rx="8" fill="{face}" opacity="0.45"/>')
    c.add(f'<rect x="4" y="4" width="{W - 8}" height="{H - 8}" rx="8" fill="{P.INK}" opacity="0.1"/>')
    clip = c.uid("face")
    c.define(f'<clipPath id="{clip}"><rect x="4" y="4" width="{W - 8}" height="{H - 8}" rx="8"/></clipPath>')
    c.add(f'<g clip-path="url(#{clip})">'
          f'<rect x="0" y="0" width="{W}" height="9" fill="{P.INK}" opacity="0.3" filter="url(#{blur})"/>'
          f'<rect x="8" y="{H - 8}" width="{W - 16}" height="2" rx="1" fill="{P.WHITE}" opacity="0.45"/>'
          '</g>')
    c.add(f'<rect x="4" y="4" width="{W - 8}" height="{H - 8}" rx="8" fill="none" stroke="{P.INK}" '
          'stroke-width="2.5" opacity="0.85"/>')
    return c.svg()


def svgs():
    return {f"assets/images/ATM/{name}.png": key_svg(*colours) for name, colours in KEYS.items()}
