#include "platform/render/sun_shadow.h"

#include <algorithm>
#include <cmath>

namespace hm::render {

using engine::Quat;
using engine::Vec3;

namespace {

// Casters this many radii up-sun of the centre still throw their shadow into the box.
constexpr float kDepthRadii = 3.0f;

Quat sun_rotation(const Vec3 direction) {
  // look_rotation needs an up that is not along the forward; a sun straight down takes +Z.
  const Vec3 up = std::fabs(direction.y) > 0.99f ? Vec3::forward() : Vec3::up();
  return Quat::look_rotation(direction, up);
}

}  // namespace

SunShadow::SunShadow(const Vec3 eye, const Vec3 eye_forward, const Vec3 sun_direction, const float radius,
                     const int map_size)
    : radius_(radius) {
  const Quat rotation = sun_rotation(sun_direction);
  const Quat to_light = rotation.inverse();
  Vec3 centre = to_light * (eye + eye_forward * (radius * 0.6f));
  const float texel = 2.0f * radius / static_cast<float>(std::max(map_size, 1));
  centre.x = std::floor(centre.x / texel) * texel;
  centre.y = std::floor(centre.y / texel) * texel;
  const Vec3 from = rotation * (centre - Vec3::forward() * (radius * kDepthRadii));
  view_ = Mat4::view(from, rotation);
  view_projection_ = Mat4::orthographic(radius, radius, 0.0f, radius * (kDepthRadii + 1.0f)) * view_;
}

bool SunShadow::reaches(const Vec3 centre, const float sphere_radius) const {
  const Vec3 v = view_.transform_point(centre);
  const float reach = radius_ + sphere_radius;
  return std::fabs(v.x) <= reach && std::fabs(v.y) <= reach && v.z >= -sphere_radius &&
         v.z <= radius_ * (kDepthRadii + 1.0f) + sphere_radius;
}

}  // namespace hm::render
