#pragma once
// The size of a collider's shape in world units, worked out from its fields and its object's scale,
// and the Bullet shape built from it. A shape is rebuilt only when this description changes.

#include <BulletCollision/CollisionShapes/btCollisionShape.h>
#include <BulletCollision/CollisionShapes/btStridingMeshInterface.h>

#include <cstdint>
#include <memory>

#include "platform/engine/math.h"

namespace hm::render {
struct Mesh;
}

namespace hm::physics {

class Collider;

enum class ShapeKind : std::uint8_t { box, sphere, capsule, mesh };

struct ShapeSpec {
  ShapeKind kind = ShapeKind::box;
  engine::Vec3 extents;  // box: half sizes; sphere: x radius; capsule: x radius, y total height; mesh: scale
  int axis = 1;          // capsule axis, 0: X, 1: Y, 2: Z
  engine::Vec3 offset;   // the collider's center, scaled, in the object's rotated frame
  const render::Mesh* mesh = nullptr;

  bool operator==(const ShapeSpec&) const = default;

  // Reads the collider's fields with its object's world scale.
  static ShapeSpec of(const Collider& collider, ShapeKind kind, engine::Vec3 lossy_scale);
  float volume() const;  // cubic units; weights the parts of a body for its centre of mass
  // Null when there is nothing to collide with (a mesh collider without triangles).
  std::unique_ptr<btCollisionShape> build(std::unique_ptr<btStridingMeshInterface>& triangles) const;
};

// The raw values a ShapeSpec is worked out from. Comparing them is much cheaper than working the
// spec out again, and equal inputs give an equal spec: the synchronisation only works the spec out
// when they differ.
struct ShapeInputs {
  engine::Vec3 lossy_scale;
  engine::Vec3 center;
  engine::Vec3 size;    // box
  float radius = 0.0f;  // sphere, capsule
  float height = 0.0f;  // capsule
  int direction = 0;    // capsule
  const render::Mesh* mesh = nullptr;

  bool operator==(const ShapeInputs&) const = default;

  static ShapeInputs of(const Collider& collider, ShapeKind kind, engine::Vec3 lossy_scale);
};

// Which of the four shapes a collider component is (its type decides; it never changes).
ShapeKind shape_kind_of(const Collider& collider);

}  // namespace hm::physics
