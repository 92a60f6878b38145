#pragma once
// The use action reaches a thing tagged "Usable" and sends "PickUpItem" up that object's hierarchy (a
// weapon pickup's assigner sits on the pickup's root). The thing aimed at within reach comes first;
// failing that, the nearest to the line of sight of those within reach, in front of the player (at
// most `reach_angle` to either side, however far up or down) and not behind anything, so that a gun
// lying at the player's feet is picked up without aiming at it. The player's own layer is left out.

#include <vector>

#include "platform/engine/component.h"

namespace hm::physics {
class Collider;
}

namespace hm::fps {

class PlayerUse : public engine::Component {
 public:
  float use_distance = 2.5f;  // units from the camera
  float reach_angle = 45.0f;  // degrees either side of the view, measured flat

  void update() override;

  // Uses what is in reach now; true when a "Usable" object was reached and sent the message.
  bool use();
  void Use() { use(); }  // an on-screen use button

  // Whether the use action counts now: time runs, the player is alive, this component is on.
  bool can_use() const;
  // What the use action would reach now, or null; a prompt asks this every frame.
  engine::GameObject* usable_in_reach();

 private:
  std::vector<physics::Collider*> nearby_;  // keeps its storage between searches
};

}  // namespace hm::fps
