#pragma once
// A demonstration volume: while something is inside, the space key clones its effect at this
// object's position plus an offset in world axes, with a fixed world rotation.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/template_ref.h"

namespace hm::game {

class effectSpawnVolume : public engine::Component {
 public:
  engine::TemplateRef effectToSpawn;
  engine::Vec3 spawnPosition;  // world units, world axes, from this object's position
  engine::Vec3 spawnRotation;  // world Euler angles, degrees
  bool armed = false;          // set on any enter, cleared on any exit

  void update() override;
  void on_trigger_enter(const engine::Contact& other) override;
  void on_trigger_exit(const engine::Contact& other) override;
};

}  // namespace hm::game
