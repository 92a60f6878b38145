#include "combat/SlowMotion.h"

#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/text.h"

namespace hm::game {
namespace {

bool is_player(const engine::Contact& other) {
  const engine::GameObject* object = other.object.get();
  return object != nullptr && object->tag() == "Player";
}

}  // namespace

void SlowMotion::on_trigger_stay(const engine::Contact& other) {
  if (!is_player(other)) return;
  set_time(slowMo);
  doSlowMo = true;
}

void SlowMotion::on_trigger_exit(const engine::Contact& other) {
  if (!is_player(other)) return;
  set_time(normTime);
  doSlowMo = false;
}

// No exit comes from a zone that is gone; without this the rest of the game would run slowed.
void SlowMotion::on_disable() {
  if (!doSlowMo) return;
  set_time(normTime);
  doSlowMo = false;
}

void SlowMotion::set_time(const float scale) {
  engine::Clock& clock = world().clock();
  clock.set_time_scale(scale);
  clock.set_fixed_step(clock.time_scale() * kNormalStep);
  // Whole numbers, halves away from zero: 0.5 shows as "1".
  if (ui::Text* text = textUI.get()) text->set_text(std::to_string(std::lround(clock.time_scale())));
}

}  // namespace hm::game
