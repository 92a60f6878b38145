#pragma once
// Chooses, on scene start, between the opening cutscene and the game, and ends the cutscene: once it
// has been seen ("gamescene" 1), every later start goes straight to the game.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class playcutscene : public engine::Component {
 public:
  engine::ObjectHandle cutscene;  // the opening cutscene content
  engine::ObjectHandle gameplay;  // the playable content

  void start() override;

  void Onkill();  // bound in the scene to the cutscene's end
  void wait();    // loads the game scene

  static constexpr float kSceneChangeDelay = 3.0f;  // seconds of game time after the cutscene ends
  static constexpr const char* kGameScene = "Gameplay";
};

}  // namespace hm::game
