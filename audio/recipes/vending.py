"""The vending machines: thank-you chime, fireworks, slide, coin slot."""

import math

from dsp import (SR, TAU, n_of, zeros, mix, mul, noise, filt, exp_env, fade,
                 rng_for, glide, sweep_bandpass, additive, reverb)
from . import register
from .objects import coin_hit, struck, scrape, thud
from .instruments import bell, hz, play


def end_customer():
    # "Thank you!": a friendly three-note ding-dong-ding on chime bars.
    n = n_of(1.2)
    out = zeros(n)
    for t, name, g in [(0.0, "G5", 0.9), (0.2, "E5", 0.85), (0.4, "C5", 1.0)]:
        play(out, t, bell(hz(name), 1.2 - t, tau=0.7), g)
    return fade(reverb(out, wet=0.18, room=0.72), 0.0, 0.15)


def rocket(out, rng, t_launch, t_bang, f_from, f_to, size):
    """One firework: a whistle climbing (or falling), a boom, a crackle."""
    m = n_of(t_bang - t_launch)
    f = glide(m, [(0.0, f_from), ((t_bang - t_launch), f_to)])
    whistle = additive(f, m, [(1.0, 1.0), (2.0, 0.08)])
    hiss = filt(sweep_bandpass(noise(rng, m), [v * 1.5 for v in f], 3.0), "lowpass", 6000.0, 0.7)
    env = [min(1.0, i / n_of(0.05)) * (0.5 + 0.5 * i / m) for i in range(m)]
    mix(out, [e * (0.25 * a + 0.25 * b) for e, a, b in zip(env, whistle, hiss)],
        n_of(t_launch))
    # the bang: a dark boom, soft enough for small ears
    blen = n_of(0.6)
    boom = filt(noise(rng, blen), "lowpass", 700.0, 0.7)
    boom = mul(boom, exp_env(blen, 0.09, attack=0.002))
    mix(out, boom, n_of(t_bang), 1.2 * size)
    thud(out, t_bang, 0.9 * size, 110, 45, 0.12, length=0.5)
    # crackle: a sprinkle of tiny pops spreading out and fading
    t = t_bang + 0.06
    end = t_bang + 0.9
    while t < end:
        pop = filt(noise(rng, n_of(0.004)), "highpass", 2500.0, 0.7)
        left = 1.0 - (t - t_bang) / 0.9
        mix(out, pop, n_of(t), 0.5 * size * left * (0.3 + rng.random()))
        t += 0.006 + 0.03 * rng.random()


def fireworks():
    rng = rng_for("Fireworks")
    n = n_of(3.0)
    out = zeros(n)
    rocket(out, rng, 0.0, 0.55, 900.0, 2600.0, 1.0)
    rocket(out, rng, 0.75, 1.3, 1200.0, 3100.0, 0.8)
    rocket(out, rng, 1.35, 1.95, 2600.0, 900.0, 1.0)
    return fade(reverb(out, wet=0.3, room=0.82, predelay=0.02), 0.0, 0.2)


def slide():
    # A machine sliding sideways: a soft whoosh that sweeps up and back,
    # with a low roll of the casters under it.
    rng = rng_for("slide")
    n = n_of(0.5)
    centre = glide(n, [(0.0, 450.0), (0.22, 1500.0), (0.5, 600.0)])
    x = sweep_bandpass(noise(rng, n), centre, 2.5)
    # soft: the air, not a hiss
    x = filt(filt(x, "lowpass", 3500.0, 0.7), "lowpass", 3500.0, 0.7)
    roll = filt(noise(rng, n), "lowpass", 220.0, 0.7)
    env = [math.sin(math.pi * i / n) ** 1.5 for i in range(n)]
    return [e * (0.8 * a + 0.5 * b) for e, a, b in zip(env, x, roll)]


def coin_drop():
    # A coin into a vending machine: ping at the slot, the checker's
    # click-clack, a short roll and a clunk into the cash box.
    rng = rng_for("coin_drop")
    n = n_of(0.6)
    out = zeros(n)
    f0 = 3000.0
    mix(out, scrape(rng, 0.04, 2500, 7000, tau=0.015), 0, 0.05)
    coin_hit(out, 0.03, 1.0, f0, ring=0.7, rng=rng)
    checker = [(1900, 0.01, 0.7), (3300, 0.007, 0.5), (5200, 0.004, 0.3)]
    struck(out, 0.12, 0.6, checker, width=0.0001, length=0.05)
    struck(out, 0.15, 0.45, [(f * 0.85, t, g) for f, t, g in checker], width=0.0001, length=0.05)
    t = 0.2
    while t < 0.38:
        coin_hit(out, t, 0.1 + 0.06 * rng.random(), f0, ring=0.12, rng=rng)
        t += 0.014 + 0.008 * rng.random()
    # the clunk no louder than the ping, so neither needs squashing
    box = [(260, 0.05, 0.8), (640, 0.03, 0.5), (1350, 0.015, 0.3)]
    thud(out, 0.42, 0.25, 150, 90, 0.04, length=0.15)
    struck(out, 0.42, 0.4, box, width=0.0008, length=0.16)
    coin_hit(out, 0.42, 0.3, f0 * 0.9, ring=0.2, rng=rng)
    return fade(out, 0.0, 0.05)


# The product's fall is an out-bounce over 1 s: it hits the tray at 4/11 of
# the way (where the sound starts), then bounces back down at 8/11, 10/11 and
# the end.
BOUNCES = [(0.0, 1.0), (4 / 11, 0.3), (6 / 11, 0.12), (7 / 11, 0.05)]


def product_drop():
    # A snack lands in the delivery tray: a dull knock of the product on the
    # sheet-metal tray, the tray ringing a little, and a few small bounces.
    rng = rng_for("product_drop")
    n = n_of(0.95)
    out = zeros(n)
    tray = [(430, 0.25, 0.8), (690, 0.2, 0.6), (1130, 0.14, 0.5),
            (1870, 0.08, 0.35), (2940, 0.05, 0.2)]
    pack = [(310, 0.03, 0.8), (760, 0.02, 0.5)]
    for t, a in BOUNCES:
        struck(out, t, 0.4 * a, pack, width=0.004, length=0.15)
        struck(out, t + 0.004, 0.5 * a, tray, width=0.002, length=0.6)
        thud(out, t, 0.1 * a, 240, 160, 0.03, length=0.1)
    crinkle = filt(noise(rng, n_of(0.06)), "bandpass", 3000.0, 1.0)
    mix(out, mul(crinkle, exp_env(len(crinkle), 0.015)), 0, 0.08)
    return fade(out, 0.0, 0.08)


def wrong_code():
    # A code the machine doesn't know: a soft, friendly "uh-oh", two notes
    # falling, round rather than harsh.
    n = n_of(0.45)
    out = zeros(n)
    for t, f, d in [(0.0, 440.0, 0.13), (0.17, 349.2, 0.24)]:
        m = n_of(d)
        freq = [f * (1 - 0.03 * i / m) for i in range(m)]
        tone = additive(freq, m, [(1, 1.0), (2, 0.3), (3, 0.25), (4, 0.1), (5, 0.08)])
        tone = mul(tone, fade([1.0] * m, 0.01, 0.05))
        mix(out, tone, n_of(t), 0.5)
    return filt(out, "lowpass", 3000.0, 0.7)


def no_coin():
    # A code typed with no coin in: two hollow knocks on the empty coin box,
    # "nothing in here".
    n = n_of(0.35)
    out = zeros(n)
    box = [(520, 0.03, 0.8), (1240, 0.018, 0.5), (2300, 0.01, 0.3)]
    for t in (0.0, 0.14):
        struck(out, t, 0.9, box, width=0.0008, length=0.2)
    return out


register("SFX/end_customer.mp3", end_customer, cost=2)
register("assets/sound/product_drop.mp3", product_drop)
register("assets/sound/wrong_code.mp3", wrong_code)
register("assets/sound/no_coin.mp3", no_coin)
register("SFX/Fireworks.mp3", fireworks, cost=3)
register("SFX/slide.mp3", slide)
register("SFX/coin_drop.mp3", coin_drop)
