"""Pickups lying in the world, one per category the spawner knows. Each sits on the ground with its
origin at the centre of its base. Weapons on the ground use the weapon meshes without the hands
(meshes/pickups/weapon_<name>.json). Submesh 0 carries the main material, 1 the label or detail."""

from .geometry import euler
from .mesh import Mesh
from .weapons import WEAPONS


def ammo_box():
    m = Mesh()
    m.box((0, 0.09, 0), (0.3, 0.18, 0.16), (0.35, 0.42, 0.28, 1))
    m.box((0, 0.185, 0), (0.06, 0.02, 0.04), (0.2, 0.2, 0.2, 1))
    m.use(1)
    m.box((0, 0.1, 0.081), (0.16, 0.07, 0.004), (0.9, 0.8, 0.2, 1))
    for i in range(4):
        m.tube((-0.06 + i * 0.04, 0.18, 0.05), (-0.06 + i * 0.04, 0.23, 0.05), 0.008, 0.006, (0.85, 0.65, 0.25, 1), 6)
    return m, "ammunition box with cartridges on top"


def first_aid():
    m = Mesh()
    m.box((0, 0.1, 0), (0.32, 0.2, 0.12), (0.92, 0.92, 0.9, 1))
    m.box((0, 0.215, 0), (0.12, 0.03, 0.03), (0.3, 0.3, 0.3, 1))
    m.use(1)
    for size in ((0.12, 0.035), (0.035, 0.12)):
        m.box((0, 0.1, 0.061), (size[0], size[1], 0.004), (0.85, 0.1, 0.1, 1))
        m.box((0, 0.1, -0.061), (size[0], size[1], 0.004), (0.85, 0.1, 0.1, 1))
    return m, "first aid kit, white with red crosses"


def food():
    m = Mesh()
    m.tube((0, 0, 0), (0, 0.11, 0), 0.045, 0.045, (0.75, 0.75, 0.78, 1), 14)
    m.use(1)
    m.tube((0, 0.015, 0), (0, 0.095, 0), 0.0462, 0.0462, (0.8, 0.35, 0.15, 1), 14, caps=False)
    return m, "tin of food with an orange label"


def drink():
    m = Mesh()
    m.use(1)
    m.tube((0, 0, 0), (0, 0.17, 0), 0.035, 0.035, (0.3, 0.6, 0.9, 1), 12)
    m.tube((0, 0.17, 0), (0, 0.22, 0), 0.035, 0.013, (0.3, 0.6, 0.9, 1), 12, caps=False)
    m.use(0)
    m.tube((0, 0.22, 0), (0, 0.24, 0), 0.014, 0.014, (0.9, 0.9, 0.9, 1), 8)
    return m, "water bottle with a white cap"


def money():
    m = Mesh()
    for i in range(5):
        m.box((0.005 * (i % 2), 0.004 + i * 0.008, 0.003 * i), (0.16, 0.007, 0.07), (0.55, 0.75, 0.5, 1),
              rotation=euler(y=i * 4))
    m.use(1)
    m.box((0, 0.044, 0), (0.03, 0.008, 0.072), (0.85, 0.8, 0.6, 1))
    return m, "bundle of banknotes with a paper band"


def coin():
    m = Mesh()
    m.tube((0, 0, 0), (0, 0.004, 0), 0.015, 0.015, (0.95, 0.78, 0.25, 1), 14)
    return m, "a single coin"


def grenade_box():
    m = Mesh()
    m.box((0, 0.06, 0), (0.3, 0.12, 0.2), (0.3, 0.35, 0.22, 1))
    m.use(1)
    for x in (-0.08, 0.08):
        m.ellipsoid((x, 0.15, 0), (0.032, 0.042, 0.032), (0.3, 0.38, 0.25, 1), 10, 6)
    return m, "crate lid with two grenades on it"


def ground_weapon(name):
    """A weapon's view mesh without the hand, laid on its side on the ground."""
    m = WEAPONS[name]().mesh
    m.keep_submeshes(2)
    m.transform(euler(z=90), (0, 0.03, 0))
    return m, f"{name} lying on the ground"


PICKUPS = {
    "ammo": ammo_box,
    "first_aid": first_aid,
    "food": food,
    "drink": drink,
    "money": money,
    "coin": coin,
    "grenades": grenade_box,
}

GROUND_WEAPONS = ("knife", "glock", "shotgun", "mp5", "m4", "ak47", "bow")
