/*
 * Feeds scenes written as JSON text through the engine's parser and builder and checks what
 * arrives in the physics world. The fixture registers the physics component types first; load()
 * then parses the text, builds the objects inside one batch and returns the problem lines. One
 * test simulates the built world and reads component values back, the other gives a field a value
 * of the wrong type and expects a problem naming it.
 */
#include <gtest/gtest.h>

#include "physics/physics_fixture.h"
#include "platform/engine/load_problems.h"
#include "platform/engine/registry.h"
#include "platform/engine/scene_builder.h"
#include "platform/engine/scene_parser.h"
#include "platform/physics/capsule_collider.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_types.h"

namespace hm::physics {
namespace {

class SceneDataTest : public PhysicsTest {
 protected:
  // Must come before load(), because a scene names its components by type strings such as
  // "BoxCollider".
  SceneDataTest() { register_physics_types(engine::Registry::instance()); }

  // Builds the scene text into the world; the problems found, one per line.
  std::vector<std::string> load(const char* text) {
    engine::LoadProblems problems("test.json");
    const auto description = engine::parse_scene(engine::Json::parse(text), false, problems);
    // Without a description nothing is built, and the caller learns of it from the returned lines
    // alone.
    if (description) {
      world.begin_batch();
      engine::SceneBuilder builder(world, *description, problems);
      builder.build(nullptr);
      world.end_batch();
    }
    return problems.lines();
  }
};

TEST_F(SceneDataTest, APhysicsSceneWrittenInDataBehavesAsBuiltInCode) {
  // The floor's top is at y = -0.5 + 1 / 2 = 0. The crate's capsule is as high as twice its
  // radius, so it has no straight part and rests like a ball of radius 0.5.
  const auto problems = load(R"({"objects": [
    {"id": "floor", "transform": {"position": [0, -0.5, 0]},
     "components": [{"type": "BoxCollider", "fields": {"size": [20, 1, 20]}}]},
    {"id": "crate", "layer": 4, "transform": {"position": [0, 3, 0]},
     "components": [{"type": "CapsuleCollider", "fields": {"radius": 0.5, "height": 1, "direction": 2, "center": [0, 0.5, 0]}},
                    {"type": "Rigidbody", "fields": {"mass": 3, "drag": 0.1, "angularDrag": 0.2, "useGravity": true,
                                                      "isKinematic": false, "freezeRotation": true}}]},
    {"id": "zone", "components": [{"type": "SphereCollider", "fields": {"radius": 2, "isTrigger": true}},
                                   {"type": "BoxCollider2D", "fields": {"size": [1, 2], "offset": [0, 1], "isTrigger": true}}]},
    {"id": "player", "transform": {"position": [5, 0, 0]},
     "components": [{"type": "CharacterController", "fields": {"height": 1.8, "radius": 0.4, "center": [0, 0.9, 0],
                                                               "stepOffset": 0.3, "slopeLimit": 50, "skinWidth": 0.03}}]},
    {"id": "terrain", "components": [{"type": "MeshCollider", "fields": {"mesh": null}}]}
  ]})");
  // gtest evaluates the message only on failure, so front() is not called on an empty list.
  ASSERT_TRUE(problems.empty()) << problems.front();
  run(2.0f);
  engine::GameObject* crate = world.find("crate");
  ASSERT_NE(crate, nullptr);
  // The capsule's centre sits 0.5 above the object's origin: resting, the object stands at y = 0.
  EXPECT_NEAR(crate->transform().position().y, 0.0f, 0.05f);
  EXPECT_FLOAT_EQ(crate->get_component<Rigidbody>()->mass, 3.0f);
  EXPECT_NEAR(world.find("player")->get_component<CharacterController>()->slope_limit, 50.0f, 1e-6f);
}

TEST_F(SceneDataTest, AWronglyTypedPhysicsFieldRefusesTheFile) {
  const auto problems = load(R"({"objects": [
    {"id": "crate", "components": [{"type": "Rigidbody", "fields": {"mass": "heavy"}}]}
  ]})");
  // A fatal check, because front() below needs at least one line.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems.front().find("mass"), std::string::npos);
}

}  // namespace
}  // namespace hm::physics
