/*
 * Turns look input into two rotations: yaw on the player's own transform and pitch as the local
 * tilt of the camera object. start seeds the pitch from the camera's existing tilt, so the first
 * update does not snap the view. update does nothing while time is stopped or the player is dead;
 * the tutorial step runs last because it reads the new yaw.
 */
#include "platform/fps/look_controller.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/math.h"
#include "platform/engine/world.h"
#include "platform/fps/camera_rig.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/fps_pref_keys.h"
#include "platform/fps/player_vitals.h"
#include "platform/input/input.h"
#include "platform/prefs/preference_store.h"

namespace hm::fps {
namespace {

constexpr float kSwipeRightDegrees = 20.0f;
constexpr float kSwipeBackDegrees = 14.0f;

// A stored 3.0 against the default 2.0 gives 1.5. Negative values count as 0 and stop the turning;
// NaN or infinity falls back to 1.
float slider_factor(std::string_view key) {
  const float stored = prefs::PreferenceStore::current().get_float(key, FpsPrefKeys::kSensitivityDefault);
  return std::isfinite(stored) ? std::max(stored, 0.0f) / FpsPrefKeys::kSensitivityDefault : 1.0f;
}

}  // namespace

void LookController::start() {
  if (!camera_object) {
    if (auto* rig = game_object().get_component_in_children<CameraRig>()) camera_object = &rig->game_object();
  }
  if (engine::GameObject* camera = camera_object.get()) {
    float tilt = camera->transform().local_euler_angles().x;  // 0..360, positive looks down
    // An angle of 350 becomes -10, which is a pitch of 10 upward; 30 stays and becomes a pitch of
    // -30.
    if (tilt > 180.0f) tilt -= 360.0f;
    // std::clamp needs its low bound not above its high one, so a maximum set below the minimum is
    // raised to it.
    pitch_ = std::clamp(-tilt, minimum_pitch, std::max(minimum_pitch, maximum_pitch));
  }
}

void LookController::update() {
  if (world().clock().time_scale() <= 0.0f) return;  // paused
  if (const auto* vitals = game_object().get_component<PlayerVitals>();
      vitals != nullptr && vitals->is_dead())
    return;

  const engine::Vec2 look = input::Input::action_value(input::Action::look);
  const float turn = look.x * sensitivity_x * slider_factor(FpsPrefKeys::CamSensitivityHorizontal);
  const float tilt =
      look.y * sensitivity_y * slider_factor(FpsPrefKeys::CamSensitivityVertical) * (invert_y ? -1.0f : 1.0f);
  // One NaN added to the running yaw would stay there for good, so such input is dropped.
  if (std::isfinite(turn) && turn != 0.0f) {
    yaw_ += static_cast<double>(turn);
    transform().rotate({0.0f, turn, 0.0f}, engine::Space::world);
  }
  if (std::isfinite(tilt))
    pitch_ = std::clamp(pitch_ + tilt, minimum_pitch, std::max(minimum_pitch, maximum_pitch));
  // Engine angles grow looking down, hence the minus sign.
  if (engine::GameObject* camera = camera_object.get())
    camera->transform().set_local_euler_angles({-pitch_, 0.0f, 0.0f});

  run_swipe_tutorial();
}

void LookController::run_swipe_tutorial() {
  if (prefs::PreferenceStore::current().get_int(FpsPrefKeys::cutsecne, 0) != 0) return;
  if (!zombie_controller && game_hooks().swipe_tutorial != nullptr)
    zombie_controller = game_hooks().swipe_tutorial();
  auto* tutorial = dynamic_cast<SwipeTutorialHook*>(zombie_controller.get());
  if (tutorial == nullptr) return;  // a scene without the tutorial
  const float yaw_degrees = yaw();
  // The counters act as one-shot steps: yaw 25 sets the first, and a later 13 sets the second,
  // while exactly 14 does not yet.
  if (yaw_degrees >= kSwipeRightDegrees && right_swipe_counter_ == 0) {
    tutorial->show_swipe_left();
    engine::Log::info("swipe right");
    right_swipe_counter_ = 1;
  }
  if (right_swipe_counter_ != 1) return;
  char line[48] = "rotationX";
  constexpr std::size_t prefix = std::string_view("rotationX").size();
  const auto written = std::to_chars(line + prefix, line + sizeof(line), yaw_degrees);
  engine::Log::info(std::string_view(line, static_cast<std::size_t>(written.ptr - line)));
  if (yaw_degrees < kSwipeBackDegrees && left_swipe_counter_ == 0) {
    tutorial->release_tutorial();
    engine::Log::info("swipe left");
    left_swipe_counter_ = 1;
  }
}

}  // namespace hm::fps
