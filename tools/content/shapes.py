"""Meshes and materials the levels are built from: a unit box and flat colours."""

BOX_OBJ = """# A unit box centred on the origin; scale it with the object's transform.
v -0.5 -0.5 -0.5
v 0.5 -0.5 -0.5
v 0.5 0.5 -0.5
v -0.5 0.5 -0.5
v -0.5 -0.5 0.5
v 0.5 -0.5 0.5
v 0.5 0.5 0.5
v -0.5 0.5 0.5
vt 0 0
vt 1 0
vt 1 1
vt 0 1
vn 0 0 -1
vn 0 0 1
vn -1 0 0
vn 1 0 0
vn 0 -1 0
vn 0 1 0
f 1/1/1 4/4/1 3/3/1
f 1/1/1 3/3/1 2/2/1
f 6/1/2 7/4/2 8/3/2
f 6/1/2 8/3/2 5/2/2
f 5/1/3 8/4/3 4/3/3
f 5/1/3 4/3/3 1/2/3
f 2/1/4 3/4/4 7/3/4
f 2/1/4 7/3/4 6/2/4
f 5/1/5 1/4/5 2/3/5
f 5/1/5 2/3/5 6/2/5
f 4/1/6 8/4/6 7/3/6
f 4/1/6 7/3/6 3/2/6
"""

# Flat colours by name; "glow" ones are unlit signs and markers.
MATERIALS = {
    "grass": {"color": [0.30, 0.42, 0.20, 1]},
    "mud": {"color": [0.36, 0.28, 0.20, 1]},
    "sand": {"color": [0.62, 0.55, 0.40, 1]},
    "snow": {"color": [0.82, 0.85, 0.88, 1]},
    "asphalt": {"color": [0.22, 0.22, 0.24, 1]},
    "concrete": {"color": [0.55, 0.55, 0.52, 1]},
    "brick": {"color": [0.55, 0.27, 0.20, 1]},
    "plank": {"color": [0.48, 0.34, 0.20, 1]},
    "bark": {"color": [0.30, 0.22, 0.14, 1]},
    "leaves": {"color": [0.18, 0.32, 0.14, 1]},
    "rust": {"color": [0.50, 0.24, 0.12, 1]},
    "steel": {"color": [0.45, 0.48, 0.52, 1]},
    "hay": {"color": [0.78, 0.66, 0.32, 1]},
    "cloth": {"color": [0.30, 0.34, 0.46, 1]},
    "mine": {"color": [0.20, 0.24, 0.18, 1]},
    "crate": {"color": [0.60, 0.45, 0.25, 1]},
    "gun": {"color": [0.12, 0.12, 0.13, 1]},
    "coin": {"color": [0.95, 0.78, 0.20, 1], "emission": [0.35, 0.25, 0.02]},
    "goal": {"color": [0.20, 0.90, 0.35, 0.55], "lit": False, "transparent": True},
    "trainer": {"color": [0.25, 0.55, 0.95, 0.35], "lit": False, "transparent": True},
    "marker": {"color": [1.0, 0.85, 0.30, 0.55], "lit": False, "transparent": True},
    "slowmo": {"color": [0.60, 0.30, 0.95, 0.30], "lit": False, "transparent": True},
    "lamp": {"color": [1.0, 0.85, 0.55, 1], "emission": [0.9, 0.7, 0.3], "lit": False},
    "medkit": {"color": [0.90, 0.90, 0.90, 1], "emission": [0.3, 0.05, 0.05]},
    "food": {"color": [0.80, 0.50, 0.20, 1]},
    "drink": {"color": [0.25, 0.55, 0.85, 1]},
    "ammo": {"color": [0.35, 0.40, 0.20, 1]},
    "grenade": {"color": [0.25, 0.30, 0.18, 1]},
    "flesh": {"color": [0.45, 0.55, 0.40, 1]},
    "horse": {"color": [0.40, 0.26, 0.16, 1]},
    "lion": {"color": [0.75, 0.58, 0.30, 1]},
    "water": {"color": [0.15, 0.30, 0.40, 0.8], "transparent": True},
}


# Boxes of one size with their texture repeated every `tile` metres on each face, so a 100 m wall of
# brick shows bricks, not one stretched brick. Every size used is written once under levels/shapes.
TILED_BOXES = {}


def tiled_box(size, tile):
    w, h, d = (float(v) for v in size)
    name = "box_" + "x".join(f"{v:g}" for v in (w, h, d)) + f"_t{tile:g}"
    path = f"levels/shapes/{name}.obj"
    if path not in TILED_BOXES:
        TILED_BOXES[path] = _tiled_box_obj(w, h, d, tile)
    return path


def _tiled_box_obj(w, h, d, tile):
    x, y, z = w / 2, h / 2, d / 2
    # Each face: four corners (counter-clockwise seen from outside), its normal, and its extent in metres.
    faces = [
        ([(-x, -y, -z), (-x, y, -z), (x, y, -z), (x, -y, -z)], (0, 0, -1), (w, h)),
        ([(x, -y, z), (x, y, z), (-x, y, z), (-x, -y, z)], (0, 0, 1), (w, h)),
        ([(-x, -y, z), (-x, y, z), (-x, y, -z), (-x, -y, -z)], (-1, 0, 0), (d, h)),
        ([(x, -y, -z), (x, y, -z), (x, y, z), (x, -y, z)], (1, 0, 0), (d, h)),
        ([(-x, -y, z), (-x, -y, -z), (x, -y, -z), (x, -y, z)], (0, -1, 0), (w, d)),
        ([(-x, y, -z), (-x, y, z), (x, y, z), (x, y, -z)], (0, 1, 0), (w, d)),
    ]
    lines = [f"# A {w:g} x {h:g} x {d:g} box centred on the origin, its texture repeated every {tile:g} m."]
    faces_out = []
    for index, (corners, normal, (su, sv)) in enumerate(faces):
        u, v = su / tile, sv / tile
        lines += [f"v {cx:g} {cy:g} {cz:g}" for cx, cy, cz in corners]
        lines += [f"vt 0 0", f"vt 0 {v:g}", f"vt {u:g} {v:g}", f"vt {u:g} 0"]
        lines.append(f"vn {normal[0]} {normal[1]} {normal[2]}")
        b, n = index * 4, index + 1
        a, c2, c3, c4 = (f"{b + k + 1}/{b + k + 1}/{n}" for k in range(4))
        faces_out += [f"f {a} {c2} {c3}", f"f {a} {c3} {c4}"]
    return "\n".join(lines + faces_out) + "\n"
