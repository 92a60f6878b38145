/*
 * Tests the state of single widgets through direct calls, mostly without pointer input or frames.
 * They cover the limits a widget puts on its value, the input it refuses, and when it runs its
 * bindings. Bindings lead to the fixture's counter, so an unchanged count shows that a change was
 * not reported. Refused input has to leave the earlier value in place, and in some cases also an
 * error in the log.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/ui_fixture.h"

namespace hm::ui::testing {
namespace {

using engine::Log;

class WidgetsTest : public UiFixture {
 protected:
  Slider& slider(float min_value, float max_value) {
    auto& s = element("Slider", {200, 20}).game_object().add_component<Slider>();
    // The range is set before the binding is added, so a value moved by the new limits is not
    // counted.
    EXPECT_TRUE(s.set_range(min_value, max_value));
    s.on_value_changed.push_back(count_binding());
    return s;
  }
};

TEST_F(WidgetsTest, ASliderClampsItsValueAndReportsOnlyRealChanges) {
  Slider& s = slider(0.5f, 5.0f);
  counter->calls = 0;
  s.set_value(7.0f);
  EXPECT_FLOAT_EQ(s.value(), 5.0f);
  s.set_value(9.0f);  // still 5: no change to report
  // 7 is clamped to 5 and reported once; 9 is clamped to the same 5 and is no change.
  EXPECT_EQ(counter->calls, 1);
  s.set_value_without_notify(1.0f);
  EXPECT_EQ(counter->calls, 1);
  // The value is 1 in a range from 0.5 to 5: (1 - 0.5) / (5 - 0.5).
  EXPECT_NEAR(s.normalized_value(), 0.5f / 4.5f, 1e-6f);
  s.set_value(std::nanf(""));
  EXPECT_FLOAT_EQ(s.value(), 1.0f);
  EXPECT_TRUE(Log::contains("Slider on \"Slider\": refused a value that is not a number"));
}

TEST_F(WidgetsTest, AWholeNumberSliderRoundsAndABackwardRangeIsRefused) {
  Slider& s = slider(0.0f, 10.0f);
  s.whole_numbers = true;
  s.set_value(3.6f);
  EXPECT_FLOAT_EQ(s.value(), 4.0f);
  EXPECT_FALSE(s.set_range(5.0f, 1.0f));
  // The refused range must not be taken over in part: the upper limit is still the old one.
  EXPECT_FLOAT_EQ(s.max_value(), 10.0f);
  EXPECT_FALSE(s.set_range(0.0f, INFINITY));
}

TEST_F(WidgetsTest, ASlidersFillAndHandleFollowItsValue) {
  Slider& s = slider(0.0f, 1.0f);
  UiRect& fill = element("Fill", {0, 0}, {}, &s.game_object(), {0, 0});
  // The fill has no size of its own and both its anchors are at the left edge, so it has zero
  // width until the slider spreads it. In height it is stretched over the slider.
  fill.anchor_max = {0, 1};
  UiRect& handle = element("Handle", {10, 20}, {}, &s.game_object(), {0, 0.5f});
  s.fill_rect = &fill;
  s.handle_rect = &handle;
  s.set_value(0.25f);
  frame();
  EXPECT_FLOAT_EQ(fill.screen_rect().size.x, 50.0f);  // a quarter of 200 pixels
  // The handle is centred on the value: the slider's left edge at 540, plus 50 for a quarter of
  // its width, less half of the handle's 10 pixels.
  EXPECT_FLOAT_EQ(handle.screen_rect().min.x, 540.0f + 50.0f - 5.0f);
}

TEST_F(WidgetsTest, ADropdownChoosesAmongItsOptionsAndShowsTheCaption) {
  auto& caption = element("Caption", {100, 20}).game_object().add_component<Text>();
  auto& d = element("Quality", {100, 20}).game_object().add_component<Dropdown>();
  d.caption_text = &caption;
  d.on_value_changed.push_back(count_binding());
  d.set_options({"Low", "Medium", "High"});
  // Setting options shows the first one as the caption without a report; the count of 1 further
  // down comes from set_value(2) alone.
  EXPECT_EQ(caption.text(), "Low");
  d.set_value(2);
  EXPECT_EQ(d.value(), 2);
  EXPECT_EQ(caption.text(), "High");
  EXPECT_EQ(counter->calls, 1);
  // Three options have the indices 0 to 2, so 3 is just past the end and is refused, not clamped.
  d.set_value(3);
  EXPECT_EQ(d.value(), 2);
  EXPECT_TRUE(Log::contains("Dropdown on \"Quality\": refused option 3 of 3"));
  d.set_options({"Only"});  // the index stays within the new options, unreported
  EXPECT_EQ(d.value(), 0);
  EXPECT_EQ(caption.text(), "Only");
  EXPECT_EQ(counter->calls, 1);
  d.set_options({});
  // With no options there is nothing to list, so the dropdown stays closed even when asked to
  // open.
  d.set_expanded(true);
  EXPECT_FALSE(d.expanded());
}

TEST_F(WidgetsTest, AButtonRunsItsBindingsOnlyWhileInteractableAndActive) {
  auto& b = element("Play", {100, 40}).game_object().add_component<Button>();
  b.on_click.push_back(count_binding());
  b.on_click.push_back({engine::Handle<engine::Component>(counter), "Add", 5});
  // Presses the button through its operation name, the way a binding does. Both bindings run, and
  // the 5 stored in the second is passed to Add.
  EXPECT_TRUE(b.call("Press"));
  EXPECT_EQ(counter->calls, 1);
  EXPECT_EQ(counter->total, 5);
  b.interactable = false;
  EXPECT_FALSE(b.press());
  b.interactable = true;
  // Being interactable is not enough: press() also returns false on an inactive object, and the
  // bindings do not run.
  b.game_object().set_active(false);
  EXPECT_FALSE(b.press());
  EXPECT_EQ(counter->calls, 1);
}

TEST_F(WidgetsTest, AnImageKeepsItsFillWithinZeroAndOne) {
  auto& image = element("Bar", {100, 10}).game_object().add_component<Image>();
  image.set_fill_amount(1.5f);
  EXPECT_FLOAT_EQ(image.fill_amount(), 1.0f);
  image.set_fill_amount(-0.5f);
  EXPECT_FLOAT_EQ(image.fill_amount(), 0.0f);
  image.set_fill_amount(std::nanf(""));
  // The amount is 0 from the call before and is still 0 after the NaN, which a plain clamp could
  // let through because comparisons with NaN are false.
  EXPECT_FLOAT_EQ(image.fill_amount(), 0.0f);
}

}  // namespace
}  // namespace hm::ui::testing
