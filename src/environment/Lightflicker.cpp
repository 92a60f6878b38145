#include "environment/Lightflicker.h"

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"
#include "platform/engine/world.h"

namespace hm::game {

void Lightflicker::start() {
  randomintensity = world().random().range(0.0f, 6.0f);
}

void Lightflicker::update() {
  const float noise = engine::Random::perlin_noise(randomintensity, world().clock().time());
  render::Light* light = game_object().get_component<render::Light>();
  mylight = engine::Handle<render::Light>(light);
  if (light == nullptr) return;
  // lerp clamps the noise, so crossed limits still give values between them.
  light->intensity = engine::lerp(minFlickerIntensity, maxFlickerIntensity, noise);
}

}  // namespace hm::game
