#!/usr/bin/env python3
"""Write the software centre's page from its template:

    metainfo.py TEMPLATE CHANGELOG SHOTS_DIR SHOTS_URL OUT

Every <image>NAME.png</image> of the template becomes SHOTS_URL/NAME.png with
the shot's size, and the shot must be in SHOTS_DIR (the robot player took it);
<releases/> becomes one release for each entry of the Debian changelog, newest
first, its bullet points the release's notes. Exit status 1, naming the fault,
for a missing shot or a changelog entry it cannot read.
"""

import email.utils
import re
import struct
import sys
from xml.sax.saxutils import escape

HEADER = re.compile(r"^pennyworks \(([^)]+)\) ")
TRAILER = re.compile(r"^ -- .+?  (.+)$")


class Bad(Exception):
    pass


def releases(changelog):
    """[(version, yyyy-mm-dd, [note, ...]), ...] as the changelog lists them."""
    out, entry = [], None
    for n, line in enumerate(open(changelog, encoding="utf-8"), 1):
        line = line.rstrip("\n")
        head, tail = HEADER.match(line), TRAILER.match(line)
        if head:
            entry = (head.group(1), [])
        elif entry and line.startswith("  * "):
            entry[1].append(line[4:].strip())
        elif entry and line.startswith("    ") and entry[1]:
            entry[1][-1] += " " + line.strip()
        elif entry and tail:
            try:
                date = email.utils.parsedate_to_datetime(tail.group(1)).strftime("%Y-%m-%d")
            except (TypeError, ValueError):
                raise Bad(f"{changelog}:{n}: cannot read the date {tail.group(1)!r}")
            out.append((entry[0], date, entry[1]))
            entry = None
    if entry or not out:
        raise Bad(f"{changelog}: an entry without its closing line, or no entry at all")
    return out


def png_size(path):
    try:
        with open(path, "rb") as f:
            head = f.read(24)
    except OSError:
        raise Bad(f"no shot {path}: the robot player's screenshots.txt must take it")
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise Bad(f"{path} is no PNG")
    return struct.unpack(">II", head[16:24])


def main(template, changelog, shots, url, out):
    text = open(template, encoding="utf-8").read()

    def image(m):
        w, h = png_size(f"{shots}/{m.group(1)}")
        return f'<image type="source" width="{w}" height="{h}">{escape(url)}/{m.group(1)}</image>'

    text = re.sub(r"<image>([\w.-]+\.png)</image>", image, text)
    items = []
    for version, date, notes in releases(changelog):
        lines = "".join(f"\n          <li>{escape(note)}</li>" for note in notes)
        items.append(f'    <release version="{escape(version)}" date="{date}">\n'
                     f"      <description>\n        <ul>{lines}\n        </ul>\n      </description>\n"
                     "    </release>")
    if "<releases/>" not in text:
        raise Bad(f"{template} has no <releases/> to fill")
    text = text.replace("<releases/>", "<releases>\n" + "\n".join(items) + "\n  </releases>")
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    if len(sys.argv) != 6:
        sys.exit(__doc__.strip().splitlines()[2])
    try:
        main(*sys.argv[1:])
    except Bad as e:
        sys.exit(f"metainfo.py: {e}")
