#pragma once
// The weapon pivot: the object between the main camera and the weapon root. It raises the held
// weapon to the aiming position while the aim input is held, lets it lag a little behind fast
// turns (sway), and with free-aim zooming on also narrows the camera's field of view while aiming.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/engine/math.h"

namespace hm::fps {

class CameraRig;

class WeaponPivot : public engine::Component {
 public:
  bool free_aim_zooming = true;                 // aiming zooms the camera (the menu's "Free Aim Zooming")
  float zoom_field_of_view = 40.0f;             // degrees, vertical, while aiming with zoom
  engine::Vec3 aim_position{0.0f, 0.0f, 0.0f};  // local position while aiming; the start position is the hip
  float aim_speed = 10.0f;                      // how quickly it moves between hip and aim, per second
  float sway_amount = 0.002f;                   // units of lag per look unit
  float max_sway = 0.03f;                       // units
  engine::Handle<CameraRig> camera_rig;         // the rig whose zoom it asks for; the parent's when empty

  void start() override;
  void update() override;

  void set_free_aim_zooming(bool on) { free_aim_zooming = on; }
  bool toggle_free_aim_zooming();  // returns the new state
  bool aiming() const { return aiming_; }

  // Operations by name.
  void ToggleFreeAimZooming() { toggle_free_aim_zooming(); }
  void SetFreeAimZooming(bool on) { set_free_aim_zooming(on); }

 private:
  engine::Vec3 hip_position_;
  engine::Vec3 sway_;
  bool aiming_ = false;
};

}  // namespace hm::fps
