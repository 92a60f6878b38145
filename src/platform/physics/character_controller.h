#pragma once
// A capsule that moves by sweeps rather than forces (the player): it slides along walls, climbs
// steps up to step_offset, keeps off slopes steeper than slope_limit and knows when it stands on
// ground. It is not pushed by bodies; it pushes nothing.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace hm::physics {

enum CollisionFlags : std::uint8_t {
  kCollidedNone = 0,
  kCollidedSides = 1 << 0,
  kCollidedAbove = 1 << 1,
  kCollidedBelow = 1 << 2,
};

struct CharacterRecord;

class CharacterController : public engine::Component {
 public:
  float height = 2.0f;  // including both caps
  float radius = 0.5f;
  engine::Vec3 center{0.0f, 1.0f, 0.0f};  // of the capsule, in the object's local space
  float step_offset = 0.3f;               // units it climbs without jumping
  float slope_limit = 45.0f;              // degrees; steeper ground counts as wall
  float skin_width = 0.02f;               // gap kept to surfaces

  void on_enable() override;
  void on_disable() override;

  // Moves the object by `motion` (world units, gravity not included), sliding where it is blocked.
  // Returns what it touched on the way.
  std::uint8_t move(engine::Vec3 motion);
  bool is_grounded() const { return grounded_; }
  engine::Vec3 velocity() const { return velocity_; }  // of the last move, units per second of game time
  std::uint8_t collision_flags() const { return flags_; }

 private:
  friend class PhysicsWorld;
  CharacterRecord* record_ = nullptr;  // set while the physics world holds this controller
  bool grounded_ = false;
  engine::Vec3 velocity_;
  std::uint8_t flags_ = kCollidedNone;
};

}  // namespace hm::physics
