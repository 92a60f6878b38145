/*
 * Sorts what a shot struck into flesh or hard surface and plays the matching impact at the hit
 * point, with a flesh test that also looks up the parents, so an untagged limb collider of an NPC
 * still bleeds.
 */
#include "platform/fps/hit_effects.h"

#include "platform/audio/clip_chooser.h"
#include "platform/engine/game_object.h"
#include "platform/fps/npc_damage.h"
#include "platform/particles/impact_effects.h"

namespace hm::fps {

bool is_flesh(const engine::GameObject& object) {
  return object.compare_tag("Flesh") || object.get_component_in_parent<NpcDamage>() != nullptr;
}

void show_hit_effects(const physics::RaycastHit& hit) {
  if (hit.object == nullptr) return;
  // Bodies sound as they choose (their hit sounds); everything else sparks and raises dust.
  if (is_flesh(*hit.object)) {
    // Without a chooser on the struck part or its parents, the flesh effect still plays, with a
    // null clip.
    audio::ClipChooser* body = audio::find_clip_chooser_in_parents(*hit.object);
    particles::ImpactEffects::play_at(hit.point, hit.normal, particles::ImpactEffects::Surface::flesh,
                                      body != nullptr ? body->choose_clip() : nullptr);
    return;
  }
  particles::ImpactEffects::play_at(hit.point, hit.normal, particles::ImpactEffects::Surface::hard, nullptr);
}

}  // namespace hm::fps
