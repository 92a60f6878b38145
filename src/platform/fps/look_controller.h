#pragma once
// The camera look (the LookController role), on the player object: the look input (mouse, touch
// swipe on the right half of the screen, right stick) turns the player about the vertical axis and
// tilts the camera object up and down within limits. The sensitivity sliders of the settings panel
// ("CamSensitivityHorizontal", "CamSensitivityVertical", 2.0 when never set) scale it: 2.0 is 1x.
//
// While the preference "cutsecne" reads 0 and a swipe tutorial is set, each frame after the angles
// are updated it runs the tutorial step: turning right to 20 degrees or more swaps the swipe hint
// ("swipe right"), then every frame logs "rotationX" with the yaw, and turning back below 14 degrees
// releases the tutorial zombie ("swipe left").

#include "platform/engine/component.h"
#include "platform/engine/handle.h"

namespace hm::fps {

class LookController : public engine::Component {
 public:
  engine::ObjectHandle camera_object;  // tilts up and down; the child with the CameraRig when empty
  float sensitivity_x = 1.5f;          // degrees per look unit at slider value 2.0
  float sensitivity_y = 1.5f;          // degrees per look unit at slider value 2.0
  float minimum_pitch = -80.0f;        // degrees; negative looks down
  float maximum_pitch = 80.0f;         // degrees
  bool invert_y = false;
  // The scene's swipe tutorial (a SwipeTutorialHook); asked of the game while empty.
  engine::Handle<engine::Component> zombie_controller;

  void start() override;
  void update() override;

  // Degrees as the controller accumulated them: yaw grows turning right and is not wrapped.
  float yaw() const { return static_cast<float>(yaw_); }
  float pitch() const { return pitch_; }  // positive looks up
  int right_swipe_counter() const { return right_swipe_counter_; }
  int left_swipe_counter() const { return left_swipe_counter_; }

 private:
  void run_swipe_tutorial();

  double yaw_ = 0.0;
  float pitch_ = 0.0f;
  int right_swipe_counter_ = 0;
  int left_swipe_counter_ = 0;
};

}  // namespace hm::fps
