"""Reading and adjusting the LAME tag that makes an MP3 play gaplessly.

lame writes an "Info" frame first, holding how many priming samples it
put before the sound (encoder delay) and how many it padded after it.
Gapless decoders such as libmpg123 (used by SDL2_mixer) cut exactly those
away. For a loop we encode a little of the loop's own end before it and
of its start after it, so the encoder never sees the sound begin from or
end in silence, and then widen delay and padding by that much so the
decoder cuts the extra back off: the seam is encoded like any other spot.
"""

import struct

# MPEG-1 layer III side info size, by channel mode (mono: 17 bytes)
_SIDE_INFO = {True: 17, False: 32}


def _crc16(data):
    """CRC-16 (polynomial 0x8005, reflected, start 0) as lame uses."""
    crc = 0
    for b in data:
        crc ^= b
        for _ in range(8):
            crc = (crc >> 1) ^ 0xA001 if crc & 1 else crc >> 1
    return crc


def _find(buf):
    """Offsets of the pieces of the LAME tag in the first frame."""
    if len(buf) < 200 or buf[0] != 0xFF or (buf[1] & 0xE0) != 0xE0:
        raise ValueError("not an MP3 that starts with a frame")
    mono = (buf[3] >> 6) == 3
    pos = 4 + _SIDE_INFO[mono]
    if buf[pos:pos + 4] not in (b"Info", b"Xing"):
        raise ValueError("no Info/Xing frame (lame -t would drop it)")
    flags = struct.unpack(">I", buf[pos + 4:pos + 8])[0]
    p = pos + 8
    p += 4 if flags & 1 else 0
    p += 4 if flags & 2 else 0
    p += 100 if flags & 4 else 0
    p += 4 if flags & 8 else 0
    if buf[p:p + 4] != b"LAME":
        raise ValueError("Info frame has no LAME extension")
    return {"lame": p, "delay": p + 21, "crc": p + 34}


def read_gapless(buf):
    """(encoder delay, padding) in samples from a lame-made MP3."""
    o = _find(buf)
    d = buf[o["delay"]:o["delay"] + 3]
    return (d[0] << 4) | (d[1] >> 4), ((d[1] & 0x0F) << 8) | d[2]


def widen_gapless(buf, extra_start, extra_end):
    """Return the MP3 bytes with delay/padding grown by the given samples,
    and the tag's own CRC brought up to date."""
    o = _find(buf)
    crc_at = o["crc"]
    stored = struct.unpack(">H", buf[crc_at:crc_at + 2])[0]
    if _crc16(buf[:crc_at]) != stored:
        raise ValueError("LAME tag CRC doesn't match: unexpected tag layout")
    delay, pad = read_gapless(buf)
    delay += extra_start
    pad += extra_end
    if delay > 0xFFF or pad > 0xFFF:
        raise ValueError("delay/padding too large for the tag (%d, %d)" % (delay, pad))
    out = bytearray(buf)
    at = o["delay"]
    out[at] = delay >> 4
    out[at + 1] = ((delay & 0x0F) << 4) | (pad >> 8)
    out[at + 2] = pad & 0xFF
    out[crc_at:crc_at + 2] = struct.pack(">H", _crc16(bytes(out[:crc_at])))
    return bytes(out)
