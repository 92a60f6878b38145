#include "combat/Shoot.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"

namespace hm::game {

void Shoot::update() {
  world().find_all_with_tag("Enemy", found_);
  targets.clear();
  for (const engine::GameObject* enemy : found_) targets.push_back(enemy->handle());
  if (targets.empty()) return;
  IsEnemy = true;
  StartShooting();
  IsEnemy = false;
}

// The later enemies in range win: each one in range takes the aim and shows the bullet.
void Shoot::ShootEnemy() {
  for (const engine::ObjectHandle& handle : targets) {
    const engine::GameObject* enemy = handle.get();
    if (enemy == nullptr) continue;
    const engine::Vec3 at = enemy->transform().position();
    distaceFromEnemy = engine::distance(transform().position(), at);
    if (rang >= distaceFromEnemy) {
      currentTarget = handle;
      transform().look_at(at);
      if (engine::GameObject* shown = bullet.get()) shown->set_active(true);
    }
  }
  count = static_cast<int>(targets.size());
}

// The scan measures the rest of the list and keeps nothing of it but its place at the end.
void Shoot::StartShooting() {
  count = static_cast<int>(targets.size());
}

// Nothing keeps firing, so there is nothing to stop; controls bind it beside StartShooting.
void Shoot::StopShooting() {}

}  // namespace hm::game
