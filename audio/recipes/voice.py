"""The spoken words: what the game says to a child who cannot read yet.

Each phrase is one file, assets/sound/voice/<slug>.mp3, the slug being its
words in lower case joined by "_" ("Game Over!" -> game_over.mp3). The game
(game/sound/voice.cpp) speaks a text by finding, from left to right, the
longest run of its words that has a file, and says a number in digits from
the number words below, so "You earned 250 coins!" is you_earned, two,
hundred, and, fifty, coins.
"""

import math
import os
import re

import speech
from dsp import SR, filt, limiter
from speech import trim
from . import register

# The narrator is SLT, a calm American woman, in festival's HTS voice: festival
# reads the line, hts_engine renders it from her model at 32 kHz (sounding up
# to 16 kHz), with a little more rise and fall than she has (about 4.5
# semitones where she moves 3), formants a touch lower and sharper (a fuller,
# clearer voice, which the recogniser hears far better: compare_voices.py).
NARRATOR = ("hts", "cmu_us_slt_arctic_hts")
STYLE = {"alpha": 0.50, "sharpen": 0.1, "range": 2.5}
# Her pace for small listeners: a long line (LONG_SYLLABLES or more: an
# alert's message) at LONG_PACE syllables a second; a short one, a prize's
# name and the number words at her own (4.3-5.3 a second for a short line:
# slower, most are heard worse).
LONG_PACE = 3.5
LONG_SYLLABLES = 8
# Lines heard better said a little otherwise (compare_voices.py --search
# hears each line the game says with each of a few paces and ranges):
# text -> {"pace": syllables a second, "range", "alpha": as STYLE, "voice":
# another (engine, voice) of hers, "as": the words she reads for it}
SAID_AS = {
    "Not enough money to withdraw!  Try a smaller amount!": {"pace": 3.5, "range": 2.0},
    "You broke into your piggy bank and get": {"pace": 3.2, "range": 2.5},
    "Current Balance:": {"pace": 4.0, "range": 2.0},
    "coins!": {"alpha": 0.52},
    # her "eighty" flaps its t ("edgy", "sketchy"); read as two syllables it is said clearly
    "eighty": {"as": "eight-tee"},
    # prize names told from the others only so (heard against the names)
    "Apples": {"voice": ("flite", "slt")},
    "Pears": {"alpha": 0.52},
}

# Texts as the game shows them. A text with a number is recorded in the
# pieces around the number.
PHRASES = [
    # alerts
    "Insufficient Funds",
    "Not enough money to withdraw!  Try a smaller amount!",
    "Not enough cash to deposit!  Withdraw more money from the ATM!",
    "Success!",
    "Your PIN is updated!",
    "Game Over!",
    "You earned",
    "coins!",
    "You broke into your piggy bank and get",
    "dollars!",
    "So Much Money!",
    "There is no room for any more money!",
    "Oops!",
    "The bank could not keep this money. Ask a grown-up for help!",
    # the vending machines' title
    "Select a Machine",
    "Insert Coin!",
    "Make a Selection!",
    "Take your Snack!",
    # the ATM's prompts
    "Welcome to Play Bank!",
    "Insert your card",
    "Enter your PIN",
    "How much?",
    "Take your cash!",
    "Thank you!",
    "Current Balance:",
    "dollars",
    # the card application, the PIN change and the card-payment machine
    "Get a Card!",
    "Tap your card and write your name!",
    "Choose a new PIN",
    # the bank hub's balances, read out when tapped
    "You have",
    "dollars in the bank",
    "dollars in cash",
    # a prize shown when no photo of it fits in the gallery
    "The gallery is full!",
    "Ask a grown-up to make room.",
    # the calm screen of the play-time reminder
    "Time for a break!",
    "Let's rest for a little while.",
]


def prize_names():
    """The prizes' names, read from the game's own tables (game/config.cpp),
    so a prize renamed or added there is recorded at the next build."""
    here = os.path.dirname(os.path.abspath(__file__))
    with open(os.path.join(here, "..", "..", "game", "config.cpp"), encoding="utf-8") as f:
        src = f.read()
    names = []
    for table in re.finditer(r'numbered\(\s*"[^"]*",\s*\{([^}]*)\}', src):
        names += re.findall(r'"([^"]*)"', table.group(1))
    if not names:
        raise RuntimeError("no prize names found in game/config.cpp")
    return names


# A prize is said by its name as it is shown large ("Teddy Bear").
PRIZES = prize_names()

# Every word a number can need, up to the largest balance a save can hold.
NUMBER_WORDS = (speech.ONES + [t for t in speech.TENS if t]
                + ["hundred", "and"] + [s for s in speech.SCALES if s])

# Lines as the game says them (an alert is its title, then its message),
# for the recognition check: every phrase and every number word is in one.
LINES = [
    ["Insufficient Funds", "Not enough money to withdraw!  Try a smaller amount!"],
    ["Insufficient Funds", "Not enough cash to deposit!  Withdraw more money from the ATM!"],
    ["Success!", "Your PIN is updated!"],
    ["Game Over!", "You earned 0 coins!"],
    ["Game Over!", "You earned 25 coins!"],
    ["Game Over!", "You earned 15 coins!"],
    ["Success", "You broke into your piggy bank and get 250 dollars!"],
    ["Success", "You broke into your piggy bank and get 417 dollars!"],
    ["So Much Money!", "There is no room for any more money!"],
    ["Oops!", "The bank could not keep this money. Ask a grown-up for help!"],
    ["Select a Machine"],
    ["Insert Coin!"],
    ["Make a Selection!"],
    ["Take your Snack!"],
    ["Welcome to Play Bank!"],
    ["Insert your card"],
    ["Enter your PIN"],
    ["How much?"],
    ["Take your cash!"],
    ["Thank you!"],
    ["Current Balance: 6811 dollars"],
    ["Current Balance: 80 dollars"],
    ["Get a Card!"],
    ["Tap your card and write your name!"],
    ["Choose a new PIN"],
    ["You have 2000 dollars in the bank"],
    ["You have 13 dollars in cash"],
    ["You have 1000000 dollars in cash"],
    ["You have 1014 dollars in cash"],
    ["You have 50319 dollars in the bank"],
    ["You have 600 dollars in cash"],
    ["You have 816 dollars in cash"],
    ["You have 90018 dollars in the bank"],
    ["You have 60010 dollars in cash"],
    ["You have 12345678901 dollars in the bank"],
    ["You have 1000000000000 dollars in the bank"],
    ["You have 4000000000000000 dollars in the bank"],
    ["You have 9223372036854775807 dollars in the bank"],
    ["The gallery is full!", "Ask a grown-up to make room."],
    ["Time for a break!", "Let's rest for a little while."],
]

# A prize name is one or two words on its own, which the general language
# model mishears as likelier words ("Popcorn" as "bob barn"); the child sees
# the prize as it is said, so the check asks which of the prize names it is.
PRIZE_LINES = [[name] for name in PRIZES]

# How much silence a clip keeps at each end: words of a number follow each
# other closely; a phrase keeps a short breath.
EDGE_S = {"number": 0.015, "phrase": 0.06}


def slug(text):
    return "_".join(w.lower() for w in re.findall(r"[A-Za-z']+", text)).replace("'", "")


def plan(text, have):
    """The clips that say `text`, as the game finds them (voice.cpp): the
    longest run of words with a file, numbers from the number words.
    Returns (clips, words with no clip)."""
    toks = re.findall(r"[A-Za-z']+|\d[\d,]*", text)
    clips, unsaid = [], []
    i = 0
    while i < len(toks):
        t = toks[i]
        if t[0].isdigit():
            for w in speech.number_words(int(t.replace(",", ""))):
                (clips if w in have else unsaid).append(w)
            i += 1
            continue
        for n in range(min(16, len(toks) - i), 0, -1):
            run = toks[i:i + n]
            name = slug(" ".join(run))
            if not any(r[0].isdigit() for r in run) and name in have:
                clips.append(name)
                i += n
                break
        else:
            unsaid.append(t.lower())
            i += 1
    return clips, unsaid


def syllables(text):
    """About how many syllables: groups of vowels, a final silent e not one."""
    n = 0
    for w in speech.words(text):
        groups = re.findall(r"[aeiouy]+", w)
        k = len(groups) - (1 if w.endswith("e") and not w.endswith("le") and len(groups) > 1 else 0)
        n += max(1, k)
    return n


def presence(x):
    """A voice made for a small speaker: less below 150 Hz, where it only
    booms, a lift at 2-4 kHz, where the consonants are, and its loudest
    syllables (a hissed "s", a stressed vowel) brought nearer the rest, as a
    broadcaster's voice is, so every word is heard at one level."""
    for q in (0.5412, 1.3066):            # 4th-order Butterworth
        x = filt(x, "highpass", 150.0, q)
    x = compress(filt(x, "peak", 3000.0, 0.9, 4.0))
    # a plosive's first crack ("Bunny") shaved, so the build's own limiter
    # never has to take much off the line
    return limiter(x, max(abs(v) for v in x) * 10 ** (-3 / 20), release_s=0.02)


def compress(x, under_db=14.0, ratio=3.0, attack_s=0.001, release_s=0.08):
    """Above under_db below its peak, a level rises only 1/ratio as fast."""
    top = max((abs(v) for v in x), default=0.0)
    if top <= 0:
        return x
    thr = top * 10 ** (-under_db / 20)
    up, down = 1 - math.exp(-1 / (attack_s * SR)), 1 - math.exp(-1 / (release_s * SR))
    env, out = 0.0, []
    for v in x:
        a = abs(v)
        env += (a - env) * (up if a > env else down)
        g = (env / thr) ** (1 / ratio - 1) if env > thr else 1.0
        out.append(v * g)
    return out


def pace_of(text, kind):
    """The syllables a second a line is said at, None for her own pace."""
    if kind != "phrase":
        return None
    own = SAID_AS.get(text, {}).get("pace")
    return own or (LONG_PACE if syllables(text) >= LONG_SYLLABLES else None)


def clip(text, kind, said_as=None):
    """One voice file: the line said, its silence trimmed, with presence.
    said_as overrides SAID_AS (compare_voices.py tries several)."""
    how = dict(SAID_AS.get(text, {}) if said_as is None else said_as)
    style = dict(STYLE, **{k: how[k] for k in STYLE if k in how})
    pace = how.get("pace") or pace_of(text, kind)
    engine, name = how.get("voice", NARRATOR)

    words = how.get("as", text)

    def said(rate):
        return trim(speech.say(engine, name, words, rate, 0.0, **(style if engine == "hts" else {})),
                    EDGE_S[kind])
    x = said(1.0)
    if pace:
        n = syllables(text)
        own = n / (len(x) / SR - 2 * EDGE_S[kind])
        if own > pace:
            x = said(round(pace / own, 3))
    return presence(x)


def voice_files():
    """(path, text, kind) of every voice file."""
    out = [("assets/sound/voice/%s.mp3" % slug(p), p, "phrase") for p in PHRASES + PRIZES]
    out += [("assets/sound/voice/%s.mp3" % w, w, "number") for w in NUMBER_WORDS]
    # One file a slug: "dollars!" and "dollars" are the same recording.
    seen = set()
    return [f for f in out if not (f[0] in seen or seen.add(f[0]))]


for _path, _text, _kind in voice_files():
    register(_path, clip, _text, _kind, speech=True)
