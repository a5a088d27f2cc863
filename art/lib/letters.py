"""Advance widths of Leckerli One, the display face (per 1000 em), so words
can be fitted on a label or laid out a letter at a time."""

ADV = {'a': 582, 'b': 517, 'c': 365, 'd': 582, 'e': 418, 'f': 417, 'g': 573,
       'h': 553, 'i': 291, 'j': 280, 'k': 510, 'l': 380, 'm': 769, 'n': 537,
       'o': 543, 'p': 550, 'q': 573, 'r': 457, 's': 401, 't': 317, 'u': 533,
       'v': 504, 'w': 755, 'x': 495, 'y': 535, 'z': 468, 'A': 695, 'B': 708,
       'C': 549, 'D': 770, 'E': 529, 'F': 570, 'G': 672, 'H': 716, 'I': 328,
       'J': 470, 'K': 679, 'L': 592, 'M': 951, 'N': 691, 'O': 849, 'P': 612,
       'Q': 792, 'R': 651, 'S': 570, 'T': 552, 'U': 691, 'V': 658, 'W': 1028,
       'X': 606, 'Y': 647, 'Z': 574, '!': 497, "'": 172, ' ': 400,
       '\u2019': 346, '?': 572, '.': 414, ',': 346, '-': 392, '&': 580}


def word_width(text, size, unknown=500):
    """How wide `text` sets at `size`; a letter not in the table counts `unknown`."""
    return sum(ADV.get(ch, unknown) for ch in text) * size / 1000
