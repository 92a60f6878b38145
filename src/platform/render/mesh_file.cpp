/*
 * Checks the extension, reads the whole file within the size limit and passes its bytes to the
 * matching parser; a failure at any step yields nullopt.
 */
#include "platform/render/mesh_file.h"

#include "platform/render/file_bytes.h"
#include "platform/render/json_mesh_parser.h"
#include "platform/render/obj_mesh_parser.h"

namespace hm::render {

std::optional<Mesh> load_mesh_file(const std::filesystem::path& file, std::string& error) {
  const std::string extension = file.extension().string();
  // Tested before reading, and case-sensitive; past this point anything but ".obj" must be
  // ".json".
  if (extension != ".obj" && extension != ".json") {
    error = file.string() + ": unknown mesh format (expected .obj or .json)";
    return std::nullopt;
  }
  const std::optional<std::string> bytes = read_file_bytes(file, kMaxMeshFileBytes, error);
  if (!bytes) return std::nullopt;
  std::string fault;
  std::optional<Mesh> mesh =
      extension == ".obj" ? parse_obj_mesh(*bytes, fault) : parse_json_mesh(*bytes, fault);
  if (!mesh) error = file.string() + ": " + fault;
  return mesh;
}

}  // namespace hm::render
