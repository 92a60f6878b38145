#pragma once
// The scenes a scenario can reach: the game's scenes by name, and scene files by path (test fixtures
// live outside the assets folder), named "file:PATH". Reloading the active scene works for both.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/scene_description.h"
#include "platform/engine/scene_provider.h"

namespace hm::scenario {

class ScenarioSceneProvider final : public engine::SceneProvider {
 public:
  // `game` may be null (no game scenes); it must outlive this provider.
  explicit ScenarioSceneProvider(engine::SceneProvider* game) : game_(game) {}

  // The scene name under which the file at `file` is loaded.
  static std::string file_scene_name(const std::filesystem::path& file);

  std::string canonical_name(std::string_view name) const override;
  bool prepare(engine::World& world, const std::string& canonical_name) override;
  bool build(engine::World& world, const std::string& canonical_name) override;
  bool last_build_succeeded() const { return last_build_succeeded_; }

 private:
  engine::SceneProvider* game_;
  std::optional<engine::SceneDescription> prepared_file_;  // the checked file scene, until built
  bool last_build_succeeded_ = false;
};

}  // namespace hm::scenario
