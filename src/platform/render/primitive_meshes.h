#pragma once
// Procedural meshes centred on the origin, with normals, texture coordinates and white vertex
// colours. Sizes are in units; segment counts are clamped to sensible ranges (3..256 around,
// 2..256 along), so any input gives a valid mesh.

#include "platform/engine/math.h"
#include "platform/render/mesh.h"

namespace hm::render {

// A box with the given edge lengths; each face has its own four corners.
Mesh make_box(engine::Vec3 size = engine::Vec3::one());
// A flat square in the XZ plane facing +Y, `size` along X and Z, split into `segments` per side.
Mesh make_plane(engine::Vec2 size = {10.0f, 10.0f}, int segments = 10);
// A rectangle in the XY plane facing -Z, towards a camera that looks along +Z at it.
Mesh make_quad(engine::Vec2 size = {1.0f, 1.0f});
// A sphere of rings from pole to pole and segments around the Y axis.
Mesh make_sphere(float radius = 0.5f, int segments = 24, int rings = 16);
// An upright cylinder with capped ends; `height` from end to end.
Mesh make_cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
// An upright capsule: `height` from tip to tip, never below two radii.
Mesh make_capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);

}  // namespace hm::render
