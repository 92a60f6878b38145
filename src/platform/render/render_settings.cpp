/*
 * Copies the scene's ambient light, fog and sky into a plain RenderEnvironment, falling back to
 * its defaults when there is no world or no component.
 */
#include "platform/render/render_settings.h"

#include "platform/engine/world.h"

namespace hm::render {

RenderEnvironment RenderSettings::environment() const {
  return {ambient_color, fog, fog_color, fog_density, skybox_color, sky_horizon_color};
}

RenderEnvironment RenderSettings::current() {
  if (!engine::World::has_current()) return {};
  const RenderSettings* settings = engine::World::current().find_first_of_type<RenderSettings>();
  return settings != nullptr ? settings->environment() : RenderEnvironment{};
}

}  // namespace hm::render
