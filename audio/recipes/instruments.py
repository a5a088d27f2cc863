"""Instruments for the tune, the fanfares and the jingles.

Every instrument returns one note as a list of samples: `n` samples long,
started at zero and already decayed or released at its end. Plucked notes
are cached: the tune plays the same few chords over and over.
"""

import math
import random

from dsp import SR, TAU, n_of, zeros, exp_env, dc_block, filt, noise, mix, sweep_svf

_cache = {}


def _cached(key, make):
    v = _cache.get(key)
    if v is None:
        v = make()
        _cache[key] = v
    return v


def _blep(t, dt):
    if t < dt:
        t /= dt
        return t + t - t * t - 1.0
    if t > 1.0 - dt:
        t = (t - 1.0) / dt
        return t * t + t + t + 1.0
    return 0.0


def saw(freq, n, vibrato=0.0, vib_rate=5.5, vib_delay=0.15):
    """Alias-reduced sawtooth (polyBLEP), with optional late vibrato."""
    out = [0.0] * n
    t = 0.0
    nd = n_of(vib_delay)
    for i in range(n):
        f = freq
        if vibrato and i > nd:
            depth = vibrato * min(1.0, (i - nd) / (0.2 * SR))
            f *= 1.0 + depth * math.sin(TAU * vib_rate * (i - nd) / SR)
        dt = f / SR
        out[i] = 2.0 * t - 1.0 - _blep(t, dt)
        t += dt
        if t >= 1.0:
            t -= 1.0
    return out


def pulse_wave(freq, n, duty=0.5, vibrato=0.0, vib_delay=0.12):
    """Chiptune pulse (polyBLEP), duty 0.125/0.25/0.5 like old consoles."""
    out = [0.0] * n
    t = 0.0
    nd = n_of(vib_delay)
    for i in range(n):
        f = freq
        if vibrato and i > nd:
            f *= 1.0 + vibrato * math.sin(TAU * 6.0 * (i - nd) / SR)
        dt = f / SR
        v = 1.0 if t < duty else -1.0
        v += _blep(t, dt)
        v -= _blep((t + 1.0 - duty) % 1.0, dt)
        out[i] = v
        t += dt
        if t >= 1.0:
            t -= 1.0
    return out


def triangle(freq, n):
    out = [0.0] * n
    t = 0.0
    dt = freq / SR
    for i in range(n):
        out[i] = 4.0 * abs(t - 0.5) - 1.0
        t += dt
        if t >= 1.0:
            t -= 1.0
    return out


def svf_lowpass(x, cutoffs, q=0.8):
    """Low-pass whose cutoff follows a per-sample list."""
    return sweep_svf(x, cutoffs, q, lowpass=True)


def gate_env(n, length, attack=0.005, release=0.04, decay_to=1.0, decay=0.3):
    """Held note: attack, optional sag to decay_to, release after `length` s."""
    na, nl, nr = max(1, n_of(attack)), n_of(length), max(1, n_of(release))
    out = [0.0] * n
    k = 1.0 / (decay * SR)
    level = 0.0
    for i in range(n):
        if i < na:
            level = i / na
        elif i < nl:
            level = decay_to + (1.0 - decay_to) * math.exp(-(i - na) * k)
        else:
            r = 1.0 - (i - nl) / nr
            if r <= 0:
                break
            out[i] = level * r
            continue
        out[i] = level
    return out


# ------------------------------------------------------------ melodic voices

def _struck(freq, length, parts, ceiling, attack, release):
    """A struck bar or tine: partials (ratio, amplitude, ring time in s) that
    die away on their own, a short attack and a soft release."""
    n = n_of(length)
    out = [0.0] * n
    for ratio, amp, tau in parts:
        f = freq * ratio
        if f > ceiling:
            continue
        w = TAU * f / SR
        k = math.exp(-1.0 / (tau * SR))
        g = amp
        for i in range(n):
            out[i] += g * math.sin(w * i)
            g *= k
    na = n_of(attack)
    for i in range(na):
        out[i] *= i / na
    return _release(out, release)


def marimba(freq, length=1.2):
    """Wooden bar: a strong fundamental, the bar's tuned 4th partial and a
    faint knock, all dying fast; low notes ring longer; a soft mallet."""
    def make():
        ring = 0.55 * (440.0 / freq) ** 0.35
        parts = [(1.0, 1.0, ring), (3.93, 0.18, ring * 0.18), (9.2, 0.04, 0.02)]
        return _struck(freq, length, parts, 12000, 0.002, 0.03)
    return _cached(("marimba", round(freq, 3), length), make)


def music_box(freq, length=1.6):
    """Steel tine: nearly pure, long ring, a short bright chime on top."""
    def make():
        parts = [(1.0, 1.0, 1.1), (2.0, 0.12, 0.5), (5.35, 0.1, 0.08)]
        return _struck(freq, length, parts, 10000, 0.0015, 0.05)
    return _cached(("musicbox", round(freq, 3), length), make)


def uke(freq, length=0.9):
    """Nylon string: Karplus-Strong pluck with a small wooden body."""
    def make():
        n = n_of(length)
        rng = random.Random(int(freq * 1000))
        period = max(2, int(round(SR / freq)))
        buf = [2 * rng.random() - 1 for _ in range(period)]
        for _ in range(3):  # nylon: a soft, round pluck
            buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
        out = [0.0] * n
        idx = 0
        damping = 0.993
        for i in range(n):
            cur = buf[idx]
            nxt = buf[(idx + 1) % period]
            out[i] = cur
            buf[idx] = damping * 0.5 * (cur + nxt)
            idx = (idx + 1) % period
        out = dc_block(out, 40.0)
        out = filt(out, "peak", 420.0, 1.2, 4.0)
        out = filt(out, "lowpass", 3800.0, 0.7)
        na = n_of(0.002)
        for i in range(na):
            out[i] *= i / na
        return _release(out, 0.06)
    return _cached(("uke", round(freq, 3), length), make)


def soft_bass(freq, length):
    """Round plucked bass: sine with a little 2nd and 3rd harmonic."""
    def make():
        n = n_of(length + 0.08)
        w = TAU * freq / SR
        env = gate_env(n, length, attack=0.006, release=0.08, decay_to=0.35, decay=0.35)
        return [e * (math.sin(w * i) + 0.22 * math.sin(2 * w * i) + 0.07 * math.sin(3 * w * i))
                for i, e in enumerate(env)]
    return _cached(("bass", round(freq, 3), length), make)


def bell(freq, length=1.4, tau=0.9, bright=1.0):
    """Vibraphone-like chime bar: fundamental, 4th and 10th partials."""
    def make():
        n = n_of(length)
        parts = [(1.0, 1.0, tau), (2.0, 0.08, tau * 0.5),
                 (3.98, 0.3 * bright, tau * 0.25), (9.8, 0.08 * bright, tau * 0.08)]
        out = [0.0] * n
        for ratio, amp, t in parts:
            f = freq * ratio
            if f > 16000:
                continue
            w = TAU * f / SR
            k = math.exp(-1.0 / (t * SR))
            g = amp
            for i in range(n):
                out[i] += g * math.sin(w * i)
                g *= k
        na = n_of(0.002)
        for i in range(na):
            out[i] *= i / na
        return _release(out, 0.05)
    return _cached(("bell", round(freq, 3), length, tau, bright), make)


def brass(freq, length, vibrato=0.006):
    """Synth brass: a sawtooth whose filter opens with a little blat at the
    start of each note, then settles; gentle vibrato on long notes."""
    n = n_of(length + 0.12)
    x = saw(freq, n, vibrato=vibrato if length > 0.3 else 0.0)
    # a second, slightly detuned saw makes it a section rather than one horn
    y = saw(freq * 1.004, n)
    x = [(a + 0.7 * b) * 0.6 for a, b in zip(x, y)]
    cut = []
    for i in range(n):
        t = i / SR
        c = freq * (2.5 + 5.0 * math.exp(-t / 0.09)) + 600.0 * min(1.0, t / 0.04)
        cut.append(min(c, 7000.0))
    x = svf_lowpass(x, cut, 0.9)
    env = gate_env(n, length, attack=0.025, release=0.1, decay_to=0.8, decay=0.2)
    return [a * b for a, b in zip(x, env)]


def chip(freq, length, duty=0.25, vibrato=0.0):
    """Chiptune lead note: a pulse with a quick decay to a held level."""
    n = n_of(length + 0.03)
    x = pulse_wave(freq, n, duty, vibrato)
    env = gate_env(n, length, attack=0.002, release=0.03, decay_to=0.7, decay=0.08)
    return [a * b * 0.5 for a, b in zip(x, env)]


def chip_bass(freq, length):
    n = n_of(length + 0.02)
    x = triangle(freq, n)
    env = gate_env(n, length, attack=0.002, release=0.02)
    return [a * b for a, b in zip(x, env)]


# ------------------------------------------------------------ drums

def soft_kick():
    def make():
        n = n_of(0.25)
        out = [0.0] * n
        ph = 0.0
        for i in range(n):
            t = i / SR
            f = 48.0 + 70.0 * math.exp(-t / 0.025)
            out[i] = math.sin(ph) * math.exp(-t / 0.08) * min(1.0, t / 0.003)
            ph += TAU * f / SR
        return out
    return _cached(("kick",), make)


def shaker(seed):
    """A brush of seeds: noise band 3-7 kHz, rounded envelope."""
    def make():
        rng = random.Random(seed)
        n = n_of(0.07)
        x = noise(rng, n)
        x = filt(filt(x, "highpass", 3000.0, 0.7), "lowpass", 7000.0, 0.7)
        env = [math.sin(math.pi * min(1.0, i / n_of(0.012))) if i < n_of(0.006)
               else math.exp(-(i - n_of(0.006)) / (0.018 * SR)) for i in range(n)]
        return [a * b for a, b in zip(x, env)]
    return _cached(("shaker", seed), make)


def woodblock(freq=900.0):
    def make():
        n = n_of(0.09)
        out = [0.0] * n
        for ratio, amp, tau in [(1.0, 1.0, 0.018), (1.72, 0.4, 0.01), (2.9, 0.15, 0.006)]:
            w = TAU * freq * ratio / SR
            for i in range(n):
                out[i] += amp * math.sin(w * i) * math.exp(-i / (tau * SR))
        na = n_of(0.001)
        for i in range(na):
            out[i] *= i / na
        return out
    return _cached(("woodblock", freq), make)


def noise_hit(rng, length, lo, hi, tau):
    """Snare / chip-noise drum: band of noise that dies off."""
    n = n_of(length)
    x = filt(filt(noise(rng, n), "highpass", lo, 0.7), "lowpass", hi, 0.7)
    env = exp_env(n, tau, attack=0.001)
    return [a * b for a, b in zip(x, env)]


def _release(x, seconds):
    """Fade the last bit of a note so it never ends on a step."""
    n = len(x)
    nr = min(n, n_of(seconds))
    for i in range(nr):
        x[n - 1 - i] *= i / nr
    return x


def hz(name):
    from dsp import note, midi_hz
    return midi_hz(note(name))


def play(dst, t, samples, gain=1.0, wrap=False):
    """Drop a rendered note into a mix at t seconds."""
    return mix(dst, samples, n_of(t), gain, wrap)
