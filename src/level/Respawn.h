#pragma once
// Puts a 2D object that enters this 2D trigger back at the respawn point.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class Respawn : public engine::Component {
 public:
  engine::ObjectHandle RespawnNode;

  void on_trigger_enter_2d(const engine::Contact& other) override;
};

}  // namespace hm::game
