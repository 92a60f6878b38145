#pragma once
// One wave of the wave manager: how many NPCs of each kind, how many at once, the delays between
// them (seconds of game time) and the NPC templates.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/template_ref.h"

namespace hm::game {

class MultiDimensionalInt : public engine::Component {
 public:
  std::vector<int> NpcCounts;
  std::vector<int> NpcLoads;
  std::vector<float> NpcDelay;
  std::vector<engine::TemplateRef> NpcTypes;
};

}  // namespace hm::game
