"""The claw crane: grab, win, lose, the motor, and the prize fanfares."""

import math

from dsp import (SR, TAU, n_of, zeros, mix, mul, noise, filt, exp_env, fade,
                 rng_for, glide, sweep_bandpass, additive, reverb)
from . import register
from .objects import struck, thud
from .instruments import (marimba, bell, brass, chip, chip_bass, noise_hit,
                          soft_kick, hz, play)

# ------------------------------------------------------------ grab / lose


def pluck():
    # The claw closing on a toy: a twangy spring "boing" whose pitch
    # wobbles and settles.
    n = n_of(0.4)
    freq = []
    for i in range(n):
        t = i / SR
        f = 185.0 * (1 + 0.9 * math.exp(-t / 0.018))
        f *= 1 + 0.08 * math.exp(-t / 0.16) * math.sin(TAU * 15.0 * t)
        freq.append(f)
    # a spring's partials sit a little sharp of harmonic: that's the twang
    x = additive(freq, n, [(1.0, 1.0), (2.04, 0.38), (3.1, 0.16), (4.2, 0.07)])
    x = mul(x, exp_env(n, 0.11, attack=0.002))
    hit = zeros(n)
    struck(hit, 0.0, 0.6, [(1900, 0.012, 0.6), (3100, 0.008, 0.4)], width=0.0002, length=0.05)
    return [a + b for a, b in zip(x, hit)]


def prize_caught():
    # Got it! A quick rising arpeggio that blooms into a bright chord.
    n = n_of(1.05)
    out = zeros(n)
    run = ["C5", "E5", "G5", "C6", "E6"]
    for k, name in enumerate(run):
        t = 0.075 * k
        play(out, t, marimba(hz(name), 0.9), 0.8)
        play(out, t, chip(hz(name) * 2, 0.06, duty=0.5), 0.12)
    for name in ["C6", "E6", "G6"]:
        play(out, 0.38, bell(hz(name), 0.67, tau=0.45), 0.35)
    for k, name in enumerate(["G6", "C7", "E7"]):
        play(out, 0.5 + 0.06 * k, bell(hz(name), 0.5, tau=0.2, bright=0.4), 0.12)
    return reverb(out, wet=0.15, room=0.7)


def prize_fell():
    # Oh no: a slide whistle sagging down, "awww".
    n = n_of(1.0)
    f = glide(n, [(0.0, 780.0), (0.12, 860.0), (0.8, 270.0), (1.0, 250.0)])
    for i in range(n):
        t = i / SR
        depth = 0.03 * min(1.0, max(0.0, (t - 0.3) / 0.5))
        f[i] *= 1 + depth * math.sin(TAU * 5.5 * t)
    tone = additive(f, n, [(1.0, 1.0), (2.0, 0.12), (3.0, 0.04)])
    rng = rng_for("prize_fell")
    breath = filt(sweep_bandpass(noise(rng, n), f, 6.0), "lowpass", 3000.0, 0.7)
    x = [a + 0.35 * b for a, b in zip(tone, breath)]
    env = [min(1.0, i / n_of(0.04)) * (1.0 - 0.5 * (i / n)) for i in range(n)]
    return fade(mul(x, env), 0.005, 0.12)


# ------------------------------------------------------------ claw mechanics


def claw_detach():
    # The claw snaps open: a steel clack, the fingers hitting their stops,
    # a little rattle of the hanging claw.
    rng = rng_for("claw_detach")
    n = n_of(0.3)
    out = zeros(n)
    steel = [(1450, 0.05, 0.8), (2380, 0.04, 0.7), (3720, 0.03, 0.6),
             (5200, 0.02, 0.4), (7100, 0.012, 0.25)]
    steel2 = [(f * 1.13, tau * 0.8, g) for f, tau, g in steel]
    thud(out, 0.0, 0.4, 160, 95, 0.03, length=0.12)
    struck(out, 0.0, 1.0, steel, width=0.0001, length=0.25)
    struck(out, 0.026, 0.6, steel2, width=0.0001, length=0.2)
    for t, a in [(0.06, 0.22), (0.082, 0.14), (0.11, 0.08)]:
        struck(out, t + 0.004 * rng.random(), a, steel2, width=0.0001, length=0.12)
    return out


def claw_release_item():
    # A toy lands in the prize chute: a soft plush thump in a plastic box
    # (the box's ring carries it on a tablet's speaker) and a small bounce.
    rng = rng_for("claw_release_item")
    n = n_of(0.4)
    out = zeros(n)
    box = [(330, 0.05, 0.7), (620, 0.03, 0.5), (1050, 0.02, 0.3)]
    thud(out, 0.0, 0.5, 220, 120, 0.05, length=0.3)
    struck(out, 0.0, 0.7, box, width=0.002, length=0.25)
    plush = filt(noise(rng, n_of(0.08)), "lowpass", 900.0, 0.7)
    mix(out, mul(plush, exp_env(len(plush), 0.02, attack=0.003)), 0, 0.25)
    thud(out, 0.13, 0.3, 130, 80, 0.04, length=0.2)
    struck(out, 0.13, 0.18, box, width=0.002, length=0.15)
    thud(out, 0.2, 0.08, 120, 80, 0.03, length=0.1)
    return out


MACHINE_LOOP = 44100  # one second; a WAV loops sample-exact


def machine():
    # The crane's little motor whirring through its gears, one second that
    # repeats forever: a buzzy motor tone with a quick flutter, the gears'
    # whine above it, and the teeth ticking. Every tone, wobble and tick
    # comes round a whole number of times a second, and every filter and
    # noise runs round the loop, so the end meets the start exactly.
    n = MACHINE_LOOP
    rng = rng_for("machine")
    out = [0.0] * n
    motor, flutter = 220, 7  # Hz: the motor's tone, and how fast it wavers
    for k in range(1, 9):
        amp = 0.6 / k ** 1.1
        for i in range(n):
            t = i / n
            out[i] += amp * math.sin(TAU * motor * k * t + 0.35 * k * math.sin(TAU * flutter * t) + 0.7 * k)
    # the gears' whine, rising and falling as the teeth mesh (12 times a second)
    for f, amp in [(880, 0.3), (1320, 0.12)]:
        for i in range(n):
            am = 0.65 + 0.35 * math.sin(TAU * 12 * i / n)
            out[i] += amp * am * math.sin(TAU * f * i / n)
    # the teeth: 36 small ticks a second
    ticks = zeros(n)
    burst = filt(noise(rng, n_of(0.003)), "bandpass", 3200.0, 1.2)
    for k in range(36):
        mix(ticks, mul(burst, exp_env(len(burst), 0.0008)), k * n // 36, 1.5 + 0.5 * rng.random(), wrap=True)
    # the brushes' hiss
    brush = filt(noise(rng, n), "bandpass", 2500.0, 0.9, circular=True)
    for i in range(n):
        out[i] += ticks[i] + 0.06 * brush[i]
    return filt(out, "lowpass", 6000.0, 0.7, circular=True)


register("assets/sound/pluck.mp3", pluck)
register("assets/sound/prize_caught.mp3", prize_caught, cost=2)
register("assets/sound/prize_fell.mp3", prize_fell)
register("assets/sound/claw_detach.wav", claw_detach)
register("assets/sound/claw_release_item.wav", claw_release_item)
register("assets/sound/machine.wav", machine, loop=MACHINE_LOOP, cost=2,
         quieter=(4.0, "the crane's motor hums the whole time the claw moves: it sits "
                       "under the button pops and prize sounds, not beside them"))

# ------------------------------------------------------------ fanfares


def win1():
    # Chiptune "ta-da-da-daaa!" in C major.
    rng = rng_for("win1")
    n = n_of(2.0)
    out = zeros(n)
    lead = [("G4", 0.0, 0.09), ("C5", 0.1, 0.09), ("E5", 0.2, 0.09), ("G5", 0.3, 0.09),
            ("E5", 0.42, 0.09), ("G5", 0.52, 0.2), ("C6", 0.8, 0.9)]
    for name, t, d in lead:
        play(out, t, chip(hz(name), d, duty=0.25, vibrato=0.012 if d > 0.5 else 0.0), 0.8)
    for name, t, d in [("E5", 0.8, 0.9), ("G5", 0.8, 0.9)]:
        play(out, t, chip(hz(name), d, duty=0.5), 0.3)
    # the bass an octave up from a real one: a tablet's speaker plays nothing under 200 Hz
    for name, t, d in [("C4", 0.0, 0.28), ("G3", 0.3, 0.2), ("C4", 0.52, 0.22), ("C4", 0.8, 0.9)]:
        play(out, t, chip_bass(hz(name), d), 0.45)
    for t in [0.0, 0.3, 0.52, 0.8]:
        play(out, t, noise_hit(rng, 0.12, 2000, 9000, 0.03), 0.25)
    # chip squares are all edges: take the fizz off the top for small ears
    return filt(reverb(out, wet=0.12, room=0.65), "lowpass", 9000.0, 0.7)


def win2():
    # Brass fanfare in F: "da-da-da DAAA, da DAAAA!" over a held chord.
    n = n_of(2.6)
    out = zeros(n)
    tr = 0.12
    lead = [("C5", 0.0, 0.1), ("C5", tr, 0.1), ("C5", 2 * tr, 0.1), ("F5", 3 * tr, 0.42),
            ("A5", 0.86, 0.16), ("C6", 1.04, 1.2)]
    for name, t, d in lead:
        play(out, t, brass(hz(name), d), 0.55)
    # the chord and the drums high enough for a tablet's speaker to carry
    for name in ["F4", "A4", "C5"]:
        play(out, 1.04, brass(hz(name), 1.2, vibrato=0.0), 0.22)
    for name, t in [("F3", 0.36), ("C4", 0.86), ("F3", 1.04)]:
        timp = marimba(hz(name), 0.9)
        play(out, t, timp, 0.6)
        play(out, t, soft_kick(), 0.25)
    return reverb(out, wet=0.2, room=0.75)


def win3():
    # Chiptune sparkle in G: a fast run up, two chord stabs, a twinkle.
    n = n_of(1.9)
    out = zeros(n)
    run = ["G4", "B4", "D5", "G5", "B5", "D6"]
    for k, name in enumerate(run):
        play(out, 0.055 * k, chip(hz(name), 0.05, duty=0.125), 0.7)
    for t, d in [(0.42, 0.12), (0.66, 0.8)]:
        for name in ["G5", "B5", "D6"]:
            play(out, t, chip(hz(name), d, duty=0.25, vibrato=0.01 if d > 0.5 else 0.0), 0.35)
        play(out, t, chip_bass(hz("G3"), d), 0.45)
    for k, name in enumerate(["D7", "B6", "G6", "D7"]):
        play(out, 0.78 + 0.07 * k, bell(hz(name), 0.5, tau=0.15, bright=0.3), 0.12)
    return filt(reverb(out, wet=0.12, room=0.65), "lowpass", 9000.0, 0.7)


def win4():
    # Big finish in D: brass "ta-ta-ta-taaa, ta-taaaa" over a snare roll
    # that swells into the last chord, and a bell on top.
    rng = rng_for("win4")
    n = n_of(2.9)
    out = zeros(n)
    lead = [("A4", 0.0, 0.16), ("D5", 0.2, 0.16), ("F#5", 0.4, 0.16), ("A5", 0.6, 0.45),
            ("F#5", 1.1, 0.16), ("A5", 1.3, 1.2)]
    for name, t, d in lead:
        play(out, t, brass(hz(name), d), 0.5)
    for name in ["D3", "A3", "D4", "F#4"]:
        play(out, 1.3, brass(hz(name), 1.2, vibrato=0.0), 0.2)
    t = 0.6
    while t < 1.28:
        swell = 0.08 + 0.3 * (t - 0.6) / 0.68
        play(out, t, noise_hit(rng, 0.06, 1500, 8000, 0.02), swell)
        t += 0.032
    play(out, 1.3, noise_hit(rng, 0.6, 3000, 12000, 0.25), 0.25)
    play(out, 1.3, soft_kick(), 0.6)
    play(out, 1.3, bell(hz("D6"), 1.4, tau=0.6), 0.3)
    return reverb(out, wet=0.2, room=0.75)


for _i, _f in enumerate([win1, win2, win3, win4], 1):
    register("assets/sound/win%d.mp3" % _i, _f, cost=3)
