#pragma once
// One body part of an NPC (on each body-part collider object). The framework's hits land here rather
// than on the NPC: a player's hit is scaled by the part's multiplier and handed to the NPC's NpcDamage,
// pushes the part, breaks its limb off once, and stops the NPC for a 2-second hit reaction; a killing
// player hit on a head part from close range is a head shot, with its sound and a chance of bullet
// time. Hits the player did not cause (NPC attacks, blasts) reach NpcDamage unscaled and do nothing
// else. Colliding with a dead NPC's part makes the pair ignore each other, so corpses block no one.

#include <cstdint>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/fps/hit_receiver.h"

namespace hm::animation {
class Animator;
}
namespace hm::fps {
class NpcBrain;
class NpcDamage;
}  // namespace hm::fps
namespace hm::physics {
class Rigidbody;
}

namespace hm::game {

class LocationDamage : public engine::Component, public fps::HitReceiver {
 public:
  // Which hit reaction the NPC plays when the player hits this part.
  enum class BodyPartTypeToBreak : std::uint8_t {
    LeftHand = 0,   // "AnimState" 6
    RightHand = 1,  // "AnimState" 5
    LeftLeg = 2,    // "AnimState" 6 and "LegBreaked"
    RightLeg = 3,   // "AnimState" 5 and "LegBreaked"
    Head = 4,       // no animation parameter
  };

  engine::Handle<fps::NpcBrain> AIComponent;         // the NPC this part belongs to
  float damageMultiplier = 1.0f;                     // applied to the player's damage only
  float damageForce = 2.75f;                         // the ragdoll push NpcDamage gets, and a broken limb's
  audio::ClipAsset headShot;                         // head parts carry it; without it no head shots
  bool headShotState = false;                        // a head shot was registered; cleared on enable
  float sloMoKillChance = 0.0f;                      // 0..1, chance that a head shot starts bullet time
  float sloMoTime = 0.9f;                            // seconds of bullet time a head shot starts
  engine::Handle<physics::Rigidbody> thisRigidBody;  // cached on enable; handed to NpcDamage
  bool isBodyPartToBreak = false;                    // breaks off at the next player hit, once
  BodyPartTypeToBreak OnHitBreakBodyPart = BodyPartTypeToBreak::LeftHand;
  engine::ObjectHandle PartToEnable;               // the loose limb, shown, pushed and freed on the break
  engine::ObjectHandle PartToDisable;              // the limb as drawn on the model, hidden on the break
  engine::Handle<animation::Animator> aiAnimator;  // cached on enable, from the brain's animated model

  void on_enable() override;
  void on_collision_enter(const engine::Contact& other) override;

  // `attackDir` is the shot's unit direction (zero for NPC attacks and blasts); `attackerPos` is in
  // world units; `attacker` may be empty (a mine).
  void ApplyDamage(float damage, engine::Vec3 attackDir, engine::Vec3 attackerPos,
                   engine::ObjectHandle attacker, bool isPlayer, bool isExplosion);
  // Breaks the part off when it is marked to: `force` scales `attackPosition` into the limb's push.
  void CheckPartToInstantiate(engine::Vec3 attackPosition, float force);
  void CheckAnimationToPlay();
  void ResetReaction();  // by name, 2 seconds of game time after each player hit

  // The framework's side: a part without a brain counts as living, so its hits reach ApplyDamage and
  // the missing reference is reported instead of the shot vanishing silently.
  bool belongs_to_living_npc() const override;
  void receive_hit(const fps::HitInfo& hit) override;

  static constexpr float kHeadShotRange = 15.0f;   // units from the attacker, exclusive
  static constexpr float kReactionSeconds = 2.0f;  // game time
  static constexpr float kPartImpulseFactor = 100.0f;

 private:
  fps::NpcDamage* npc_damage() const;
  void write_reaction_parameters() const;
  void play_head_shot();
  void show_head_shot_indicators();
};

}  // namespace hm::game
