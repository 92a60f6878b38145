#pragma once
// The end point of a level: the first time the player (or the companion) reaches it, the level
// controller fades and starts the next level. With horseCondition set, only the companion can end the
// level, and its arrival clears the condition.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class LevelController;

class FinalPointAndOtherConditions : public engine::Component {
 public:
  std::string tagToTrigger = "Player";
  bool loadNextScene = false;                       // kept for scene data; nothing reads it
  engine::Handle<LevelController> levelController;  // found on the first frame
  bool flag = false;                                // the final point has fired
  bool horseCondition = false;                      // only the companion may fire it while set

  void start() override;
  void on_trigger_enter(const engine::Contact& other) override;

  static constexpr const char* kCompanionTag = "CompanionAI";
};

}  // namespace hm::game
