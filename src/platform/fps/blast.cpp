/*
 * Applies one explosion to everything around its centre. It gathers the colliders in the sphere,
 * damages NPCs, then the player, and pushes loose bodies last. Lists of what was already handled
 * keep an object with several colliders from being hit or pushed twice.
 */
#include "platform/fps/blast.h"

#include <algorithm>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/hit_receiver.h"
#include "platform/fps/npc_damage.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"

namespace hm::fps {

namespace {

constexpr float kPlayerChestHeight = 1.0f;  // units above the player's feet

// Records the item as it answers, so a second call with the same pointer gives false.
template <class T>
bool first_time(std::vector<const T*>& seen, const T* item) {
  if (std::find(seen.begin(), seen.end(), item) != seen.end()) return false;
  seen.push_back(item);
  return true;
}

// With damage 150 and radius 6, a point 2 units away takes 150 * (1 - 2/6) = 100. The clamp
// matters because a large collider can reach into the sphere while its object's position lies
// outside, which would otherwise give negative damage.
float damage_at(const Blast& blast, const engine::Vec3 point) {
  if (!blast.damage_falls_off || blast.radius <= 0.0f) return blast.damage;
  return blast.damage * std::max(0.0f, 1.0f - engine::distance(blast.center, point) / blast.radius);
}

}  // namespace

void detonate(const Blast& blast) {
  // Written as a negated comparison so that a NaN radius is refused too.
  if (!engine::World::has_current() || !(blast.radius > 0.0f)) return;
  engine::World& world = engine::World::current();
  std::vector<physics::Collider*> colliders;
  physics::Physics::overlap_sphere(blast.center, blast.radius, colliders);
  // Handles, not pointers: a hit may kill an NPC whose death changes the scene.
  std::vector<engine::Handle<engine::Component>> touched;
  touched.reserve(colliders.size());
  for (physics::Collider* collider : colliders) touched.emplace_back(collider);

  std::vector<const HitReceiver*> hit_parts;
  std::vector<const NpcDamage*> hit_npcs;
  for (const auto& handle : touched) {
    // An earlier hit in this loop may have removed the object, so each handle is resolved again.
    physics::Collider* collider = handle_cast<physics::Collider>(handle).get();
    if (collider == nullptr) continue;
    engine::GameObject& object = collider->game_object();
    const float damage = damage_at(blast, object.transform().position());
    if (HitReceiver* part = find_hit_receiver(object)) {
      // The first collider found for a part fixes its damage, and later ones are ignored.
      if (first_time(hit_parts, static_cast<const HitReceiver*>(part))) {
        part->receive_hit({damage, engine::Vec3::zero(), blast.center, blast.source, false, true});
      }
    } else if (NpcDamage* npc = object.get_component_in_parent<NpcDamage>()) {
      if (first_time(hit_npcs, static_cast<const NpcDamage*>(npc))) {
        npc->apply_damage(damage, engine::Vec3::zero(), blast.center, blast.source, false, true, nullptr,
                          0.0f);
      }
    }
  }
  // The player moves by a character controller, which overlap queries do not see.
  if (engine::GameObject* player = world.find_with_tag("Player")) {
    // Distance is measured to the chest: a ground-level blast 4.9 units from the feet is about
    // 5.001 from it, so radius 5 misses.
    const engine::Vec3 chest = player->transform().position() + engine::Vec3::up() * kPlayerChestHeight;
    if (engine::distance(blast.center, chest) <= blast.radius) {
      world.send_message(*player, "ApplyDamage", damage_at(blast, chest));
    }
  }
  // Pushes come after the damage, so NPCs this blast killed fly as ragdolls.
  std::vector<const physics::Rigidbody*> pushed;
  for (const auto& handle : touched) {
    physics::Collider* collider = handle_cast<physics::Collider>(handle).get();
    physics::Rigidbody* body = collider != nullptr ? collider->attached_rigidbody() : nullptr;
    if (body == nullptr || body->is_kinematic ||
        !first_time(pushed, static_cast<const physics::Rigidbody*>(body))) {
      continue;
    }
    body->add_explosion_force(blast.force, blast.center, blast.radius, blast.upwards_modifier);
  }
}

}  // namespace hm::fps
