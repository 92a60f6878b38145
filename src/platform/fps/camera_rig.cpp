/*
 * Eases the main camera's field of view toward the zoom requested this frame, or back to the
 * default. Requests last one frame, so a caller must repeat them each frame, before late_update().
 */
#include "platform/fps/camera_rig.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/render/camera.h"

namespace hm::fps {

void CameraRig::start() {
  if (auto* camera = game_object().get_component<render::Camera>())
    camera->field_of_view = default_field_of_view;
}

void CameraRig::late_update() {
  auto* camera = game_object().get_component<render::Camera>();
  const float target = requested_ > 0.0f ? requested_ : default_field_of_view;
  requested_ = 0.0f;
  if (camera == nullptr) return;
  // Unscaled time keeps the zoom's pace when game time slows. At 240 degrees per second and 1/60
  // s, a step is 4 degrees, so 60 to 40 takes five frames.
  const float step = std::max(zoom_speed, 0.0f) * world().clock().unscaled_delta_time();
  const float difference = target - camera->field_of_view;
  // A NaN or infinite view would never ease back, so it is reset.
  if (!std::isfinite(difference)) {
    camera->field_of_view = default_field_of_view;
    return;
  }
  camera->field_of_view += std::clamp(difference, -step, step);
}

CameraRig* CameraRig::main() {
  if (!engine::World::has_current()) return nullptr;
  engine::GameObject* camera = engine::World::current().find_with_tag("MainCamera");
  return camera != nullptr ? camera->get_component<CameraRig>() : nullptr;
}

void CameraRig::request_zoom(const float degrees) {
  if (!std::isfinite(degrees) || degrees <= 0.0f) return;
  requested_ = requested_ > 0.0f ? std::min(requested_, degrees) : degrees;
}

float CameraRig::field_of_view() const {
  const auto* camera = game_object().get_component<render::Camera>();
  return camera != nullptr ? camera->field_of_view : default_field_of_view;
}

}  // namespace hm::fps
