"""The modular kit of the chapters' places: ground and road tiles, buildings and walls, fences, cars,
props, trees, rocks, the farm, the warehouse and the sky dome.

Each piece stands on the ground with its origin at the centre of its footprint (y = 0 at the floor),
faces +Z (doors and fronts), and lists one material per submesh. `collider` is the box, as (centre,
size), that the piece's template gives it; None for pieces that block nothing.
"""

import math

from .geometry import euler, normalize
from .mesh import Mesh
from .rng import Fbm, Rng, seed_of


class Piece:
    def __init__(self, mesh, materials, collider=None, purpose=""):
        self.mesh = mesh
        self.materials = materials
        self.collider = collider
        self.purpose = purpose


# Pieces drawn without light, so with no lightmap either (the sky dome).
UNLIT_PIECES = ("sky_dome",)


def _jitter(rng, color, amount=0.08):
    return tuple(max(0.0, min(1.0, c * (1 + rng.uniform(-amount, amount)))) for c in color[:3]) + (1.0,)


def _box_collider(mesh):
    lo, hi = mesh.bounds()
    return (tuple((lo[i] + hi[i]) / 2 for i in range(3)), tuple(hi[i] - lo[i] for i in range(3)))


# ---- ground and roads --------------------------------------------------------------------------

def _ground_tile(name, size=10.0, cells=5, tint=(1, 1, 1)):
    """A flat square split into cells whose corners vary in shade, so large fields don't look printed."""
    m = Mesh()
    noise = Fbm(seed_of(name), 4, 3)
    step = size / cells
    for j in range(cells):
        for i in range(cells):
            x0, z0 = -size / 2 + i * step, -size / 2 + j * step
            corners = [(x0, 0, z0), (x0, 0, z0 + step), (x0 + step, 0, z0 + step), (x0 + step, 0, z0)]
            uvs = [(c[0] / 4, c[2] / 4) for c in corners]
            ids = []
            for c, uv in zip(corners, uvs):
                shade = 0.85 + 0.3 * noise.at((c[0] / size) % 1.0, (c[2] / size) % 1.0)
                ids.append(m.vertex(c, (0, 1, 0), uv, (tint[0] * shade, tint[1] * shade, tint[2] * shade, 1)))
            m.triangle(ids[0], ids[1], ids[2])
            m.triangle(ids[0], ids[2], ids[3])
    return m


def ground(name, material):
    m = _ground_tile(name)
    return Piece(m, [material], ((0, -0.1, 0), (10, 0.2, 10)), "10 x 10 m ground tile")


def road_straight(name):
    """A 10 m road section along Z: 7 m of asphalt, dashed centre line, edge lines, kerbs and pavements."""
    m = _ground_tile(name, 10.0, 5)
    # Squeeze the asphalt to the carriageway: pavements cover the outer 1.5 m on each side.
    m.positions = [(p[0] * 0.7, p[1], p[2]) for p in m.positions]
    m.next_submesh()
    for z in range(-5, 5, 3):
        m.box((0, 0.005, z + 0.75), (0.15, 0.01, 1.5), (0.95, 0.92, 0.8, 1), tile=1.0, skip=("-y",))
    for x in (-3.3, 3.3):
        m.box((x, 0.005, 0), (0.12, 0.01, 10), (0.95, 0.95, 0.95, 1), tile=1.0, skip=("-y",))
    m.next_submesh()
    for side in (-1, 1):
        m.box((side * 4.25, 0.075, 0), (1.5, 0.15, 10), (0.85, 0.85, 0.82, 1), tile=1.0, skip=("-y",))
    return Piece(m, ["materials/asphalt.material", "materials/road_paint.material", "materials/concrete.material"],
                 ((0, -0.1, 0), (10, 0.2, 10)), "10 m straight road along Z with kerbs and pavements")


def road_crossing(name):
    m = _ground_tile(name, 10.0, 5)
    m.next_submesh()
    for i in range(6):
        x = -2.5 + i
        m.box((x, 0.005, 4.2), (0.5, 0.01, 1.4), (0.95, 0.95, 0.95, 1), skip=("-y",))
        m.box((x, 0.005, -4.2), (0.5, 0.01, 1.4), (0.95, 0.95, 0.95, 1), skip=("-y",))
    return Piece(m, ["materials/asphalt.material", "materials/road_paint.material"], ((0, -0.1, 0), (10, 0.2, 10)),
                 "10 x 10 m crossing with zebra stripes; roads join on all four sides")


def sidewalk(name):
    m = Mesh()
    m.box((0, 0.075, 0), (2, 0.15, 10), (0.85, 0.85, 0.82, 1), skip=("-y",))
    return Piece(m, ["materials/concrete.material"], _box_collider(m), "2 x 10 m pavement strip, 15 cm high")


# ---- walls and buildings -----------------------------------------------------------------------

def _wall(m, start_x, length, height, thickness, openings, color, z=0.0, axis="x", y0=0.0):
    """A wall from start_x along X (or Z) with rectangular holes [(x0, x1, y0, y1)] cut out, as boxes
    that fill everything around the holes."""
    def put(a0, a1, b0, b1):
        if a1 - a0 < 1e-4 or b1 - b0 < 1e-4:
            return
        along, mid = a1 - a0, (a0 + a1) / 2
        if axis == "x":
            m.box((start_x + mid, y0 + (b0 + b1) / 2, z), (along, b1 - b0, thickness), color)
        else:
            m.box((z, y0 + (b0 + b1) / 2, start_x + mid), (thickness, b1 - b0, along), color)

    # Holes above one another (windows of several floors) share a column; the wall between them is
    # filled column by column.
    columns = {}
    for x0, x1, h0, h1 in openings:
        columns.setdefault((x0, x1), []).append((h0, h1))
    cursor = 0.0
    for (x0, x1), holes in sorted(columns.items()):
        put(cursor, x0, 0, height)
        bottom = 0.0
        for h0, h1 in sorted(holes):
            put(x0, x1, bottom, h0)
            bottom = h1
        put(x0, x1, bottom, height)
        cursor = x1
    put(cursor, length, 0, height)


def _window_glass(m, center, width, height, along="x"):
    size = (width, height, 0.03) if along == "x" else (0.03, height, width)
    m.box(center, size, (0.9, 0.95, 1.0, 1))


def wall_piece(name, kind, material):
    """A 4 m wall segment, 3 m high, 0.25 m thick, along X: plain, with a doorway or with a window."""
    m = Mesh()
    rng = Rng(seed_of(name))
    openings = {"plain": [], "door": [(1.5, 2.5, 0.0, 2.2)], "window": [(1.3, 2.7, 1.0, 2.2)]}[kind]
    _wall(m, -2.0, 4.0, 3.0, 0.25, openings, _jitter(rng, (1, 1, 1)))
    purpose = {"plain": "4 m wall, 3 m high", "door": "4 m wall with a 1 x 2.2 m doorway",
               "window": "4 m wall with a 1.4 x 1.2 m window opening"}[kind]
    return Piece(m, [material], ((0, 1.5, 0), (4, 3, 0.25)) if kind == "plain" else None,
                 purpose + "; origin at its middle; a doorway or window piece needs box colliders per solid part")


def garden_wall(name):
    m = Mesh()
    m.box((0, 0.5, 0), (4, 1.0, 0.3), (1, 1, 1, 1))
    m.box((0, 1.04, 0), (4.1, 0.08, 0.38), (0.8, 0.8, 0.8, 1))
    return Piece(m, ["materials/brick.material"], _box_collider(m), "4 m low garden wall, 1 m high")


def _gable_roof(m, width, depth, base_y, rise, overhang, color):
    """Two sloped slabs meeting at a ridge along Z, plus the triangular gable ends (submesh of walls)."""
    half = width / 2 + overhang
    d = depth / 2 + overhang
    for side in (-1, 1):
        corners = [(side * half, base_y - 0.1, -d), (0, base_y + rise, -d), (0, base_y + rise, d),
                   (side * half, base_y - 0.1, d)]
        normal = normalize((side * rise, half, 0))
        slope = math.hypot(half, rise + 0.1)
        uvs = [(0, 0), (slope / 2, 0), (slope / 2, 2 * d / 2), (0, 2 * d / 2)]
        m.quad(corners, normal, [(v, u) for u, v in uvs], color)
        m.quad(corners, (-normal[0], -normal[1], -normal[2]), [(v, u) for u, v in uvs],
               (color[0] * 0.6, color[1] * 0.6, color[2] * 0.6, 1))


def _gables(m, width, depth, base_y, rise, color):
    for z in (-depth / 2, depth / 2):
        m.flat([(-width / 2, base_y, z), (0, base_y + rise, z), (width / 2, base_y, z)], color, tile=1.0,
               normal=(0, 0, 1 if z > 0 else -1))


def house(name, width, depth, floors, wall_material, roof_material):
    """A house with a front door, windows on every side and floor, and a pitched roof. Submeshes:
    walls, roof, woodwork (door, frames), glass."""
    m = Mesh()
    rng = Rng(seed_of(name))
    floor_h, t = 3.0, 0.25
    height = floor_h * floors
    wall_color = _jitter(rng, (1, 1, 1), 0.05)

    def openings(length, front):
        holes = []
        n = max(1, int(length // 3))
        spacing = length / n
        for f in range(floors):
            for i in range(n):
                c = spacing * (i + 0.5)
                if front and f == 0 and i == n // 2:
                    holes.append((c - 0.55, c + 0.55, 0.0, 2.2))
                else:
                    holes.append((c - 0.6, c + 0.6, f * floor_h + 1.0, f * floor_h + 2.2))
        return holes

    front_holes, back_holes = openings(width, True), openings(width, False)
    side_holes = openings(depth - 2 * t, False)
    _wall(m, -width / 2, width, height, t, front_holes, wall_color, z=depth / 2 - t / 2)
    _wall(m, -width / 2, width, height, t, back_holes, wall_color, z=-depth / 2 + t / 2)
    _wall(m, -depth / 2 + t, depth - 2 * t, height, t, side_holes, wall_color, z=-width / 2 + t / 2, axis="z")
    _wall(m, -depth / 2 + t, depth - 2 * t, height, t, side_holes, wall_color, z=width / 2 - t / 2, axis="z")
    rise = width * 0.35
    _gables(m, width, depth, height, rise, wall_color)
    m.next_submesh()
    _gable_roof(m, width, depth, height, rise, 0.4, (1, 1, 1, 1))
    m.next_submesh()
    wood = (0.9, 0.9, 0.9, 1)
    glass_panes = []
    for holes, z, sign in ((front_holes, depth / 2, 1), (back_holes, -depth / 2, -1)):
        for x0, x1, y0, y1 in holes:
            cx, cy = -width / 2 + (x0 + x1) / 2, (y0 + y1) / 2
            frame_z = z - sign * t / 2
            if y0 == 0.0:
                m.box((cx, 1.1, frame_z - sign * 0.02), (1.1, 2.2, 0.06), (0.55, 0.35, 0.25, 1))
                m.box((cx + 0.35, 1.05, frame_z + sign * 0.03), (0.06, 0.06, 0.06), (0.8, 0.7, 0.3, 1))
                continue
            m.box((cx, y0 - 0.04, z + sign * 0.04), (x1 - x0 + 0.2, 0.08, 0.12), wood)
            m.box((cx, cy, frame_z), (0.06, y1 - y0, 0.08), wood)
            glass_panes.append(((cx, cy, frame_z), x1 - x0, y1 - y0, "x"))
    for holes, x in ((side_holes, -width / 2), (side_holes, width / 2)):
        for z0, z1, y0, y1 in holes:
            cz, cy = -depth / 2 + t + (z0 + z1) / 2, (y0 + y1) / 2
            m.box((x, y0 - 0.04, cz), (0.12 + t, 0.08, z1 - z0 + 0.2), wood)
            glass_panes.append(((x, cy, cz), z1 - z0, y1 - y0, "z"))
    m.next_submesh()
    for center, w, h, along in glass_panes:
        _window_glass(m, center, w, h, along)
    return Piece(m, [wall_material, roof_material, "materials/wood_painted.material", "materials/glass.material"],
                 ((0, height / 2, 0), (width, height, depth)),
                 f"{width:g} x {depth:g} m house, {floors} floor(s), front door on +Z, pitched roof")


def barn(name):
    m = Mesh()
    w, d, h = 10.0, 14.0, 5.0
    red = (0.75, 0.22, 0.16, 1)
    _wall(m, -w / 2, w, h, 0.25, [(3.0, 7.0, 0.0, 4.0)], red, z=d / 2 - 0.125)
    _wall(m, -w / 2, w, h, 0.25, [], red, z=-d / 2 + 0.125)
    for x in (-w / 2 + 0.125, w / 2 - 0.125):
        _wall(m, -d / 2 + 0.25, d - 0.5, h, 0.25, [(5.0, 6.5, 2.0, 3.2)], red, z=x, axis="z")
    _gables(m, w, d, h, 3.5, red)
    for x in (-2.0, 2.0):
        m.box((x, 2.0, d / 2 + 0.1), (2.0, 4.0, 0.08), (0.85, 0.85, 0.8, 1))
    m.box((0, 2.0, d / 2 + 0.15), (0.15, 4.0, 0.05), (0.95, 0.95, 0.95, 1))
    m.next_submesh()
    _gable_roof(m, w, d, h, 3.5, 0.5, (0.7, 0.7, 0.72, 1))
    return Piece(m, ["materials/wood_red.material", "materials/metal_roof.material"], ((0, h / 2, 0), (w, h, d)),
                 "10 x 14 m red barn, 4 x 4 m doorway on +Z")


def warehouse(name):
    m = Mesh()
    w, d, h = 20.0, 12.0, 7.0
    grey = (0.78, 0.8, 0.82, 1)
    _wall(m, -w / 2, w, h, 0.3, [(7.0, 13.0, 0.0, 5.0), (16.0, 17.2, 0.0, 2.2)], grey, z=d / 2 - 0.15)
    _wall(m, -w / 2, w, h, 0.3, [], grey, z=-d / 2 + 0.15)
    for x in (-w / 2 + 0.15, w / 2 - 0.15):
        _wall(m, -d / 2 + 0.3, d - 0.6, h, 0.3, [(3.0, 9.0, 4.5, 6.0)], grey, z=x, axis="z")
    _gables(m, w, d, h, 1.2, grey)
    m.next_submesh()
    _gable_roof(m, w, d, h, 1.2, 0.3, (0.6, 0.62, 0.62, 1))
    m.next_submesh()
    m.box((0, 5.6, d / 2 + 0.2), (6.4, 1.2, 0.5), (0.5, 0.5, 0.5, 1))
    m.box((0, 0.05, 0), (w - 0.6, 0.1, d - 0.6), (0.7, 0.7, 0.7, 1), skip=("-y",))
    return Piece(m, ["materials/corrugated.material", "materials/metal_roof.material", "materials/concrete.material"],
                 ((0, h / 2, 0), (w, h, d)), "20 x 12 m warehouse, 6 x 5 m loading door and a side door on +Z")


# ---- fences ------------------------------------------------------------------------------------

def fence_wood(name):
    m = Mesh()
    rng = Rng(seed_of(name))
    for x in (-1.0, 1.0):
        m.box((x, 0.6, 0), (0.1, 1.2, 0.1), _jitter(rng, (0.8, 0.8, 0.8)))
    for y in (0.35, 0.95):
        m.box((0, y, 0), (2.1, 0.12, 0.04), _jitter(rng, (1, 1, 1)))
    return Piece(m, ["materials/wood.material"], ((0, 0.6, 0), (2.1, 1.2, 0.12)), "2 m rail fence, 1.2 m high")


def fence_picket(name):
    m = Mesh()
    rng = Rng(seed_of(name))
    for i in range(13):
        x = -0.96 + i * 0.16
        m.box((x, 0.5, 0.03), (0.09, 1.0, 0.025), _jitter(rng, (0.95, 0.95, 0.93), 0.04))
    for y in (0.25, 0.75):
        m.box((0, y, -0.01), (2.0, 0.08, 0.04), (0.9, 0.9, 0.88, 1))
    return Piece(m, ["materials/wood_painted.material"], ((0, 0.5, 0), (2.0, 1.0, 0.1)),
                 "2 m white picket fence, 1 m high")


def fence_metal(name):
    m = Mesh()
    for x in (-1.0, 1.0):
        m.tube((x, 0, 0), (x, 1.8, 0), 0.04, 0.04, (0.5, 0.5, 0.5, 1), 8)
    for y in (0.1, 1.75):
        m.tube((-1.0, y, 0), (1.0, y, 0), 0.02, 0.02, (0.55, 0.55, 0.55, 1), 6, caps=False)
    for i in range(1, 20):
        x = -1.0 + i * 0.1
        m.tube((x, 0.1, 0), (x, 1.75, 0), 0.008, 0.008, (0.6, 0.6, 0.6, 1), 4, caps=False)
    return Piece(m, ["materials/metal.material"], ((0, 0.9, 0), (2.0, 1.8, 0.1)), "2 m metal bar fence, 1.8 m high")


# ---- vehicles ----------------------------------------------------------------------------------

def car(name, wrecked=False):
    """A saloon car, 4.4 m long along Z (front +Z). Submeshes: paint, glass, tyres and trim, lights."""
    m = Mesh()
    m.box((0, 0.65, 0), (1.8, 0.55, 4.4), (1, 1, 1, 1))
    m.box((0, 0.95, 1.55), (1.76, 0.08, 1.2), (0.95, 0.95, 0.95, 1))
    cabin = Mesh()
    cabin.box((0, 0, 0), (1.6, 0.5, 2.1), (1, 1, 1, 1))
    # Lean the cabin's top inwards for the windscreens.
    cabin.positions = [(p[0] * (0.9 if p[1] > 0 else 1), p[1],
                        p[2] * (0.78 if p[1] > 0 else 1) + (0.05 if p[1] > 0 else 0)) for p in cabin.positions]
    cabin.reorient()
    m.append(cabin, offset=(0, 1.17, -0.2))
    m.next_submesh()
    for z, width in ((0.77, 1.42), (-1.2, 1.42)):
        m.box((0, 1.18, z), (width, 0.4, 0.02), (1, 1, 1, 1), rotation=euler(x=-40 if z > 0 else 40))
    for x in (-0.805, 0.805):
        m.box((x, 1.18, -0.2), (0.02, 0.36, 1.7), (1, 1, 1, 1))
    m.next_submesh()
    for x in (-0.8, 0.8):
        for z in (1.35, -1.35):
            m.tube((x - 0.11 * (1 if x > 0 else -1), 0.36, z), (x + 0.11 * (1 if x > 0 else -1), 0.36, z),
                   0.34, 0.34, (0.15, 0.15, 0.15, 1), 16)
            m.tube((x + 0.115 * (1 if x > 0 else -1), 0.36, z), (x + 0.12 * (1 if x > 0 else -1), 0.36, z),
                   0.2, 0.2, (0.7, 0.7, 0.72, 1), 12)
    m.box((0, 0.45, 2.22), (1.82, 0.2, 0.08), (0.3, 0.3, 0.3, 1))
    m.box((0, 0.45, -2.22), (1.82, 0.2, 0.08), (0.3, 0.3, 0.3, 1))
    m.next_submesh()
    for x in (-0.65, 0.65):
        m.box((x, 0.75, 2.205), (0.35, 0.15, 0.02), (1, 0.95, 0.8, 1))
        m.box((x, 0.78, -2.205), (0.35, 0.12, 0.02), (0.9, 0.1, 0.08, 1))
    if wrecked:
        rng = Rng(seed_of(name))
        m.positions = [(p[0], p[1] - (0.12 if p[1] > 0.3 and p[2] > 1.0 else 0) + rng.uniform(-0.02, 0.02) *
                        (p[1] > 0.5), p[2]) for p in m.positions]
        m.reorient()
    return Piece(m, [None, "materials/glass.material", "materials/tyre.material", "materials/car_lights.material"],
                 ((0, 0.75, 0), (1.8, 1.5, 4.4)), "4.4 m saloon car facing +Z; submesh 0 takes the paint")


# ---- props -------------------------------------------------------------------------------------

def crate(name, side):
    m = Mesh()
    m.box((0, side / 2, 0), (side, side, side), (1, 1, 1, 1), tile=side)
    e = 0.06 * side / 0.6
    frame = (0.7, 0.62, 0.55, 1)
    for x in (-1, 1):
        for z in (-1, 1):
            m.box((x * (side / 2 - e / 2 + 0.01), side / 2, z * (side / 2 - e / 2 + 0.01)),
                  (e + 0.02, side + 0.02, e + 0.02), frame, tile=side)
    for y in (0.0, side):
        for z in (-1, 1):
            m.box((0, y + (e / 2 if y == 0 else -e / 2), z * (side / 2 + 0.005)), (side, e, 0.02), frame, tile=side)
    return Piece(m, ["materials/wood.material"], ((0, side / 2, 0), (side, side, side)), f"{side:g} m wooden crate")


def barrel(name, explosive):
    m = Mesh()
    color = (0.85, 0.18, 0.12, 1) if explosive else (0.35, 0.45, 0.6, 1)
    m.tube((0, 0, 0), (0, 0.9, 0), 0.29, 0.29, color, 18)
    for y in (0.05, 0.3, 0.6, 0.85):
        m.tube((0, y - 0.02, 0), (0, y + 0.02, 0), 0.3, 0.3, (color[0] * 0.8, color[1] * 0.8, color[2] * 0.8, 1),
               18, caps=False)
    if explosive:
        m.box((0, 0.45, 0.295), (0.25, 0.25, 0.01), (1.0, 0.85, 0.1, 1))
    return Piece(m, ["materials/metal_painted.material"], ((0, 0.45, 0), (0.6, 0.9, 0.6)),
                 "oil drum, 0.9 m" + (", red with a warning sign (explodes)" if explosive else ""))


def dumpster(name):
    m = Mesh()
    m.box((0, 0.65, 0), (2.0, 1.1, 1.2), (0.25, 0.45, 0.3, 1))
    m.box((0, 1.23, -0.05), (2.04, 0.06, 1.3), (0.2, 0.35, 0.25, 1), rotation=euler(x=-4))
    for x in (-0.8, 0.8):
        for z in (-0.45, 0.45):
            m.tube((x, 0, z), (x, 0.1, z), 0.06, 0.06, (0.1, 0.1, 0.1, 1), 8)
    return Piece(m, ["materials/metal_painted.material"], _box_collider(m), "2 m street dumpster")


def street_light(name):
    m = Mesh()
    m.tube((0, 0, 0), (0, 5.5, 0), 0.09, 0.06, (0.3, 0.32, 0.3, 1), 10)
    m.tube((0, 5.4, 0), (0, 5.6, 1.2), 0.05, 0.05, (0.3, 0.32, 0.3, 1), 8)
    m.box((0, 5.55, 1.3), (0.3, 0.12, 0.5), (0.3, 0.32, 0.3, 1))
    m.next_submesh()
    m.box((0, 5.48, 1.3), (0.24, 0.03, 0.42), (1, 1, 1, 1))
    return Piece(m, ["materials/metal_painted.material", "materials/lamp_glow.material"], ((0, 2.75, 0), (0.3, 5.5, 0.3)),
                 "5.5 m street light, lamp over +Z (light it with a point light at (0, 5.3, 1.3))")


def hay_bale(name):
    m = Mesh()
    m.tube((-0.6, 0.6, 0), (0.6, 0.6, 0), 0.6, 0.6, (0.95, 0.82, 0.45, 1), 16)
    return Piece(m, ["materials/hay.material"], ((0, 0.6, 0), (1.2, 1.2, 1.2)), "round hay bale, 1.2 m")


def water_trough(name):
    m = Mesh()
    m.box((0, 0.3, 0.3), (2.0, 0.6, 0.06), (1, 1, 1, 1))
    m.box((0, 0.3, -0.3), (2.0, 0.6, 0.06), (1, 1, 1, 1))
    m.box((0.97, 0.3, 0), (0.06, 0.6, 0.54), (1, 1, 1, 1))
    m.box((-0.97, 0.3, 0), (0.06, 0.6, 0.54), (1, 1, 1, 1))
    m.box((0, 0.03, 0), (1.9, 0.06, 0.54), (1, 1, 1, 1))
    m.next_submesh()
    m.box((0, 0.45, 0), (1.88, 0.02, 0.54), (0.3, 0.4, 0.45, 1), skip=("-y",))
    return Piece(m, ["materials/metal.material", "materials/glass.material"], _box_collider(m), "farm water trough, 2 m")


def tree_oak(name):
    m = Mesh()
    rng = Rng(seed_of(name))
    m.tube((0, 0, 0), (0.1, 3.0, 0.05), 0.28, 0.18, (1, 1, 1, 1), 10, tile=1.0)
    for direction in ((-1, 1), (1, 0.5)):
        m.tube((0.05, 2.2, 0), (direction[0] * 1.2, 3.3, direction[1] * 0.5), 0.1, 0.05, (1, 1, 1, 1), 6)
    m.next_submesh()
    noise = Fbm(seed_of(name) + 1, 4, 3)
    for cx, cy, cz, r in ((0, 4.2, 0, 2.0), (-1.2, 3.6, 0.6, 1.4), (1.1, 3.8, -0.4, 1.5), (0.2, 5.2, 0.3, 1.3)):
        tint = _jitter(rng, (0.95, 1, 0.9), 0.1)
        m.ellipsoid((cx, cy, cz), (r, r * 0.8, r), tint, 12, 8, tile=2.0,
                    dent=lambda d: 0.85 + 0.3 * noise.at((d[0] + 1) / 2, (d[2] + d[1] + 2) / 4))
    return Piece(m, ["materials/bark.material", "materials/leaves.material"], ((0, 1.5, 0), (0.6, 3.0, 0.6)),
                 "broad-leaved tree, about 6.5 m; collider on the trunk")


def tree_pine(name):
    m = Mesh()
    m.tube((0, 0, 0), (0, 2.0, 0), 0.2, 0.15, (1, 1, 1, 1), 8)
    m.next_submesh()
    for i, (y, r, h) in enumerate(((1.5, 2.0, 2.6), (3.0, 1.6, 2.4), (4.4, 1.2, 2.2), (5.7, 0.8, 1.8))):
        m.tube((0, y, 0), (0, y + h, 0), r, 0.0, (0.75 + 0.06 * i, 0.9, 0.8, 1), 12, tile=2.0)
    return Piece(m, ["materials/bark.material", "materials/leaves.material"], ((0, 1.0, 0), (0.4, 2.0, 0.4)),
                 "pine tree, about 7.5 m; collider on the trunk")


def tree_dead(name):
    m = Mesh()
    rng = Rng(seed_of(name))
    m.tube((0, 0, 0), (0, 3.5, 0.1), 0.22, 0.1, (0.8, 0.8, 0.8, 1), 8)
    for i in range(5):
        angle = i * 72 + rng.uniform(-20, 20)
        y = 1.8 + i * 0.35
        end = (math.cos(math.radians(angle)) * 1.4, y + 1.0, math.sin(math.radians(angle)) * 1.4)
        m.tube((0, y, 0), end, 0.07, 0.02, (0.8, 0.8, 0.8, 1), 5)
    return Piece(m, ["materials/bark.material"], ((0, 1.75, 0), (0.44, 3.5, 0.44)), "dead tree, bare branches")


def rock(name, size):
    m = Mesh()
    noise = Fbm(seed_of(name), 4, 3)
    m.ellipsoid((0, size * 0.35, 0), (size, size * 0.6, size * 0.8), (1, 1, 1, 1), 14, 9, tile=1.5,
                dent=lambda d: 0.75 + 0.5 * noise.at((d[0] + 1) / 2, (d[2] + 1) / 2) * (0.7 + 0.3 * d[1]))
    m.positions = [(p[0], max(p[1], 0.0), p[2]) for p in m.positions]
    return Piece(m, ["materials/rock.material"], _box_collider(m), f"rock about {2 * size:g} m across")


def sky_dome(name):
    """A hemisphere of 450 m radius seen from inside, coloured as a dusk sky: a warm glow at the
    horizon towards -Z (the sun's side), deep blue overhead. Drawn unlit."""
    m = Mesh()
    segments, rings, radius = 32, 12, 450.0
    grid = []
    for j in range(rings + 1):
        elevation = math.radians(-8 + 98 * j / rings)
        row = []
        for i in range(segments + 1):
            az = 2 * math.pi * i / segments
            d = (math.cos(elevation) * math.sin(az), math.sin(elevation), math.cos(elevation) * math.cos(az))
            t = max(0.0, min(1.0, (elevation + 0.14) / 1.2))
            sun = max(0.0, -d[2]) ** 3 * (1 - t)
            horizon = (0.95, 0.55, 0.35)
            zenith = (0.1, 0.14, 0.3)
            c = tuple(horizon[k] + (zenith[k] - horizon[k]) * (t ** 0.6) for k in range(3))
            c = (min(1.0, c[0] + 0.3 * sun), min(1.0, c[1] + 0.15 * sun), c[2])
            row.append(m.vertex((d[0] * radius, d[1] * radius, d[2] * radius), (-d[0], -d[1], -d[2]),
                                (i / segments, j / rings), c + (1.0,)))
        grid.append(row)
    for j in range(rings):
        for i in range(segments):
            a, b, c, d = grid[j][i], grid[j][i + 1], grid[j + 1][i + 1], grid[j + 1][i]
            m.triangle(a, b, c)
            m.triangle(a, c, d)
    return Piece(m, ["materials/sky.material"], None, "dusk sky dome, 450 m radius, faces inward; drawn unlit")


PIECES = {
    "ground_grass": lambda n: ground(n, "materials/grass.material"),
    "ground_dirt": lambda n: ground(n, "materials/dirt.material"),
    "ground_concrete": lambda n: ground(n, "materials/concrete.material"),
    "road_straight": road_straight,
    "road_crossing": road_crossing,
    "sidewalk": sidewalk,
    "wall_brick": lambda n: wall_piece(n, "plain", "materials/brick.material"),
    "wall_brick_door": lambda n: wall_piece(n, "door", "materials/brick.material"),
    "wall_brick_window": lambda n: wall_piece(n, "window", "materials/brick.material"),
    "wall_plaster": lambda n: wall_piece(n, "plain", "materials/plaster.material"),
    "wall_plaster_door": lambda n: wall_piece(n, "door", "materials/plaster.material"),
    "wall_plaster_window": lambda n: wall_piece(n, "window", "materials/plaster.material"),
    "garden_wall": garden_wall,
    "house_small": lambda n: house(n, 8.0, 7.0, 1, "materials/plaster.material", "materials/roof.material"),
    "house_brick": lambda n: house(n, 9.0, 8.0, 2, "materials/brick.material", "materials/roof.material"),
    "house_yellow": lambda n: house(n, 7.0, 6.0, 1, "materials/plaster_yellow.material", "materials/roof.material"),
    "barn": barn,
    "warehouse": warehouse,
    "fence_wood": fence_wood,
    "fence_picket": fence_picket,
    "fence_metal": fence_metal,
    "car": car,
    "car_wreck": lambda n: car(n, True),
    "crate": lambda n: crate(n, 1.0),
    "crate_small": lambda n: crate(n, 0.6),
    "barrel": lambda n: barrel(n, False),
    "barrel_explosive": lambda n: barrel(n, True),
    "dumpster": dumpster,
    "street_light": street_light,
    "hay_bale": hay_bale,
    "water_trough": water_trough,
    "tree_oak": tree_oak,
    "tree_pine": tree_pine,
    "tree_dead": tree_dead,
    "rock_small": lambda n: rock(n, 0.5),
    "rock_large": lambda n: rock(n, 1.6),
    "sky_dome": sky_dome,
}

# Paint variants of the car: the same mesh, a different first material.
CAR_PAINTS = {"car_red": "materials/car_paint_red.material", "car_blue": "materials/car_paint_blue.material",
              "car_white": "materials/car_paint_white.material", "car_wreck": "materials/car_paint_burnt.material"}
