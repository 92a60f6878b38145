#pragma once
// Removes what touches it when that is the player, a "Useable" leftover or an NPC's body part
// ("Useable" is not the "Usable" tag of objects the player can use).

#include "platform/engine/component.h"

namespace hm::game {

class DestroyObjectsOnCollide : public engine::Component {
 public:
  void on_collision_enter(const engine::Contact& other) override;
};

}  // namespace hm::game
