/*
 * Gives a loose supply to the player and removes it once something was given. A touch, repeated
 * while contact lasts, and the use action both end in collect(), which finds the living player,
 * lets give() change the vitals or reserves, and reads its result: a count, 0 or -1. A result of
 * -1 leaves the pickup in place, so a refused touch can still succeed later in the same contact.
 */
#include "inventory/SupplyPickup.h"

#include <algorithm>
#include <cmath>

#include "inventory/PickupNotice.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_pickup.h"
#include "platform/fps/weapon_state.h"
#include "platform/fps/world_sound.h"

namespace hm::game {
namespace {

// As the weapon pickups play theirs.
constexpr float kPickupVolume = 0.75f;
constexpr float kPickupMinDistance = 1.0f;
constexpr float kPickupMaxDistance = 500.0f;

bool fits(const std::vector<int>& numbers, const int number) {
  return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

bool takes_rounds(const fps::WeaponState& weapon) {
  return !weapon.is_melee() && !weapon.is_throwing_weapon();
}

// Clamping before the rounding keeps lround's result within int; halves round up, so 22.5 gives
// 23, and a negative or non-finite value gives 0.
int whole(const float value) {
  return std::isfinite(value) ? static_cast<int>(std::lround(std::clamp(value, 0.0f, 1e6f))) : 0;
}

// Adds `rounds` to a reserve up to its maximum; what it took.
int top_up(fps::WeaponState& weapon, const int rounds) {
  const int before = weapon.ammo;
  // The bounds keep a reserve that already stands above its maximum: 130 of 120 stays 130 and
  // counts 0, while 100 plus 30 stops at 120 and counts 20.
  weapon.ammo = std::clamp(weapon.ammo + rounds, before, std::max(weapon.max_ammo, before));
  return weapon.ammo - before;
}

}  // namespace

void SupplyPickup::touched(const engine::Contact& other) {
  if (!collectOnTouch) return;
  const engine::GameObject* toucher = other.object.get();
  if (toucher != nullptr && toucher->compare_tag("Player")) collect(false);
}

bool SupplyPickup::collect(const bool used) {
  if (game_object().is_being_destroyed()) return false;  // taken already this frame
  fps::WeaponInventory* inventory = fps::WeaponPickup::player_inventory();
  fps::PlayerVitals* player = inventory != nullptr ? inventory->player_vitals() : nullptr;
  // Without a weapon inventory the vitals are looked up directly, so health, food and drink still
  // work, while ammo and grenades give nothing.
  if (player == nullptr) player = world().find_first_of_type<fps::PlayerVitals>();
  if (player == nullptr || player->is_dead()) return false;

  const int given = give(*player, inventory);
  PickupNotice* notice = PickupNotice::find(world());
  if (given < 0) {
    if (used && notice != nullptr) notice->Show(full_line());
    return false;
  }
  fps::WorldSound::play_clip_at_position(pickupSound, transform().position(), kPickupVolume, 1.0f, 1.0f,
                                         kPickupMinDistance, kPickupMaxDistance);
  // Zero is a success too: a meal that only lowered hunger shows the bare label and is used up.
  if (notice != nullptr) notice->Show(given > 0 ? label + " +" + std::to_string(given) : label);
  world().destroy(game_object());
  return true;
}

// What the HUD line counts (rounds, hit points, grenades); 0 when only a meter went down; -1 for nothing.
int SupplyPickup::give(fps::PlayerVitals& player, fps::WeaponInventory* inventory) {
  int given = 0;
  switch (kind) {
    case Kind::ammo:
      given = inventory != nullptr ? give_rounds(*inventory) : 0;
      return given > 0 ? given : -1;
    case Kind::grenade:
      given = inventory != nullptr ? give_grenades(*inventory) : 0;
      return given > 0 ? given : -1;
    case Kind::firstAid:
      return heal(player, given) ? given : -1;
    case Kind::food: {
      const bool healed = heal(player, given);
      const float before = player.hunger_points;
      // Relief is passed as a negative change, and the meter is compared before and after, so a
      // meter that did not drop counts as nothing given.
      if (player.use_player_hunger) player.update_hunger(-std::max(hungerRelief, 0.0f));
      return healed || player.hunger_points < before ? given : -1;
    }
    case Kind::drink: {
      const bool healed = heal(player, given);
      const float before = player.thirst_points;
      if (player.use_player_thirst) player.update_thirst(-std::max(thirstRelief, 0.0f));
      return healed || player.thirst_points < before ? given : -1;
    }
  }
  return -1;
}

int SupplyPickup::give_rounds(fps::WeaponInventory& inventory) const {
  const float clips = std::isfinite(amount) ? std::max(amount, 0.0f) : 0.0f;
  int given = 0;
  bool owns_a_fitting_one = false;
  for (const engine::ObjectHandle& slot : inventory.weapons) {
    engine::GameObject* object = slot.get();
    auto* weapon = object != nullptr ? object->get_component<fps::WeaponState>() : nullptr;
    if (weapon == nullptr || !weapon->owned || !takes_rounds(*weapon) || !fits(weaponNumbers, weapon->number))
      continue;
    owns_a_fitting_one = true;
    // Clips may be fractional: 1.5 clips of 30 rounds make 45, offered to each fitting weapon.
    given += top_up(*weapon, whole(clips * static_cast<float>(weapon->bullets_per_clip)));
  }
  // Owning a fitting gun with no room ends here with 0, so the pickup stays. The gun in hand is
  // the fallback for a player who owns no fitting gun, and it is filled by its own clip size
  // whatever its number.
  if (owns_a_fitting_one) return given;
  fps::WeaponState* in_hand = inventory.current_weapon();
  if (in_hand == nullptr || !in_hand->owned || !takes_rounds(*in_hand)) return 0;
  return top_up(*in_hand, whole(clips * static_cast<float>(in_hand->bullets_per_clip)));
}

int SupplyPickup::give_grenades(fps::WeaponInventory& inventory) const {
  const int count = whole(amount);
  for (const engine::ObjectHandle& slot : inventory.weapons) {
    engine::GameObject* object = slot.get();
    auto* weapon = object != nullptr ? object->get_component<fps::WeaponState>() : nullptr;
    if (weapon == nullptr || !weapon->is_throwing_weapon() || !fits(weaponNumbers, weapon->number)) continue;
    // The first fitting throwing weapon settles the matter; later ones in the list are not tried
    // even when this one is full.
    if (weapon->owned) return top_up(*weapon, count);
    // Taken up with just these: what the unowned weapon's data holds is not the player's.
    weapon->ammo = 0;
    const int given = top_up(*weapon, count);
    if (given == 0) return 0;
    weapon->owned = true;
    inventory.update_total_weapons();
    return given;
  }
  return 0;
}

bool SupplyPickup::heal(fps::PlayerVitals& player, int& healed) const {
  const float before = player.hit_points;
  player.heal(std::isfinite(amount) ? std::max(amount, 0.0f) : 0.0f);
  // Counts what was really gained, rounded: from 95 to 100 is 5. A gain below half a point reports
  // 0 yet still returns true, so the pickup is used up.
  healed = whole(player.hit_points - before);
  return player.hit_points > before;
}

std::string SupplyPickup::full_line() const {
  switch (kind) {
    case Kind::ammo:
      return "AMMO FULL";
    case Kind::grenade:
      return "GRENADES FULL";
    case Kind::firstAid:
    case Kind::food:
    case Kind::drink:
      break;
  }
  return "HEALTH FULL";
}

}  // namespace hm::game
