/*
 * Counts down a fuse from start(), then runs the blast, its effects and its own removal.
 */
#include "platform/fps/explosive.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/blast.h"
#include "platform/fps/blast_effects.h"

namespace hm::fps {

void Explosive::start() {
  invoke("Detonate", fuse_time);
}

void Explosive::Detonate() {
  if (detonated_) return;
  // Set before the blast, so a Detonate call arriving during it does nothing.
  detonated_ = true;
  const engine::Vec3 center = transform().position();
  detonate({center, radius, damage, true, force, 1.0f, game_object().handle()});
  show_blast(effect, explosion_sound, center);
  world().destroy(game_object());
}

}  // namespace hm::fps
