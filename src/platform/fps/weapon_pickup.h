#pragma once
// A weapon lying in the world (a dropped weapon, or one placed in a level), on an object tagged
// "Usable": the player's use action sends it "PickUpItem", and it hands its weapon number to the
// player's inventory with the inventory's room-making and top-up rules.

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"

namespace hm::fps {

class WeaponInventory;

class WeaponPickup : public engine::Component {
 public:
  int weapon_number = 0;
  bool remove_on_use = true;      // goes away once it has given something; otherwise it stays
  audio::ClipAsset pickup_sound;  // played where the pickup lies when it gives something
  audio::ClipAsset full_sound;    // played when nothing could be added

  // Operation "PickUpItem".
  void PickUpItem();

  // The player's inventory: on the weapon root of the main camera's rig; null without one.
  static WeaponInventory* player_inventory();

 private:
  void play_here(const audio::ClipAsset& clip) const;
};

}  // namespace hm::fps
