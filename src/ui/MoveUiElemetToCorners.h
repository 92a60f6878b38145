#pragma once
// Flies a screen element, the picked-up coin, to its corner of the screen.

#include "level/level_ui.h"
#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::game {

class MoveUiElemetToCorners : public engine::Component, public CoinFlight {
 public:
  engine::ObjectHandle targetPosition;  // the corner: a screen element whose position is the target
  float timeToArrive = 0.0f;            // flight time, seconds
  engine::ObjectHandle goldBarImages;   // the coin-bar picture shown when coins are collected

  // Moves this object to the current position of targetPosition over timeToArrive seconds, with the
  // tween facility's default easing.
  void StartMove();

  // CoinFlight: starts the flight from a screen point.
  void fly_from(engine::Vec3 screen_point) override;
  engine::ObjectHandle coin_bar_picture() const override { return goldBarImages; }
};

}  // namespace hm::game
