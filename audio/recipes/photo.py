"""The prize photo: a camera's shutter."""

from dsp import n_of, zeros, mix, mul, noise, filt, exp_env, fade, rng_for, glide, additive
from . import register
from .objects import struck, thud


def camera_shutter():
    # Click-clack: the mirror flips up with a bright snap, the curtain runs
    # with a short rasp, and the mirror drops back with a second, softer
    # snap; under it the flash charging with a thin rising whine.
    rng = rng_for("camera_shutter")
    n = n_of(0.3)
    out = zeros(n)
    springs = [(2600, 0.012, 0.8), (4100, 0.008, 0.6), (5900, 0.006, 0.4), (1500, 0.02, 0.35)]
    for t, amp in [(0.0, 1.0), (0.085, 0.75)]:
        snap = filt(noise(rng, n_of(0.05)), "bandpass", 3800.0, 0.8)
        mix(out, mul(snap, exp_env(len(snap), 0.012, attack=0.002)), n_of(t), 0.6 * amp)
        struck(out, t, 0.18 * amp, springs, width=0.0003, length=0.08)
        thud(out, t, 0.3 * amp, 240, 140, 0.02, length=0.06)
    rasp = filt(noise(rng, n_of(0.07)), "bandpass", 2200.0, 0.7)
    mix(out, mul(rasp, exp_env(len(rasp), 0.03, attack=0.006)), n_of(0.015), 0.45)
    m = n_of(0.18)
    whine = additive(glide(m, [(0.0, 2400.0), (1.0, 5200.0)]), m, [(1.0, 1.0), (2.0, 0.2)])
    env = [min(1.0, i / n_of(0.06)) * (1.0 - i / m) for i in range(m)]
    mix(out, mul(whine, env), n_of(0.1), 0.05)
    return fade(out, 0.001, 0.03)


register("assets/sound/camera_shutter.wav", camera_shutter)
