#include "combat/combat_types.h"

#include "combat/LocationDamage.h"
#include "combat/OnDestroyEnemy.h"
#include "combat/RewardOnKill.h"
#include "inventory/InstantiatingObjects.h"
#include "level/LevelController.h"
#include "platform/animation/animator.h"
#include "platform/fps/npc_brain.h"
#include "platform/physics/rigidbody.h"

namespace hm::game {

void register_combat_types(engine::Registry& registry) {
  // The cached references (rigid body, animator) are found when the part is enabled, not configured.
  registry.component<LocationDamage>("LocationDamage")
      .field("AIComponent", &LocationDamage::AIComponent)
      .field("damageMultiplier", &LocationDamage::damageMultiplier)
      .field("damageForce", &LocationDamage::damageForce)
      .field("headShot", &LocationDamage::headShot)
      .field("headShotState", &LocationDamage::headShotState)
      .field("sloMoKillChance", &LocationDamage::sloMoKillChance)
      .field("sloMoTime", &LocationDamage::sloMoTime)
      .field("isBodyPartToBreak", &LocationDamage::isBodyPartToBreak)
      .field("OnHitBreakBodyPart", &LocationDamage::OnHitBreakBodyPart)
      .field("PartToEnable", &LocationDamage::PartToEnable)
      .field("PartToDisable", &LocationDamage::PartToDisable)
      .operation("CheckAnimationToPlay", &LocationDamage::CheckAnimationToPlay)
      .operation("ResetReaction", &LocationDamage::ResetReaction);

  registry.component<RewardOnKill>("RewardOnKill")
      .field("amount", &RewardOnKill::amount)
      .field("paidWeapons", &RewardOnKill::paidWeapons)
      .field("freeWeapons", &RewardOnKill::freeWeapons)
      .field("freeAmo", &RewardOnKill::freeAmo)
      .field("PaidAmo", &RewardOnKill::PaidAmo)
      .field("consumeAble", &RewardOnKill::consumeAble)
      .field("Food", &RewardOnKill::Food)
      .field("Money", &RewardOnKill::Money)
      .field("Thirst", &RewardOnKill::Thirst)
      .field("instantiatingObjects", &RewardOnKill::instantiatingObjects)
      .field("addForce", &RewardOnKill::addForce)
      .operation("KillReward", &RewardOnKill::KillReward);

  registry.component<OnDestroyEnemy>("OnDestroyEnemy")
      .field("levelController", &OnDestroyEnemy::levelController);
}

}  // namespace hm::game
