#pragma once
// The catcher under the level. The player or the companion falling into it fails the level, once per
// scene; any other fallen object is removed, except weapons (tag "Weapon") and objects on layer 11.

#include "platform/engine/component.h"

namespace hm::game {

class CollidePlayerUnderScene : public engine::Component {
 public:
  bool flag = false;         // true: fallen objects are left where they are
  bool triggerFlag = false;  // the level failure has been raised

  void on_trigger_enter(const engine::Contact& other) override;
  void on_collision_enter(const engine::Contact& other) override;

  static constexpr int kSparedLayer = 11;

 private:
  void RemoveFallen(engine::GameObject& fallen) const;
};

}  // namespace hm::game
