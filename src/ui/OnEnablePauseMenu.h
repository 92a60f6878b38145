#pragma once
// Keeps the HUD for the pause panel's controls, which reach its operations through this reference.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class GamePlayHud;

class OnEnablePauseMenu : public engine::Component {
 public:
  engine::Handle<GamePlayHud> gamePlayHud;  // found when empty

  void on_enable() override;
  void start() override;
};

}  // namespace hm::game
