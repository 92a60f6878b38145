"""Small building blocks for synthesised sound: oscillators, noise, filters and envelopes over plain
lists of floats at the game's sample rate."""

import math

from .wav import RATE

TAU = 2 * math.pi


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def noise(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(seconds * RATE))]


def tone(freq, seconds, shape="sine", sweep_to=None, vibrato=(0.0, 0.0), phase=0.0):
    """An oscillator whose pitch may glide exponentially to `sweep_to`; vibrato is (rate Hz, depth)."""
    n = int(seconds * RATE)
    out = [0.0] * n
    rate, depth = vibrato
    for i in range(n):
        t = i / RATE
        f = freq * (sweep_to / freq) ** (i / n) if sweep_to else freq
        if depth:
            f *= 1 + depth * math.sin(TAU * rate * t)
        phase += f / RATE
        p = phase % 1.0
        if shape == "sine":
            out[i] = math.sin(TAU * p)
        elif shape == "saw":
            out[i] = 2 * p - 1
        elif shape == "square":
            out[i] = 1.0 if p < 0.5 else -1.0
        else:  # triangle
            out[i] = 4 * abs(p - 0.5) - 1
    return out


def lowpass(x, cutoff):
    """One-pole low-pass; `cutoff` in Hz, or a function of the sample index."""
    out = [0.0] * len(x)
    y = 0.0
    fixed = None if callable(cutoff) else 1 - math.exp(-TAU * cutoff / RATE)
    for i, v in enumerate(x):
        a = fixed if fixed is not None else 1 - math.exp(-TAU * cutoff(i) / RATE)
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff):
    low = lowpass(x, cutoff)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, center, q=2.0):
    """A state-variable band-pass: resonant around `center` Hz (a number or a function of the index)."""
    out = [0.0] * len(x)
    low = band = 0.0
    damp = 1.0 / q
    for i, v in enumerate(x):
        c = center(i) if callable(center) else center
        f = 2 * math.sin(math.pi * min(c, RATE / 6) / RATE)
        high = v - low - damp * band
        band += f * high
        low += f * band
        out[i] = band
    return out


def envelope(x, attack, decay, sustain_level=0.0, release=None):
    """Attack to 1, exponential decay towards `sustain_level`; with `release`, fades out over the
    last `release` seconds."""
    n = len(x)
    a = max(1, int(attack * RATE))
    k = 1.0 / max(1e-4, decay * RATE)
    r = int(release * RATE) if release else 0
    out = [0.0] * n
    for i in range(n):
        if i < a:
            g = i / a
        else:
            g = sustain_level + (1 - sustain_level) * math.exp(-(i - a) * k)
        if r and i > n - r:
            g *= (n - i) / r
        out[i] = x[i] * g
    return out


def mix(*layers):
    """Sums (samples, gain, start seconds) layers into one buffer as long as the longest."""
    length = max(int(start * RATE) + len(s) for s, _, start in layers)
    out = [0.0] * length
    for samples, gain, start in layers:
        offset = int(start * RATE)
        for i, v in enumerate(samples):
            out[offset + i] += v * gain
    return out


def normalize(x, peak=0.9):
    top = max((abs(v) for v in x), default=0.0)
    return x if top == 0 else [v * peak / top for v in x]


def fade(x, seconds_in, seconds_out):
    n = len(x)
    a, b = int(seconds_in * RATE), int(seconds_out * RATE)
    out = list(x)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(b, n)):
        out[n - 1 - i] *= i / b
    return out


def loop_seamless(x, overlap):
    """Cross-fades the last `overlap` seconds into the start, so the sound loops without a click."""
    m = int(overlap * RATE)
    body = x[:len(x) - m]
    tail = x[len(x) - m:]
    for i in range(m):
        t = i / m
        body[i] = body[i] * t + tail[i] * (1 - t)
    return body


def soft_clip(x, drive=1.0):
    return [math.tanh(v * drive) for v in x]


def note(name):
    """The frequency of a note such as 'A3' or 'C#4'."""
    names = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((names[pitch] + 12 * (octave - 4)) / 12)
