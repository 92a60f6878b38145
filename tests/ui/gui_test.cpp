/*
 * Tests the immediate-mode GUI, where a component calls its controls again on each pass from
 * on_gui() and gets their new state back. A test adds such a component to the fixture's world,
 * steps it with frame(), then reads the controls, draw list or log left by that pass. A click or
 * drag given between frames reaches the component on a later pass, so the number of frame() calls
 * is part of what is tested. GUI rectangles count y down from the top of the 720-pixel screen,
 * while pointer positions count it up from the bottom.
 */
#include "platform/ui/gui.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/require.h"
#include "ui/ui_fixture.h"

namespace hm::ui::testing {
namespace {

using engine::Log;

// A small pause menu laid out every pass: a box, a toggle, a slider and two buttons in an area.
struct Menu : engine::Component {
  void on_gui() override {
    Gui::box({100, 100, 300, 300}, "Paused");
    Gui::begin_area({100, 100, 300, 300});
    sound = Gui::toggle({10, 40, 200, 30}, sound, "Sound");
    volume = Gui::horizontal_slider({10, 80, 200, 20}, volume, 0.0f, 10.0f);
    // The two buttons share a label and differ in the counter they raise, which shows which of
    // them was clicked.
    if (Gui::button({10, 120, 200, 30}, "Resume")) ++resumes;
    if (Gui::button({10, 160, 200, 30}, "Resume")) ++second_resumes;
    Gui::end_area();
  }
  bool sound = true;
  float volume = 5.0f;
  int resumes = 0;
  int second_resumes = 0;
};

class GuiTest : public UiFixture {
 protected:
  // Runs one frame before returning, because find() and click() work on the controls of the last
  // pass.
  Menu& menu() {
    auto& m = world.create_object("Menu").add_component<Menu>();
    frame();
    return m;
  }
};

TEST_F(GuiTest, TheLastPassListsTheControlsWithTheirAreasApplied) {
  menu();
  const GuiControl* resume = ui->gui().find(GuiControlKind::button, "Resume");
  ASSERT_NE(resume, nullptr);
  // The area's corner is added to the button's own place: 100 + 10 and 100 + 120. The clip is the
  // area itself.
  EXPECT_EQ(resume->rect, (GuiRect{110, 220, 200, 30}));
  EXPECT_EQ(resume->clip, (GuiRect{100, 100, 300, 300}));
  // Box, toggle, slider and two buttons; the area does not count as a control.
  EXPECT_EQ(ui->gui().controls().size(), 5u);
  EXPECT_EQ(ui->gui().find(GuiControlKind::button, "Quit"), nullptr);
}

TEST_F(GuiTest, AClickByLabelArrivesOnTheNextPassOnly) {
  Menu& m = menu();
  ASSERT_TRUE(ui->gui().click("Resume"));
  // on_gui() has not run since the click, so nothing can have been counted yet.
  EXPECT_EQ(m.resumes, 0);
  frame();
  EXPECT_EQ(m.resumes, 1);
  EXPECT_EQ(m.second_resumes, 0);  // the first control of that label
  frame();
  EXPECT_EQ(m.resumes, 1);
  ASSERT_TRUE(ui->gui().click("Sound"));
  frame();
  EXPECT_FALSE(m.sound);
}

TEST_F(GuiTest, AClickOnALabelThatIsNotThereIsRefusedWithAnError) {
  menu();
  EXPECT_FALSE(ui->gui().click("Quit"));
  EXPECT_TRUE(Log::contains("Gui: no enabled button or toggle \"Quit\" in the last pass"));
}

TEST_F(GuiTest, ThePointerClicksTheSecondOfTwoButtonsWithTheSameLabel) {
  Menu& m = menu();
  tap({200, 720 - 275});  // GUI y 275 lies in the second button (260..290)
  // tap() has used two frames, down and up; the click is reported on the pass after the release.
  frame();
  EXPECT_EQ(m.second_resumes, 1);
  EXPECT_EQ(m.resumes, 0);
}

TEST_F(GuiTest, DraggingTheSliderSetsItsValueOnTheNextPass) {
  Menu& m = menu();
  // x 260 is 150 pixels into a track that starts at 110 and is 200 wide, so the value is 0.75 x 10
  // = 7.5.
  input->move_pointer_to({110 + 150, 720 - 190});  // three quarters along the track
  input->press(input::MouseButton::left);
  frame();
  frame();
  EXPECT_FLOAT_EQ(m.volume, 7.5f);
  input->release(input::MouseButton::left);
  frame();
}

// Leaves an area open at the end of every pass.
struct Unbalanced : engine::Component {
  void on_gui() override { Gui::begin_area({0, 0, 10, 10}); }
};

TEST_F(GuiTest, AnAreaLeftOpenIsClosedAtTheEndOfThePassWithAnError) {
  world.create_object("Bad").add_component<Unbalanced>();
  frame();
  EXPECT_TRUE(Log::contains("Gui: 1 area(s) left open at the end of the pass"));
  // The pass has already closed the forgotten area, so this call has nothing left to end.
  Gui::end_area();
  EXPECT_TRUE(Log::contains("Gui: end_area without a matching begin_area"));
}

TEST_F(GuiTest, TheDrawListHasTheWidgetsInDrawPixelsThenTheGuiOnTop) {
  auto& panel = element("Panel", {200, 100}, {0, 0}, nullptr, {0, 1}).game_object().add_component<Image>();
  auto& panel_rect = hm::test::component<UiRect>(panel.game_object());
  panel_rect.pivot = {0, 1};
  // element() placed the panel before its pivot was changed, so it has to be placed again.
  panel_rect.follow_parent();
  panel.color = {1, 0, 0, 1};
  panel.fill_method = Image::FillMethod::horizontal;
  panel.set_fill_amount(0.5f);
  auto& text = element("Title", {200, 100}).game_object().add_component<Text>();
  text.set_text("Wave 3");
  menu();
  const std::vector<UiDrawCommand>& commands = ui->draw_list().commands();
  ASSERT_GE(commands.size(), 3u);
  EXPECT_EQ(commands[0].kind, UiDrawKind::rect);
  EXPECT_EQ(commands[0].rect, (GuiRect{0, 0, 100, 100}));  // the top-left corner, half filled
  EXPECT_FLOAT_EQ(commands[0].uv.width, 0.5f);
  EXPECT_EQ(commands[1].kind, UiDrawKind::text);
  EXPECT_EQ(ui->draw_list().view(commands[1].text), "Wave 3");
  // Centred on the screen: (1280 - 200) / 2 = 540 and (720 - 100) / 2 = 310.
  EXPECT_EQ(commands[1].rect, (GuiRect{540, 310, 200, 100}));
  EXPECT_EQ(ui->draw_list().view(commands.back().text), "Resume");  // the GUI is drawn last
}

TEST_F(GuiTest, WithoutAUiSystemTheGuiRecordsNothingAndNeverClicks) {
  engine::World bare;
  // Starts as true, so the false at the end shows that on_gui() ran and that button() returned
  // false.
  bool clicked = true;
  struct Probe : engine::Component {
    void on_gui() override { *clicked = Gui::button({0, 0, 10, 10}, "Go"); }
    bool* clicked = nullptr;
  };
  bare.create_object("Probe").add_component<Probe>().clicked = &clicked;
  bare.step(kFrame);
  EXPECT_FALSE(clicked);
}

}  // namespace
}  // namespace hm::ui::testing
