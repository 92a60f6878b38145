#pragma once
// The self-aiming machine gun. Every physics step it gathers the objects tagged "Enemy" and picks the
// last one in the engine's order that stands within range (whatever the nearer ones); it turns to it
// and schedules a shot one second later. A shot is a ray along the muzzle: whatever it hits shows a
// bullet's impact effects; an enemy it hits plays its death, is pushed back, bleeds, and the chosen
// target is removed from the scene. While time stands still nothing steps and no scheduled shot fires.

#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/template_ref.h"

namespace hm::particles {
class ParticleSystem;
}

namespace hm::game {

class ShootController : public engine::Component {
 public:
  float bulletSpeed = 0.0f;  // not read
  float lookSpeed = 10.0f;   // not read
  float rang = 30.0f;        // units: the choice range and the ray's length
  float bulletForce = 5.0f;  // newtons pushing a killed enemy toward world backward, for one step
  bool isTargeted = false;
  engine::ObjectHandle Player;                // found by the tag "Player" on the first frame; not read
  std::vector<engine::ObjectHandle> targets;  // the enemies of the latest physics step
  engine::ObjectHandle bulletSpwanPoint;      // the muzzle: the ray's origin and forward axis
  engine::ObjectHandle Bullet;                // not read
  engine::ObjectHandle currentTarget;
  engine::TemplateRef blood;             // placed where a shot hits, for one second
  engine::ObjectHandle GunIdleRotation;  // not read
  engine::Handle<particles::ParticleSystem> fireEffect;
  engine::Handle<audio::AudioSource> audioPlayer;  // the own object's, taken on the first frame
  audio::ClipAsset machineGunSound;

  void start() override;
  void fixed_update() override;

  engine::GameObject* CheckEnemyDistance();
  void StartShoot();
  void ZombieDie();

  static constexpr float kShotDelaySeconds = 1.0f;  // game time from aiming to the shot
  static constexpr float kBloodSeconds = 1.0f;      // game time the blood stays

 private:
  std::vector<engine::GameObject*> found_;  // the search's storage, kept to spare an allocation a step
};

}  // namespace hm::game
