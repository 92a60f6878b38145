/*
 * Makes the combat components known to the engine's registry by name. One chain of calls per class
 * names the component, then pairs strings with member pointers: field for data, operation for
 * methods. The compiler checks the pointers but not the strings, so a misspelt string still
 * builds. Some state that a component keeps for itself is left out, such as ShootController's
 * targets, while other run state, such as SlowMotion's doSlowMo, is listed.
 */
#include "combat/combat_types.h"

#include "combat/AIGroup.h"
#include "combat/DestroyObjectsOnCollide.h"
#include "combat/DestroyPartsAfterTime.h"
#include "combat/DragRigidbodyPlain.h"
#include "combat/Dragable.h"
#include "combat/EnableDisableHeadShot.h"
#include "combat/FollowPlayerLion.h"
#include "combat/HitSoundSelection.h"
#include "combat/HorseSound.h"
#include "combat/LocationDamage.h"
#include "combat/OnDestroyEnemy.h"
#include "combat/PartsInstantiator.h"
#include "combat/RewardOnKill.h"
#include "combat/Shoot.h"
#include "combat/ShootController.h"
#include "combat/SlowMotion.h"
#include "combat/explosionForce.h"
#include "inventory/InstantiatingObjects.h"
#include "level/LevelController.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/fps/npc_brain.h"
#include "platform/fps/npc_damage.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/camera.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/text.h"

namespace hm::game {

// Each chain stands alone and hands nothing to the next, so a component is added as one more
// chain. A member left out of its chain still works in C++ with its initialiser but gets no name
// here, like the private hit_ of explosionForce.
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

  // Each limb is a field of its own rather than an entry of a list, so another limb takes a new
  // member and a new line here.
  registry.component<PartsInstantiator>("PartsInstantiator")
      .field("RightArm", &PartsInstantiator::RightArm)
      .field("LeftArm", &PartsInstantiator::LeftArm)
      .field("RightLeg", &PartsInstantiator::RightLeg)
      .field("LeftLeg", &PartsInstantiator::LeftLeg)
      .operation("InstantiatePart", &PartsInstantiator::InstantiatePart);

  registry.component<DestroyPartsAfterTime>("DestroyPartsAfterTime")
      .field("timeToDestroy", &DestroyPartsAfterTime::timeToDestroy);

  // No fields and no operations: the chain ends with the name, which is enough to register the
  // type.
  registry.component<EnableDisableHeadShot>("EnableDisableHeadShot");

  // The operations point to members of this class, so a string as general as "Destroy" stands for
  // HitSoundSelection's own method and not for the world's destroy.
  registry.component<HitSoundSelection>("HitSoundSelection")
      .field("hitSound", &HitSoundSelection::hitSound)
      .field("audioSource", &HitSoundSelection::audioSource)
      .operation("SelectSound", &HitSoundSelection::SelectSound)
      .operation("Destroy", &HitSoundSelection::Destroy)
      .operation("DeActivate", &HitSoundSelection::DeActivate)
      .operation("InstantiateObject", &HitSoundSelection::InstantiateObject)
      .operation("SetResolution", &HitSoundSelection::SetResolution);

  // The strings repeat the members' mixed capitals exactly, "freeAmo" beside "PaidAmo"; keep both
  // sides alike when adding one.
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
  // targets and the search storage are refreshed every physics step, so they are no scene fields.
  registry.component<ShootController>("ShootController")
      .moves_its_object()
      .field("bulletSpeed", &ShootController::bulletSpeed)
      .field("lookSpeed", &ShootController::lookSpeed)
      .field("rang", &ShootController::rang)
      .field("bulletForce", &ShootController::bulletForce)
      .field("isTargeted", &ShootController::isTargeted)
      .field("Player", &ShootController::Player)
      .field("bulletSpwanPoint", &ShootController::bulletSpwanPoint)
      .field("Bullet", &ShootController::Bullet)
      .field("currentTarget", &ShootController::currentTarget)
      .field("blood", &ShootController::blood)
      .field("GunIdleRotation", &ShootController::GunIdleRotation)
      .field("fireEffect", &ShootController::fireEffect)
      .field("audioPlayer", &ShootController::audioPlayer)
      .field("machineGunSound", &ShootController::machineGunSound)
      .operation("CheckEnemyDistance", &ShootController::CheckEnemyDistance)
      .operation("StartShoot", &ShootController::StartShoot)
      .operation("ZombieDie", &ShootController::ZombieDie);

  // "distaceFromEnemy" is spelled the same way in the string and in the member. Renaming the
  // member alone changes only the pointer; the string is a separate name that data may already
  // use.
  registry.component<Shoot>("Shoot")
      .moves_its_object()
      .field("rang", &Shoot::rang)
      .field("speed", &Shoot::speed)
      .field("spawnPoint", &Shoot::spawnPoint)
      .field("bullet", &Shoot::bullet)
      .field("currentTarget", &Shoot::currentTarget)
      .field("distaceFromEnemy", &Shoot::distaceFromEnemy)
      .field("IsEnemy", &Shoot::IsEnemy)
      .field("count", &Shoot::count)
      .operation("ShootEnemy", &Shoot::ShootEnemy)
      .operation("StartShooting", &Shoot::StartShooting)
      .operation("StopShooting", &Shoot::StopShooting);

  // The spawn points, the living NPCs and the player are found when the level runs.
  registry.component<AIGroup>("AIGroup")
      .field("m_GroupColor", &AIGroup::m_GroupColor)
      .field("m_EnableSpawning", &AIGroup::m_EnableSpawning)
      .field("m_MakeAgentsChildren", &AIGroup::m_MakeAgentsChildren)
      .field("m_Templates", &AIGroup::m_Templates)
      .field("maxObjectsToInstantiate", &AIGroup::maxObjectsToInstantiate)
      .field("m_GroupRadius", &AIGroup::m_GroupRadius)
      .field("m_MaxCount", &AIGroup::m_MaxCount)
      .field("m_SpawnInterval", &AIGroup::m_SpawnInterval)
      .field("m_LastUpdateTime", &AIGroup::m_LastUpdateTime)
      .operation("TrySpawn", &AIGroup::TrySpawn)
      .operation("On_AgentDeath", &AIGroup::On_AgentDeath);

  registry.component<FollowPlayerLion>("FollowPlayerLion").field("player", &FollowPlayerLion::player);

  registry.component<HorseSound>("HorseSound").field("audioSource", &HorseSound::audioSource);

  // myaudio is listed, but awake() overwrites it with the audio source of the component's own
  // object, so a value set before that does not last. The order of explodeSounds matters: the clip
  // at index 0 is held back from the first choice. The upwards modifier and the pitch numbers are
  // compile-time constants and cannot be set through the registry.
  registry.component<explosionForce>("explosionForce")
      .field("radius", &explosionForce::radius)
      .field("power", &explosionForce::power)
      .field("waitTime", &explosionForce::waitTime)
      .field("damage", &explosionForce::damage)
      .field("myaudio", &explosionForce::myaudio)
      .field("explodeSounds", &explosionForce::explodeSounds);

  // The body, the placements and the drag state are taken or set when the game runs.
  registry.component<Dragable>("Dragable")
      .moves_its_object()
      .field("normalCollisionCount", &Dragable::normalCollisionCount)
      .field("moveLimit", &Dragable::moveLimit)
      .field("collisionMoveFactor", &Dragable::collisionMoveFactor)
      .field("addHeightWhenClicked", &Dragable::addHeightWhenClicked)
      .field("freezeRotationOnDrag", &Dragable::freezeRotationOnDrag)
      .field("cam", &Dragable::cam)
      .operation("OnMouseDown", &Dragable::OnMouseDown)
      .operation("OnMouseUp", &Dragable::OnMouseUp);

  // Carries moves_its_object() like ShootController, Shoot and Dragable; the other chains do not.
  registry.component<DragRigidbodyPlain>("DragRigidbodyPlain")
      .moves_its_object()
      .field("catchingDistance", &DragRigidbodyPlain::catchingDistance);

  registry.component<DestroyObjectsOnCollide>("DestroyObjectsOnCollide");

  // doSlowMo is run state as well as a field: on_disable() restores normTime only when it is true,
  // so a zone that starts with true resets the time scale on being disabled even if no player
  // entered. The physics step is not a field, because set_time() derives it from the scale: slowMo
  // 0.5 gives 0.5 * 0.02 = 0.01 seconds.
  registry.component<SlowMotion>("SlowMotion")
      .field("slowMo", &SlowMotion::slowMo)
      .field("normTime", &SlowMotion::normTime)
      .field("doSlowMo", &SlowMotion::doSlowMo)
      .field("textUI", &SlowMotion::textUI);
}

}  // namespace hm::game
