// The asset tool's meshes, textures and materials as the game reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/file_bytes.h"
#include "platform/render/material.h"
#include "platform/render/mesh_file.h"
#include "platform/render/texture.h"

namespace hm::render {
namespace {

namespace fs = std::filesystem;

// The path is relative, so the tests need a working directory that holds this folder.
const fs::path kAssets = "assets";

// Walks the folder and its subfolders; the extension is compared exactly, dot included. The
// iterator throws if the folder does not exist, and the order of the result is unspecified.
std::vector<fs::path> files_under(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> out;
  for (const auto& entry : fs::recursive_directory_iterator(kAssets / folder)) {
    if (entry.is_regular_file() && entry.path().extension() == extension) out.push_back(entry.path());
  }
  return out;
}

TEST(GeneratedArt, EveryMeshLoadsWithUnitNormalsAndFrontFacesAlongThem) {
  const std::vector<fs::path> meshes = files_under("meshes", ".json");
  // With no files the loop below would check nothing and pass, so a minimum count is asserted
  // first.
  ASSERT_GT(meshes.size(), 100u);
  for (const fs::path& file : meshes) {
    std::string error;
    const std::optional<Mesh> mesh = load_mesh_file(file, error);
    ASSERT_TRUE(mesh) << error;
    EXPECT_EQ(mesh->uvs.size(), mesh->vertex_count()) << file;
    EXPECT_EQ(mesh->colors.size(), mesh->vertex_count()) << file;
    // The game's front faces are clockwise seen from outside: cross(b - a, c - a) points out.
    std::size_t backwards = 0;
    for (std::size_t i = 0; i < mesh->indices.size(); i += 3) {
      const engine::Vec3 a = mesh->positions[mesh->indices[i]];
      const engine::Vec3 face =
          engine::cross(mesh->positions[mesh->indices[i + 1]] - a, mesh->positions[mesh->indices[i + 2]] - a);
      // The sum points the way of the average corner normal, which is enough for a sign test and
      // tolerates smooth shading, where a single corner's normal may lean far from the face.
      const engine::Vec3 normals = mesh->normals[mesh->indices[i]] + mesh->normals[mesh->indices[i + 1]] +
                                   mesh->normals[mesh->indices[i + 2]];
      // Only a negative product counts: a triangle without area has a zero cross product and is
      // let through. Counting first gives one message per file instead of one per triangle.
      if (engine::dot(face, normals) < 0.0f) ++backwards;
    }
    EXPECT_EQ(backwards, 0u) << file << ": triangles facing against their normals";
    for (const engine::Vec3& normal : mesh->normals) {
      ASSERT_NEAR(normal.length(), 1.0f, 1e-3f) << file;
    }
  }
}

TEST(GeneratedArt, EveryLitKitPieceHasASecondUvSetInsideTheUnitSquareForItsLightmap) {
  for (const fs::path& file : files_under("meshes/kit", ".json")) {
    std::string error;
    const std::optional<Mesh> mesh = load_mesh_file(file, error);
    ASSERT_TRUE(mesh) << error;
    if (file.stem() == "sky_dome") {
      EXPECT_TRUE(mesh->lightmap_uvs.empty()) << "drawn unlit";
      continue;
    }
    ASSERT_EQ(mesh->lightmap_uvs.size(), mesh->vertex_count()) << file;
    for (const engine::Vec2 uv : mesh->lightmap_uvs) {
      // The coordinates are later scaled and offset into a shared map, so one outside 0 to 1 would
      // land beyond the piece's own region.
      ASSERT_TRUE(uv.x >= 0.0f && uv.x <= 1.0f && uv.y >= 0.0f && uv.y <= 1.0f) << file;
    }
  }
}

TEST(GeneratedArt, EveryTextureIsAPowerOfTwoSquareAndEveryMaterialFindsItsTexture) {
  // A power of two has a single bit set, so clearing the lowest set bit leaves zero: 8 & 7 is 0,
  // but 6 & 5 is 4. Zero would pass the bit test too, hence the check that side is positive.
  const auto power_of_two = [](const int side) { return side > 0 && (side & (side - 1)) == 0; };
  for (const fs::path& file : files_under("textures", ".png")) {
    std::string error;
    const std::optional<Texture> texture = Texture::load_file(file, error);
    ASSERT_TRUE(texture) << error;
    EXPECT_TRUE(power_of_two(texture->image.width) && texture->image.width == texture->image.height) << file;
  }
  // Resolves a texture path from a material against the assets folder. A failed load gives an
  // empty asset and leaves the reason in error, so a material that names a missing texture can be
  // told from a good one.
  const Material::TextureLookup textures = [](const std::string_view path, std::string& error) {
    std::optional<Texture> texture = Texture::load_file(kAssets / path, error);
    return texture ? engine::Asset<Texture>(std::string(path),
                                            std::make_shared<const Texture>(std::move(*texture)))
                   : engine::Asset<Texture>();
  };
  const std::vector<fs::path> materials = files_under("materials", ".material");
  ASSERT_GT(materials.size(), 20u);
  for (const fs::path& file : materials) {
    std::string error;
    const std::optional<std::string> text = read_file_bytes(file, 1u << 20, error);
    ASSERT_TRUE(text) << error;
    EXPECT_TRUE(Material::parse_json(*text, textures, error)) << file << ": " << error;
  }
}

}  // namespace
}  // namespace hm::render
