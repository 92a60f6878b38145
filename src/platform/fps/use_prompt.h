#pragma once
// A HUD hint such as "E  PICK UP", shown while the player's use action would reach something and
// hidden otherwise, so that a player learns what can be taken and how.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::fps {

class PlayerUse;

class UsePrompt : public engine::Component {
 public:
  engine::ObjectHandle prompt;           // the hint object, shown and hidden
  engine::Handle<PlayerUse> player_use;  // the scene's first when empty

  void start() override;
  void update() override;

 private:
  void show(bool shown);
};

}  // namespace hm::fps
