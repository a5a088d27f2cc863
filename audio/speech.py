"""Speech in and out: the offline voices Debian has, and a word-recognition
check that hears a line back with pocketsphinx.

    say(engine, voice, text)  -> mono float samples at dsp.SR
    hear(samples)             -> the words pocketsphinx makes of them
    hear(samples, choices)    -> which of the choices it takes them for
    words(text)               -> the words a line should be heard as
    share_heard(want, got)    -> the share of wanted words heard, in order
"""

import os
import re
import shutil
import subprocess
import tempfile

from dsp import SR, n_of
from tools import ToolError, run, read_raw_f32

# engine -> (program, Debian package)
ENGINES = {
    "espeak-ng": ("espeak-ng", "espeak-ng"),
    "festival": ("text2wave", "festival"),
    "flite": ("flite", "flite"),
    "hts": ("hts_engine", "htsengine"),
}
RECOGNISER = ("pocketsphinx_continuous", "pocketsphinx")
MODEL_DIR = "/usr/share/pocketsphinx/model/en-us"   # pocketsphinx-en-us
# flite voices' own mean pitch (Hz), which a pitch shift starts from
FLITE_F0 = {"slt": 160.0, "rms": 110.0, "awb": 110.0, "kal": 100.0, "kal16": 100.0}
# festival voice name -> Debian package
FESTIVAL_VOICES = {"cmu_us_slt_arctic_hts": "festvox-us-slt-hts", "kal_diphone": "festvox-kallpc16k"}
# The HTS voice's model, which hts_engine (not festival's own copy of it,
# which takes no settings but the pace) renders from festival's labels.
HTS_MODELS = {"cmu_us_slt_arctic_hts":
              "/usr/share/festival/voices/us/cmu_us_slt_arctic_hts/hts/cmu_us_slt_arctic_hts.htsvoice"}
# How an HTS voice is made to sound (hts_engine's settings):
#   alpha     - the all-pass constant of its spectrum: above the voice's own
#               0.45 the formants sit a little lower, a fuller voice
#   sharpen   - the post-filter: formants a little sharper
#   range     - how far the pitch moves (the weight of its global variance:
#               1 is the voice's own, about 3 semitones; 2.5 about 4.5)
HTS_STYLE = {"alpha": 0.45, "sharpen": 0.0, "range": 1.0}

ONES = ["zero", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten",
        "eleven", "twelve", "thirteen", "fourteen", "fifteen", "sixteen", "seventeen",
        "eighteen", "nineteen"]
TENS = ["", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"]
SCALES = ["", "thousand", "million", "billion", "trillion", "quadrillion", "quintillion"]


def number_words(n):
    """Words for a whole number >= 0: 250 -> two hundred and fifty, said
    as the game says it (game/sound/voice.cpp)."""
    if n == 0:
        return ["zero"]
    groups = []
    while n:
        groups.append(n % 1000)
        n //= 1000
    out = []
    for i in range(len(groups) - 1, -1, -1):
        g = groups[i]
        if not g:
            continue
        h, r = divmod(g, 100)
        if h:
            out += [ONES[h], "hundred"]
        if r and (h or (i == 0 and len(groups) > 1)):
            out.append("and")
        if r >= 20:
            out.append(TENS[r // 10])
            if r % 10:
                out.append(ONES[r % 10])
        elif r:
            out.append(ONES[r])
        if SCALES[i]:
            out.append(SCALES[i])
    return out


def words(text):
    """The words of a line as a listener hears them: lower case, no
    punctuation, digits spelled out, "PIN" and "ATM" as said."""
    out = []
    for w in re.findall(r"[A-Za-z']+|\d+", text):
        if w.isdigit():
            out += number_words(int(w))
        elif w == "ATM":
            out += ["a", "t", "m"]
        else:
            out.append(w.lower())
    return out


def missing_tools(engines=("espeak-ng",), recogniser=False):
    need = [ENGINES[e] for e in engines] + ([RECOGNISER] if recogniser else [])
    need += [ENGINES["festival"]] if "hts" in engines else []
    out = [(t, pkg) for t, pkg in need if shutil.which(t) is None]
    if recogniser and not os.path.isdir(MODEL_DIR):
        out.append((MODEL_DIR, "pocketsphinx-en-us"))
    return out


def _to_floats(wav, effects=()):
    out = run(["sox", "-D", wav, "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-"]
              + ["rate", "-v", str(SR)] + list(effects), "converting " + wav)
    return read_raw_f32(out)


def hts_labels(voice, text, tmp):
    """festival's reading of a line (words, sounds, stress, phrasing) as the
    full-context labels an HTS voice is rendered from."""
    scm, lab = os.path.join(tmp, "labels.scm"), os.path.join(tmp, "say.lab")
    quoted = text.replace("\\", "\\\\").replace('"', '\\"')
    with open(scm, "w") as f:
        f.write("(voice_%s)\n(Parameter.set 'Synth_Method 'None)\n"
                "(set! utt1 (utt.synth (Utterance Text \"%s\")))\n"
                "(set! out (fopen \"%s\" \"w\"))\n"
                "(mapcar (lambda (s) (format out \"%%s\" (hts_feats_output_string s)))"
                " (utt.relation.items utt1 'Segment))\n(fclose out)\n" % (voice, quoted, lab))
    run(["festival", "-b", scm], "festival's labels for '%s'" % text)
    if not os.path.exists(lab):
        raise ToolError("festival made no labels for '%s' (is festvox-us-slt-hts installed?)" % text)
    with open(lab) as f:
        lines = [l for l in f.read().split("\n") if l.strip()]
    if len(lines) < 3:
        raise ToolError("festival read nothing in '%s'" % text)
    with open(lab, "w") as f:
        f.write("\n".join(lines) + "\n")
    return lab


def say(engine, voice, text, rate=1.0, pitch=None, **style):
    """One line in one voice. rate < 1 is slower. pitch: espeak-ng's 0-99;
    for flite and the HTS voices, semitones up (or down) from the voice's
    own. style: an HTS voice's HTS_STYLE settings."""
    with tempfile.TemporaryDirectory(prefix="pw-say-") as tmp:
        wav = os.path.join(tmp, "say.wav")
        if engine == "hts":
            st = dict(HTS_STYLE, **style)
            lab = hts_labels(voice, text, tmp)
            run(["hts_engine", "-m", HTS_MODELS[voice], "-r", "%.3f" % rate, "-fm", "%.2f" % (pitch or 0.0),
                 "-a", "%.3f" % st["alpha"], "-b", "%.3f" % st["sharpen"], "-jf", "%.3f" % st["range"],
                 "-ow", wav, lab], "hts_engine '%s'" % text)
        elif engine == "espeak-ng":
            cmd = ["espeak-ng", "-v", voice, "-s", str(int(round(160 * rate))), "-w", wav]
            if pitch is not None:
                cmd += ["-p", str(pitch)]
            run(cmd + [text], "espeak-ng '%s'" % text)
        elif engine == "festival":
            txt = os.path.join(tmp, "say.txt")
            with open(txt, "w") as f:
                f.write(text + "\n")
            # Duration_Stretch > 1 is slower; an HTS voice takes its own
            # speed (-r) and pitch shift (-fm, semitones)
            cmd = ["text2wave", "-eval", "(voice_%s)" % voice,
                   "-eval", "(Parameter.set 'Duration_Stretch %.3f)" % (1.0 / rate)]
            if voice.endswith("_hts"):
                cmd += ["-eval", "(set! hts_engine_params (append hts_engine_params "
                        "(list '(\"-r\" %.3f) '(\"-fm\" %.2f))))" % (rate, pitch or 0.0)]
            run(cmd + ["-o", wav, txt], "festival '%s'" % text)
        elif engine == "flite":
            cmd = ["flite", "-voice", voice, "--setf", "duration_stretch=%.3f" % (1.0 / rate)]
            if pitch:
                mean = FLITE_F0.get(voice, 110.0) * 2 ** (pitch / 12.0)
                cmd += ["--setf", "int_f0_target_mean=%.1f" % mean]
            run(cmd + ["-t", text, "-o", wav], "flite '%s'" % text)
        else:
            raise ToolError("no speech engine called %s" % engine)
        x = _to_floats(wav)
    if not any(abs(v) > 1e-4 for v in x):
        raise ToolError("%s said nothing for '%s' with voice %s" % (engine, text, voice))
    return x


def trim(x, keep_s, floor=0.01):
    """Cut the engine's silence off both ends, keeping keep_s of it."""
    hot = [i for i, v in enumerate(x) if abs(v) > floor]
    if not hot:
        return x
    keep = n_of(keep_s)
    return x[max(0, hot[0] - keep):min(len(x), hot[-1] + keep)]


# Words the recogniser's dictionary lacks, as they are said.
EXTRA_WORDS = {
    "breadsticks": "B R EH D S T IH K S",
    "crisps": "K R IH S P S",
    "gumballs": "G AH M B AO L Z",
    "macarons": "M AE K ER AA N Z",
}


def _grammar(tmp, choices):
    """A grammar of exactly these lines and a dictionary that has all their
    words: pocketsphinx can then only hear one of them."""
    lines = sorted({" ".join(words(c)) for c in choices})
    gram = os.path.join(tmp, "choices.gram")
    with open(gram, "w") as f:
        f.write("#JSGF V1.0;\ngrammar choices;\npublic <line> = %s;\n" % " | ".join("( %s )" % l for l in lines))
    dic = os.path.join(tmp, "words.dict")
    needed = {w for l in lines for w in l.split()}
    with open(os.path.join(MODEL_DIR, "cmudict-en-us.dict"), encoding="utf-8") as f, \
            open(dic, "w", encoding="utf-8") as out:
        for entry in f:
            if entry.split(" ", 1)[0].split("(")[0] in needed:
                out.write(entry)
        for w in sorted(needed & EXTRA_WORDS.keys()):
            out.write("%s %s\n" % (w, EXTRA_WORDS[w]))
    return ["-jsgf", gram, "-dict", dic]


def hear(x, choices=None, sr=SR):
    """What pocketsphinx (US English model) makes of the samples: a list of
    lower-case words. With its general language model by default; given
    choices (texts), it picks the one it takes the samples for, as a listener
    who knows what might be said."""
    import array
    with tempfile.TemporaryDirectory(prefix="pw-hear-") as tmp:
        limit = _grammar(tmp, choices) if choices else []
        raw = os.path.join(tmp, "in.f32")
        wav = os.path.join(tmp, "in.wav")
        with open(raw, "wb") as f:
            f.write(array.array("f", x).tobytes())
        # a little room before and after: the recogniser needs some silence
        # -D: no dither, so the check hears the same samples every run
        run(["sox", "-D", "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-r", str(sr), raw,
             "-r", "16000", "-b", "16", "-c", "1", wav, "pad", "0.3", "0.3"], "resampling for the check")
        p = subprocess.run([RECOGNISER[0], "-infile", wav, "-logfn", os.devnull] + limit,
                           stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    if p.returncode != 0:
        raise ToolError("pocketsphinx failed (exit %d)" % p.returncode)
    text = p.stdout.decode("utf-8", "replace")
    # it writes an ATM as one word; words() spells it as it is said
    return [s for w in re.findall(r"[a-z']+", text.lower()) if not w.startswith("<")
            for s in (["a", "t", "m"] if w == "atm" else [w])]


def share_heard(want, got):
    """Share of the wanted words heard, in order (longest common
    subsequence over the wanted words): 1.0 is every word."""
    if not want:
        return 1.0
    prev = [0] * (len(got) + 1)
    for w in want:
        cur = [0]
        for j, g in enumerate(got):
            cur.append(prev[j] + 1 if w == g else max(prev[j + 1], cur[j]))
        prev = cur
    return prev[-1] / len(want)


def pitch_track(x, sr=SR, lo_hz=70.0, hi_hz=500.0, hop_s=0.01, win_s=0.03):
    """The voice's pitch (Hz) every hop_s where it is voiced: the strongest
    peak of each frame's normalised autocorrelation, taken on a 4 kHz copy
    under 1 kHz (the voice's lower harmonics). An octave too low is caught
    by preferring the shortest lag nearly as strong as the best."""
    import array
    fs = 4000
    data = array.array("f", x).tobytes()
    fmt = ["-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1"]
    p = subprocess.run(["sox", "-D"] + fmt + ["-r", str(sr), "-"] + fmt + ["-"]
                       + ["lowpass", "1000", "rate", str(fs)],
                       input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if p.returncode != 0:
        raise ToolError("pitch track: sox failed: %s" % p.stderr.decode().strip())
    y = read_raw_f32(p.stdout)
    win, hop = int(win_s * fs), int(hop_s * fs)
    lag_lo, lag_hi = int(fs / hi_hz), int(fs / lo_hz) + 1
    loud = max((abs(v) for v in y), default=0.0)
    out = []
    for start in range(0, len(y) - win - lag_hi, hop):
        a = y[start:start + win]
        e0 = sum(v * v for v in a)
        if e0 < win * (0.03 * loud) ** 2:
            continue                     # too quiet to be a vowel
        r = []
        for lag in range(lag_lo, lag_hi + 1):
            b = y[start + lag:start + lag + win]
            eb = sum(v * v for v in b)
            r.append(sum(u * v for u, v in zip(a, b)) / ((e0 * eb) ** 0.5 or 1.0))
        best = max(r)
        if best < 0.75:
            continue                     # unvoiced or unsteady
        k = next(i for i in range(len(r)) if r[i] >= 0.9 * best
                 and (i == 0 or r[i] >= r[i - 1]) and (i == len(r) - 1 or r[i] >= r[i + 1]))
        if 0 < k < len(r) - 1:           # between samples, by a parabola
            den = r[k - 1] - 2 * r[k] + r[k + 1]
            k += 0.5 * (r[k - 1] - r[k + 1]) / den if den else 0.0
        out.append(fs / (lag_lo + k))
    return out


def pitch_range(x, sr=SR):
    """How far a voice's pitch moves, in semitones: from the 10th to the 90th
    percentile of its voiced frames (None if under 10 are voiced)."""
    import math
    f = sorted(pitch_track(x, sr))
    if len(f) < 10:
        return None
    return 12 * math.log2(f[int(0.9 * (len(f) - 1))] / f[int(0.1 * (len(f) - 1))])
