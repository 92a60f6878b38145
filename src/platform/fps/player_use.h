#pragma once
// The use action: a ray from the main camera straight ahead; when the first thing it meets within
// reach is tagged "Usable", the message "PickUpItem" goes up that object's hierarchy (a weapon
// pickup's assigner sits on the pickup's root). The player's own layer is left out of the ray.

#include "platform/engine/component.h"

namespace hm::fps {

class PlayerUse : public engine::Component {
 public:
  float use_distance = 2.5f;  // units from the camera

  void update() override;

  // Casts the use ray now; true when a "Usable" object was reached and sent the message.
  bool use();
  void Use() { use(); }  // an on-screen use button
};

}  // namespace hm::fps
