#pragma once
// The level's pickup factory: nine lists of pickup templates, one per category. Each operation
// clones `count` pickups of its category at exactly `positionInstantiate` (world units, identity
// rotation) and, when `addForceFlag` is set, gives each clone's rigid body a force of `force` along its
// up axis for one physics step. Clones are independent objects; the spawner keeps no reference to them.
// Kill rewards and the shop find it by type, so a level that uses either holds exactly one.

#include <string_view>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/reference_check.h"
#include "platform/engine/template_ref.h"

namespace hm::game {

class InstantiatingObjects : public engine::Component {
 public:
  std::vector<engine::TemplateRef> paidWeapons;
  std::vector<engine::TemplateRef> freeWeapons;
  std::vector<engine::TemplateRef> freeAmo;
  std::vector<engine::TemplateRef> PaidAmo;
  std::vector<engine::TemplateRef> consumeAble;
  std::vector<engine::TemplateRef> thirstItems;  // the shop picks drinks by index
  std::vector<engine::TemplateRef> Food;
  std::vector<engine::TemplateRef> Money;
  std::vector<engine::TemplateRef> Gernades;
  float force = 2.0f;  // newtons of upward push per pickup, when asked for

  void InstantiatePaidWeapon(int count, engine::Vec3 positionInstantiate, bool addForceFlag);
  void InstantiateFreeWeapon(int count, engine::Vec3 positionInstantiate, bool addForceFlag);
  void InstantiatePaidAmo(int count, engine::Vec3 positionInstantiate, bool addForceFlag);
  void InstantiateFreeAmo(int count, engine::Vec3 positionInstantiate, bool addForceFlag);
  void InstantiateConsumeAble(int count, engine::Vec3 positionInstantiate, bool addForceFlag);
  // Always drink `id` of thirstItems; draws no random number.
  void InstantiateThirstItems(int count, engine::Vec3 positionInstantiate, bool addForceFlag, int id);
  void InstantiateThirstItemsRandom(int count, engine::Vec3 positionInstantiate, bool addForceFlag);
  void InstantiateFood(int count, engine::Vec3 positionInstantiate, bool addForceFlag);
  void InstantiateMoney(int count, engine::Vec3 positionInstantiate, bool addForceFlag);
  void InstantiateGernades(int count, engine::Vec3 positionInstantiate, bool addForceFlag);
  // The asset check: no pickup list has an entry that names nothing.
  void check_references(engine::ReferenceCheck& report) const;

 private:
  // A random template of `list` for each pickup. An empty list places nothing, with an error line.
  void place_random(const std::vector<engine::TemplateRef>& list, std::string_view list_name, int count,
                    engine::Vec3 position, bool push);
  // One clone of `pickup` at `position`; an empty template places nothing, with an error line.
  void place(const engine::TemplateRef& pickup, std::string_view list_name, engine::Vec3 position, bool push);
};

}  // namespace hm::game
