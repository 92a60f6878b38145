#include "combat/ShootController.h"

#include "platform/animation/animator.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/hit_effects.h"
#include "platform/particles/particle_system.h"
#include "platform/physics/physics.h"
#include "platform/physics/raycast_hit.h"
#include "platform/physics/rigidbody.h"

namespace hm::game {
namespace {

constexpr const char* kEnemyTag = "Enemy";

}  // namespace

void ShootController::start() {
  audioPlayer = game_object().get_component<audio::AudioSource>();
  if (engine::GameObject* player = world().find_with_tag("Player")) Player = player->handle();
}

void ShootController::fixed_update() {
  world().find_all_with_tag(kEnemyTag, found_);
  targets.clear();
  for (const engine::GameObject* enemy : found_) targets.push_back(enemy->handle());
  CheckEnemyDistance();
  engine::GameObject* target = currentTarget.get();
  if (target == nullptr) return;
  const engine::Vec3 at = target->transform().position();
  if (engine::distance(transform().position(), at) <= rang) {
    isTargeted = true;
    transform().look_at(at);
    invoke("StartShoot", kShotDelaySeconds);
  } else {
    invoke("CheckEnemyDistance", kShotDelaySeconds);
  }
}

// The last enemy in range wins and the flag follows the last enemy in the list: a nearer enemy
// earlier in the list is passed over, and an out-of-range one last in the list clears the flag.
engine::GameObject* ShootController::CheckEnemyDistance() {
  for (const engine::ObjectHandle& handle : targets) {
    const engine::GameObject* enemy = handle.get();
    if (enemy == nullptr) continue;  // removed since the step that found it
    if (engine::distance(transform().position(), enemy->transform().position()) <= rang) {
      isTargeted = true;
      currentTarget = handle;
    } else {
      isTargeted = false;
    }
  }
  return currentTarget.get();
}

void ShootController::StartShoot() {
  if (!isTargeted) return;
  particles::ParticleSystem* fire = fireEffect.get();
  if (fire != nullptr) fire->game_object().set_active(true);
  const engine::GameObject* muzzle = bulletSpwanPoint.get();
  if (muzzle == nullptr) return;
  physics::RaycastHit hit;
  if (!physics::Physics::raycast(muzzle->transform().position(), muzzle->transform().forward(), hit, rang))
    return;
  // Every shot that lands bleeds or sparks and sounds as the player's shots do, walls included.
  fps::show_hit_effects(hit);
  engine::GameObject* enemy = hit.object;
  if (enemy == nullptr || enemy->tag() != kEnemyTag) return;
  isTargeted = false;
  if (auto* animator = enemy->get_component<animation::Animator>()) animator->set_trigger("Die");
  if (auto* body = enemy->get_component<physics::Rigidbody>()) body->add_force({0.0f, 0.0f, -bulletForce});
  if (audio::AudioSource* audio = audioPlayer.get(); audio != nullptr && !audio->is_playing())
    audio->play_one_shot(machineGunSound);
  if (fire != nullptr) fire->play();
  if (const engine::GameObject* source = blood.get()) {
    if (engine::GameObject* splash =
            world().clone(*source, hit.point, engine::Quat::look_rotation(hit.normal, engine::Vec3::up())))
      world().destroy(*splash, kBloodSeconds);
  }
  ZombieDie();
}

void ShootController::ZombieDie() {
  if (engine::GameObject* target = currentTarget.get()) world().destroy(*target);
  currentTarget = {};
}

}  // namespace hm::game
