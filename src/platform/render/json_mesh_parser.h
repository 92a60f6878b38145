#pragma once
// Reads the game's own JSON mesh format, already in the game's left-handed space with clockwise
// front faces. Flat number arrays:
//   { "positions": [x, y, z, ...], "normals": [...], "uvs": [u, v, ...], "lightmap_uvs": [...],
//     "colors": [r, g, b, a, ...], "indices": [i, ...], "submeshes": [[first, count], ...] }
// Only "positions" and "indices" are required; missing normals are computed.

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/mesh.h"

namespace hm::render {

// The mesh, or nullopt with `error` naming the faulty entry.
std::optional<Mesh> parse_json_mesh(std::string_view text, std::string& error);

}  // namespace hm::render
