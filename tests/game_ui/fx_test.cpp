// The effects showcase: one effect at a time, "Next" steps through the first six in a loop.

#include "ui/FX.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/world.h"
#include "platform/ui/ui_system.h"

namespace hm::game::testing {
namespace {

struct LoopCase {
  int effects;              // entries in the list
  int presses;              // of "Next"
  std::vector<bool> shown;  // each entry's active flag afterwards
};

class FxLoop : public ::testing::TestWithParam<LoopCase> {
 protected:
  void frame() { world.step(1.0f / 60.0f); }

  engine::World world;
  ui::UiSystem& ui = world.add_system<ui::UiSystem>();
};

// A list shorter than six loops through what it has.
TEST_P(FxLoop, ShowsOneEffectAtATime) {
  const LoopCase c = GetParam();
  auto& showcase = world.create_object("Showcase").add_component<FX>();
  std::vector<engine::GameObject*> effects;
  for (int i = 0; i < c.effects; ++i) {
    effects.push_back(&world.create_object("Effect" + std::to_string(i)));
    effects.back()->set_active(false);
    showcase.fx.emplace_back(effects.back());
  }
  frame();
  for (int i = 0; i < c.presses; ++i) {
    ASSERT_TRUE(ui.gui().click("Next"));
    frame();
  }
  for (int i = 0; i < c.effects; ++i) EXPECT_EQ(effects[i]->active_self(), c.shown[i]) << "effect " << i;
  if (c.effects > 0) {
    const ui::GuiControl* next = ui.gui().find(ui::GuiControlKind::button, "Next");
    ASSERT_NE(next, nullptr);
    EXPECT_FLOAT_EQ(next->rect.width, 150.0f);
    EXPECT_FLOAT_EQ(next->rect.height, 75.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Lists, FxLoop,
                         ::testing::Values(LoopCase{6, 0, {true, false, false, false, false, false}},
                                           LoopCase{6, 5, {false, false, false, false, false, true}},
                                           LoopCase{6, 6, {true, false, false, false, false, false}},
                                           LoopCase{
                                               8, 6, {true, false, false, false, false, false, false, false}},
                                           LoopCase{3, 3, {true, false, false}}, LoopCase{0, 2, {}}));

}  // namespace
}  // namespace hm::game::testing
