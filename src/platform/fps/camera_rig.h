#pragma once
// The main-camera controller (the CameraRig role), on the object tagged "MainCamera" with the
// render::Camera. It names the player object and the weapon root (the object that carries the
// WeaponInventory, whose children are the weapons drawn in the first-person view), and it eases the
// camera's field of view toward the zoom that the weapon pivot asks for while aiming.

#include "platform/engine/component.h"
#include "platform/engine/handle.h"
#include "platform/fps/fps_hooks.h"

namespace hm::fps {

class CameraRig : public engine::Component, public CameraRigHook {
 public:
  engine::ObjectHandle player_object;   // the object with PlayerVitals
  engine::ObjectHandle weapon_root;     // carries the WeaponInventory
  float default_field_of_view = 60.0f;  // degrees, vertical
  float zoom_speed = 240.0f;            // degrees of field of view per real second

  void start() override;
  void late_update() override;

  // The main camera's rig: the CameraRig on the object tagged "MainCamera"; null when there is none.
  static CameraRig* main();

  engine::GameObject* weapon_root_object() const override { return weapon_root.get(); }

  // Holds the field of view at `degrees` for this frame; without a request it eases back to the
  // default. The narrowest request of a frame wins.
  void request_zoom(float degrees);
  float field_of_view() const;

 private:
  float requested_ = 0.0f;  // 0: no request this frame
};

}  // namespace hm::fps
