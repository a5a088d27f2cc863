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
}
RECOGNISER = ("pocketsphinx_continuous", "pocketsphinx")
MODEL_DIR = "/usr/share/pocketsphinx/model/en-us"   # pocketsphinx-en-us
# flite voices' own mean pitch (Hz), which a pitch shift starts from
FLITE_F0 = {"slt": 160.0, "rms": 110.0, "awb": 110.0, "kal": 100.0, "kal16": 100.0}
# festival voice name -> Debian package
FESTIVAL_VOICES = {"cmu_us_slt_arctic_hts": "festvox-us-slt-hts", "kal_diphone": "festvox-kallpc16k"}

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
    out = [(t, pkg) for t, pkg in need if shutil.which(t) is None]
    if recogniser and not os.path.isdir(MODEL_DIR):
        out.append((MODEL_DIR, "pocketsphinx-en-us"))
    return out


def _to_floats(wav, effects=()):
    out = run(["sox", "-D", wav, "-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-"]
              + ["rate", "-v", str(SR)] + list(effects), "converting " + wav)
    return read_raw_f32(out)


def say(engine, voice, text, rate=1.0, pitch=None):
    """One line in one voice. rate < 1 is slower. pitch: espeak-ng's 0-99;
    for festival's HTS voices and flite, semitones up (or down) from the
    voice's own."""
    with tempfile.TemporaryDirectory(prefix="pw-say-") as tmp:
        wav = os.path.join(tmp, "say.wav")
        if engine == "espeak-ng":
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
    "hiya": "HH AY Y AH",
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
    return [w for w in re.findall(r"[a-z']+", text.lower()) if not w.startswith("<")]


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
