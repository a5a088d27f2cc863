#!/usr/bin/env python3
"""Makes every Pennyworks sound into <OUT>/assets/sound/ and <OUT>/SFX/.

    python3 audio/build.py OUT [--force] [--jobs N] [--only NAME ...] [--list]

Each sound is a recipe in audio/recipes/. A file is remade only when its
recipe (its module, the shared toolkit, the finishing settings or a tool
version) changed since the last build, or the file went missing or was
touched; the stamps live in OUT/.audio-stamps.json.
"""

import argparse
import hashlib
import json
import os
import struct
import sys
import tempfile
import time
import wave
from concurrent.futures import ProcessPoolExecutor, as_completed

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import dsp  # noqa: E402
import loudness  # noqa: E402
import mp3tag  # noqa: E402
import speech  # noqa: E402
import tools  # noqa: E402
from recipes import load_all  # noqa: E402

# Each sound is levelled to its integrated loudness as a tablet's speaker
# plays it (loudness.py, speaker=True: every effect at TARGET_LUFS, the
# voices a little over, the tune MUSIC_UNDER_LU under) and its
# sample peaks kept under CEILING_DB; decoding an MP3 and the waveform
# between samples add up to ~0.6 dB, and the check holds true peaks under -1.
CEILING_DB = -2.0
# The limiter shaves a knock's or a plosive's first peak and lets go fast;
# a sound that would need more than MAX_LIMIT_DB off its peaks to reach its
# loudness must be made less peaky, or declared quieter in its recipe.
LIMITER_RELEASE_S = 0.02
MAX_LIMIT_DB = 7.0
# lame's MP3s decode this much under what went in (a steady sine, with
# libmpg123 and libmad alike), so an MP3 is made that much louder first.
MP3_LOSS_DB = 0.42
MP3_FRAME = 1152
LOOP_CONTEXT = 1728      # samples of wrap-round the encoder sees at each end of a loop
# Mono CBR; nothing we make needs more than 16 kHz, and cutting there keeps
# lame from smearing noisy sounds with swirls at the very top.
LAME_ARGS = ["--quiet", "-q", "2", "--cbr", "-b", "128", "-m", "m",
             "--lowpass", "16", "--noreplaygain"]
# Bump when the finishing below changes in a way the stamps can't see.
FINISH_VERSION = "finish-5"
STAMPS = ".audio-stamps.json"
# Every sound also gets the form the browser build packs under its name
# (browser/<path>, its own ending), at the level the desktop's file decodes
# to: the browser's MP3 decoder (dr_mp3) ignores the LAME tag's delay and
# padding, and the page is downloaded. Loops and WAVs are FLAC, lossless,
# so a loop's seam is the recipe's own; the other sounds Ogg Vorbis, about
# half the bytes of the MP3 and exactly its length (oggenc's serial number
# fixed, so the same bytes come out every build).
BROWSER_DIR = "browser"
VORBIS_QUALITY = 2


def browser_form(path):
    """Where the browser's form of a sound goes."""
    stem, ext = os.path.splitext(path)
    lossy = ext == ".mp3" and not any(s.loop for s in load_all() if s.path == path)
    return os.path.join(BROWSER_DIR, stem + (".ogg" if lossy else ".flac"))


# As quiet as a one-shot's first and last samples must be (the sound check's END_REST).
BROWSER_END_REST = 0.01


def ends_quiet(path):
    """Whether an encoded form starts and ends at rest, as sox decodes it."""
    import array
    import subprocess
    p = subprocess.run(["sox", path, "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-"],
                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    a = array.array("f")
    a.frombytes(p.stdout)
    return p.returncode == 0 and len(a) > 0 and abs(a[0]) <= BROWSER_END_REST and abs(a[-1]) <= BROWSER_END_REST


def write_browser_form(x, recipe, wav, dest):
    """The browser's form of one finished sound (see BROWSER_DIR)."""
    if recipe.path.endswith(".mp3"):
        x = [v * 10 ** (-MP3_LOSS_DB / 20) for v in x]
    write_wav(wav, x)
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    tmp = dest + ".tmp"
    if dest.endswith(".ogg"):
        # A voice that ends close to its last sample can come out of the
        # lowest quality with the codec's noise there, a click: a little more.
        # Spoken lines are the most of the page's sounds, and a voice keeps
        # its words a step lower.
        base = VORBIS_QUALITY - 1 if recipe.speech else VORBIS_QUALITY
        for quality in range(base, base + 4):
            tools.run(["oggenc", "--quiet", "--serial", "1", "-q", str(quality), "-o", tmp, wav],
                      "encoding the browser's " + recipe.path)
            if ends_quiet(tmp):
                break
    else:
        tools.run(["sox", wav, "-t", "flac", "-C", "8", tmp], "encoding the browser's " + recipe.path)
    os.replace(tmp, dest)
    for other in (".wav", ".ogg", ".flac"):  # an earlier build's other form
        if not dest.endswith(other) and os.path.exists(os.path.splitext(dest)[0] + other):
            os.remove(os.path.splitext(dest)[0] + other)


def finish(x, recipe):
    """Fade, level and limit one sound so the whole game sounds even."""
    target = recipe.target_lufs + (MP3_LOSS_DB if recipe.path.endswith(".mp3") else 0.0)
    circular = bool(recipe.loop)
    if recipe.loop:
        if len(x) != recipe.loop:
            raise ValueError("loop is %d samples, recipe promised %d" % (len(x), recipe.loop))
        x = dsp.dc_block(x, 15.0, circular=True)
    else:
        x = dsp.dc_block(x, 15.0)
        # a few ms of lead-in so the fade-in never blunts the attack
        x = dsp.fade(dsp.zeros(dsp.n_of(0.003)) + x, 0.005, 0.010)
    return level_to(x, target, circular)


def level_to(x, target, circular):
    """x scaled to `target` LUFS, its peaks limited under CEILING_DB, and
    how many dB the limiter took off the highest peak.

    The gain is searched for from the clean sound each round, so the
    limiter runs once over it, never over its own work; the ceiling is
    lowered by however far the true peak (between samples) ends up over
    it."""
    peak_db = dsp.db(dsp.peak(x))
    ceiling = CEILING_DB
    for _ in range(3):
        gain = target - loudness.integrated(x, circular=circular, speaker=True)
        tried = []                     # (gain, loudness) for the secant
        for _ in range(12):
            y = dsp.scale(x, dsp.undb(gain))
            y = dsp.limiter(y, dsp.undb(ceiling), release_s=LIMITER_RELEASE_S,
                            circular=circular)
            level = loudness.integrated(y, circular=circular, speaker=True)
            if level <= loudness.SILENT:
                raise ValueError("recipe produced silence")
            if abs(level - target) < 0.05:
                break
            tried.append((gain, level))
            if len(tried) > 1 and tried[-1][1] != tried[-2][1]:
                (g0, l0), (g1, l1) = tried[-2:]
                gain = g1 + (target - l1) * (g1 - g0) / (l1 - l0)
            else:
                gain += target - level
        else:
            raise ValueError("cannot reach %.1f LUFS under a %.1f dBFS ceiling (got %.1f)"
                             % (target, ceiling, level))
        over = dsp.db(loudness.true_peak(y, circular)) - CEILING_DB
        if over <= 0.02:
            squeeze = max(0.0, peak_db + gain - ceiling)
            if squeeze > MAX_LIMIT_DB:
                raise ValueError("needs %.1f dB of limiting to reach %.1f LUFS (at most %.0f): "
                                 "make it less peaky or declare it quieter"
                                 % (squeeze, target, MAX_LIMIT_DB))
            return y, squeeze
        ceiling -= over + 0.05
    raise ValueError("true peak stays over %.1f dBFS" % CEILING_DB)


def write_wav(path, x):
    frames = bytearray()
    for v in x:
        s = int(round(v * 32767.0))
        frames += struct.pack("<h", max(-32768, min(32767, s)))
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(dsp.SR)
        w.writeframes(bytes(frames))


def encode_loop(x, wav, mp3, what):
    """Encode one period of a loop so it repeats without a seam: lame gets
    the loop with LOOP_CONTEXT samples of its own end before it and of its
    start after it, and the LAME tag is told to cut those off again (see
    mp3tag.py). Loops are whole MP3 frames long, so the padding is the same
    small amount for every loop."""
    if len(x) % MP3_FRAME:
        raise ValueError("an MP3 loop must be whole frames (%d samples each)" % MP3_FRAME)
    k = LOOP_CONTEXT
    write_wav(wav, x[-k:] + x + x[:k])
    tools.run(["lame"] + LAME_ARGS + [wav, mp3], "encoding " + what)
    with open(mp3, "rb") as f:
        data = f.read()
    with open(mp3, "wb") as f:
        f.write(mp3tag.widen_gapless(data, k, k))


def file_sha(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 16), b""):
            h.update(block)
    return h.hexdigest()


def recipe_key(recipe, tool_versions):
    """Everything that decides the bytes of one file."""
    h = hashlib.sha256()
    mod = sys.modules[recipe.module]
    shared = [dsp.__file__, loudness.__file__, tools.__file__, mp3tag.__file__, speech.__file__,
              os.path.join(HERE, "recipes", "__init__.py"),
              os.path.join(HERE, "recipes", "objects.py"),
              os.path.join(HERE, "recipes", "instruments.py")]
    for path in [mod.__file__] + shared:
        with open(path, "rb") as f:
            h.update(f.read())
    h.update(repr((recipe.path, recipe.func.__name__, recipe.args, recipe.loop,
                   recipe.target_lufs, CEILING_DB, LIMITER_RELEASE_S, MAX_LIMIT_DB, MP3_LOSS_DB,
                   LAME_ARGS, LOOP_CONTEXT, FINISH_VERSION, VORBIS_QUALITY, browser_form(recipe.path),
                   tool_versions)).encode())
    return h.hexdigest()


def make_one(index, out_dir):
    """Worker: render, finish and encode one sound. Returns a report dict."""
    recipe = load_all()[index]
    t0 = time.time()
    x = recipe.func(*recipe.args)
    x, squeeze = finish(x, recipe)
    dest = os.path.join(out_dir, recipe.path)
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    # work beside the output (same disk, so the final rename is atomic) but
    # not inside the game's folders, where a stray temp file could ship
    with tempfile.TemporaryDirectory(prefix=".audio-tmp-", dir=out_dir) as tmp:
        wav = os.path.join(tmp, "sound.wav")
        write_browser_form(x, recipe, wav, os.path.join(out_dir, browser_form(recipe.path)))
        if recipe.path.endswith(".mp3"):
            mp3 = os.path.join(tmp, "sound.mp3")
            if recipe.loop:
                encode_loop(x, wav, mp3, recipe.path)
            else:
                write_wav(wav, x)
                tools.run(["lame"] + LAME_ARGS + [wav, mp3], "encoding " + recipe.path)
            os.replace(mp3, dest)
        else:
            write_wav(wav, x)
            os.replace(wav, dest)
    return {
        "seconds": len(x) / dsp.SR,
        "lufs": loudness.integrated(x, circular=bool(recipe.loop), speaker=True),
        "peak": dsp.db(dsp.peak(x)),
        "limited": squeeze,
        "took": time.time() - t0,
    }


def load_stamps(out_dir):
    try:
        with open(os.path.join(out_dir, STAMPS)) as f:
            data = json.load(f)
        return data if isinstance(data, dict) else {}
    except (OSError, ValueError):
        return {}


def save_stamps(out_dir, stamps):
    path = os.path.join(out_dir, STAMPS)
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        json.dump(stamps, f, indent=1, sort_keys=True)
    os.replace(tmp, path)


def main(argv):
    ap = argparse.ArgumentParser(description="Make the Pennyworks sounds.")
    ap.add_argument("out", help="resource folder (the game's resources/)")
    ap.add_argument("--force", action="store_true", help="remake everything")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--only", nargs="*", default=None,
                    help="make only these files (path or file name)")
    ap.add_argument("--list", action="store_true", help="list the sounds and exit")
    args = ap.parse_args(argv)

    sounds = load_all()
    if args.list:
        for s in sounds:
            print(s.path)
        return 0

    missing = tools.missing_tools()
    if missing:
        for tool, pkg in missing:
            print("audio: error: '%s' not found; install it with: apt-get install %s"
                  % (tool, pkg), file=sys.stderr)
        return 2

    out_dir = os.path.abspath(args.out)
    try:
        os.makedirs(out_dir, exist_ok=True)
        probe = tempfile.NamedTemporaryFile(dir=out_dir, prefix=".audio-probe-")
        probe.close()
    except OSError as e:
        print("audio: error: cannot write to %s: %s" % (out_dir, e.strerror or e), file=sys.stderr)
        return 2
    versions = tuple(tools.version_line(t) for t in sorted(tools.TOOLS))
    stamps = load_stamps(out_dir)

    wanted = range(len(sounds))
    if args.only is not None:
        names = set(args.only)
        wanted = [i for i, s in enumerate(sounds)
                  if s.path in names or os.path.basename(s.path) in names]
        unknown = names - {sounds[i].path for i in wanted} - {
            os.path.basename(sounds[i].path) for i in wanted}
        for u in sorted(unknown):
            print("audio: error: no sound called '%s' (see --list)" % u, file=sys.stderr)
        if unknown:
            return 2

    # A sound no recipe makes any more (a prize renamed) is taken away, so
    # the game never ships a stale one.
    if args.only is None:
        made_by_recipe = {s.path for s in sounds}
        for path in sorted(set(stamps) - made_by_recipe):
            stem = os.path.join(BROWSER_DIR, os.path.splitext(path)[0])
            for old in (path, stem + ".ogg", stem + ".flac", stem + ".wav"):
                if os.path.exists(os.path.join(out_dir, old)):
                    os.remove(os.path.join(out_dir, old))
            del stamps[path]
            print("audio: removed %s (no recipe makes it now)" % path)
        save_stamps(out_dir, stamps)

    todo = []
    keys = {}
    for i in wanted:
        s = sounds[i]
        keys[i] = recipe_key(s, versions)
        dest = os.path.join(out_dir, s.path)
        st = stamps.get(s.path, {})
        fresh = (not args.force and st.get("recipe") == keys[i]
                 and os.path.exists(dest) and st.get("sha256") == file_sha(dest)
                 and os.path.exists(os.path.join(out_dir, browser_form(s.path))))
        if not fresh:
            todo.append(i)
    skipped = len(wanted) - len(todo)

    # longest first so the tune doesn't finish last on its own
    todo.sort(key=lambda i: -sounds[i].cost)
    failed = []
    t0 = time.time()
    with ProcessPoolExecutor(max_workers=max(1, args.jobs)) as pool:
        futs = {pool.submit(make_one, i, out_dir): i for i in todo}
        for fut in as_completed(futs):
            i = futs[fut]
            s = sounds[i]
            try:
                r = fut.result()
            except Exception as e:  # report every broken recipe, keep going
                failed.append(s.path)
                print("audio: FAILED %s: %s: %s" % (s.path, type(e).__name__, e),
                      file=sys.stderr)
                continue
            stamps[s.path] = {"recipe": keys[i],
                              "sha256": file_sha(os.path.join(out_dir, s.path))}
            save_stamps(out_dir, stamps)
            print("audio: made %-34s %5.2f s  %6.1f LUFS  peak %5.1f dBFS  limited %4.1f dB"
                  "  (%.1f s)" % (s.path, r["seconds"], r["lufs"], r["peak"], r["limited"],
                                  r["took"]), flush=True)
    print("audio: %d made, %d up to date, %d failed (%.1f s)"
          % (len(todo) - len(failed), skipped, len(failed), time.time() - t0))
    if failed:
        print("audio: error: %d sound(s) could not be made: %s"
              % (len(failed), ", ".join(sorted(failed))), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
