"""Procedural textures: tileable, power-of-two pictures made from seeded noise.

Each maker returns (side, channels, pixel bytes). Colours are kept fairly neutral where materials tint
them (cloth, paint), and carry their own hue where the surface has one (brick, grass, skin).
"""

import math

from .rng import Fbm, Rng, seed_of


def _clamp(x):
    return 0 if x < 0 else 255 if x > 255 else int(x)


def _mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(len(a)))


def _image(name, side, shade, channels=3):
    """Calls shade(u, v, x, y) -> colour tuple (0..255) for every pixel."""
    out = bytearray(side * side * channels)
    k = 0
    for y in range(side):
        v = y / side
        for x in range(side):
            c = shade(x / side, v, x, y)
            for i in range(channels):
                out[k + i] = _clamp(c[i])
            k += channels
    return side, channels, bytes(out)


def asphalt(name):
    grain = Fbm(seed_of(name), 16, 3)
    patches = Fbm(seed_of(name) + 1, 3, 3)
    rng = Rng(seed_of(name) + 2)
    specks = [rng.uniform() for _ in range(256 * 256)]

    def shade(u, v, x, y):
        g = 58 + 40 * (grain.at(u, v) - 0.5) + 22 * (patches.at(u, v) - 0.5)
        s = specks[y * 256 + x]
        if s > 0.985:
            g += 45
        elif s < 0.02:
            g -= 20
        return (g, g, g * 1.04)
    return _image(name, 256, shade)


def brick(name):
    rows, per_row, mortar = 16, 4, 0.09
    rng = Rng(seed_of(name))
    tints = [(rng.uniform(0.75, 1.1), rng.uniform(0.8, 1.05)) for _ in range(rows * per_row)]
    grain = Fbm(seed_of(name) + 1, 16, 3)

    def shade(u, v, x, y):
        row = int(v * rows)
        shift = 0.5 if row % 2 else 0.0
        col_f = u * per_row + shift
        col = int(col_f) % per_row
        fu, fv = col_f - math.floor(col_f), v * rows - row
        n = grain.at(u, v)
        if fu < mortar / 2 or fu > 1 - mortar / 2 or fv < mortar or fv > 1 - mortar:
            m = 150 + 40 * (n - 0.5)
            return (m, m * 0.97, m * 0.92)
        t, d = tints[row * per_row + col]
        edge = min(fu, 1 - fu, fv, 1 - fv)
        ao = 0.85 + 0.15 * min(1.0, edge * 12)
        return (150 * t * ao + 40 * (n - 0.5), 68 * t * d * ao + 25 * (n - 0.5), 52 * d * ao + 20 * (n - 0.5))
    return _image(name, 256, shade)


def plaster(name):
    soft = Fbm(seed_of(name), 4, 4)
    fine = Fbm(seed_of(name) + 1, 32, 2)

    def shade(u, v, x, y):
        g = 205 + 30 * (soft.at(u, v) - 0.5) + 18 * (fine.at(u, v) - 0.5)
        return (g, g * 0.97, g * 0.91)
    return _image(name, 256, shade)


def concrete(name):
    soft = Fbm(seed_of(name), 4, 4)
    fine = Fbm(seed_of(name) + 1, 64, 2)

    def shade(u, v, x, y):
        g = 150 + 40 * (soft.at(u, v) - 0.5) + 30 * (fine.at(u, v) - 0.5)
        return (g, g, g * 0.98)
    return _image(name, 256, shade)


def wood(name):
    planks = 4
    rng = Rng(seed_of(name))
    tints = [rng.uniform(0.8, 1.15) for _ in range(planks)]
    offsets = [rng.uniform(0, 10) for _ in range(planks)]
    grain = Fbm(seed_of(name) + 1, 4, 4)

    def shade(u, v, x, y):
        p = int(u * planks)
        fu = u * planks - p
        if fu < 0.03 or fu > 0.97:
            return (55, 38, 24)
        warp = grain.at(u * 0.5, v)
        rings = 0.5 + 0.5 * math.sin((fu * 6 + warp * 8 + offsets[p]) * math.pi * 2)
        t = tints[p] * (0.85 + 0.2 * rings)
        return (150 * t, 104 * t, 64 * t)
    return _image(name, 256, shade)


def grass(name):
    base = Fbm(seed_of(name), 4, 4)
    blades = Fbm(seed_of(name) + 1, 64, 2)

    def shade(u, v, x, y):
        b = base.at(u, v)
        f = blades.at(u, v)
        dry = max(0.0, b - 0.55) * 2
        green = _mix((52, 92, 34), (110, 112, 52), dry)
        return _mix(green, (green[0] * 1.4, green[1] * 1.4, green[2] * 1.3), f)
    return _image(name, 256, shade)


def dirt(name):
    base = Fbm(seed_of(name), 4, 4)
    fine = Fbm(seed_of(name) + 1, 32, 3)
    rng = Rng(seed_of(name) + 2)
    pebbles = [(rng.uniform(), rng.uniform(), rng.uniform(0.005, 0.015)) for _ in range(60)]

    def shade(u, v, x, y):
        g = 0.8 + 0.4 * (base.at(u, v) - 0.5) + 0.3 * (fine.at(u, v) - 0.5)
        for pu, pv, r in pebbles:
            du, dv = min(abs(u - pu), 1 - abs(u - pu)), min(abs(v - pv), 1 - abs(v - pv))
            if du * du + dv * dv < r * r:
                return (140, 130, 115)
        return (120 * g, 90 * g, 62 * g)
    return _image(name, 256, shade)


def metal(name):
    brushed = Fbm(seed_of(name), 2, 2)
    streaks = Fbm(seed_of(name) + 1, 128, 1)
    rust = Fbm(seed_of(name) + 2, 4, 4)

    def shade(u, v, x, y):
        g = 165 + 20 * (brushed.at(u, v) - 0.5) + 18 * (streaks.at(u * 0.05, v) - 0.5)
        r = max(0.0, rust.at(u, v) - 0.62) * 3.5
        return _mix((g, g, g * 1.02), (125, 70, 40), min(1.0, r))
    return _image(name, 256, shade)


def corrugated(name):
    base = metal(name + "_base")[2]
    rust = Fbm(seed_of(name), 4, 3)

    def shade(u, v, x, y):
        i = (y * 256 + x) * 3
        ridge = 0.8 + 0.2 * math.sin(u * 16 * 2 * math.pi)
        streak = 1 - 0.25 * max(0.0, rust.at(u, v * 0.25) - 0.5)
        return (base[i] * ridge * streak, base[i + 1] * ridge * streak, base[i + 2] * ridge * streak)
    return _image(name, 256, shade)


def roof(name):
    rows, per_row = 8, 6
    rng = Rng(seed_of(name))
    tints = [rng.uniform(0.8, 1.1) for _ in range(rows * per_row)]
    grain = Fbm(seed_of(name) + 1, 16, 2)

    def shade(u, v, x, y):
        row = int(v * rows)
        col_f = u * per_row + (0.5 if row % 2 else 0)
        col = int(col_f) % per_row
        fv = v * rows - row
        fu = col_f - math.floor(col_f)
        t = tints[row * per_row + col] * (0.6 + 0.4 * fv) * (0.75 if fu < 0.04 else 1.0)
        n = grain.at(u, v) - 0.5
        return (120 * t + 20 * n, 58 * t + 10 * n, 44 * t + 10 * n)
    return _image(name, 256, shade)


def skin(name, tone=(128, 140, 108), dead=True):
    """Skin of `tone`; a dead one (the zombies') has dark veins and blood in its blotches."""
    blotch = Fbm(seed_of(name), 4, 4)
    pores = Fbm(seed_of(name) + 1, 64, 2)
    veins = Fbm(seed_of(name) + 2, 8, 3)

    def shade(u, v, x, y):
        b = blotch.at(u, v)
        c = _mix(tone, (tone[0] * 0.75, tone[1] * 0.7, tone[2] * 0.8), b)
        c = _mix(c, (c[0] * 1.15, c[1] * 1.1, c[2] * 1.1), pores.at(u, v))
        if not dead:
            return c
        vein = abs(veins.at(u, v) - 0.5)
        if vein < 0.015:
            c = _mix(c, (70, 50, 70), 0.5)
        if b > 0.68:
            c = _mix(c, (95, 30, 25), min(1.0, (b - 0.68) * 5))
        return c
    return _image(name, 256, shade)


def cloth(name):
    weave = Fbm(seed_of(name), 32, 2)
    dirt_noise = Fbm(seed_of(name) + 1, 4, 4)

    def shade(u, v, x, y):
        thread = 0.9 + 0.1 * ((x + y) % 4 < 2) * (1 if (x // 2 + y // 2) % 2 else -1)
        g = 200 * thread + 25 * (weave.at(u, v) - 0.5)
        d = max(0.0, dirt_noise.at(u, v) - 0.55) * 2
        return _mix((g, g, g), (90, 70, 50), min(0.8, d))
    return _image(name, 256, shade)


def fur(name, tone):
    strands = Fbm(seed_of(name), 64, 2)
    base = Fbm(seed_of(name) + 1, 4, 3)

    def shade(u, v, x, y):
        s = strands.at(u * 0.25, v)
        b = base.at(u, v)
        t = 0.75 + 0.35 * s + 0.2 * (b - 0.5)
        return (tone[0] * t, tone[1] * t, tone[2] * t)
    return _image(name, 256, shade)


def bark(name):
    cracks = Fbm(seed_of(name), 8, 3)

    def shade(u, v, x, y):
        c = cracks.at(u, v * 0.3)
        t = 0.5 if abs(c - 0.5) < 0.04 else 0.9 + 0.3 * (c - 0.5)
        return (92 * t, 70 * t, 50 * t)
    return _image(name, 256, shade)


def leaves(name):
    clumps = Fbm(seed_of(name), 8, 4)

    def shade(u, v, x, y):
        c = clumps.at(u, v)
        t = 0.55 + 0.8 * (c - 0.3)
        return (48 * t, 88 * t, 36 * t)
    return _image(name, 256, shade)


def rock(name):
    mottle = Fbm(seed_of(name), 4, 5)

    def shade(u, v, x, y):
        m = mottle.at(u, v)
        g = 100 + 90 * (m - 0.5)
        return (g, g * 0.97, g * 0.92)
    return _image(name, 256, shade)


def glass(name):
    smear = Fbm(seed_of(name), 4, 3)

    def shade(u, v, x, y):
        streak = 0.15 if 0.2 < (u + v * 0.6) % 1.0 < 0.32 else 0.0
        g = smear.at(u, v)
        return (40 + 60 * streak + 20 * g, 55 + 70 * streak + 20 * g, 70 + 80 * streak + 25 * g)
    return _image(name, 256, shade)


def blood(name):
    rng = Rng(seed_of(name))
    drops = [(rng.uniform(0.2, 0.8), rng.uniform(0.2, 0.8), rng.uniform(0.03, 0.12)) for _ in range(14)]
    edge = Fbm(seed_of(name) + 1, 8, 3)

    def shade(u, v, x, y):
        field = sum(r * r / ((u - cu) ** 2 + (v - cv) ** 2 + 1e-4) for cu, cv, r in drops)
        field *= 0.7 + 0.6 * edge.at(u, v)
        a = max(0.0, min(1.0, (field - 1.0) * 2))
        dark = max(0.0, min(1.0, field / 8))
        return (150 - 70 * dark, 10, 12, 255 * a)
    return _image(name, 256, shade, channels=4)


def muzzle_flash(name):
    rng = Rng(seed_of(name))
    spikes = [rng.uniform(0.6, 1.0) for _ in range(7)]

    def shade(u, v, x, y):
        dx, dy = u - 0.5, v - 0.5
        r = math.sqrt(dx * dx + dy * dy) * 2
        angle = (math.atan2(dy, dx) / (2 * math.pi) + 0.5) * 7
        i = int(angle) % 7
        f = angle - math.floor(angle)
        reach = spikes[i] * (1 - abs(f - 0.5) * 1.4)
        a = max(0.0, 1 - r / max(0.2, reach)) + max(0.0, 1 - r * 3)
        a = min(1.0, a)
        heat = min(1.0, max(0.0, 1 - r * 1.5))
        return (255, 170 + 85 * heat, 60 + 190 * heat, 255 * a)
    return _image(name, 128, shade, channels=4)


def smoke(name):
    puff = Fbm(seed_of(name), 4, 4)

    def shade(u, v, x, y):
        dx, dy = u - 0.5, v - 0.5
        r = math.sqrt(dx * dx + dy * dy) * 2
        a = max(0.0, 1 - r) * (0.4 + 0.8 * puff.at(u, v))
        return (200, 200, 200, 255 * min(1.0, a))
    return _image(name, 128, shade, channels=4)


TEXTURES = {
    "asphalt": asphalt,
    "brick": brick,
    "plaster": plaster,
    "concrete": concrete,
    "wood": wood,
    "grass": grass,
    "dirt": dirt,
    "metal": metal,
    "corrugated": corrugated,
    "roof": roof,
    "skin": skin,
    "skin_pale": lambda n: skin(n, (170, 160, 140)),
    "skin_human": lambda n: skin(n, (178, 146, 132), dead=False),
    "cloth": cloth,
    "fur_lion": lambda n: fur(n, (196, 150, 88)),
    "hide_horse": lambda n: fur(n, (120, 78, 48)),
    "hide_hound": lambda n: fur(n, (70, 62, 58)),
    "bark": bark,
    "leaves": leaves,
    "rock": rock,
    "glass": glass,
    "blood": blood,
    "muzzle_flash": muzzle_flash,
    "smoke": smoke,
}
