#pragma once
// A trigger zone that slows the game while the player stands in it: time scale slowMo and a physics
// step shortened to match, normTime again when the player leaves. A zone that goes away (its level
// replaced, or the zone switched off) with the player still inside lets the player out the same way.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::ui {
class Text;
}

namespace hm::game {

class SlowMotion : public engine::Component {
 public:
  float slowMo = 0.5f;              // time scale inside
  float normTime = 1.0f;            // time scale after leaving
  bool doSlowMo = false;            // the player is inside
  engine::Handle<ui::Text> textUI;  // shows the time scale, without decimals

  void on_trigger_stay(const engine::Contact& other) override;
  void on_trigger_exit(const engine::Contact& other) override;
  void on_disable() override;

  static constexpr float kNormalStep = 0.02f;  // seconds of physics step at time scale 1

 private:
  void set_time(float scale);
};

}  // namespace hm::game
