/*
 * Turns a collider's settings and its object's scale into a Bullet shape in two stages.
 * ShapeSpec::of() first reduces them to scaled dimensions whose meaning depends on the kind, then
 * build() makes the shape and volume() measures it from those same numbers. ShapeInputs::of()
 * takes the settings unscaled instead. The kind has to come from shape_kind_of() or agree with it,
 * because both of() functions downcast on it without checking.
 */
#include "platform/physics/collider_shape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/log.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/sphere_collider.h"

namespace hm::physics {
namespace {

// Bullet keeps a collision margin inside boxes; thin boxes need a thinner one or they lose their shape.
constexpr float kBoxMargin = 0.04f;
// Degenerate sizes would make Bullet divide by zero; a hair of thickness keeps the shape valid.
constexpr float kMinExtent = 1e-4f;

engine::Vec3 abs3(const engine::Vec3 v) {
  return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

float finite_or_zero(const float value) {
  return std::isfinite(value) ? value : 0.0f;
}

engine::Vec3 finite_or_zero(const engine::Vec3 v) {
  return {finite_or_zero(v.x), finite_or_zero(v.y), finite_or_zero(v.z)};
}

float axis_value(const engine::Vec3 v, const int axis) {
  return axis == 0 ? v.x : axis == 2 ? v.z : v.y;
}

}  // namespace

ShapeKind shape_kind_of(const Collider& collider) {
  if (dynamic_cast<const SphereCollider*>(&collider) != nullptr) return ShapeKind::sphere;
  if (dynamic_cast<const CapsuleCollider*>(&collider) != nullptr) return ShapeKind::capsule;
  if (dynamic_cast<const MeshCollider*>(&collider) != nullptr) return ShapeKind::mesh;
  // Box is the fallback, so a new collider type needs its own test above, or of() would cast it to
  // BoxCollider.
  return ShapeKind::box;
}

ShapeSpec ShapeSpec::of(const Collider& collider, const ShapeKind kind, const engine::Vec3 lossy_scale) {
  const engine::Vec3 scale = abs3(finite_or_zero(lossy_scale));
  ShapeSpec spec;
  spec.kind = kind;
  // The offset keeps the scale's sign while sizes use its magnitude: at x scale -2, a center x of
  // 1 moves to -2 and a size of 1 still gives a half extent of 1.
  spec.offset = engine::scale(finite_or_zero(collider.center), lossy_scale);
  const float largest = std::max({scale.x, scale.y, scale.z});
  switch (kind) {
    case ShapeKind::box: {
      const auto& box = static_cast<const BoxCollider&>(collider);
      spec.extents = engine::scale(abs3(finite_or_zero(box.size)), scale) * 0.5f;
      break;
    }
    case ShapeKind::sphere:
      // A sphere cannot stretch, so the largest axis wins: radius 0.5 at scale (1, 2, 3) gives
      // 1.5.
      spec.extents.x =
          std::fabs(finite_or_zero(static_cast<const SphereCollider&>(collider).radius)) * largest;
      break;
    case ShapeKind::capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      spec.axis = std::clamp(capsule.direction, 0, 2);
      float across = 0.0f;
      for (int a = 0; a < 3; ++a) {
        if (a != spec.axis) across = std::max(across, axis_value(scale, a));
      }
      // Radius follows the wider of the two cross axes, height the capsule's own. Radius 0.5 and
      // height 2 along Y at scale (2, 3, 1) give 1 and 6; the height is full, not halved like a
      // box's.
      spec.extents.x = std::fabs(finite_or_zero(capsule.radius)) * across;
      spec.extents.y = std::fabs(finite_or_zero(capsule.height)) * axis_value(scale, spec.axis);
      break;
    }
    case ShapeKind::mesh: {
      const auto& mesh = static_cast<const MeshCollider&>(collider);
      spec.mesh = mesh.mesh.get();
      // For a mesh the extents carry the signed scale itself, which build() passes to Bullet.
      spec.extents = lossy_scale;
      spec.offset = {};  // a mesh keeps its own vertex positions
      break;
    }
  }
  return spec;
}

ShapeInputs ShapeInputs::of(const Collider& collider, const ShapeKind kind, const engine::Vec3 lossy_scale) {
  ShapeInputs inputs;
  inputs.lossy_scale = lossy_scale;
  inputs.center = collider.center;
  switch (kind) {
    case ShapeKind::box:
      inputs.size = static_cast<const BoxCollider&>(collider).size;
      break;
    case ShapeKind::sphere:
      inputs.radius = static_cast<const SphereCollider&>(collider).radius;
      break;
    case ShapeKind::capsule: {
      const auto& capsule = static_cast<const CapsuleCollider&>(collider);
      inputs.radius = capsule.radius;
      inputs.height = capsule.height;
      inputs.direction = capsule.direction;
      break;
    }
    case ShapeKind::mesh:
      inputs.mesh = static_cast<const MeshCollider&>(collider).mesh.get();
      break;
  }
  return inputs;
}

float ShapeSpec::volume() const {
  switch (kind) {
    case ShapeKind::box:
      // Extents are half lengths, so 2 * 2 * 2 restores the full box.
      return 8.0f * extents.x * extents.y * extents.z;
    case ShapeKind::sphere:
      return 4.0f / 3.0f * engine::kPi * extents.x * extents.x * extents.x;
    case ShapeKind::capsule: {
      const float r = extents.x;
      // Height includes both caps: radius 1 and height 6 leave a cylinder of 4, and a height under
      // 2 leaves a plain sphere.
      const float cylinder = std::max(0.0f, extents.y - 2.0f * r);
      return engine::kPi * r * r * cylinder + 4.0f / 3.0f * engine::kPi * r * r * r;
    }
    case ShapeKind::mesh:
      return 0.0f;
  }
  return 0.0f;
}

std::unique_ptr<btCollisionShape> ShapeSpec::build(
    std::unique_ptr<btStridingMeshInterface>& triangles) const {
  // Frees the previous triangles first, so a shape built on them must not be used after this call.
  triangles.reset();
  switch (kind) {
    case ShapeKind::box: {
      const engine::Vec3 half{std::max(extents.x, kMinExtent), std::max(extents.y, kMinExtent),
                              std::max(extents.z, kMinExtent)};
      auto box = std::make_unique<btBoxShape>(to_bt(half));
      // A half extent of 0.5 gets the full 0.04, one of 0.02 only 0.005.
      box->setMargin(std::min(kBoxMargin, 0.25f * std::min({half.x, half.y, half.z})));
      return box;
    }
    case ShapeKind::sphere:
      return std::make_unique<btSphereShape>(std::max(extents.x, kMinExtent));
    case ShapeKind::capsule: {
      const float radius = std::max(extents.x, kMinExtent);
      const float cylinder = std::max(0.0f, extents.y - 2.0f * radius);
      if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
      if (axis == 2) return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
      return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
    case ShapeKind::mesh: {
      if (mesh == nullptr || mesh->triangle_count() == 0 || mesh->positions.empty()) return nullptr;
      std::string error;
      // Checked before Bullet sees it, since Bullet follows the indices without testing their
      // range.
      if (!mesh->validate(error)) {
        engine::Log::error("A mesh collider's mesh is unusable (" + error + "); it collides with nothing");
        return nullptr;
      }
      btIndexedMesh part;
      part.m_numTriangles = static_cast<int>(mesh->triangle_count());
      // Bullet reads 32-bit indices as int; a validated mesh has far fewer vertices than INT_MAX.
      part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh->indices.data());
      part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(std::uint32_t));
      part.m_numVertices = static_cast<int>(mesh->positions.size());
      part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh->positions.data());
      part.m_vertexStride = static_cast<int>(sizeof(engine::Vec3));
      part.m_indexType = PHY_INTEGER;
      part.m_vertexType = PHY_FLOAT;
      auto array = std::make_unique<btTriangleIndexVertexArray>();
      array->addIndexedMesh(part, PHY_INTEGER);
      // The constructor walks the triangles to build its tree, so the array must be filled by now.
      // The shape keeps a bare pointer to the array, and the array to the mesh's own vectors: both
      // must outlive the shape.
      auto shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
      shape->setLocalScaling(to_bt(extents));
      // Moving the owner leaves the array at its address, so the shape's pointer holds.
      triangles = std::move(array);
      return shape;
    }
  }
  return nullptr;
}

}  // namespace hm::physics
