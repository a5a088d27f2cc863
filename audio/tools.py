"""The outside programs the sounds need (sox, lame, oggenc, espeak-ng, flite,
festival and its HTS voice, hts_engine)."""

import array
import os
import shutil
import subprocess
import tempfile

from dsp import SR

# name -> Debian package that provides it
TOOLS = {"sox": "sox", "lame": "lame", "oggenc": "vorbis-tools", "espeak-ng": "espeak-ng", "flite": "flite",
         "text2wave": "festival", "hts_engine": "htsengine"}
# the narrator's voice (recipes/voice.py): a folder of festival's, not a program
HTS_VOICE = ("/usr/share/festival/voices/us/cmu_us_slt_arctic_hts", "festvox-us-slt-hts")


class ToolError(RuntimeError):
    pass


def missing_tools():
    out = [(t, pkg) for t, pkg in TOOLS.items() if shutil.which(t) is None]
    return out + ([HTS_VOICE] if not os.path.isdir(HTS_VOICE[0]) else [])


def run(cmd, what):
    try:
        p = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    except FileNotFoundError:
        raise ToolError("%s: '%s' is not installed" % (what, cmd[0]))
    if p.returncode != 0:
        err = p.stderr.decode("utf-8", "replace").strip().splitlines()
        raise ToolError("%s: %s failed (exit %d): %s" % (
            what, cmd[0], p.returncode, err[-1] if err else "no message"))
    return p.stdout


def version_line(tool):
    """First line of a tool's version text, part of each recipe's stamp."""
    cmd = {"text2wave": ["festival", "--version"], "hts_engine": ["hts_engine"]}.get(tool, [tool, "--version"])
    try:
        out = subprocess.run(cmd, stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT).stdout
    except FileNotFoundError:
        return tool + " missing"
    lines = out.decode("utf-8", "replace").strip().splitlines()
    # hts_engine has no --version: its usage names it on the second line
    lines = [l for l in lines if l.startswith("Version")] if tool == "hts_engine" else lines
    return lines[0] if lines else tool


def read_raw_f32(data):
    a = array.array("f")
    a.frombytes(data)
    return list(a)


def speak(text, voice, pitch=50, speed=160, gap=0, amp=100, effects=()):
    """Have espeak-ng say `text` and return it at SR as floats, after the
    given sox effects (e.g. the telephone band)."""
    with tempfile.TemporaryDirectory(prefix="pw-voice-") as tmp:
        raw = os.path.join(tmp, "voice.wav")
        run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed),
             "-g", str(gap), "-a", str(amp), "-w", raw, text],
            "voice '%s'" % text)
        out = run(["sox", "-D", raw, "-t", "raw", "-e", "floating-point",
                   "-b", "32", "-c", "1", "-"] + ["rate", "-v", str(SR)]
                  + list(effects), "telephone filter for '%s'" % text)
    x = read_raw_f32(out)
    if not x:
        raise ToolError("espeak-ng said nothing for '%s' with voice %s" % (text, voice))
    return x


def sox_effects(x, effects, what):
    """Run samples through sox effects (float in, float out)."""
    data = array.array("f", x).tobytes()
    fmt = ["-t", "raw", "-e", "floating-point", "-b", "32", "-c", "1", "-r", str(SR)]
    try:
        p = subprocess.run(["sox", "-D"] + fmt + ["-"] + fmt + ["-"] + list(effects),
                           input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    except FileNotFoundError:
        raise ToolError("%s: 'sox' is not installed" % what)
    if p.returncode != 0:
        raise ToolError("%s: sox failed: %s" % (what, p.stderr.decode().strip()))
    return read_raw_f32(p.stdout)
