"""The places: the four chapter environments (levels 0-16) and the three that levels 17-19 carry
themselves. Each is ground, a ring of walls the player cannot leave by, scenery from the art kit,
a sky, light and ambience. Every solid piece's footprint goes into each level's navigation mesh as an
obstacle; the dressing rules are in docs/content.md."""

import json
import math
from pathlib import Path

import shapes
from objects import block, comp, obj

HALF = 50  # every place is 100 x 100 units around the origin
WALL_HEIGHT = 6
GROUND_PIECES = ("road_", "ground_", "sidewalk")
NAV_LAYER = 1.5  # the thickest walkable box of a navigation mesh: less than an agent is tall (2 m)
RAMP_NAV_STEP = 0.2  # the steps a ramp is for the navigation mesh (m): well under its 0.4 m climb
RAMP_THICKNESS = 1.0
PROPS = Path(__file__).resolve().parents[2] / "assets" / "templates" / "props"

# Level flat colours that have a textured art-kit material, for the large surfaces of a place.
KIT_MATERIALS = {"grass": "grass", "mud": "dirt", "asphalt": "asphalt", "concrete": "concrete",
                 "brick": "brick", "plank": "wood", "rust": "corrugated", "steel": "metal",
                 "rock": "rock", "plaster": "plaster", "bark": "bark", "hay": "hay"}


def kit_material(name):
    kit = KIT_MATERIALS.get(name, name)
    if (PROPS.parents[1] / "materials" / f"{kit}.material").is_file():
        return {"asset": f"materials/{kit}.material"}
    return {"asset": f"levels/materials/{name}.material"}  # the level's own colour (water, glow)


def textured_block(object_id, parent, center, size, mat, name=None, collider=True, tile=2.0):
    """A box of the art kit's textured material `mat`, its texture repeated every `tile` metres."""
    value = block(object_id, parent, center, size, mat, name=name, collider=collider)
    value["transform"].pop("scale")
    renderer = value["components"][0]["fields"]
    renderer["mesh"] = {"asset": shapes.tiled_box(size, tile)}
    renderer["materials"] = [kit_material(mat)]
    if collider:
        value["components"][1] = comp("BoxCollider", size=list(size))
    return value


def ramp_slab(object_id, parent, x_range, z_range, rise, mat, name):
    """A ramp as it is drawn and walked: a slab tilted about x, its top from the ground at the near end
    to `rise` at the far end, a little longer so that it dips into the ground and into what it leads up to."""
    (x0, x1), (z0, z1) = x_range, z_range
    run = z1 - z0
    angle = math.atan2(rise, run)
    length = math.hypot(run, rise) + 0.4
    # The middle of the top face, then half the thickness down along the slab's up direction.
    top_mid = (z0 + run / 2, rise / 2)
    cz = top_mid[0] + math.sin(angle) * RAMP_THICKNESS / 2
    cy = top_mid[1] - math.cos(angle) * RAMP_THICKNESS / 2
    size = [x1 - x0, RAMP_THICKNESS, round(length, 3)]
    value = textured_block(object_id, parent, [(x0 + x1) / 2, round(cy, 3), round(cz, 3)], size, mat, name=name, tile=4.0)
    value["transform"]["rotation"] = [round(-math.degrees(angle), 3), 0, 0]  # the far end up
    return value


def kit_footprint(prop):
    """The collider box of an art-kit piece (center, size), or None when it has none."""
    data = json.loads((PROPS / f"{prop}.json").read_text(encoding="utf-8"))
    for component in data["objects"][0].get("components", []):
        if component["type"] == "BoxCollider":
            return component["fields"]["center"], component["fields"]["size"]
    return None


def turned(center, size, yaw, scale):
    """A kit piece's collider box in the place: scaled, turned by a quarter-turn multiple."""
    cx, cy, cz = (v * scale for v in center)
    w, h, d = (v * scale for v in size)
    quarter = (yaw // 90) % 4
    for _ in range(quarter):  # one left-handed quarter-turn about +Y maps (x, z) to (z, -x)
        cx, cz, w, d = cz, -cx, d, w
    return [cx, cy, cz], [w, h, d]


class Place:
    def __init__(self, key, title, ground, wall, sky, fog, ambient, sun, horizon=None):
        self.key, self.title = key, title
        self.ground, self.wall = ground, wall
        self.sky, self.fog, self.ambient, self.sun = sky, fog, ambient, sun
        self.horizon = horizon or fog
        self.scenery = []  # (id, center, size, material): textured boxes
        self.pieces = []   # (id, prop, (x, z), yaw, scale, solid): art-kit pieces
        self.blockers = []  # (id, center, size): navigation obstacles of pieces that are not boxes
        self.terrain = []  # (id, center, size, material): raised ground, walked on like the ground
        self.ramps = []    # (id, x range, z range, top, material): ground climbing along +z to `top`
        self.extras = []   # builders of objects that are not obstacles (lights, ambience)

    def add(self, object_id, center, size, mat):
        # Scenery stands square to the axes: navigation obstacles are axis-aligned boxes.
        self.scenery.append((object_id, center, size, mat))
        return self

    def rise(self, object_id, x_range, z_range, top, mat):
        """Raised ground from the ground up to `top` metres over the square x_range by z_range."""
        (x0, x1), (z0, z1) = x_range, z_range
        self.terrain.append((object_id, [(x0 + x1) / 2, top / 2, (z0 + z1) / 2], [x1 - x0, top, z1 - z0], mat))
        return self

    def ramp(self, object_id, x_range, z_range, top, mat):
        """Ground that climbs evenly from the ground at the near end of z_range to `top` at its far end."""
        self.ramps.append((object_id, x_range, z_range, top, mat))
        return self

    def height_at(self, x, z):
        """Height of the ground at (x, z): what is placed there stands on it."""
        top = 0
        for _, (cx, cy, cz), (w, h, d), _ in self.terrain:
            if abs(x - cx) <= w / 2 and abs(z - cz) <= d / 2:
                top = max(top, cy + h / 2)
        for _, (x0, x1), (z0, z1), rise, _ in self.ramps:
            if x0 <= x <= x1 and z0 <= z <= z1:
                top = max(top, rise * (z - z0) / (z1 - z0))
        return round(top, 3)

    def ramp_steps(self):
        """A ramp for the navigation mesh, which is built of boxes square to the axes: steps of at most
        RAMP_NAV_STEP metres, each as high as the ramp at its middle."""
        out = []
        for _, (x0, x1), (z0, z1), rise, _ in self.ramps:
            count = math.ceil(rise / RAMP_NAV_STEP - 1e-9)
            depth = (z1 - z0) / count
            for n in range(count):
                mid = z0 + (n + 0.5) * depth
                out.append(([(x0 + x1) / 2, (x0, x1)], (mid - depth / 2, mid + depth / 2),
                            rise * (mid - z0) / (z1 - z0)))
        return out

    def kit(self, object_id, prop, at, yaw=0, scale=1.0, solid=True):
        """An art-kit piece standing at (x, z), turned by `yaw` (a multiple of 90 degrees)."""
        assert yaw % 90 == 0, f"{object_id}: kit pieces turn in quarter-turns (navigation boxes)"
        solid = solid and not prop.startswith(GROUND_PIECES)  # walked on, not around
        self.pieces.append((object_id, prop, at, yaw, scale, solid))
        return self

    def run(self, object_id, prop, start, end, step, yaw=None):
        """A line of one kit piece from `start` to `end` (a fence, a wall), one obstacle for the line."""
        (x0, z0), (x1, z1) = start, end
        along_x = abs(x1 - x0) >= abs(z1 - z0)
        length = abs(x1 - x0) if along_x else abs(z1 - z0)
        count = max(1, round(length / step))
        for i in range(count):
            t = (i + 0.5) / count
            at = (x0 + (x1 - x0) * t, z0 + (z1 - z0) * t)
            self.kit(f"{object_id}{i}", prop, at, yaw if yaw is not None else (0 if along_x else 90),
                     solid=False)
        center, size = kit_footprint(prop)
        thick, high = max(size[2], 0.3), size[1]
        size = [length, high, thick] if along_x else [thick, high, length]
        self.blockers.append((object_id, [(x0 + x1) / 2, high / 2, (z0 + z1) / 2], size))
        return self

    def piece_boxes(self):
        for object_id, prop, (x, z), yaw, scale, solid in self.pieces:
            footprint = kit_footprint(prop) if solid else None
            if footprint:
                center, size = turned(footprint[0], footprint[1], yaw, scale)
                yield object_id, [x + center[0], self.height_at(x, z) + center[1], z + center[2]], size
        yield from self.blockers
        for extra in self.extras:
            if hasattr(extra, "blocker"):
                yield extra.blocker

    def obstacles(self):
        """Navigation obstacles: every scenery box and every solid kit piece."""
        boxes = [{"center": list(c), "size": list(s), "obstacle": True} for _, c, s, _ in self.scenery]
        boxes += [{"center": [round(v, 3) for v in c], "size": [round(v, 3) for v in s], "obstacle": True}
                  for _, c, s in self.piece_boxes()]
        return boxes

    def walkable(self):
        """The raised ground as walkable boxes of the navigation mesh, in layers of at most
        NAV_LAYER metres: the mesh is built from the boxes' faces, so under one box taller than an
        agent the ground would stay walkable inside the rock."""
        boxes = [(c[0], c[2], s[0], s[1], s[2]) for _, c, s, _ in self.terrain]
        boxes += [(x, (za + zb) / 2, x1 - x0, top, zb - za) for (x, (x0, x1)), (za, zb), top in self.ramp_steps()]
        out = []
        for x, z, w, top, d in boxes:
            layers = math.ceil(top / NAV_LAYER - 1e-9)
            for n in range(layers):
                y0, y1 = top * n / layers, top * (n + 1) / layers
                out.append({"center": [x, round((y0 + y1) / 2, 3), z], "size": [w, round(y1 - y0, 3), d]})
        return out

    def footprints(self):
        """(id, x, z, half width, half depth) of whatever stands in the place, for the clearance rule."""
        out = [(i, c[0], c[2], s[0] / 2, s[2] / 2) for i, c, s, _ in self.scenery]
        out += [(i, c[0], c[2], s[0] / 2, s[2] / 2) for i, c, s in self.piece_boxes()]
        return out

    def objects(self, root_id, parent=None):
        p = root_id
        out = [obj(root_id, name=self.title, parent=parent, components=[comp(
            "RenderSettings", ambient_color=self.ambient, fog=True, fog_color=self.fog, fog_density=0.012,
            skybox_color=self.sky, sky_horizon_color=self.horizon)])]
        out.append(obj(f"{p}_sun", name="Sun", parent=p, rotation=self.sun[0], components=[
            comp("Light", type=0, color=self.sun[1], intensity=self.sun[2])]))
        out.append(textured_block(f"{p}_ground", p, [0, -0.5, 0], [2 * HALF, 1, 2 * HALF], self.ground,
                                  name="Ground", tile=4.0))
        for side, (center, size) in enumerate(walls()):
            out.append(textured_block(f"{p}_wall{side}", p, center, size, self.wall, name=f"Wall{side}",
                                      tile=3.0))
        for object_id, center, size, mat in self.terrain:
            out.append(textured_block(f"{p}_{object_id}", p, center, size, mat, name=object_id, tile=4.0))
        for object_id, (x0, x1), (z0, z1), rise, mat in self.ramps:
            out.append(ramp_slab(f"{p}_{object_id}", p, (x0, x1), (z0, z1), rise, mat, object_id))
        for object_id, center, size, mat in self.scenery:
            out.append(textured_block(f"{p}_{object_id}", p, center, size, mat, name=object_id))
        for object_id, prop, (x, z), yaw, scale, _ in self.pieces:
            # Ground pieces lie a hair above the ground so the two surfaces never fight.
            y = self.height_at(x, z) + (0.01 if prop.startswith(GROUND_PIECES) else 0)
            out.append(obj(f"{p}_{object_id}", name=object_id, parent=p, template=f"templates/props/{prop}.json",
                           position=[x, y, z], rotation=[0, yaw, 0] if yaw else None,
                           scale=[scale] * 3 if scale != 1.0 else None))
        for extra in self.extras:
            out += extra(p)
        return out


def walls():
    t, h = 2, WALL_HEIGHT
    return [([0, h / 2, HALF + t / 2], [2 * HALF + 2 * t, h, t]),
            ([0, h / 2, -HALF - t / 2], [2 * HALF + 2 * t, h, t]),
            ([HALF + t / 2, h / 2, 0], [t, h, 2 * HALF]),
            ([-HALF - t / 2, h / 2, 0], [t, h, 2 * HALF])]


def ground_box():
    return {"center": [0, -0.5, 0], "size": [2 * HALF, 1, 2 * HALF]}


def wall_boxes():
    return [{"center": c, "size": s, "obstacle": True} for c, s in walls()]


def lamp(object_id, position, color=(1, 0.75, 0.45), flicker=True, yaw=0):
    """A street light of the kit with its point light under the lamp head."""
    def build(parent):
        pid = f"{parent}_{object_id}"
        comps = [comp("Light", type=1, color=list(color), intensity=1.6, range=14)]
        if flicker:
            comps.append(comp("Lightflicker", minFlickerIntensity=0.8, maxFlickerIntensity=2.2))
        return [
            obj(f"{pid}_post", name=f"{object_id}Post", parent=parent, template="templates/props/street_light.json",
                position=[position[0], 0, position[2]], rotation=[0, yaw, 0] if yaw else None),
            obj(pid, name=object_id, parent=f"{pid}_post", position=[0, 5.3, 1.3], components=comps),
        ]
    build.blocker = (object_id, [position[0], 2.75, position[2]], [0.3, 5.5, 0.3])  # the solid post
    return build


def brazier(object_id, position, color=(1, 0.6, 0.3)):
    """A fire in an iron bowl: a glowing coal box on a post, with a flickering light."""
    def build(parent):
        pid = f"{parent}_{object_id}"
        return [
            textured_block(f"{pid}_post", parent, [position[0], 0.5, position[2]], [0.3, 1, 0.3], "steel",
                           name=f"{object_id}Post", collider=False),
            block(f"{pid}_coals", parent, [position[0], 1.1, position[2]], [0.7, 0.25, 0.7], "lamp",
                  name=f"{object_id}Coals", collider=False),
            obj(pid, name=object_id, parent=parent, position=[position[0], 1.6, position[2]], components=[
                comp("Light", type=1, color=list(color), intensity=1.8, range=12),
                comp("Lightflicker", minFlickerIntensity=0.9, maxFlickerIntensity=2.4)]),
        ]
    return build


def windmill(object_id, position, speed):
    def build(parent):
        pid = f"{parent}_{object_id}"
        return [
            obj(pid, name=object_id, parent=parent, position=position,
                components=[comp("Rotateobject", speed=speed)]),
            textured_block(f"{pid}_vane1", pid, [0, 0, 0], [6, 0.4, 0.2], "plank", name="Vane1", collider=False),
            textured_block(f"{pid}_vane2", pid, [0, 0, 0], [0.2, 0.4, 6], "plank", name="Vane2", collider=False),
        ]
    return build


def debris(object_id, position, period):
    def build(parent):
        pid = f"{parent}_{object_id}"
        return [obj(pid, name=object_id, parent=parent, position=position, components=[
            comp("FPSRandomRotateAngle", RotateX=False, RotateY=True, RotateZ=False, period=period)]),
            textured_block(f"{pid}_sheet", pid, [0, 0.05, 0], [1.2, 0.1, 0.8], "rust", name="Sheet",
                           collider=False)]
    return build


def tree_line(place, prefix, prop, points):
    for n, (x, z) in enumerate(points):
        place.kit(f"{prefix}{n}", prop, (x, z), yaw=(n * 90) % 360)


def border(step, inset, skip=()):
    """Points along the inside of the ring walls, `inset` from them, every `step` metres."""
    edge = HALF - inset
    points = []
    for i in range(int(2 * edge // step) + 1):
        t = -edge + i * step
        points += [(t, edge), (t, -edge), (edge, t), (-edge, t)]
    seen, out = set(), []
    for x, z in points:
        if (x, z) in seen or any(abs(x - sx) < 4 and abs(z - sz) < 4 for sx, sz in skip):
            continue
        seen.add((x, z))
        out.append((x, z))
    return out


def farm():
    # Dusk on the family farm: a lane from the yard gate north past the fences to the barn.
    p = Place("farm", "Farm", "grass", "plank", [0.30, 0.34, 0.52], [0.62, 0.52, 0.48],
              [0.40, 0.36, 0.40], ([14, -30, 0], [1, 0.72, 0.48], 1.05), horizon=[0.95, 0.62, 0.40])
    p.kit("Barn", "barn", (28, 24), yaw=180).kit("House", "house_brick", (-30, 28), yaw=180)
    p.kit("Shed", "house_small", (-40, 8), yaw=90)
    p.add("Silo", [38, 6, -8], [5, 12, 5], "steel").add("SiloCap", [38, 12.4, -8], [5.6, 0.8, 5.6], "rust")
    p.run("FenceWest", "fence_wood", (-14, -19), (-14, 11), 2).run("FenceEast", "fence_wood", (14, -6), (14, 18), 2)
    for n, (x, z) in enumerate([(7, 20), (8.4, 20), (9.8, 19.6), (-5.2, 14.6), (-3.8, 14.3), (-4.5, 15.6)]):
        p.kit(f"Hay{n}", "hay_bale", (x, z))
    p.kit("Tractor", "car_wreck", (-24, -20)).kit("Trough", "water_trough", (22, 16), yaw=90)
    for n, (x, z) in enumerate([(34, 15), (35, 16), (34.4, 17.2)]):
        p.kit(f"Drum{n}", "barrel", (x, z))
    p.kit("YardCrate0", "crate", (-33, 20)).kit("YardCrate1", "crate_small", (-31.8, 20.3))
    for n in range(5):
        p.kit(f"Lane{n}", "ground_dirt", (0, -45 + 10 * n))
    tree_line(p, "Oak", "tree_oak", border(12, 4, skip=[(-40, 8)]))
    tree_line(p, "Dead", "tree_dead", [(-40, -38), (22, -38), (42, -30), (-8, 42)])
    p.extras += [windmill("Windmill", [38, 14, -5], 25), lamp("YardLamp", [-20, 0, 18], yaw=90),
                 debris("LooseSheet", [4, 0, -12], 4)]
    return p


def town():
    # Main street at dusk: one road north through town, houses and a warehouse either side.
    p = Place("town", "Town", "concrete", "brick", [0.26, 0.30, 0.42], [0.42, 0.42, 0.46],
              [0.34, 0.34, 0.40], ([18, 20, 0], [0.95, 0.78, 0.62], 0.95), horizon=[0.78, 0.58, 0.46])
    for n in range(10):
        p.kit(f"Road{n}", "road_crossing" if n == 5 else "road_straight", (0, -45 + 10 * n))
    p.kit("Shop0", "house_brick", (-30, 30), yaw=90).kit("Shop1", "house_yellow", (-30, -6), yaw=90)
    p.kit("Shop2", "house_brick", (30, 32), yaw=270).kit("Shop3", "house_small", (32, -4), yaw=270)
    p.kit("Depot", "warehouse", (-34, -36), yaw=90).kit("Shop4", "house_yellow", (30, -36), yaw=270)
    p.kit("Flat0", "house_small", (-30, 12), yaw=90).kit("Flat1", "house_brick", (32, 14), yaw=270)
    for n, (x, z, yaw, prop) in enumerate([(-10, 12, 0, "car_red"), (12, -18, 0, "car_wreck"),
                                           (6, 28, 90, "car_white"), (-14, -26, 90, "car_blue")]):
        p.kit(f"Car{n}", prop, (x, z), yaw=yaw)
    p.add("Kiosk", [0, 1.5, 0], [3, 3, 3], "plaster").add("KioskRoof", [0, 3.1, 0], [3.6, 0.2, 3.6], "rust")
    p.kit("Bin0", "dumpster", (-22, -16), yaw=90).kit("Bin1", "dumpster", (22, 4), yaw=270)
    p.kit("Boxes0", "crate", (21, 24)).kit("Boxes1", "crate_small", (22, 25)).kit("Drum0", "barrel", (-21, 22))
    p.run("Railing", "fence_metal", (-44, 46), (44, 46), 2)
    # The street lights stand by the house fronts, clear of the street the fighting crosses.
    p.extras += [lamp("StreetLamp1", [-23, 0, -8], yaw=90), lamp("StreetLamp2", [23, 0, 8], yaw=270),
                 lamp("StreetLamp3", [-23, 0, 34], flicker=False, yaw=90),
                 lamp("StreetLamp4", [23, 0, -30], flicker=False, yaw=270), debris("Newspaper", [4, 0, -30], 2)]
    return p


def quarry():
    # The quarry floor: dust, broken rock, the conveyor to the crusher house, pines on the rim.
    p = Place("quarry", "Quarry", "mud", "rock", [0.36, 0.42, 0.50], [0.56, 0.52, 0.46],
              [0.38, 0.38, 0.36], ([30, -60, 0], [1, 0.85, 0.65], 1.05), horizon=[0.80, 0.66, 0.52])
    for n, (x, z, s) in enumerate([(-30, 20, 8), (25, 30, 10), (34, -20, 7), (-36, -24, 9), (-6, 36, 6),
                                   (10, -36, 6)]):
        p.kit(f"Rock{n}", "rock_large", (x, z), yaw=(n * 90) % 360, scale=s / 3)
    for n, (x, z) in enumerate([(-26, 8), (30, 14), (20, -30), (-22, -36), (4, 44), (-44, 30), (40, -44)]):
        p.kit(f"Stone{n}", "rock_small", (x, z), yaw=(n * 90) % 360, scale=1.4)
    p.add("Conveyor", [0, 1.5, 12], [2, 3, 16], "steel").add("ConveyorBelt", [0, 3.1, 12], [1.6, 0.2, 16], "rust")
    p.kit("Shed", "warehouse", (-16, -8), yaw=90, scale=0.5)
    p.kit("Hauler", "car_wreck", (30, -8), yaw=90).kit("Drum0", "barrel", (-22, -6)).kit("Drum1", "barrel", (-22.8, -6.6))
    p.kit("Crates0", "crate", (10, 22)).kit("Crates1", "crate", (11, 22)).kit("Crates2", "crate_small", (10.5, 23))
    p.run("Edge", "fence_metal", (-44, -46), (44, -46), 2)
    tree_line(p, "Pine", "tree_pine", border(11, 3))
    p.extras += [lamp("WorkLight", [-12, 0, -2], yaw=90), debris("Tarp", [16, 0, 0], 3)]
    return p


RIDGE_CLIMB, RIDGE_HEIGHT = (21, 30), 2.4  # the keep's ramp up the ridge: from, to (z) and its rise (m)


def keep():
    # The keep on the ridge at nightfall: stone towers at the corners, the gate wall, braziers.
    p = Place("keep", "Keep", "grass", "rock", [0.14, 0.14, 0.26], [0.30, 0.28, 0.34],
              [0.30, 0.28, 0.36], ([20, 140, 0], [0.85, 0.7, 0.75], 0.8), horizon=[0.55, 0.38, 0.42])
    for n, (x, z) in enumerate([(-36, 36), (36, 36), (-36, -36), (36, -36)]):
        p.add(f"Tower{n}", [x, 7, z], [8, 14, 8], "rock").add(f"TowerTop{n}", [x, 14.5, z], [9, 1, 9], "concrete")
    p.add("GateWall", [-20, 3, 20], [24, 6, 2], "rock").add("GateWall2", [20, 3, 20], [16, 6, 2], "rock")
    p.add("Well", [0, 0.6, -10], [3, 1.2, 3], "concrete")
    p.add("Cart", [-18, 1, -20], [2.5, 2, 4], "plank")
    p.kit("Stores0", "crate", (-40, -20)).kit("Stores1", "crate", (-40, -21)).kit("Stores2", "barrel", (-39, -22))
    p.kit("Trough", "water_trough", (-8, -16))
    for n in range(4):
        p.kit(f"Path{n}", "ground_dirt", (0, -45 + 10 * n))
    # The keep stands on the ridge: behind the gate wall the ground climbs a rocky slope (15 degrees)
    # to the upper ward and the chapel stairs.
    p.ramp("RidgeSlope", (-HALF, HALF), RIDGE_CLIMB, RIDGE_HEIGHT, "rock")
    p.rise("UpperWard", (-HALF, HALF), (RIDGE_CLIMB[1], HALF), RIDGE_HEIGHT, "grass")
    tree_line(p, "Pine", "tree_pine", [(-44, 10), (-44, -4), (44, 20), (44, 4), (-24, 44), (24, 44)])
    p.extras += [brazier("Brazier1", [-6, 0, 16]), brazier("Brazier2", [6, 0, 16]),
                 debris("Banner", [0, p.height_at(0, 34), 34], 5)]
    return p


def dam():
    p = Place("dam", "Dam", "concrete", "concrete", [0.38, 0.46, 0.60], [0.55, 0.60, 0.66],
              [0.40, 0.42, 0.46], ([45, 10, 0], [1, 0.95, 0.88], 1.1))
    p.add("Spillway", [0, 0.4, 34], [60, 0.8, 6], "water")
    p.add("ControlHouse", [-30, 3, -20], [10, 6, 8], "concrete")
    p.add("Crane", [30, 6, -10], [2, 12, 2], "rust")
    for n, x in enumerate([-24, -8, 8, 24]):
        p.add(f"Pylon{n}", [x, 2, 10], [2, 4, 2], "steel")
    p.extras += [lamp("FloodLight", [-20, 0, 0], flicker=False), windmill("Turbine", [30, 12, -8], 60)]
    return p


def tunnels():
    p = Place("tunnels", "Tunnels", "mud", "rock", [0.08, 0.08, 0.10], [0.10, 0.10, 0.12],
              [0.22, 0.22, 0.26], ([60, 0, 0], [0.5, 0.5, 0.6], 0.4))
    for n, (x, z, w, d) in enumerate([(-20, 0, 2, 60), (20, 0, 2, 60), (0, 24, 30, 2), (0, -24, 30, 2)]):
        p.add(f"Bulkhead{n}", [x, 3, z], [w, 6, d], "rock")
    p.add("OreCart", [-8, 0.8, 10], [1.5, 1.6, 2.5], "rust")
    p.extras += [lamp("Bulb1", [-10, 0, -10]), lamp("Bulb2", [10, 0, 10]), lamp("Bulb3", [0, 0, 36])]
    return p


def summit():
    p = Place("summit", "Summit", "rock", "rock", [0.50, 0.58, 0.76], [0.80, 0.84, 0.90],
              [0.50, 0.52, 0.58], ([30, 200, 0], [1, 0.96, 0.9], 1.2))
    p.add("Chapel", [0, 4, 34], [14, 8, 10], "plaster").add("Bell", [0, 9.5, 34], [3, 3, 3], "steel")
    for n, (x, z) in enumerate([(-30, 10), (30, 10), (-20, -30), (24, -28)]):
        p.add(f"Cairn{n}", [x, 1.5, z], [3, 3, 3], "rock")
    p.extras += [lamp("Lantern", [0, 0, 24])]
    return p


# Environments[0..3] of the chapter scenes; levels 17, 18 and 19 bring their own.
CHAPTER_PLACES = [farm(), town(), quarry(), keep()]
OWN_PLACES = {17: dam(), 18: tunnels(), 19: summit()}


def place_of_level(level):
    if level in OWN_PLACES:
        return OWN_PLACES[level]
    chapter = 0 if level <= 6 else 1 if level <= 8 else 2 if level <= 11 else 3
    return CHAPTER_PLACES[chapter]


# --- What the level tables place: story props and markers ------------------------------------------

def level_prop(object_id, parent, name, x, z, size, mat):
    """A prop of a level's story (the radio on its table, a weapon crate) dressed with the kit; solid
    over the footprint the level table gives it."""
    w, h, d = size
    if mat == "crate":
        return [obj(object_id, name=name, parent=parent, template="templates/props/crate.json",
                    position=[x, 0, z], scale=[w, h, d])]
    out = [textured_block(object_id, parent, [x, h / 2, z], [w, h, d], "sand" if mat == "sand" else mat,
                          name=name)]
    if name == "RadioTable":
        out[0] = textured_block(object_id, parent, [x, h - 0.05, z], [w, 0.1, d], "plank", name=name)
        out[0]["components"][1] = comp("BoxCollider", size=[w, 0.1, d], center=[0, -(h - 0.1) / 2, 0])
        for n, (lx, lz) in enumerate([(-1, -1), (1, -1), (-1, 1), (1, 1)]):
            out.append(textured_block(f"{object_id}_leg{n}", parent, [x + lx * (w / 2 - 0.08), (h - 0.1) / 2,
                                      z + lz * (d / 2 - 0.08)], [0.08, h - 0.1, 0.08], "plank",
                                      name=f"Leg{n}", collider=False))
        out.append(textured_block(f"{object_id}_radio", parent, [x - 0.3, h + 0.15, z], [0.5, 0.3, 0.25], "steel",
                                  name="Radio", collider=False))
        out.append(block(f"{object_id}_dial", parent, [x - 0.3, h + 0.2, z - 0.13], [0.3, 0.08, 0.02], "lamp",
                         name="Dial", collider=False))
    elif name == "Campfire":
        out = [block(object_id, parent, [x, 0.15, z], [0.6, 0.3, 0.6], "lamp", name=name)]
        for n, (sx, sz) in enumerate([(-0.6, 0), (0.6, 0), (0, -0.6), (0, 0.6)]):
            out.append(obj(f"{object_id}_stone{n}", name=f"Stone{n}", parent=parent,
                           template="templates/props/rock_small.json", position=[x + sx, 0, z + sz],
                           rotation=[0, 90 * n, 0], scale=[0.45, 0.45, 0.45]))
        out.append(obj(f"{object_id}_glow", name="Glow", parent=parent, position=[x, 0.8, z], components=[
            comp("Light", type=1, color=[1, 0.6, 0.3], intensity=1.8, range=10),
            comp("Lightflicker", minFlickerIntensity=0.9, maxFlickerIntensity=2.4)]))
    return out


def marker(object_id, mat, above, height=7.0):
    """What a waypoint or the goal looks like: a glowing pad on the ground and a beam of light seen
    from afar, children of the trigger `object_id` whose origin is `above` metres over the ground."""
    return [block(f"{object_id}Pad", object_id, [0, 0.03 - above, 0], [2.4, 0.04, 2.4], mat, name="Pad",
                  collider=False),
            block(f"{object_id}Beam", object_id, [0, height / 2 - above, 0], [0.16, height, 0.16], mat,
                  name="Beam", collider=False)]
