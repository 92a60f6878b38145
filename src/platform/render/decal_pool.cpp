/*
 * Keeps a bounded set of surface marks, filled first from the scene's preset marks and then by
 * place(), which forwards to the scene's pool. Both ways go through add(), which validates the
 * input, appends while there is room and afterwards overwrites slots in a ring.
 */
#include "platform/render/decal_pool.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"

namespace hm::render {

using engine::Vec3;

namespace {

// Lifts a mark off its surface so that it does not flicker through it.
constexpr float kLift = 0.004f;

}  // namespace

void DecalPool::awake() {
  decals_.reserve(limit());
  for (std::size_t i = 0; i < marks.size(); ++i) {
    add(marks[i], i < mark_normals.size() ? mark_normals[i] : -Vec3::forward());
  }
}

std::size_t DecalPool::limit() const {
  // Clamped before the cast, since a negative capacity would turn into a huge unsigned size.
  return static_cast<std::size_t>(std::clamp(capacity, 0, kMaxCapacity));
}

DecalPool* DecalPool::find() {
  if (!engine::World::has_current()) return nullptr;
  return engine::World::current().find_first_of_type<DecalPool>();
}

void DecalPool::place(const Vec3 position, const Vec3 normal) {
  if (DecalPool* pool = find()) pool->add(position, normal);
}

void DecalPool::add(const Vec3 position, const Vec3 normal) {
  const float length = normal.length();
  // Written as a negated comparison so that a NaN length is rejected too; the division below then
  // has a usable divisor.
  if (!(length > 1e-4f) || !std::isfinite(length) || !std::isfinite(position.x) ||
      !std::isfinite(position.y) || !std::isfinite(position.z)) {
    return;
  }
  const std::size_t most = limit();
  if (most == 0) return;
  const Vec3 facing = normal / length;
  Decal decal;
  decal.position = position + facing * kLift;
  decal.normal = facing;
  decal.size = std::isfinite(size) ? std::max(size, 0.0f) : 0.12f;
  // Each hole turned its own way, so a row of them does not look stamped.
  decal.rotation_degrees =
      std::fmod(std::fabs(position.x * 131.0f + position.y * 71.0f + position.z * 37.0f), 360.0f);
  if (decals_.size() < most) {
    decals_.push_back(decal);
    return;
  }
  if (decals_.size() > most) decals_.resize(most);
  // With a limit of 3, the fourth mark replaces slot 0 and the fifth slot 1. The modulo keeps the
  // index valid after capacity has been lowered.
  decals_[next_ % most] = decal;
  next_ = (next_ + 1) % most;
}

void DecalPool::clear() {
  decals_.clear();
  next_ = 0;
}

}  // namespace hm::render
