"""The one palette of the game. Every picture takes its colours from here.

Use the names, not the hex codes, so a colour change reaches every picture.
"""

INK = "#3B2A4A"          # outline: dark plum
SKY = "#6EC6FF"
BLUE = "#2F80ED"
NAVY = "#1F4E9A"
GRASS = "#6FCF57"
LEAF = "#3FA34D"
SUN = "#FFD23F"
ORANGE = "#FF9F1C"
CORAL = "#FF5A5F"
PINK = "#FF8FB1"
PURPLE = "#9B5DE5"
CREAM = "#FFF4D6"
WHITE = "#FFFFFF"
WOOD = "#B5793A"
WOOD_DARK = "#7A4E24"
STEEL = "#AEB8C2"
STEEL_DARK = "#6B7785"
GOLD = "#F2B705"
GOLD_DARK = "#C88A00"
COPPER = "#C8733A"
COPPER_DARK = "#8E4A22"
SILVER = "#D7DDE3"
SILVER_DARK = "#9AA5B1"
MONEY_GREEN = "#7CC47F"
MONEY_DARK = "#3E8E4F"

# Soft shading strengths (opacities) inside the outline.
LIGHT = 0.35             # white highlight toward the top-left
DARK = 0.15              # ink band toward the bottom-right

# Name -> colour, for the README and for tools that list the palette.
PALETTE = {name.lower().replace("_", "-"): value
           for name, value in dict(globals()).items()
           if name.isupper() and isinstance(value, str) and value.startswith("#")}
