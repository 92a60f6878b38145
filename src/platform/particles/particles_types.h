#pragma once
// Registers the particle components (ParticleSystem) for scene data and calls by name.

namespace hm::engine {
class Registry;
}

namespace hm::particles {

void register_particles_types(engine::Registry& registry);

}  // namespace hm::particles
