#pragma once
// Reads Wavefront OBJ text: positions (v), texture coordinates (vt), normals (vn) and polygon faces
// (f, split into fans), with "usemtl" starting a new submesh. OBJ files are exported right-handed
// with counter-clockwise front faces, so X is mirrored and the winding reversed into the game's
// left-handed space. Other statements are ignored.

#include <optional>
#include <string>
#include <string_view>

#include "platform/render/mesh.h"

namespace hm::render {

// The mesh, or nullopt with `error` naming the line and the fault.
std::optional<Mesh> parse_obj_mesh(std::string_view text, std::string& error);

}  // namespace hm::render
