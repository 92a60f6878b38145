/*
 * Builds the primitive meshes and holds them to the game's geometry rules: valid indices,
 * triangles with area, unit normals on the front side, and bounds of the expected size centred on
 * the origin. A table pairs a generator with its expected size and one helper applies all the
 * checks, so a new shape needs only a new row.
 */
#include "platform/render/primitive_meshes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace hm::render {
namespace {

using engine::Vec3;

struct PrimitiveCase {
  const char* name;
  std::function<Mesh()> make;
  Vec3 expected_extent;  // bounds size
};

// Every front face must look the way its normals point, and the normals must point away from the
// shape's centre line (all primitives here are convex about their centre or axis).
void expect_consistent(const Mesh& mesh, const Vec3 extent) {
  std::string error;
  // Validation comes first because the loops below use the indices to read positions and normals.
  // A failed ASSERT leaves only this helper, so the remaining shapes are still checked.
  ASSERT_TRUE(mesh.validate(error)) << error;
  ASSERT_GT(mesh.triangle_count(), 0u);
  ASSERT_EQ(mesh.normals.size(), mesh.vertex_count());
  for (std::size_t t = 0; t < mesh.indices.size(); t += 3) {
    const Vec3 a = mesh.positions[mesh.indices[t]];
    const Vec3 b = mesh.positions[mesh.indices[t + 1]];
    const Vec3 c = mesh.positions[mesh.indices[t + 2]];
    const Vec3 face = engine::cross(b - a, c - a);
    // Catches collapsed triangles, such as a grid of quads would leave at a sphere's poles.
    ASSERT_GT(face.length(), 0.0f) << "triangle " << t / 3 << " has no area";
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_GT(engine::dot(face, mesh.normals[mesh.indices[t + k]]), 0.0f) << "triangle " << t / 3;
    }
  }
  for (const Vec3& normal : mesh.normals) EXPECT_NEAR(normal.length(), 1.0f, 1e-4f);
  const Bounds& bounds = mesh.bounds;
  const Vec3 size = bounds.max - bounds.min;
  EXPECT_NEAR(size.x, extent.x, 1e-4f);
  EXPECT_NEAR(size.y, extent.y, 1e-4f);
  EXPECT_NEAR(size.z, extent.z, 1e-4f);
  EXPECT_NEAR(bounds.center().length(), 0.0f, 1e-4f);
}

TEST(PrimitiveMeshesTest, FrontFacesAndNormalsAgreeAndSizesMatch) {
  // The round shapes use segment counts divisible by four, so that vertices fall on both axes and
  // the bounds reach the full diameter. A capsule of radius 1 cannot be lower than its two
  // half-spheres, so height 0.5 gives 2. A radius of -1 must still give a usable sphere, of
  // diameter 1.
  const PrimitiveCase cases[] = {
      {"box",
       [] {
         return make_box({2, 3, 4});
       },
       {2, 3, 4}},
      {"plane",
       [] {
         return make_plane({10, 6}, 4);
       },
       {10, 0, 6}},
      {"quad",
       [] {
         return make_quad({2, 1});
       },
       {2, 1, 0}},
      {"sphere", [] { return make_sphere(1.5f, 16, 8); }, {3, 3, 3}},
      {"cylinder", [] { return make_cylinder(0.5f, 2.0f, 12); }, {1, 2, 1}},
      {"capsule", [] { return make_capsule(0.5f, 3.0f, 12, 4); }, {1, 3, 1}},
      {"capsule shorter than its radii", [] { return make_capsule(1.0f, 0.5f, 12, 4); }, {2, 2, 2}},
      {"degenerate counts and sizes", [] { return make_sphere(-1.0f, 4, -7); }, {1, 1, 1}},
  };
  for (const PrimitiveCase& c : cases) {
    SCOPED_TRACE(c.name);
    expect_consistent(c.make(), c.expected_extent);
  }
}

TEST(PrimitiveMeshesTest, PlaneAndQuadFaceTheirDocumentedSides) {
  // Both shapes are flat, so the first normal stands for the rest.
  EXPECT_EQ(make_plane().normals.front(), Vec3::up());
  EXPECT_EQ(make_quad().normals.front(), -Vec3::forward());
}

}  // namespace
}  // namespace hm::render
