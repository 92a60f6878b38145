#pragma once
// A companion animal that walks after the player on the navigation mesh, its destination renewed
// every frame. Its speed and how close it stops are its navigation agent's settings.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class FollowPlayerLion : public engine::Component {
 public:
  engine::ObjectHandle player;  // found by the tag "Player" on the first frame

  void start() override;
  void update() override;

 private:
  void follow() const;
};

}  // namespace hm::game
