/*
 * Feeds small meshes written in the tests to the OBJ and JSON parsers, and files on disk to the
 * loader, which accepts them by extension. Good input must come out in the game's convention,
 * where cross(b - a, c - a) points out of the front, and with normals filled in where the file has
 * none. Bad input must give an empty result and a message in the error string. For OBJ the message
 * must also name the line or the reason.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/render/json_mesh_parser.h"
#include "platform/render/mesh_file.h"
#include "platform/render/obj_mesh_parser.h"

namespace hm::render {
namespace {

using engine::Vec3;

TEST(ObjMeshTest, ReadsAQuadIntoTheGamesHandednessWithItsFrontKept) {
  // A unit square in the file's right-handed space, counter-clockwise as seen from +Z.
  const char* text =
      "# square\n"
      "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
      "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
      "vn 0 0 1\n"
      "f 1/1/1 2/2/1 3/3/1 4/4/1\n";
  std::string error;
  const auto mesh = parse_obj_mesh(text, error);
  ASSERT_TRUE(mesh) << error;
  // The four-corner face is split into two triangles. Corners with the same position, uv and
  // normal share a vertex, so 4 remain and not 6.
  EXPECT_EQ(mesh->triangle_count(), 2u);
  EXPECT_EQ(mesh->vertex_count(), 4u);
  EXPECT_FLOAT_EQ(mesh->positions[1].x, -1.0f);  // X mirrored
  // Mirroring X alone would turn the front round: the edges become (-1, 0, 0) and (-1, 1, 0),
  // whose cross product is (0, 0, -1), against the normal +Z. The corner order has to be reversed
  // as well for the product to be positive.
  for (std::size_t t = 0; t < mesh->indices.size(); t += 3) {
    const Vec3 a = mesh->positions[mesh->indices[t]];
    const Vec3 face =
        engine::cross(mesh->positions[mesh->indices[t + 1]] - a, mesh->positions[mesh->indices[t + 2]] - a);
    EXPECT_GT(engine::dot(face, mesh->normals[mesh->indices[t]]), 0.0f);
  }
}

TEST(ObjMeshTest, NegativeIndicesMaterialGroupsAndMissingNormals) {
  // Negative indices count back from the latest position read: after three positions, -3 -2 -1
  // mean 1 2 3. The usemtl line then starts a second submesh.
  const char* text =
      "v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n"
      "usemtl second\nv 0 0 1\nf 1 2 4\n";
  std::string error;
  const auto mesh = parse_obj_mesh(text, error);
  ASSERT_TRUE(mesh) << error;
  ASSERT_EQ(mesh->submeshes.size(), 2u);
  // The first triangle takes indices 0 to 2, so the second submesh starts at 3.
  EXPECT_EQ(mesh->submeshes[1].first_index, 3u);
  EXPECT_EQ(mesh->normals.size(), mesh->vertex_count());
  // Normals are computed when absent, but texture coordinates are left empty and not filled with
  // zeros.
  EXPECT_TRUE(mesh->uvs.empty());
}

TEST(ObjMeshTest, BadFilesAreRefusedWithTheLine) {
  struct Case {
    const char* name;
    const char* text;
    // A fragment of the message, so that the wording round it may change.
    const char* expected;
  };
  const Case cases[] = {
      {"empty", "", "no faces"},
      {"index past the end", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 4\n", "line 4"},
      {"index zero", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 0 1 2\n", "line 4"},
      {"negative past the start", "v 0 0 0\nf -1 -2 -3\n", "line 2"},
      {"two corners", "v 0 0 0\nv 1 0 0\nf 1 2\n", "three corners"},
      {"short position", "v 0 0\n", "three numbers"},
      {"not a number", "v 0 x 0\n", "three numbers"},
      {"infinite", "v 0 inf 0\n", "three numbers"},
      {"huge number", "v 0 1e99 0\n", "three numbers"},
      {"bad uv index", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/9 2/9 3/9\n", "texture coordinate"},
      {"bad normal index", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//2 2//2 3//2\n", "normal"},
      {"garbage index", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3abc\n", "line 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(parse_obj_mesh(c.text, error));
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
  }
}

TEST(JsonMeshTest, ReadsATriangleAndComputesNormals) {
  std::string error;
  // The edges from the first corner are (0, 1, 0) and (1, 0, 0); their cross product is (0, 0,
  // -1), already of unit length.
  const auto mesh = parse_json_mesh(R"({"positions": [0,0,0, 0,1,0, 1,0,0], "indices": [0,1,2]})", error);
  ASSERT_TRUE(mesh) << error;
  ASSERT_EQ(mesh->normals.size(), 3u);
  EXPECT_EQ(mesh->normals[0], -Vec3::forward());  // clockwise seen from -Z faces -Z
}

TEST(JsonMeshTest, BadFilesAreRefused) {
  struct Case {
    const char* name;
    const char* text;
  };
  // Two rows guard against 32-bit wrap-around. 4294967296 is 2^32 and would be cut to 0, a valid
  // index. A submesh at 4294967295 with 3 indices would end at 2 after wrapping, which looks as if
  // it fits in the 3 indices.
  const Case cases[] = {
      {"not JSON", "{positions"},
      {"not an object", "[1,2,3]"},
      {"no positions", R"({"indices": [0,1,2]})"},
      {"positions not in threes", R"({"positions": [0,0,0,1], "indices": [0,0,0]})"},
      {"positions not numbers", R"({"positions": [0,0,"a"], "indices": [0,0,0]})"},
      {"no indices", R"({"positions": [0,0,0]})"},
      {"index out of range", R"({"positions": [0,0,0, 0,1,0, 1,0,0], "indices": [0,1,3]})"},
      {"negative index", R"({"positions": [0,0,0, 0,1,0, 1,0,0], "indices": [0,1,-1]})"},
      {"fractional index", R"({"positions": [0,0,0, 0,1,0, 1,0,0], "indices": [0,1,1.5]})"},
      {"index above 32 bits", R"({"positions": [0,0,0, 0,1,0, 1,0,0], "indices": [0,1,4294967296]})"},
      {"partial triangle", R"({"positions": [0,0,0, 0,1,0, 1,0,0], "indices": [0,1]})"},
      {"normals count wrong",
       R"({"positions": [0,0,0, 0,1,0, 1,0,0], "normals": [0,1,0], "indices": [0,1,2]})"},
      {"submesh past the end",
       R"({"positions": [0,0,0, 0,1,0, 1,0,0], "indices": [0,1,2], "submeshes": [[0, 6]]})"},
      {"submesh overflowing",
       R"({"positions": [0,0,0, 0,1,0, 1,0,0], "indices": [0,1,2], "submeshes": [[4294967295, 3]]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(parse_json_mesh(c.text, error));
    EXPECT_FALSE(error.empty());
  }
}

TEST(MeshFileTest, UnknownExtensionAndMissingFileAreErrorsNamingTheFile) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "hm_mesh_file_test";
  std::filesystem::create_directories(folder);
  // The temporary stream is destroyed at the end of the statement, so the file is flushed and
  // closed before the loader opens it.
  std::ofstream(folder / "model.fbx") << "binary";
  std::string error;
  EXPECT_FALSE(load_mesh_file(folder / "model.fbx", error));
  EXPECT_NE(error.find("model.fbx"), std::string::npos);
  // The extension is a known one, so this reaches the failure to open the file and not the one
  // above.
  EXPECT_FALSE(load_mesh_file(folder / "missing.obj", error));
  EXPECT_NE(error.find("missing.obj"), std::string::npos);
  std::ofstream(folder / "tri.obj") << "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n";
  EXPECT_TRUE(load_mesh_file(folder / "tri.obj", error)) << error;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace hm::render
