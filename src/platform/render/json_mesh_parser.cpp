/*
 * Turns JSON text into a checked Mesh in stages. The float arrays are read flat and then grouped
 * into vectors, after which the indices and submeshes are read straight into the mesh. The read
 * helpers share one contract: they return false with `error` set, and the caller stops there, so
 * the first fault met is the one reported. Mesh::validate must run before the normals are
 * computed, because that step uses the indices to reach into positions without a range check.
 */
#include "platform/render/json_mesh_parser.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace hm::render {

using Json = nlohmann::json;

namespace {

// Reads `key` as a flat array of numbers in groups of `width`; an absent key leaves `out` empty.
bool read_numbers(const Json& root, const char* key, const std::size_t width, const std::size_t max_groups,
                  std::vector<float>& out, std::string& error) {
  const auto found = root.find(key);
  if (found == root.end()) return true;
  if (!found->is_array() || found->size() % width != 0) {
    error = std::string("\"") + key + "\" must be an array of numbers in groups of " + std::to_string(width);
    return false;
  }
  // The limit counts groups, not numbers: 1048576 positions take 3145728 numbers. It is tested
  // before any memory is reserved.
  if (found->size() / width > max_groups) {
    error = std::string("\"") + key + "\" has more entries than a mesh may hold";
    return false;
  }
  out.reserve(found->size());
  for (const Json& value : *found) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
      error = std::string("\"") + key + "\" holds something that is not a finite number";
      return false;
    }
    out.push_back(value.get<float>());
  }
  return true;
}

bool read_indices(const Json& root, Mesh& mesh, std::string& error) {
  const auto found = root.find("indices");
  // Unlike the arrays above, this key is required, so a missing one fails with the same message as
  // a wrong type.
  if (found == root.end() || !found->is_array() || found->size() > Mesh::kMaxIndices) {
    error = "\"indices\" must be an array of at most " + std::to_string(Mesh::kMaxIndices) + " whole numbers";
    return false;
  }
  mesh.indices.reserve(found->size());
  for (const Json& value : *found) {
    // The parser marks only non-negative integers as unsigned, so -1 and 1.0 are both refused.
    // Comparing in 64 bits catches 4294967296, which would turn into index 0 if it were cut to 32
    // bits first.
    if (!value.is_number_unsigned() || value.get<std::uint64_t>() > 0xffffffffu) {
      error = "\"indices\" holds something that is not a whole number from 0";
      return false;
    }
    mesh.indices.push_back(value.get<std::uint32_t>());
  }
  return true;
}

bool read_submeshes(const Json& root, Mesh& mesh, std::string& error) {
  const auto found = root.find("submeshes");
  if (found == root.end()) return true;
  if (!found->is_array()) {
    error = "\"submeshes\" must be an array of [first, count] pairs";
    return false;
  }
  for (const Json& pair : *found) {
    // The array and size tests come first so that both elements exist by the time they are read.
    if (!pair.is_array() || pair.size() != 2 || !pair[0].is_number_unsigned() ||
        !pair[1].is_number_unsigned() || pair[0].get<std::uint64_t>() > 0xffffffffu ||
        pair[1].get<std::uint64_t>() > 0xffffffffu) {
      error = "\"submeshes\" must be an array of [first, count] pairs of whole numbers";
      return false;
    }
    mesh.submeshes.push_back({pair[0].get<std::uint32_t>(), pair[1].get<std::uint32_t>()});
  }
  return true;
}

}  // namespace

std::optional<Mesh> parse_json_mesh(const std::string_view text, std::string& error) {
  // The last argument turns exceptions off, so malformed text comes back as a discarded value.
  const Json root = Json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  std::vector<float> positions, normals, uvs, lightmap_uvs, colors;
  // read_numbers accepts an absent key, so the required one needs its own test.
  if (root.find("positions") == root.end()) {
    error = "\"positions\" is missing";
    return std::nullopt;
  }
  if (!read_numbers(root, "positions", 3, Mesh::kMaxVertices, positions, error) ||
      !read_numbers(root, "normals", 3, Mesh::kMaxVertices, normals, error) ||
      !read_numbers(root, "uvs", 2, Mesh::kMaxVertices, uvs, error) ||
      !read_numbers(root, "lightmap_uvs", 2, Mesh::kMaxVertices, lightmap_uvs, error) ||
      !read_numbers(root, "colors", 4, Mesh::kMaxVertices, colors, error)) {
    return std::nullopt;
  }
  Mesh mesh;
  // read_numbers has made each length a multiple of its group width, so these strides end exactly
  // at the end of the array.
  for (std::size_t i = 0; i < positions.size(); i += 3)
    mesh.positions.push_back({positions[i], positions[i + 1], positions[i + 2]});
  for (std::size_t i = 0; i < normals.size(); i += 3)
    mesh.normals.push_back({normals[i], normals[i + 1], normals[i + 2]});
  for (std::size_t i = 0; i < uvs.size(); i += 2) mesh.uvs.push_back({uvs[i], uvs[i + 1]});
  for (std::size_t i = 0; i < lightmap_uvs.size(); i += 2)
    mesh.lightmap_uvs.push_back({lightmap_uvs[i], lightmap_uvs[i + 1]});
  for (std::size_t i = 0; i < colors.size(); i += 4)
    mesh.colors.push_back({colors[i], colors[i + 1], colors[i + 2], colors[i + 3]});
  if (!read_indices(root, mesh, error) || !read_submeshes(root, mesh, error)) return std::nullopt;
  // validate() accepts zero indices, as 0 is a multiple of 3, so a mesh without triangles has to
  // be refused here.
  if (mesh.indices.empty()) {
    error = "mesh has no triangles";
    return std::nullopt;
  }
  if (!mesh.validate(error)) return std::nullopt;
  if (mesh.normals.empty()) mesh.recalculate_normals();
  // Normals from the file may have any length; this brings them to the unit length that Mesh
  // promises.
  for (engine::Vec3& normal : mesh.normals) normal = normal.normalized();
  mesh.recalculate_bounds();
  return mesh;
}

}  // namespace hm::render
