"""The second UV set of the kit's meshes, which the game bakes its occlusion lightmaps into.

Triangles that share an edge and face mostly the same way of the six axis directions form a chart, laid flat
by dropping that axis; the charts are packed on shelves into the unit square, apart by a margin so
that the lightmap's filtering never mixes two charts. A vertex shared by two charts is copied, since
each copy needs its own place in the lightmap.
"""

import math

from .geometry import cross, sub

# Space kept round each chart, as a share of the square's side: two texels of a 64-texel patch, less
# for meshes of many charts (whose patches the bake makes larger), so that the margins always fit.
MARGIN = 2.0 / 64.0


def _margin(chart_count):
    return min(MARGIN, 1.0 / (16.0 * math.ceil(math.sqrt(chart_count))))


def _axis_of(normal):
    k = max(range(3), key=lambda i: (abs(normal[i]), -i))
    return k * 2 + (0 if normal[k] >= 0 else 1)


def _charts(mesh):
    """Lists of (submesh, position in the submesh) per chart, in the order their first triangle comes."""
    triangles = []
    for g, group in enumerate(mesh.groups):
        for t in range(0, len(group), 3):
            a, b, c = group[t:t + 3]
            pa, pb, pc = mesh.positions[a], mesh.positions[b], mesh.positions[c]
            triangles.append(((g, t), (a, b, c), _axis_of(cross(sub(pb, pa), sub(pc, pa)))))
    parent = list(range(len(triangles)))

    def root(i):
        while parent[i] != i:
            parent[i] = parent[parent[i]]
            i = parent[i]
        return i

    first_at = {}
    for i, (_, corners, axis) in enumerate(triangles):
        points = [tuple(round(x, 4) for x in mesh.positions[v]) for v in corners]
        for e in range(3):
            key = (min(points[e], points[(e + 1) % 3]), max(points[e], points[(e + 1) % 3]), axis)
            if key in first_at:
                a, b = root(first_at[key]), root(i)
                if a != b:
                    parent[max(a, b)] = min(a, b)
            else:
                first_at[key] = i
    charts = {}
    for i, triangle in enumerate(triangles):
        charts.setdefault(root(i), []).append(triangle)
    return list(charts.values())


def _shelf_pack(sizes, side):
    """Places (w, h) boxes left to right on shelves of the tallest first; None when they overflow."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    places = [None] * len(sizes)
    x = y = shelf = 0.0
    for i in order:
        w, h = sizes[i]
        if x + w > side and x > 0:
            x, y, shelf = 0.0, y + shelf, 0.0
        if x + w > side or y + h > side:
            return None
        places[i] = (x, y)
        x += w
        shelf = max(shelf, h)
    return places


def add_lightmap_uvs(mesh):
    """Gives `mesh` its `lightmap_uvs`, one per vertex, copying vertices that two charts share."""
    charts = _charts(mesh)
    owner = {}
    lightmap = [None] * len(mesh.positions)
    flat = []
    for c, chart in enumerate(charts):
        points = {}
        for (g, t), corners, axis in chart:
            k = axis // 2
            drop = [i for i in range(3) if i != k]
            for j, v in enumerate(corners):
                if owner.setdefault(v, c) != c:
                    copy = len(mesh.positions)
                    mesh.positions.append(mesh.positions[v])
                    mesh.normals.append(mesh.normals[v])
                    mesh.uvs.append(mesh.uvs[v])
                    mesh.colors.append(mesh.colors[v])
                    lightmap.append(None)
                    owner[copy] = c
                    mesh.groups[g][t + j] = copy
                    v = copy
                p = mesh.positions[v]
                points[v] = (p[drop[0]], p[drop[1]])
        lo = (min(p[0] for p in points.values()), min(p[1] for p in points.values()))
        hi = (max(p[0] for p in points.values()), max(p[1] for p in points.values()))
        flat.append((points, lo, (hi[0] - lo[0], hi[1] - lo[1])))
    side = max(1e-6, math.sqrt(sum(w * h for _, _, (w, h) in flat)))
    while True:
        margin = _margin(len(flat)) * side
        places = _shelf_pack([(w + 2 * margin, h + 2 * margin) for _, _, (w, h) in flat], side)
        if places is not None:
            break
        side *= 1.05
    for (points, lo, _), (x, y) in zip(flat, places):
        for v, (a, b) in points.items():
            lightmap[v] = ((x + margin + a - lo[0]) / side, (y + margin + b - lo[1]) / side)
    mesh.lightmap_uvs = [uv if uv is not None else (0.0, 0.0) for uv in lightmap]
