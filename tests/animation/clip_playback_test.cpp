/*
 * Plays clips through both the Animator and the simpler Animation component and checks the poses
 * and event calls that result. Scenes come from JSON text, the world is stepped frame by frame,
 * and the tests read child transforms, active flags or what an EventProbe recorded. Events reach
 * the probe by operation name, so it has to sit on the object that plays the clip. Times are
 * compared with about a frame of tolerance, because poses and events change only when the world
 * steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "animation/animation_scene.h"
#include "platform/animation/animation.h"
#include "platform/animation/animator.h"

namespace hm::animation {
namespace {

using ClipTest = AnimationScene;

// A door whose default state plays a 1 s clip: the hinge slides 2 m up and the lamp below it comes on
// at 0.5 s; a looping 1 s "Idle" clip calls Hit(7) and Mark() at 0.5 s into every pass.
const char* const kDoorScene = R"({"objects": [
  {"id": "door", "name": "Door", "components": [
    {"type": "EventProbe"},
    {"type": "Animator", "fields": {
      "parameters": [{"name": "DoorAction", "kind": "trigger"}],
      "states": [{"name": "Open", "clip": "Open"}, {"name": "Idle", "clip": "Idle"}],
      "defaultState": "Open",
      "transitions": [{"from": "Open", "to": "Idle", "conditions": [{"parameter": "DoorAction", "mode": "if"}]}],
      "clips": [
        {"name": "Open", "curves": [
          {"path": "Hinge", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]},
          {"path": "Hinge/Lamp", "property": "active", "keys": [{"time": 0, "value": false}, {"time": 0.5, "value": true}]}
        ]},
        {"name": "Idle", "length": 1, "loop": true, "events": [
          {"time": 0.5, "operation": "Hit", "argument": 7}, {"time": 0.5, "operation": "Mark"}]}
      ]}}]},
  {"id": "hinge", "name": "Hinge", "parent": "door"},
  {"id": "lamp", "name": "Lamp", "parent": "hinge"}
]})";

// The trigger is never set, so the door stays in its default state and plays Open from the first
// frame on.
TEST_F(ClipTest, AClipKeysAChildsLocalPositionOverTimeAndTogglesAnActiveFlag) {
  ASSERT_TRUE(load(kDoorScene));
  engine::GameObject& hinge = *world.find("Door/Hinge");
  engine::GameObject& lamp = *hinge.transform().find("Lamp");
  struct Moment {
    float at;  // seconds of game time
    float height;
    bool lamp_on;
  };
  // The height is twice the time while the clip runs: 0.25 s gives 0.5 m and 0.75 s gives 1.5 m.
  // At 1.5 s the clip is over and its last key, 2 m, is held. The lamp's flag does not blend; it
  // switches at its key at 0.5 s.
  const Moment moments[] = {{0.25f, 0.5f, false}, {0.75f, 1.5f, true}, {1.5f, 2.0f, true}};
  float now = 0.0f;
  for (const Moment& m : moments) {
    // run() takes a duration, so only the time since the last moment is passed.
    run(m.at - now);
    now = m.at;
    EXPECT_NEAR(hinge.transform().local_position().y, m.height, 0.02f) << "at " << m.at << " s";
    EXPECT_EQ(lamp.active_self(), m.lamp_on) << "at " << m.at << " s";
  }
}

TEST_F(ClipTest, AnEventCallsItsOperationAtItsClipTimeOncePerPass) {
  ASSERT_TRUE(load(kDoorScene));
  component<Animator>("Door").set_trigger("DoorAction");
  EventProbe& probe = component<EventProbe>("Door");
  world.step(kFrame);  // takes the transition and plays the loop's first frame
  // The clock has already moved past the loop's first frame, so that frame is taken off again to
  // get the moment the loop began.
  const float started = world.clock().time() - kFrame;
  // Events are due 0.5, 1.5 and 2.5 s after the start; the next would come at 3.5 s, so 3.2 s
  // holds exactly three passes.
  run(3.2f);
  EXPECT_EQ(probe.hits, (std::vector<int>{7, 7, 7}));
  ASSERT_EQ(probe.marks.size(), 3u);
  for (std::size_t pass = 0; pass < 3; ++pass) {
    EXPECT_NEAR(probe.marks[pass] - started, 0.5f + static_cast<float>(pass), kFrame + 1e-3f)
        << "pass " << pass;
  }
}

// Mark is listed after Vanish at the same time. Once Vanish has destroyed the object, the player
// must stop before calling Mark, which would reach the world through a component that is gone.
TEST_F(ClipTest, AnEventThatDestroysItsOwnObjectEndsThePassSafely) {
  ASSERT_TRUE(load(R"({"objects": [
    {"id": "crate", "name": "Crate", "components": [
      {"type": "EventProbe"},
      {"type": "Animation", "fields": {"clip": "Break", "clips": [{"name": "Break", "length": 1, "events": [
        {"time": 0.2, "operation": "Vanish"}, {"time": 0.2, "operation": "Mark"}]}]}}]}
  ]})"));
  run(0.5f);
  EXPECT_EQ(world.find("Crate"), nullptr);
}

TEST_F(ClipTest, AnEventWithNoReceiverWarnsOnce) {
  ASSERT_TRUE(load(R"({"objects": [
    {"id": "sign", "name": "Sign", "components": [
      {"type": "Animation", "fields": {"clip": "Blink", "clips": [{"name": "Blink", "length": 0.5, "loop": true,
        "events": [{"time": 0.1, "operation": "WastedSetActive"}]}]}}]}
  ]})"));
  // Four passes fit into 2 s, with the event due at 0.1, 0.6, 1.1 and 1.6 s, yet the missing
  // operation may be reported only the first time.
  run(2.0f);
  EXPECT_EQ(logged(engine::LogLevel::warning, "\"WastedSetActive\""), 1);
}

TEST_F(ClipTest, LegacyPlayRunsTheDefaultClipToItsEnd) {
  ASSERT_TRUE(load(R"({"objects": [
    {"id": "coin", "name": "Coin", "components": [
      {"type": "EventProbe"},
      {"type": "Animation", "fields": {"clip": "Spin", "playAutomatically": false, "clips": [
        {"name": "Spin", "curves": [{"path": "", "property": "scale",
          "keys": [{"time": 0, "value": [1, 1, 1]}, {"time": 1, "value": [3, 3, 3]}]}],
         "events": [{"time": 1, "operation": "Mark"}]}]}}]}
  ]})"));
  Animation& animation = component<Animation>("Coin");
  const engine::Transform& coin = animation.transform();
  // With playAutomatically off nothing may move by itself; this half second also must not count
  // towards the clip's time.
  run(0.5f);
  EXPECT_FALSE(animation.is_playing());
  EXPECT_EQ(coin.local_scale(), engine::Vec3::one());

  // The answer 1 is the number of receivers: Animation takes "Play", while the EventProbe beside
  // it has no such operation.
  EXPECT_EQ(world.send_message(animation.game_object(), "Play"), 1);
  EXPECT_TRUE(animation.is_playing());
  run(0.5f);
  // The scale goes from 1 to 3 in 1 s, so halfway it is 1 + 2 * 0.5 = 2.
  EXPECT_NEAR(coin.local_scale().x, 2.0f, 0.05f);
  run(1.0f);
  EXPECT_FALSE(animation.is_playing());
  // Compared exactly: the frame that passes the end must apply the last key itself, not the last
  // value sampled before it.
  EXPECT_EQ(coin.local_scale(), (engine::Vec3{3, 3, 3}));
  // The event lies on the clip's very end. It must still be called in the frame that stops the
  // playback, and only once.
  EXPECT_EQ(component<EventProbe>("Coin").marks.size(), 1u);
}

TEST_F(ClipTest, PlayOnStartBeginsTheDefaultClipOnTheFirstFrame) {
  ASSERT_TRUE(load(R"({"objects": [
    {"id": "fan", "name": "Fan", "components": [
      {"type": "Animation", "fields": {"clip": "Turn", "clips": [{"name": "Turn", "length": 2, "loop": true}]}}]}
  ]})"));
  // The scene leaves playAutomatically out, so this test depends on the field being on by default.
  Animation& animation = component<Animation>("Fan");
  world.step(kFrame);
  EXPECT_TRUE(animation.is_playing());
  // Five seconds are two and a half passes of the 2 s clip; a looping clip does not stop at its
  // end, even when it has no curves.
  run(5.0f);
  EXPECT_TRUE(animation.is_playing());
}

}  // namespace
}  // namespace hm::animation
