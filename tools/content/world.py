"""The places: the four chapter environments (levels 0-16) and the three that levels 17-19 carry
themselves. Each is ground, a ring of walls the player cannot leave by, scenery, light and ambience.
The same scenery boxes go into each level's navigation mesh as obstacles."""

from objects import block, comp, obj

HALF = 50  # every place is 100 x 100 units around the origin
WALL_HEIGHT = 6


class Place:
    def __init__(self, key, title, ground, wall, sky, fog, ambient, sun):
        self.key, self.title = key, title
        self.ground, self.wall = ground, wall
        self.sky, self.fog, self.ambient, self.sun = sky, fog, ambient, sun
        self.scenery = []  # (id, center, size, material)
        self.extras = []   # builders of objects that are not obstacles (lights, ambience)

    def add(self, object_id, center, size, mat):
        # Scenery stands square to the axes: navigation obstacles are axis-aligned boxes.
        self.scenery.append((object_id, center, size, mat))
        return self

    def obstacles(self):
        """Navigation obstacles: the walls and every scenery box."""
        boxes = [{"center": [c[0], c[1], c[2]], "size": list(s), "obstacle": True}
                 for _, c, s, _ in self.scenery]
        return boxes

    def objects(self, root_id, parent=None):
        p = root_id
        out = [obj(root_id, name=self.title, parent=parent, components=[comp(
            "RenderSettings", ambient_color=self.ambient, fog=True, fog_color=self.fog, fog_density=0.012,
            skybox_color=self.sky)])]
        out.append(obj(f"{p}_sun", name="Sun", parent=p, rotation=self.sun[0], components=[
            comp("Light", type=0, color=self.sun[1], intensity=self.sun[2])]))
        out.append(block(f"{p}_ground", p, [0, -0.5, 0], [2 * HALF, 1, 2 * HALF], self.ground, name="Ground"))
        for side, (center, size) in enumerate(walls()):
            out.append(block(f"{p}_wall{side}", p, center, size, self.wall, name=f"Wall{side}"))
        for object_id, center, size, mat in self.scenery:
            out.append(block(f"{p}_{object_id}", p, center, size, mat, name=object_id))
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


def lamp(object_id, position, color=(1, 0.75, 0.45), flicker=True):
    def build(parent):
        pid = f"{parent}_{object_id}"
        comps = [comp("Light", type=1, color=list(color), intensity=1.6, range=14)]
        if flicker:
            comps.append(comp("Lightflicker", minFlickerIntensity=0.8, maxFlickerIntensity=2.2))
        return [
            block(f"{pid}_post", parent, [position[0], 1.5, position[2]], [0.2, 3, 0.2], "steel",
                  name=f"{object_id}Post", collider=False),
            block(f"{pid}_bulb", parent, [position[0], 3.1, position[2]], [0.35, 0.25, 0.35], "lamp",
                  name=f"{object_id}Bulb", collider=False),
            obj(pid, name=object_id, parent=parent, position=[position[0], 3.0, position[2]], components=comps),
        ]
    return build


def windmill(object_id, position, speed):
    def build(parent):
        pid = f"{parent}_{object_id}"
        return [
            obj(pid, name=object_id, parent=parent, position=position,
                components=[comp("Rotateobject", speed=speed)]),
            block(f"{pid}_vane1", pid, [0, 0, 0], [6, 0.4, 0.2], "plank", name="Vane1", collider=False),
            block(f"{pid}_vane2", pid, [0, 0, 0], [0.2, 0.4, 6], "plank", name="Vane2", collider=False),
        ]
    return build


def debris(object_id, position, period):
    def build(parent):
        pid = f"{parent}_{object_id}"
        return [obj(pid, name=object_id, parent=parent, position=position, components=[
            comp("FPSRandomRotateAngle", RotateX=False, RotateY=True, RotateZ=False, period=period)]),
            block(f"{pid}_sheet", pid, [0, 0.05, 0], [1.2, 0.1, 0.8], "rust", name="Sheet", collider=False)]
    return build


def farm():
    p = Place("farm", "Farm", "grass", "plank", [0.55, 0.66, 0.78], [0.62, 0.68, 0.72],
              [0.42, 0.42, 0.45], ([50, -30, 0], [1, 0.94, 0.82], 1.15))
    p.add("Barn", [28, 4, 24], [16, 8, 12], "brick").add("BarnRoof", [28, 8.5, 24], [17, 1, 13], "rust")
    p.add("House", [-30, 3, 28], [12, 6, 10], "plank").add("HouseRoof", [-30, 6.5, 28], [13, 1, 11], "brick")
    p.add("Silo", [38, 6, -8], [5, 12, 5], "steel")
    p.add("FenceWest", [-14, 0.6, -4], [0.3, 1.2, 30], "plank").add("FenceEast", [14, 0.6, 6], [0.3, 1.2, 24], "plank")
    p.add("Hay1", [8, 0.75, 20], [3, 1.5, 2], "hay").add("Hay2", [-6, 0.75, 14], [3, 1.5, 2], "hay")
    p.add("Tractor", [-24, 1.2, -20], [3, 2.4, 5], "rust")
    for n, (x, z) in enumerate([(-40, -38), (-42, 6), (40, 40), (22, -38), (-8, 42), (42, -30)]):
        p.add(f"Tree{n}", [x, 3, z], [1, 6, 1], "bark")
    p.extras += [windmill("Windmill", [38, 14, -5], 25), lamp("YardLamp", [-20, 0, 18]),
                 debris("LooseSheet", [4, 0, -12], 4)]
    return p


def town():
    p = Place("town", "Town", "asphalt", "brick", [0.45, 0.48, 0.55], [0.45, 0.47, 0.52],
              [0.36, 0.36, 0.40], ([40, 20, 0], [0.95, 0.9, 0.85], 1.0))
    for n, (x, z, w, d) in enumerate([(-32, 30, 16, 14), (-30, -6, 14, 12), (30, 32, 14, 12),
                                      (32, -4, 16, 10), (-30, -36, 12, 12), (30, -36, 14, 10)]):
        p.add(f"Building{n}", [x, 5, z], [w, 10, d], "concrete" if n % 2 else "brick")
    for n, (x, z, w, d) in enumerate([(-10, 12, 2, 4.2), (12, -18, 2, 4.2), (6, 28, 4.2, 2), (-14, -26, 4.2, 2)]):
        p.add(f"Car{n}", [x, 0.8, z], [w, 1.6, d], "steel" if n % 2 else "rust")
    p.add("Kiosk", [0, 1.5, 0], [3, 3, 3], "plank")
    p.extras += [lamp("StreetLamp1", [-8, 0, -8]), lamp("StreetLamp2", [10, 0, 8]),
                 lamp("StreetLamp3", [-6, 0, 34], flicker=False), debris("Newspaper", [4, 0, -30], 2)]
    return p


def quarry():
    p = Place("quarry", "Quarry", "mud", "concrete", [0.50, 0.55, 0.50], [0.50, 0.54, 0.48],
              [0.38, 0.40, 0.36], ([55, -60, 0], [1, 0.9, 0.75], 1.1))
    for n, (x, z, s) in enumerate([(-30, 20, 8), (25, 30, 10), (34, -20, 7), (-36, -24, 9), (-6, 36, 6),
                                   (10, -36, 6)]):
        p.add(f"Rock{n}", [x, s / 2, z], [s, s, s * 0.8], "concrete")
    p.add("Conveyor", [0, 1.5, 12], [2, 3, 16], "rust")
    p.add("Shed", [-16, 2, -8], [8, 4, 6], "plank")
    for n, (x, z) in enumerate([(-44, 40), (44, 44), (-44, -44), (44, -42)]):
        p.add(f"Pine{n}", [x, 4, z], [1.2, 8, 1.2], "leaves")
    p.extras += [lamp("WorkLight", [-12, 0, -2]), debris("Tarp", [16, 0, 0], 3)]
    return p


def keep():
    p = Place("keep", "Keep", "concrete", "concrete", [0.28, 0.26, 0.32], [0.30, 0.28, 0.32],
              [0.30, 0.28, 0.34], ([35, 140, 0], [0.85, 0.8, 0.95], 0.85))
    for n, (x, z) in enumerate([(-36, 36), (36, 36), (-36, -36), (36, -36)]):
        p.add(f"Tower{n}", [x, 7, z], [8, 14, 8], "concrete")
    p.add("GateWall", [-20, 3, 20], [24, 6, 2], "brick").add("GateWall2", [20, 3, 20], [16, 6, 2], "brick")
    p.add("Well", [0, 0.6, -10], [3, 1.2, 3], "concrete")
    p.add("Cart", [-18, 1, -20], [2.5, 2, 4], "plank")
    p.extras += [lamp("Brazier1", [-6, 0, 16]), lamp("Brazier2", [6, 0, 16]), debris("Banner", [0, 0, 30], 5)]
    return p


def dam():
    p = Place("dam", "Dam", "concrete", "concrete", [0.48, 0.56, 0.66], [0.55, 0.60, 0.66],
              [0.40, 0.42, 0.46], ([45, 10, 0], [1, 0.95, 0.88], 1.1))
    p.add("Spillway", [0, 0.4, 34], [60, 0.8, 6], "water")
    p.add("ControlHouse", [-30, 3, -20], [10, 6, 8], "concrete")
    p.add("Crane", [30, 6, -10], [2, 12, 2], "rust")
    for n, x in enumerate([-24, -8, 8, 24]):
        p.add(f"Pylon{n}", [x, 2, 10], [2, 4, 2], "steel")
    p.extras += [lamp("FloodLight", [-20, 0, 0], flicker=False), windmill("Turbine", [30, 12, -8], 60)]
    return p


def tunnels():
    p = Place("tunnels", "Tunnels", "mud", "concrete", [0.08, 0.08, 0.10], [0.10, 0.10, 0.12],
              [0.22, 0.22, 0.26], ([60, 0, 0], [0.5, 0.5, 0.6], 0.4))
    for n, (x, z, w, d) in enumerate([(-20, 0, 2, 60), (20, 0, 2, 60), (0, 24, 30, 2), (0, -24, 30, 2)]):
        p.add(f"Bulkhead{n}", [x, 3, z], [w, 6, d], "concrete")
    p.add("OreCart", [-8, 0.8, 10], [1.5, 1.6, 2.5], "rust")
    p.extras += [lamp("Bulb1", [-10, 0, -10]), lamp("Bulb2", [10, 0, 10]), lamp("Bulb3", [0, 0, 36])]
    return p


def summit():
    p = Place("summit", "Summit", "snow", "concrete", [0.70, 0.76, 0.86], [0.80, 0.84, 0.90],
              [0.50, 0.52, 0.58], ([30, 200, 0], [1, 0.96, 0.9], 1.2))
    p.add("Chapel", [0, 4, 34], [14, 8, 10], "concrete").add("Bell", [0, 9.5, 34], [3, 3, 3], "steel")
    for n, (x, z) in enumerate([(-30, 10), (30, 10), (-20, -30), (24, -28)]):
        p.add(f"Cairn{n}", [x, 1.5, z], [3, 3, 3], "concrete")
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
