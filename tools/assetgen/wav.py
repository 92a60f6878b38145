"""WAV writing: mono 16-bit PCM, the smallest form the game's decoder reads without loss of quality."""

import array
import struct

RATE = 22050


def encode(samples, rate=RATE):
    """`samples` are floats in about -1..1; they are clipped, then written little-endian."""
    pcm = array.array("h", (int(max(-1.0, min(1.0, s)) * 32767) for s in samples))
    if pcm.itemsize != 2:
        raise RuntimeError("16-bit samples expected")
    data = pcm.tobytes() if struct.pack("=h", 1) == struct.pack("<h", 1) else _swapped(pcm)
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 1, 1, rate,
                         rate * 2, 2, 16, b"data", len(data))
    return header + data


def _swapped(pcm):
    copy = array.array("h", pcm)
    copy.byteswap()
    return copy.tobytes()
