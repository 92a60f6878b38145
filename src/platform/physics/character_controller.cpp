#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/world.h"
#include "platform/physics/bullet_math.h"
#include "platform/physics/physics_world.h"

namespace hm::physics {
namespace {

// How many times one leg of a move may turn along a surface before it gives up the rest.
constexpr int kMaxSlides = 4;
constexpr float kTiny = 1e-5f;
// How far past, and from how high above, the touching point the ground beyond a step edge is looked for.
constexpr float kEdgeProbeInset = 0.02f;
constexpr float kEdgeProbeHeight = 0.05f;

enum class Leg { sideways, up, down };

struct Mover {
  PhysicsWorld& world;
  const CharacterRecord& record;
  float skin;
  float ground_normal_y;    // the least normal.y that still counts as ground
  float step_top = -1e30f;  // while stepping: the highest point (world y) that counts as a step
  std::uint8_t flags = kCollidedNone;
  bool on_ground = false;  // the last downward leg ended on walkable ground
  bool steep_end = false;  // the last downward leg ended against a surface too steep to stand on

  void note(const engine::Vec3 normal) {
    if (normal.y >= ground_normal_y) {
      flags |= kCollidedBelow;
    } else if (normal.y < -0.5f) {
      flags |= kCollidedAbove;
    } else {
      flags |= kCollidedSides;
    }
  }

  // Moves the capsule centre from `position` by `motion`, stopping `skin` short of what it meets and
  // sliding along it. Sideways, a surface too steep to walk counts as an upright wall, so it cannot be
  // climbed; downwards, walkable ground ends the leg.
  engine::Vec3 slide(engine::Vec3 position, engine::Vec3 motion, const Leg leg) {
    if (leg == Leg::down) {
      on_ground = false;
      steep_end = false;
    }
    for (int i = 0; i < kMaxSlides; ++i) {
      const float length = motion.length();
      if (length < kTiny) break;
      const engine::Vec3 direction = motion / length;
      const SweepHit hit = world.sweep_character(record, position, position + direction * (length + skin));
      if (!hit.hit) {
        position += motion;
        break;
      }
      const float travel = std::max(0.0f, hit.fraction * (length + skin) - skin);
      position += direction * std::min(travel, length);
      note(hit.normal);
      engine::Vec3 normal = hit.normal;
      const bool walkable = normal.y >= ground_normal_y || (leg == Leg::down && on_step_edge(hit));
      if (leg == Leg::down) {
        // Only where the leg ends counts: the rounded edge of a step is steep, its top is not.
        steep_end = !walkable;
        if (walkable) {
          on_ground = true;
          break;
        }
      }
      if (leg == Leg::sideways && !walkable) {
        normal.y = 0.0f;
        normal = normal.normalized();
        if (normal == engine::Vec3{}) break;
      }
      const engine::Vec3 rest = direction * std::max(0.0f, length - travel);
      motion = rest - normal * dot(rest, normal);
      if (leg == Leg::down && motion.y > 0.0f) motion.y = 0.0f;  // sliding off a slope never lifts
    }
    return position;
  }

  // A capsule coming down onto the edge of a step meets its rounded corner, which looks steep; a step
  // is told from a steep slope by the ground just beyond the touching point.
  bool on_step_edge(const SweepHit& hit) {
    if (hit.normal.y <= 0.0f || hit.point.y > step_top) return false;
    const engine::Vec3 inward = engine::Vec3{-hit.normal.x, 0.0f, -hit.normal.z}.normalized();
    const engine::Vec3 probe = hit.point + inward * kEdgeProbeInset + engine::Vec3::up() * kEdgeProbeHeight;
    return world.ground_below(record, probe, 2.0f * kEdgeProbeHeight) >= ground_normal_y;
  }

  // How far the capsule can rise by up to `height` before it meets a ceiling.
  float rise(const engine::Vec3 position, const float height) {
    if (height <= 0.0f) return 0.0f;
    const SweepHit hit =
        world.sweep_character(record, position, position + engine::Vec3::up() * (height + skin));
    if (!hit.hit) return height;
    return std::clamp(hit.fraction * (height + skin) - skin, 0.0f, height);
  }
};

}  // namespace

void CharacterController::on_enable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->add_character(*this);
}

void CharacterController::on_disable() {
  if (PhysicsWorld* world = PhysicsWorld::current()) world->remove_character(*this);
}

std::uint8_t CharacterController::move(const engine::Vec3 motion) {
  flags_ = kCollidedNone;
  engine::Transform& t = transform();
  const engine::Vec3 offset = t.rotation() * center;
  const engine::Vec3 start = t.position() + offset;
  PhysicsWorld* physics = PhysicsWorld::current();
  if (!finite(motion) || !finite(start)) return flags_;
  engine::Vec3 end = start + motion;
  if (physics != nullptr && record_ != nullptr) {
    physics->sync_character(*record_);
    const float skin = std::isfinite(skin_width) ? std::max(skin_width, 0.001f) : 0.02f;
    const float slope = std::isfinite(slope_limit) ? std::clamp(slope_limit, 0.0f, 90.0f) : 45.0f;
    const float step = std::isfinite(step_offset) ? std::max(step_offset, 0.0f) : 0.0f;
    const float ground_normal_y = std::cos(slope * engine::kDegToRad) - kTiny;
    const engine::Vec3 sideways{motion.x, 0.0f, motion.z};
    const bool walking = sideways.length_squared() > kTiny * kTiny && motion.y <= 0.0f;

    // Rise by the step height, walk, then come down by what was risen plus any fall: a step lower than
    // step_offset is walked onto, a taller one is a wall.
    Mover mover{*physics, *record_, skin, ground_normal_y};
    const float raised = walking ? mover.rise(start, step) : 0.0f;
    mover.step_top = start.y - 0.5f * record_->height + step + kTiny;  // feet plus the step height
    engine::Vec3 position = mover.slide(start + engine::Vec3::up() * raised, sideways, Leg::sideways);
    if (motion.y > 0.0f) position = mover.slide(position, {0.0f, motion.y, 0.0f}, Leg::up);
    const float drop = raised + std::max(0.0f, -motion.y);
    if (drop > 0.0f) position = mover.slide(position, {0.0f, -drop, 0.0f}, Leg::down);
    if (raised > 0.0f && mover.steep_end && position.y > start.y + kTiny) {
      // The step put it on ground too steep to stand on: walk again without stepping.
      mover.flags = kCollidedNone;
      mover.step_top = -1e30f;
      position = mover.slide(start, sideways, Leg::sideways);
      if (motion.y < 0.0f) position = mover.slide(position, {0.0f, motion.y, 0.0f}, Leg::down);
    }
    // Standing is judged by a short probe below the end point, so that standing still on the ground
    // still counts as grounded.
    const std::uint8_t touched = mover.flags;
    mover.slide(position, {0.0f, -2.0f * skin, 0.0f}, Leg::down);
    grounded_ = mover.on_ground;
    flags_ = grounded_ ? touched | kCollidedBelow : touched;
    end = position;
  } else {
    grounded_ = false;
  }
  t.set_position(end - offset);
  if (physics != nullptr && record_ != nullptr) physics->sync_character(*record_);
  const float dt = world().clock().delta_time();
  velocity_ = dt > 0.0f ? (end - start) / dt : engine::Vec3{};
  return flags_;
}

}  // namespace hm::physics
