#pragma once
// The scene-wide look of a frame: ambient light, distance fog and the sky's colour.

#include "platform/engine/math.h"

namespace hm::render {

struct RenderEnvironment {
  engine::Color ambient_color{0.35f, 0.35f, 0.40f, 1.0f};  // light that reaches every surface
  bool fog = false;
  engine::Color fog_color{0.5f, 0.5f, 0.5f, 1.0f};
  float fog_density = 0.01f;  // per unit: visibility falls as exp(-(density * distance)^2)
  engine::Color skybox_color{0.19f, 0.30f, 0.47f,
                             1.0f};  // the sky overhead, behind cameras that clear to the sky
  engine::Color sky_horizon_color{0.62f, 0.66f, 0.72f,
                                  1.0f};  // the sky at the horizon (fog's colour under fog)
};

}  // namespace hm::render
