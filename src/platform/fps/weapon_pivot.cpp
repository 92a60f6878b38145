/*
 * Eases the weapon's local position between hip and aim each frame, adding a sway opposed to the
 * look input. The position set in the scene is recorded in start as the hip.
 */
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
  if (!camera_rig) camera_rig = game_object().get_component_in_parent<CameraRig>();
}

void WeaponPivot::update() {
  const float dt = world().clock().delta_time();
  if (dt <= 0.0f) return;  // paused: the weapon holds still
  aiming_ = input::Input::action_held(input::Action::aim);

  const engine::Vec2 look = input::Input::action_value(input::Action::look);
  const float limit = std::max(max_sway, 0.0f);
  const engine::Vec3 wanted_sway{std::clamp(-look.x * sway_amount, -limit, limit),
                                 std::clamp(-look.y * sway_amount, -limit, limit), 0.0f};
  // The exponential makes the easing independent of frame rate: speed 10 over 0.1 s covers about
  // 63 percent of the way, in one frame or several.
  const float blend = 1.0f - std::exp(-std::max(aim_speed, 0.0f) * dt);
  sway_ = sway_ + (wanted_sway - sway_) * blend;
  const engine::Vec3 rest = aiming_ ? aim_position : hip_position_;
  // In total this moves the position by `blend` of the way towards rest + sway_.
  const engine::Vec3 current = transform().local_position() - sway_;
  transform().set_local_position(current + (rest - current) * blend + sway_);

  if (aiming_ && free_aim_zooming) {
    if (CameraRig* rig = camera_rig.get()) rig->request_zoom(zoom_field_of_view);
  }
}

bool WeaponPivot::toggle_free_aim_zooming() {
  free_aim_zooming = !free_aim_zooming;
  return free_aim_zooming;
}

}  // namespace hm::fps
