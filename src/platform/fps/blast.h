#pragma once
// One explosion: hits every NPC body part in its radius (through its hit receiver), hurts the player
// and NPCs without body-part receivers, and throws loose bodies away from its centre. Shared by
// thrown explosives and mines.

#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::fps {

struct Blast {
  engine::Vec3 center;            // world units
  float radius = 5.0f;            // units; nothing beyond it is touched
  float damage = 100.0f;          // hit points at the centre
  bool damage_falls_off = true;   // damage shrinks linearly to 0 at the radius; off: full everywhere
  float force = 700.0f;           // explosion force on loose bodies (falls off with distance)
  float upwards_modifier = 1.0f;  // units: pushes as if the centre lay this much lower, so bodies lift
  engine::ObjectHandle source;    // the explosive's object, handed on as the attacker; empty for mines
};

// Runs the blast now. Each receiver, player and body is affected once, however many colliders it has.
void detonate(const Blast& blast);

}  // namespace hm::fps
