#pragma once
// The scene's ambient light, fog and sky, as scene data: one RenderSettings component in a scene sets
// them for as long as that scene is loaded. A scene without one uses the defaults.

#include "platform/engine/component.h"
#include "platform/render/render_environment.h"

namespace hm::render {

class RenderSettings : public engine::Component {
 public:
  engine::Color ambient_color = RenderEnvironment{}.ambient_color;
  bool fog = RenderEnvironment{}.fog;
  engine::Color fog_color = RenderEnvironment{}.fog_color;
  float fog_density = RenderEnvironment{}.fog_density;  // per unit
  engine::Color skybox_color = RenderEnvironment{}.skybox_color;
  engine::Color sky_horizon_color = RenderEnvironment{}.sky_horizon_color;

  RenderEnvironment environment() const;
  // The first RenderSettings on an active object, or the defaults.
  static RenderEnvironment current();
};

}  // namespace hm::render
