#pragma once
// A camera: a perspective eye at its object's placement, looking along the object's forward (+Z),
// with +X to the right and +Y up on the screen. Screen points are in pixels from the bottom-left
// corner of the screen; viewport points run from (0, 0) at the bottom-left of the camera's
// viewport to (1, 1) at its top-right. The screen's size comes from hm::app::Screen.

#include <cstddef>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/mat4.h"
#include "platform/render/ray.h"

namespace hm::render {

class Camera : public engine::Component {
 public:
  // What the camera's viewport shows where nothing is drawn.
  enum class ClearMode {
    skybox,       // the scene's sky colour (RenderSettings)
    solid_color,  // clear_color
    depth_only,   // draws over what the main camera drew (the weapon in hand), clearing depth only
  };

  float field_of_view = 60.0f;               // vertical, degrees; kept within 0.01..179 when used
  float near_clip = 0.3f;                    // units in front of the eye; kept above 0.0001 when used
  float far_clip = 1000.0f;                  // units; kept beyond the near plane when used
  engine::Vec2 viewport_origin{0.0f, 0.0f};  // bottom-left of the viewport, fractions of the screen
  engine::Vec2 viewport_size{1.0f, 1.0f};    // width and height of the viewport, fractions of the screen
  ClearMode clear_mode = ClearMode::skybox;
  engine::Color clear_color{0.19f, 0.30f, 0.47f, 1.0f};  // background of ClearMode::solid_color
  float depth = 0.0f;                                    // draw order among cameras: lower depths draw first
  int culling_mask = -1;  // bit n set: draws objects on layer n; -1 draws every layer

  void on_enable() override;
  void on_disable() override;

  // The first enabled Camera on an active object tagged "MainCamera"; null when there is none.
  static Camera* main();
  // Every Camera enabled on an active object, in no fixed order.
  static const std::vector<Camera*>& enabled();
  // Whether objects on `layer` (0..31) show in this camera.
  bool sees_layer(int layer) const;

  // The viewport in screen pixels: origin (bottom-left) and size, at least 1 x 1.
  engine::Vec2 pixel_origin() const;
  engine::Vec2 pixel_size() const;
  float aspect() const;  // viewport width / height

  // Settings as used for drawing and picking, after the bounds above.
  float effective_field_of_view() const;
  float effective_near_clip() const;
  float effective_far_clip() const;

  // World position to screen pixels (x, y); z is the distance in units along the camera's forward
  // (negative behind the camera).
  engine::Vec3 world_to_screen_point(engine::Vec3 world) const;
  // World position to viewport fractions (x, y) and the distance along forward (z).
  engine::Vec3 world_to_viewport_point(engine::Vec3 world) const;
  // Viewport fractions (x, y) and a distance along forward in units (z) to a world position.
  engine::Vec3 viewport_to_world_point(engine::Vec3 viewport) const;
  // Screen pixels (x, y) and a distance along forward in units (z) to a world position.
  engine::Vec3 screen_to_world_point(engine::Vec3 screen) const;
  // The ray from the near plane through a screen point (pixels; z is ignored).
  Ray screen_point_to_ray(engine::Vec3 screen) const;
  // The ray from the near plane through a viewport point (fractions; z is ignored).
  Ray viewport_point_to_ray(engine::Vec3 viewport) const;

  Mat4 view_matrix() const;        // world to view
  Mat4 projection_matrix() const;  // view to clip

 private:
  engine::Vec3 screen_to_viewport(engine::Vec3 screen) const;
  // The view-space direction through a viewport point, with z = 1.
  engine::Vec3 view_direction(engine::Vec3 viewport) const;

  std::ptrdiff_t list_slot_ = -1;
};

}  // namespace hm::render
