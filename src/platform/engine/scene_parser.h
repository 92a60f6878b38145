#pragma once
// Stage one of loading a scene or template file: the file's text becomes JSON, and the JSON becomes a
// SceneDescription whose structure is checked (keys, ids, parents, component types, field names).
// Nothing is built; every problem found is added to `problems`.

#include <filesystem>
#include <optional>

#include "platform/engine/load_problems.h"
#include "platform/engine/scene_description.h"

namespace hm::engine {

// Values nested deeper than this (arrays in arrays, objects in objects) refuse the file: the deepest
// shipped data (animation curves in a template) is about fifteen levels.
inline constexpr int kMaxJsonNesting = 64;

// The file's JSON, or nullopt (a problem added) when it cannot be read or is not JSON.
std::optional<Json> read_json_file(const std::filesystem::path& file, LoadProblems& problems);

// The checked description; nullopt when any problem was found. `single_root`: a template file holds
// exactly one root object.
std::optional<SceneDescription> parse_scene(const Json& document, bool single_root, LoadProblems& problems);

}  // namespace hm::engine
