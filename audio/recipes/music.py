"""The background tune: 16 bars in F major at 100 beats a minute, marimba
melody over a ukulele strum, a round bass and soft hand percussion, with a
music box joining for the second half. It loops for as long as the child
plays, so it is gentle, not busy, and has no bright top.

Timing is in whole samples: a beat is 26460 samples (0.6 s), the 64 beats
of the tune are 1,693,440 samples = 1470 MP3 frames exactly. Every note is
mixed round the loop, so a note ringing past the last bar rings on into the
first one, and the reverb is run round the loop too.
"""

import math
import random

from dsp import SR, TAU, n_of, filt, reverb, note, midi_hz
from . import register
from .instruments import (marimba, music_box, uke, soft_bass, soft_kick, shaker,
                          woodblock, gate_env)

BEAT = 26460
BEATS_PER_BAR = 4
BARS = 16
LOOP = BEAT * BEATS_PER_BAR * BARS
assert LOOP % 1152 == 0

# One chord per bar, or two ("Gm C": two beats each).
CHORDS = ["F", "Dm", "Bb", "C",
          "F", "Dm", "Gm C", "F",
          "Bb", "C", "Am", "Dm",
          "Gm", "C", "F", "C7"]

# Ukulele-style voicings, around middle C.
VOICING = {
    "F": ["A3", "C4", "F4", "A4"],
    "Dm": ["A3", "D4", "F4", "A4"],
    "Bb": ["Bb3", "D4", "F4", "Bb4"],
    "C": ["G3", "C4", "E4", "G4"],
    "C7": ["G3", "C4", "E4", "Bb4"],
    "Gm": ["G3", "Bb3", "D4", "G4"],
    "Am": ["A3", "C4", "E4", "A4"],
}
ROOT = {"F": "F2", "Dm": "D2", "Bb": "Bb2", "C": "C3", "C7": "C3", "Gm": "G2", "Am": "A2"}

# The melody, bar by bar: (beat in bar, note, length in beats).
# Bars 1-4 ask a question, 5-8 answer it and come home to F; 9-12 climb
# to the high C; 13-16 come back down and lead into bar 1 again.
MELODY = [
    [(0, "C5", 1), (1, "A4", .5), (1.5, "C5", .5), (2, "F5", 1), (3, "E5", .5), (3.5, "F5", .5)],
    [(0, "D5", 1.5), (1.5, "C5", .5), (2, "A4", 2)],
    [(0, "Bb4", 1), (1, "D5", .5), (1.5, "F5", .5), (2, "G5", 1), (3, "F5", .5), (3.5, "D5", .5)],
    [(0, "E5", 1), (1, "D5", .5), (1.5, "E5", .5), (2, "G5", 2)],
    [(0, "C5", 1), (1, "A4", .5), (1.5, "C5", .5), (2, "F5", 1), (3, "G5", .5), (3.5, "A5", .5)],
    [(0, "A5", 1.5), (1.5, "G5", .5), (2, "F5", 1), (3, "D5", 1)],
    [(0, "D5", 1), (1, "Bb4", .5), (1.5, "D5", .5), (2, "E5", 1), (3, "G5", 1)],
    [(0, "F5", 2), (2.5, "A4", .5), (3, "C5", .5), (3.5, "E5", .5)],
    [(0, "F5", 1), (1, "D5", .5), (1.5, "F5", .5), (2, "Bb5", 1.5), (3.5, "A5", .5)],
    [(0, "G5", 1), (1, "E5", .5), (1.5, "G5", .5), (2, "C6", 2)],
    [(0, "C6", 1), (1, "A5", .5), (1.5, "G5", .5), (2, "E5", 1), (3, "C5", 1)],
    [(0, "D5", 1.5), (1.5, "E5", .5), (2, "F5", 1), (3, "A5", 1)],
    [(0, "G5", 1.5), (1.5, "F5", .5), (2, "D5", 1), (3, "Bb4", 1)],
    [(0, "C5", 1), (1, "E5", .5), (1.5, "G5", .5), (2, "E5", 1), (3, "D5", 1)],
    [(0, "F5", 1), (1, "A5", .5), (1.5, "G5", .5), (2, "F5", 2)],
    [(0, "E5", 1.5), (1.5, "D5", .5), (2, "C5", 1), (3, "Bb4", .5), (3.5, "A4", .5)],
]
assert len(MELODY) == len(CHORDS) == BARS

# Strum: (beat, down?, strength). Down strums go low string to high.
STRUM = [(0, True, 1.0), (1.5, False, 0.55), (2, True, 0.8), (3, True, 0.6), (3.5, False, 0.5)]


def hz(name):
    return midi_hz(note(name))


def at(bar, beat):
    return int(round((bar * BEATS_PER_BAR + beat) * BEAT))


def put(buf, start, samples, gain):
    n = len(buf)
    for i, v in enumerate(samples):
        buf[(start + i) % n] += v * gain


def chord_at(bar, beat):
    names = CHORDS[bar].split()
    if len(names) == 1:
        return names[0]
    return names[0] if beat < 2 else names[1]


def ocarina(freq, beats):
    """A soft round voice under the marimba so long notes still sing."""
    length = beats * BEAT / SR
    n = n_of(length + 0.12)
    env = gate_env(n, length * 0.92, attack=0.05, release=0.12, decay_to=0.7, decay=0.4)
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        t = i / SR
        vib = 1.0 + 0.004 * min(1.0, max(0.0, t - 0.25) / 0.3) * math.sin(TAU * 5.0 * t)
        out[i] = env[i] * (math.sin(ph) + 0.12 * math.sin(2 * ph))
        ph += TAU * freq * vib / SR
    return out


def music():
    rng = random.Random(1975)
    mel = [0.0] * LOOP
    acc = [0.0] * LOOP
    drums = [0.0] * LOOP

    def human(ms=4.0):
        return int(round((2 * rng.random() - 1) * ms * SR / 1000.0))

    for bar in range(BARS):
        # melody: marimba strike plus the soft sustaining voice
        for beat, name, beats in MELODY[bar]:
            start = at(bar, beat) + human(3.0)
            vel = (1.0 if beat == 0 else 0.85) * (0.92 + 0.08 * rng.random())
            f = hz(name)
            put(mel, start, marimba(f, 1.4), 0.55 * vel)
            put(mel, start, ocarina(f, beats), 0.12 * vel)
        # ukulele strums
        for beat, down, strength in STRUM:
            chord = chord_at(bar, beat)
            strings = VOICING[chord] if down else VOICING[chord][1:][::-1]
            start = at(bar, beat) + human(4.0)
            for k, s in enumerate(strings):
                put(acc, start + k * n_of(0.011), uke(hz(s), 0.9),
                    0.2 * strength * (0.9 + 0.1 * rng.random()))
        # bass: root, fifth, and a step toward the next chord
        for beat, length in [(0, 1.4), (2, 1.4), (3.5, 0.4)]:
            chord = chord_at(bar, beat)
            root = note(ROOT[chord])
            if beat == 2:
                m = root + 7 if root + 7 <= note("D3") else root - 5
            elif beat == 3.5:
                nxt = note(ROOT[chord_at((bar + 1) % BARS, 0)])
                m = nxt + (2 if nxt + 2 <= note("D3") else -2)
            else:
                m = root
            put(acc, at(bar, beat), soft_bass(midi_hz(m), length * BEAT / SR), 0.5)
        # percussion: soft kick on 1 and 3, woodblock on 2 and 4, shaker 8ths
        for beat in (0, 2):
            put(drums, at(bar, beat), soft_kick(), 0.32)
        for beat, f in ((1, 880.0), (3, 760.0)):
            put(drums, at(bar, beat) + human(2.0), woodblock(f), 0.09)
        for k in range(8):
            off = k % 2 == 1
            put(drums, at(bar, k * 0.5) + human(5.0), shaker(k % 4), 0.07 if off else 0.04)
        if bar == BARS - 1:  # little fill into the top of the tune
            for beat in (2.5, 3, 3.5):
                put(drums, at(bar, beat), woodblock(990.0), 0.07)
        # second half: a music box twinkling the chord on the off-beats
        if bar >= 8:
            for k, beat in enumerate((0.5, 1.5, 2.5, 3.5)):
                tones = VOICING[chord_at(bar, beat)]
                pick = [1, 2, 3, 2][k]
                f = hz(tones[pick]) * 4  # two octaves up, soft
                put(mel, at(bar, beat) + human(3.0), music_box(f, 1.6), 0.08)

    acc = filt(acc, "lowpass", 5000.0, 0.7, circular=True)
    out = [a + b + c for a, b, c in zip(mel, acc, drums)]
    out = reverb(out, wet=0.22, room=0.8, damp=0.4, predelay=0.015, circular=True)
    # nothing sharp on top: the tune is heard for a long time
    out = filt(out, "lowpass", 7500.0, 0.6, circular=True)
    return out


register("assets/sound/music.mp3", music, loop=LOOP, level="music", cost=100)
