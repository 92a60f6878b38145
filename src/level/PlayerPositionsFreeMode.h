#pragma once
// Candidate player positions kept with the scene data; no behaviour reads them yet.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class PlayerPositionsFreeMode : public engine::Component {
 public:
  std::vector<engine::ObjectHandle> positions;
};

}  // namespace hm::game
