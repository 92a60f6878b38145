#include "platform/scenario/scenario_scene_provider.h"

#include "platform/engine/scene_file_loader.h"

namespace hm::scenario {
namespace {

constexpr std::string_view kFilePrefix = "file:";

}  // namespace

std::string ScenarioSceneProvider::file_scene_name(const std::filesystem::path& file) {
  return std::string(kFilePrefix) + file.lexically_normal().generic_string();
}

std::string ScenarioSceneProvider::canonical_name(std::string_view name) const {
  if (name.starts_with(kFilePrefix)) return std::string(name);
  return game_ != nullptr ? game_->canonical_name(name) : std::string();
}

bool ScenarioSceneProvider::build(engine::World& world, const std::string& canonical_name) {
  if (std::string_view(canonical_name).starts_with(kFilePrefix)) {
    const std::string path = canonical_name.substr(kFilePrefix.size());
    last_build_succeeded_ = engine::load_scene_file(world, path, path);
  } else {
    last_build_succeeded_ = game_ != nullptr && game_->build(world, canonical_name);
  }
  return last_build_succeeded_;
}

}  // namespace hm::scenario
