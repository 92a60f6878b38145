#pragma once
// The game's scenes by name. Each is a scene file under the assets folder; names match without
// regard to case, so "gameplay" and "Gameplay" reach "GamePlay". The opening cutscene is "Cutscene".

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene_provider.h"

namespace hm::engine {

class SceneCatalog final : public SceneProvider {
 public:
  struct Scene {
    std::string name;  // canonical, as the game writes it
    std::string path;  // the scene file, relative to the assets folder
  };

  SceneCatalog();  // the game's own scenes
  explicit SceneCatalog(std::vector<Scene> scenes);

  std::string canonical_name(std::string_view name) const override;
  bool build(World& world, const std::string& canonical_name) override;
  const std::vector<Scene>& scenes() const { return scenes_; }

 private:
  std::vector<Scene> scenes_;
};

}  // namespace hm::engine
