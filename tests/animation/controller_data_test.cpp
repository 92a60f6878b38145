/*
 * Feeds JSON for an Animator component through the scene loader and checks how bad data is handled
 * at two depths. Data with the wrong shape makes the load itself fail, so no object appears. Data
 * that is well formed but contradicts itself still loads, with the faulty pieces logged and
 * dropped. The fixture supplies the loader, the world, the stepping and the log search that the
 * tests share.
 */
#include <gtest/gtest.h>

#include <string>

#include "animation/animation_scene.h"
#include "platform/animation/animator.h"

namespace hm::animation {
namespace {

using ControllerDataTest = AnimationScene;

// Splices `fields` in unquoted as the value of the component's "fields" key, so it must be a
// complete JSON value; "{}" is the smallest one used here.
std::string scene_with_animator(const std::string& fields) {
  return R"({"objects": [{"id": "a", "name": "Rig", "components": [{"type": "Animator", "fields": )" +
         fields + "}]}]}";
}

TEST_F(ControllerDataTest, MalformedControllerDataIsRefusedByTheLoader) {
  const char* const bad[] = {
      R"({"parameters": [{"name": "AnimState", "kind": "float"}]})",
      R"({"parameters": [{"name": "LegBreaked", "kind": "bool", "default": 1}]})",
      R"({"states": [{"name": "any"}]})",
      R"({"transitions": [{"from": "A", "to": "B"}]})",
      R"({"transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Die", "mode": "maybe"}]}]})",
      R"({"clips": [{"name": "C", "curves": [{"path": "x", "property": "colour", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}]})",
      R"({"clips": [{"name": "C", "curves": [{"property": "position", "keys": [{"time": 1, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 0, 0]}]}]}]})",
      R"({"clips": [{"name": "C", "curves": [{"property": "active", "keys": [{"time": 0, "value": [1, 0, 0]}]}]}]})",
      R"({"clips": [{"name": "C", "events": [{"time": -1, "operation": "Mark"}]}]})",
      R"({"clips": [{"name": "C", "events": [{"time": 0, "operation": "Mark", "argument": [1, 2]}]}]})",
  };
  for (const char* fields : bad) {
    // The capture is emptied per document; otherwise an error from an earlier one would satisfy
    // the count below.
    engine::Log::clear_capture();
    EXPECT_FALSE(load(scene_with_animator(fields))) << fields;
    EXPECT_GE(logged(engine::LogLevel::error, "animation_test.json"), 1) << fields;
    EXPECT_EQ(world.find("Rig"), nullptr) << fields;
  }
}

TEST_F(ControllerDataTest, InconsistentControllersLogEachProblemAndLeaveTheBrokenPieceOut) {
  ASSERT_TRUE(load(scene_with_animator(R"({
    "parameters": [{"name": "AnimState", "kind": "int"}, {"name": "AnimState", "kind": "bool"},
                   {"name": "animate", "kind": "trigger"}],
    "states": [{"name": "Idle", "clip": "Missing"}, {"name": "Hit"}],
    "defaultState": "Nowhere",
    "transitions": [
      {"from": "Idle", "to": "Ghost", "conditions": [{"parameter": "animate", "mode": "if"}]},
      {"from": "Idle", "to": "Hit", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 1}]},
      {"from": "Idle", "to": "Hit", "conditions": [{"parameter": "animate", "mode": "equals", "threshold": 1}]}
    ],
    "clips": [{"name": "Wave", "curves": [{"path": "Arm", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}]
  })")));
  Animator& animator = component<Animator>("Rig");
  animator.set_trigger("animate");
  animator.set_integer("AnimState", 9);
  run(0.5f);
  // "Idle" is entered although its clip and the named default state are both unknown. The trigger
  // is set, yet none of the three transitions out of it fires, because each has a broken target or
  // condition.
  EXPECT_EQ(animator.current_state(), "Idle");
  const char* const problems[] = {
      "\"AnimState\" is declared twice", "the unknown clip \"Missing\"",
      "\"Nowhere\" is unknown",          "Idle -> Ghost names an unknown state",
      "the unknown parameter \"Speed\"", "tests \"animate\" with a mode that does not suit its kind",
  };
  // Exactly one line per problem, even after half a second of stepping, so a message repeated on
  // each frame would fail here.
  for (const char* problem : problems) EXPECT_EQ(logged(engine::LogLevel::error, problem), 1) << problem;
  EXPECT_EQ(logged(engine::LogLevel::warning, "\"Arm\", which is not below it"), 1);
}

TEST_F(ControllerDataTest, AnAnimatorWithoutStatesDoesNothing) {
  ASSERT_TRUE(load(scene_with_animator("{}")));
  Animator& animator = component<Animator>("Rig");
  run(0.2f);
  EXPECT_EQ(animator.current_state(), "");
  EXPECT_FALSE(animator.play("Idle"));
}

}  // namespace
}  // namespace hm::animation
