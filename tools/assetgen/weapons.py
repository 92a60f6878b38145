"""The player's weapons as held in view, and the muzzle flash.

A weapon's origin is where the right hand grips it; the barrel points along +Z, +Y is up. Sizes are
the real ones, so the weapon camera shows them at arm's length (about (0.25, -0.25, 0.45) from the
eye). Submeshes: 0 metal, 1 grip and furniture (polymer or wood), 2 the gloved hand and sleeve.
`muzzle` is the point, in the weapon's space, where the flash and the shot start.
"""

import math

from .geometry import euler
from .mesh import Mesh

GUNMETAL = (0.32, 0.33, 0.36, 1)
DARK = (0.16, 0.16, 0.17, 1)
WOOD = (0.75, 0.5, 0.3, 1)
POLY = (0.22, 0.22, 0.22, 1)
GLOVE = (0.22, 0.2, 0.18, 1)
SLEEVE = (0.3, 0.34, 0.26, 1)


class Weapon:
    def __init__(self, mesh, muzzle, purpose):
        self.mesh = mesh
        self.muzzle = muzzle
        self.purpose = purpose


def _hand(m, at=(0, -0.02, 0), grip_tilt=15, sleeve=True):
    """A gloved right hand round a grip at `at`, the sleeve going back and down towards the camera."""
    m.use(2)
    x, y, z = at
    m.box((x + 0.01, y - 0.02, z - 0.005), (0.05, 0.1, 0.095), GLOVE, rotation=euler(x=grip_tilt))
    m.tube((x - 0.02, y + 0.01, z + 0.03), (x - 0.028, y - 0.045, z + 0.05), 0.012, 0.01, GLOVE, 6)
    if sleeve:
        m.tube((x + 0.01, y - 0.06, z - 0.03), (x + 0.04, y - 0.18, z - 0.32), 0.04, 0.05, GLOVE, 10)
        m.tube((x + 0.04, y - 0.18, z - 0.3), (x + 0.07, y - 0.3, z - 0.6), 0.055, 0.06, SLEEVE, 10)


def _support_hand(m, at):
    m.use(2)
    x, y, z = at
    m.ellipsoid(at, (0.045, 0.04, 0.06), GLOVE, 8, 5)
    m.tube((x - 0.02, y - 0.03, z - 0.02), (x - 0.12, y - 0.2, z - 0.3), 0.04, 0.05, GLOVE, 10)
    m.tube((x - 0.11, y - 0.19, z - 0.28), (x - 0.2, y - 0.32, z - 0.55), 0.055, 0.06, SLEEVE, 10)


def glock():
    m = Mesh()
    m.box((0, 0.055, 0.07), (0.028, 0.03, 0.19), GUNMETAL)  # slide
    m.tube((0, 0.055, 0.16), (0, 0.055, 0.168), 0.006, 0.006, DARK, 8)
    m.box((0, 0.075, 0.155), (0.004, 0.006, 0.006), DARK)
    m.box((0, 0.074, -0.015), (0.018, 0.006, 0.006), DARK)
    m.use(1)
    m.box((0, 0.032, 0.07), (0.026, 0.02, 0.17), POLY)
    m.box((0, -0.02, 0.0), (0.026, 0.11, 0.045), POLY, rotation=euler(x=15))
    m.box((0, 0.012, 0.04), (0.008, 0.02, 0.04), POLY)
    _hand(m)
    return Weapon(m, (0, 0.055, 0.17), "pistol (Glock): slide, frame and grip")


def _rifle(receiver_len, barrel_len, stock, mag, handguard, furniture, scope=False, carry=False):
    m = Mesh()
    m.box((0, 0.045, 0.05), (0.05, 0.06, receiver_len), GUNMETAL)
    front = 0.05 + receiver_len / 2
    m.tube((0, 0.055, front), (0, 0.055, front + barrel_len), 0.009, 0.009, DARK, 8)
    m.tube((0, 0.055, front + barrel_len - 0.04), (0, 0.055, front + barrel_len), 0.013, 0.013, DARK, 8)
    m.box((0, 0.09, front + barrel_len - 0.06), (0.006, 0.035, 0.01), DARK)  # front sight
    if carry:
        m.box((0, 0.095, 0.02), (0.018, 0.03, 0.14), GUNMETAL)
    if scope:
        m.tube((0, 0.11, -0.04), (0, 0.11, 0.16), 0.018, 0.018, DARK, 10)
    m.use(1)
    m.box((0, 0.05, front + handguard / 2), (0.055, 0.055, handguard), furniture)
    m.box((0, -0.03, -0.01), (0.03, 0.1, 0.045), furniture, rotation=euler(x=18))
    if stock:
        m.box((0, 0.03, -0.05 - stock / 2), (0.04, 0.08, stock), furniture, rotation=euler(x=-4))
        m.box((0, 0.02, -0.05 - stock), (0.045, 0.12, 0.02), POLY)
    m.use(0)
    mx, my, mz, tilt = mag
    m.box((0, -0.02 - my / 2 + 0.02, mz), (0.025, my, mx), DARK, rotation=euler(x=tilt))
    _hand(m)
    _support_hand(m, (0, 0.02, front + handguard * 0.5))
    return m, (0, 0.055, front + barrel_len)


def mp5():
    m, muzzle = _rifle(0.24, 0.1, 0.2, (0.035, 0.17, 0.12, 12), 0.14, POLY)
    return Weapon(m, muzzle, "submachine gun (MP5)")


def m4():
    m, muzzle = _rifle(0.26, 0.3, 0.26, (0.03, 0.2, 0.1, 8), 0.2, POLY, carry=True)
    return Weapon(m, muzzle, "assault rifle (M4) with carry handle")


def ak47():
    m, muzzle = _rifle(0.28, 0.3, 0.3, (0.032, 0.22, 0.12, 25), 0.18, WOOD)
    return Weapon(m, muzzle, "assault rifle (AK-47) with wooden furniture and a curved magazine")


def shotgun():
    m = Mesh()
    m.box((0, 0.045, 0.05), (0.05, 0.06, 0.22), GUNMETAL)
    m.tube((0, 0.06, 0.16), (0, 0.06, 0.72), 0.012, 0.012, DARK, 10)
    m.tube((0, 0.03, 0.16), (0, 0.03, 0.62), 0.011, 0.011, DARK, 10)
    m.use(1)
    m.box((0, 0.03, 0.4), (0.05, 0.045, 0.16), WOOD)  # pump
    m.box((0, -0.03, -0.01), (0.03, 0.1, 0.045), WOOD, rotation=euler(x=18))
    m.box((0, 0.02, -0.2), (0.042, 0.085, 0.32), WOOD, rotation=euler(x=-5))
    _hand(m)
    _support_hand(m, (0, 0.01, 0.4))
    return Weapon(m, (0, 0.06, 0.72), "pump shotgun with wooden stock and pump")


def knife():
    m = Mesh()
    blade = Mesh()
    blade.box((0, 0.0, 0.11), (0.004, 0.03, 0.16), (0.8, 0.82, 0.85, 1))
    blade.positions = [(p[0], p[1] - (0.012 * ((p[2] - 0.03) / 0.16) ** 2 if p[1] > 0 else 0), p[2])
                       for p in blade.positions]
    m.append(blade)
    m.box((0, 0.0, 0.028), (0.03, 0.04, 0.008), GUNMETAL)
    m.use(1)
    m.box((0, 0.0, -0.03), (0.022, 0.03, 0.11), POLY)
    _hand(m, at=(0, 0.0, -0.03), grip_tilt=0)
    return Weapon(m, (0, 0.0, 0.19), "combat knife, blade along +Z")


SKIN = (1.0, 1.0, 1.0, 1)
WRAP = (0.92, 0.9, 0.84, 1)


def _fist(m, side):
    """A bare fist in a boxer's guard, knuckles forward (+Z), the back of the hand up, wrapped round
    the wrist, the forearm and a rolled-up sleeve going back towards the camera.
    `side` is +1 for the right hand, -1 for the left (whose thumb is on the other side)."""
    first = len(m.positions)
    m.use(0)
    # The back of the hand and the palm, rounded at the heel.
    m.box((0, -0.004, -0.035), (0.078, 0.03, 0.066), SKIN)
    m.ellipsoid((0, 0.006, -0.036), (0.043, 0.018, 0.042), SKIN, 12, 7)
    m.ellipsoid((0, -0.006, -0.064), (0.038, 0.02, 0.024), SKIN, 10, 6)
    # Four curled fingers, index on the thumb's side; each folds down in three bones.
    for i, reach in enumerate((1.0, 1.06, 0.98, 0.86)):
        x = side * (-0.03 + i * 0.02)
        shade = 0.96 + 0.02 * (i % 2)
        tone = (shade, shade * 0.97, shade * 0.95, 1)
        m.box((x, 0.008, 0.012 * reach), (0.0185, 0.026, 0.03 * reach), tone)
        m.ellipsoid((x, 0.016, 0.026 * reach), (0.0105, 0.01, 0.011), tone, 8, 5)  # the knuckle
        m.box((x, -0.016, 0.026 * reach), (0.0175, 0.026, 0.022), tone)
        m.box((x, -0.028, 0.008 * reach), (0.016, 0.014, 0.022), tone)
    # The thumb, across the front of the index and middle fingers.
    m.tube((side * -0.046, -0.008, -0.04), (side * -0.04, -0.024, 0.006), 0.013, 0.012, SKIN, 8)
    m.tube((side * -0.04, -0.024, 0.006), (side * -0.008, -0.03, 0.034), 0.012, 0.0105, SKIN, 8)
    # The wrist and the forearm, skin up to the rolled sleeve.
    m.tube((0, -0.004, -0.07), (0, -0.012, -0.12), 0.029, 0.03, SKIN, 10)
    m.tube((0, -0.012, -0.11), (side * 0.05, -0.15, -0.35), 0.031, 0.041, SKIN, 10)
    m.use(1)
    m.tube((0, -0.006, -0.08), (0, -0.01, -0.106), 0.0325, 0.0335, WRAP, 10)  # round the wrist
    m.use(2)
    m.tube((side * 0.046, -0.142, -0.33), (side * 0.052, -0.158, -0.365), 0.05, 0.052, SLEEVE, 10)
    m.tube((side * 0.05, -0.15, -0.35), (side * 0.09, -0.28, -0.62), 0.046, 0.058, SLEEVE, 10)
    # The guard: knuckles a little up and in, the hand rolled part way to thumb up, so that the eye
    # sees the back of the hand, the row of knuckles and the curled fingers from behind and the side.
    m.transform(euler(x=-8, y=side * -14, z=side * -30), (side * 0.12, 0, 0), first_vertex=first)


def fists():
    m = Mesh()
    for side in (-1, 1):
        _fist(m, side)
    return Weapon(m, (0, 0, 0.06), "both fists raised, bare and wrapped; the origin is between them")


def _grenade_body(m):
    m.ellipsoid((0, 0, 0), (0.032, 0.042, 0.032), (0.3, 0.38, 0.25, 1), 12, 8)
    m.tube((0, 0.035, 0), (0, 0.055, 0), 0.012, 0.012, GUNMETAL, 8)
    m.box((0.012, 0.04, 0), (0.006, 0.05, 0.014), GUNMETAL, rotation=euler(z=-20))
    m.tube((-0.018, 0.056, 0), (-0.018, 0.056, 0.0), 0.01, 0.01, (0.8, 0.75, 0.3, 1), 6)


def grenade():
    m = Mesh()
    _grenade_body(m)
    _hand(m, at=(0, -0.03, 0), grip_tilt=0)
    return Weapon(m, (0, 0, 0), "hand grenade held ready")


def grenade_thrown():
    m = Mesh()
    _grenade_body(m)
    return Weapon(m, (0, 0, 0), "the thrown grenade's body, without the hand (templates/grenade.json)")


def bow():
    m = Mesh()
    m.use(1)
    points = []
    for i in range(9):
        t = -1 + i / 4
        points.append((0, t * 0.6, 0.08 * (1 - t * t) + 0.02))
    for a, b in zip(points, points[1:]):
        m.tube(a, b, 0.014, 0.014, WOOD, 6)
    m.box((0, 0, 0.09), (0.03, 0.12, 0.03), (0.3, 0.2, 0.15, 1))
    m.use(0)
    m.tube(points[0], (0, 0, -0.25), 0.002, 0.002, (0.9, 0.9, 0.85, 1), 3, caps=False)
    m.tube((0, 0, -0.25), points[-1], 0.002, 0.002, (0.9, 0.9, 0.85, 1), 3, caps=False)
    m.tube((0, 0, -0.25), (0, 0, 0.45), 0.004, 0.004, (0.6, 0.5, 0.35, 1), 5)
    m.tube((0, 0, 0.45), (0, 0, 0.5), 0.01, 0.0, GUNMETAL, 5)
    _hand(m, at=(0, -0.03, 0.09), grip_tilt=0)
    return Weapon(m, (0, 0, 0.5), "bow held upright with an arrow nocked and drawn")


def arrow():
    m = Mesh()
    m.tube((0, 0, -0.35), (0, 0, 0.35), 0.004, 0.004, (0.6, 0.5, 0.35, 1), 5)
    m.tube((0, 0, 0.35), (0, 0, 0.4), 0.01, 0.0, GUNMETAL, 5)
    for angle in (0, 120, 240):
        m.flat([(0, 0, -0.34), (0.018 * math.cos(math.radians(angle)), 0.018 * math.sin(math.radians(angle)),
                                -0.33), (0.018 * math.cos(math.radians(angle)),
                                         0.018 * math.sin(math.radians(angle)), -0.25), (0, 0, -0.25)],
               (0.8, 0.2, 0.15, 1), two_sided=True)
    return Weapon(m, (0, 0, 0.4), "arrow, 0.8 m, tip at +Z (flying or stuck in a target)")


def muzzle_flash():
    """Three crossed quads along +Z and one facing the eye, for the muzzle flash texture."""
    m = Mesh()
    for angle in (0, 60, 120):
        c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
        corners = [(-0.06 * c, -0.06 * s, 0), (0.06 * c, 0.06 * s, 0), (0.06 * c, 0.06 * s, 0.22),
                   (-0.06 * c, -0.06 * s, 0.22)]
        normal = (-s, c, 0)
        for n in (normal, (-normal[0], -normal[1], 0)):
            ids = [m.vertex(p, n, uv, (1, 1, 1, 1)) for p, uv in zip(corners, ((0, 0), (1, 0), (1, 1), (0, 1)))]
            m.triangle(ids[0], ids[1], ids[2])
            m.triangle(ids[0], ids[2], ids[3])
    corners = [(-0.07, -0.07, 0.01), (0.07, -0.07, 0.01), (0.07, 0.07, 0.01), (-0.07, 0.07, 0.01)]
    ids = [m.vertex(p, (0, 0, -1), uv, (1, 1, 1, 1)) for p, uv in zip(corners, ((0, 0), (1, 0), (1, 1), (0, 1)))]
    m.triangle(ids[0], ids[1], ids[2])
    m.triangle(ids[0], ids[2], ids[3])
    return Weapon(m, (0, 0, 0), "muzzle flash: place at a weapon's muzzle point, show for a frame or two")


WEAPONS = {
    "fists": fists,
    "knife": knife,
    "grenade": grenade,
    "grenade_thrown": grenade_thrown,
    "glock": glock,
    "shotgun": shotgun,
    "mp5": mp5,
    "m4": m4,
    "ak47": ak47,
    "bow": bow,
    "arrow": arrow,
    "muzzle_flash": muzzle_flash,
}
