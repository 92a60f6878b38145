/*
 * Builds a fresh snapshot of the world for the bot on each refresh. It clears the old values,
 * reads the player's vitals, camera and weapons, then collects living enemies with an aim point at
 * the head, usable objects, the destination, the companion, and finally the trigger areas, split
 * into places and hazards. The helpers above it judge single objects by climbing to their parents
 * or searching their children. Positions are copied and objects are named by slot, so the lists
 * hold no pointers into the world.
 */
#include "bot/world_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/mine.h"
#include "platform/fps/npc_damage.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_state.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/sphere_collider.h"

namespace hm::bot {
namespace {

constexpr float kHeadHeight = 1.6f;  // metres above the feet, for an NPC without a head part

// Accepts exactly these four letters in any case: "Head" and "HEAD" pass, "Head1" does not. The
// length test also keeps the indexing below in range.
bool named_head(const std::string& name) {
  if (name.size() != 4) return false;
  static constexpr std::string_view kHead = "head";
  for (std::size_t i = 0; i < 4; ++i) {
    if (std::tolower(static_cast<unsigned char>(name[i])) != kHead[i]) return false;
  }
  return true;
}

// The object itself or an ancestor carries the tag.
bool under_tag(const engine::GameObject& object, const std::string_view tag) {
  // The hierarchy is linked through transforms, so each step goes from the parent transform back
  // to its object. A root has no parent, which ends the loop.
  for (const engine::GameObject* at = &object; at != nullptr;) {
    if (at->compare_tag(tag)) return true;
    const engine::Transform* parent = at->transform().parent_transform();
    at = parent != nullptr ? &parent->game_object() : nullptr;
  }
  return false;
}

// Climbs like under_tag, so a trigger on any child of an NPC counts as the NPC's own whatever its
// tag.
bool under_npc(const engine::GameObject& object) {
  for (const engine::GameObject* at = &object; at != nullptr;) {
    if (at->get_component<fps::NpcDamage>() != nullptr) return true;
    const engine::Transform* parent = at->transform().parent_transform();
    at = parent != nullptr ? &parent->game_object() : nullptr;
  }
  return false;
}

// Searches depth first and returns the first match, without testing the starting object itself. An
// inactive child is skipped with everything below it.
const engine::GameObject* find_head(const engine::GameObject& object) {
  for (const engine::SlotId child : object.transform().children()) {
    const engine::GameObject* below = engine::resolve_object(child);
    if (below == nullptr || !below->active_in_hierarchy()) continue;
    if (below->compare_tag("Flesh") && named_head(below->name())) return below;
    if (const engine::GameObject* found = find_head(*below)) return found;
  }
  return nullptr;
}

// A mine lies in plain sight; its name says what it looks like. Compared without copying the name,
// as this runs for every trigger every frame.
bool looks_like_a_mine(const engine::GameObject& object) {
  static constexpr std::string_view kMine = "mine";
  const std::string& name = object.name();
  // Adding on the left avoids an unsigned underflow for names shorter than four letters.
  // "Landmine_02" matches at position 4.
  for (std::size_t at = 0; at + kMine.size() <= name.size(); ++at) {
    std::size_t i = 0;
    while (i < kMine.size() && std::tolower(static_cast<unsigned char>(name[at + i])) == kMine[i]) ++i;
    if (i == kMine.size()) return true;
  }
  return false;
}

// How far from its centre a trigger area reaches on the ground, in world units.
float ground_reach(const physics::BoxCollider& box, const engine::Vec3 scale) {
  // Half the longer ground side: a box 2 wide and 6 deep at scale 1 reaches 3. Height plays no
  // part, and the absolute value keeps a mirrored scale from giving a negative reach.
  return 0.5f * std::max(std::fabs(box.size.x * scale.x), std::fabs(box.size.z * scale.z));
}
float ground_reach(const physics::SphereCollider& sphere, const engine::Vec3 scale) {
  return std::fabs(sphere.radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
}
float ground_reach(const physics::CapsuleCollider& capsule, const engine::Vec3 scale) {
  return std::fabs(capsule.radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
}

// Shared by the three collider types and appends to both lists, so the caller clears them first.
// Entries are made per collider: an object with two triggers appears twice under the same slot.
template <class T>
void add_triggers(const engine::World& world, std::vector<SeenPlace>& out, std::vector<SeenHazard>& hazards) {
  for (const T* collider : world.find_all_of_type<T>()) {
    const engine::GameObject& object = collider->game_object();
    if (!collider->is_trigger || !collider->enabled() || !object.active_in_hierarchy()) continue;
    // The player's and the NPCs' own triggers move along with them and are not places to walk to.
    if (under_tag(object, "Player") || under_npc(object)) continue;
    const engine::Vec3 centre = object.transform().transform_point(collider->center);
    // Never walked into: a mine, or anything else that blows up on entry (an explosive drum).
    if (looks_like_a_mine(object) || object.get_component<fps::Mine>() != nullptr) {
      hazards.push_back({centre, ground_reach(*collider, object.transform().lossy_scale())});
      continue;
    }
    out.push_back({object.slot(), centre});
  }
}

void see_weapons(const fps::WeaponInventory& inventory, WorldView& view) {
  view.switching_weapon = inventory.is_switching();
  for (std::size_t slot = 0; slot < inventory.slot_count(); ++slot) {
    const fps::WeaponState* weapon = inventory.weapon_at(slot);
    if (weapon == nullptr || !weapon->owned) continue;
    // Counts every owned weapon, melee and thrown ones included; owned_guns counts only the rest.
    ++view.owned_weapons;
    // Throwing is tested before melee, so a weapon that reports both counts as thrown. Its ammo
    // only decides has_grenades and stays out of usable_ammo.
    if (weapon->is_throwing_weapon()) {
      view.has_grenades = view.has_grenades || weapon->ammo > 0;
    } else if (!weapon->is_melee()) {
      ++view.owned_guns;
      // Two guns with 8 + 24 and 30 + 60 rounds add up to 122.
      view.usable_ammo += weapon->bullets_left + weapon->ammo;
    }
  }
  // With no current weapon, view.weapon keeps the defaults set by refresh.
  if (const fps::WeaponState* current = inventory.current_weapon()) {
    view.weapon = {current->bullets_left,   current->ammo,       current->range,
                   current->is_reloading(), current->is_melee(), current->is_throwing_weapon()};
  }
}

}  // namespace

void WorldView::refresh(const engine::World& world) {
  // Cleared field by field so the lists keep their storage from frame to frame.
  has_player = dead = has_grenades = switching_weapon = false;
  health = 0.0f;
  feet = eye = look = {};
  weapon = {};
  owned_weapons = owned_guns = usable_ammo = 0;
  enemies.clear();
  usables.clear();
  triggers.clear();
  hazards.clear();
  destination.reset();
  companion.reset();
  time_scale = world.clock().time_scale();
  // Without a player the fields cleared above stay as they are, while enemies, places and hazards
  // are still collected below.
  const fps::PlayerVitals* vitals = world.find_first_of_type<fps::PlayerVitals>();
  if (vitals != nullptr) {
    has_player = true;
    dead = vitals->is_dead();
    // 31 of 100 points give 0.31; a maximum of zero gives 0 instead of a division by zero.
    health = vitals->maximum_hit_points > 0.0f ? vitals->hit_points / vitals->maximum_hit_points : 0.0f;
    feet = vitals->game_object().transform().position();
    // The player's own position and forward axis stand in when no main camera is found.
    eye = feet;
    look = vitals->game_object().transform().forward();
    if (const engine::GameObject* camera = world.find_with_tag("MainCamera")) {
      eye = camera->transform().position();
      look = camera->transform().forward();
    }
    if (const fps::WeaponInventory* inventory = vitals->weapon_inventory()) see_weapons(*inventory, *this);
  }

  for (const fps::NpcDamage* npc : world.find_all_of_type<fps::NpcDamage>()) {
    const engine::GameObject& object = npc->game_object();
    if (npc->is_dead() || !object.active_in_hierarchy() || object.is_being_destroyed()) continue;
    // A companion may carry NpcDamage too; without this test it would be listed among the enemies.
    if (under_tag(object, "CompanionAI")) continue;
    // The radius of 0.15 holds unless the head has a sphere collider to measure.
    SeenEnemy enemy{object.slot(), object.transform().position(), {}, 0.15f};
    if (const engine::GameObject* head = find_head(object)) {
      enemy.head = head->transform().position();
      if (const auto* sphere = head->get_component<physics::SphereCollider>()) {
        enemy.head = head->transform().transform_point(sphere->center);
        // The collider's radius is in local units, so the head's world scale is applied: 0.2 at
        // scale 1.5 gives 0.3.
        enemy.head_radius = sphere->radius * head->transform().lossy_scale().y;
      }
    } else {
      enemy.head = enemy.body + engine::Vec3{0.0f, kHeadHeight, 0.0f};
    }
    enemies.push_back(enemy);
  }

  for (const engine::GameObject* object : world.find_all_with_tag("Usable")) {
    if (object->active_in_hierarchy()) usables.push_back({object->slot(), object->transform().position()});
  }
  if (const engine::GameObject* goal = world.find_with_tag("DestinationPoint")) {
    destination = SeenPlace{goal->slot(), goal->transform().position()};
  }
  if (const engine::GameObject* friendly = world.find_with_tag("CompanionAI")) {
    companion = friendly->transform().position();
  }
  add_triggers<physics::BoxCollider>(world, triggers, hazards);
  add_triggers<physics::SphereCollider>(world, triggers, hazards);
  add_triggers<physics::CapsuleCollider>(world, triggers, hazards);
}

}  // namespace hm::bot
