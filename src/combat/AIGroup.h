#pragma once
// Keeps a small population of NPCs around a point of a level. On its first frame the group picks
// m_MaxCount spawn points around itself (snapped to the navigation mesh when one is near); then it
// clones one NPC at a time from its templates, at least m_SpawnInterval seconds apart, only while the
// player faces away from the group, never more than m_MaxCount alive, and no more than
// maxObjectsToInstantiate over its lifetime. Deaths free places through the NPCs' death listeners.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"
#include "platform/engine/template_ref.h"

namespace hm::fps {
class NpcDamage;
}

namespace hm::game {

class AIGroup : public engine::Component {
 public:
  enum class SpawnMode : std::uint8_t { AtNight = 0, AtDaytime = 1, AllDay = 2 };  // declared, unused

  engine::Color m_GroupColor;  // the radius's colour in the level editor's view
  bool m_EnableSpawning = true;
  bool m_MakeAgentsChildren = true;
  std::vector<engine::TemplateRef> m_Templates;
  int maxObjectsToInstantiate = 20;  // spawns left in the group's lifetime
  float m_GroupRadius = 10.0f;       // units: half-side of the square the spawn points lie in
  int m_MaxCount = 3;                // spawn points, and the most NPCs alive at once
  float m_SpawnInterval = 30.0f;     // seconds of game time between spawns
  float m_LastUpdateTime = 0.0f;     // game time before which no spawn happens
  std::vector<engine::Vec3> m_SpawnPoints;
  std::vector<engine::Handle<fps::NpcDamage>> m_AliveAgents;
  engine::ObjectHandle m_Player;  // the object of GameReferences.LocalPlayer

  void start() override;
  void update() override;

  void TrySpawn();
  void On_AgentDeath(engine::Handle<fps::NpcDamage> agent);

  static constexpr float kNavMeshReach = 10.0f;  // units from a candidate point to the mesh

 private:
  int alive_count();
  bool player_faces_away() const;

  bool reported_missing_template_ = false;
};

}  // namespace hm::game
