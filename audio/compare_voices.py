#!/usr/bin/env python3
"""Compares the offline voices on the game's own lines: each voice says
every line whole, pocketsphinx hears it back, and the share of the words
heard is printed per voice (the table in README.md).

    python3 audio/compare_voices.py [--jobs N]
    python3 audio/compare_voices.py --per-line [--jobs N]

--per-line makes each phrase and prize name as the build does (recipes/voice.py:
trimmed, paced, its presence lift) in the narrator's two renderings, festival's
HTS and flite's SLT, hears each back alone and names the lines HTS says
better: recipes/voice.py's FROM_HTS.
"""

import argparse
import os
import re
import sys
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import speech  # noqa: E402
from recipes import voice  # noqa: E402

# (engine, voice, rate, espeak pitch, how it sounds)
CANDIDATES = [
    ("espeak-ng", "en-us", 0.85, None, "espeak-ng's plain US voice"),
    ("espeak-ng", "en-us+f3", 0.85, 60, "a young woman"),
    ("espeak-ng", "en-us+Annie", 0.85, 48, "a gentle woman (the payphone operator)"),
    ("espeak-ng", "en-us+m3", 0.85, 45, "a calm man"),
    ("festival", "cmu_us_slt_arctic_hts", 0.9, None, "HTS, a woman (SLT)"),
    ("festival", "kal_diphone", 0.9, None, "diphones, a man (KAL)"),
    ("flite", "slt", 0.9, None, "a woman (SLT, clustergen)"),
    ("flite", "rms", 0.9, None, "a man (RMS)"),
    ("flite", "awb", 0.9, None, "a Scottish man (AWB)"),
    ("flite", "kal16", 0.9, None, "diphones, a man (KAL)"),
]


def spelled(text):
    """Digits as words, so each engine says the same words."""
    return re.sub(r"\d+", lambda m: " ".join(speech.number_words(int(m.group()))), text)


def one(args):
    cand, text = args
    engine, name, rate, pitch, _ = cand
    x = speech.say(engine, name, spelled(text), rate, pitch)
    want = speech.words(text)
    got = speech.hear(x)
    return cand, text, speech.share_heard(want, got) * len(want), len(want), got


def per_line(args):
    engine, text = args
    x = voice.clip(text, "phrase", engine)
    want = speech.words(text)
    got = speech.hear(x)
    return engine, text, speech.share_heard(want, got), " ".join(got)


def compare_per_line(jobs):
    texts = voice.PHRASES + voice.PRIZES
    heard = {}
    with ProcessPoolExecutor(jobs) as pool:
        for engine, text, share, got in pool.map(per_line, [(e, t) for e in (voice.HTS, voice.FLITE)
                                                             for t in texts]):
            heard[engine, text] = (share, got)
    better = []
    for label, engine in (("HTS", voice.HTS), ("flite", voice.FLITE)):
        whole = sum(heard[engine, t][0] == 1 for t in texts)
        print("%s: %d of %d lines heard whole alone" % (label, whole, len(texts)))
    for t in texts:
        (h, hg), (f, fg) = heard[voice.HTS, t], heard[voice.FLITE, t]
        if h > f:
            better.append(t)
        if f != h or h < 1:
            print("  %-40s HTS %3.0f%% (%s)  flite %3.0f%% (%s)" % (t, 100 * h, hg, 100 * f, fg))
    print("FROM_HTS = %r" % sorted(better))


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--verbose", action="store_true")
    ap.add_argument("--per-line", action="store_true")
    a = ap.parse_args(argv)
    if a.per_line:
        return compare_per_line(a.jobs)
    lines = ["  ".join(line) for line in voice.LINES]
    work = [(c, t) for c in CANDIDATES for t in lines]
    totals = {c: [0.0, 0, 0] for c in CANDIDATES}
    with ProcessPoolExecutor(a.jobs) as pool:
        for cand, text, heard, n, got in pool.map(one, work):
            t = totals[cand]
            t[0] += heard
            t[1] += n
            t[2] += heard == n
            if a.verbose and heard < n:
                print("  %-10s %-22s %r -> %r" % (cand[0], cand[1], text, " ".join(got)))
    print("| engine | voice | sounds like | words heard | lines heard whole |")
    print("| --- | --- | --- | --- | --- |")
    for c in CANDIDATES:
        h, n, whole = totals[c]
        print("| %s | %s | %s | %.1f%% (%d of %d) | %d of %d |"
              % (c[0], c[1], c[4], 100.0 * h / n, round(h), n, whole, len(lines)))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
