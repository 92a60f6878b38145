/*
 * Tests how mouse and touch input reaches widgets: which element takes a press, what a release
 * does and how a drag continues. The scripted input source is set between frames and the UI system
 * acts on it during frame(), so tests build their elements and step once before the first input.
 * Button presses are observed through the fixture's counter, which the button calls by a binding.
 * Where elements overlap, the one drawn on top gets the pointer unless it is not a raycast target.
 */
#include <gtest/gtest.h>

#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/gui.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/ui_fixture.h"

namespace hm::ui::testing {
namespace {

class PointerTest : public UiFixture {
 protected:
  // A button with a picture, 100 x 40 pixels centred at (640, 360).
  Button& button() {
    // Covers x 590 to 690 and y 340 to 380, the range the pointer positions in the tests below are
    // chosen against.
    engine::GameObject& o = element("Play", {100, 40}).game_object();
    o.add_component<Image>();
    auto& b = o.add_component<Button>();
    b.on_click.push_back(count_binding());
    return b;
  }
};

TEST_F(PointerTest, AButtonIsPressedWhenThePointerGoesDownAndUpOverIt) {
  button();
  frame();
  tap({640, 360});
  EXPECT_EQ(counter->calls, 1);
  tap({100, 100});  // elsewhere
  EXPECT_EQ(counter->calls, 1);
}

TEST_F(PointerTest, APressThatIsReleasedOffTheButtonDoesNothing) {
  button();
  frame();
  input->move_pointer_to({640, 360});
  input->press(input::MouseButton::left);
  frame();
  // y 500 is above the button's upper edge at 380, so the press began on the button but does not
  // end there.
  input->move_pointer_to({640, 500});
  input->release(input::MouseButton::left);
  frame();
  EXPECT_EQ(counter->calls, 0);
}

TEST_F(PointerTest, ATouchPressesTheButtonLikeTheMouse) {
  button();
  frame();
  // The same finger id has to be used for the begin and the end, as it ties the two into one
  // touch.
  input->touch_begin(7, {650, 365});
  frame();
  input->touch_end(7, {650, 365});
  frame();
  EXPECT_EQ(counter->calls, 1);
}

TEST_F(PointerTest, AnElementDrawnOnTopTakesThePointerAndATextWithoutRaycastDoesNot) {
  button();
  auto& label = element("Label", {100, 40}).game_object().add_component<Text>();
  // The label is created after the button and has the same rectangle, so it would be in the way if
  // it took the pointer.
  label.raycast_target = false;
  frame();
  tap({640, 360});
  EXPECT_EQ(counter->calls, 1);
  element("Cover", {300, 300}).game_object().add_component<Image>();
  frame();
  tap({640, 360});
  // The cover lies over the whole button and takes the second tap, so the count stays where it
  // was.
  EXPECT_EQ(counter->calls, 1);
}

TEST_F(PointerTest, TheTextOfAButtonPassesThePressToIt) {
  Button& b = button();
  // The caption is a child of the button and keeps its raycast setting, so a press on it has to be
  // passed up to the parent.
  element("Caption", {80, 30}, {}, &b.game_object()).game_object().add_component<Text>();
  frame();
  tap({640, 360});
  EXPECT_EQ(counter->calls, 1);
}

TEST_F(PointerTest, AButtonWhoseBindingRemovesAnElementAtOnceLeavesItOutOfTheDrawing) {
  Button& b = button();
  engine::GameObject& notice = element("Notice", {200, 40}, {0, 100}).game_object();
  notice.add_component<Text>().set_text("Tap to start");
  counter->doomed = &notice;
  b.on_click.push_back({engine::Handle<engine::Component>(counter), "DestroyDoomed"});
  frame();
  input->move_pointer_to({640, 360});
  // Press and release both come before a single frame, so the click, the removal and the drawing
  // happen in the same step. The draw list must not keep the text of an object destroyed during
  // that step.
  input->press(input::MouseButton::left);
  input->release(input::MouseButton::left);
  frame();
  EXPECT_EQ(counter->calls, 1);
  for (const UiDrawCommand& command : ui->draw_list().commands()) {
    EXPECT_NE(ui->draw_list().view(command.text), "Tap to start");
  }
}

TEST_F(PointerTest, ASliderFollowsADragFromWhereItWentDown) {
  engine::GameObject& o = element("Volume", {200, 20}).game_object();  // x from 540 to 740
  o.add_component<Image>();
  auto& s = o.add_component<Slider>();
  frame();
  input->move_pointer_to({590, 360});
  input->press(input::MouseButton::left);
  frame();
  // The slider starts at x 540 and is 200 wide: (590 - 540) / 200 = 0.25.
  EXPECT_FLOAT_EQ(s.value(), 0.25f);
  input->move_pointer_to({900, 100});  // dragging past the end and off the slider
  frame();
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  input->release(input::MouseButton::left);
  frame();
  // The left end would give 0 if the drag were still held.
  input->move_pointer_to({540, 360});
  frame();
  EXPECT_FLOAT_EQ(s.value(), 1.0f);  // released: no longer follows
}

TEST_F(PointerTest, ADropdownOpensOnATapAndTheNextTapPicksAnEntryOrCloses) {
  engine::GameObject& o = element("Quality", {200, 30}).game_object();  // y from 345 to 375
  o.add_component<Image>();
  auto& d = o.add_component<Dropdown>();
  d.item_height = 30.0f;
  d.set_options({"Low", "Medium", "High"});
  frame();
  tap({640, 360});
  EXPECT_TRUE(d.expanded());
  // Entries are 30 high and start at the control's lower edge, 345. The first spans 315 to 345 and
  // the second 285 to 315, so y 300 is the middle of index 1.
  tap({640, 345 - 45});  // the second entry, drawn below the control
  EXPECT_FALSE(d.expanded());
  EXPECT_EQ(d.value(), 1);
  tap({640, 360});
  tap({100, 600});  // off the entries: closes, picks nothing
  EXPECT_FALSE(d.expanded());
  EXPECT_EQ(d.value(), 1);
}

// Lays out one immediate-mode button over the middle of the screen every pass.
struct GuiButton : engine::Component {
  // Spans y 340 to 380 from the top, which is also 340 to 380 from the bottom of a 720-pixel
  // screen, so it covers the widget button exactly.
  void on_gui() override {
    if (Gui::button({590, 340, 100, 40}, "Resume")) ++clicks;
  }
  int clicks = 0;
};

TEST_F(PointerTest, TheImmediateModeGuiTakesThePointerBeforeTheWidgetsBelowIt) {
  button();
  auto& gui = world.create_object("Menu").add_component<GuiButton>();
  frame();
  tap({640, 360});
  frame();  // the click lands on the pass after the release
  EXPECT_EQ(gui.clicks, 1);
  EXPECT_EQ(counter->calls, 0);
}

}  // namespace
}  // namespace hm::ui::testing
