#pragma once
// What a body part of an NPC implements so that the framework's hits reach it: player shots, NPC
// ranged attacks, grenades and mines. The game's per-body-part damage component implements it; the
// framework finds it on the object of the collider that was hit.

#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::engine {
class GameObject;
}

namespace hm::fps {

// One hit, in the argument order the body part receives.
struct HitInfo {
  float damage = 0.0f;             // hit points, before the body part's own scaling
  engine::Vec3 attack_direction;   // unit direction of a shot or arrow; zero for NPC attacks and blasts
  engine::Vec3 attacker_position;  // world units: the main camera, the attacking NPC or the explosive
  engine::ObjectHandle attacker;   // the weapon, arrow, NPC or explosive object; empty for a mine
  bool is_player = false;          // caused by the player (shots and arrows)
  bool is_explosion = false;       // a grenade or mine blast
};

class HitReceiver {
 public:
  virtual ~HitReceiver() = default;
  // Player shots reach only the parts of NPCs that are still alive (their brain enabled).
  virtual bool belongs_to_living_npc() const = 0;
  virtual void receive_hit(const HitInfo& hit) = 0;
};

// The first component of `object` that receives hits, or null.
HitReceiver* find_hit_receiver(const engine::GameObject& object);

}  // namespace hm::fps
