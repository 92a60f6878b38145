/*
 * Turns a death into pickups: KillReward() makes sure it has a spawner, then hands it the same
 * amount, drop point and push flag for each enabled category. start() and KillReward() share the
 * spawner handle and search the world only while it is empty.
 */
#include "combat/RewardOnKill.h"

#include "inventory/InstantiatingObjects.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace hm::game {

void RewardOnKill::start() {
  if (!instantiatingObjects) instantiatingObjects = world().find_first_of_type<InstantiatingObjects>();
}

void RewardOnKill::KillReward() {
  // Tested first, so an NPC with no category enabled neither searches the world nor logs the
  // warning.
  if (!drops_anything()) return;
  // A spawner cloned in after this NPC started is still found.
  if (!instantiatingObjects) instantiatingObjects = world().find_first_of_type<InstantiatingObjects>();
  InstantiatingObjects* spawner = instantiatingObjects.get();
  if (spawner == nullptr) {
    engine::Log::warning("RewardOnKill: no InstantiatingObjects in the scene; the kill drops nothing");
    return;
  }
  engine::Vec3 drop = transform().position();
  drop.y += kDropHeight;
  if (PaidAmo) spawner->InstantiatePaidAmo(amount, drop, addForce);
  if (consumeAble) spawner->InstantiateConsumeAble(amount, drop, addForce);
  if (freeAmo) spawner->InstantiateFreeAmo(amount, drop, addForce);
  if (freeWeapons) spawner->InstantiateFreeWeapon(amount, drop, addForce);
  if (paidWeapons) spawner->InstantiatePaidWeapon(amount, drop, addForce);
  if (Food) spawner->InstantiateFood(amount, drop, addForce);
  if (Money) spawner->InstantiateMoney(amount, drop, addForce);
  if (Thirst) spawner->InstantiateThirstItemsRandom(amount, drop, addForce);
}

// A new category must be added here too, or an NPC with only that one enabled would drop nothing.
bool RewardOnKill::drops_anything() const {
  return paidWeapons || freeWeapons || freeAmo || PaidAmo || consumeAble || Food || Money || Thirst;
}

}  // namespace hm::game
