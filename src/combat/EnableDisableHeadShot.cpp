#include "combat/EnableDisableHeadShot.h"

#include "platform/engine/game_object.h"

namespace hm::game {

// Hiding the object ends the sequence, so showing it again always starts a fresh two seconds.
void EnableDisableHeadShot::on_enable() {
  start_sequence(HideAfterDelay());
}

engine::Sequence EnableDisableHeadShot::HideAfterDelay() {
  co_await engine::wait_seconds(kShownSeconds);
  game_object().set_active(false);
}

}  // namespace hm::game
