#pragma once
// The scenes a scenario can reach: the game's scenes by name, and scene files by path (test fixtures
// live outside the assets folder), named "file:PATH". Reloading the active scene works for both.
// A game scene can be stood in for by a file: loads of that name (the game's own, such as a chapter
// change) then build the file, while the scene keeps the game's name.

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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

  // From now on the game scene `name` is built from `file`; false when the game has no such scene.
  bool stand_in(std::string_view name, const std::filesystem::path& file);

 private:
  // The file a scene name builds from: its stand-in, or the path of a "file:" name; none for the
  // game's own scenes.
  std::optional<std::string> file_of(const std::string& canonical_name) const;

  engine::SceneProvider* game_;
  std::map<std::string, std::filesystem::path> stand_ins_;  // canonical game name -> fixture file
  std::optional<engine::SceneDescription> prepared_file_;   // the checked file scene, until built
};

}  // namespace hm::scenario
