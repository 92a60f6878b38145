// The ambient behaviours: flickering lights, random and steady turns, repeating sounds, the opening
// box and the cursor aids, driven by the engine's callbacks only.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ambient_fixture.h"
#include "environment/CursorLockHide.h"
#include "environment/FPSParticleSystemScaler.h"
#include "environment/FPSRandomRotateAngle.h"
#include "environment/Lightflicker.h"
#include "environment/MouseLock.h"
#include "environment/OpenCloseBOx.h"
#include "environment/RepeatSound.h"
#include "environment/Rotateobject.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/render/light.h"

namespace hm::game {
namespace {

using engine::GameObject;
using engine::Vec3;

class Ambient : public testing::AmbientWorld {};

// The angle between two rotations, in degrees.
float degrees_between(engine::Quat a, engine::Quat b) {
  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped. The cap at 1 matters because rounding can push the value slightly above it, where
  // acos gives NaN.
  const float dot = std::min(1.0f, std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w));
  return 2.0f * std::acos(dot) * 180.0f / 3.14159265f;
}

TEST_F(Ambient, FlickerFollowsTheNoiseRowBetweenTheLimitsEvenWhenTheyAreCrossed) {
  GameObject& lamp = world.create_object("Lamp");
  auto& light = lamp.add_component<render::Light>();
  auto& flicker = lamp.add_component<Lightflicker>();
  flicker.minFlickerIntensity = 2.5f;  // crossed: the light dims as the noise rises
  flicker.maxFlickerIntensity = 0.5f;
  for (int i = 0; i < 120; ++i) {
    frame();
    // The expected value is recomputed after the frame from the row the component chose and the
    // current game time, so the test doesn't depend on which row was drawn.
    const float noise = engine::Random::perlin_noise(flicker.randomintensity, world.clock().time());
    // Interpolation from 2.5 to 0.5 comes to 2.5 - 2 * noise: noise of 0.25 gives 2.0.
    EXPECT_NEAR(light.intensity, 2.5f - 2.0f * noise, 1e-4f);
    EXPECT_GE(light.intensity, 0.5f);
    EXPECT_LE(light.intensity, 2.5f);
  }
  EXPECT_GE(flicker.randomintensity, 0.0f);
  EXPECT_LE(flicker.randomintensity, 6.0f);
  EXPECT_EQ(flicker.mylight.get(), &light);
}

TEST_F(Ambient, FlickerWithoutALightDoesNothing) {
  world.create_object("Bare").add_component<Lightflicker>();
  frame();
  frame();
  // A missing light is an accepted set-up and must not even leave a log line.
  EXPECT_TRUE(engine::Log::captured().empty());
}

TEST_F(Ambient, ParticleScalerRemembersItsScaleOnItsFirstFrame) {
  auto& scaler = world.create_object("Smoke").add_component<FPSParticleSystemScaler>();
  scaler.particlesScale = 2.5f;
  frame();
  scaler.particlesScale = 4.0f;
  frame();
  // The second frame runs with 4.0 and must leave the remembered 2.5 alone.
  EXPECT_EQ(scaler.oldScale, 2.5f);
}

TEST_F(Ambient, RandomTurnsUseWholeDegreesOnTheChosenAxesOnly) {
  struct Case {
    bool x, y, z;
  };
  for (const Case c : {Case{false, false, false}, Case{false, false, true}, Case{true, true, false}}) {
    // The component is set up on a template because it turns as soon as it is enabled; the axes
    // must be chosen before the clone wakes.
    GameObject& source = world.create_template("Spark");
    auto& turner = source.add_component<FPSRandomRotateAngle>();
    turner.RotateX = c.x;
    turner.RotateY = c.y;
    turner.RotateZ = c.z;
    GameObject* spark = world.clone(source);
    ASSERT_NE(spark, nullptr);
    const Vec3 angles = spark->transform().local_euler_angles();
    if (!c.x && !c.y && !c.z) {
      EXPECT_NEAR(degrees_between(spark->transform().local_rotation(), engine::Quat::identity()), 0.0f,
                  1e-3f);
    }
    if (c.z && !c.x && !c.y) {
      EXPECT_NEAR(angles.x, 0.0f, 1e-3f);
      EXPECT_NEAR(angles.y, 0.0f, 1e-3f);
      // Folds the angle into 0 to 360, so that -30 and 330 are treated alike before rounding.
      const float z = std::fmod(angles.z + 360.0f, 360.0f);
      EXPECT_NEAR(z, std::round(z), 1e-2f) << "whole degrees";
    }
  }
}

TEST_F(Ambient, RandomTurnsRepeatEveryPeriodUntilTheObjectIsDeactivated) {
  GameObject& spark = world.create_object("Spark");
  auto& turner = spark.add_component<FPSRandomRotateAngle>();
  turner.period = 0.5f;
  engine::Quat last = spark.transform().local_rotation();
  std::vector<int> turn_frames;
  for (int i = 0; i < 61; ++i) {  // just over one second
    frame();
    const engine::Quat now = spark.transform().local_rotation();
    // Each frame is compared with the one before it, so the list holds the frames in which a turn
    // happened, counted from 1.
    if (degrees_between(now, last) > 1e-3f) turn_frames.push_back(i + 1);
    last = now;
  }
  // Enabled in the first frame, then 0.5 s and 1 s later (a draw of 0 degrees would hide a turn;
  // seed 11 draws none).
  EXPECT_EQ(turn_frames, (std::vector<int>{1, 31, 61}));

  spark.set_active(false);
  const engine::Quat parked = spark.transform().local_rotation();
  // One second covers two periods of 0.5 s, enough for a repeat that survived deactivation to
  // show.
  run(1.0f);
  EXPECT_NEAR(degrees_between(spark.transform().local_rotation(), parked), 0.0f, 1e-3f);

  spark.set_active(true);
  // No frame runs between enabling and this check: the turn has to happen inside set_active
  // itself.
  EXPECT_GT(degrees_between(spark.transform().local_rotation(), parked), 1e-3f)
      << "every enabling turns at once";
}

TEST_F(Ambient, RandomTurnsWithPeriodZeroComeEveryFrame) {
  GameObject& spark = world.create_object("Spark");
  spark.add_component<FPSRandomRotateAngle>();
  int turns = 0;
  engine::Quat last = spark.transform().local_rotation();
  for (int i = 0; i < 10; ++i) {
    frame();
    turns += degrees_between(spark.transform().local_rotation(), last) > 1e-3f ? 1 : 0;
    last = spark.transform().local_rotation();
  }
  // Ten frames should bring ten turns; one is allowed to be missing, since a random draw of 0
  // degrees leaves no visible change.
  EXPECT_GE(turns, 9);
}

TEST_F(Ambient, APropSpinsAboutItsOwnUpAxisWithScaledTime) {
  GameObject& prop = world.create_object("Fan");
  // Tipping the prop over makes its own up axis differ from the world's, so a spin about the wrong
  // one would show in the last check.
  prop.transform().set_euler_angles({90.0f, 0.0f, 0.0f});  // lying on its side
  auto& spinner = prop.add_component<Rotateobject>();
  spinner.speed = 90.0f;
  frame();  // the random start heading, then one frame's turn
  const Vec3 up = prop.transform().up();
  // The baseline is taken after the first frame because the random start heading would otherwise
  // be counted as spin.
  const engine::Quat after_start = prop.transform().rotation();

  world.clock().set_time_scale(0.5f);
  // One second at time scale 0.5 is half a second of game time, so 90 degrees per second give 45.
  run(1.0f);
  EXPECT_NEAR(degrees_between(prop.transform().rotation(), after_start), 45.0f, 0.5f)
      << "90 deg/s at half speed";
  EXPECT_NEAR((prop.transform().up() - up).length(), 0.0f, 1e-3f) << "it turns about its own up axis";
}

// One period setting and the frames, counted from 1, in which the sound must start.
struct RepeatCase {
  float repeatTime;
  std::vector<int> play_frames;  // frames of six seconds at 60 frames a second that start the sound
};

class RepeatingSound : public Ambient, public ::testing::WithParamInterface<RepeatCase> {};

// The wait of 1.5 s is 90 frames counted from the first one, so the sound starts in frame 91. A
// repeat time of 2 s adds 120 each time: 211, then 331; the next would be 451, after the 360
// frames of the test. A negative repeat time leaves just the first start.
TEST_P(RepeatingSound, PlaysFromOneAndAHalfSecondsThenOnEveryRepeatTime) {
  GameObject& siren = world.create_object("Siren");
  auto& source = siren.add_component<audio::AudioSource>();
  // Turned off so that any start recorded below comes from RepeatSound and not from the source
  // itself.
  source.play_on_awake = false;
  source.clip = audio::ClipAsset("", std::make_shared<audio::AudioClip>(
                                         "beep", audio::PcmData{1, 100, std::vector<std::int16_t>(10, 0)}));
  auto& repeat = siren.add_component<RepeatSound>();
  repeat.repeatTime = GetParam().repeatTime;

  std::vector<int> play_frames;
  std::uint32_t serial = source.main_playback().serial;
  for (int i = 1; i <= 6 * 60; ++i) {
    frame();
    // A new serial marks a new start of the main playback, which is noticed even if the clip is
    // over within the frame.
    if (source.main_playback().serial != serial) play_frames.push_back(i);
    serial = source.main_playback().serial;
  }
  EXPECT_EQ(play_frames, GetParam().play_frames);
  EXPECT_EQ(repeat.attachedAudioSource.get(), &source) << "taken from its own object";
}

INSTANTIATE_TEST_SUITE_P(Periods, RepeatingSound,
                         ::testing::Values(RepeatCase{2.0f, {91, 211, 331}},  // 1.5 s, then every 2 s
                                           RepeatCase{-1.0f, {91}}));         // below 0: once

// Calls the trigger callbacks directly with hand-made contacts, so no physics is involved; the
// third field is the object that touched the box.
TEST_F(Ambient, TheBoxTogglesOnlyForThePlayerGoingInAndOut) {
  GameObject& box = world.create_object("Box");
  auto& animator = box.add_component<animation::Animator>();
  animator.parameters = {{"ToggleBox", animation::ParameterKind::trigger, 0}};
  auto& opener = box.add_component<OpenCloseBOx>();
  GameObject& zombie = world.create_object("Zombie");
  GameObject& player = world.create_object("Player");
  player.set_tag("Player");

  // The zombie has no Player tag and must leave the animator's trigger unset.
  opener.on_trigger_enter({{}, {}, engine::ObjectHandle(&zombie), {}, {}, {}});
  EXPECT_FALSE(animator.is_trigger_set("ToggleBox"));
  opener.on_trigger_enter({{}, {}, engine::ObjectHandle(&player), {}, {}, {}});
  EXPECT_TRUE(animator.is_trigger_set("ToggleBox"));
  // Cleared between the two calls, because a trigger still set from entering would hide whether
  // leaving sets it as well.
  animator.reset_trigger("ToggleBox");
  opener.on_trigger_exit({{}, {}, engine::ObjectHandle(&player), {}, {}, {}});
  EXPECT_TRUE(animator.is_trigger_set("ToggleBox"));
  // The handle is empty, so there is no object whose tag could be read; the call just has to
  // return normally.
  opener.on_trigger_exit({{}, {}, engine::ObjectHandle(), {}, {}, {}});  // a collider already gone
}

TEST_F(Ambient, CursorAidsHideAndLockTheCursor) {
  // Cursor state is static and could carry over from another test, so it is first set to the
  // opposite of what is expected.
  input::Input::set_cursor_visible(true);
  input::Input::set_cursor_locked(false);
  world.create_object("Lock").add_component<CursorLockHide>();
  frame();
  EXPECT_FALSE(input::Input::cursor_visible());
  EXPECT_TRUE(input::Input::cursor_locked());

  // Made visible again so that the next frame has something to hide.
  input::Input::set_cursor_visible(true);
  world.create_object("Hide").add_component<MouseLock>();
  frame();
  EXPECT_FALSE(input::Input::cursor_visible()) << "hidden again every frame";
}

}  // namespace
}  // namespace hm::game
