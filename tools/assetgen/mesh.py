"""A mesh under construction and the primitives the kit is made of, written in the game's JSON mesh format.

Every triangle is wound so that it faces along its vertices' normals: front faces are clockwise seen
from outside in the game's left-handed space, which is what cross(b - a, c - a) pointing outward means.
UVs are in metres divided by `tile`, so one texture covers the same area on every piece of the kit.
"""

import json
import math

from .geometry import IDENTITY, add, apply, basis_along, cross, dot, length, normalize, scale, sub

WHITE = (1.0, 1.0, 1.0, 1.0)


class Mesh:
    def __init__(self):
        self.positions = []
        self.normals = []
        self.uvs = []
        self.colors = []
        self.groups = [[]]  # triangle indices per submesh, in material order
        self.current = 0
        self.lightmap_uvs = None  # the second UV set, once lightmap_uv.add_lightmap_uvs gave it one

    # ---- raw building -------------------------------------------------------------------------
    def vertex(self, position, normal, uv, color):
        self.positions.append(position)
        self.normals.append(normalize(normal))
        self.uvs.append(uv)
        self.colors.append(tuple(color) if len(color) == 4 else (color[0], color[1], color[2], 1.0))
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        pa, pb, pc = self.positions[a], self.positions[b], self.positions[c]
        face = cross(sub(pb, pa), sub(pc, pa))
        if length(face) < 1e-12:
            return
        wanted = add(add(self.normals[a], self.normals[b]), self.normals[c])
        if dot(face, wanted) < 0:
            b, c = c, b
        self.groups[self.current] += [a, b, c]

    def quad(self, corners, normal, uvs, color):
        """Four corners going round the quad in either direction; both triangles face `normal`."""
        ids = [self.vertex(p, normal, uv, color) for p, uv in zip(corners, uvs)]
        self.triangle(ids[0], ids[1], ids[2])
        self.triangle(ids[0], ids[2], ids[3])

    def use(self, submesh):
        """Later triangles go to submesh `submesh` (drawn with material `submesh`)."""
        while len(self.groups) <= submesh:
            self.groups.append([])
        self.current = submesh

    def next_submesh(self):
        self.use(self.current + 1)

    def append(self, other, rotation=IDENTITY, offset=(0.0, 0.0, 0.0)):
        """Copies `other` in, turned and moved; its submeshes merge into the current one."""
        base = len(self.positions)
        for p, n, uv, c in zip(other.positions, other.normals, other.uvs, other.colors):
            self.vertex(add(apply(rotation, p), offset), apply(rotation, n), uv, c)
        for k, group in enumerate(other.groups):
            self.groups[min(len(self.groups) - 1, self.current + k)] += [base + i for i in group]

    def reorient(self):
        """After positions were moved by hand: turns every triangle to face along its normals again,
        and drops those squashed flat."""
        for k, group in enumerate(self.groups):
            triangles = [group[i:i + 3] for i in range(0, len(group), 3)]
            self.groups[k] = []
            self.current, saved = k, self.current
            for a, b, c in triangles:
                self.triangle(a, b, c)
            self.current = saved

    def keep_submeshes(self, count):
        """Drops the submeshes from `count` on, and the vertices only they used."""
        self.groups = self.groups[:count]
        self.current = min(self.current, count - 1)
        used = sorted({i for group in self.groups for i in group})
        remap = {old: new for new, old in enumerate(used)}
        self.positions = [self.positions[i] for i in used]
        self.normals = [self.normals[i] for i in used]
        self.uvs = [self.uvs[i] for i in used]
        self.colors = [self.colors[i] for i in used]
        self.groups = [[remap[i] for i in group] for group in self.groups]

    def transform(self, rotation=IDENTITY, offset=(0.0, 0.0, 0.0), first_vertex=0):
        for i in range(first_vertex, len(self.positions)):
            self.positions[i] = add(apply(rotation, self.positions[i]), offset)
            self.normals[i] = normalize(apply(rotation, self.normals[i]))

    # ---- primitives ---------------------------------------------------------------------------
    def box(self, center, size, color=WHITE, tile=1.0, rotation=IDENTITY, skip=()):
        """An axis-aligned box (then turned by `rotation` about its centre); `skip` names faces to leave
        out: '+x', '-x', '+y', '-y', '+z', '-z'."""
        start = len(self.positions)
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        faces = {
            "+x": ((1, 0, 0), [(hx, -hy, -hz), (hx, hy, -hz), (hx, hy, hz), (hx, -hy, hz)], (2, 1)),
            "-x": ((-1, 0, 0), [(-hx, -hy, hz), (-hx, hy, hz), (-hx, hy, -hz), (-hx, -hy, -hz)], (2, 1)),
            "+y": ((0, 1, 0), [(-hx, hy, -hz), (-hx, hy, hz), (hx, hy, hz), (hx, hy, -hz)], (0, 2)),
            "-y": ((0, -1, 0), [(-hx, -hy, hz), (-hx, -hy, -hz), (hx, -hy, -hz), (hx, -hy, hz)], (0, 2)),
            "+z": ((0, 0, 1), [(hx, -hy, hz), (hx, hy, hz), (-hx, hy, hz), (-hx, -hy, hz)], (0, 1)),
            "-z": ((0, 0, -1), [(-hx, -hy, -hz), (-hx, hy, -hz), (hx, hy, -hz), (hx, -hy, -hz)], (0, 1)),
        }
        for name, (normal, corners, (ua, va)) in faces.items():
            if name in skip:
                continue
            flip = -1 if name in ("-x", "+z") else 1
            uvs = [((flip * c[ua] + size[ua] / 2) / tile, (c[va] + size[va] / 2) / tile) for c in corners]
            self.quad(corners, normal, uvs, color)
        self.transform(rotation, center, start)

    def tube(self, a, b, r_a, r_b, color=WHITE, segments=12, caps=True, tile=1.0, squash=1.0):
        """A cylinder or cone from point `a` (radius r_a) to `b` (radius r_b); `squash` flattens its
        cross-section along the second side axis (limbs, gun grips)."""
        axis = sub(b, a)
        height = length(axis)
        side, up = basis_along(axis)
        direction = normalize(axis)
        ring = []
        slope = (r_a - r_b) / height if height > 0 else 0.0
        circumference = 2 * math.pi * max(r_a, r_b)
        u_repeat = max(1, round(circumference / tile))
        for i in range(segments + 1):
            t = 2 * math.pi * i / segments
            radial = add(scale(side, math.cos(t)), scale(up, math.sin(t) * squash))
            normal = normalize(add(radial, scale(direction, slope)))
            ring.append((radial, normal, u_repeat * i / segments))
        for i in range(segments):
            (r0, n0, u0), (r1, n1, u1) = ring[i], ring[i + 1]
            ids = [self.vertex(add(a, scale(r0, r_a)), n0, (u0, 0.0), color),
                   self.vertex(add(a, scale(r1, r_a)), n1, (u1, 0.0), color),
                   self.vertex(add(b, scale(r1, r_b)), n1, (u1, height / tile), color),
                   self.vertex(add(b, scale(r0, r_b)), n0, (u0, height / tile), color)]
            self.triangle(ids[0], ids[1], ids[2])
            self.triangle(ids[0], ids[2], ids[3])
        if caps:
            for center, radius, normal in ((a, r_a, scale(direction, -1)), (b, r_b, direction)):
                if radius <= 0:
                    continue
                mid = self.vertex(center, normal, (0.5, 0.5), color)
                rim = [self.vertex(add(center, scale(r, radius)), normal,
                                   (0.5 + 0.5 * math.cos(2 * math.pi * i / segments),
                                    0.5 + 0.5 * math.sin(2 * math.pi * i / segments)), color)
                       for i, (r, _, _) in enumerate(ring)]
                for i in range(segments):
                    self.triangle(mid, rim[i], rim[i + 1])

    def ellipsoid(self, center, radii, color=WHITE, segments=14, rings=9, rotation=IDENTITY, tile=1.0,
                  dent=None):
        """A sphere stretched by `radii`; `dent(direction)` may return a factor near 1 to shape it."""
        start = len(self.positions)
        grid = []
        for j in range(rings + 1):
            phi = math.pi * j / rings
            row = []
            for i in range(segments + 1):
                theta = 2 * math.pi * i / segments
                d = (math.sin(phi) * math.cos(theta), math.cos(phi), math.sin(phi) * math.sin(theta))
                f = dent(d) if dent else 1.0
                p = (d[0] * radii[0] * f, d[1] * radii[1] * f, d[2] * radii[2] * f)
                n = normalize((d[0] / radii[0], d[1] / radii[1], d[2] / radii[2]))
                row.append(self.vertex(p, n, (i / segments * 2 * math.pi * max(radii) / tile,
                                              (1 - j / rings) * math.pi * radii[1] / tile), color))
            grid.append(row)
        for j in range(rings):
            for i in range(segments):
                a, b, c, d = grid[j][i], grid[j][i + 1], grid[j + 1][i + 1], grid[j + 1][i]
                self.triangle(a, b, c)
                self.triangle(a, c, d)
        self.transform(rotation, center, start)

    def flat(self, corners, color=WHITE, tile=1.0, normal=None, two_sided=False):
        """A flat polygon (a fan from the first corner), UVs from its own plane."""
        if normal is None:
            normal = normalize(cross(sub(corners[1], corners[0]), sub(corners[2], corners[0])))
        u_axis, v_axis = basis_along(normal)
        origin = corners[0]
        uvs = [(dot(sub(c, origin), u_axis) / tile, dot(sub(c, origin), v_axis) / tile) for c in corners]
        sides = (normal, scale(normal, -1)) if two_sided else (normal,)
        for n in sides:
            ids = [self.vertex(c, n, uv, color) for c, uv in zip(corners, uvs)]
            for i in range(1, len(ids) - 1):
                self.triangle(ids[0], ids[i], ids[i + 1])

    # ---- output -------------------------------------------------------------------------------
    def bounds(self):
        lo = tuple(min(p[i] for p in self.positions) for i in range(3))
        hi = tuple(max(p[i] for p in self.positions) for i in range(3))
        return lo, hi

    def to_json(self):
        r = _rounder(4)
        indices, submeshes = [], []
        for group in self.groups:
            submeshes.append([len(indices), len(group)])
            indices += group
        data = {
            "positions": [r(x) for p in self.positions for x in p],
            "normals": [r(x) for n in self.normals for x in n],
            "uvs": [r(x) for uv in self.uvs for x in uv],
            "colors": [r(x) for c in self.colors for x in c],
            "indices": indices,
        }
        if self.lightmap_uvs is not None:
            data["lightmap_uvs"] = [r(x) for uv in self.lightmap_uvs for x in uv]
        if len(submeshes) > 1:
            data["submeshes"] = submeshes
        return json.dumps(data, separators=(",", ":")) + "\n"


def _rounder(digits):
    def r(x):
        v = round(x, digits)
        return 0.0 if v == 0 else v
    return r
