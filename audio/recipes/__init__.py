"""Every sound of the game, one recipe each.

A recipe is a function that returns mono float samples at dsp.SR. The
@sound decorator files it under its output path with how it is finished:
  loop  - the file is one period of a loop: no fades, and the length given
          here in samples is exact (whole MP3 frames for .mp3 loops)
  level - "fx" for effects and voices, "music" for the quieter tune
"""

SOUNDS = []


class Sound:
    def __init__(self, path, func, args, loop, level, cost):
        self.path = path
        self.func = func
        self.args = args
        self.loop = loop
        self.level = level
        self.cost = cost

    @property
    def module(self):
        return self.func.__module__


def sound(path, *args, loop=None, level="fx", cost=1):
    """Register func(*args) as the recipe for `path` (relative to OUT)."""
    def wrap(func):
        SOUNDS.append(Sound(path, func, args, loop, level, cost))
        return func
    return wrap


def register(path, func, *args, loop=None, level="fx", cost=1):
    SOUNDS.append(Sound(path, func, args, loop, level, cost))


def load_all():
    # Imported for their @sound registrations.
    from . import phone, bank, claw, vending, music  # noqa: F401
    return SOUNDS
