/*
 * Each enable schedules DisableObject after timeToArrive, which deactivates the whole object, not
 * just this component.
 */
#include "ui/DisableUiAfterSomeTIme.h"

#include "platform/engine/game_object.h"

namespace hm::game {

void DisableUiAfterSomeTIme::on_enable() {
  invoke("DisableObject", timeToArrive);
}

void DisableUiAfterSomeTIme::DisableObject() {
  game_object().set_active(false);
}

}  // namespace hm::game
