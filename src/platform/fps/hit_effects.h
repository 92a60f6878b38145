#pragma once
// What every shot that lands shows and sounds like, whoever fired it (the player's guns, arrows, a
// machine gun): blood and the body's own hit sound on flesh, sparks, dust and a hard hit sound on
// anything else. Flesh is a collider tagged "Flesh" or any collider of an NPC's body.

#include "platform/physics/raycast_hit.h"

namespace hm::fps {

// Plays the scene's impact effects for `hit`; nothing when the hit names no object or the scene has
// no ImpactEffects.
void show_hit_effects(const physics::RaycastHit& hit);

// Whether a hit on `object` bleeds rather than sparks.
bool is_flesh(const engine::GameObject& object);

}  // namespace hm::fps
