#!/usr/bin/env python3
"""Check that every picture and sound the game names is in the built resources.

    python3 tests/assets/check_assets.py SOURCE_DIR RESOURCES_DIR

Names come from string literals in the C++ code under game/ and from every
string value in the layouts resources/assetData/**/*.json (filename,
untouchedFile, touchedFile, toggleOn, toggleOff, filename2 and nested
sub-entries alike). A bare sound name such as "button.wav" is looked for at
its own path, under assets/sound/ and under SFX/; a bare picture name is
accepted anywhere under assets/images/. Pictures with a fixed size must have
it, and every PNG must be a real picture (more than one colour).
One line per problem; exit 1 if there is any.
"""

import json
import os
import re
import struct
import sys
import zlib

MEDIA = (".png", ".mp3", ".wav")
SOUND_DIRS = ("assets/sound/", "SFX/")

# Pictures the screens place at a fixed size (drawn at 2x where shown smaller).
FIXED_SIZES = {
    **{f"assets/images/numbers/{n}.png": (80, 140) for n in [*"0123456789", "$", "comma"]},
    **{f"assets/images/coin/{c}1.png": (168, 169) for c in ("penny", "nickle", "dime", "quarter")},
    "assets/images/vending/coin.png": (128, 128),
    "assets/images/vending/pad.png": (1538, 2747),
    **{f"assets/images/ATM/card{i}.png": (171, 158) for i in range(5)},
    "assets/images/cash/bill_hundred.png": (512, 222),
    "assets/images/buttons/button_home.png": (200, 200),
    "assets/images/buttons/homebutton.png": (344, 352),
    "assets/images/buttons/closebutton.png": (256, 256),
    "assets/images/buttons/arrow1.png": (200, 200),
    "assets/images/buttons/demo_button.png": (600, 440),
    "assets/images/buttons/button_back.png": (300, 300),
    "assets/images/background/1.png": (768, 1136),
    "assets/images/levelselect/levelselectbg.png": (1024, 384),
    **{f"assets/images/ATM/{k}_press.png": (91, 39) for k in ("enter", "cancel", "pin")},
    "assets/images/credit/HS_ArrowDown1.png": (230, 754),
    **{f"assets/images/credit/{a}.png": (192, 70) for a in (100, 500, 1000, 5000)},
    "assets/images/piggy/pb_coinpile.png": (305, 206),
    **{f"assets/images/piggy/piggy{i}.png": (604, 446) for i in (2, 3)},
    # the payphones' close-ups: backdrop, dial plate, finger wheel, finger stop
    **{f"assets/images/phone/{y}_rotory{i}.png": size for y in ("1940", "1960")
       for i, size in ((1, (768, 1024)), (2, (582, 583)), (3, (582, 583)), (4, (81, 73)))},
    **{f"assets/images/phone/{y}_keypad.png": (768, 1024) for y in ("1980", "2000")},
    **{f"assets/images/claw/{name}.png": size for name, size in {
        "background": (1024, 384), "frame": (768, 1136), "glasscover": (768, 1136),
        "Claw1": (144, 420), "ClawBase": (8, 2), "Claw2a": (156, 198), "Claw3a": (172, 306),
        "DropButton1": (340, 290), "DropButton2": (340, 290),
        "DirectionalButton2": (384, 268), "DirectionalButton1": (144, 262)}.items()},
}

# A C++ string literal, or a comment (skipped so commented-out names don't count).
CPP_TOKEN = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^(\s]*)\((.*?)\)\1"|"((?:\\.|[^"\\\n])*)"|\'(?:\\.|[^\'\\\n])*\'', re.S)
NAME = re.compile(r"[\w$ ./-]+\.(?:png|mp3|wav)", re.I)


def cpp_names(source_dir):
    """(name, where) for every literal in game/ that is a whole media file name."""
    found = []
    game = os.path.join(source_dir, "game")
    for root, dirs, files in os.walk(game):
        dirs.sort()
        for f in sorted(files):
            if not f.endswith((".cpp", ".h", ".hpp", ".cc", ".inl")):
                continue
            path = os.path.join(root, f)
            text = open(path, encoding="utf-8", errors="replace").read()
            for m in CPP_TOKEN.finditer(text):
                lit = m.group(3)
                # Only whole names: "card" + n + ".png" or "{}.png" are built at run time.
                if lit is not None and NAME.fullmatch(lit) and not lit.startswith("."):
                    line = text.count("\n", 0, m.start()) + 1
                    found.append((lit, f"{os.path.relpath(path, source_dir)}:{line}"))
    return found


def json_names(source_dir):
    found, problems = [], []
    base = os.path.join(source_dir, "resources", "assetData")

    def walk(value, where):
        if isinstance(value, dict):
            for k, v in value.items():
                walk(v, f"{where}.{k}")
        elif isinstance(value, list):
            for i, v in enumerate(value):
                name = v.get("name") if isinstance(v, dict) else None
                walk(v, f"{where}[{name if isinstance(name, str) else i}]")
        elif isinstance(value, str) and value.lower().endswith(MEDIA):
            found.append((value, where))

    for root, dirs, files in os.walk(base):
        dirs.sort()
        for f in sorted(files):
            if f.endswith(".json"):
                path = os.path.join(root, f)
                rel = os.path.relpath(path, source_dir)
                try:
                    with open(path, encoding="utf-8") as fh:
                        walk(json.load(fh), rel)
                except (OSError, ValueError) as e:
                    problems.append(f"{rel}: not readable JSON: {e}")
    return found, problems


def exists(res, name):
    if os.path.isfile(os.path.join(res, name)):
        return True
    if "/" in name:
        return False
    if name.lower().endswith((".mp3", ".wav")):
        return any(os.path.isfile(os.path.join(res, d, name)) for d in SOUND_DIRS)
    for _root, _dirs, files in os.walk(os.path.join(res, "assets", "images")):
        if name in files:
            return True
    return False


def png_info(path):
    """(width, height, more_than_one_colour) of a PNG, or an error text."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        return "not a PNG file"
    pos, idat, ihdr, plte, trns = 8, [], None, None, None
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            plte = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat.append(body)
        elif kind == b"IEND":
            break
        pos += 12 + length
    if not ihdr:
        return "PNG has no header"
    w, h, depth, ctype, _c, _f, interlace = ihdr
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}.get(ctype)
    if channels is None or interlace:
        return w, h, True   # unusual layout: trust it has content
    try:
        raw = zlib.decompress(b"".join(idat))
    except zlib.error as e:
        return f"PNG data is damaged: {e}"
    bpp = max(1, channels * depth // 8)
    stride = (w * channels * depth + 7) // 8
    prev = bytearray(stride)
    first = None
    for y in range(h):
        start = y * (stride + 1)
        if start + stride + 1 > len(raw):
            return "PNG data is cut short"
        kind, row = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        if kind == 1:
            for i in range(bpp, stride):
                row[i] = (row[i] + row[i - bpp]) & 255
        elif kind == 2:
            row = bytearray((a + b) & 255 for a, b in zip(row, prev))
        elif kind == 3:
            for i in range(stride):
                left = row[i - bpp] if i >= bpp else 0
                row[i] = (row[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - bpp] if i >= bpp else 0
                b, c = prev[i], prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        # Fully transparent pixels all count as one colour, whatever their RGB.
        if ctype == 6 and depth == 8:
            px = [bytes(row[i:i + 4]) if row[i + 3] else b"\0\0\0\0" for i in range(0, stride, 4)]
        else:
            # Below 8 bits a flat row repeats one byte.
            px = [bytes(row[i:i + bpp]) for i in range(0, stride, bpp)] if depth >= 8 else list(row)
        colours = set(px)
        if first is None:
            first = px[0]
        colours.add(first)
        if len(colours) > 1:
            return w, h, True
        prev = row
    return w, h, False


def main(argv):
    if len(argv) != 3:
        print("usage: check_assets.py SOURCE_DIR RESOURCES_DIR")
        return 1
    source_dir, res = argv[1], argv[2]
    problems = []
    if not os.path.isdir(res):
        print(f"resource folder {res} does not exist (build first)")
        return 1

    names, json_problems = json_names(source_dir)
    problems += json_problems
    for name, where in cpp_names(source_dir) + names:
        if not exists(res, name):
            problems.append(f"{where}: names {name!r}, which is not in {res}")

    for rel, (w, h) in sorted(FIXED_SIZES.items()):
        if not os.path.isfile(os.path.join(res, rel)):
            problems.append(f"{rel}: missing (a shared picture every screen expects)")

    count = 0
    for root, dirs, files in os.walk(res):
        dirs.sort()
        for f in sorted(files):
            if not f.lower().endswith(".png"):
                continue
            count += 1
            path = os.path.join(root, f)
            rel = os.path.relpath(path, res).replace(os.sep, "/")
            info = png_info(path)
            if isinstance(info, str):
                problems.append(f"{rel}: {info}")
                continue
            w, h, varied = info
            want = FIXED_SIZES.get(rel)
            if want and (w, h) != want:
                problems.append(f"{rel}: is {w} x {h}, must be {want[0]} x {want[1]}")
            if not varied:
                problems.append(f"{rel}: is one flat colour, not a picture")

    for p in problems:
        print(p)
    print(f"check_assets: {count} pictures looked at, {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
