#!/usr/bin/env python3
"""Checks every sound the game ships is really there and sane.

    python3 audio/check_sounds.py OUT [--table]   (OUT = the built resources/)
    python3 audio/check_sounds.py --self-test

For each file: it exists; it is the format its name says (PCM WAV or MPEG
audio, 44.1 kHz); sox decodes it; it is not silent and its integrated
loudness as a tablet's speaker plays it (loudness.py, the build's own
meter) is within 2 LU of the level its recipe is made to, and an effect
loses at most 2.5 LU through that speaker; the effects together span at
most 3 LU and each voice is within 2 LU of their median; its true peak stays under -1 dBFS; it is as long as
it should be; a one-shot starts and ends at rest (no click); a loop's end
runs into its start without a jump or a gap; a keypad tone is its key's two
frequencies. MP3s are decoded with libmpg123, the decoder the game's
SDL2_mixer uses, so lengths and loop points are what the game will play.
--table prints the levels as the table in README.md.
"""

import array
import ctypes
import math
import os
import subprocess
import sys
import wave
from concurrent.futures import ProcessPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import loudness  # noqa: E402
from recipes import load_all, voice  # noqa: E402
import build  # noqa: E402  (where the browser forms go)

SR = 44100

# (file, shortest s, longest s, loop?); how loud each should be is its
# recipe's business (recipes/__init__.py: level and quieter)
EXPECTED = [(f"assets/sound/hello{i}.mp3", 1.0, 3.0, False) for i in range(1, 9)] + [
    ("assets/sound/payphone_depositcoin.mp3", 1.5, 5.0, False),
    ("assets/sound/payphone_deposit_3mins.mp3", 1.5, 5.0, False),
] + [(f"assets/sound/dial_{k}.mp3", 0.15, 0.25, False)
     for k in list("0123456789") + ["star", "pound"]] + [
    ("assets/sound/antique_ring.mp3", 1.8, 2.3, False),
    ("assets/sound/antique_ring2.mp3", 2.2, 2.9, False),
    ("assets/sound/antique_phone.mp3", 0.6, 1.0, False),
    ("assets/sound/handset_pickup.mp3", 0.3, 0.55, False),
] + [(f"assets/sound/rotary_{p}.mp3", 1.0, 1.3, False) for p in range(1, 11)] + [
    ("assets/sound/coin_insert2.mp3", 0.5, 0.9, False),
    ("assets/sound/clink.mp3", 0.2, 0.4, False),
    ("assets/sound/coins_drop.mp3", 1.2, 1.8, False),
    ("assets/sound/atm_money.mp3", 1.8, 2.3, True),
    ("assets/sound/card_insert.mp3", 0.45, 0.75, False),
    ("assets/sound/atm_beep.mp3", 0.1, 0.16, False),
    ("assets/sound/button.wav", 0.05, 0.12, False),
    ("assets/sound/pluck.mp3", 0.3, 0.5, False),
    ("assets/sound/prize_caught.mp3", 0.8, 1.3, False),
    ("assets/sound/prize_fell.mp3", 0.8, 1.3, False),
    ("assets/sound/claw_detach.wav", 0.2, 0.4, False),
    ("assets/sound/claw_release_item.wav", 0.3, 0.5, False),
    ("assets/sound/machine.wav", 0.9, 1.1, True),
] + [(f"assets/sound/win{i}.mp3", 1.5, 3.0, False) for i in range(1, 5)] + [
    ("assets/sound/music.mp3", 30.0, 48.0, True),
    ("SFX/end_customer.mp3", 1.0, 1.5, False),
    ("SFX/Fireworks.mp3", 2.5, 3.5, False),
    ("SFX/slide.mp3", 0.4, 0.65, False),
    ("SFX/coin_drop.mp3", 0.45, 0.75, False),
    ("assets/sound/camera_shutter.wav", 0.2, 0.45, False),
    ("assets/sound/product_drop.mp3", 0.8, 1.1, False),
    ("assets/sound/wrong_code.mp3", 0.35, 0.55, False),
    ("assets/sound/no_coin.mp3", 0.25, 0.45, False),
] + [(path, 0.1, 6.0, False) for path, _, _ in voice.voice_files()]

# The keypad: each key is one row tone plus one column tone.
ROWS, COLS = (697, 770, 852, 941), (1209, 1336, 1477)
KEYPAD = ["123", "456", "789", "*0#"]
KEY_FILE = {"*": "star", "#": "pound"}
DTMF = {f"assets/sound/dial_{KEY_FILE.get(k, k)}.mp3": (ROWS[r], COLS[c])
        for r, line in enumerate(KEYPAD) for c, k in enumerate(line)}

LEVEL_TOLERANCE_LU = 2.0
# As a tablet's speaker plays them: the effects at most this far apart (those
# whose recipe says why they are quieter aside), and each voice this near
# the effects' median.
FX_SPREAD_LU = 3.0
# An effect's body belongs where a tablet's speaker plays it: one that loses
# more than this through the speaker is built on its bass.
SPEAKER_LOSS_LU = 2.5
VOICE_FROM_FX_LU = 2.0
PEAK_LIMIT_DB = -1.0      # true peak, after decoding as the game does
END_REST = 0.01           # a one-shot's first/last sample must be this quiet
SEAM_MS = 10.0


class Bad(Exception):
    pass


class Level:
    """lufs: as a tablet's speaker plays it (what the game is levelled by);
    full: the plain integrated loudness, full range."""
    def __init__(self, secs, lufs, full, target, peak, true_peak, loop):
        self.secs, self.lufs, self.full, self.target = secs, lufs, full, target
        self.peak, self.true_peak, self.loop = peak, true_peak, loop


# ------------------------------------------------------------ decoding

_mpg123 = None


def mpg123():
    global _mpg123
    if _mpg123 is None:
        try:
            lib = ctypes.CDLL("libmpg123.so.0")
        except OSError:
            raise Bad("libmpg123 not found (Debian package libmpg123-0, which "
                      "SDL2_mixer uses for MP3): cannot decode as the game does")
        lib.mpg123_init()
        lib.mpg123_new.restype = ctypes.c_void_p
        lib.mpg123_new.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
        for name in ("mpg123_open", "mpg123_format_none", "mpg123_format", "mpg123_read",
                     "mpg123_close", "mpg123_delete"):
            getattr(lib, name).argtypes = None
        lib.mpg123_open.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        lib.mpg123_format_none.argtypes = [ctypes.c_void_p]
        lib.mpg123_format.argtypes = [ctypes.c_void_p, ctypes.c_long, ctypes.c_int, ctypes.c_int]
        lib.mpg123_read.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_size_t,
                                    ctypes.POINTER(ctypes.c_size_t)]
        lib.mpg123_close.argtypes = [ctypes.c_void_p]
        lib.mpg123_delete.argtypes = [ctypes.c_void_p]
        _mpg123 = lib
    return _mpg123


def decode_mp3(path):
    """Samples as SDL2_mixer gets them: libmpg123 with its default gapless
    handling (encoder delay and padding from the LAME tag removed)."""
    lib = mpg123()
    err = ctypes.c_int()
    mh = lib.mpg123_new(None, ctypes.byref(err))
    if not mh:
        raise Bad("libmpg123 would not start (error %d)" % err.value)
    try:
        if lib.mpg123_open(mh, path.encode()) != 0:
            raise Bad("libmpg123 cannot open it")
        lib.mpg123_format_none(mh)
        lib.mpg123_format(mh, SR, 1, 0xD0)  # mono, signed 16 bit
        buf = ctypes.create_string_buffer(1 << 16)
        done = ctypes.c_size_t()
        out = bytearray()
        while True:
            r = lib.mpg123_read(mh, buf, len(buf), ctypes.byref(done))
            out += buf.raw[:done.value]
            if r == -11:       # MPG123_NEW_FORMAT: carry on
                continue
            if r == -12:       # MPG123_DONE
                break
            if r != 0:
                raise Bad("libmpg123 failed while decoding (code %d)" % r)
        lib.mpg123_close(mh)
    finally:
        lib.mpg123_delete(mh)
    a = array.array("h")
    a.frombytes(bytes(out))
    return [v / 32768.0 for v in a]


def decode_wav(path):
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise Bad("WAV is %d-bit, expected 16-bit PCM" % (8 * w.getsampwidth()))
        ch = w.getnchannels()
        a = array.array("h")
        a.frombytes(w.readframes(w.getnframes()))
    return [a[i] / 32768.0 for i in range(0, len(a), ch)]


def check_format(path):
    with open(path, "rb") as f:
        head = f.read(64)
    if path.endswith(".wav"):
        if head[:4] != b"RIFF" or head[8:12] != b"WAVE":
            raise Bad("named .wav but is not a RIFF/WAVE file")
        fmt = head.find(b"fmt ")
        if fmt < 0 or int.from_bytes(head[fmt + 8:fmt + 10], "little") != 1:
            raise Bad("WAV is not plain PCM")
    else:
        mpeg = len(head) > 2 and head[0] == 0xFF and (head[1] & 0xE0) == 0xE0
        if not (mpeg or head[:3] == b"ID3"):
            raise Bad("named .mp3 but is not MPEG audio")


def sox_info(path):
    """sox must read it: header (--i) and a full decode (stat)."""
    p = subprocess.run(["sox", "--i", path], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if p.returncode != 0:
        hint = " (is libsox-fmt-mp3 installed?)" if path.endswith(".mp3") else ""
        raise Bad("sox --i cannot read it%s: %s" % (hint, p.stderr.decode().strip()))
    info = {}
    for line in p.stdout.decode().splitlines():
        if ":" in line:
            k, v = line.split(":", 1)
            info[k.strip()] = v.strip()
    if info.get("Sample Rate") != str(SR):
        raise Bad("sample rate %s, expected %d" % (info.get("Sample Rate"), SR))
    enc = info.get("Sample Encoding", "")
    want = "MPEG audio" if path.endswith(".mp3") else "Signed Integer PCM"
    if want not in enc:
        raise Bad("sox sees '%s', expected %s" % (enc, want))
    p = subprocess.run(["sox", path, "-n", "stat"], stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE)
    if p.returncode != 0 or "RMS" not in p.stderr.decode():
        raise Bad("sox cannot decode it: " + p.stderr.decode().strip()[-200:])


# ------------------------------------------------------------ measures

def seam_problems(x):
    """Why the end of x would not run smoothly into its start, or None.

    The step across the seam (judged by how far x[0] is from where the
    last two samples were heading) must not be rougher than the music
    right around the seam; and the seam must not sit in a gap or a fade.
    (A note may well start on the loop point: louder after it is fine.)"""
    m = max(4, int(SR * SEAM_MS / 1000.0))
    if len(x) < 4 * m:
        return "too short to loop"
    def rms(seg):
        return math.sqrt(sum(v * v for v in seg) / len(seg))

    rms_t, rms_h = rms(x[-m:]), rms(x[:m])
    if min(rms_t, rms_h) < 10 ** (-55 / 20):
        return "silence at the loop point (%.0f / %.0f dBFS)" % (
            20 * math.log10(max(rms_t, 1e-9)), 20 * math.log10(max(rms_h, 1e-9)))
    # a fade: the very end (or start) much quieter than just before (after)
    before = sorted(rms(x[-(k + 1) * m:-k * m]) for k in range(1, 10))
    after = sorted(rms(x[k * m:(k + 1) * m]) for k in range(1, 10))
    if rms_t < before[4] / 3.16 or rms_h < after[4] / 3.16:
        return "fades at the loop point (end %.0f dB, start %.0f dB under the music around)" % (
            20 * math.log10(before[4] / rms_t), 20 * math.log10(after[4] / rms_h))

    def curv(a, b, c):
        return abs(c - 2 * b + a)

    joined = x[-3 * m:] + x[:3 * m]
    around = sorted(curv(joined[i - 2], joined[i - 1], joined[i])
                    for i in range(2, len(joined)) if abs(i - 3 * m) > 2)
    typical = around[int(0.99 * (len(around) - 1))]
    seam = max(curv(x[-2], x[-1], x[0]), curv(x[-1], x[0], x[1]))
    if seam > 3.0 * typical + 1e-3:
        return "click at the loop point (step %.4f, music around it %.4f)" % (seam, typical)
    return None


def goertzel_power(x, freq):
    w = 2 * math.pi * freq / SR
    c = 2 * math.cos(w)
    s1 = s2 = 0.0
    for v in x:
        s1, s2 = v + c * s1 - s2, s1
    return s1 * s1 + s2 * s2 - c * s1 * s2


def check_dtmf(x, pair):
    """The two loudest keypad tones must be this key's row and column, and
    every other keypad tone far below them."""
    mid = x[len(x) // 4: 3 * len(x) // 4]
    power = {f: goertzel_power(mid, f) for f in ROWS + COLS}
    row = max(ROWS, key=power.get)
    col = max(COLS, key=power.get)
    if (row, col) != pair:
        raise Bad("sounds like %d+%d Hz, this key is %d+%d Hz" % (row, col, *pair))
    weakest = min(power[row], power[col])
    others = max(p for f, p in power.items() if f not in pair)
    if others > weakest / 100:  # 20 dB
        raise Bad("other keypad tones only %.0f dB under the key's pair"
                  % (10 * math.log10(weakest / others)))


def check_file(out_dir, rel, lo, hi, loop, recipe):
    path = os.path.join(out_dir, rel)
    if recipe is None:
        raise Bad("no recipe makes it")
    if not os.path.isfile(path) or os.path.getsize(path) == 0:
        raise Bad("missing or empty")
    check_format(path)
    sox_info(path)
    x = decode_mp3(path) if rel.endswith(".mp3") else decode_wav(path)
    secs = len(x) / SR
    if not lo <= secs <= hi:
        raise Bad("lasts %.3f s, expected %.2f-%.2f s" % (secs, lo, hi))
    level = loudness.integrated(x, SR, circular=bool(loop), speaker=True)
    full = loudness.integrated(x, SR, circular=bool(loop))
    if level < -40:
        raise Bad("silent (%.1f LUFS)" % level)
    target = recipe.target_lufs
    if not recipe.speech and full - level > SPEAKER_LOSS_LU:
        raise Bad("loses %.1f LU through a tablet's speaker (at most %.1f): its body is under 200 Hz"
                  % (full - level, SPEAKER_LOSS_LU))
    if abs(level - target) > LEVEL_TOLERANCE_LU:
        why = " (quieter on purpose: %s)" % recipe.quieter[1] if recipe.quieter else ""
        raise Bad("loudness %.1f LUFS, made to be %.1f LUFS%s" % (level, target, why))
    pk_db = 20 * math.log10(max(max(abs(v) for v in x), 1e-9))
    tp_db = 20 * math.log10(max(loudness.true_peak(x, circular=bool(loop)), 1e-9))
    if tp_db > PEAK_LIMIT_DB:
        raise Bad("true peak %.2f dBFS (sample peak %.2f): too close to clipping"
                  % (tp_db, pk_db))
    if rel in DTMF:
        check_dtmf(x, DTMF[rel])
    if loop:
        why = seam_problems(x)
        if why:
            raise Bad(why)
    else:
        if abs(x[0]) > END_REST or abs(x[-1]) > END_REST:
            raise Bad("starts or ends mid-wave (%.3f, %.3f): would click" % (x[0], x[-1]))
    return Level(secs, level, full, target, pk_db, tp_db, loop)


def tone(freq, dbfs, seconds, sr=SR):
    """A sine whose peak is at dbfs."""
    a = 10 ** (dbfs / 20.0)
    return [a * math.sin(2 * math.pi * freq * i / sr) for i in range(int(seconds * sr))]


# The standard's K-weighting coefficients at 48 kHz (b0, b1, b2, a1, a2).
K_WEIGHTING_48K = [(1.53512485958697, -2.69169618940638, 1.19839281085285,
                    -1.69065929318241, 0.73248077421585),
                   (1.0, -2.0, 1.0, -1.99004745483398, 0.99007225036621)]


def loudness_cases():
    """(name, measured, expected, tolerance) for the meter."""
    got = loudness.k_weighting(48000)
    worst = max(abs(a - b) for g, w in zip(got, K_WEIGHTING_48K) for a, b in zip(g, w))
    quarter = [v * 0.5 * (1 - math.cos(2 * math.pi * i / 4000))
               for i, v in enumerate(0.5 * math.sin(math.pi / 2 * i + math.pi / 4)
                                     for i in range(4000))]
    return [
        ("K-weighting at 48 kHz is the standard's", worst, 0.0, 1e-8),
        # one channel: a 0 dBFS sine reads -3.01, so -20 dBFS reads -23.01
        ("997 Hz sine at -20 dBFS, 44.1 kHz", loudness.integrated(tone(997, -20, 3)), -23.01, 0.1),
        ("997 Hz sine at -20 dBFS, 48 kHz",
         loudness.integrated(tone(997, -20, 3, 48000), 48000), -23.01, 0.1),
        ("997 Hz sine at -30 dBFS", loudness.integrated(tone(997, -30, 2)), -33.01, 0.1),
        # two tones of equal power add 3 dB
        ("997 + 1003 Hz, each -20 dBFS",
         loudness.integrated([a + b for a, b in zip(tone(997, -20, 3), tone(1003, -20, 3))]),
         -20.0, 0.1),
        # the quiet stretches are 13 LU down: the relative gate drops them
        # (ungated this reads -24.9)
        ("-33 / -20 / -33 dBFS: relative gate",
         loudness.integrated(tone(997, -33, 6) + tone(997, -20, 20) + tone(997, -33, 6)),
         -23.01, 0.1),
        # the absolute gate sits at -70 LUFS: a -68 LUFS hum counts, -72 doesn't
        ("-65 dBFS sine: over the absolute gate", loudness.integrated(tone(997, -65, 1)),
         -68.01, 0.1),
        ("-69 dBFS sine: under the absolute gate", loudness.integrated(tone(997, -69, 1)),
         loudness.SILENT, 0.0),
        ("silence", loudness.integrated([0.0] * SR), loudness.SILENT, 0.0),
        # shorter than one block: measured as one block of its own length
        ("150 ms beep at -20 dBFS", loudness.integrated(tone(997, -20, 0.15)), -23.01, 0.1),
        # a quarter-rate sine sampled 45 degrees off its crests: the
        # samples sit 3 dB under the wave's true peak
        ("true peak between samples (dB)", 20 * math.log10(loudness.true_peak(quarter)),
         20 * math.log10(0.5), 0.1),
    ]


def self_test():
    """The meter must read the standard's figures, and the seam check must
    pass a true loop and catch the usual faults."""
    failed = passed = 0
    for name, got, want, tol in loudness_cases():
        if abs(got - want) > tol:
            failed += 1
            print("self-test FAILED: %s: %.4f, expected %.4f" % (name, got, want))
        else:
            passed += 1
    n = 44100
    good = [0.3 * math.sin(2 * math.pi * 100 * i / n) + 0.1 * math.sin(2 * math.pi * 1234 * i / n)
            for i in range(n)]
    cases = [
        ("periodic tone", good, True),
        ("cut mid-cycle", good[:n - 137], False),
        ("faded out at the end", [v * min(1.0, (n - i) / 2000.0) for i, v in enumerate(good)], False),
        ("gap of silence before the end", good[:n - 800] + [0.0] * 800, False),
        ("DC step at the seam", [v + (0.05 if i > 10 else 0.0) for i, v in enumerate(good)], False),
    ]
    for name, x, should_pass in cases:
        ok = seam_problems(x) is None
        if ok != should_pass:
            failed += 1
            print("self-test FAILED: %s: seam check %s" % (name, "passed" if ok else "failed"))
        else:
            passed += 1
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


def decode_any(path):
    """Samples as sox decodes them (FLAC, Ogg Vorbis, WAV), mono floats."""
    p = subprocess.run(["sox", path, "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1",
                        "-r", str(SR), "-"], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if p.returncode != 0:
        raise Bad("sox cannot decode %s: %s" % (path, p.stderr.decode().strip()[-200:]))
    a = array.array("f")
    a.frombytes(p.stdout)
    return list(a)


def check_browser_form(out_dir, rel, recipe, desktop, desktop_lufs):
    """The form the browser build packs in the sound's place: exactly the
    desktop's length, its level, no click at the ends, and a loop exactly one
    period with a wrap as smooth as the music around it (a WAV's form the
    very same samples)."""
    form = build.browser_form(rel)
    path = os.path.join(out_dir, form)
    if not os.path.isfile(path):
        raise Bad("%s is missing (the browser plays it instead)" % form)
    x = decode_any(path)
    want = recipe.loop or len(desktop)
    if len(x) != want:
        raise Bad("%s is %d samples, the sound %d" % (form, len(x), want))
    if rel.endswith(".wav") and any(abs(a - b) > 0.5 / 32768 for a, b in zip(x, desktop)):
        raise Bad("%s is not the WAV's samples" % form)
    loop = bool(recipe.loop)
    level = loudness.integrated(x, SR, circular=loop)
    if abs(level - desktop_lufs) > 0.5:
        raise Bad("%s is at %.1f LUFS, the sound at %.1f" % (form, level, desktop_lufs))
    if 20 * math.log10(max(loudness.true_peak(x, circular=loop), 1e-9)) > PEAK_LIMIT_DB:
        raise Bad("%s: true peak too close to clipping" % form)
    why = seam_problems(x) if loop else (
        "starts or ends mid-wave" if abs(x[0]) > END_REST or abs(x[-1]) > END_REST else None)
    if why:
        raise Bad("%s: %s" % (form, why))
    return form, os.path.getsize(path)


def check_entry(args):
    """Worker: one file's verdict, (rel, Level or None, lines to print)."""
    out_dir, rel, lo, hi, loop = args
    recipes = {r.path: r for r in load_all()}
    try:
        m = check_file(out_dir, rel, lo, hi, loop, recipes.get(rel))
        lines = ["ok    %-38s %6.3f s  %6.1f LUFS on a speaker (%+.1f), %6.1f full range  "
                 "peak %5.1f  true peak %5.1f dBFS%s"
                 % (rel, m.secs, m.lufs, m.lufs - m.target, m.full, m.peak, m.true_peak,
                    "  loop ok" if loop else "")]
        path = os.path.join(out_dir, rel)
        form, size = check_browser_form(out_dir, rel, recipes[rel],
                                        decode_mp3(path) if rel.endswith(".mp3") else decode_wav(path), m.full)
        lines.append("ok    %-38s browser form: its length and level%s" % (form, ", loop ok" if loop else ""))
        return rel, m, size, lines
    except Bad as e:
        return rel, None, 0, ["FAIL  %-38s %s" % (rel, e)]


def median(v):
    v = sorted(v)
    return 0.5 * (v[(len(v) - 1) // 2] + v[len(v) // 2])


def spread_report(levels, recipes):
    """The effects' spread and the voices' distance from them, as a tablet
    plays them: (lines, failures)."""
    fx = {rel: m.lufs for rel, m in levels
          if recipes[rel].level == "fx" and not recipes[rel].quieter and not recipes[rel].speech}
    voices = {rel: m.lufs for rel, m in levels if recipes[rel].speech}
    lines, bad = [], 0
    if not fx:
        return lines, bad
    lo, hi = min(fx, key=fx.get), max(fx, key=fx.get)
    spread = fx[hi] - fx[lo]
    ok = spread <= FX_SPREAD_LU
    bad += not ok
    lines.append("%s  effects on a speaker: %.1f to %.1f LUFS, a spread of %.1f LU (at most %.0f; "
                 "quietest %s, loudest %s)" % ("ok   " if ok else "FAIL ", fx[lo], fx[hi], spread,
                                                FX_SPREAD_LU, lo, hi))
    mid = median(fx.values())
    if voices:
        far = max(voices, key=lambda r: abs(voices[r] - mid))
        ok = abs(voices[far] - mid) <= VOICE_FROM_FX_LU
        bad += not ok
        lines.append("%s  voices on a speaker: %.1f to %.1f LUFS, the farthest %+.1f LU from the "
                     "effects' median %.1f (at most %.0f: %s)"
                     % ("ok   " if ok else "FAIL ", min(voices.values()), max(voices.values()),
                        voices[far] - mid, mid, VOICE_FROM_FX_LU, far))
    return lines, bad


def main(argv):
    if argv[:1] == ["--self-test"]:
        return self_test()
    table = "--table" in argv
    argv = [a for a in argv if a != "--table"]
    if len(argv) != 1:
        print("usage: check_sounds.py OUT [--table] | --self-test", file=sys.stderr)
        return 2
    out_dir = argv[0]
    try:
        subprocess.run(["sox", "--version"], stdout=subprocess.DEVNULL, check=True)
    except (OSError, subprocess.CalledProcessError):
        print("sounds: error: sox not found; install: apt-get install sox libsox-fmt-mp3",
              file=sys.stderr)
        return 2
    recipes = {r.path: r for r in load_all()}
    passed = failed = 0
    levels = []
    # the longest first, so the tune doesn't finish last on its own
    work = sorted(((out_dir, rel, lo, hi, loop) for rel, lo, hi, loop in EXPECTED),
                  key=lambda w: -w[3])
    order = {rel: i for i, (rel, _, _, _) in enumerate(EXPECTED)}
    with ProcessPoolExecutor(os.cpu_count() or 2) as pool:
        results = sorted(pool.map(check_entry, work), key=lambda r: order[r[0]])
    browser_bytes = 0
    for rel, m, size, lines in results:
        browser_bytes += size
        for line in lines:
            print(line)
        if m is None:
            failed += 1
        else:
            passed += 1
            levels.append((rel, m))
    lines, bad = spread_report(levels, recipes)
    for line in lines:
        print(line)
    passed += len(lines) - bad
    failed += bad
    print("the browser's forms: %.2f MB" % (browser_bytes / 1e6))
    if table:
        print("\n| file | on a speaker | full range | made to | sample peak | true peak |")
        print("| --- | --- | --- | --- | --- | --- |")
        for rel, m in levels:
            q = recipes[rel].quieter
            print("| %s | %.1f | %.1f | %.1f%s | %.1f | %.1f |" % (
                rel, m.lufs, m.full, m.target, " (%g LU under: %s)" % q if q else "", m.peak,
                m.true_peak))
    print("%d passed, %d failed" % (passed, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
