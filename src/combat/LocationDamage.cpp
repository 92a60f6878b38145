#include "combat/LocationDamage.h"

#include <algorithm>

#include "level/GameReferences.h"
#include "level/PlayerReferences.h"
#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"
#include "platform/fps/npc_brain.h"
#include "platform/fps/npc_damage.h"
#include "platform/fps/player_vitals.h"
#include "platform/fps/weapon_inventory.h"
#include "platform/fps/world_sound.h"
#include "platform/navigation/nav_mesh_agent.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "progress/player_pref_level_controllers.h"

namespace hm::game {
namespace {

constexpr const char* kMissingBrainWarning =
    "<color=red>LocationDamage:</color> NPC body part hit without reference to its main AI script component, "
    "please set reference in inspector.";

// The NPC's animation controller knows these; left-side parts react with one state, right-side ones
// with the other, hands and legs alike.
constexpr const char* kAnimState = "AnimState";
constexpr const char* kLegBreaked = "LegBreaked";
constexpr int kLeftSideReaction = 6;
constexpr int kRightSideReaction = 5;

// The head-shot sound plays flat and loud wherever the player stands.
constexpr float kHeadShotVolume = 0.6f;
constexpr float kHeadShotSpatialBlend = 0.0f;
constexpr float kHeadShotPitch = 1.0f;
constexpr float kHeadShotMinDistance = 1.0f;
constexpr float kHeadShotMaxDistance = 500.0f;

}  // namespace

void LocationDamage::on_enable() {
  thisRigidBody = game_object().get_component<physics::Rigidbody>();
  const fps::NpcBrain* brain = AIComponent.get();
  const engine::GameObject* model = brain != nullptr ? brain->animated_model() : nullptr;
  aiAnimator = model != nullptr ? model->get_component<animation::Animator>() : nullptr;
  // A pooled NPC that comes back can score a head shot again; its broken limb stays broken.
  headShotState = false;
  sloMoKillChance = std::clamp(sloMoKillChance, 0.0f, 1.0f);
}

// Living NPCs walk through corpses: once a living part touches a dead NPC's part, the pair is ignored.
void LocationDamage::on_collision_enter(const engine::Contact& other) {
  const fps::NpcBrain* brain = AIComponent.get();
  if (brain == nullptr || !brain->enabled()) return;
  const engine::GameObject* other_object = other.object.get();
  const LocationDamage* other_part =
      other_object != nullptr ? other_object->get_component<LocationDamage>() : nullptr;
  if (other_part == nullptr) return;
  const fps::NpcBrain* other_brain = other_part->AIComponent.get();
  if (other_brain == nullptr || other_brain->enabled()) return;
  auto* other_collider = dynamic_cast<physics::Collider*>(other.collider.get());
  auto* own_collider = game_object().get_component<physics::Collider>();
  if (other_collider != nullptr && own_collider != nullptr)
    physics::Physics::ignore_collision(*other_collider, *own_collider);
}

void LocationDamage::ApplyDamage(const float damage, const engine::Vec3 attackDir,
                                 const engine::Vec3 attackerPos, const engine::ObjectHandle attacker,
                                 const bool isPlayer, const bool isExplosion) {
  fps::NpcDamage* npc = npc_damage();
  if (npc == nullptr) {
    engine::Log::warning(kMissingBrainWarning);
    return;
  }
  if (!isPlayer) {
    npc->apply_damage(damage, attackDir, attackerPos, attacker, false, isExplosion, thisRigidBody.get(),
                      damageForce);
    return;
  }
  npc->apply_damage(damageMultiplier * damage, attackDir, attackerPos, attacker, true, isExplosion,
                    thisRigidBody.get(), damageForce);

  if (physics::Rigidbody* body = thisRigidBody.get())
    body->add_force(attackDir * kPartImpulseFactor, physics::ForceMode::impulse);
  CheckPartToInstantiate(attackDir, damageForce);
  CheckAnimationToPlay();

  // The death list may have changed the scene: the NPC is looked up again rather than trusted.
  npc = npc_damage();
  if (!headShot || headShotState) return;
  if (npc == nullptr || npc->hit_points > 0.0f) return;
  if (!(engine::distance(transform().position(), attackerPos) < kHeadShotRange)) return;
  if (isExplosion) return;
  play_head_shot();
}

void LocationDamage::CheckPartToInstantiate(const engine::Vec3 attackPosition, const float force) {
  if (!isBodyPartToBreak) return;
  if (engine::GameObject* limb = PartToEnable.get()) {
    limb->set_active(true);
    if (auto* body = limb->get_component<physics::Rigidbody>()) body->add_force(attackPosition * force);
    limb->transform().set_parent(nullptr, true);
  }
  if (engine::GameObject* drawn = PartToDisable.get()) drawn->set_active(false);
  isBodyPartToBreak = false;
}

void LocationDamage::CheckAnimationToPlay() {
  fps::NpcBrain* brain = AIComponent.get();
  if (brain == nullptr) return;
  brain->current_speed = 0.0f;
  brain->set_speed(brain->current_speed);
  if (navigation::NavMeshAgent* agent = brain->agent(); agent != nullptr && agent->is_active_and_enabled())
    agent->set_is_stopped(true);
  write_reaction_parameters();
  brain->set_hit_reaction(true);
  // Every hit schedules its own end; an earlier reset is not pushed back.
  invoke("ResetReaction", kReactionSeconds);
}

void LocationDamage::ResetReaction() {
  fps::NpcBrain* brain = AIComponent.get();
  if (brain == nullptr) return;
  brain->set_hit_reaction(false);
  brain->set_speed(brain->current_speed);
}

bool LocationDamage::belongs_to_living_npc() const {
  const fps::NpcBrain* brain = AIComponent.get();
  return brain == nullptr || brain->enabled();
}

void LocationDamage::receive_hit(const fps::HitInfo& hit) {
  ApplyDamage(hit.damage, hit.attack_direction, hit.attacker_position, hit.attacker, hit.is_player,
              hit.is_explosion);
}

fps::NpcDamage* LocationDamage::npc_damage() const {
  const fps::NpcBrain* brain = AIComponent.get();
  return brain != nullptr ? brain->game_object().get_component<fps::NpcDamage>() : nullptr;
}

void LocationDamage::write_reaction_parameters() const {
  animation::Animator* animator = aiAnimator.get();
  if (animator == nullptr) return;
  switch (OnHitBreakBodyPart) {
    case BodyPartTypeToBreak::LeftHand:
      animator->set_integer(kAnimState, kLeftSideReaction);
      break;
    case BodyPartTypeToBreak::RightHand:
      animator->set_integer(kAnimState, kRightSideReaction);
      break;
    case BodyPartTypeToBreak::LeftLeg:
      animator->set_integer(kAnimState, kLeftSideReaction);
      animator->set_bool(kLegBreaked, true);
      break;
    case BodyPartTypeToBreak::RightLeg:
      animator->set_integer(kAnimState, kRightSideReaction);
      animator->set_bool(kLegBreaked, true);
      break;
    case BodyPartTypeToBreak::Head:
      break;
  }
}

void LocationDamage::play_head_shot() {
  fps::WorldSound::play_clip_at_position(headShot, transform().position(), kHeadShotVolume,
                                         kHeadShotSpatialBlend, kHeadShotPitch, kHeadShotMinDistance,
                                         kHeadShotMaxDistance);
  // The statistic the HUD and the menu show: without it the stored head-shot count never moved.
  PlayerPrefLevelControllers::IncreaseHeadShots();
  show_head_shot_indicators();
  // Drawn for every head shot, so a chance of 0 still starts bullet time on a draw of exactly 0.
  const float draw = world().random().value();
  if (sloMoKillChance >= draw) {
    const fps::NpcBrain* brain = AIComponent.get();
    const fps::WeaponInventory* inventory = brain != nullptr ? brain->player_inventory() : nullptr;
    if (fps::PlayerVitals* vitals = inventory != nullptr ? inventory->player_vitals() : nullptr)
      vitals->start_bullet_time(sloMoTime);
  }
  headShotState = true;
}

// The HUD's head-shot texts hide themselves a moment after they show (EnableDisableHeadShot); one
// still up from the last head shot is shown afresh, so it stays its full time for this one too.
void LocationDamage::show_head_shot_indicators() {
  const PlayerReferences* references = GameReferences::_PlayerReferences();
  if (references == nullptr) return;
  for (const engine::ObjectHandle& indicator : references->HeadShotImage) {
    engine::GameObject* object = indicator.get();
    if (object == nullptr) continue;
    if (object->active_self()) object->set_active(false);
    object->set_active(true);
  }
}

}  // namespace hm::game
