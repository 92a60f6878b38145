#include "environment/simpleFPSCamera.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/engine/world.h"
#include "platform/input/input.h"

namespace hm::game {

namespace {
constexpr float kStepPerFrame = 0.1f;  // units per frame at full axis and speed 1
constexpr float kSlowTimeScale = 0.2f;
}  // namespace

void simpleFPSCamera::update() {
  using input::Input;
  engine::Transform* body = transform().parent_transform();
  if (body == nullptr) return;  // nothing to steer

  rotationX = body->local_euler_angles().y + Input::get_axis("Mouse X") * sensitivity.x;
  rotationY += Input::get_axis("Mouse Y") * sensitivity.y;
  // A lower limit above the upper one would make the clamp undefined; the tilt stays at the lower one.
  rotationY = engine::clamp(rotationY, -minimumY, std::max(-minimumY, maximumY));
  transform().set_local_euler_angles({-rotationY, 0.0f, 0.0f});
  body->set_local_euler_angles({0.0f, rotationX, 0.0f});

  const engine::Vec3 step = body->forward() * (Input::get_axis("Vertical") * speed.y * kStepPerFrame) +
                            body->right() * (Input::get_axis("Horizontal") * speed.x * kStepPerFrame);
  body->set_position(body->position() + step);

  if (Input::get_key_down(input::Key::left_shift)) {
    world().clock().set_time_scale(kSlowTimeScale);
    engine::Log::info("shift");
  }
  if (Input::get_key_down(input::Key::right_shift)) {
    world().clock().set_time_scale(1.0f);
    engine::Log::info("unshift");
  }
}

}  // namespace hm::game
