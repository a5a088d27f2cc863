#!/usr/bin/env python3
"""The recognition check of the spoken words (ctest `voices_heard`): every
line the game says is put together from the built files as the game does,
pocketsphinx hears it back, and the share of its words heard must hold.

    python3 audio/check_voices.py OUT [--jobs N]

Fails when a line is heard below LINE_FLOOR (a prize name: PRIZE_FLOOR), when all lines together are
heard below TOTAL_FLOOR, when a line needs a word that has no file, or when
a voice file is in no line (so it would go unchecked).
"""

import argparse
import os
import sys
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import speech  # noqa: E402
from check_sounds import Bad, decode_mp3  # noqa: E402
from dsp import n_of  # noqa: E402
from recipes import voice, phone  # noqa: E402

# pocketsphinx's general language model turns a few short lines into likelier
# words that sound the same ("Make a Selection!" as "make this election",
# "coins" as "planes"), so one line may lose up to two words in three; all
# lines together must be heard nearly whole. The chosen voice reaches ~90%
# over all; espeak-ng's voices reach 13-32% (README.md).
LINE_FLOOR = 0.3
# Heard against the prize names alone, a prize name must come back whole; so
# must a phone voice, heard against what the phones say (a child who lifts
# the handset knows a hello is coming).
PRIZE_FLOOR = 1.0
TOTAL_FLOOR = 0.85
# The game plays the clips back to back; one frame of 30 fps may pass between two.
GAP_S = 0.02


def assemble(out_dir, texts, have):
    x, clips = [], []
    for text in texts:
        c, unsaid = voice.plan(text, have)
        if unsaid:
            raise Bad("no recording of %s in %r" % (" ".join(unsaid), text))
        clips += c
    for c in clips:
        x += decode_mp3(os.path.join(out_dir, "assets/sound/voice/%s.mp3" % c)) + [0.0] * n_of(GAP_S)
    return x, clips


def check_line(args):
    out_dir, texts, have, choices = args
    want = [w for t in texts for w in speech.words(t)]
    try:
        if choices == "file":   # a phone voice: its file as it is, heard as a caller's
            x, clips = decode_mp3(os.path.join(out_dir, texts[0])), []
            texts = texts[1:]
            choices = [t for _, t in phone.PHONE_LINES]
            want = [w for t in texts for w in speech.words(t)]
        else:
            x, clips = assemble(out_dir, texts, have)
    except Bad as e:
        return texts, want, 0.0, [], [], str(e), choices
    got = speech.hear(x, choices)
    return texts, want, speech.share_heard(want, got), got, clips, None, choices


def floor(choices):
    return PRIZE_FLOOR if choices else LINE_FLOOR


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("out")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    a = ap.parse_args(argv)
    missing = speech.missing_tools(engines=(), recogniser=True)
    if missing:
        for tool, pkg in missing:
            print("voices: error: %s not found; install it with: apt-get install %s" % (tool, pkg),
                  file=sys.stderr)
        return 2
    files = voice.voice_files()
    have = {os.path.basename(p)[:-4] for p, _, _ in files}
    absent = [p for p, _, _ in files if not os.path.exists(os.path.join(a.out, p))]
    failed = 0
    for p in absent:
        print("FAIL  %s is missing (build the sounds first)" % p)
        failed += 1
    if absent:
        print("0 passed, %d failed" % failed)
        return 1
    used = set()
    passed = 0
    heard_total = want_total = 0.0
    with ProcessPoolExecutor(max(1, a.jobs)) as pool:
        for texts, want, share, got, clips, err, choices in pool.map(
                check_line, [(a.out, t, have, None) for t in voice.LINES]
                + [(a.out, t, have, voice.PRIZES) for t in voice.PRIZE_LINES]
                + [(a.out, t, have, voice.PROMPTS + t) for t in voice.AMONG_PROMPTS]
                + [(a.out, [p, t], have, "file") for p, t in phone.PHONE_LINES]):
            used.update(clips)
            line = " / ".join(texts)
            if err:
                print("FAIL  %s: %s" % (line, err))
                failed += 1
                continue
            heard_total += share * len(want)
            want_total += len(want)
            ok = share >= floor(choices)
            passed += ok
            failed += not ok
            print("%-5s %3.0f%%  %s  -> %s" % ("ok" if ok else "FAIL", 100 * share, line, " ".join(got)))
    for name in sorted(have - used):
        print("FAIL  voice/%s.mp3 is in no checked line: add one to LINES in recipes/voice.py" % name)
        failed += 1
    total = heard_total / want_total if want_total else 0.0
    ok = total >= TOTAL_FLOOR
    print("%s  %.1f%% of %d words heard over every line (at least %.0f%%)"
          % ("ok   " if ok else "FAIL ", 100 * total, want_total, 100 * TOTAL_FLOOR))
    passed += ok
    failed += not ok
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
