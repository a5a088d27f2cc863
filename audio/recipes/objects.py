"""Things that get struck in more than one machine: coins, metal, plastic.

Each object is a set of resonant modes (frequency, decay, gain); hitting it
means exciting those modes with a short pulse. Modes of a thin disc are
far from harmonic, which is what makes a coin sound like a coin.
"""

from dsp import mix, n_of, resonators, impulse_train, zeros, filt, noise, exp_env, mul, fade

# Thin metal disc, free edge: ratios of its first ring modes.
COIN_RATIOS = [1.0, 1.68, 2.34, 2.93, 3.65, 4.4]


def coin_modes(f0, ring=1.0, rng=None):
    """Modes of one coin. f0 ~ 2.5-5 kHz (small coins ring higher); ring
    scales how long it sings (lying on a pile: short; on a peg: long)."""
    taus = [0.20, 0.13, 0.10, 0.07, 0.05, 0.035]
    gains = [1.0, 0.8, 0.65, 0.5, 0.35, 0.25]
    modes = []
    for k, (r, tau, g) in enumerate(zip(COIN_RATIOS, taus, gains)):
        if rng is not None:
            # each strike lands somewhere else on the coin: other modes win
            g *= 0.4 + 0.9 * rng.random()
        modes.append((f0 * r, tau * ring, g))
        # a coin is never perfectly round: each mode is a close pair
        modes.append((f0 * r * 1.0025, tau * ring, g * 0.5))
    return modes


def coin_hit(dst, t, amp, f0, ring=1.0, rng=None, hardness=0.00008):
    """Add one coin strike at t seconds into dst."""
    n = min(len(dst) - n_of(t), n_of(0.9 * ring + 0.05))
    if n <= 0:
        return dst
    x = resonators(impulse_train(n, [(0.0, amp)], hardness), coin_modes(f0, ring, rng))
    return mix(dst, _tail(x), n_of(t), 0.25)


def struck(dst, t, amp, modes, width=0.0002, length=0.4):
    """Add one hit of an object with the given modes into dst."""
    n = min(len(dst) - n_of(t), n_of(length))
    if n <= 0:
        return dst
    x = resonators(impulse_train(n, [(0.0, amp)], width), modes)
    return mix(dst, _tail(x), n_of(t), 0.25)


def scrape(rng, seconds, lo, hi, tau=None):
    """Filtered noise for slides and friction, band lo..hi Hz."""
    n = n_of(seconds)
    x = noise(rng, n)
    for _ in range(2):  # 4-pole each side: rubbing, not hiss
        x = filt(x, "highpass", lo, 0.7)
        x = filt(x, "lowpass", hi, 0.7)
    if tau:
        x = mul(x, exp_env(n, tau, attack=0.002))
    return x


def thud(dst, t, amp, f_start, f_end, tau, length=0.3):
    """A soft low thump: a sine that drops in pitch as it dies away."""
    import math
    from dsp import SR
    n = min(len(dst) - n_of(t), n_of(length))
    if n <= 0:
        return dst
    out = zeros(n)
    ph = 0.0
    k = math.exp(-1.0 / (tau * SR))
    g = 1.0
    for i in range(n):
        u = i / SR
        f = f_end + (f_start - f_end) * math.exp(-u / 0.03)
        a = min(1.0, i / (0.002 * SR)) * g
        out[i] = amp * a * math.sin(ph)
        ph += 2 * math.pi * f / SR
        g *= k
    return mix(dst, _tail(out), n_of(t))


def _tail(x):
    # a hit cut off while still ringing would click: ease the cut
    return fade(x, 0.0, min(0.015, len(x) / 4 / 44100.0))
