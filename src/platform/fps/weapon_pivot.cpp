#include "platform/fps/weapon_pivot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/camera_rig.h"
#include "platform/input/input.h"

namespace hm::fps {

void WeaponPivot::start() {
  hip_position_ = transform().local_position();
  if (!cameraRig) cameraRig = game_object().get_component_in_parent<CameraRig>();
}

void WeaponPivot::update() {
  const float dt = world().clock().delta_time();
  if (dt <= 0.0f) return;  // paused: the weapon holds still
  aiming_ = input::Input::action_held(input::Action::aim);

  const engine::Vec2 look = input::Input::action_value(input::Action::look);
  const float limit = std::max(maxSway, 0.0f);
  const engine::Vec3 wanted_sway{std::clamp(-look.x * swayAmount, -limit, limit),
                                 std::clamp(-look.y * swayAmount, -limit, limit), 0.0f};
  const float blend = 1.0f - std::exp(-std::max(aimSpeed, 0.0f) * dt);
  sway_ = sway_ + (wanted_sway - sway_) * blend;
  const engine::Vec3 rest = aiming_ ? aimPosition : hip_position_;
  const engine::Vec3 current = transform().local_position() - sway_;
  transform().set_local_position(current + (rest - current) * blend + sway_);

  if (aiming_ && freeAimZooming) {
    if (CameraRig* rig = cameraRig.get()) rig->request_zoom(zoomFieldOfView);
  }
}

bool WeaponPivot::toggle_free_aim_zooming() {
  freeAimZooming = !freeAimZooming;
  return freeAimZooming;
}

}  // namespace hm::fps
