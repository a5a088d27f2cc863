#!/usr/bin/env python3
"""The game's real mix of a moment where a line is spoken over other sounds,
measured as a child hears it on a tablet (ctest `sounds_mix`).

    python3 audio/check_mix.py OUT GAME MIXRECORD [--keep DIR]

OUT is the built resources/, GAME the pennyworks binary, MIXRECORD the
audio_mixrecord tool. Each scene in SCENES is played by the robot player
(headless, seeded, its trace kept), then its trace is played again through
SDL2_mixer as the engine plays it (audio_mixrecord, SDL's disk driver):
the whole mix, the voice alone and everything but the voice. A sound with
variants (the win fanfares) is tried with each of them in turn. Holds:

  - while the line is spoken, the voice is at least VOICE_OVER_LU above the
    rest (both as a tablet's speaker plays them), or it starts after the
    rest has died away;
  - no sample of the mix reaches full scale, and its peak keeps
    HEADROOM_DB under it.
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave
import array

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import loudness  # noqa: E402

SR = 44100
VOICE_CHANNEL = 30           # game/sound/voice.h
VOICE_OVER_LU = 6.0
HEADROOM_DB = 1.0            # the mix's peak at least this far under full scale
QUIET_DB = -50.0             # under this the voice has finished (or the rest died away)

# (name, robot script, the files one of which the game picks at random)
SCENES = [
    ("claw win", "mix/claw_win.txt", ["assets/sound/win%d.mp3" % i for i in range(1, 5)]),
    ("vending take", "mix/vending_take.txt", []),
]


class Bad(Exception):
    pass


def read_wav(path):
    """The left channel (every sound is mono, centred) as floats."""
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2 or w.getframerate() != SR:
            raise Bad("%s is not 16-bit %d Hz" % (path, SR))
        ch = w.getnchannels()
        a = array.array("h")
        a.frombytes(w.readframes(w.getnframes()))
    return [a[i] / 32768.0 for i in range(0, len(a), ch)], max((abs(v) for v in a), default=0)


def run(cmd, what):
    p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    if p.returncode != 0:
        raise Bad("%s failed (exit %d): %s" % (what, p.returncode, p.stdout.decode()[-400:]))


def db(v):
    import math
    return 20 * math.log10(max(v, 1e-9))


def span(x, start):
    """From start, where x is last louder than QUIET_DB (in 10 ms steps)."""
    step = SR // 100
    end = start
    lim = 10 ** (QUIET_DB / 20)
    for i in range(start, len(x), step):
        if max(abs(v) for v in x[i:i + step]) > lim:
            end = i + step
    return min(end, len(x))


def measure(tmp, trace, label, mixrecord, out_dir):
    """(lines, failures) for one trace."""
    stems = {}
    for stem, extra in (("mix", []), ("voice", ["--only", str(VOICE_CHANNEL)]),
                        ("rest", ["--without", str(VOICE_CHANNEL)])):
        wav = os.path.join(tmp, "%s-%s.wav" % (re.sub(r"\W+", "_", label), stem))
        run([mixrecord, out_dir, trace, wav] + extra, "audio_mixrecord " + stem)
        stems[stem] = read_wav(wav)
    # the scene's last line, whole (the clips of a line play back to back)
    with open(trace) as f:
        starts = [float(l.split()[0]) for l in f if " sound voice/" in l]
    if not starts:
        raise Bad("no line was spoken")
    starts = starts[-1:]
    voice, _ = stems["voice"]
    rest, _ = stems["rest"]
    _, mix_peak = stems["mix"]
    a = int(starts[0] / 1000 * SR)
    b = span(voice, a)
    spoken = loudness.integrated(voice[a:b], speaker=True)
    under = loudness.integrated(rest[a:b], speaker=True)
    # the rest done before the line begins counts as "after"
    rest_live = max((abs(v) for v in rest[a:b]), default=0.0)
    over = spoken - under
    lines, bad = [], 0
    ok = over >= VOICE_OVER_LU or db(rest_live) < QUIET_DB
    bad += not ok
    lines.append("%s  %s: the line (%.2f-%.2f s) at %.1f LUFS on a speaker, the rest %.1f: "
                 "%+.1f LU (at least %+.0f)" % ("ok   " if ok else "FAIL ", label, a / SR, b / SR,
                                                 spoken, under, over, VOICE_OVER_LU))
    peak = db(mix_peak / 32768.0)
    ok = mix_peak < 32767 and peak <= -HEADROOM_DB
    bad += not ok
    lines.append("%s  %s: the mix peaks at %.1f dBFS (at most %.0f, never full scale)"
                 % ("ok   " if ok else "FAIL ", label, peak, -HEADROOM_DB))
    return lines, bad


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("game")
    ap.add_argument("mixrecord")
    ap.add_argument("--keep", help="keep the traces and recordings here")
    a = ap.parse_args(argv)
    tmp = a.keep or tempfile.mkdtemp(prefix="pw-mix-")
    os.makedirs(tmp, exist_ok=True)
    passed = failed = 0
    try:
        for name, script, variants in SCENES:
            slug = re.sub(r"\W+", "_", name)
            trace = os.path.join(tmp, slug + ".trace")
            docs = os.path.join(tmp, slug + "-docs")
            shutil.rmtree(docs, ignore_errors=True)
            try:
                run([a.game, "--headless", "--script", os.path.join(HERE, script), "--trace", trace,
                     "--documents", docs, "--resources", os.path.abspath(a.out)], "the robot player")
                with open(trace) as f:
                    text = f.read()
                picked = [v for v in variants if " sound %s " % v in text]
                tries = [(name, trace)]
                if picked:
                    tries = []
                    for v in variants:
                        t = os.path.join(tmp, "%s-%s.trace" % (slug, os.path.basename(v)))
                        with open(t, "w") as f:
                            f.write(text.replace(" sound %s " % picked[0], " sound %s " % v))
                        tries.append(("%s with %s" % (name, os.path.basename(v)), t))
                for label, t in tries:
                    lines, bad = measure(tmp, t, label, a.mixrecord, a.out)
                    for line in lines:
                        print(line)
                    passed += len(lines) - bad
                    failed += bad
            except Bad as e:
                print("FAIL  %s: %s" % (name, e))
                failed += 1
    finally:
        if not a.keep:
            shutil.rmtree(tmp, ignore_errors=True)
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
