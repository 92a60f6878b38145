#pragma once
// A supply lying loose (a kill drop, or food and drink the shop drops at the player's feet): rounds,
// first aid, food, drink or a grenade. Walking into it takes it, and so does the use action ("PickUpItem",
// it is tagged "Usable"), so a drop is collected in the middle of a fight without aiming at it. It
// gives what it can, plays its sound, shows a HUD line and goes; when it could give nothing (health full,
// every fitting gun full) it stays, and only a use says so on the HUD.
//
// What each kind gives, by `amount`:
//   ammo      clips of rounds to the reserve of every owned weapon in `weaponNumbers` that has room;
//             when the player owns none of them, to the gun in hand
//   firstAid  hit points
//   food      hit points, and `hungerRelief` hunger points off the meter
//   drink     hit points, and `thirstRelief` thirst points off the meter
//   grenade   grenades to the owned throwing weapon in `weaponNumbers`; one not owned yet is taken up
//             with that many (the throw action throws it without changing the weapon in hand)

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"

namespace hm::fps {
class PlayerVitals;
class WeaponInventory;
}  // namespace hm::fps

namespace hm::game {

class SupplyPickup : public engine::Component {
 public:
  enum class Kind : std::int32_t { ammo = 0, firstAid = 1, food = 2, drink = 3, grenade = 4 };

  Kind kind = Kind::firstAid;
  float amount = 0.0f;
  float hungerRelief = 0.0f;
  float thirstRelief = 0.0f;
  std::vector<int> weaponNumbers;
  std::string label;  // the HUD line's first word: "AMMO", "FIRST AID"...
  audio::ClipAsset pickupSound;
  bool collectOnTouch = true;

  void on_trigger_enter(const engine::Contact& other) override { touched(other); }
  void on_trigger_stay(const engine::Contact& other) override { touched(other); }

  // Takes it for the player; `used`: by the use action rather than a touch. True when something was given.
  bool collect(bool used);
  // Operation "PickUpItem" (the use action).
  void PickUpItem() { collect(true); }

 private:
  void touched(const engine::Contact& other);
  // What was given, in the unit of the HUD line; 0 for nothing.
  int give(fps::PlayerVitals& player, fps::WeaponInventory* inventory);
  int give_rounds(fps::WeaponInventory& inventory) const;
  int give_grenades(fps::WeaponInventory& inventory) const;
  bool heal(fps::PlayerVitals& player, int& healed) const;
  std::string full_line() const;
};

}  // namespace hm::game
