/*
 * Spawns NPCs around the group a few at a time, out of the player's view. The start step fixes the
 * spawn points; after that each update runs through a chain of conditions and calls TrySpawn only
 * when all of them hold. TrySpawn sets the next allowed time, clones a random template at a random
 * point and registers a death listener, which removes the NPC from the alive list. That list
 * decides whether there is room for another.
 */
#include "combat/AIGroup.h"

#include <algorithm>
#include <string>

#include "level/GameReferences.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/world.h"
#include "platform/fps/npc_damage.h"
#include "platform/fps/player_vitals.h"
#include "platform/navigation/navigation_system.h"

namespace hm::game {

void AIGroup::start() {
  const engine::Vec3 centre = transform().position();
  const navigation::NavigationSystem& navigation = navigation::NavigationSystem::current();
  // A negative m_MaxCount is taken as zero here, since it would otherwise turn into a huge size.
  m_SpawnPoints.reserve(static_cast<std::size_t>(std::max(m_MaxCount, 0)));
  for (int i = 0; i < m_MaxCount; ++i) {
    // x from one draw, z from the second coordinate of another: a square, denser toward its middle.
    const engine::Vec2 first = world().random().inside_unit_circle();
    const engine::Vec2 second = world().random().inside_unit_circle();
    // With a radius of 10, first.x = 0.5 and second.y = -0.2 put the point 5 along x and -2 along
    // z from the centre.
    const engine::Vec3 candidate = centre + engine::Vec3{first.x, 0.0f, second.y} * m_GroupRadius;
    const auto on_mesh = navigation.sample_position(candidate, kNavMeshReach);
    m_SpawnPoints.push_back(on_mesh ? on_mesh->position : candidate);
  }
  m_AliveAgents.reserve(m_SpawnPoints.size());
  if (const fps::PlayerVitals* player = GameReferences::LocalPlayer()) m_Player = player->object_handle();
}

void AIGroup::update() {
  if (!m_EnableSpawning) return;
  // Despite its name this holds the earliest time of the next attempt, not the last one.
  if (!(world().clock().time() > m_LastUpdateTime)) return;
  if (alive_count() >= m_MaxCount) return;
  // A group that started before the player was placed finds the player once there is one.
  if (!m_Player) {
    if (const fps::PlayerVitals* player = GameReferences::LocalPlayer()) m_Player = player->object_handle();
  }
  // Waiting here does not move the time limit, so an overdue spawn happens in the first update in
  // which the player looks away.
  if (!player_faces_away()) return;
  if (maxObjectsToInstantiate < 1) return;
  TrySpawn();
}

void AIGroup::TrySpawn() {
  // Set before anything can fail, so a failed attempt also waits a full interval. At time 12 with
  // an interval of 30, the next one comes after 42.
  m_LastUpdateTime = world().clock().time() + m_SpawnInterval;
  if (m_SpawnPoints.empty() || m_Templates.empty()) {
    if (!reported_missing_template_) {
      engine::Log::error("AIGroup '" + game_object().name() +
                         "': " + (m_Templates.empty() ? "no template" : "no spawn point") + " to spawn from");
    }
    reported_missing_template_ = true;
    return;
  }
  const int point = world().random().range(0, static_cast<int>(m_SpawnPoints.size()));
  const int which = world().random().range(0, static_cast<int>(m_Templates.size()));
  const float turn = world().random().range(-360.0f, 360.0f);
  const engine::GameObject* source = m_Templates[static_cast<std::size_t>(which)].get();
  if (source == nullptr) {
    if (!reported_missing_template_) {
      engine::Log::error("AIGroup '" + game_object().name() + "': template " + std::to_string(which) +
                         " is missing; nothing spawns from it");
    }
    reported_missing_template_ = true;
    return;
  }
  engine::GameObject* spawned = world().clone(*source, m_SpawnPoints[static_cast<std::size_t>(point)],
                                              engine::Quat::angle_axis(turn, engine::Vec3::up()));
  if (spawned == nullptr) return;
  // Reached only once a clone exists, so failed attempts do not use up the lifetime budget.
  --maxObjectsToInstantiate;
  if (m_MakeAgentsChildren) spawned->transform().set_parent(&game_object(), true);
  if (auto* npc = spawned->get_component<fps::NpcDamage>()) {
    const engine::Handle<fps::NpcDamage> agent(npc);
    m_AliveAgents.push_back(agent);
    const engine::Handle<AIGroup> self(this);
    // Captures handles rather than this: the NPC may outlive the group, and then the listener does
    // nothing.
    npc->add_death_listener([self, agent] {
      if (AIGroup* group = self.get()) group->On_AgentDeath(agent);
    });
  }
}

void AIGroup::On_AgentDeath(const engine::Handle<fps::NpcDamage> agent) {
  const auto found = std::find(m_AliveAgents.begin(), m_AliveAgents.end(), agent);
  if (found != m_AliveAgents.end()) m_AliveAgents.erase(found);
}

// An NPC removed without dying (its level went, a script destroyed it) frees its place as a death would.
int AIGroup::alive_count() {
  std::erase_if(m_AliveAgents, [](const engine::Handle<fps::NpcDamage>& agent) { return !agent; });
  return static_cast<int>(m_AliveAgents.size());
}

// Behind the player: the player's forward axis points away from the group (beside counts as seen).
bool AIGroup::player_faces_away() const {
  const engine::GameObject* player = m_Player.get();
  if (player == nullptr) return false;
  const engine::Transform& view = player->transform();
  // Looking along +z from the origin, a group at z = -8 gives -8 and counts as behind; one
  // straight to the side gives 0 and does not.
  return engine::dot(view.forward(), transform().position() - view.position()) < 0.0f;
}

}  // namespace hm::game
