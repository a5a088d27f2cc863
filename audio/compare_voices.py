#!/usr/bin/env python3
"""Compares ways of saying the game's lines: pocketsphinx (its general
language model, as check_voices.py hears sentences) hears each back, and the
share of the words heard is printed (the tables in README.md).

    python3 audio/compare_voices.py [--jobs N]            # every voice, each line whole
    python3 audio/compare_voices.py --styles [--jobs N]   # the narrator's STYLE tried
    python3 audio/compare_voices.py --search [--jobs N]   # SAID_AS, line by line

--styles makes every clip as the build does (recipes/voice.py) with a few
settings of the HTS voice, puts the game's lines together as the game does
and hears them, and the prize names alone. --search tries, for each clip of
the lines, a few paces and pitch ranges in the lines it is part of, and
prints the ones heard better than the narrator's own as SAID_AS.
"""

import argparse
import os
import pickle
import re
import sys
import tempfile
import types
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import loudness  # noqa: E402
import speech  # noqa: E402
from dsp import n_of  # noqa: E402
from tools import run  # noqa: E402
from recipes import voice  # noqa: E402

# (engine, voice, rate, pitch, style, how it sounds)
CANDIDATES = [
    ("espeak-ng", "en-us", 0.85, None, {}, "espeak-ng's plain US voice"),
    ("espeak-ng", "en-us+f3", 0.85, 60, {}, "a young woman"),
    ("espeak-ng", "en-us+Annie", 0.85, 48, {}, "a gentle woman"),
    ("espeak-ng", "en-us+m3", 0.85, 45, {}, "a calm man"),
    ("festival", "cmu_us_slt_arctic_hts", 0.9, None, {}, "festival's own HTS, a woman (SLT)"),
    ("hts", "cmu_us_slt_arctic_hts", 1.0, 0, voice.STYLE, "the narrator: HTS SLT, STYLE"),
    ("festival", "kal_diphone", 0.9, None, {}, "diphones, a man (KAL)"),
    ("flite", "slt", 0.9, None, {}, "a woman (SLT, clustergen)"),
    ("flite", "rms", 0.9, None, {}, "a man (RMS)"),
    ("flite", "awb", 0.9, None, {}, "a Scottish man (AWB)"),
    ("flite", "kal16", 0.9, None, {}, "diphones, a man (KAL)"),
]
# The narrator's settings tried by --styles: (alpha, sharpen, range)
STYLES = [(0.45, 0.0, 1.0), (0.45, 0.0, 2.5), (0.48, 0.1, 2.5), (0.50, 0.1, 2.5), (0.52, 0.1, 2.5)]
# What --search tries for each clip: paces (syllables a second) and ranges
# (None: her own pace)
PACES = {"short": (None, 4.5, 4.0), "long": (voice.LONG_PACE, 3.2)}
RANGES = (2.0, 2.5, 3.0)
GAP_S = 0.02        # as check_voices.py puts clips together


def spelled(text):
    """Digits as words, so each engine says the same words."""
    return re.sub(r"\d+", lambda m: " ".join(speech.number_words(int(m.group()))), text)


def heard_share(x, text):
    want = speech.words(text)
    got = speech.hear(x)
    return speech.share_heard(want, got), got


def one(args):
    cand, text = args
    engine, name, rate, pitch, style, _ = cand
    x = speech.say(engine, name, spelled(text), rate, pitch, **style)
    share, got = heard_share(x, text)
    n = len(speech.words(text))
    return cand[:2], text, share * n, n, got


def compare_engines(jobs, verbose):
    lines = ["  ".join(line) for line in voice.LINES]
    totals = {c[:2]: [0.0, 0, 0] for c in CANDIDATES}
    with ProcessPoolExecutor(jobs) as pool:
        for key, text, heard, n, got in pool.map(one, [(c, t) for c in CANDIDATES for t in lines]):
            t = totals[key]
            t[0] += heard
            t[1] += n
            t[2] += heard == n
            if verbose and heard < n:
                print("  %-10s %-22s %r -> %r" % (key[0], key[1], text, " ".join(got)))
    print("| engine | voice | sounds like | words heard | lines heard whole |")
    print("| --- | --- | --- | --- | --- |")
    for c in CANDIDATES:
        h, n, whole = totals[c[:2]]
        print("| %s | %s | %s | %.1f%% (%d of %d) | %d of %d |"
              % (c[0], c[1], c[5], 100.0 * h / n, round(h), n, whole, len(lines)))


# ------------------------------------------------------------ clips, lines

def clip_names():
    return {voice.slug(t) if k == "phrase" else t: (t, k) for _, t, k in voice.voice_files()}


def make_clip(args):
    """Worker: one clip made one way, kept in a file for the hearing."""
    tmp, key, text, kind, style, said_as = args
    saved = dict(voice.STYLE)
    voice.STYLE.update(style)
    try:
        x = voice.clip(text, kind, said_as)
    finally:
        voice.STYLE.clear()
        voice.STYLE.update(saved)
    try:
        x = as_built(x, os.path.join(tmp, "%d" % key))
    except ValueError as e:     # a clip the build would refuse: heard as it is
        print("  (%s: %s)" % (text, e), flush=True)
    path = os.path.join(tmp, "%d.pkl" % key)
    with open(path, "wb") as f:
        pickle.dump(x, f)
    return key


def as_built(x, stem):
    """A clip finished as the build finishes a voice file (levelled, limited,
    an MP3) and decoded as the game decodes it: the recogniser hears it a
    little otherwise than the bare clip."""
    import build
    from check_sounds import decode_mp3
    recipe = types.SimpleNamespace(target_lufs=loudness.TARGET_LUFS + loudness.VOICE_OVER_LU,
                                   path=stem + ".mp3", loop=None)
    y, _ = build.finish(x, recipe)
    build.write_wav(stem + ".wav", y)
    run(["lame"] + build.LAME_ARGS + [stem + ".wav", stem + ".mp3"], "encoding " + stem)
    return decode_mp3(stem + ".mp3")


def hear_line(args):
    """Worker: the clips of a line put together, heard back."""
    paths, text = args
    x = []
    for p in paths:
        with open(p, "rb") as f:
            x += pickle.load(f) + [0.0] * n_of(GAP_S)
    share, got = heard_share(x, text)
    return share, " ".join(got)


class Clips:
    """Clips made once in a pool, each way asked for, by (name, style, said_as)."""

    def __init__(self, pool, tmp):
        self.pool, self.tmp, self.keys, self.names = pool, tmp, {}, clip_names()

    def make(self, wanted):
        todo = []
        for name, style, said_as in wanted:
            k = (name, repr(sorted(style.items())), repr(said_as))
            if k not in self.keys:
                self.keys[k] = len(self.keys)
                text, kind = self.names[name]
                todo.append((self.tmp, self.keys[k], text, kind, style, said_as))
        list(self.pool.map(make_clip, todo))

    def path(self, name, style, said_as):
        return os.path.join(self.tmp, "%d.pkl" % self.keys[name, repr(sorted(style.items())), repr(said_as)])

    def hear(self, lines):
        """lines: [(clip names, {name: (style, said_as)}, text)] -> [(share, got)]"""
        self.make([(n, ) + tuple(how.get(n, ({}, None))) for names, how, _ in lines for n in names])
        work = [([self.path(n, *how.get(n, ({}, None))) for n in names], text) for names, how, text in lines]
        return list(self.pool.map(hear_line, work))


def game_lines():
    have = set(clip_names())
    out = []
    for texts in voice.LINES:
        names = []
        for t in texts:
            c, unsaid = voice.plan(t, have)
            if unsaid:
                raise SystemExit("no clip for %s in %r" % (" ".join(unsaid), t))
            names += c
        out.append((names, "  ".join(texts)))
    return out


def words_in(text):
    return len(speech.words(text))


def compare_styles(jobs):
    lines = game_lines()
    prizes = [([voice.slug(p)], p) for p in voice.PRIZES]
    print("| alpha | sharpen | range | words of the lines heard | lines under 80% | prize names heard whole |")
    print("| --- | --- | --- | --- | --- | --- |")
    with tempfile.TemporaryDirectory(prefix="pw-styles-") as tmp, ProcessPoolExecutor(jobs) as pool:
        clips = Clips(pool, tmp)
        for alpha, sharpen, rng in STYLES:
            style = {"alpha": alpha, "sharpen": sharpen, "range": rng}
            how = {n: (style, {}) for names, _ in lines + prizes for n in names}
            res = clips.hear([(names, how, text) for names, text in lines + prizes])
            got = res[:len(lines)]
            heard = sum(s * words_in(t) for (s, _), (_, t) in zip(got, lines))
            total = sum(words_in(t) for _, t in lines)
            print("| %.2f | %.1f | %.1f | %.1f%% | %d of %d | %d of %d |"
                  % (alpha, sharpen, rng, 100 * heard / total, sum(s < 0.8 for s, _ in got), len(lines),
                     sum(s == 1 for s, _ in res[len(lines):]), len(prizes)), flush=True)


def search(jobs):
    """Each clip of the lines in turn: the pace and range its lines are heard
    best with (the narrator's own kept on a tie)."""
    lines = game_lines()
    names = clip_names()
    chosen = {}
    with tempfile.TemporaryDirectory(prefix="pw-search-") as tmp, ProcessPoolExecutor(jobs) as pool:
        clips = Clips(pool, tmp)

        def how_of(choice):
            return {n: ({}, a) for n, a in choice.items()}

        def score(choice, subset):
            res = clips.hear([(ns, how_of(choice), t) for ns, t in subset])
            return sum(s * words_in(t) for (s, _), (_, t) in zip(res, subset)), res

        order = []
        for ns, _ in lines:
            order += [n for n in ns if names[n][1] == "phrase" and n not in order]
        for name in order:
            text, kind = names[name]
            mine = [l for l in lines if name in l[0]]
            pace = PACES["long" if voice.syllables(text) >= voice.LONG_SYLLABLES else "short"]
            tries = [{}] + [{"pace": p, "range": r} for p in pace for r in RANGES
                            if (p, r) != (pace[0], voice.STYLE["range"])]
            best, best_score = {}, score(chosen, mine)[0]
            for t in tries[1:]:
                s = score(dict(chosen, **{name: t}), mine)[0]
                if s > best_score + 1e-9:
                    best, best_score = t, s
            if best:
                chosen[name] = best
                print("  %-40s %s" % (text, best), flush=True)
        total, res = score(chosen, lines)
        print("lines: %.1f%% of the words heard; under 80%%:" % (100 * total / sum(words_in(t) for _, t in lines)))
        for (s, got), (_, t) in zip(res, lines):
            if s < 0.8:
                print("  %3.0f%%  %s -> %s" % (100 * s, t, got))
    print("SAID_AS = {")
    for name, how in chosen.items():
        print("    %r: %r," % (names[name][0], how))
    print("}")


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 2))
    ap.add_argument("--verbose", action="store_true")
    ap.add_argument("--styles", action="store_true")
    ap.add_argument("--search", action="store_true")
    a = ap.parse_args(argv)
    missing = speech.missing_tools(engines=("hts", "flite"), recogniser=True)
    if missing:
        for tool, pkg in missing:
            print("compare: error: %s not found; install it with: apt-get install %s" % (tool, pkg),
                  file=sys.stderr)
        return 2
    if a.styles:
        compare_styles(a.jobs)
    elif a.search:
        search(a.jobs)
    else:
        compare_engines(a.jobs, a.verbose)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
