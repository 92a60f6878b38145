#pragma once
// A spinning prop: starts at a random heading and turns about its local up axis at a steady rate.

#include "platform/engine/component.h"

namespace hm::game {

class Rotateobject : public engine::Component {
 public:
  float speed = 0.0f;  // degrees per second of game time

  void start() override;
  void update() override;
};

}  // namespace hm::game
