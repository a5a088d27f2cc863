"""The payphones: voices on the line, dial tones, bells, crank, handset, coin."""

import math

from dsp import (SR, TAU, n_of, zeros, mix, mul, sine, noise, filt, exp_env, fade,
                 resonators, impulse_train, rng_for, sweep_bandpass, additive)
import speech
from tools import sox_effects
from . import register
from .objects import coin_hit, struck, scrape, thud

# ------------------------------------------------------------ voices

# A phone line only carries about 300-3400 Hz. One gentle slope each side and
# a little presence keep the voices "on the phone" without blurring a word.
PHONE_BAND = ["highpass", "300", "lowpass", "3400", "equalizer", "2200", "1.5q", "2"]

# Every hello must be understood at once by a small child: each caller is
# heard back through this band by check_voices.py, and each is a different
# voice. (text, engine, voice, rate, semitones up or down, style: for the HTS
# voice, how it sounds, as speech.HTS_STYLE: a larger "alpha" lowers the
# formants, a man's or a grandpa's, a smaller one raises them, a child's)
HTS = "cmu_us_slt_arctic_hts"
GREETINGS = [
    ("Hello?", "flite", "rms", 0.85, 0, {}),                   # a calm man
    ("Hi there!", "hts", HTS, 1.0, 2, {"alpha": 0.48}),        # a young woman
    ("Hello, who is calling?", "hts", HTS, 0.85, -2, {}),      # a granny
    ("Hello, nice to hear you!", "hts", HTS, 1.0, -7, {"alpha": 0.56}),  # a cheerful man
    ("Hi, it's me!", "hts", HTS, 0.85, 5, {"alpha": 0.46}),    # a child
    ("Hello, hello!", "hts", HTS, 0.85, -9, {"alpha": 0.57}),  # a grandpa
    ("Good morning!", "hts", HTS, 0.85, 0, {}),                # a lady
    ("Hey there!", "flite", "awb", 0.85, 4, {}),               # a lad
]
# The HTS callers start from the narrator's style (recipes/voice.py).
CALLER = {"alpha": 0.50, "sharpen": 0.1, "range": 2.5}
GREETINGS = [g[:5] + (dict(CALLER, **g[5]) if g[1] == "hts" else {},) for g in GREETINGS]
# The operator: the narrator's own voice, calm and clear.
OPERATOR = ("hts", HTS, 0.85, 0, CALLER)


def line_hiss(n, rng):
    """The faint hiss of an open line, far under the voice."""
    h = filt(filt(noise(rng, n), "highpass", 400), "lowpass", 3000)
    return [v * 0.004 for v in h]


def on_the_line(text, engine, voice, rate, pitch, style, name, min_s=1.1):
    rng = rng_for(name)
    x = speech.trim(speech.say(engine, voice, text, rate, pitch, **style), 0.05)
    x = sox_effects(x, PHONE_BAND, "the telephone band for '%s'" % text)
    # keep a little lead-in, and let short greetings sit on the open line
    # for a moment.
    n = max(len(x) + n_of(0.05), n_of(min_s))
    out = line_hiss(n, rng)
    mix(out, x, n_of(0.03))
    return out


# (file, what is said): the voice check hears each back through the band
PHONE_LINES = [("assets/sound/hello%d.mp3" % i, g[0]) for i, g in enumerate(GREETINGS, 1)] + [
    ("assets/sound/payphone_depositcoin.mp3", "Please deposit a coin to make your call."),
    ("assets/sound/payphone_deposit_3mins.mp3", "Please deposit more money for the next three minutes."),
]
for _i, (_path, _text) in enumerate(PHONE_LINES):
    _who = GREETINGS[_i][1:] if _i < len(GREETINGS) else OPERATOR
    register(_path, on_the_line, _text, *_who, "hello%d" % (_i + 1) if _i < len(GREETINGS)
             else "operator%d" % (_i - len(GREETINGS) + 1), speech=True)

# ------------------------------------------------------------ touch tones

DTMF = {
    "1": (697, 1209), "2": (697, 1336), "3": (697, 1477),
    "4": (770, 1209), "5": (770, 1336), "6": (770, 1477),
    "7": (852, 1209), "8": (852, 1336), "9": (852, 1477),
    "star": (941, 1209), "0": (941, 1336), "pound": (941, 1477),
}


def dtmf(key):
    lo, hi = DTMF[key]
    n = n_of(0.18)
    # the high tone a touch louder, as real keypads send it
    x = [a + 1.12 * b for a, b in zip(sine(lo, n), sine(hi, n))]
    return fade(x, 0.008, 0.008)


for _k in DTMF:
    register("assets/sound/dial_%s.mp3" % _k, dtmf, _k)

# ------------------------------------------------------------ bells


def bell_modes(f0, tau, brightness=1.0):
    """A small dome gong: inharmonic partials, each a slightly split pair
    (the gong isn't perfectly round), higher ones dying faster."""
    parts = [(1.0, 1.0, 1.0), (2.09, 0.55, 0.62), (2.76, 0.42, 0.5),
             (3.92, 0.32, 0.33), (5.40, 0.22, 0.2), (6.83, 0.15, 0.12)]
    modes = []
    for ratio, tscale, g in parts:
        g *= brightness ** (ratio - 1) if ratio > 1 else 1.0
        modes.append((f0 * ratio, tau * tscale, g))
        modes.append((f0 * ratio * 1.0032, tau * tscale, g * 0.6))
    return modes


def ringer(n, bursts, rate, gong_a, gong_b, tau, rng, jitter=0.002, width=0.00015):
    """A clapper shuttling between two gongs `rate` strikes a second
    during each (start, stop) burst. Returns the mixed gongs plus the tick
    of the clapper itself."""
    hits_a, hits_b, ticks = [], [], []
    for start, stop in bursts:
        t = start
        k = 0
        while t < stop:
            amp = 0.8 + 0.2 * rng.random()
            # the first swing of a burst is a bit softer: the clapper is
            # only getting going
            if t - start < 0.06:
                amp *= 0.6
            (hits_a if k % 2 == 0 else hits_b).append((t, amp))
            ticks.append((t, amp))
            k += 1
            t += 1.0 / rate + jitter * (2 * rng.random() - 1)
    a = resonators(impulse_train(n, hits_a, width), bell_modes(gong_a, tau))
    b = resonators(impulse_train(n, hits_b, width), bell_modes(gong_b, tau, 0.9))
    out = [(p + q) * 0.3 for p, q in zip(a, b)]
    tick = zeros(n)
    for t, amp in ticks:
        struck(tick, t, amp, [(3300, 0.004, 1.0), (5100, 0.003, 0.7), (7400, 0.002, 0.4)],
               width=0.00008, length=0.03)
    return [o + 0.25 * c for o, c in zip(out, tick)]


def settle(x, start_s, end_s):
    """Damp whatever still rings after start_s down to nothing by end_s."""
    a, b = n_of(start_s), n_of(end_s)
    y = list(x)
    for i in range(a, len(y)):
        u = min(1.0, (i - a) / max(1, b - a))
        y[i] *= 0.5 * (1 + math.cos(math.pi * u))
    return y


def antique_ring():
    # Magneto wall phone: a hand crank throws the clapper ~20 times a
    # second between two small bright gongs; 1.5 s of ringing, then quiet.
    rng = rng_for("antique_ring")
    n = n_of(2.0)
    x = ringer(n, [(0.0, 1.5)], 20.0, 1210.0, 1390.0, 0.2, rng)
    return settle(x, 1.62, 1.95)


def antique_ring2():
    # A North American desk-phone bell: the 20 Hz ringing current swings the
    # clapper between two gongs (a strike on each per cycle) for one ring of
    # 2 s; the exchange then waits 4 s before the next ring of its 6 s cycle,
    # so a phone that rings once is this one burst and the gongs dying away.
    rng = rng_for("antique_ring2")
    ring_s = 2.0
    n = n_of(2.5)
    x = ringer(n, [(0.0, ring_s)], 40.0, 880.0, 1175.0, 0.32, rng,
               jitter=0.0008, width=0.0003)
    # the armature buzzes along at the ring frequency while it's driven
    m = n_of(ring_s)
    buzz = additive(20.0, m, [(k, 1.0 / k) for k in range(2, 14)])
    buzz = mul(buzz, fade([1.0] * m, 0.02, 0.03))
    buzz = filt(buzz + zeros(n - m), "lowpass", 900)
    x = [a + 0.02 * b for a, b in zip(x, buzz)]
    return settle(x, ring_s + 0.05, 2.45)


register("assets/sound/antique_ring.mp3", antique_ring, cost=3)
register("assets/sound/antique_ring2.mp3", antique_ring2, cost=3)

# ------------------------------------------------------------ crank


def antique_phone():
    # Turning the magneto crank: a pawl clicks over the ratchet, the gears
    # grind, and the little generator hums, all rising and falling with
    # the speed of the hand.
    rng = rng_for("antique_phone")
    dur = 0.8
    n = n_of(dur)
    speed = [math.sin(math.pi * min(1.0, i / n)) ** 0.7 for i in range(n)]
    revs_per_s = 2.6
    teeth = 14
    out = zeros(n)
    # pawl clicks: one per tooth passing
    phase = 0.0
    last = 0
    clicks = []
    for i in range(n):
        phase += revs_per_s * teeth * speed[i] / SR
        if int(phase) > last:
            last = int(phase)
            clicks.append((i / SR, speed[i]))
    wood = [(430, 0.018, 0.8), (980, 0.012, 0.6), (1720, 0.008, 0.4)]
    metal = [(2650, 0.006, 0.7), (3900, 0.005, 0.6), (5600, 0.003, 0.4)]
    for t, v in clicks:
        a = (0.45 + 0.55 * v) * (0.8 + 0.4 * rng.random())
        struck(out, t, a, wood, width=0.0004, length=0.06)
        struck(out, t + 0.0015, 0.7 * a, metal, width=0.0001, length=0.03)
    # gear grind: rough band of noise following the speed
    centre = [350 + 900 * v for v in speed]
    g = sweep_bandpass(noise(rng, n), centre, 2.5)
    mesh = 0.0
    for i in range(n):
        mesh += revs_per_s * teeth * 3 * speed[i] / SR
        rough = 0.55 + 0.45 * math.sin(2 * math.pi * mesh)
        g[i] *= 0.5 * speed[i] * rough * rough
    # generator hum, its pitch tied to the crank
    gen_f = [28 + 70 * v for v in speed]
    hum = additive(gen_f, n, [(k, 1.0 / k) for k in range(1, 9)])
    hum = filt(hum, "lowpass", 700)
    for i in range(n):
        out[i] += g[i] + 0.05 * speed[i] * hum[i]
    return out


register("assets/sound/antique_phone.mp3", antique_phone, cost=2)

# ------------------------------------------------------------ handset


def handset_pickup():
    # Lifting a plastic handset: the knock of it leaving the cradle (its
    # body modes ring a little, a clunk rather than a tick: low mids, which
    # a tablet's speaker plays, over a faint thump), the hook switch
    # springing up, and a short rattle of the switch and cord.
    rng = rng_for("handset_pickup")
    n = n_of(0.4)
    out = zeros(n)
    plastic = [(360, 0.05, 0.9), (760, 0.02, 0.75), (1380, 0.012, 0.5),
               (2550, 0.007, 0.35), (3900, 0.004, 0.2)]
    switch = [(3100, 0.008, 0.7), (4650, 0.006, 0.5), (6200, 0.004, 0.3)]
    thud(out, 0.0, 0.15, 260, 170, 0.03, length=0.12)
    struck(out, 0.0, 1.0, plastic, width=0.0007, length=0.2)
    struck(out, 0.034, 0.55, switch, width=0.0001, length=0.06)
    struck(out, 0.036, 0.35, plastic, width=0.0004, length=0.1)
    t = 0.07
    amp = 0.4
    while t < 0.26:
        struck(out, t, amp, switch if rng.random() < 0.5 else plastic[2:],
               width=0.00015, length=0.05)
        t += 0.018 + 0.02 * rng.random()
        amp *= 0.72
    # a breath of friction as it slides out of the cradle
    mix(out, scrape(rng, 0.06, 600, 3000, tau=0.02), 0, 0.08)
    return out


register("assets/sound/handset_pickup.mp3", handset_pickup)

# ------------------------------------------------------------ rotary dial

# Where the wheel turns to for each finger hole (game/gameplay/phone2.cpp,
# phone3.cpp), degrees: hole n sends n pulses (the tenth, "0", ten). The
# wheel turns there in 0.4 s, rests 0.3 s under the finger, and springs back
# in 0.3 s.
DIAL_ANGLES = [55, 85, 115, 145, 175, 205, 235, 265, 295, 320]
DIAL_TURN_S, DIAL_REST_S, DIAL_BACK_S = 0.4, 0.3, 0.3


def rotary(pulses):
    # A rotary dial: the finger drags the wheel round over its ratchet (a
    # fine purr of clicks, quicker the farther it goes), it knocks on the
    # finger stop, and as it springs back the governor whirrs and the
    # contacts click once for every pulse; then it knocks home.
    rng = rng_for("rotary%d" % pulses)
    angle = DIAL_ANGLES[pulses - 1]
    back = DIAL_TURN_S + DIAL_REST_S
    n = n_of(back + DIAL_BACK_S + 0.12)
    out = zeros(n)
    pawl = [(1650, 0.004, 0.7), (2900, 0.003, 0.6), (4700, 0.002, 0.35)]
    body = [(420, 0.02, 0.7), (980, 0.012, 0.5), (2100, 0.006, 0.3)]
    contact = [(2300, 0.006, 0.8), (3700, 0.004, 0.6), (5600, 0.003, 0.3)]
    # one ratchet tooth every 8 degrees, the drag easing off at the end
    teeth = max(3, angle // 8)
    for k in range(teeth):
        u = (k + 0.5) / teeth
        t = DIAL_TURN_S * (1 - (1 - u) ** 1.3) + 0.002 * rng.random()
        struck(out, t, 0.12 + 0.05 * rng.random(), pawl, width=0.0003, length=0.03)
    drag = scrape(rng, DIAL_TURN_S, 500, 2500)
    mix(out, mul(drag, fade([1.0] * len(drag), 0.03, 0.05)), 0, 1.0)
    struck(out, DIAL_TURN_S, 0.3, body, width=0.001, length=0.1)       # the finger stop
    # springing back: the governor's whirr under the pulses
    m = n_of(DIAL_BACK_S)
    whirr = filt(filt(noise(rng, m), "bandpass", 900.0, 2.0), "lowpass", 2500.0, 0.7)
    gov = [0.5 + 0.5 * math.sin(TAU * 38.0 * i / SR) for i in range(m)]
    whirr = [w * g * math.sin(math.pi * i / m) ** 0.5 for i, (w, g) in enumerate(zip(whirr, gov))]
    mix(out, whirr, n_of(back), 1.6)
    for k in range(1, pulses + 1):
        t = back + DIAL_BACK_S * min(0.96, 30.0 * k / angle)
        struck(out, t, 0.2, contact, width=0.0004, length=0.04)
        struck(out, t, 0.12, body, width=0.0006, length=0.05)
    struck(out, back + DIAL_BACK_S, 0.3, body, width=0.001, length=0.12)   # home
    return out


for _p in range(1, 11):
    register("assets/sound/rotary_%d.mp3" % _p, rotary, _p)

# ------------------------------------------------------------ coin slot


def coin_insert2():
    # A coin into a payphone: a slide in the slot, a bright ping on the
    # first rail, bounces that come quicker and quicker down the chute,
    # and a dull landing in the coin box.
    rng = rng_for("coin_insert2")
    n = n_of(0.7)
    out = zeros(n)
    f0 = 3350.0
    chute = [(820, 0.04, 0.6), (1330, 0.03, 0.5), (2150, 0.02, 0.3)]
    mix(out, scrape(rng, 0.05, 2000, 7000, tau=0.02), 0, 0.05)
    coin_hit(out, 0.045, 1.0, f0, ring=0.9, rng=rng)
    struck(out, 0.045, 0.5, chute, width=0.0003, length=0.2)
    t, gap, amp = 0.13, 0.075, 0.75
    while gap > 0.012 and t < 0.5:
        coin_hit(out, t, amp, f0, ring=0.5, rng=rng)
        struck(out, t, 0.4 * amp, chute, width=0.0003, length=0.15)
        t += gap
        gap *= 0.78
        amp *= 0.85
    # a short roll
    while t < 0.52:
        coin_hit(out, t, 0.12 + 0.05 * rng.random(), f0, ring=0.15, rng=rng)
        t += 0.012 + 0.006 * rng.random()
    # into the box with the other coins
    box = [(310, 0.05, 0.8), (760, 0.03, 0.5), (1500, 0.015, 0.3)]
    struck(out, 0.56, 0.9, box, width=0.0008, length=0.14)
    coin_hit(out, 0.56, 0.35, f0 * 0.92, ring=0.25, rng=rng)
    coin_hit(out, 0.585, 0.15, f0 * 1.1, ring=0.2, rng=rng)
    return out


register("assets/sound/coin_insert2.mp3", coin_insert2, cost=2)
