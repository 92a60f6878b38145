#pragma once
// The player's weapons (the WeaponInventory role), on the camera rig's weapon root: an ordered list of
// weapon objects, each with a WeaponState, of which the owned ones are in hand one at a time. Owned
// weapons that count toward the total take one of `max_weapons` places. Every frame while time runs
// it reads the weapon controls: next and previous weapon (keys, mouse wheel, pad), the number keys
// 1 to 9 for the n-th owned weapon, and throw, which throws an explosive from any owned throwing
// weapon without changing the weapon in hand.

#include <cstddef>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/sequence.h"
#include "platform/fps/fps_hooks.h"

namespace hm::fps {

class PlayerVitals;
class WeaponState;

class WeaponInventory : public engine::Component, public WeaponInventoryHook {
 public:
  // What a pickup of a weapon number achieved.
  enum class PickUpResult {
    added,      // the weapon is now owned (another may have made room)
    topped_up,  // already owned: its reserve got a clip's worth
    full,       // nothing could be added
    unknown,    // no weapon of that number in the list
  };

  std::vector<engine::ObjectHandle> weapons;  // the ordered weapon slots
  int max_weapons = 4;                        // owned weapons that count toward the total, at most
  int current_slot = 0;                       // the slot of the weapon in hand
  float switch_time = 0.35f;                  // game seconds from putting one weapon away to the next in hand
  float drop_distance = 1.2f;                 // units ahead of the camera where a dropped weapon lands

  void start() override;
  void update() override;
  void on_disable() override;

  // WeaponInventoryHook
  std::size_t slot_count() const override { return weapons.size(); }
  WeaponSlotHook* slot(std::size_t index) override;

  WeaponState* weapon_at(std::size_t slot_index) const;  // null past the end or without a WeaponState
  WeaponState* current_weapon() const;
  int slot_of(int weapon_number) const;  // the first slot with that number; -1 for none
  int total_weapons() const { return total_weapons_; }
  bool is_full() const { return total_weapons_ >= max_weapons; }
  bool is_switching() const { return switching_; }

  // Recounts the owned weapons that count toward the total.
  void update_total_weapons();
  // Brings the owned weapon of that number into hand: the one in hand is put away, and after
  // `switch_time` (at once when `instant`) the new one is out. Nothing happens for a weapon not owned,
  // or for the weapon already in hand unless `even_if_current`. Runs as a sequence of the inventory.
  engine::Sequence select_weapon(int weapon_number, bool instant, bool even_if_current);
  // Starts select_weapon in place of a switch still under way.
  void start_select(int weapon_number, bool instant = false, bool even_if_current = false);
  // Puts the weapon of that slot into the world as its pickup (none for duplicate-on-drop weapons) and
  // out of the inventory; a weapon in hand is followed by the next owned one. False when the slot holds
  // no owned, droppable weapon.
  bool drop_weapon(std::size_t slot_index);
  // Owns the weapon of that number, making room in a full inventory as a world pickup does; tops up
  // the reserve of one already owned. `one_shot`: the giver goes away after use (its weapon does not
  // duplicate when dropped).
  PickUpResult pick_up(int weapon_number, bool one_shot);
  void next_weapon();
  void previous_weapon();

  // Operations for scene bindings and scripts.
  void SelectWeapon(int weapon_number) { start_select(weapon_number); }
  void NextWeapon() { next_weapon(); }
  void PreviousWeapon() { previous_weapon(); }
  void DropCurrentWeapon();
  void GiveAllWeaponsAndAmmo();

  // The player these weapons belong to (the camera rig's player object); null without one.
  PlayerVitals* player_vitals() const;

  // Game time of the last player hit on an NPC (the hit marker shows after it); negative before any.
  float last_hit_time() const { return last_hit_time_; }
  void mark_hit();

 private:
  int neighbour_owned_slot(int step) const;  // the next owned slot from the current one, -1 for none
  int slot_to_give_up() const;               // the weapon a full inventory gives up, -1 for none
  void show_only_current();
  void select_owned_by_order(int ordinal);

  int total_weapons_ = 0;
  bool switching_ = false;
  engine::SequenceId select_sequence_{};
  float last_hit_time_ = -1.0f;
};

}  // namespace hm::fps
