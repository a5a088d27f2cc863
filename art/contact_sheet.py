#!/usr/bin/env python3
"""One overview picture of every PNG in a resource folder, each with its path.

    python3 art/contact_sheet.py RESOURCES_DIR OUT.png [--only SUBFOLDER] [--tile PX]

Pictures sit on a light checkerboard so transparent parts show, scaled down
to fit a tile (never up), labelled with their path and pixel size. Uses
ImageMagick's montage.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("resources")
    ap.add_argument("out")
    ap.add_argument("--only", default="", help="only pictures under this subfolder, e.g. assets/images/coin")
    ap.add_argument("--tile", type=int, default=220, help="tile size in pixels (default 220)")
    args = ap.parse_args()

    montage = shutil.which("montage")
    if not montage:
        print("contact_sheet: ImageMagick's montage not found; install the Debian package imagemagick", file=sys.stderr)
        return 1
    top = os.path.join(args.resources, args.only)
    if not os.path.isdir(top):
        print(f"contact_sheet: {top} is not a folder", file=sys.stderr)
        return 1

    pngs = []
    for root, dirs, files in os.walk(top):
        dirs.sort()
        pngs += [os.path.join(root, f) for f in sorted(files) if f.lower().endswith(".png")]
    if not pngs:
        print(f"contact_sheet: no PNG files under {top}", file=sys.stderr)
        return 1

    cmd = [montage]
    for path in pngs:
        rel = os.path.relpath(path, args.resources).replace("assets/images/", "")
        cmd += ["-label", rel.replace("%", "%%") + "\\n%wx%h", path]
    t = args.tile
    tmp = tempfile.TemporaryDirectory()
    check = os.path.join(tmp.name, "check.png")
    # A light checkerboard: white and pale grey squares.
    mk = subprocess.run(["convert", "-size", "20x20", "xc:#ffffff", "-fill", "#dcdcdc",
                         "-draw", "rectangle 0,0 9,9", "-draw", "rectangle 10,10 19,19", check],
                        capture_output=True, text=True)
    if mk.returncode != 0:
        print(f"contact_sheet: convert failed: {mk.stderr.strip()}", file=sys.stderr)
        return 1
    cmd += ["-texture", check, "-background", "#f4f4f4",
            "-font", "Liberation-Sans", "-pointsize", "12",
            "-geometry", f"{t}x{t}>+6+6", "-tile", "8x",
            "-title", f"{len(pngs)} pictures in {os.path.abspath(top)}", args.out]
    p = subprocess.run(cmd, capture_output=True, text=True)
    if p.returncode != 0:
        print(f"contact_sheet: montage failed: {p.stderr.strip()}", file=sys.stderr)
        return 1
    print(f"contact_sheet: {len(pngs)} pictures -> {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
