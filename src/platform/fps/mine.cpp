/*
 * Waits for the player or a flesh collider to enter its trigger, then deals the blast, shows it
 * and destroys its own object.
 */
#include "platform/fps/mine.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/blast.h"
#include "platform/fps/blast_effects.h"

namespace hm::fps {

void Mine::on_trigger_enter(const engine::Contact& other) {
  const engine::GameObject* object = other.object.get();
  if (object == nullptr) return;
  if (object->compare_tag("Player") || object->compare_tag("Flesh")) Detonate();
}

void Mine::Detonate() {
  if (detonated_) return;
  // Set before the blast, so another trigger or call arriving meanwhile cannot set it off twice.
  detonated_ = true;
  const engine::Vec3 center = transform().position();
  detonate({center, radius, damage, false, force, 1.0f, {}});
  show_blast(effect, explosion_sound, center);
  world().destroy(game_object());
}

}  // namespace hm::fps
