/*
 * Checks collision against triangle meshes by giving a collider a generated floor, then dropping a
 * ball on it or casting rays down at it. The floor's height and the object's position and scale
 * fix the expected numbers. The last test uses absent and broken meshes, which must stop nothing
 * and leave a log entry.
 */
#include "platform/physics/mesh_collider.h"

#include <gtest/gtest.h>

#include <memory>

#include "physics/physics_fixture.h"
#include "platform/engine/log.h"
#include "platform/physics/physics.h"

namespace hm::physics {
namespace {

using engine::Vec3;

// A square of level floor 20 wide at height `y`, as two triangles.
std::shared_ptr<render::Mesh> floor_mesh(const float y) {
  auto mesh = std::make_shared<render::Mesh>();
  mesh->positions = {{-10.0f, y, -10.0f}, {10.0f, y, -10.0f}, {10.0f, y, 10.0f}, {-10.0f, y, 10.0f}};
  // Wound so that edge 0 to 2 crossed with edge 0 to 1 points to +y, matching the upward normal
  // the ray test expects.
  mesh->indices = {0, 2, 1, 0, 3, 2};
  mesh->recalculate_bounds();
  return mesh;
}

using MeshColliderTest = PhysicsTest;

TEST_F(MeshColliderTest, ABodyRestsOnAMeshAndRaysHitItsTriangles) {
  MeshCollider& ground = object_at("Terrain", {}).add_component<MeshCollider>();
  ground.mesh = engine::Asset<render::Mesh>("meshes/terrain.obj", floor_mesh(1.0f));
  Rigidbody& body = ball("Ball", {2.0f, 4.0f, 0.0f});
  run(3.0f);
  EXPECT_NEAR(body.transform().position().y, 1.5f, 0.05f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({-5.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
  EXPECT_EQ(hit.collider, &ground);
  EXPECT_NEAR(hit.distance, 9.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
}

TEST_F(MeshColliderTest, TheObjectsScaleAndPlacementApplyToTheMesh) {
  engine::GameObject& terrain = object_at("Terrain", {0.0f, 2.0f, 0.0f});
  terrain.transform().set_local_scale({1.0f, 3.0f, 1.0f});
  terrain.add_component<MeshCollider>().mesh =
      engine::Asset<render::Mesh>("meshes/terrain.obj", floor_mesh(1.0f));
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
  EXPECT_NEAR(hit.point.y, 5.0f, 1e-3f);  // 2 + 1 * 3
}

TEST_F(MeshColliderTest, WithoutAUsableMeshItCollidesWithNothing) {
  // A static setting that outlives the test, so it is switched back on at the end.
  engine::Log::set_stderr_enabled(false);
  object_at("NoMesh", {}).add_component<MeshCollider>();
  auto broken = floor_mesh(0.0f);
  broken->indices.push_back(7);  // a partial triangle pointing past the vertices
  MeshCollider& bad = object_at("BadMesh", {}).add_component<MeshCollider>();
  bad.mesh = engine::Asset<render::Mesh>("meshes/bad.obj", broken);
  Rigidbody& body = ball("Ball", {0.0f, 2.0f, 0.0f});
  run(1.0f);
  // Free fall from 2 covers about 4.9 units in a second, so ending below -1 means neither object
  // held the ball.
  EXPECT_LT(body.transform().position().y, -1.0f);
  RaycastHit hit;
  // Cast at x = 5, within the floor's extent but clear of the ball falling at x = 0.
  EXPECT_FALSE(Physics::raycast({5.0f, 10.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, hit));
  // The reason is taken from validate itself, so rewording it there does not break this test.
  EXPECT_TRUE(engine::Log::contains("A mesh collider's mesh is unusable (" + [&] {
    std::string error;
    broken->validate(error);
    return error;
  }() + "); it collides with nothing"));
  engine::Log::set_stderr_enabled(true);
}

}  // namespace
}  // namespace hm::physics
