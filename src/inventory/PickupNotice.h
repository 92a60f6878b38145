#pragma once
// The HUD line that says what a supply pickup gave ("AMMO +30", "HEALTH FULL"). It stays on an
// active object so pickups find it by type; a line shows for `shownSeconds` of game time, and a new
// one replaces it and starts the time again. Scenes without one simply show nothing.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::ui {
class Text;
}

namespace hm::game {

class PickupNotice : public engine::Component {
 public:
  engine::Handle<ui::Text> text;  // the own object's when empty
  float shownSeconds = 1.5f;

  void start() override;
  void update() override;

  // Operation "Show".
  void Show(const std::string& line);

  // The scene's notice, or null.
  static PickupNotice* find(const engine::World& world);

 private:
  float hide_at_ = -1.0f;  // game time; negative while nothing shows
};

}  // namespace hm::game
