#pragma once
// On an NPC's root: the kill drop. The scene wires KillReward into the NPC's on-death event list, so
// one death drops once. Every enabled category drops `amount` pickups through the level's spawner, all
// 2 units above the NPC, in a fixed order of categories. A kill pays nothing by itself.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class InstantiatingObjects;

class RewardOnKill : public engine::Component {
 public:
  int amount = 1;  // pickups per enabled category
  bool paidWeapons = false;
  bool freeWeapons = false;
  bool freeAmo = false;
  bool PaidAmo = false;
  bool consumeAble = false;
  bool Food = false;
  bool Money = false;
  bool Thirst = false;
  engine::Handle<InstantiatingObjects> instantiatingObjects;  // found on the first frame when not set
  bool addForce = false;                                      // push each pickup upwards

  void start() override;

  void KillReward();

  static constexpr float kDropHeight = 2.0f;  // units above the NPC's position

 private:
  bool drops_anything() const;
};

}  // namespace hm::game
