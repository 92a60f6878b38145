#pragma once
// Loading a scene file into the live scene, as a row of stages: read the JSON, check its structure
// (scene_parser.h), build it into a throwaway template root to check every field and reference
// (scene_builder.h), and only then build it for real. A file with any problem is refused whole: its
// problems go to the log and nothing of it reaches the scene.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/engine/scene_description.h"
#include "platform/engine/world.h"

namespace hm::engine {

// Builds the file's objects as live scene objects, then runs their creation and enable callbacks in
// file order. `label` names the file in problem lines. False when the file was refused.
bool load_scene_file(World& world, const std::filesystem::path& file, const std::string& label);

// The same checks without building anything live; false when the file would be refused.
bool check_scene_file(World& world, const std::filesystem::path& file, const std::string& label);

// The two halves of load_scene_file, for callers that must know a file is sound before they clear
// the scene it replaces: the checked description (nullopt when refused, problems logged), then the
// live build of it.
std::optional<SceneDescription> check_scene(World& world, const std::filesystem::path& file,
                                            const std::string& label);
bool build_checked_scene(World& world, const SceneDescription& description, const std::string& label);

}  // namespace hm::engine
