"""The play bank: coins and piggy bank, the cash machine, the card reader,
the keypad, and the soft click of the game's buttons."""

import math

from dsp import (SR, TAU, n_of, zeros, mix, mul, noise, filt, exp_env, fade,
                 rng_for, additive, sine)
from . import register
from .objects import coin_hit, struck, scrape, thud

# ------------------------------------------------------------ coins


def clink():
    # One coin hitting a peg on the coin-drop board: a bright short ping.
    rng = rng_for("clink")
    n = n_of(0.3)
    out = zeros(n)
    coin_hit(out, 0.0, 1.0, 4100.0, ring=0.55, rng=rng)
    # the peg itself: a tiny hard knock
    struck(out, 0.0, 0.25, [(1800, 0.006, 0.5), (2900, 0.004, 0.4)], width=0.0001, length=0.03)
    return fade(out, 0.0, 0.06)


def coins_drop():
    # The piggy bank breaks: a ceramic crack, a few shards, and a heap of
    # coins pouring out and settling.
    rng = rng_for("coins_drop")
    n = n_of(1.5)
    out = zeros(n)
    # the crack: a hard broadband snap and the pig's hollow body ringing
    snap = filt(noise(rng, n_of(0.012)), "highpass", 1200.0, 0.7)
    mix(out, mul(snap, exp_env(len(snap), 0.003)), 0, 0.9)
    body = [(880, 0.05, 0.8), (1730, 0.04, 0.7), (2870, 0.03, 0.5),
            (4310, 0.02, 0.35), (6020, 0.012, 0.2)]
    struck(out, 0.0, 1.0, body, width=0.0002, length=0.3)
    for k in range(7):
        t = 0.03 + 0.35 * rng.random()
        shard = [(f * (1.3 + 1.2 * rng.random()), tau * 0.4, g) for f, tau, g in body[1:]]
        struck(out, t, 0.15 + 0.25 * rng.random(), shard, width=0.0001, length=0.08)
    # the coins: a rush that thins out
    t = 0.05
    while t < 1.38:
        f0 = 2600.0 + 2200.0 * rng.random()
        amp = (0.35 + 0.65 * rng.random()) * (1.0 - 0.55 * t / 1.4)
        coin_hit(out, t, amp, f0, ring=0.25 + 0.35 * rng.random(), rng=rng)
        if rng.random() < 0.25:  # coin on the table: a small dull tap
            thud(out, t, 0.08 * amp, 260, 180, 0.01, length=0.04)
        t += 0.012 + 0.09 * (t / 1.4) ** 1.5 * (0.3 + rng.random()) + 0.01 * rng.random()
    return fade(out, 0.0, 0.08)


register("assets/sound/clink.mp3", clink)
register("assets/sound/coins_drop.mp3", coins_drop, cost=3)

# ------------------------------------------------------------ cash machine

ATM_LOOP = 1152 * 77  # 88704 samples = 2.011 s, a whole number of MP3 frames


def atm_money():
    # Notes being counted out: a small motor whirring through its gearbox,
    # rollers, and the fast flutter of paper notes flicking past. Its body
    # sits in the mids, where a tablet's speaker plays it: the motor's hum
    # is heard by its harmonics, the rollers as a dry purr. One period of a
    # loop: every partial fits the loop a whole number of times, noises are
    # filtered round the loop, and note flicks that run off the end come in
    # at the start.
    n = ATM_LOOP
    rng = rng_for("atm_money")
    out = zeros(n)

    def cyc(hz):
        # nearest frequency that fits the loop exactly
        return max(1, round(hz * n / SR))

    motor = cyc(94.0)
    for k in range(1, 19):
        f = motor * k * SR / n
        # the harmonics round 700 Hz carry it; the fundamental only hints
        amp = 0.22 * math.exp(-(math.log(f / 700.0) ** 2) / 0.9) / k ** 0.3
        w = TAU * motor * k / n
        for i in range(n):
            out[i] += amp * math.sin(w * i + 0.9 * k)
    # gear whine with a slow wobble
    whine, wob = cyc(13 * 94.0), cyc(3.0)
    for i in range(n):
        am = 0.75 + 0.25 * math.sin(TAU * wob * i / n)
        out[i] += 0.05 * am * math.sin(TAU * whine * i / n)
    # roller purr
    rum = filt(filt(noise(rng, n), "lowpass", 1400.0, 0.7, circular=True),
               "highpass", 320.0, 0.7, circular=True)
    for i in range(n):
        out[i] += 0.3 * rum[i]
    # paper notes: about 14 flicks a second, each a crisp rustle plus a
    # softer flap of the note
    flicks = 28
    for k in range(flicks):
        t0 = int((k + 0.25 * rng.random()) * n / flicks)
        m = n_of(0.05)
        crisp = filt(filt(noise(rng, m), "highpass", 1800.0, 0.7), "lowpass", 7500.0, 0.7)
        crisp = mul(crisp, exp_env(m, 0.012, attack=0.002))
        flap = filt(noise(rng, m), "bandpass", 900.0, 1.2)
        flap = mul(flap, exp_env(m, 0.018, attack=0.004))
        amp = 0.7 + 0.3 * rng.random()
        mix(out, crisp, t0, 0.6 * amp, wrap=True)
        mix(out, flap, t0, 0.5 * amp, wrap=True)
    return filt(out, "lowpass", 9000.0, 0.7, circular=True)


register("assets/sound/atm_money.mp3", atm_money, loop=ATM_LOOP, cost=3)

# ------------------------------------------------------------ card reader


def card_insert():
    # A card pushed into the reader: a soft plastic slide that picks up
    # as it goes in, then the latch clicks home.
    rng = rng_for("card_insert")
    n = n_of(0.6)
    out = zeros(n)
    slide_s = 0.4
    m = n_of(slide_s)
    hiss = scrape(rng, slide_s, 1200, 5000)
    rub = scrape(rng, slide_s, 250, 900)
    # slight stick-slip: the card drags against the felt in little jerks
    grain = filt(noise(rng, m), "lowpass", 60.0, 0.7)
    g = max(1e-9, max(abs(v) for v in grain))
    for i in range(m):
        u = i / m
        env = math.sin(math.pi * min(1.0, u * 1.15)) ** 0.8 * (0.6 + 0.4 * u)
        rough = 0.75 + 0.25 * grain[i] / g
        out[i] += env * rough * (0.7 * hiss[i] + 0.9 * rub[i])
    # the click a few dB over the slide's peaks: heard clearly, and the
    # slide still carries the sound's loudness
    latch = [(2600, 0.008, 0.7), (4100, 0.006, 0.6), (6300, 0.004, 0.3)]
    case = [(520, 0.02, 0.6), (1150, 0.012, 0.4)]
    struck(out, 0.41, 0.5, latch, width=0.0001, length=0.06)
    struck(out, 0.41, 0.35, case, width=0.0004, length=0.08)
    thud(out, 0.41, 0.1, 200, 120, 0.02, length=0.08)
    struck(out, 0.445, 0.15, latch, width=0.0001, length=0.05)
    return out


def atm_beep():
    # Keypad beep: a square-ish 1 kHz tone (odd harmonics, softened).
    n = n_of(0.12)
    x = additive(1000.0, n, [(1, 1.0), (3, 0.28), (5, 0.12), (7, 0.05), (9, 0.025)])
    return fade(x, 0.005, 0.008)


def button():
    # The game's buttons: a soft, rounded "pop", like a little bubble.
    n = n_of(0.08)
    f = [520.0 * (1 + 0.9 * (1 - math.exp(-(i / SR) / 0.012))) for i in range(n)]
    x = additive(f, n, [(1.0, 1.0), (2.0, 0.15)])
    x = mul(x, exp_env(n, 0.022, attack=0.0015))
    click = zeros(n)
    struck(click, 0.0, 0.2, [(2400, 0.003, 0.5)], width=0.0003, length=0.02)
    return [a + b for a, b in zip(x, click)]


register("assets/sound/card_insert.mp3", card_insert)
register("assets/sound/atm_beep.mp3", atm_beep)
register("assets/sound/button.wav", button)
