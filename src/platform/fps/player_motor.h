#pragma once
// Player movement on the physics CharacterController of the same object: walk, run (held), jump,
// crouch (toggle), gravity. Moves are read in the player's own axes (W walks where the player faces)
// and are at most 1 in length, so diagonals are no faster. Crouching shortens the capsule at once and
// lowers the eye smoothly; standing up waits until there is room above the head.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::fps {

class PlayerMotor : public engine::Component {
 public:
  float walk_speed = 4.0f;       // units per second
  float run_speed = 7.0f;        // units per second
  float crouch_speed = 2.0f;     // units per second
  float jump_speed = 5.0f;       // units per second upwards at take-off
  float air_control = 0.3f;      // share of the ground acceleration while airborne
  float acceleration = 40.0f;    // units per second squared on the ground
  float standing_height = 2.0f;  // capsule height, units
  float crouching_height = 1.2f;
  float eye_below_top = 0.2f;          // the camera sits this far below the top of the capsule, units
  engine::ObjectHandle camera_object;  // the eye; the child with the CameraRig when empty

  void start() override;
  void update() override;

  // On-screen buttons (touch has no jump or crouch binding): taken at the next frame.
  void Jump() { jump_requested_ = true; }
  void ToggleCrouch() { crouch_requested_ = true; }

  bool crouching() const { return crouching_; }
  bool running() const { return running_; }
  bool grounded() const;
  engine::Vec3 velocity() const { return velocity_; }  // units per second of game time

 private:
  void update_crouch();
  bool room_to_stand() const;
  void resize_capsule(float height);

  engine::Vec3 velocity_;
  float height_ = 2.0f;      // capsule height, units
  float eye_height_ = 1.8f;  // the camera's local height, eased toward the top of the capsule
  bool jump_requested_ = false;
  bool crouch_requested_ = false;
  bool wants_crouch_ = false;  // the crouch toggle; standing may have to wait for headroom
  bool crouching_ = false;
  bool running_ = false;
};

}  // namespace hm::fps
