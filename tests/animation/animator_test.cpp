/*
 * Drives animators loaded from JSON scenes through parameters, transitions and clips. A test loads
 * a scene, sets parameters by name, steps the world and then reads the current state or the pose
 * of an animated child. Setting a parameter only stores it; the state changes when the world
 * steps, so every check of a transition needs at least one frame after the change. Triggers are
 * used up by the transition they fire, while ints and bools keep their value. The fixture gives
 * each test its own world and clears the log.
 */
#include "platform/animation/animator.h"

#include <gtest/gtest.h>

#include <string>

#include "animation/animation_scene.h"

namespace hm::animation {
namespace {

// An NPC's controller as a level would write it, with the parameter names the game uses.
const char* const kNpcScene = R"({"objects": [
  {"id": "npc", "name": "Npc", "components": [{"type": "Animator", "fields": {
    "parameters": [
      {"name": "AnimState", "kind": "int"},
      {"name": "LegBreaked", "kind": "bool"},
      {"name": "Die", "kind": "trigger"}
    ],
    "states": [
      {"name": "Idle"}, {"name": "Run"}, {"name": "HitRight"}, {"name": "HitLeft"}, {"name": "Limp"}, {"name": "Dead"}
    ],
    "transitions": [
      {"from": "any", "to": "Dead", "conditions": [{"parameter": "Die", "mode": "if"}]},
      {"from": "Idle", "to": "Run", "conditions": [{"parameter": "AnimState", "mode": "equals", "threshold": 2}]},
      {"from": "Idle", "to": "Limp", "conditions": [
        {"parameter": "AnimState", "mode": "less", "threshold": 5},
        {"parameter": "LegBreaked", "mode": "if"}]},
      {"from": "Idle", "to": "HitRight", "conditions": [{"parameter": "AnimState", "mode": "equals", "threshold": 5}]},
      {"from": "Idle", "to": "HitLeft", "conditions": [{"parameter": "AnimState", "mode": "greater", "threshold": 5}]},
      {"from": "Run", "to": "Idle", "conditions": [{"parameter": "AnimState", "mode": "notequal", "threshold": 2}]}
    ]}}]}
]})";

// A chat panel whose one trigger both opens and closes it.
const char* const kPanelScene = R"({"objects": [
  {"id": "panel", "name": "Panel", "components": [{"type": "Animator", "fields": {
    "parameters": [{"name": "AnimTrigger", "kind": "trigger"}],
    "states": [{"name": "Hidden"}, {"name": "Shown"}],
    "transitions": [
      {"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "AnimTrigger", "mode": "if"}]},
      {"from": "Shown", "to": "Hidden", "conditions": [{"parameter": "AnimTrigger", "mode": "if"}]}
    ]}}]}
]})";

using AnimatorTest = AnimationScene;

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnceAndIsConsumed) {
  ASSERT_TRUE(load(kNpcScene));
  Animator& animator = component<Animator>("Npc");
  // The scene names no default state, so the animator starts in the first one listed, even before
  // any frame has run.
  EXPECT_EQ(animator.current_state(), "Idle");

  // By name, as a control or scenario does.
  EXPECT_EQ(world.send_message(animator.game_object(), "SetTrigger", std::string("Die")), 1);
  // The message only stores the trigger; it stays set until a step evaluates the transitions.
  EXPECT_TRUE(animator.is_trigger_set("Die"));
  world.step(kFrame);
  // The transition to Dead starts from "any", so it needs no entry of its own in Idle.
  EXPECT_EQ(animator.current_state(), "Dead");
  EXPECT_FALSE(animator.is_trigger_set("Die"));
}

TEST_F(AnimatorTest, ATriggerTogglesBetweenTwoStatesOneStepPerFiring) {
  ASSERT_TRUE(load(kPanelScene));
  Animator& panel = component<Animator>("Panel");
  const char* const expected[] = {"Shown", "Hidden", "Shown"};
  for (const char* state : expected) {
    panel.set_trigger("AnimTrigger");
    // 0.1 s is six frames, not one. If the trigger survived its transition, the panel would swing
    // back and forth in the frames left over instead of resting in the state expected.
    run(0.1f);
    EXPECT_EQ(panel.current_state(), state);
  }
}

TEST_F(AnimatorTest, IntAndBoolConditionsPickTheState) {
  struct Case {
    int anim_state;
    bool leg_breaked;
    const char* state;
  };
  // All conditions of a transition must hold together. With 3 and a true LegBreaked, Limp's "less
  // than 5" and its bool both pass; with 6 the first fails, so the bool alone does not lead to
  // Limp and "greater than 5" picks HitLeft.
  const Case cases[] = {
      {0, false, "Idle"},    {2, false, "Run"}, {5, false, "HitRight"},
      {6, false, "HitLeft"}, {3, true, "Limp"}, {6, true, "HitLeft"},
  };
  for (const Case& c : cases) {
    // Each case loads a new NPC and destroys it at the end, so every one starts in Idle and the
    // path "Npc" finds only the current object.
    ASSERT_TRUE(load(kNpcScene));
    Animator& animator = component<Animator>("Npc");
    animator.set_integer("AnimState", c.anim_state);
    animator.set_bool("LegBreaked", c.leg_breaked);
    world.step(kFrame);
    EXPECT_EQ(animator.current_state(), c.state)
        << "AnimState " << c.anim_state << ", LegBreaked " << c.leg_breaked;
    // Read after the transition was taken: unlike a trigger, these values are not reset by it.
    EXPECT_EQ(animator.get_integer("AnimState"), c.anim_state);
    EXPECT_EQ(animator.get_bool("LegBreaked"), c.leg_breaked);
    world.destroy_now(animator.game_object());
  }
}

TEST_F(AnimatorTest, LeavingAStateWhenItsConditionStopsHolding) {
  ASSERT_TRUE(load(kNpcScene));
  Animator& animator = component<Animator>("Npc");
  animator.set_integer("AnimState", 2);
  world.step(kFrame);
  ASSERT_EQ(animator.current_state(), "Run");
  // Run's only own way out is "not equal to 2", so any other number would do; with 0 and
  // LegBreaked false, nothing then leads on from Idle.
  animator.set_integer("AnimState", 0);
  world.step(kFrame);
  EXPECT_EQ(animator.current_state(), "Idle");
}

TEST_F(AnimatorTest, ParametersChangedAfterSettledFramesTakeTheirTransitionsInEachState) {
  // Each change comes after half a second in which nothing could be taken, and some lead back to a
  // state and values seen before.
  ASSERT_TRUE(load(kNpcScene));
  Animator& animator = component<Animator>("Npc");
  struct Change {
    int anim_state;
    bool leg_breaked;
    const char* state;
  };
  // The third row changes only LegBreaked. Run has no transition that looks at it, so the state
  // must stay, although the same values seen from Idle would also satisfy Limp's conditions. Rows
  // four to six return to earlier states and values, where an answer remembered from before would
  // be stale.
  const Change changes[] = {{0, false, "Idle"}, {2, false, "Run"},  {2, true, "Run"}, {0, false, "Idle"},
                            {2, false, "Run"},  {0, false, "Idle"}, {3, true, "Limp"}};
  for (const Change& c : changes) {
    run(0.5f);
    animator.set_integer("AnimState", c.anim_state);
    animator.set_bool("LegBreaked", c.leg_breaked);
    world.step(kFrame);
    // The second step gives a wrong follow-up transition the chance to show itself; in each row
    // the first step is enough to reach the expected state.
    world.step(kFrame);
    EXPECT_EQ(animator.current_state(), c.state)
        << "AnimState " << c.anim_state << ", LegBreaked " << c.leg_breaked;
  }
  run(0.5f);
  // Limp has no transition of its own, so only the one from "any" can leave it. The trigger must
  // get through even after half a second of settled frames.
  animator.set_trigger("Die");
  world.step(kFrame);
  EXPECT_EQ(animator.current_state(), "Dead");
}

TEST_F(AnimatorTest, ADisabledAnimatorNeitherEvaluatesNorPlaysAndKeepsItsParameters) {
  ASSERT_TRUE(load(R"({"objects": [
    {"id": "box", "name": "Box", "components": [{"type": "Animator", "fields": {
      "parameters": [{"name": "ToggleBox", "kind": "trigger"}],
      "states": [{"name": "Closed", "clip": "Closed"}, {"name": "Opened", "clip": "Open"}],
      "clips": [
        {"name": "Closed", "curves": [{"path": "Lid", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
        {"name": "Open", "curves": [{"path": "Lid", "property": "position",
          "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 1, 0]}]}]}],
      "transitions": [{"from": "Closed", "to": "Opened", "conditions": [{"parameter": "ToggleBox", "mode": "if"}]}]
    }}]},
    {"id": "lid", "name": "Lid", "parent": "box"}
  ]})"));
  Animator& animator = component<Animator>("Box");
  const engine::Transform& lid = world.find("Box/Lid")->transform();
  animator.set_enabled(false);
  // Set while the animator is disabled: the trigger must be kept and take effect only once it is
  // enabled again.
  animator.set_trigger("ToggleBox");
  run(0.5f);
  EXPECT_EQ(animator.current_state(), "Closed");
  EXPECT_EQ(lid.local_position(), engine::Vec3{});

  // No second set_trigger() is made, so reaching Opened proves that the stored one was still
  // there.
  animator.set_enabled(true);
  run(0.5f);
  EXPECT_EQ(animator.current_state(), "Opened");
  // The lid rises 1 m in 1 s, so half a second gives about 0.5. The tolerance of 0.02 covers one
  // frame, 0.0167 s, lost to taking the transition.
  EXPECT_NEAR(lid.local_position().y, 0.5f, 0.02f);
  animator.set_enabled(false);
  run(0.5f);
  // Disabling freezes the pose as it is: the lid neither goes on to 1 nor falls back to 0.
  EXPECT_NEAR(lid.local_position().y, 0.5f, 0.02f);
}

TEST_F(AnimatorTest, UnknownOrMismatchedParametersWarnAndChangeNothing) {
  ASSERT_TRUE(load(kNpcScene));
  Animator& animator = component<Animator>("Npc");
  animator.set_trigger("DoorAction");
  // The name exists but its kind is int, so the call is refused; true must not be stored as 1,
  // which the check of AnimState below would reveal.
  animator.set_bool("AnimState", true);
  animator.set_integer("Die", 3);
  // Reading an unknown name gives 0 and does not fail, so callers cannot tell it from a parameter
  // that holds 0.
  EXPECT_EQ(animator.get_integer("Nothing"), 0);
  world.step(kFrame);
  EXPECT_EQ(animator.current_state(), "Idle");
  EXPECT_EQ(animator.get_integer("AnimState"), 0);
  EXPECT_EQ(logged(engine::LogLevel::warning, "no parameter \"DoorAction\""), 1);
  EXPECT_EQ(logged(engine::LogLevel::warning, "\"AnimState\" is not a bool"), 1);
  EXPECT_EQ(logged(engine::LogLevel::warning, "\"Die\" is not an int"), 1);
}

TEST_F(AnimatorTest, AnExitTimeTransitionWaitsForTheClipAndBlendsIntoTheNextState) {
  ASSERT_TRUE(load(R"({"objects": [
    {"id": "door", "name": "Door", "components": [{"type": "Animator", "fields": {
      "states": [{"name": "Swing", "clip": "Swing"}, {"name": "Rest", "clip": "Rest"}],
      "clips": [
        {"name": "Swing", "curves": [{"path": "Leaf", "property": "position",
          "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [2, 0, 0]}]}]},
        {"name": "Rest", "curves": [{"path": "Leaf", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]}],
      "transitions": [{"from": "Swing", "to": "Rest", "exitTime": 1.0, "duration": 0.5}]
    }}]},
    {"id": "leaf", "name": "Leaf", "parent": "door"}
  ]})"));
  Animator& animator = component<Animator>("Door");
  const engine::Transform& leaf = world.find("Door/Leaf")->transform();
  // No condition guards this transition, only the exit time. At 0.9 s the 1 s clip is still
  // running; at 1.1 s it has passed its end.
  run(0.9f);
  EXPECT_EQ(animator.current_state(), "Swing");
  run(0.2f);
  // During a blend the target already counts as the current state, though the pose is still mostly
  // that of Swing.
  EXPECT_EQ(animator.current_state(), "Rest");
  // About 0.1 s into the 0.5 s blend a fifth of the way is done: 2 m times 0.8 is roughly 1.6 m.
  const float blend_start = leaf.local_position().x;
  EXPECT_GT(blend_start, 1.0f);  // early in the blend from 2 m back to 0
  // This brings the time to about 1.6 s, past the end of the blend at 1.5 s, so only Rest's pose
  // is left.
  run(0.5f);
  EXPECT_NEAR(leaf.local_position().x, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace hm::animation
