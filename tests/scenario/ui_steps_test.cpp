/*
 * Clicks an immediate-mode button from a scenario script and checks how often it was pressed, or
 * what the failure says. The button exists only while a GUI pass draws it, so a click needs a
 * UiSystem in the world and a component whose on_gui draws that label. Both are added before the
 * run that is meant to find them.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/world.h"
#include "platform/prefs/preference_store.h"
#include "platform/scenario/scenario_runner.h"
#include "platform/ui/gui.h"
#include "platform/ui/ui_system.h"

namespace hm::scenario {
namespace {

constexpr const char* kFolder = "tests/fixtures/scenario/";

// One immediate-mode button, laid out every pass.
struct ResumeButton : engine::Component {
  // Runs in each GUI pass, but button() is true only in the pass that completes a click, so
  // presses counts clicks and not passes.
  void on_gui() override {
    if (ui::Gui::button({10, 10, 100, 30}, "Resume")) ++presses;
  }
  int presses = 0;
};

class UiSteps : public ::testing::Test {
 protected:
  int run(const std::string& script) { return run_scenario(world, nullptr, kFolder + script, 1.0f / 60.0f); }

  prefs::PreferenceStore store;
  prefs::CurrentStoreScope scope{store};
  engine::World world;
};

TEST_F(UiSteps, GuiClickPressesTheImmediateModeButtonOfThatLabel) {
  world.add_system<ui::UiSystem>();
  auto& button = world.create_object("Menu").add_component<ResumeButton>();
  ASSERT_EQ(run("gui_click.scn"), kScenarioPassed);
  EXPECT_EQ(button.presses, 1);
}

TEST_F(UiSteps, GuiClickFailsForALabelNotOnScreenAndWithoutAUiSystem) {
  ::testing::internal::CaptureStderr();
  // Run before the UI system is added, so the step fails for want of a system and not of a label.
  EXPECT_EQ(run("gui_click.scn"), kScenarioFailed);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("this run has no UI system"), std::string::npos);

  world.add_system<ui::UiSystem>();
  // A live "Resume" button shows that the step matches the label and does not settle for whichever
  // button is there.
  world.create_object("Menu").add_component<ResumeButton>();
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(run("gui_click_missing.scn"), kScenarioFailed);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                "no enabled button or toggle 'Quit' in the last GUI pass"),
            std::string::npos);
}

}  // namespace
}  // namespace hm::scenario
