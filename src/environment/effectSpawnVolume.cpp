/*
 * Trigger contacts arm and disarm the volume; while it is armed, each press of space makes another
 * clone.
 */
#include "environment/effectSpawnVolume.h"

#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"

namespace hm::game {

void effectSpawnVolume::update() {
  if (!armed || !input::Input::get_key_down(input::Key::space)) return;
  const engine::GameObject* effect = effectToSpawn.get();
  if (effect == nullptr) return;
  // The offset is added without applying this object's rotation, so turning the volume does not
  // swing the spawn point.
  world().clone(*effect, transform().position() + spawnPosition, engine::Quat::euler(spawnRotation));
}

void effectSpawnVolume::on_trigger_enter(const engine::Contact& /*other*/) {
  armed = true;
}

void effectSpawnVolume::on_trigger_exit(const engine::Contact& /*other*/) {
  armed = false;
}

}  // namespace hm::game
