#pragma once
// Placed once in each level scene: points at the player object and a few HUD objects, so that other
// components reach them through one search. Its fields are read directly by others.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::ui {
class Text;
}

namespace hm::game {

class PlayerReferences : public engine::Component {
 public:
  engine::ObjectHandle player;  // carries the framework's player
  std::vector<engine::ObjectHandle> HeadShotImage;
  engine::ObjectHandle environmentCamera;
  engine::ObjectHandle weaponCamera;
  engine::ObjectHandle backButton;
  engine::ObjectHandle ItemPanel;    // has an animator (the tutorial turns it on and off)
  engine::ObjectHandle pauseButton;  // has an animator (the tutorial turns it on and off)
  engine::Handle<ui::Text> coinsText;
  engine::ObjectHandle checkPointArrived;
  engine::ObjectHandle shootButton;
  engine::ObjectHandle gernadeButton;
  engine::ObjectHandle uiController;  // the dialogue window's object; kept for scene data, nothing reads it

  void start() override;

  static constexpr int kTargetFrameRate = 3000;  // frames per second: no practical cap, vsync paces
};

}  // namespace hm::game
