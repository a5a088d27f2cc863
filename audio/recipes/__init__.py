"""Every sound of the game, one recipe each.

A recipe is a function that returns mono float samples at dsp.SR.
register() files it under its output path with how it is finished:
  loop  - the file is one period of a loop: no fades, and the length given
          here in samples is exact (whole MP3 frames for .mp3 loops)
  level - "fx" for effects and voices, "music" for the quieter tune
  quieter - (LU, why): an effect meant to sit that far under the others,
          with the reason; the sound check holds it to that level instead
  speech - a voice, not an effect: the check holds the voices together
          near the effects rather than among them
"""

from loudness import MUSIC_UNDER_LU, TARGET_LUFS, VOICE_OVER_LU

SOUNDS = []


class Sound:
    def __init__(self, path, func, args, loop, level, cost, quieter, speech):
        if level not in ("fx", "music"):
            raise ValueError("%s: level must be 'fx' or 'music'" % path)
        if quieter is not None:
            lu, why = quieter
            if not lu > 0 or not isinstance(why, str) or not why.strip():
                raise ValueError("%s: quieter needs a positive LU and a reason" % path)
        self.path = path
        self.func = func
        self.args = args
        self.loop = loop
        self.level = level
        self.cost = cost
        self.quieter = quieter
        self.speech = speech

    @property
    def module(self):
        return self.func.__module__

    @property
    def target_lufs(self):
        """The integrated loudness this sound is made to."""
        t = TARGET_LUFS - (MUSIC_UNDER_LU if self.level == "music" else 0.0)
        t += VOICE_OVER_LU if self.speech else 0.0
        return t - (self.quieter[0] if self.quieter else 0.0)


def register(path, func, *args, loop=None, level="fx", cost=1, quieter=None, speech=False):
    """File func(*args) as the recipe for `path` (relative to OUT)."""
    SOUNDS.append(Sound(path, func, args, loop, level, cost, quieter, speech))


def load_all():
    # Imported for their register() calls.
    from . import phone, bank, claw, vending, photo, music, voice  # noqa: F401
    return SOUNDS
