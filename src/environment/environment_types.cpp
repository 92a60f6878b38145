#include "environment/environment_types.h"

#include "environment/LightMapScript.h"
#include "environment/LightMapScript1.h"
#include "environment/LightMapScript12.h"
#include "environment/Tiling.h"
#include "environment/Tiling12.h"

namespace hm::game {

namespace {

template <class T>
void register_lightmap_group(engine::Registry& registry, std::string name) {
  registry.component<T>(std::move(name))
      .field("FillData", &T::FillData)
      .field("J_renderer", &T::J_renderer)
      .field("J_Lightmap", &T::J_Lightmap);
}

template <class T>
void register_lightmap_marker(engine::Registry& registry, std::string name) {
  registry.component<T>(std::move(name))
      .field("LightMapIndexNumber", &T::LightMapIndexNumber)
      .field("LightMapOffset", &T::LightMapOffset);
}

}  // namespace

void register_environment_types(engine::Registry& registry) {
  register_lightmap_group<LightMapScript>(registry, "LightMapScript");
  register_lightmap_group<LightMapScript1>(registry, "LightMapScript1");
  register_lightmap_group<LightMapScript12>(registry, "LightMapScript12");
  register_lightmap_marker<Tiling>(registry, "Tiling");
  register_lightmap_marker<Tiling12>(registry, "Tiling12");
}

}  // namespace hm::game
