#pragma once
// The box the sun's shadow map covers: a cube of `radius` around a point ahead of the eye, seen
// along the sun's direction. Its centre moves in whole shadow-map texels, so shadow edges stand
// still while the player turns and walks instead of shimmering.

#include "platform/engine/math.h"
#include "platform/render/mat4.h"

namespace hm::render {

class SunShadow {
 public:
  // `sun_direction`: the way the light travels, unit length; `radius` in units; `map_size` in pixels.
  SunShadow(engine::Vec3 eye, engine::Vec3 eye_forward, engine::Vec3 sun_direction, float radius,
            int map_size);

  // World to the shadow map's clip space.
  const Mat4& view_projection() const { return view_projection_; }
  // Whether a sphere (world units) lies in the box, so that it can throw a shadow into the view.
  bool reaches(engine::Vec3 centre, float sphere_radius) const;

 private:
  Mat4 view_;
  Mat4 view_projection_;
  float radius_;
};

}  // namespace hm::render
