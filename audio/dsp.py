"""Small synthesis toolkit for Pennyworks' sounds (plain Python, no numpy).

Signals are lists of floats at SR, roughly in -1..1. Everything that uses
randomness takes a random.Random so each sound gets its own fixed seed.
Functions that take `circular=True` treat the signal as one period of a loop:
filters are warmed up on the tail so the end flows straight into the start.
"""

import math
import random
from collections import deque

from loudness import biquad

SR = 44100
TAU = 2.0 * math.pi


def n_of(seconds):
    return int(round(seconds * SR))


def zeros(n):
    return [0.0] * n


def mix(dst, src, at=0, gain=1.0, wrap=False):
    """Add src into dst starting at sample `at`. With wrap, anything past
    the end comes back in at the start (for loops); otherwise it is cut."""
    n = len(dst)
    if wrap:
        for i, v in enumerate(src):
            dst[(at + i) % n] += v * gain
        return dst
    start = max(0, -at)
    stop = min(len(src), n - at)
    for i in range(start, stop):
        dst[at + i] += src[i] * gain
    return dst


def scale(x, g):
    return [v * g for v in x]


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def noise(rng, n):
    r = rng.random
    return [2.0 * r() - 1.0 for _ in range(n)]


def exp_env(n, tau, attack=0.0):
    """Exponential decay with time constant tau (s) and an optional linear
    attack (s) so hits don't start with a step."""
    k = math.exp(-1.0 / (tau * SR))
    na = max(1, n_of(attack)) if attack > 0 else 0
    out = [0.0] * n
    g = 1.0
    for i in range(n):
        out[i] = g * (i / na if i < na else 1.0)
        g *= k
    return out


def adsr(n, a, d, s, r, hold=None):
    """Classic envelope over n samples: attack a, decay d to level s,
    sustain until `hold` seconds (default: until the release must start),
    then release r down to zero at the end."""
    na, nd, nr = n_of(a), n_of(d), n_of(r)
    nh = n - nr if hold is None else min(n - nr, n_of(hold))
    out = [0.0] * n
    level = 0.0
    for i in range(n):
        if i < na:
            level = i / max(1, na)
        elif i < na + nd:
            level = 1.0 - (1.0 - s) * (i - na) / max(1, nd)
        elif i < nh:
            level = s
        else:
            break
        out[i] = level
    rel_start = level
    for i in range(max(0, nh), n):
        out[i] = rel_start * (1.0 - (i - nh) / max(1, nr))
    return out


def mul(x, env):
    return [a * b for a, b in zip(x, env)]


def sine(freq, n, phase=0.0, amp=1.0):
    """Sine oscillator. freq is a number or a per-sample list (for glides)."""
    out = [0.0] * n
    if isinstance(freq, (int, float)):
        w = TAU * freq / SR
        for i in range(n):
            out[i] = amp * math.sin(phase + w * i)
        return out
    ph = phase
    for i in range(n):
        out[i] = amp * math.sin(ph)
        ph += TAU * freq[i] / SR
    return out


def additive(freq, n, partials, phase=0.0):
    """Sum of harmonics/partials [(ratio, amp), ...] of a (possibly gliding)
    fundamental. Partials above 18 kHz are dropped to stay alias-free."""
    out = [0.0] * n
    if isinstance(freq, (int, float)):
        for ratio, amp in partials:
            f = freq * ratio
            if f >= 18000:
                continue
            w = TAU * f / SR
            for i in range(n):
                out[i] += amp * math.sin(phase * ratio + w * i)
        return out
    ph = phase
    parts = list(partials)
    fmax = 18000.0
    for i in range(n):
        f0 = freq[i]
        s = 0.0
        for ratio, amp in parts:
            if f0 * ratio < fmax:
                s += amp * math.sin(ph * ratio)
        out[i] = s
        ph += TAU * f0 / SR
    return out


def glide(n, points):
    """Piecewise exponential frequency curve through [(t_seconds, hz), ...]."""
    out = [0.0] * n
    pts = sorted(points)
    for i in range(n):
        t = i / SR
        if t <= pts[0][0]:
            out[i] = pts[0][1]
            continue
        if t >= pts[-1][0]:
            out[i] = pts[-1][1]
            continue
        for (t0, f0), (t1, f1) in zip(pts, pts[1:]):
            if t0 <= t <= t1:
                u = (t - t0) / (t1 - t0) if t1 > t0 else 1.0
                out[i] = f0 * (f1 / f0) ** u
                break
    return out


def fm(freq, n, ratio, index, index_env=None, phase=0.0):
    """Two-operator FM: carrier at freq, modulator at freq*ratio. index_env,
    if given, is a per-sample multiplier on the index (bright attack)."""
    out = [0.0] * n
    wc = TAU * freq / SR
    wm = wc * ratio
    for i in range(n):
        idx = index * (index_env[i] if index_env is not None else 1.0)
        out[i] = math.sin(phase + wc * i + idx * math.sin(wm * i))
    return out


# ---------------------------------------------------------------- filters

class Biquad:
    """RBJ cookbook biquad. kind: lowpass, highpass, bandpass (0 dB peak),
    peak (gain_db), lowshelf/highshelf (gain_db)."""

    def __init__(self, kind, freq, q=0.7071, gain_db=0.0):
        w0 = TAU * min(freq, SR * 0.45) / SR
        cw, sw = math.cos(w0), math.sin(w0)
        alpha = sw / (2.0 * q)
        a = 10 ** (gain_db / 40.0)
        if kind == "lowpass":
            b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        elif kind == "highpass":
            b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        elif kind == "bandpass":
            b0, b1, b2 = alpha, 0.0, -alpha
            a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
        elif kind == "peak":
            b0, b1, b2 = 1 + alpha * a, -2 * cw, 1 - alpha * a
            a0, a1, a2 = 1 + alpha / a, -2 * cw, 1 - alpha / a
        elif kind in ("lowshelf", "highshelf"):
            sq = 2 * math.sqrt(a) * alpha
            if kind == "lowshelf":
                b0 = a * ((a + 1) - (a - 1) * cw + sq)
                b1 = 2 * a * ((a - 1) - (a + 1) * cw)
                b2 = a * ((a + 1) - (a - 1) * cw - sq)
                a0 = (a + 1) + (a - 1) * cw + sq
                a1 = -2 * ((a - 1) + (a + 1) * cw)
                a2 = (a + 1) + (a - 1) * cw - sq
            else:
                b0 = a * ((a + 1) + (a - 1) * cw + sq)
                b1 = -2 * a * ((a - 1) + (a + 1) * cw)
                b2 = a * ((a + 1) + (a - 1) * cw - sq)
                a0 = (a + 1) - (a - 1) * cw + sq
                a1 = 2 * ((a - 1) - (a + 1) * cw)
                a2 = (a + 1) - (a - 1) * cw - sq
        else:
            raise ValueError("unknown filter kind: " + kind)
        self.c = (b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0)

    def run(self, x, circular=False):
        return biquad(x, self.c, circular)


def filt(x, kind, freq, q=0.7071, gain_db=0.0, circular=False):
    return Biquad(kind, freq, q, gain_db).run(x, circular)


def sweep_svf(x, freqs, q, lowpass=False):
    """State-variable filter whose frequency follows a per-sample list,
    stable for moving cutoffs: band-pass output, or low-pass."""
    low = band = 0.0
    out = [0.0] * len(x)
    damp = 1.0 / q
    for i, v in enumerate(x):
        f = 2.0 * math.sin(math.pi * min(freqs[i], SR / 6) / SR)
        # two half-steps keep the SVF stable near the top of its range
        for _ in range(2):
            high = v - low - damp * band
            band += 0.5 * f * high
            low += 0.5 * f * band
        out[i] = low if lowpass else band
    return out


def sweep_bandpass(x, freqs, q):
    """Band-pass whose centre follows a per-sample frequency list."""
    return sweep_svf(x, freqs, q)


def onepole_lp(x, fc, circular=False):
    k = math.exp(-TAU * fc / SR)
    y = 0.0
    if circular:
        for v in x:
            y = (1 - k) * v + k * y
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = (1 - k) * v + k * y
        out[i] = y
    return out


def dc_block(x, fc=20.0, circular=False):
    return filt(x, "highpass", fc, 0.7071, circular=circular)


# ---------------------------------------------------------------- modal / physical

def pulse(width_s, amp=1.0):
    """Raised-cosine striking pulse: narrower = harder, brighter hit."""
    w = max(2, n_of(width_s))
    return [amp * 0.5 * (1 - math.cos(TAU * i / w)) for i in range(w)]


def impulse_train(n, hits, width_s=0.0002):
    """Excitation signal with a pulse per (time_s, amp) hit."""
    x = zeros(n)
    for t, a in hits:
        mix(x, pulse(width_s, a), n_of(t))
    return x


def resonators(x, modes, circular=False):
    """Run the excitation through parallel two-pole resonators.
    modes: [(freq_hz, decay_tau_s, gain), ...]. Struck twice, a mode adds
    up with its own ringing, which is what makes bells and coins shimmer."""
    n = len(x)
    out = [0.0] * n
    for f, tau, g in modes:
        if f >= SR * 0.45:
            continue
        r = math.exp(-1.0 / (tau * SR))
        w = TAU * f / SR
        a1 = 2 * r * math.cos(w)
        a2 = -r * r
        b = g * math.sin(w)
        y1 = y2 = 0.0
        passes = 2 if circular else 1
        for p in range(passes):
            for i in range(n):
                y = b * x[i] + a1 * y1 + a2 * y2
                y2, y1 = y1, y
                if p == passes - 1:
                    out[i] += y
    return out


def ping(n, modes, t0=0.0, amp=1.0, width_s=0.0001):
    """A single struck object: modes excited once at t0."""
    return resonators(impulse_train(n, [(t0, amp)], width_s), modes)


def karplus(freq, n, rng, damping=0.996, bright=0.5):
    """Plucked string (Karplus-Strong) with a softened noise burst."""
    period = max(2, int(round(SR / freq)))
    buf = noise(rng, period)
    # soften the initial burst: less bright = rounder pluck
    for _ in range(int((1 - bright) * 4)):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
    out = [0.0] * n
    idx = 0
    for i in range(n):
        cur = buf[idx]
        nxt = buf[(idx + 1) % period]
        out[i] = cur
        buf[idx] = damping * 0.5 * (cur + nxt)
        idx = (idx + 1) % period
    return dc_block(out, 30.0)


# ---------------------------------------------------------------- space

def reverb(x, wet=0.2, room=0.78, damp=0.35, predelay=0.01, circular=False, warm_s=5.0):
    """Small Schroeder/Freeverb-style room. With circular=True the tail of
    the loop rings into its own start, so the loop has no seam: the room is
    first fed the last few seconds of the loop (by then its ringing from
    anything earlier is far below hearing) and then the loop itself."""
    combs = [1116, 1188, 1277, 1356, 1422, 1491]
    allp = [556, 441, 341]
    n = len(x)
    pd = n_of(predelay)
    if circular:
        warm = min(n, n_of(warm_s))
        feed = [x[(i - pd) % n] for i in range(n - warm, n)] + \
               [x[(i - pd) % n] for i in range(n)]
    else:
        warm = 0
        feed = [x[i - pd] if i >= pd else 0.0 for i in range(n)]
    total = len(feed)
    acc = [0.0] * total
    for length in combs:
        buf = [0.0] * length
        idx = 0
        store = 0.0
        for i in range(total):
            y = buf[idx]
            store = y * (1 - damp) + store * damp
            buf[idx] = feed[i] * 0.015 + store * room
            idx += 1
            if idx == length:
                idx = 0
            acc[i] += y
    for length in allp:
        buf = [0.0] * length
        idx = 0
        for i in range(total):
            b = buf[idx]
            v = acc[i]
            buf[idx] = v + b * 0.5
            acc[i] = b - v
            idx += 1
            if idx == length:
                idx = 0
    acc = acc[warm:]
    return [d * (1 - wet * 0.5) + w * wet for d, w in zip(x, acc)]


# ---------------------------------------------------------------- level

def fade(x, fade_in=0.005, fade_out=0.010):
    """Raised-cosine fades so a sound starts and stops at zero."""
    n = len(x)
    ni, no = min(n, n_of(fade_in)), min(n, n_of(fade_out))
    y = list(x)
    for i in range(ni):
        y[i] *= 0.5 * (1 - math.cos(math.pi * i / ni))
    for i in range(no):
        y[n - 1 - i] *= 0.5 * (1 - math.cos(math.pi * i / no))
    return y


def limiter(x, ceiling, lookahead_s=0.0015, release_s=0.06, circular=False):
    """Look-ahead peak limiter: the gain never lets |x| over the ceiling and
    moves smoothly so it doesn't crackle. Circular for loops."""
    n = len(x)
    if n == 0 or peak(x) <= ceiling:
        return list(x)
    la = max(2, n_of(lookahead_s))
    half = la // 2
    m = la + half

    def need(i):
        if circular:
            i %= n
        elif not 0 <= i < n:
            return 1.0
        a = abs(x[i])
        return ceiling / a if a > ceiling else 1.0

    # hold[j] = min need over [j-la, j+la], for j in [-half, n+half)
    ext = [need(i) for i in range(-m, n + m)]
    w = 2 * la + 1
    hold = []
    dq = deque()
    for k, v in enumerate(ext):
        while dq and ext[dq[-1]] >= v:
            dq.pop()
        dq.append(k)
        if dq[0] <= k - w:
            dq.popleft()
        if k >= w - 1:
            hold.append(ext[dq[0]])
    # hold[q] covers centre j = q - half; a moving average of width
    # 2*half+1 only mixes holds that each already cover sample i.
    span = 2 * half + 1
    sm = [1.0] * n
    run = sum(hold[0:span])
    for i in range(n):
        sm[i] = run / span
        if i + span < len(hold):
            run += hold[i + span] - hold[i]
    rel = 1.0 - math.exp(-1.0 / (release_s * SR))
    g = 1.0
    out = [0.0] * n
    for p in range(2 if circular else 1):
        for i in range(n):
            g = min(sm[i], g + (1.0 - g) * rel)
            out[i] = x[i] * g
    return out


def db(v):
    return 20 * math.log10(max(v, 1e-12))


def undb(d):
    return 10 ** (d / 20.0)


def rng_for(name):
    """A fixed random stream per sound, so rebuilds give the same bytes."""
    seed = 0
    for ch in name:
        seed = (seed * 131 + ord(ch)) % (2 ** 31)
    return random.Random(seed)


def midi_hz(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """'C5', 'Bb4', 'F#3' -> MIDI number."""
    letter = name[0].upper()
    rest = name[1:]
    acc = 0
    while rest and rest[0] in "#b":
        acc += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + NOTE_INDEX[letter] + acc
