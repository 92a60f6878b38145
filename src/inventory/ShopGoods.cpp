/*
 * Turns a paid purchase into goods: each operation first asks the shop's take_paid_purchase() and
 * does nothing when it answers false, so the buy must run before it. Health and reserves reach the
 * player through paid_player(), which also gives null when the scene has no player or vitals,
 * while RememberWeapon writes to the preference store and needs no player.
 */
#include "inventory/ShopGoods.h"

#include <algorithm>
#include <array>

#include "inventory/BuyItemsWeaponsAmo.h"
#include "level/PlayerReferences.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_state.h"
#include "platform/prefs/preference_store.h"
#include "progress/pref_keys.h"

namespace hm::game {

void ShopGoods::start() {
  if (!shop) shop = game_object().get_component<BuyItemsWeaponsAmo>();
}

void ShopGoods::HealPlayer(const float hitPoints) {
  if (fps::PlayerVitals* player = paid_player()) player->heal(hitPoints);
}

void ShopGoods::GiveAmmo(const int rounds) {
  add_to_reserves(rounds, false);
}

void ShopGoods::GiveGrenades(const int count) {
  add_to_reserves(count, true);
}

// The level start gives the player every remembered weapon (and assigns the first once "pick_weapon"
// is 1); the oldest of the three is forgotten, as when a pickup is assigned.
void ShopGoods::RememberWeapon(const int weaponNo) {
  BuyItemsWeaponsAmo* buyer = shop.get();
  if (buyer == nullptr || !buyer->take_paid_purchase()) return;
  prefs::PreferenceStore& store = prefs::PreferenceStore::current();
  std::array<int, PrefKeys::PriorityWeaponNumbers.size()> remembered{};
  std::size_t count = 0;
  remembered[count++] = weaponNo;
  // The keys are all read before the writes below, since both use the same ones. With 3, 5, 7
  // stored, buying 9 leaves 9, 3, 5, and buying 5 leaves 5, 3, 7.
  for (const std::string_view key : PrefKeys::PriorityWeaponNumbers) {
    const int number = store.get_int(key, 0);
    // Bought again, it moves to the front rather than standing twice.
    if (number != weaponNo && count < remembered.size()) remembered[count++] = number;
  }
  for (std::size_t k = 0; k < count; ++k) store.set_int(PrefKeys::PriorityWeaponNumbers[k], remembered[k]);
  store.set_int(PrefKeys::pick_weapon, 1);
}

fps::PlayerVitals* ShopGoods::paid_player() {
  BuyItemsWeaponsAmo* buyer = shop.get();
  if (buyer == nullptr || !buyer->take_paid_purchase()) return nullptr;
  const PlayerReferences* references = world().find_first_of_type<PlayerReferences>();
  engine::GameObject* player = references != nullptr ? references->player.get() : nullptr;
  return player != nullptr ? player->get_component<fps::PlayerVitals>() : nullptr;
}

void ShopGoods::add_to_reserves(const int amount, const bool throwing) {
  const fps::PlayerVitals* player = paid_player();
  const fps::WeaponInventory* inventory = player != nullptr ? player->weapon_inventory() : nullptr;
  if (inventory == nullptr || amount <= 0) return;
  // The full amount goes to each matching weapon; it is not shared out among them.
  for (const engine::ObjectHandle& slot : inventory->weapons) {
    engine::GameObject* weapon = slot.get();
    auto* state = weapon != nullptr ? weapon->get_component<fps::WeaponState>() : nullptr;
    if (state == nullptr || !state->owned || state->is_melee() || state->is_throwing_weapon() != throwing)
      continue;
    // Capping the amount at the maximum first keeps a huge amount from overflowing the sum: 90
    // rounds plus 50 with a maximum of 120 end at 120.
    state->ammo = std::min(state->max_ammo, state->ammo + std::min(amount, state->max_ammo));
  }
}

}  // namespace hm::game
