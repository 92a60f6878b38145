/*
 * Describes seven components to the engine registry, giving each a type name and the names under
 * which its members can be reached. Each entry pairs a string with a member pointer, so a lookup
 * by text arrives at a typed C++ member. The function keeps no state of its own and works only on
 * the registry it is handed. The type names matter outside this folder too: GameReferences finds
 * the weapon assigner through the string "WeaponAssigner".
 */
#include "inventory/inventory_types.h"

#include "inventory/BuyItemsWeaponsAmo.h"
#include "inventory/InstantiatingObjects.h"
#include "inventory/PickupNotice.h"
#include "inventory/ShopGoods.h"
#include "inventory/ShopPause.h"
#include "inventory/SupplyPickup.h"
#include "inventory/WeaponAssigner.h"
#include "level/PlayerReferences.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace hm::game {

// In every chain below, the string repeats the C++ spelling of the member, odd spellings such as
// "Gernades" included. The compiler checks the member pointer but not the string, so after a
// rename in C++ the old string still compiles, and changing the string breaks whatever still asks
// for the old one.
void register_inventory_types(engine::Registry& registry) {
  // Its operations take three or four arguments, so only code calls them (kill rewards, the shop).
  registry.component<InstantiatingObjects>("InstantiatingObjects")
      .field("paidWeapons", &InstantiatingObjects::paidWeapons)
      .field("freeWeapons", &InstantiatingObjects::freeWeapons)
      .field("freeAmo", &InstantiatingObjects::freeAmo)
      .field("PaidAmo", &InstantiatingObjects::PaidAmo)
      .field("consumeAble", &InstantiatingObjects::consumeAble)
      .field("thirstItems", &InstantiatingObjects::thirstItems)
      .field("Food", &InstantiatingObjects::Food)
      .field("Money", &InstantiatingObjects::Money)
      .field("Gernades", &InstantiatingObjects::Gernades)
      .field("force", &InstantiatingObjects::force)
      .references(&InstantiatingObjects::check_references);

  // The two multiplier fields end differently, "amoMultiplyer" and "gernadeMultiplayer"; a lookup
  // has to use each one exactly as written.
  registry.component<BuyItemsWeaponsAmo>("BuyItemsWeaponsAmo")
      .field("instantiatingObjects", &BuyItemsWeaponsAmo::instantiatingObjects)
      .field("playerReferences", &BuyItemsWeaponsAmo::playerReferences)
      .field("successSound", &BuyItemsWeaponsAmo::successSound)
      .field("failureSound", &BuyItemsWeaponsAmo::failureSound)
      .field("doNotEnoughCoins", &BuyItemsWeaponsAmo::doNotEnoughCoins)
      .field("audioSource", &BuyItemsWeaponsAmo::audioSource)
      .field("amoMultiplyer", &BuyItemsWeaponsAmo::amoMultiplyer)
      .field("gernadeMultiplayer", &BuyItemsWeaponsAmo::gernadeMultiplayer)
      .field("coinsText", &BuyItemsWeaponsAmo::coinsText)
      .operation("BuyWeaponAmoHealth", &BuyItemsWeaponsAmo::BuyWeaponAmoHealth)
      .operation("BuyWeaponAmoHealthMainMenu", &BuyItemsWeaponsAmo::BuyWeaponAmoHealthMainMenu)
      .operation("BuyAmo", &BuyItemsWeaponsAmo::BuyAmo)
      .operation("BuyFoodItems", &BuyItemsWeaponsAmo::BuyFoodItems)
      .operation("BuyThirstItems", &BuyItemsWeaponsAmo::BuyThirstItems)
      .operation("BuyGernade", &BuyItemsWeaponsAmo::BuyGernade)
      .operation("PlaySound", &BuyItemsWeaponsAmo::PlaySound)
      .operation("DisableObjectGiven", &BuyItemsWeaponsAmo::DisableObjectGiven);

  // Members are registered one by one, as C++ does not list them by itself: a new field or
  // operation of any type here stays unknown to the registry until it gets its own line.
  registry.component<ShopGoods>("ShopGoods")
      .field("shop", &ShopGoods::shop)
      .operation("HealPlayer", &ShopGoods::HealPlayer)
      .operation("GiveAmmo", &ShopGoods::GiveAmmo)
      .operation("GiveGrenades", &ShopGoods::GiveGrenades)
      .operation("RememberWeapon", &ShopGoods::RememberWeapon);

  // The name alone is registered, with no field or operation. That is enough for a search by type
  // name to resolve to this type.
  registry.component<ShopPause>("ShopPause");

  // WeaponAssigner below registers an operation called "PickUpItem" as well, so renaming it in one
  // place leaves the two pickups answering to different names.
  registry.component<SupplyPickup>("SupplyPickup")
      .field("kind", &SupplyPickup::kind)
      .field("amount", &SupplyPickup::amount)
      .field("hungerRelief", &SupplyPickup::hungerRelief)
      .field("thirstRelief", &SupplyPickup::thirstRelief)
      .field("weaponNumbers", &SupplyPickup::weaponNumbers)
      .field("label", &SupplyPickup::label)
      .field("pickupSound", &SupplyPickup::pickupSound)
      .field("collectOnTouch", &SupplyPickup::collectOnTouch)
      .operation("PickUpItem", &SupplyPickup::PickUpItem);

  // The member pointers are formed outside the classes, so whatever is listed in these chains must
  // be accessible from this function.
  registry.component<PickupNotice>("PickupNotice")
      .field("text", &PickupNotice::text)
      .field("shownSeconds", &PickupNotice::shownSeconds)
      .operation("Show", &PickupNotice::Show);

  // myTransform is the assigner's own placement, cached on the first frame, so it is no scene field.
  registry.component<WeaponAssigner>("WeaponAssigner")
      .field("weaponObj", &WeaponAssigner::weaponObj)
      .field("weaponNumber", &WeaponAssigner::weaponNumber)
      .field("weaponToDrop", &WeaponAssigner::weaponToDrop)
      .field("removeOnUse", &WeaponAssigner::removeOnUse)
      .field("removeTime", &WeaponAssigner::removeTime)
      .field("startTime", &WeaponAssigner::startTime)
      .field("pickupSound", &WeaponAssigner::pickupSound)
      .field("fullSound", &WeaponAssigner::fullSound)
      .field("weaponPickupReticle", &WeaponAssigner::weaponPickupReticle)
      .field("cont", &WeaponAssigner::cont)
      .operation("AssignWeaponToPlayer", &WeaponAssigner::AssignWeaponToPlayer)
      .operation("PickUpItem", &WeaponAssigner::PickUpItem)
      .operation("RemovePickup", &WeaponAssigner::RemovePickup)
      .operation("FreePooledObjects", &WeaponAssigner::FreePooledObjects)
      .operation("DestroyWeapon", &WeaponAssigner::DestroyWeapon);
}

}  // namespace hm::game
