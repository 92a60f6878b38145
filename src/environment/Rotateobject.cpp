/*
 * Applies one random yaw at start, then adds speed times the frame's delta on each update: 90
 * gives a quarter turn per second.
 */
#include "environment/Rotateobject.h"

#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace hm::game {

void Rotateobject::start() {
  transform().rotate({0.0f, world().random().range(0.0f, 360.0f), 0.0f}, engine::Space::self);
}

void Rotateobject::update() {
  transform().rotate({0.0f, speed * world().clock().delta_time(), 0.0f}, engine::Space::self);
}

}  // namespace hm::game
