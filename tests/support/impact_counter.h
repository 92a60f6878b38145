#pragma once
// A scene's ImpactEffects with a blood and a sparks effect of four particles a hit, so that a test
// can count which one a hit played.

#include <cstddef>
#include <string_view>

#include "platform/engine/game_object.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/particles/impact_effects.h"
#include "platform/particles/particle_system.h"
#include "platform/particles/particles_types.h"

namespace hm::testing_support {

class ImpactCounter {
 public:
  explicit ImpactCounter(engine::World& world) {
    particles::register_particles_types(engine::Registry::instance());
    engine::GameObject& looks = world.create_object("Looks");
    looks.set_active(false);
    const auto look = [&](const char* name) {
      engine::GameObject& object = world.create_object(name, &looks);
      auto& system = object.add_component<particles::ParticleSystem>();
      system.play_on_awake = false;
      system.rate_over_time = 0.0f;
      system.burst_count = kParticlesPerHit;
      return object.handle();
    };
    holder_ = &world.create_object("Impacts");
    holder_->set_active(false);
    auto& effects = holder_->add_component<particles::ImpactEffects>();
    effects.blood = look("Blood");
    effects.sparks = look("Sparks");
    holder_->set_active(true);
  }

  static constexpr int kParticlesPerHit = 4;

  // Hits that sprayed the effect so far (while its particles live).
  std::size_t blood() const { return sprayed("Blood") / kParticlesPerHit; }
  std::size_t sparks() const { return sprayed("Sparks") / kParticlesPerHit; }

 private:
  std::size_t sprayed(std::string_view name) const {
    std::size_t count = 0;
    for (const auto* system : holder_->get_components_in_children<particles::ParticleSystem>())
      if (system->game_object().name() == name) count += system->particle_count();
    return count;
  }

  engine::GameObject* holder_ = nullptr;
};

}  // namespace hm::testing_support
