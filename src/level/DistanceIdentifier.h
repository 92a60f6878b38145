#pragma once
// The "N m" read-out of the distance to the level's destination. As a marker on the destination
// itself it also shrinks within 40 units of the player and vanishes on arrival; as a HUD label it only
// writes the distance.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class DistanceIdentifier : public engine::Component {
 public:
  engine::ObjectHandle targetTransform;            // the player, resolved lazily
  engine::ObjectHandle destinationPointTransform;  // the object tagged "DestinationPoint", resolved lazily
  bool DestinationPoint = false;                   // true: on the destination marker; false: a HUD label

  void update() override;

  static constexpr float kFullScaleDistance = 40.0f;  // units; the marker is at full size beyond it

 private:
  void ShowDistance(int metres);  // rewrites the text only when the number changed

  int shownMetres = -1;  // the number the text holds; -1 before the first write
};

}  // namespace hm::game
