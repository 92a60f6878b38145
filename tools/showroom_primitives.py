#!/usr/bin/env python3
"""Writes the showroom's plain shapes and pictures into assets/showroom/ (OBJ meshes, PNG textures,
materials as JSON in .material files, since every .json under assets/ is a scene or a template). Deterministic: running it again writes the same bytes.
Usage: python3 tools/showroom_primitives.py"""
import json
import math
import os
import random
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "showroom")


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


class Mesh:
    def __init__(self):
        self.p, self.n, self.uv, self.i = [], [], [], []

    def vertex(self, p, n, uv):
        self.p.append(p)
        self.n.append(n)
        self.uv.append(uv)
        return len(self.p) - 1

    def triangle(self, a, b, c):
        # Front faces run clockwise in the game's space: cross(b - a, c - a) points out of them.
        face = cross(sub(self.p[b], self.p[a]), sub(self.p[c], self.p[a]))
        want = tuple(self.n[a][k] + self.n[b][k] + self.n[c][k] for k in range(3))
        self.i += [a, b, c] if dot(face, want) >= 0 else [a, c, b]

    def quad(self, a, b, c, d):
        self.triangle(a, b, c)
        self.triangle(a, c, d)

    def write(self, name):
        # OBJ is right-handed with counter-clockwise faces: X mirrored and the winding reversed.
        f5 = lambda x: f"{x:.5f}".rstrip("0").rstrip(".").replace("-0", "-0") if x != 0 else "0"
        lines = [f"# {name}: written by tools/showroom_primitives.py"]
        lines += [f"v {f5(-p[0])} {f5(p[1])} {f5(p[2])}" for p in self.p]
        lines += [f"vt {f5(t[0])} {f5(t[1])}" for t in self.uv]
        lines += [f"vn {f5(-n[0])} {f5(n[1])} {f5(n[2])}" for n in self.n]
        for k in range(0, len(self.i), 3):
            a, b, c = (self.i[k] + 1, self.i[k + 2] + 1, self.i[k + 1] + 1)
            lines.append(f"f {a}/{a}/{a} {b}/{b}/{b} {c}/{c}/{c}")
        with open(os.path.join(OUT, "meshes", name), "w") as f:
            f.write("\n".join(lines) + "\n")


def box(size=(1, 1, 1)):
    m = Mesh()
    hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
    for axis in range(3):
        for sign in (-1, 1):
            n = [0, 0, 0]
            n[axis] = sign
            u_axis, v_axis = [(2, 1), (0, 2), (0, 1)][axis]
            corners = []
            for cu, cv in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
                p = [0, 0, 0]
                p[axis] = sign
                p[u_axis] = cu
                p[v_axis] = cv
                corners.append(m.vertex((p[0] * hx, p[1] * hy, p[2] * hz), tuple(n),
                                        ((cu + 1) / 2, (cv + 1) / 2)))
            m.quad(*corners)
    return m


def plane(size, tiles):
    m = Mesh()
    h = size / 2
    c = [m.vertex((x * h, 0, z * h), (0, 1, 0), ((x + 1) / 2 * tiles, (z + 1) / 2 * tiles))
         for x, z in ((-1, -1), (1, -1), (1, 1), (-1, 1))]
    m.quad(*c)
    return m


def sphere(radius=0.5, segments=20, rings=12):
    m = Mesh()
    for ring in range(rings + 1):
        v = ring / rings
        phi = math.pi * v
        for seg in range(segments + 1):
            u = seg / segments
            theta = 2 * math.pi * u
            n = (math.sin(phi) * math.cos(theta), -math.cos(phi), math.sin(phi) * math.sin(theta))
            m.vertex(tuple(radius * k for k in n), n, (u, v))
    for ring in range(rings):
        for seg in range(segments):
            a = ring * (segments + 1) + seg
            b, c, d = a + 1, a + segments + 2, a + segments + 1
            m.quad(a, b, c, d)
    return m


def cylinder(radius=0.5, height=1.0, segments=20):
    m = Mesh()
    h = height / 2
    for seg in range(segments + 1):
        t = 2 * math.pi * seg / segments
        n = (math.cos(t), 0, math.sin(t))
        m.vertex((radius * n[0], -h, radius * n[2]), n, (seg / segments, 0))
        m.vertex((radius * n[0], h, radius * n[2]), n, (seg / segments, 1))
    for seg in range(segments):
        a = seg * 2
        m.quad(a, a + 2, a + 3, a + 1)
    for y, ny in ((-h, -1), (h, 1)):
        centre = m.vertex((0, y, 0), (0, ny, 0), (0.5, 0.5))
        rim = [m.vertex((radius * math.cos(2 * math.pi * s / segments), y, radius * math.sin(2 * math.pi * s / segments)),
                        (0, ny, 0), (0.5 + 0.5 * math.cos(2 * math.pi * s / segments),
                                     0.5 + 0.5 * math.sin(2 * math.pi * s / segments))) for s in range(segments + 1)]
        for s in range(segments):
            m.triangle(centre, rim[s], rim[s + 1])
    return m


def png(name, size, shade):
    rows = b""
    for y in range(size):
        rows += b"\x00" + bytes(max(0, min(255, int(c * 255))) for x in range(size) for c in shade(x, y))
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, "textures", name), "wb") as f:
        f.write(data)


def noise_table(seed, size):
    rng = random.Random(seed)
    return [[rng.random() for _ in range(size)] for _ in range(size)]


def textures():
    n = noise_table(1, 128)
    png("asphalt.png", 128, lambda x, y: [0.22 + 0.12 * n[y][x] + 0.05 * n[(y * 3) % 128][(x * 5) % 128]] * 3)

    def brick(x, y):
        row = y // 16
        offset = 16 if row % 2 else 0
        mortar = y % 16 < 2 or (x + offset) % 32 < 2
        if mortar:
            return (0.62, 0.6, 0.55)
        k = 0.8 + 0.2 * n[y][x] + 0.1 * n[row][((x + offset) // 32) % 128]
        return (0.55 * k, 0.23 * k, 0.16 * k)
    png("brick.png", 128, brick)
    png("wood.png", 128, lambda x, y: [c * (0.75 + 0.25 * math.sin(y * 0.35 + 3 * n[0][x] + x * 0.02) + 0.1 * n[y][x])
                                       for c in (0.55, 0.38, 0.22)])
    png("grass.png", 128, lambda x, y: (0.18 + 0.1 * n[y][x], 0.34 + 0.18 * n[(y * 7) % 128][x], 0.12 + 0.05 * n[x][y]))
    png("skin.png", 128, lambda x, y: [c * (0.85 + 0.15 * n[y][x]) - (0.25 if n[(x * 3) % 128][(y * 3) % 128] > 0.97 else 0)
                                       for c in (0.55, 0.62, 0.48)])
    png("cloth.png", 128, lambda x, y: [c * (0.8 + 0.12 * ((x + y) % 4 < 2) + 0.1 * n[y][x]) for c in (0.22, 0.26, 0.36)])
    png("metal.png", 128, lambda x, y: [0.52 + 0.1 * n[y][x] + 0.08 * math.sin(x * 0.9 + n[0][y] * 2)] * 3)


MATERIALS = {
    "asphalt": {"texture": "showroom/textures/asphalt.png"},
    "brick": {"texture": "showroom/textures/brick.png"},
    "wood": {"texture": "showroom/textures/wood.png"},
    "grass": {"texture": "showroom/textures/grass.png"},
    "skin": {"texture": "showroom/textures/skin.png"},
    "cloth": {"texture": "showroom/textures/cloth.png"},
    "metal": {"texture": "showroom/textures/metal.png"},
    "red_metal": {"texture": "showroom/textures/metal.png", "color": [0.8, 0.2, 0.15, 1]},
    "glass": {"color": [0.6, 0.8, 0.9, 0.35], "transparent": True},
    "lamp": {"color": [1, 0.9, 0.6, 1], "emission": [1.0, 0.85, 0.5], "lit": False},
    "blood": {"color": [0.45, 0.02, 0.02, 1]},
}


def main():
    for folder in ("meshes", "textures", "materials"):
        os.makedirs(os.path.join(OUT, folder), exist_ok=True)
    box().write("box.obj")
    plane(60, 20).write("ground.obj")
    sphere().write("sphere.obj")
    cylinder().write("cylinder.obj")
    textures()
    for name, fields in MATERIALS.items():
        with open(os.path.join(OUT, "materials", name + ".material"), "w") as f:
            json.dump(fields, f)
            f.write("\n")


if __name__ == "__main__":
    main()
