/*
 * Adds random turns to the object's current rotation, one directly on enabling and the later ones
 * from an endless sequence.
 */
#include "environment/FPSRandomRotateAngle.h"

#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"

namespace hm::game {

void FPSRandomRotateAngle::on_enable() {
  turn();
  start_sequence(KeepTurning());
}

engine::Vec3 FPSRandomRotateAngle::random_angles() const {
  engine::Random& random = world().random();
  const auto axis = [&random](const bool chosen) {
    return chosen ? static_cast<float>(random.range(0, 360)) : 0.0f;
  };
  // An axis that is not chosen draws no random number.
  const float x = axis(RotateX);
  const float y = axis(RotateY);
  const float z = axis(RotateZ);
  return {x, y, z};
}

void FPSRandomRotateAngle::turn() {
  transform().rotate(random_angles(), engine::Space::self);
}

engine::Sequence FPSRandomRotateAngle::KeepTurning() {
  for (;;) {
    // The wait comes first because on_enable() has already made one turn.
    co_await engine::wait_seconds(period);
    turn();
  }
}

}  // namespace hm::game
