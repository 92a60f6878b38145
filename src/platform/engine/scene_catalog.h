#pragma once
// The game's scenes by name. Each is a scene file under the assets folder; names match without
// regard to case, so "gameplay" and "Gameplay" reach "GamePlay". The opening cutscene is "Cutscene".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/scene_description.h"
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
  bool prepare(World& world, const std::string& canonical_name) override;
  bool build(World& world, const std::string& canonical_name) override;
  const std::vector<Scene>& scenes() const { return scenes_; }

 private:
  const Scene* find(const std::string& canonical_name) const;

  std::vector<Scene> scenes_;
  std::string prepared_name_;  // the scene whose checked data `prepared_` holds
  std::optional<SceneDescription> prepared_;
};

}  // namespace hm::engine
