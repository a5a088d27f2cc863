#!/usr/bin/env python3
"""The recognition check of the spoken words (ctest `voices_heard`): every
line the game says is put together from the built files as the game does,
pocketsphinx hears it back, and the share of its words heard must hold; the
narrator's pace and the rise and fall of her pitch are measured from the
same files.

    python3 audio/check_voices.py OUT [--jobs N]
    python3 audio/check_voices.py --self-test     # the pitch tracker itself

Fails when a line is heard below LINE_FLOOR (a phone voice: PHONE_FLOOR),
when all lines together are heard below TOTAL_FLOOR, when a prize name is
not told from the others, when fewer than PRIZES_ALONE_FLOOR of the prize
names are heard whole by the general model, when a line needs a word that
has no file, when a voice file is in no line (so it would go unchecked), or
when the narrator speaks too fast or too flat (PACE_SLACK, RANGE_ST).
"""

import argparse
import os
import sys
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import speech  # noqa: E402
from check_sounds import Bad, decode_mp3  # noqa: E402
import dsp  # noqa: E402
from dsp import SR, n_of  # noqa: E402
from recipes import voice, phone  # noqa: E402

# pocketsphinx's general language model still turns a few short lines into
# likelier words that sound the same ("coin" is heard from no Debian voice:
# "Insert Coin!" as "insert plan"), so one line may lose half its words; all
# lines together must be heard nearly whole. The narrator reaches ~95% over
# all; espeak-ng's voices reach 13-32% (README.md).
LINE_FLOOR = 0.5
# A phone voice is heard by the general model through the telephone band
# (the operator's "a coin" is heard as "declined").
PHONE_FLOOR = 0.7
TOTAL_FLOOR = 0.9
# A prize name is a word or two on its own: heard against the prize names
# (the child sees the prize as it is said) it must come back whole, and by
# the general model most must (some can't: "Breadsticks", "Macarons" and
# "Gumballs" are no words of its dictionary).
PRIZES_ALONE_FLOOR = 0.55
# The narrator's pace where it is set (voice.LONG_PACE, SAID_AS; syllables a
# second) may be missed by this much (the syllables are counted by spelling), and the median
# pitch range of her phrases, 10th to 90th percentile, must lie in RANGE_ST.
PACE_SLACK = 0.3
RANGE_ST = (4.0, 6.5)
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


# How each kind of line is heard: (how much of it must be heard, the
# choices the recogniser picks among, or None for its general model)
KINDS = {
    "line": (LINE_FLOOR, None),
    "prize": (1.0, voice.PRIZES),
    "prize alone": (None, None),             # counted, see PRIZES_ALONE_FLOOR
    "phone": (PHONE_FLOOR, None),
}


def check_line(args):
    out_dir, kind, texts, have = args
    want = [w for t in texts for w in speech.words(t)]
    try:
        if kind == "phone":   # a phone voice: its file as it is
            x, clips = decode_mp3(os.path.join(out_dir, texts[0])), []
            texts = texts[1:]
            want = [w for t in texts for w in speech.words(t)]
        else:
            x, clips = assemble(out_dir, texts, have)
    except Bad as e:
        return kind, texts, want, 0.0, [], [], str(e)
    got = speech.hear(x, KINDS[kind][1])
    return kind, texts, want, speech.share_heard(want, got), got, clips, None


def measure_clip(args):
    """(text, syllables a second, pitch range in semitones) of a phrase's file."""
    out_dir, text = args
    x = decode_mp3(os.path.join(out_dir, "assets/sound/voice/%s.mp3" % voice.slug(text)))
    said = len(x) / SR - 2 * voice.EDGE_S["phrase"]
    return text, voice.syllables(text) / said, speech.pitch_range(x)


def check_delivery(pool, out_dir):
    """The narrator's pace and pitch range, from the phrases' files."""
    failed, ranges = 0, []
    for text, pace, rng in pool.map(measure_clip, [(out_dir, t) for t in voice.PHRASES]):
        most = (voice.pace_of(text, "phrase") or 99.0) + PACE_SLACK
        if pace > most:
            print("FAIL  %r is said at %.1f syllables a second (at most %.1f)" % (text, pace, most))
            failed += 1
        if rng is not None:
            ranges.append(rng)
        print("      %-60s %.1f syll/s  pitch range %s" % (text, pace, "%.1f st" % rng if rng else "-"))
    ranges.sort()
    mid = ranges[len(ranges) // 2] if ranges else 0.0
    ok = RANGE_ST[0] <= mid <= RANGE_ST[1]
    print("%s  the narrator's pitch moves %.1f semitones (median of %d phrases; %.1f to %.1f)"
          % ("ok   " if ok else "FAIL ", mid, len(ranges), RANGE_ST[0], RANGE_ST[1]))
    return failed + (not ok), 1 if ok else 0


def self_test():
    """The pitch tracker against voice-like tones of known pitch: (case,
    tone, median Hz or None, range in semitones or None)."""
    def vowel(f0, s=0.5, first=1):
        # a falling spectrum like a voice's, from harmonic `first` up
        return dsp.additive(f0, n_of(s), [(k, 1.0 / k) for k in range(first, 12)])
    cases = [
        ("steady 180 Hz", vowel(180.0, 1.0), 180.0, 0.0),
        ("160 Hz, then 4 semitones up", vowel(160.0) + vowel(160.0 * 2 ** (4 / 12)), None, 4.0),
        ("110 Hz with no fundamental (not an octave up)", vowel(110.0, 1.0, first=2), 110.0, 0.0),
        ("a 90 Hz man's glide up to 135 Hz", dsp.additive([90.0 + 45.0 * i / n_of(1.0) for i in range(n_of(1.0))],
                                                         n_of(1.0), [(k, 1.0 / k) for k in range(1, 12)]), None, 5.6),
        ("noise", [v * 0.3 for v in dsp.noise(dsp.rng_for("pitch"), n_of(1.0))], None, None),
    ]
    failed = 0
    for name, x, hz, st in cases:
        f = sorted(speech.pitch_track(x))
        got_hz = f[len(f) // 2] if f else None
        got_st = speech.pitch_range(x)
        ok = ((hz is None or (got_hz is not None and abs(got_hz - hz) < 0.02 * hz))
              and (st is None and got_st is None or st is not None and got_st is not None
                   and abs(got_st - st) < 0.5))
        failed += not ok
        print("%-5s %-48s median %s Hz, range %s semitones" % (
            "ok" if ok else "FAIL", name, "%.1f" % got_hz if got_hz else "-", "%.1f" % got_st if got_st is not None else "-"))
    print("%d passed, %d failed" % (len(cases) - failed, failed))
    return 1 if failed else 0


def main(argv):
    if argv == ["--self-test"]:
        return self_test()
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
    alone = []
    work = ([(a.out, "line", t, have) for t in voice.LINES]
            + [(a.out, "prize", t, have) for t in voice.PRIZE_LINES]
            + [(a.out, "prize alone", t, have) for t in voice.PRIZE_LINES]
            + [(a.out, "phone", [p, t], have) for p, t in phone.PHONE_LINES])
    with ProcessPoolExecutor(max(1, a.jobs)) as pool:
        for kind, texts, want, share, got, clips, err in pool.map(check_line, work):
            used.update(clips)
            line = " / ".join(texts)
            if err:
                print("FAIL  %s: %s" % (line, err))
                failed += 1
                continue
            if kind == "prize alone":
                alone.append(share == 1.0)
                if share < 1.0:
                    print("      %3.0f%%  %s alone  -> %s" % (100 * share, line, " ".join(got)))
                continue
            heard_total += share * len(want)
            want_total += len(want)
            ok = share >= KINDS[kind][0]
            passed += ok
            failed += not ok
            print("%-5s %3.0f%%  %s  -> %s" % ("ok" if ok else "FAIL", 100 * share, line, " ".join(got)))
        f, p = check_delivery(pool, a.out)
        failed += f
        passed += p
    for name in sorted(have - used):
        print("FAIL  voice/%s.mp3 is in no checked line: add one to LINES in recipes/voice.py" % name)
        failed += 1
    ok = sum(alone) >= PRIZES_ALONE_FLOOR * len(alone)
    print("%s  %d of %d prize names heard whole alone by the general model (at least %.0f%%)"
          % ("ok   " if ok else "FAIL ", sum(alone), len(alone), 100 * PRIZES_ALONE_FLOOR))
    passed += ok
    failed += not ok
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
