/*
 * Turns the move, run, jump and crouch inputs into one capsule move per frame. The crouch is
 * settled first, since speed, running and jumping depend on it; then the horizontal velocity
 * closes on the wished one, jump and gravity are added, and the controller gets the displacement.
 * The horizontal speed it reports back is where the next frame starts.
 */
#include "platform/fps/player_motor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/fps/camera_rig.h"
#include "platform/fps/player_vitals.h"
#include "platform/input/input.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics.h"

namespace hm::fps {
namespace {

constexpr float kCrouchUnitsPerSecond = 6.0f;  // how fast the eye sinks and rises
constexpr float kGroundStickSpeed = 1.0f;      // keeps the capsule pressed onto slopes and steps
constexpr float kHeadroomMargin = 0.05f;       // units
constexpr float kMinimumHeight = 0.1f;         // units

float finite_or_zero(const float value) {
  return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

void PlayerMotor::start() {
  if (!camera_object) {
    if (auto* rig = game_object().get_component_in_children<CameraRig>()) camera_object = &rig->game_object();
  }
  height_ = std::max(standing_height, kMinimumHeight);
  resize_capsule(height_);
  if (engine::GameObject* camera = camera_object.get()) eye_height_ = camera->transform().local_position().y;
}

bool PlayerMotor::grounded() const {
  const auto* controller = game_object().get_component<physics::CharacterController>();
  return controller != nullptr && controller->is_grounded();
}

void PlayerMotor::update() {
  const float dt = world().clock().delta_time();
  // Stopped time leaves the velocity and the button requests untouched, so a request made during a
  // pause is still pending afterwards.
  if (dt <= 0.0f) return;
  auto* controller = game_object().get_component<physics::CharacterController>();
  if (controller == nullptr || !controller->is_active_and_enabled()) return;
  const auto* vitals = game_object().get_component<PlayerVitals>();
  const bool alive = vitals == nullptr || !vitals->is_dead();

  engine::Vec2 wish = alive ? input::Input::action_value(input::Action::move) : engine::Vec2{};
  wish = {finite_or_zero(wish.x), finite_or_zero(wish.y)};
  const float length = std::sqrt(wish.x * wish.x + wish.y * wish.y);
  // Only longer input is shortened: (1, 1) becomes about (0.71, 0.71), while a half-pushed stick
  // keeps its half speed.
  if (length > 1.0f) wish = wish * (1.0f / length);

  if (alive) update_crouch();
  running_ = alive && !crouching_ && wish.y > 0.0f && input::Input::action_held(input::Action::run);
  const float speed = crouching_ ? crouch_speed : running_ ? run_speed : walk_speed;

  engine::Vec3 forward = transform().forward();
  forward.y = 0.0f;
  const float forward_length = std::sqrt(forward.x * forward.x + forward.z * forward.z);
  forward = forward_length > 1e-4f ? forward * (1.0f / forward_length) : engine::Vec3::forward();
  const engine::Vec3 right{forward.z, 0.0f, -forward.x};
  const engine::Vec3 target = (right * wish.x + forward * wish.y) * std::max(speed, 0.0f);

  const bool on_ground = controller->is_grounded();
  const float accel = std::max(acceleration, 0.0f) * (on_ground ? 1.0f : std::clamp(air_control, 0.0f, 1.0f));
  const engine::Vec3 horizontal{velocity_.x, 0.0f, velocity_.z};
  const engine::Vec3 change = target - horizontal;
  const float change_length = std::sqrt(change.x * change.x + change.z * change.z);
  const float max_change = accel * dt;
  // With the default values, a 0.02 s frame changes the velocity by at most 0.8 units per second
  // on the ground and 0.24 in the air. A smaller change is applied whole, so the target is not
  // overshot.
  const engine::Vec3 applied = change_length > max_change ? change * (max_change / change_length) : change;
  velocity_.x += applied.x;
  velocity_.z += applied.z;

  // Must come before the jump, which overwrites this downward speed.
  if (on_ground && velocity_.y < 0.0f) velocity_.y = -kGroundStickSpeed;
  // The exchange stands first so that the request is cleared even when the key is down too. A
  // request that cannot be met this frame is dropped, not kept for the landing.
  const bool jump = std::exchange(jump_requested_, false) || input::Input::action_down(input::Action::jump);
  if (alive && on_ground && !crouching_ && jump) velocity_.y = jump_speed;
  velocity_.y = finite_or_zero(velocity_.y + physics::Physics::gravity().y * dt);

  const std::uint8_t flags = controller->move(velocity_ * dt);
  // What the controller could actually do: running into a wall takes that speed away.
  const engine::Vec3 moved = controller->velocity();
  velocity_.x = finite_or_zero(moved.x);
  velocity_.z = finite_or_zero(moved.z);
  // Vertical speed is not read back from the controller, so a ceiling has to end the rise here;
  // otherwise the player would hang below it until gravity used the speed up.
  if ((flags & physics::kCollidedAbove) != 0 && velocity_.y > 0.0f) velocity_.y = 0.0f;
}

void PlayerMotor::update_crouch() {
  const bool toggle =
      std::exchange(crouch_requested_, false) || input::Input::action_down(input::Action::crouch);
  if (toggle) wants_crouch_ = !wants_crouch_;
  // With the toggle off under a low ceiling the player stays crouched and the check repeats each
  // frame, so standing up follows by itself once there is room.
  crouching_ = wants_crouch_ || (height_ < standing_height && !room_to_stand());
  const float target = std::max(crouching_ ? crouching_height : standing_height, kMinimumHeight);
  if (height_ != target) {
    height_ = target;
    resize_capsule(height_);
  }
  engine::GameObject* camera = camera_object.get();
  if (camera == nullptr) return;
  const float eye_target = height_ - eye_below_top;
  const float step = kCrouchUnitsPerSecond * world().clock().delta_time();
  // The step below is clamped to the target, so both become exactly equal and the camera is then
  // left alone. By default the eye goes from 1.8 to 1.0 in about 0.13 seconds.
  if (eye_height_ == eye_target) return;
  eye_height_ = eye_height_ < eye_target ? std::min(eye_height_ + step, eye_target)
                                         : std::max(eye_height_ - step, eye_target);
  engine::Vec3 eye = camera->transform().local_position();
  eye.y = eye_height_;
  camera->transform().set_local_position(eye);
}

// Casts one ray up from just above the head, as long as the height still missing: 0.8 units from
// 1.2 to 2.0. The player's own layer is masked out so that its colliders do not count as a
// ceiling.
bool PlayerMotor::room_to_stand() const {
  const engine::Vec3 top = transform().position() + engine::Vec3{0.0f, height_ + kHeadroomMargin, 0.0f};
  const float needed = std::max(standing_height - height_, 0.0f);
  physics::RaycastHit hit;
  const physics::LayerMask others = ~physics::layer_bit(game_object().layer());
  return !physics::Physics::raycast(top, engine::Vec3::up(), hit, needed, others);
}

// The capsule keeps its feet at the object's origin. The controller takes a new size when it is
// enabled again, so this runs once per crouch or stand, not every frame.
void PlayerMotor::resize_capsule(const float height) {
  auto* controller = game_object().get_component<physics::CharacterController>();
  if (controller == nullptr) return;
  controller->height = height;
  controller->center = {0.0f, height * 0.5f, 0.0f};
  if (controller->enabled()) {
    controller->set_enabled(false);
    controller->set_enabled(true);
  }
}

}  // namespace hm::fps
