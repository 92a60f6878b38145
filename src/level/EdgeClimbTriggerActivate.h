#pragma once
// Arms a climbing trigger when anything enters this volume.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::physics {
class BoxCollider;
}

namespace hm::game {

class EdgeClimbTriggerActivate : public engine::Component {
 public:
  engine::Handle<physics::BoxCollider> triggerToActivate;

  void on_trigger_enter(const engine::Contact& other) override;
};

}  // namespace hm::game
