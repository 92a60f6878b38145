#pragma once
// What a shop button hands over once its purchase is paid. A button's bindings run the buy operation
// first and one of these after it; a refused purchase hands over nothing. Health, rounds and grenades
// go to the player that PlayerReferences names; a weapon bought in the main menu is remembered, so the
// player has it from the start of the next level.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::fps {
class PlayerVitals;
}

namespace hm::game {

class BuyItemsWeaponsAmo;

class ShopGoods : public engine::Component {
 public:
  engine::Handle<BuyItemsWeaponsAmo> shop;  // the own object's when empty

  void start() override;

  // Operations, bound after a buy operation on the same button.
  void HealPlayer(float hitPoints);   // up to the player's maximum
  void GiveAmmo(int rounds);          // to the reserve of every owned gun, up to its maximum
  void GiveGrenades(int count);       // to every owned throwing weapon, up to its maximum
  void RememberWeapon(int weaponNo);  // first of the remembered weapons, the others move down one

 private:
  // The player when the shop's last purchase was paid; null otherwise (and then nothing is handed over).
  fps::PlayerVitals* paid_player();
  void add_to_reserves(int amount, bool throwing);
};

}  // namespace hm::game
