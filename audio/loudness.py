"""Integrated loudness (ITU-R BS.1770-4), plain Python, for mono sounds.

The one meter both the build (to level each sound) and the sound check (to
judge it) use, so the two can never disagree:

  1. K-weighting: a high shelf (+4 dB above ~1.7 kHz, the head) and the
     RLB high-pass (~38 Hz), designed for the file's own sample rate from
     the analogue filters whose 48 kHz form the standard tabulates.
  2. Mean square over 400 ms blocks every 100 ms (75 % overlap).
  3. Gates: blocks under -70 LUFS are dropped, then those more than 10 LU
     under the loudness of the rest.
  4. LUFS = -0.691 + 10 log10(mean square of the kept blocks).

Mono has one channel of weight 1.0, so a 997 Hz sine peaking at -20 dBFS
measures -23.0 LUFS.

speaker=True measures as a tablet's small speaker plays it: a 200 Hz
high-pass (4th-order Butterworth, 24 dB an octave under it) before the
K-weighting, since such a speaker gives next to nothing below its
resonance. The game is levelled that way: a sound built on its bass is
otherwise much quieter on the tablet than the meter says.
"""

import math

# Where the game sits: every effect and voice at one loudness, the tune a
# set amount under it so what a child does is always heard over it. -18
# rather than the -16 of much phone audio: the voices and the knocks and
# clicks are peaky, and at -16 some would need 8-10 dB of limiting.
TARGET_LUFS = -18.0
MUSIC_UNDER_LU = 6.0
# The voices a little over the effects: a name is said with a fanfare.
VOICE_OVER_LU = 1.5

BLOCK_S = 0.4
STEP_S = 0.1
ABSOLUTE_GATE = -70.0
RELATIVE_GATE = -10.0
SILENT = -200.0

# The analogue prototypes of the two K-weighting stages (shelf: centre,
# gain in dB, Q; high-pass: corner, Q). At 48 kHz they give the standard's
# coefficients to nine places (checked in check_sounds.py --self-test).
SHELF_F0, SHELF_GAIN_DB, SHELF_Q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
SHELF_VB_POWER = 0.4996667741545416
HIGHPASS_F0, HIGHPASS_Q = 38.13547087602444, 0.5003270373238773
# The small speaker: two high-pass sections making a 4th-order Butterworth.
SPEAKER_F0 = 200.0
SPEAKER_QS = (0.5411961001461969, 1.3065629648763766)


def k_weighting(sr):
    """The two biquads [(b0, b1, b2, a1, a2), ...] for sample rate sr."""
    k = math.tan(math.pi * SHELF_F0 / sr)
    vh = 10 ** (SHELF_GAIN_DB / 20.0)
    vb = vh ** SHELF_VB_POWER
    a0 = 1.0 + k / SHELF_Q + k * k
    shelf = ((vh + vb * k / SHELF_Q + k * k) / a0,
             2.0 * (k * k - vh) / a0,
             (vh - vb * k / SHELF_Q + k * k) / a0,
             2.0 * (k * k - 1.0) / a0,
             (1.0 - k / SHELF_Q + k * k) / a0)
    k = math.tan(math.pi * HIGHPASS_F0 / sr)
    a0 = 1.0 + k / HIGHPASS_Q + k * k
    highpass = (1.0, -2.0, 1.0,
                2.0 * (k * k - 1.0) / a0,
                (1.0 - k / HIGHPASS_Q + k * k) / a0)
    return [shelf, highpass]


def highpass(sr, f0, q):
    """A 2nd-order high-pass biquad (bilinear, prewarped at f0)."""
    k = math.tan(math.pi * f0 / sr)
    a0 = 1.0 + k / q + k * k
    return (1.0 / a0, -2.0 / a0, 1.0 / a0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)


def weighting(sr, speaker=False):
    """The filters a signal goes through before its power is taken."""
    pre = [highpass(sr, SPEAKER_F0, q) for q in SPEAKER_QS] if speaker else []
    return pre + k_weighting(sr)


def biquad(x, c, circular=False):
    """One biquad section (b0, b1, b2, a1, a2 over a0) run over x."""
    b0, b1, b2, a1, a2 = c
    x1 = x2 = y1 = y2 = 0.0
    if circular:
        # a loop is heard after itself: settle the filter on one pass first
        for v in x:
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, v, y1, y
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def block_powers(x, sr=44100, circular=False, speaker=False):
    """Mean square of the K-weighted signal in each 400 ms block (every
    100 ms). A sound shorter than one block (a click, a beep) is measured
    as one block of its own length: the standard has no block for it, and
    a beep is heard as loud as it is while it sounds, not diluted by the
    rest of a block it doesn't fill."""
    y = x
    for c in weighting(sr, speaker):
        y = biquad(y, c, circular)
    n = len(y)
    if n == 0:
        return []
    block = int(round(BLOCK_S * sr))
    step = int(round(STEP_S * sr))
    if n < block:
        return [sum(v * v for v in y) / n]
    # sums over 100 ms steps, then each block is four neighbouring steps
    # (at rates where 400 ms isn't four whole steps, sum the block itself)
    if block == 4 * step:
        segs = [sum(v * v for v in y[s:s + step]) for s in range(0, n - step + 1, step)]
        return [sum(segs[j:j + 4]) / block for j in range(len(segs) - 3)]
    return [sum(v * v for v in y[s:s + block]) / block
            for s in range(0, n - block + 1, step)]


def _lufs(power):
    return -0.691 + 10.0 * math.log10(power) if power > 0 else SILENT


def gated(powers):
    """Integrated loudness (LUFS) from block mean squares, both gates."""
    live = [p for p in powers if _lufs(p) > ABSOLUTE_GATE]
    if not live:
        return SILENT
    gate = _lufs(sum(live) / len(live)) + RELATIVE_GATE
    kept = [p for p in live if _lufs(p) > gate]
    return _lufs(sum(kept) / len(kept))


def integrated(x, sr=44100, circular=False, speaker=False):
    """Integrated loudness of mono samples x (floats, full scale 1.0) in
    LUFS; SILENT when nothing passes the absolute gate. circular: x is one
    period of a loop; speaker: as a tablet's speaker plays it."""
    return gated(block_powers(x, sr, circular, speaker))


# True peak: the highest point of the waveform between samples as well as
# on them (what a DAC's reconstruction reaches), estimated by 4x
# oversampling with a windowed-sinc interpolator, as the standard's meter
# does. Only the stretches near the loudest samples can hold the true
# peak, so only those are interpolated.
OVERSAMPLE = 4
TAPS = 16          # samples each side of the point being interpolated


def _interpolators():
    phases = []
    for p in range(1, OVERSAMPLE):
        frac = p / OVERSAMPLE
        taps = []
        for k in range(-TAPS + 1, TAPS + 1):
            t = k - frac          # distance of sample i+k from the point i+frac
            sinc = math.sin(math.pi * t) / (math.pi * t)
            window = 0.5 + 0.5 * math.cos(math.pi * t / TAPS)   # Hann
            taps.append(sinc * window)
        phases.append(taps)
    return phases


_PHASES = _interpolators()


def true_peak(x, circular=False):
    """Estimated true peak of x as a linear amplitude (full scale 1.0)."""
    n = len(x)
    if n == 0:
        return 0.0
    top = max(abs(v) for v in x)
    best = top
    for i in range(n):
        if max(abs(x[i]), abs(x[(i + 1) % n])) < 0.5 * top:
            continue      # 6 dB under the sample peak: can't hold the true peak
        for taps in _PHASES:
            acc = 0.0
            for j, c in enumerate(taps):
                k = i - TAPS + 1 + j
                if circular:
                    acc += c * x[k % n]
                elif 0 <= k < n:
                    acc += c * x[k]
            best = max(best, abs(acc))
    return best
