/*
 * Takes a file through reading, parsing and a trial build, and builds live objects only once all
 * three have passed. The checked description is what passes from the check to the live build, so
 * the file is not read a second time and both builds work from the same data. Each half collects
 * into its own LoadProblems.
 */
#include "platform/engine/scene_file_loader.h"

#include <optional>

#include "platform/engine/log.h"
#include "platform/engine/scene_builder.h"
#include "platform/engine/scene_parser.h"

namespace hm::engine {

// Stages one and two: the checked description, or nullopt with the problems logged.
std::optional<SceneDescription> check_scene(World& world, const std::filesystem::path& file,
                                            const std::string& label) {
  LoadProblems problems(label);
  std::optional<SceneDescription> description;
  if (auto json = read_json_file(file, problems)) description = parse_scene(*json, false, problems);
  if (description) {
    GameObject& staging = world.create_template(label);
    SceneBuilder builder(world, *description, problems);
    const bool built = builder.build(&staging);
    // The trial objects go before the result is looked at, so neither outcome leaves them in the
    // world.
    world.destroy_now(staging);
    if (!built) description.reset();
  }
  if (!description) {
    problems.log();
    Log::error(label + ": the file was refused (" + std::to_string(problems.count()) +
               (problems.count() == 1 ? " problem)" : " problems)"));
  }
  return description;
}

bool build_checked_scene(World& world, const SceneDescription& description, const std::string& label) {
  LoadProblems problems(label);
  world.begin_batch();
  SceneBuilder builder(world, description, problems);
  // The checked build succeeded on the same description, so this one finds nothing new.
  const bool built = builder.build(nullptr);
  // Reached after a failed build too, so the batch opened above is closed on either path.
  world.end_batch();
  problems.log();
  return built;
}

bool load_scene_file(World& world, const std::filesystem::path& file, const std::string& label) {
  const auto description = check_scene(world, file, label);
  // A refused file gives nullopt, and the && then skips the live build.
  return description && build_checked_scene(world, *description, label);
}

bool check_scene_file(World& world, const std::filesystem::path& file, const std::string& label) {
  return check_scene(world, file, label).has_value();
}

}  // namespace hm::engine
