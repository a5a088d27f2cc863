"""The spoken words: what the game says to a child who cannot read yet.

Each phrase is one file, assets/sound/voice/<slug>.mp3, the slug being its
words in lower case joined by "_" ("Game Over!" -> game_over.mp3). The game
(game/sound/voice.cpp) speaks a text by finding, from left to right, the
longest run of its words that has a file, and says a number in digits from
the number words below, so "You earned 250 coins!" is you_earned, two,
hundred, and, fifty, coins.
"""

import os
import re

import speech
from dsp import n_of
from . import register

# The chosen voice (see the comparison in audio/README.md): flite's SLT, a
# calm woman, heard back best of all the offline voices; a touch slower than
# its own pace for small listeners.
ENGINE, VOICE, RATE = "flite", "slt", 0.9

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
    # the vending machines' title
    "Select a Machine",
    "Insert Coin!",
    "Make a Selection!",
    "Take your Snack!",
    # the ATM's prompts
    "Insert your card",
    "Enter your PIN",
    "How much?",
    "Take your cash!",
    "Thank you!",
    "Current Balance:",
    "dollars",
    # the bank hub's balances, read out when tapped
    "You have",
    "dollars in the bank",
    "dollars in cash",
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
    ["Select a Machine"],
    ["Insert Coin!"],
    ["Make a Selection!"],
    ["Take your Snack!"],
    ["Insert your card"],
    ["Enter your PIN"],
    ["How much?"],
    ["Take your cash!"],
    ["Thank you!"],
    ["Current Balance: 6811 dollars"],
    ["Current Balance: 80 dollars"],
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


def trim(x, keep_s, floor=0.01):
    """Cut the engine's silence off both ends, keeping keep_s of it."""
    hot = [i for i, v in enumerate(x) if abs(v) > floor]
    if not hot:
        return x
    keep = n_of(keep_s)
    return x[max(0, hot[0] - keep):min(len(x), hot[-1] + keep)]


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


def clip(text, kind):
    return trim(speech.say(ENGINE, VOICE, text, RATE), EDGE_S[kind])


def voice_files():
    """(path, text, kind) of every voice file."""
    out = [("assets/sound/voice/%s.mp3" % slug(p), p, "phrase") for p in PHRASES + PRIZES]
    out += [("assets/sound/voice/%s.mp3" % w, w, "number") for w in NUMBER_WORDS]
    # One file a slug: "dollars!" and "dollars" are the same recording.
    seen = set()
    return [f for f in out if not (f[0] in seen or seen.add(f[0]))]


for _path, _text, _kind in voice_files():
    register(_path, clip, _text, _kind)
