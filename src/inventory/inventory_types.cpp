#include "inventory/inventory_types.h"

#include "inventory/InstantiatingObjects.h"

namespace hm::game {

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
      .field("force", &InstantiatingObjects::force);
}

}  // namespace hm::game
