/*
 * Places pickups cloned from configured template lists. The public operations mostly name a list
 * and pass it to place_random, which draws a template for each pickup; InstantiateThirstItems
 * instead takes a chosen drink by index. Both routes end in place, which clones one template and,
 * if asked, pushes the clone through its rigid body. Missing list entries are logged there and
 * skipped, and check_references reports on the same lists separately.
 */
#include "inventory/InstantiatingObjects.h"

#include <cstddef>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/physics/rigidbody.h"

namespace hm::game {

// The count is the number of pickups to place, not an index into the list, and they all start at
// the same position.
void InstantiatingObjects::InstantiatePaidWeapon(const int count, const engine::Vec3 positionInstantiate,
                                                 const bool addForceFlag) {
  place_random(paidWeapons, "paidWeapons", count, positionInstantiate, addForceFlag);
}

void InstantiatingObjects::InstantiateFreeWeapon(const int count, const engine::Vec3 positionInstantiate,
                                                 const bool addForceFlag) {
  place_random(freeWeapons, "freeWeapons", count, positionInstantiate, addForceFlag);
}

void InstantiatingObjects::InstantiatePaidAmo(const int count, const engine::Vec3 positionInstantiate,
                                              const bool addForceFlag) {
  place_random(PaidAmo, "PaidAmo", count, positionInstantiate, addForceFlag);
}

void InstantiatingObjects::InstantiateFreeAmo(const int count, const engine::Vec3 positionInstantiate,
                                              const bool addForceFlag) {
  place_random(freeAmo, "freeAmo", count, positionInstantiate, addForceFlag);
}

void InstantiatingObjects::InstantiateConsumeAble(const int count, const engine::Vec3 positionInstantiate,
                                                  const bool addForceFlag) {
  place_random(consumeAble, "consumeAble", count, positionInstantiate, addForceFlag);
}

// Places count copies of one particular drink, unlike InstantiateThirstItemsRandom, which draws
// from the same list for each copy.
void InstantiatingObjects::InstantiateThirstItems(const int count, const engine::Vec3 positionInstantiate,
                                                  const bool addForceFlag, const int id) {
  // Tested before the index, so a request for no pickups returns quietly even when id is out of
  // range.
  if (count <= 0) return;
  // The sign is tested before the cast to an unsigned type. With four entries, ids 0 to 3 pass,
  // while -1 and 4 are logged and place nothing.
  if (id < 0 || static_cast<std::size_t>(id) >= thirstItems.size()) {
    engine::Log::error("InstantiatingObjects: drink " + std::to_string(id) + " is not in thirstItems (" +
                       std::to_string(thirstItems.size()) + " entries); no pickup is placed");
    return;
  }
  for (int i = 0; i < count; ++i)
    place(thirstItems[static_cast<std::size_t>(id)], "thirstItems", positionInstantiate, addForceFlag);
}

void InstantiatingObjects::InstantiateThirstItemsRandom(const int count,
                                                        const engine::Vec3 positionInstantiate,
                                                        const bool addForceFlag) {
  place_random(thirstItems, "thirstItems", count, positionInstantiate, addForceFlag);
}

// The paid food purchase in BuyItemsWeaponsAmo arrives here with its first digit field as count.
void InstantiatingObjects::InstantiateFood(const int count, const engine::Vec3 positionInstantiate,
                                           const bool addForceFlag) {
  place_random(Food, "Food", count, positionInstantiate, addForceFlag);
}

void InstantiatingObjects::InstantiateMoney(const int count, const engine::Vec3 positionInstantiate,
                                            const bool addForceFlag) {
  place_random(Money, "Money", count, positionInstantiate, addForceFlag);
}

void InstantiatingObjects::InstantiateGernades(const int count, const engine::Vec3 positionInstantiate,
                                               const bool addForceFlag) {
  place_random(Gernades, "Gernades", count, positionInstantiate, addForceFlag);
}

// The list name serves only the log messages, so a designer can tell which list to fill.
void InstantiatingObjects::place_random(const std::vector<engine::TemplateRef>& list,
                                        const std::string_view list_name, const int count,
                                        const engine::Vec3 position, const bool push) {
  if (count <= 0) return;
  // An empty list has to stop here, because there would be no valid index to draw below.
  if (list.empty()) {
    engine::Log::error("InstantiatingObjects: the list " + std::string(list_name) +
                       " is empty; no pickup is placed");
    return;
  }
  const int size = static_cast<int>(list.size());
  for (int i = 0; i < count; ++i) {
    // Each pickup draws anew, so one call can place the same template twice.
    const int choice = world().random().range(0, size);
    // The draw is used as an index without another check, which relies on range leaving out its
    // upper bound: a list of three must yield 0, 1 or 2.
    place(list[static_cast<std::size_t>(choice)], list_name, position, push);
  }
}

// Handles a single pickup, so one unset entry costs only its own placement and the caller's loop
// carries on with the next.
void InstantiatingObjects::place(const engine::TemplateRef& pickup, const std::string_view list_name,
                                 const engine::Vec3 position, const bool push) {
  const engine::GameObject* source = pickup.get();
  if (source == nullptr) {
    engine::Log::error("InstantiatingObjects: an entry of " + std::string(list_name) +
                       " names no template; no pickup is placed");
    return;
  }
  // The clone gets the identity rotation, whatever way the player or the template is facing.
  engine::GameObject* clone = world().clone(*source, position, engine::Quat::identity());
  // Without a clone there is nothing to push, and without the push flag the pickup is already
  // finished.
  if (clone == nullptr || !push) return;
  if (auto* body = clone->get_component<physics::Rigidbody>()) {
    // The push follows the clone's own up axis, scaled by force, and is given once at placement.
    body->add_force(clone->transform().up() * force);
  } else {
    // The clone stays in the scene; only its push is left out.
    engine::Log::warning("InstantiatingObjects: the pickup \"" + clone->name() +
                         "\" has no rigid body to push");
  }
}

// Hands over every list that the operations above draw from, so unset entries can be reported
// without waiting for a random draw to hit one. A new list needs a line here as well as its own
// operation.
void InstantiatingObjects::check_references(engine::ReferenceCheck& report) const {
  report.every_entry_set("paidWeapons", paidWeapons);
  report.every_entry_set("freeWeapons", freeWeapons);
  report.every_entry_set("freeAmo", freeAmo);
  report.every_entry_set("PaidAmo", PaidAmo);
  report.every_entry_set("consumeAble", consumeAble);
  report.every_entry_set("thirstItems", thirstItems);
  report.every_entry_set("Food", Food);
  report.every_entry_set("Money", Money);
  report.every_entry_set("Gernades", Gernades);
}

}  // namespace hm::game
