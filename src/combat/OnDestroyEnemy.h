#pragma once
// On an enemy's object: every destruction of the object counts one kill in the stored statistic
// ("TotalKills"), whether the framework removes a dead body or a level is left with the enemy still
// in it. In a level won by kills or pickups it also completes one of the level's tasks.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class LevelController;

class OnDestroyEnemy : public engine::Component {
 public:
  engine::Handle<LevelController> levelController;  // looked up on the first frame and when needed

  void start() override;
  void on_destroy() override;
};

}  // namespace hm::game
