#pragma once
// The aiming tutorial stop: the player walking in shows the tutorial text, switches off this stop's
// collider and, a second later, freezes the game until the HUD's tutorial close control resumes it.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::physics {
class BoxCollider;
}

namespace hm::game {

class animing : public engine::Component {
 public:
  engine::Handle<physics::BoxCollider> falsse;  // switched off when the tutorial starts

  void on_trigger_enter(const engine::Contact& other) override;

  void wait();  // time scale 0

  static constexpr float kFreezeDelay = 1.0f;  // seconds of game time after the player arrives
};

}  // namespace hm::game
