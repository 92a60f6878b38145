/*
 * Steers the object's navigation agent toward the player's current position, once at start and
 * again each frame, both through follow().
 */
#include "combat/FollowPlayerLion.h"

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/navigation/nav_mesh_agent.h"

namespace hm::game {

void FollowPlayerLion::start() {
  // If no object carries the tag, a handle set beforehand is kept.
  if (engine::GameObject* found = world().find_with_tag("Player")) player = found->handle();
  follow();
}

void FollowPlayerLion::update() {
  follow();
}

void FollowPlayerLion::follow() const {
  const engine::GameObject* target = player.get();
  auto* agent = game_object().get_component<navigation::NavMeshAgent>();
  if (target == nullptr || agent == nullptr) return;
  agent->set_destination(target->transform().position());
}

}  // namespace hm::game
