/*
 * Runs scripts from the fixture folder against a probe component and checks the result code, what
 * was printed and the state left behind. The fixture registers the probe's fields and operations
 * by name, and the script steps reach them through the registry. The world and the preference
 * store belong to the test, so they can be inspected after a run and are shared by several runs in
 * one test. The registry, the step table and the log belong to the whole process, so the log is
 * cleared before each test.
 */
#include "platform/scenario/scenario_runner.h"

#include <gtest/gtest.h>

#include "platform/engine/binding.h"
#include "platform/engine/log.h"
#include "platform/engine/registry.h"
#include "platform/engine/world.h"
#include "platform/input/input_system.h"
#include "platform/input/scripted_input_source.h"
#include "platform/prefs/preference_store.h"
#include "platform/scenario/scenario_context.h"
#include "platform/scenario/scenario_steps.h"
#include "support/require.h"

namespace hm::scenario {
namespace {

using engine::Binding;
using engine::Component;
using engine::Contact;
using engine::GameObject;
using engine::ObjectHandle;

// Carries a field of each kind the scripts work with (int, float, text, object handle, bindings)
// and operations that take or return such values, so that one component serves all the scripts.
struct ScenarioProbe : Component {
  int hp = 0;
  float speed = 0.0f;
  std::string title;
  ObjectHandle target;
  std::vector<Binding> on_press;
  int entered = 0;
  int exited = 0;

  // Counts a contact only when it names an object, so an empty contact does not show up in the
  // field a script reads.
  void on_trigger_enter(const Contact& other) override { entered += other.object ? 1 : 0; }
  void on_trigger_exit(const Contact& other) override { exited += other.object ? 1 : 0; }
  void Ping() { engine::Log::info("ping"); }
  void SetHp(int v) { hp = v; }
  void SetSpeed(float v) { speed = v; }
  void Say(std::string v) { title = std::move(v); }
  void Aim(GameObject* v) { target = v; }
  // Takes two arguments of different types and sets the position instead of adding to it: by (1,
  // 0, 2) and times 3 put the object at (3, 0, 6) wherever it stood.
  void Teleport(engine::Vec3 by, float times) { game_object().transform().set_position(by * times); }
  float Speed() const { return speed; }
  GameObject* Target() const { return target.get(); }
};

// Static functions, registered under a class name and called without an object. Sum gives a result
// to compare, and its two parameters let a script get the number of arguments wrong.
struct ScenarioGlobals {
  static void Announce(std::string text) { engine::Log::info(text); }
  static int Sum(int a, int b) { return a + b; }
};

constexpr const char* kFolder = "tests/fixtures/scenario/";

class ScenarioRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    // These strings are what the scripts and scenes write, so onPress has to stay as it is even if
    // the member on_press is renamed. SetUp runs for each test, so the same names are registered
    // again in one process.
    engine::Registry::instance()
        .component<ScenarioProbe>("ScenarioProbe")
        .field("hp", &ScenarioProbe::hp)
        .field("speed", &ScenarioProbe::speed)
        .field("title", &ScenarioProbe::title)
        .field("target", &ScenarioProbe::target)
        .field("onPress", &ScenarioProbe::on_press)
        .field("entered", &ScenarioProbe::entered)
        .field("exited", &ScenarioProbe::exited)
        .operation("Ping", &ScenarioProbe::Ping)
        .operation("SetHp", &ScenarioProbe::SetHp)
        .operation("SetSpeed", &ScenarioProbe::SetSpeed)
        .operation("Say", &ScenarioProbe::Say)
        .operation("Aim", &ScenarioProbe::Aim)
        .operation("Teleport", &ScenarioProbe::Teleport)
        .operation("Speed", &ScenarioProbe::Speed)
        .operation("Target", &ScenarioProbe::Target);
    engine::Registry::instance()
        .static_class<ScenarioGlobals>("ScenarioGlobals")
        .operation("Announce", &ScenarioGlobals::Announce)
        .operation("Sum", &ScenarioGlobals::Sum);
    engine::Log::clear_capture();
  }

  // Passes no second object, prefixes the fixture folder and steps the world at 60 frames a
  // second; the answer is one of the kScenario result codes.
  int run(const char* script) {
    return run_scenario(world, nullptr, std::string(kFolder) + script, 1.0f / 60.0f);
  }

  // The order matters: the scope refers to the store, so the store comes first and goes last. The
  // world is destroyed before either, while this store is still the current one.
  prefs::PreferenceStore store;
  prefs::CurrentStoreScope scope{store};
  engine::World world;
};

TEST_F(ScenarioRunner, EveryBuiltInStepPassesOnTheFixtureScene) {
  ::testing::internal::CaptureStdout();
  EXPECT_EQ(run("every_step.scn"), kScenarioPassed);
  const std::string out = ::testing::internal::GetCapturedStdout();
  EXPECT_NE(out.find("pref Volume: float 0.5"), std::string::npos) << out;
  EXPECT_NE(out.find("pref Coins: absent"), std::string::npos);
  // Searching again from one past the first match proves a second print of the same line.
  const std::size_t first_volume = out.find("pref Volume: float 0.5");
  EXPECT_NE(out.find("pref Volume: float 0.5", first_volume + 1), std::string::npos)
      << "a bare 'print prefs' lists every key";
  // If the text were missing, find would give npos and npos + 1 wraps to 0, so this check would
  // pass; the earlier check that the line exists is what gives it meaning.
  EXPECT_EQ(out.find("pref Coins: absent", out.find("pref Coins: absent") + 1), std::string::npos)
      << "and only the keys held";
  EXPECT_NE(out.find("Door [tag Usable, active] at 0 0 5: ScenarioProbe"), std::string::npos) << out;
  EXPECT_NE(out.find("steps passed"), std::string::npos);
  EXPECT_FLOAT_EQ(store.get_float("Volume"), 0.5f);
  // A lower bound, because time passes in whole frames and a wait can end a little late.
  EXPECT_GE(world.clock().time(), 1.0f + 0.5f);
}

TEST_F(ScenarioRunner, AFailedExpectationStopsTheRunNamingTheLineAndWhatWasFound) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run("failing.scn"), kScenarioFailed);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The message gives file, line number and the step as written, so a failure can be found without
  // opening the runner.
  EXPECT_NE(err.find("failing.scn:3: FAILED: expect field ScenarioProbe.hp on Arena/Door == 5"),
            std::string::npos)
      << err;
  EXPECT_NE(err.find("found 4"), std::string::npos) << err;
  EXPECT_EQ(test::component<ScenarioProbe>(test::require(world.find("Arena/Door"))).hp, 4)
      << "no step after the failure runs";
}

TEST_F(ScenarioRunner, ExpectationsFailOnTheNearestMiss) {
  // Each script misses by a little, and the message has to tell what was really there, such as the
  // int 5 that a call returned.
  const struct {
    const char* script;
    const char* said;
  } cases[] = {
      {"exact_float_differs.scn", "found the float 1.5"},
      {"call_result_differs.scn", "found the int 5"},
      {"log_order_wrong.scn", "\"second\" comes only before it"},
      {"present_object.scn", "found it, active"},
      {"call_arity.scn", "Sum takes 2 arguments"},
  };
  for (const auto& entry : cases) {
    ::testing::internal::CaptureStderr();
    // EXPECT and not ASSERT, so that the capture is closed even on a failure; a capture left open
    // would break the next one.
    EXPECT_EQ(run(entry.script), kScenarioFailed) << entry.script;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(entry.said), std::string::npos) << entry.script << ": " << err;
  }
}

TEST_F(ScenarioRunner, AnUnknownVerbRefusesTheScriptBeforeAnyStepRuns) {
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run("unknown_verb.scn"), kScenarioInvalid);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("unknown_verb.scn:2: unknown step 'jump'"),
            std::string::npos);
  EXPECT_FALSE(store.has_key("Coins"));
}

TEST_F(ScenarioRunner, WhatIsNoScriptIsRefusedAndARunThatWouldNeverEndFails) {
  // /dev/zero gives bytes without end, so it has to be refused by its kind of file and not by
  // reading it. The endless scripts are valid to read and fail only when the step runs.
  const struct {
    std::string script;
    int result;
    std::string said;
  } cases[] = {
      {kFolder, kScenarioInvalid, "the scenario is not a regular file"},
      {"/dev/zero", kScenarioInvalid, "the scenario is not a regular file"},
      {std::string(kFolder) + "no_steps.scn", kScenarioInvalid, "the scenario has no steps"},
      {std::string(kFolder) + "endless_frames.scn", kScenarioFailed, "frames N runs at most 216000 frames"},
      {std::string(kFolder) + "endless_seconds.scn", kScenarioFailed, "seconds S runs at most 216000 frames"},
  };
  for (const auto& entry : cases) {
    ::testing::internal::CaptureStderr();
    // One second a frame makes seconds and frames the same number, so the limit of 216000 frames
    // is also 216000 seconds here; at 60 frames a second it would be 3600.
    EXPECT_EQ(run_scenario(world, nullptr, entry.script, 1.0f), entry.result) << entry.script;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(entry.said), std::string::npos) << entry.script << ": " << err;
  }
}

TEST_F(ScenarioRunner, ModulesAddTheirOwnSteps) {
  int pressed = 0;
  // Adds the number of words and not 1, so the total of 2 also shows that the step's words reached
  // the handler.
  ScenarioSteps::instance().add("probe-press", [&pressed](ScenarioContext&, const ScenarioStep& step) {
    pressed += static_cast<int>(step.words.size());
    return StepOutcome::pass();
  });
  EXPECT_EQ(run_scenario(world, nullptr, std::string(kFolder) + "custom_step.scn", 1.0f / 60.0f),
            kScenarioPassed);
  EXPECT_EQ(pressed, 2);
}

TEST_F(ScenarioRunner, DeviceStepsPlayTheScriptedSourceFromTheNextFrame) {
  // Has to be in the world before the run, since the device steps look for it there. The reference
  // is used afterwards to read the devices as the last frame left them.
  auto& input = world.add_system<input::InputSystem>(std::make_unique<input::ScriptedInputSource>());
  ASSERT_EQ(run("input_steps.scn"), kScenarioPassed);
  const input::DeviceState& devices = input.devices();
  EXPECT_TRUE(devices.held(input::Key::space));
  EXPECT_TRUE(devices.held(input::MouseButton::right));
  EXPECT_FALSE(devices.held(input::GamepadButton::south));
  // Not held and gone up together tell a button released in the latest frame from one that was
  // never pressed.
  EXPECT_TRUE(devices.went_up(input::GamepadButton::south));
  EXPECT_FLOAT_EQ(devices.gamepad_axis(input::GamepadAxis::left_x), 0.5f);
  EXPECT_FLOAT_EQ(devices.pointer_position().x, 100.0f);
  EXPECT_FLOAT_EQ(devices.pointer_position().y, 50.0f);
}

TEST_F(ScenarioRunner, DeviceStepsFailOnUnknownNamesAndWithoutScriptedInput) {
  ::testing::internal::CaptureStderr();
  // The script that passes in the test above fails here only because the world has no input system
  // yet.
  EXPECT_EQ(run("input_steps.scn"), kScenarioFailed);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("this run has no input system"), std::string::npos);

  // With the system added, the unknown key name is the only reason left for the second script to
  // fail.
  world.add_system<input::InputSystem>(std::make_unique<input::ScriptedInputSource>());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run("unknown_key.scn"), kScenarioFailed);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("'hyperspace' is not a key"), std::string::npos);
}

}  // namespace
}  // namespace hm::scenario
