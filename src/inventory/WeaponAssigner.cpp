/*
 * Hands over a weapon that already sits in one of the player's inventory slots by setting its
 * owned flag; no weapon object is created here. AssignWeaponToPlayer records the number in the
 * preferences, points weaponNumber and weaponObj at it and runs PickUpItem, the same hand-over
 * that the use action starts directly. PickUpItem tops up an owned weapon, or else asks make_room
 * for space when needed, and ends in RemovePickup or the full sound. locate_weapon() has to run
 * after weaponNumber changes, since PickUpItem refuses a weapon whose number differs.
 */
#include "inventory/WeaponAssigner.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "level/GameReferences.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/fps/arrow.h"
#include "platform/fps/camera_rig.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_state.h"
#include "platform/fps/world_sound.h"
#include "platform/prefs/preference_store.h"
#include "progress/pref_keys.h"
#include "ui/UI_Controller.h"

namespace hm::game {
namespace {

constexpr float kSoundVolume = 0.75f;
constexpr float kSoundSpatialBlend = 1.0f;
constexpr float kSoundPitch = 1.0f;
constexpr float kSoundMinDistance = 1.0f;
constexpr float kSoundMaxDistance = 500.0f;

// The player's inventory: on the weapon root of the main camera's rig; null without one.
fps::WeaponInventory* player_inventory() {
  const fps::CameraRig* rig = fps::CameraRig::main();
  const engine::GameObject* root = rig != nullptr ? rig->weapon_root_object() : nullptr;
  return root != nullptr ? root->get_component<fps::WeaponInventory>() : nullptr;
}

fps::WeaponState* state_of(const engine::ObjectHandle& weapon) {
  const engine::GameObject* object = weapon.get();
  return object != nullptr ? object->get_component<fps::WeaponState>() : nullptr;
}

bool owned_and_droppable(const fps::WeaponState* weapon) {
  return weapon != nullptr && weapon->owned && weapon->droppable;
}

// A weapon that leaves without appearing in the world.
void let_go_silently(fps::WeaponState& weapon) {
  weapon.owned = false;
  weapon.duplicate_on_drop = false;
}

}  // namespace

void WeaponAssigner::start() {
  locate_weapon();
}

void WeaponAssigner::AssignWeaponToPlayer(const int weaponNo) {
  const fps::WeaponInventory* inventory = player_inventory();
  if (inventory == nullptr) {
    engine::Log::error("WeaponAssigner: the main camera carries no weapon inventory; nothing is assigned");
    return;
  }
  if (inventory->slot_of(weaponNo) < 0) {
    // Remembering a number no weapon carries would overwrite a weapon the player really has.
    engine::Log::error("WeaponAssigner: no weapon numbered " + std::to_string(weaponNo) +
                       " in the player's inventory; nothing is assigned");
    return;
  }
  prefs::PreferenceStore& store = prefs::PreferenceStore::current();
  // The three slots are filled in a ring: with cont at 2 the third slot is written and cont
  // returns to 0, so the next assignment replaces the first. A cont outside the range skips this
  // write, but the selection keys below are still set.
  if (cont >= 0 && static_cast<std::size_t>(cont) < PrefKeys::PriorityWeaponNumbers.size()) {
    store.set_int(PrefKeys::PriorityWeaponNumbers[static_cast<std::size_t>(cont)], weaponNo);
    cont = (cont + 1) % static_cast<int>(PrefKeys::PriorityWeaponNumbers.size());
  }
  store.set_int(PrefKeys::Selected_Weapon, weaponNo);
  store.set_int(PrefKeys::pick_weapon, 1);
  store.set_int(PrefKeys::weapon_button, 1);
  weaponNumber = weaponNo;
  locate_weapon();
  PickUpItem();
  if (auto* ui = dynamic_cast<UI_Controller*>(GameReferences::UIController())) ui->SetWeaponImage(weaponNo);
}

void WeaponAssigner::PickUpItem() {
  fps::WeaponInventory* inventory = player_inventory();
  fps::WeaponState* incoming = state_of(weaponObj);
  // weaponObj keeps an earlier weapon when the lookup failed: never hand over the wrong one.
  if (inventory == nullptr || incoming == nullptr || incoming->number != weaponNumber) {
    engine::Log::error("WeaponAssigner: weapon " + std::to_string(weaponNumber) +
                       " is not in the player's inventory; nothing is handed over");
    return;
  }
  if (incoming->owned) {
    // A top-up is one clip, and needs a one-shot assigner; a reusable one, like a full reserve or
    // a melee weapon, falls through to the full sound.
    if (incoming->ammo < incoming->max_ammo && removeOnUse && !incoming->is_melee()) {
      // The sum is taken in 64 bits so that it cannot overflow before the cap: 100 rounds plus a
      // clip of 30 with a maximum of 120 gives 120.
      const std::int64_t topped = static_cast<std::int64_t>(incoming->ammo) + incoming->bullets_per_clip;
      incoming->ammo = static_cast<int>(std::min<std::int64_t>(topped, incoming->max_ammo));
      RemovePickup();
      return;
    }
    play_here(fullSound);
    return;
  }
  // make_room changes the inventory, so it stands last in the test and runs only when the
  // inventory is full and the new weapon counts toward the total.
  if (inventory->total_weapons() == inventory->max_weapons && incoming->counts_toward_total &&
      !make_room(*inventory, *incoming)) {
    play_here(fullSound);
    return;
  }
  incoming->owned = true;
  // A reusable assigner marks its weapon here, and make_room later lets a marked weapon in hand go
  // without dropping it.
  incoming->duplicate_on_drop = !removeOnUse;
  inventory->start_select(incoming->number, false, false);
  inventory->update_total_weapons();
  RemovePickup();
}

void WeaponAssigner::RemovePickup() {
  play_here(pickupSound);
  if (!removeOnUse) return;
  FreePooledObjects();
  world().destroy(game_object());
}

void WeaponAssigner::FreePooledObjects() {
  // Collected first: falling re-parents each arrow, which would disturb a walk of the hierarchy.
  const std::vector<fps::Arrow*> arrows = game_object().get_components_in_children<fps::Arrow>(true);
  for (fps::Arrow* arrow : arrows) arrow->fall();
}

void WeaponAssigner::DestroyWeapon(const float waitTime) {
  start_sequence(destroy_after(waitTime));
}

// --- Helpers --------------------------------------------------------------------------------------

void WeaponAssigner::locate_weapon() {
  myTransform = &transform();
  if (fps::CameraRig::main() == nullptr) return;
  const fps::WeaponInventory* inventory = player_inventory();
  if (inventory == nullptr) return;
  const int slot = inventory->slot_of(weaponNumber);
  if (slot >= 0) weaponObj = inventory->weapons[static_cast<std::size_t>(slot)];
}

bool WeaponAssigner::make_room(fps::WeaponInventory& inventory, const fps::WeaponState& incoming) {
  if (fps::WeaponState* held = inventory.current_weapon(); owned_and_droppable(held)) {
    // drop_weapon is used only when the assigner is one-shot and neither weapon is marked
    // duplicate_on_drop; otherwise the held weapon just stops being owned.
    if (removeOnUse && !incoming.duplicate_on_drop && !held->duplicate_on_drop) {
      inventory.drop_weapon(static_cast<std::size_t>(inventory.current_slot));
    } else {
      let_go_silently(*held);
    }
    return true;
  }
  // With the hand in slot 3 and the one droppable weapon in slot 1, the first search covers slots
  // 3 and up and finds nothing, and the second, from 0, returns 1. A negative current slot starts
  // at 0.
  int found = droppable_slot_from(inventory, std::max(inventory.current_slot, 0));
  if (found < 0) found = droppable_slot_from(inventory, 0);
  // An earlier slot kept in weaponToDrop may hold anything by now: with nothing to give up, keep all.
  if (found < 0) return false;
  weaponToDrop = found;
  // Not null: droppable_slot_from returns a slot only after finding an owned weapon in it.
  fps::WeaponState* leaving = inventory.weapon_at(static_cast<std::size_t>(weaponToDrop));
  if (removeOnUse && !incoming.duplicate_on_drop) {
    inventory.drop_weapon(static_cast<std::size_t>(weaponToDrop));
  } else {
    let_go_silently(*leaving);
  }
  return true;
}

int WeaponAssigner::droppable_slot_from(const fps::WeaponInventory& inventory, const int from) {
  for (std::size_t i = static_cast<std::size_t>(from); i < inventory.weapons.size(); ++i) {
    if (owned_and_droppable(inventory.weapon_at(i))) return static_cast<int>(i);
  }
  return -1;
}

void WeaponAssigner::play_here(const audio::ClipAsset& clip) const {
  if (!clip) return;
  // myTransform is null until locate_weapon() has run once; the component's own transform is used
  // until then.
  const engine::Vec3 at = myTransform != nullptr ? myTransform->position() : transform().position();
  fps::WorldSound::play_clip_at_position(clip, at, kSoundVolume, kSoundSpatialBlend, kSoundPitch,
                                         kSoundMinDistance, kSoundMaxDistance);
}

engine::Sequence WeaponAssigner::destroy_after(const float waitTime) {
  // A wait that is not a number would never end; it counts as no wait.
  const float wait = std::isfinite(waitTime) ? waitTime : 0.0f;
  // This is a member, so a second DestroyWeapon call during a wait restarts the first wait as
  // well. The loop below includes equality: a wait of 0 still lasts until game time has moved on,
  // and it does not end while the clock stands still.
  startTime = world().clock().time();
  while (world().clock().time() <= startTime + wait) co_await engine::next_frame();
  FreePooledObjects();
  world().destroy(game_object());
}

}  // namespace hm::game
