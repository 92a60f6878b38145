#pragma once
// Flies a screen element, the picked-up coin, to its corner of the screen. The element's picture
// shows for the flight and hides once it lands: the coin has gone into the purse, and the next coin
// flies the same element again.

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
  // tween facility's default easing, its Image shown on the way and hidden on arrival.
  void StartMove();

  // CoinFlight: starts the flight from a screen point.
  void fly_from(engine::Vec3 screen_point) override;
  engine::ObjectHandle coin_bar_picture() const override { return goldBarImages; }
};

}  // namespace hm::game
