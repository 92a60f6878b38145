#include "platform/fps/fps_types.h"

#include "platform/animation/animation.h"
#include "platform/engine/registry.h"
#include "platform/fps/arrow.h"
#include "platform/fps/camera_rig.h"
#include "platform/fps/explosive.h"
#include "platform/fps/look_controller.h"
#include "platform/fps/mine.h"
#include "platform/fps/npc_brain.h"
#include "platform/fps/npc_damage.h"
#include "platform/fps/player_motor.h"
#include "platform/fps/player_use.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/screen_fade.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_pickup.h"
#include "platform/fps/weapon_pivot.h"
#include "platform/fps/weapon_state.h"
#include "platform/ui/image.h"

namespace hm::fps {

void register_fps_types(engine::Registry& registry) {
  registry.component<PlayerVitals>("PlayerVitals")
      .field("maximumHitPoints", &PlayerVitals::maximumHitPoints)
      .field("hitPoints", &PlayerVitals::hitPoints)
      .field("invulnerable", &PlayerVitals::invulnerable)
      .field("usePlayerHunger", &PlayerVitals::usePlayerHunger)
      .field("usePlayerThirst", &PlayerVitals::usePlayerThirst)
      .field("maxHungerPoints", &PlayerVitals::maxHungerPoints)
      .field("maxThirstPoints", &PlayerVitals::maxThirstPoints)
      .field("hungerPoints", &PlayerVitals::hungerPoints)
      .field("thirstPoints", &PlayerVitals::thirstPoints)
      .field("hungerInterval", &PlayerVitals::hungerInterval)
      .field("thirstInterval", &PlayerVitals::thirstInterval)
      .field("starvationDamage", &PlayerVitals::starvationDamage)
      .field("bulletTimeScale", &PlayerVitals::bulletTimeScale)
      .field("mainMenu", &PlayerVitals::mainMenu)
      .field("screenFade", &PlayerVitals::screenFade)
      .field("cameraRig", &PlayerVitals::cameraRig)
      .field("weaponPivot", &PlayerVitals::weaponPivot)
      .field("waveSurvivalDisplay", &PlayerVitals::waveSurvivalDisplay)
      .field("painSound", &PlayerVitals::painSound)
      .field("deathSound", &PlayerVitals::deathSound)
      .field("rememberedTimeScale", &PlayerVitals::rememberedTimeScale)
      .field("paused", &PlayerVitals::paused)
      .field("menuShown", &PlayerVitals::menuShown)
      .operation("ApplyDamage", &PlayerVitals::ApplyDamage)
      .operation("HealPlayer", &PlayerVitals::HealPlayer)
      .operation("UpdateHunger", &PlayerVitals::UpdateHunger)
      .operation("UpdateThirst", &PlayerVitals::UpdateThirst)
      .operation("StartBulletTime", &PlayerVitals::StartBulletTime)
      .operation("RestartMap", &PlayerVitals::RestartMap)
      .operation("Revive", &PlayerVitals::Revive);

  registry.component<PlayerMotor>("PlayerMotor")
      .field("walkSpeed", &PlayerMotor::walkSpeed)
      .field("runSpeed", &PlayerMotor::runSpeed)
      .field("crouchSpeed", &PlayerMotor::crouchSpeed)
      .field("jumpSpeed", &PlayerMotor::jumpSpeed)
      .field("airControl", &PlayerMotor::airControl)
      .field("acceleration", &PlayerMotor::acceleration)
      .field("standingHeight", &PlayerMotor::standingHeight)
      .field("crouchingHeight", &PlayerMotor::crouchingHeight)
      .field("eyeBelowTop", &PlayerMotor::eyeBelowTop)
      .field("cameraObject", &PlayerMotor::cameraObject)
      .operation("Jump", &PlayerMotor::Jump)
      .operation("ToggleCrouch", &PlayerMotor::ToggleCrouch);

  registry.component<LookController>("LookController")
      .field("cameraObject", &LookController::cameraObject)
      .field("sensitivityX", &LookController::sensitivityX)
      .field("sensitivityY", &LookController::sensitivityY)
      .field("minimumPitch", &LookController::minimumPitch)
      .field("maximumPitch", &LookController::maximumPitch)
      .field("invertY", &LookController::invertY)
      .field("zombiecontroller", &LookController::zombiecontroller);

  registry.component<CameraRig>("CameraRig")
      .field("playerObject", &CameraRig::playerObject)
      .field("weaponRoot", &CameraRig::weaponRoot)
      .field("defaultFieldOfView", &CameraRig::defaultFieldOfView)
      .field("zoomSpeed", &CameraRig::zoomSpeed);

  registry.component<WeaponPivot>("WeaponPivot")
      .field("freeAimZooming", &WeaponPivot::freeAimZooming)
      .field("zoomFieldOfView", &WeaponPivot::zoomFieldOfView)
      .field("aimPosition", &WeaponPivot::aimPosition)
      .field("aimSpeed", &WeaponPivot::aimSpeed)
      .field("swayAmount", &WeaponPivot::swayAmount)
      .field("maxSway", &WeaponPivot::maxSway)
      .field("cameraRig", &WeaponPivot::cameraRig)
      .operation("ToggleFreeAimZooming", &WeaponPivot::ToggleFreeAimZooming)
      .operation("SetFreeAimZooming", &WeaponPivot::SetFreeAimZooming);

  registry.component<PlayerUse>("PlayerUse")
      .field("useDistance", &PlayerUse::useDistance)
      .operation("Use", &PlayerUse::Use);

  registry.component<ScreenFade>("ScreenFade")
      .field("overlay", &ScreenFade::overlay)
      .field("levelFailedPanel", &ScreenFade::levelFailedPanel)
      .field("fadeInSeconds", &ScreenFade::fadeInSeconds)
      .field("fadeOutSeconds", &ScreenFade::fadeOutSeconds)
      .field("failedPanelSeconds", &ScreenFade::failedPanelSeconds)
      .field("fadeInOnStart", &ScreenFade::fadeInOnStart)
      .operation("FadeIn", &ScreenFade::FadeIn)
      .operation("FadeOutToFailedPanel", &ScreenFade::FadeOutToFailedPanel)
      .operation("FadeOutAndReload", &ScreenFade::FadeOutAndReload);

  registry.component<WeaponState>("WeaponState")
      .field("weaponNumber", &WeaponState::number)
      .field("owned", &WeaponState::owned)
      .field("droppable", &WeaponState::droppable)
      .field("countsTowardTotal", &WeaponState::counts_toward_total)
      .field("duplicateOnDrop", &WeaponState::duplicate_on_drop)
      .field("fireMode", &WeaponState::fire_mode)
      .field("fireRate", &WeaponState::fire_rate)
      .field("burstShots", &WeaponState::burst_shots)
      .field("damage", &WeaponState::damage)
      .field("range", &WeaponState::range)
      .field("pellets", &WeaponState::pellets)
      .field("spread", &WeaponState::spread)
      .field("hitForce", &WeaponState::hit_force)
      .field("bulletsPerClip", &WeaponState::bullets_per_clip)
      .field("bulletsLeft", &WeaponState::bullets_left)
      .field("ammo", &WeaponState::ammo)
      .field("maxAmmo", &WeaponState::max_ammo)
      .field("reloadTime", &WeaponState::reload_time)
      .field("meleeSwingDelay", &WeaponState::melee_swing_delay)
      .field("explosive", &WeaponState::explosive)
      .field("throwSpeed", &WeaponState::throw_speed)
      .field("projectile", &WeaponState::projectile)
      .field("projectileSpeed", &WeaponState::projectile_speed)
      .field("drawTime", &WeaponState::draw_time)
      .field("drawDamage", &WeaponState::draw_damage)
      .field("autoShoot", &WeaponState::auto_shoot)
      .field("shootRange", &WeaponState::shoot_range)
      .field("crosshair", &WeaponState::crosshair)
      .field("pickup", &WeaponState::pickup)
      .field("fireSound", &WeaponState::fire_sound)
      .field("reloadSound", &WeaponState::reload_sound)
      .field("emptySound", &WeaponState::empty_sound)
      .field("muzzleFlash", &WeaponState::muzzle_flash)
      .field("muzzleFlashTime", &WeaponState::muzzle_flash_time)
      .field("view", &WeaponState::view)
      .operation("Reload", &WeaponState::Reload);

  registry.component<WeaponInventory>("WeaponInventory")
      .field("weapons", &WeaponInventory::weapons)
      .field("maxWeapons", &WeaponInventory::max_weapons)
      .field("currentSlot", &WeaponInventory::current_slot)
      .field("switchTime", &WeaponInventory::switch_time)
      .field("dropDistance", &WeaponInventory::drop_distance)
      .operation("SelectWeapon", &WeaponInventory::SelectWeapon)
      .operation("NextWeapon", &WeaponInventory::NextWeapon)
      .operation("PreviousWeapon", &WeaponInventory::PreviousWeapon)
      .operation("DropCurrentWeapon", &WeaponInventory::DropCurrentWeapon)
      .operation("GiveAllWeaponsAndAmmo", &WeaponInventory::GiveAllWeaponsAndAmmo)
      .operation("UpdateTotalWeapons", &WeaponInventory::update_total_weapons);

  registry.component<WeaponPickup>("WeaponPickup")
      .field("weaponNumber", &WeaponPickup::weapon_number)
      .field("removeOnUse", &WeaponPickup::remove_on_use)
      .field("pickupSound", &WeaponPickup::pickup_sound)
      .field("fullSound", &WeaponPickup::full_sound)
      .operation("PickUpItem", &WeaponPickup::PickUpItem);

  registry.component<Arrow>("Arrow")
      .field("damage", &Arrow::damage)
      .field("drawDamage", &Arrow::draw_damage)
      .field("lifetime", &Arrow::lifetime)
      .operation("Fall", &Arrow::fall);

  registry.component<Explosive>("Explosive")
      .field("fuseTime", &Explosive::fuse_time)
      .field("radius", &Explosive::radius)
      .field("damage", &Explosive::damage)
      .field("force", &Explosive::force)
      .field("effect", &Explosive::effect)
      .field("explosionSound", &Explosive::explosion_sound)
      .operation("Detonate", &Explosive::Detonate);

  registry.component<Mine>("Mine")
      .field("radius", &Mine::radius)
      .field("damage", &Mine::damage)
      .field("force", &Mine::force)
      .field("effect", &Mine::effect)
      .field("explosionSound", &Mine::explosion_sound)
      .operation("Detonate", &Mine::Detonate);

  registry.component<NpcBrain>("NpcBrain")
      .field("model", &NpcBrain::model)
      .field("walkSpeed", &NpcBrain::walk_speed)
      .field("runSpeed", &NpcBrain::run_speed)
      .field("sightRange", &NpcBrain::sight_range)
      .field("giveUpRange", &NpcBrain::give_up_range)
      .field("wanderRadius", &NpcBrain::wander_radius)
      .field("idleSeconds", &NpcBrain::idle_seconds)
      .field("attackRange", &NpcBrain::attack_range)
      .field("attackDamage", &NpcBrain::attack_damage)
      .field("attackInterval", &NpcBrain::attack_interval)
      .field("rangedAttack", &NpcBrain::ranged_attack)
      .field("rangedRange", &NpcBrain::ranged_range)
      .field("muzzle", &NpcBrain::muzzle)
      .operation("SetRunSpeed", &NpcBrain::SetRunSpeed)
      .operation("SetSpeed", &NpcBrain::set_speed);

  registry.component<NpcDamage>("NpcDamage")
      .field("hitPoints", &NpcDamage::hit_points)
      .field("onDeath", &NpcDamage::on_death)
      .field("levelController", &NpcDamage::level_controller)
      .field("bodyRemovalDelay", &NpcDamage::body_removal_delay)
      .operation("ApplyDamage", &NpcDamage::ApplyDamage)
      .operation("ReportEnemyKilled", &NpcDamage::ReportEnemyKilled);
}

}  // namespace hm::fps
