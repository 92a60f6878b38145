/*
 * Entering and leaving share one helper that raises the same animator trigger, so this code keeps
 * no open or closed state of its own.
 */
#include "environment/OpenCloseBOx.h"

#include "platform/animation/animator.h"
#include "platform/engine/contact.h"
#include "platform/engine/game_object.h"

namespace hm::game {

void OpenCloseBOx::on_trigger_enter(const engine::Contact& other) {
  toggle_for(other);
}

void OpenCloseBOx::on_trigger_exit(const engine::Contact& other) {
  toggle_for(other);
}

void OpenCloseBOx::toggle_for(const engine::Contact& other) const {
  const engine::GameObject* object = other.object.get();
  // Contacts whose object is gone or lacks the Player tag change nothing.
  if (object == nullptr || !object->compare_tag("Player")) return;
  if (auto* animator = game_object().get_component<animation::Animator>()) animator->set_trigger("ToggleBox");
}

}  // namespace hm::game
