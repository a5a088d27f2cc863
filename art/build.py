#!/usr/bin/env python3
"""Render every picture of the game from its vector source.

    python3 art/build.py OUT [--force] [--jobs N]

Sources:
  art/src/<path>.svg           renders to OUT/<path>.png
  art/gen/<name>.py, svgs()    returns {"<path>.png": "<svg text>", ...}

The PNG's pixel size is the SVG root's width and height. A cache in
OUT/.art_cache.json remembers a hash of each SVG text, so a second build with
nothing changed renders nothing. A PNG this build made earlier whose source is
gone is removed, so a missing picture shows up as missing instead of stale.
Exit status 1 when rsvg-convert is missing, a generator breaks or any SVG fails
to render; everything else is still rendered.
"""

import argparse
import concurrent.futures
import hashlib
import importlib.util
import json
import os
import re
import shutil
import subprocess
import sys
import traceback

ART_DIR = os.path.dirname(os.path.abspath(__file__))
SRC_DIR = os.path.join(ART_DIR, "src")
GEN_DIR = os.path.join(ART_DIR, "gen")
CACHE_NAME = ".art_cache.json"

# Generators import the shared helpers as `from lib import ...`; keep the
# source tree free of __pycache__ folders.
sys.dont_write_bytecode = True
sys.path.insert(0, ART_DIR)


class Job:
    def __init__(self, out_rel, svg_text, origin, src_path=None):
        self.out_rel = out_rel      # "assets/images/coin/penny1.png"
        self.svg_text = svg_text
        self.origin = origin        # where it came from, for messages
        self.src_path = src_path    # static sources render from their file, so relative hrefs work


def collect_static(problems):
    jobs = []
    if not os.path.isdir(SRC_DIR):
        return jobs
    for root, dirs, files in os.walk(SRC_DIR):
        dirs.sort()
        for name in sorted(files):
            if not name.endswith(".svg"):
                continue
            path = os.path.join(root, name)
            rel = os.path.relpath(path, SRC_DIR)[:-4] + ".png"
            try:
                with open(path, encoding="utf-8") as f:
                    text = f.read()
            except (OSError, UnicodeDecodeError) as e:
                problems.append(f"{os.path.relpath(path, ART_DIR)}: cannot read: {e}")
                continue
            jobs.append(Job(rel.replace(os.sep, "/"), text,
                            os.path.relpath(path, ART_DIR), path))
    return jobs


def collect_generated(problems):
    jobs = []
    if not os.path.isdir(GEN_DIR):
        return jobs
    for name in sorted(os.listdir(GEN_DIR)):
        if not name.endswith(".py") or name.startswith("_"):
            continue
        origin = f"gen/{name}"
        path = os.path.join(GEN_DIR, name)
        try:
            found = importlib.util.spec_from_file_location(f"artgen_{name[:-3]}", path)
            module = importlib.util.module_from_spec(found)
            found.loader.exec_module(module)
            if not hasattr(module, "svgs"):
                problems.append(f"{origin}: defines no svgs() function")
                continue
            result = module.svgs()
        except Exception:
            last = traceback.format_exc().strip().splitlines()[-1]
            problems.append(f"{origin}: generator failed: {last}")
            continue
        if not isinstance(result, dict):
            problems.append(f"{origin}: svgs() returned {type(result).__name__}, not a dict")
            continue
        for rel, text in sorted(result.items()):
            if not isinstance(rel, str) or not rel.endswith(".png") or rel.startswith("/") or ".." in rel.split("/"):
                problems.append(f"{origin}: bad output path {rel!r} (want a relative path ending in .png)")
                continue
            if not isinstance(text, str):
                problems.append(f"{origin}: {rel}: SVG is {type(text).__name__}, not text")
                continue
            jobs.append(Job(rel, text, f"{origin} -> {rel}"))
    return jobs


ROOT_RE = re.compile(r"<svg\b[^>]*>", re.S)


def check_root_size(job):
    """The PNG size comes from the root's width/height: they must be plain pixels."""
    m = ROOT_RE.search(job.svg_text)
    if not m:
        return "no <svg> root element"
    tag = m.group(0)
    sizes = []
    for attr in ("width", "height"):
        a = re.search(r'\s%s\s*=\s*["\']\s*([^"\']*?)\s*["\']' % attr, tag)
        if not a:
            return f"root has no {attr} attribute"
        if not re.fullmatch(r"\d+(px)?", a.group(1)):
            return f"root {attr}={a.group(1)!r} is not a whole number of pixels"
        sizes.append(int(a.group(1).rstrip("px")))
    if 0 in sizes:
        return "root width or height is 0"
    return None


def render(rsvg, job, out_dir):
    out_path = os.path.join(out_dir, job.out_rel)
    os.makedirs(os.path.dirname(out_path), exist_ok=True)
    tmp = out_path + ".tmp"
    # Generated SVGs go in on stdin; rendering a static source from its own
    # file keeps any relative href working.
    cmd = [rsvg, "-o", tmp] + ([job.src_path] if job.src_path else [])
    data = None if job.src_path else job.svg_text.encode("utf-8")
    try:
        p = subprocess.run(cmd, input=data, capture_output=True, timeout=300)
    except subprocess.TimeoutExpired:
        return "rsvg-convert timed out"
    if p.returncode != 0:
        if os.path.exists(tmp):
            os.remove(tmp)
        msg = p.stderr.decode("utf-8", "replace").strip().replace("\n", " ") or f"exit {p.returncode}"
        return msg
    os.replace(tmp, out_path)
    return None


def main():
    ap = argparse.ArgumentParser(description="Render the game's pictures from art/src and art/gen.")
    ap.add_argument("out", help="resource folder to render into")
    ap.add_argument("--force", action="store_true", help="render everything, ignoring the cache")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    args = ap.parse_args()

    rsvg = shutil.which("rsvg-convert")
    if not rsvg:
        print("art: rsvg-convert not found; install the Debian package librsvg2-bin", file=sys.stderr)
        return 1
    ver = subprocess.run([rsvg, "--version"], capture_output=True, text=True).stdout.strip()

    problems = []
    jobs = collect_static(problems) + collect_generated(problems)

    # Two sources for one picture would make the result depend on order.
    by_out = {}
    for job in jobs:
        if job.out_rel in by_out:
            problems.append(f"{job.out_rel}: made by both {by_out[job.out_rel].origin} and {job.origin}; keeping the first")
            continue
        bad = check_root_size(job)
        if bad:
            problems.append(f"{job.origin}: {bad}")
            continue
        by_out[job.out_rel] = job

    out_dir = os.path.abspath(args.out)
    os.makedirs(out_dir, exist_ok=True)
    cache_path = os.path.join(out_dir, CACHE_NAME)
    try:
        with open(cache_path, encoding="utf-8") as f:
            cache = json.load(f)
        if not isinstance(cache, dict):
            cache = {}
    except (OSError, ValueError):
        cache = {}

    def digest(job):
        return hashlib.sha256((ver + "\0" + job.svg_text).encode("utf-8")).hexdigest()

    todo = []
    for rel, job in sorted(by_out.items()):
        h = digest(job)
        if not args.force and cache.get(rel) == h and os.path.isfile(os.path.join(out_dir, rel)):
            continue
        todo.append((job, h))

    # Pictures this build made before whose source has gone away.
    removed = 0
    for rel in sorted(set(cache) - set(by_out)):
        path = os.path.join(out_dir, rel)
        if os.path.isfile(path):
            os.remove(path)
            print(f"removed {rel} (its source is gone)")
            removed += 1
        del cache[rel]

    rendered = failed = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futures = {pool.submit(render, rsvg, job, out_dir): (job, h) for job, h in todo}
        results = []
        for fut in concurrent.futures.as_completed(futures):
            job, h = futures[fut]
            results.append((job.out_rel, job, h, fut.result()))
    for rel, job, h, err in sorted(results, key=lambda r: r[0]):
        if err:
            failed += 1
            cache.pop(rel, None)
            problems.append(f"{job.origin}: rsvg-convert failed: {err}")
        else:
            rendered += 1
            cache[rel] = h
            print(f"rendered {rel}")

    tmp = cache_path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump(cache, f, indent=0, sort_keys=True)
    os.replace(tmp, cache_path)

    for p in problems:
        print(f"art: ERROR {p}", file=sys.stderr)
    up_to_date = len(by_out) - len(todo)
    print(f"art: {rendered} rendered, {up_to_date} up to date, {removed} removed, "
          f"{len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
