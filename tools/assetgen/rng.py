"""A small seeded generator and tileable noise, so output never depends on Python's own random."""

import math

MASK64 = (1 << 64) - 1


class Rng:
    """SplitMix64: tiny, fast enough, and identical on every machine."""

    def __init__(self, seed):
        self.state = seed & MASK64

    def next_u64(self):
        self.state = (self.state + 0x9E3779B97F4A7C15) & MASK64
        z = self.state
        z = ((z ^ (z >> 30)) * 0xBF58476D1CE4E5B9) & MASK64
        z = ((z ^ (z >> 27)) * 0x94D049BB133111EB) & MASK64
        return z ^ (z >> 31)

    def uniform(self, low=0.0, high=1.0):
        return low + (high - low) * (self.next_u64() >> 11) / float(1 << 53)

    def integer(self, low, high):
        """A whole number in [low, high)."""
        return low + self.next_u64() % (high - low)

    def choice(self, items):
        return items[self.integer(0, len(items))]


def seed_of(name):
    """A stable seed from an asset's name (FNV-1a), so adding an asset leaves the others unchanged."""
    h = 0xCBF29CE484222325
    for byte in name.encode():
        h = ((h ^ byte) * 0x100000001B3) & MASK64
    return h


class TileNoise:
    """Value noise on a lattice that wraps every `period` cells, so textures tile without seams."""

    def __init__(self, seed, period):
        rng = Rng(seed)
        self.period = period
        self.values = [rng.uniform() for _ in range(period * period)]

    def at(self, x, y):
        p = self.period
        xi, yi = math.floor(x), math.floor(y)
        fx, fy = x - xi, y - yi
        fx = fx * fx * (3 - 2 * fx)
        fy = fy * fy * (3 - 2 * fy)
        x0, y0 = xi % p, yi % p
        x1, y1 = (x0 + 1) % p, (y0 + 1) % p
        v = self.values
        top = v[y0 * p + x0] + (v[y0 * p + x1] - v[y0 * p + x0]) * fx
        bottom = v[y1 * p + x0] + (v[y1 * p + x1] - v[y1 * p + x0]) * fx
        return top + (bottom - top) * fy


class Fbm:
    """Several octaves of tileable noise; `at(u, v)` takes coordinates in 0..1 and returns about 0..1."""

    def __init__(self, seed, base_period=4, octaves=4):
        self.layers = [TileNoise(seed + i * 7919, base_period << i) for i in range(octaves)]

    def at(self, u, v):
        total, weight, amplitude = 0.0, 0.0, 1.0
        for layer in self.layers:
            total += layer.at(u * layer.period, v * layer.period) * amplitude
            weight += amplitude
            amplitude *= 0.5
        return total / weight
