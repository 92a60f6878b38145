#pragma once
// Loads a mesh asset by its file extension: ".obj" (Wavefront OBJ) or ".json" (the game's format).

#include <filesystem>
#include <optional>
#include <string>

#include "platform/render/mesh.h"

namespace hm::render {

// Largest mesh file read, bytes.
inline constexpr std::size_t kMaxMeshFileBytes = 64u << 20;

// The mesh, or nullopt with `error` naming the file and the fault.
std::optional<Mesh> load_mesh_file(const std::filesystem::path& file, std::string& error);

}  // namespace hm::render
