/*
 * Binds component classes to the string names by which scene data and by-name calls reach them.
 * Each chain gives a type name, then pairs of a field name and a member pointer, then the
 * operations that can be called. The strings are separate from the C++ names: a member can be
 * renamed if its pointer here follows, while a changed string cuts off whatever still uses the old
 * one. No default values are given here, as only member pointers are handed over.
 */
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
#include "platform/fps/player_status_readout.h"
#include "platform/fps/player_use.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/screen_fade.h"
#include "platform/fps/use_prompt.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/weapon_pickup.h"
#include "platform/fps/weapon_pivot.h"
#include "platform/fps/weapon_state.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"

namespace hm::fps {

// Each statement registers one component and uses nothing from the others. A new public setting
// needs its own line in the matching chain before data can name it, since declaring it in the
// class does not add it here.
void register_fps_types(engine::Registry& registry) {
  // ApplyDamage must keep this spelling, because detonate() sends that message to the object
  // tagged "Player" with the damage as a float. The blast code does not name PlayerVitals, so the
  // compiler would not notice a mismatch.
  registry.component<PlayerVitals>("PlayerVitals")
      .field("maximumHitPoints", &PlayerVitals::maximum_hit_points)
      .field("hitPoints", &PlayerVitals::hit_points)
      .field("invulnerable", &PlayerVitals::invulnerable)
      .field("usePlayerHunger", &PlayerVitals::use_player_hunger)
      .field("usePlayerThirst", &PlayerVitals::use_player_thirst)
      .field("maxHungerPoints", &PlayerVitals::max_hunger_points)
      .field("maxThirstPoints", &PlayerVitals::max_thirst_points)
      .field("hungerPoints", &PlayerVitals::hunger_points)
      .field("thirstPoints", &PlayerVitals::thirst_points)
      .field("hungerInterval", &PlayerVitals::hunger_interval)
      .field("thirstInterval", &PlayerVitals::thirst_interval)
      .field("starvationDamage", &PlayerVitals::starvation_damage)
      .field("bulletTimeScale", &PlayerVitals::bullet_time_scale)
      .field("mainMenu", &PlayerVitals::main_menu)
      .field("screenFade", &PlayerVitals::screen_fade)
      .field("cameraRig", &PlayerVitals::camera_rig)
      .field("weaponPivot", &PlayerVitals::weapon_pivot)
      .field("waveSurvivalDisplay", &PlayerVitals::wave_survival_display)
      .field("painSound", &PlayerVitals::pain_sound)
      .field("deathSound", &PlayerVitals::death_sound)
      .field("rememberedTimeScale", &PlayerVitals::remembered_time_scale)
      .field("paused", &PlayerVitals::paused)
      .field("menuShown", &PlayerVitals::menu_shown)
      .operation("ApplyDamage", &PlayerVitals::ApplyDamage)
      .operation("HealPlayer", &PlayerVitals::HealPlayer)
      .operation("UpdateHunger", &PlayerVitals::UpdateHunger)
      .operation("UpdateThirst", &PlayerVitals::UpdateThirst)
      .operation("StartBulletTime", &PlayerVitals::StartBulletTime)
      .operation("RestartMap", &PlayerVitals::RestartMap)
      .operation("Revive", &PlayerVitals::Revive);

  // Field names belong to their component. The string cameraObject appears here and in the
  // LookController chain, bound to a different member in each, so setting one leaves the other as
  // it was.
  registry.component<PlayerMotor>("PlayerMotor")
      .field("walkSpeed", &PlayerMotor::walk_speed)
      .field("runSpeed", &PlayerMotor::run_speed)
      .field("crouchSpeed", &PlayerMotor::crouch_speed)
      .field("jumpSpeed", &PlayerMotor::jump_speed)
      .field("airControl", &PlayerMotor::air_control)
      .field("acceleration", &PlayerMotor::acceleration)
      .field("standingHeight", &PlayerMotor::standing_height)
      .field("crouchingHeight", &PlayerMotor::crouching_height)
      .field("eyeBelowTop", &PlayerMotor::eye_below_top)
      .field("cameraObject", &PlayerMotor::camera_object)
      .operation("Jump", &PlayerMotor::Jump)
      .operation("ToggleCrouch", &PlayerMotor::ToggleCrouch);

  // The string zombiecontroller has no capital, unlike the other compound names in this chain, and
  // its member is zombie_controller. Keep it as it stands, because tidying it would change the
  // name that data has to use.
  registry.component<LookController>("LookController")
      .field("cameraObject", &LookController::camera_object)
      .field("sensitivityX", &LookController::sensitivity_x)
      .field("sensitivityY", &LookController::sensitivity_y)
      .field("minimumPitch", &LookController::minimum_pitch)
      .field("maximumPitch", &LookController::maximum_pitch)
      .field("invertY", &LookController::invert_y)
      .field("zombiecontroller", &LookController::zombie_controller);

  // CameraRig::start() copies defaultFieldOfView to the camera, so the value should be in place by
  // then. A zoomSpeed of 0 or less makes the step in late_update() zero, and zoom requests then
  // leave the view where it is.
  registry.component<CameraRig>("CameraRig")
      .field("playerObject", &CameraRig::player_object)
      .field("weaponRoot", &CameraRig::weapon_root)
      .field("defaultFieldOfView", &CameraRig::default_field_of_view)
      .field("zoomSpeed", &CameraRig::zoom_speed);

  // The moves_its_object mark applies to the whole type and not to one field. WeaponPivot, Arrow
  // and NpcBrain carry it here. The two operations differ in kind: one toggles free-aim zooming,
  // the other sets it.
  registry.component<WeaponPivot>("WeaponPivot")
      .moves_its_object()
      .field("freeAimZooming", &WeaponPivot::free_aim_zooming)
      .field("zoomFieldOfView", &WeaponPivot::zoom_field_of_view)
      .field("aimPosition", &WeaponPivot::aim_position)
      .field("aimSpeed", &WeaponPivot::aim_speed)
      .field("swayAmount", &WeaponPivot::sway_amount)
      .field("maxSway", &WeaponPivot::max_sway)
      .field("cameraRig", &WeaponPivot::camera_rig)
      .operation("ToggleFreeAimZooming", &WeaponPivot::ToggleFreeAimZooming)
      .operation("SetFreeAimZooming", &WeaponPivot::SetFreeAimZooming);

  registry.component<PlayerUse>("PlayerUse")
      .field("useDistance", &PlayerUse::use_distance)
      .field("reachAngle", &PlayerUse::reach_angle)
      .operation("Use", &PlayerUse::Use);

  // This chain has no operations, so it binds settings and references but nothing to call by name.
  // The same holds for LookController, CameraRig and UsePrompt.
  registry.component<PlayerStatusReadout>("PlayerStatusReadout")
      .field("vitals", &PlayerStatusReadout::vitals)
      .field("healthBar", &PlayerStatusReadout::health_bar)
      .field("healthText", &PlayerStatusReadout::health_text)
      .field("ammoText", &PlayerStatusReadout::ammo_text)
      .field("lowHealthFraction", &PlayerStatusReadout::low_health_fraction)
      .field("healthColor", &PlayerStatusReadout::health_color)
      .field("lowHealthColor", &PlayerStatusReadout::low_health_color);

  registry.component<UsePrompt>("UsePrompt")
      .field("prompt", &UsePrompt::prompt)
      .field("playerUse", &UsePrompt::player_use);

  // The three fades are operations, so a caller can start one by its string without including the
  // ScreenFade header.
  registry.component<ScreenFade>("ScreenFade")
      .field("overlay", &ScreenFade::overlay)
      .field("levelFailedPanel", &ScreenFade::level_failed_panel)
      .field("fadeInSeconds", &ScreenFade::fade_in_seconds)
      .field("fadeOutSeconds", &ScreenFade::fade_out_seconds)
      .field("failedPanelSeconds", &ScreenFade::failed_panel_seconds)
      .field("fadeInOnStart", &ScreenFade::fade_in_on_start)
      .operation("FadeIn", &ScreenFade::FadeIn)
      .operation("FadeOutToFailedPanel", &ScreenFade::FadeOutToFailedPanel)
      .operation("FadeOutAndReload", &ScreenFade::FadeOutAndReload);

  // The string weaponNumber is bound here to the member number, while WeaponPickup binds the same
  // string to weapon_number. The strings damage and drawDamage also occur in the Arrow chain,
  // where they name the arrow's own members, so setting them on a weapon does not by itself change
  // an arrow.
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

  // UpdateTotalWeapons is bound to update_total_weapons, so a search for the string alone will not
  // find the method. mark_hit() is not bound, as Arrow::strike() calls it directly on the
  // inventory pointer.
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

  // PickUpItem is the one method bound for calls by name. The static player_inventory() needs no
  // entry, since Arrow calls it as plain C++.
  registry.component<WeaponPickup>("WeaponPickup")
      .field("weaponNumber", &WeaponPickup::weapon_number)
      .field("removeOnUse", &WeaponPickup::remove_on_use)
      .field("pickupSound", &WeaponPickup::pickup_sound)
      .field("fullSound", &WeaponPickup::full_sound)
      .operation("PickUpItem", &WeaponPickup::PickUpItem);

  // launch() is not bound, so a flight has to be started from C++. An arrow placed by scene data
  // starts with flying_ false, and its update() returns at once. Fall, with a capital, is bound to
  // fall().
  registry.component<Arrow>("Arrow")
      .moves_its_object()
      .field("damage", &Arrow::damage)
      .field("drawDamage", &Arrow::draw_damage)
      .field("lifetime", &Arrow::lifetime)
      .operation("Fall", &Arrow::fall);

  // Detonate is also the string that Explosive::start() passes to invoke(), so both must change
  // together. fuseTime is read once there, and changing it later does not move the blast. A call
  // by name before the fuse ends sets off the blast early, and the fuse's own call then does
  // nothing.
  registry.component<Explosive>("Explosive")
      .field("fuseTime", &Explosive::fuse_time)
      .field("radius", &Explosive::radius)
      .field("damage", &Explosive::damage)
      .field("force", &Explosive::force)
      .field("effect", &Explosive::effect)
      .field("explosionSound", &Explosive::explosion_sound)
      .operation("Detonate", &Explosive::Detonate);

  // These five field strings match ones in the Explosive chain but are bound to Mine's own
  // members, so tuning one type leaves the other alone. There is no fuseTime here.
  registry.component<Mine>("Mine")
      .field("radius", &Mine::radius)
      .field("damage", &Mine::damage)
      .field("force", &Mine::force)
      .field("effect", &Mine::effect)
      .field("explosionSound", &Mine::explosion_sound)
      .operation("Detonate", &Mine::Detonate);

  // SetSpeed is bound to set_speed, while SetRunSpeed has the same name on both sides. Look for
  // the strings as well as the methods when tracing who changes an NPC's pace.
  registry.component<NpcBrain>("NpcBrain")
      .moves_its_object()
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

  // The ApplyDamage operation is a separate method from apply_damage(), which arrows and blasts
  // call directly with direction, attacker and body part. It shares its string with the
  // PlayerVitals operation, so a sender can use one message name for a player or an NPC.
  registry.component<NpcDamage>("NpcDamage")
      .field("hitPoints", &NpcDamage::hit_points)
      .field("onDeath", &NpcDamage::on_death)
      .field("levelController", &NpcDamage::level_controller)
      .field("bodyRemovalDelay", &NpcDamage::body_removal_delay)
      .operation("ApplyDamage", &NpcDamage::ApplyDamage)
      .operation("ReportEnemyKilled", &NpcDamage::ReportEnemyKilled);
}

}  // namespace hm::fps
