#pragma once
// A shot arrow. It flies on its own ballistic path (gravity, no drag), sweeping a ray along each
// frame's motion, so a fast arrow cannot pass through a thin body part. The first collider it meets
// stops it: it bleeds or sparks like a bullet's hit, a living NPC's body part takes the player's
// arrow hit, and the arrow sticks in whatever it struck, as a kinematic child of it. fall() lets a
// stuck arrow drop as a loose, collectable body.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/raycast_hit.h"

namespace hm::fps {

class Arrow : public engine::Component {
 public:
  float damage = 40.0f;      // hit points of the arrow itself
  float draw_damage = 0.0f;  // added by how far the bow was drawn; set when shot
  float lifetime = 20.0f;    // game seconds a flight that meets nothing lasts before the arrow goes

  void update() override;

  // Sends the arrow off from where it is, at `velocity` (units per second).
  void launch(engine::Vec3 velocity);
  // Detaches a stuck arrow and lets it fall as a solid, loose body tagged "Usable" (to be collected).
  void fall();
  bool is_flying() const { return flying_; }
  bool is_falling() const { return falling_; }

 private:
  void strike(const physics::RaycastHit& hit);

  engine::Vec3 velocity_;
  float flight_time_ = 0.0f;
  bool flying_ = false;
  bool falling_ = false;
};

}  // namespace hm::fps
