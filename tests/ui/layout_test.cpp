/*
 * Tests how anchors, pivot, size and canvas scale turn into a rectangle on the screen. Elements
 * come from the fixture's element(), which sets both anchors to one point; a test that needs
 * another pivot or stretched anchors changes them afterwards and calls follow_parent() to place
 * the element again. After a frame the result is compared in screen pixels, counted from the
 * bottom-left corner. Unless a test changes the canvas or the resolution, one canvas unit is one
 * pixel on a 1280 x 720 screen.
 */
#include <gtest/gtest.h>

#include "platform/app/screen.h"
#include "ui/ui_fixture.h"

namespace hm::ui::testing {
namespace {

class LayoutTest : public UiFixture {};

// Compares with a tolerance of a thousandth of a pixel, since the positions come out of float
// arithmetic.
void expect_rect(const ScreenRect& rect, engine::Vec2 min, engine::Vec2 size) {
  EXPECT_NEAR(rect.min.x, min.x, 1e-3f);
  EXPECT_NEAR(rect.min.y, min.y, 1e-3f);
  EXPECT_NEAR(rect.size.x, size.x, 1e-3f);
  EXPECT_NEAR(rect.size.y, size.y, 1e-3f);
}

// With equal anchors size_delta is the size itself; with anchors apart it is added to the span
// between them, so a negative value leaves a margin.
struct PlacementCase {
  engine::Vec2 anchor_min, anchor_max, pivot, size_delta, anchored;
  engine::Vec2 min, size;  // expected on the 1280 x 720 screen, pixels from the bottom-left
};

class Placement : public LayoutTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(Placement, AnchorsPivotAndSizeGiveTheScreenRectangle) {
  const PlacementCase c = GetParam();
  UiRect& rect = element("Element", c.size_delta, c.anchored, nullptr, c.anchor_min);
  rect.anchor_max = c.anchor_max;
  rect.pivot = c.pivot;
  // Given again after the anchors and pivot have their final values, because the offset is
  // measured between the two.
  rect.set_anchored_position(c.anchored);
  rect.follow_parent();
  frame();
  expect_rect(rect.screen_rect(), c.min, c.size);
}

// In the second case the right edge is at 1280 - 10 = 1270, so the left one is at 1170. In the
// third the width is 1280 - 20 = 1260, centred, which leaves 10 on either side.
INSTANTIATE_TEST_SUITE_P(
    Cases, Placement,
    ::testing::Values(
        // centred, fixed size
        PlacementCase{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {590, 335}, {100, 50}},
        // pinned to the top-right corner, 10 pixels in
        PlacementCase{{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10}, {1170, 660}, {100, 50}},
        // stretched over the whole screen with a 10-pixel margin
        PlacementCase{{0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {10, 10}, {1260, 700}},
        // stretched along the bottom edge, 40 pixels high
        PlacementCase{{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {0, 0}, {0, 0}, {1280, 40}}));

TEST_F(LayoutTest, AChildIsPlacedInsideItsParentsRectangle) {
  UiRect& parent = element("Panel", {200, 100}, {100, 0});
  UiRect& child = element("Corner", {20, 10}, {}, &parent.game_object(), {0, 0});
  child.pivot = {0, 0};
  child.follow_parent();
  frame();
  // The parent's centre is at 640 + 100 = 740, so its left edge is at 740 - 100 = 640. The child
  // has anchor and pivot at zero and shares that corner.
  expect_rect(parent.screen_rect(), {640, 310}, {200, 100});
  expect_rect(child.screen_rect(), {640, 310}, {20, 10});
}

TEST_F(LayoutTest, AScalingCanvasStretchesItsReferenceResolutionToTheScreen) {
  canvas->scale_mode = Canvas::ScaleMode::scale_with_screen_size;
  canvas->reference_resolution = {800, 600};
  canvas->match_width_or_height = 0.0f;  // follow the width: 1280 / 800
  UiRect& rect = element("Element", {100, 50});
  frame();
  EXPECT_FLOAT_EQ(canvas->scale_factor(), 1.6f);
  // The size is 100 x 1.6 by 50 x 1.6, still centred: 640 - 80 = 560 and 360 - 40 = 320.
  expect_rect(rect.screen_rect(), {560, 320}, {160, 80});
  canvas->match_width_or_height = 1.0f;  // follow the height: 720 / 600
  // No frame runs in between, so the factor has to follow the changed setting at once.
  EXPECT_FLOAT_EQ(canvas->scale_factor(), 1.2f);
}

TEST_F(LayoutTest, ACornerElementStaysInItsCornerWhenTheScreenChangesSize) {
  UiRect& rect = element("Coins", {100, 50}, {-10, -10}, nullptr, {1, 1});
  rect.pivot = {1, 1};
  rect.follow_parent();
  frame();
  ASSERT_TRUE(app::Screen::set_resolution(800, 600, false));
  frame();
  // On the smaller screen the corner is at (800, 600): 800 - 10 - 100 = 690 and 600 - 10 - 50 =
  // 540.
  expect_rect(rect.screen_rect(), {690, 540}, {100, 50});
  EXPECT_NEAR(rect.anchored_position().x, -10.0f, 1e-3f);
  // The resolution is not held by the fixture's world, so it is put back here.
  app::Screen::reset();
}

TEST_F(LayoutTest, ScreenPointsConvertToTheElementsOwnUnitsAndBack) {
  canvas->scale_mode = Canvas::ScaleMode::scale_with_screen_size;
  canvas->reference_resolution = {640, 360};  // two pixels per unit
  UiRect& rect = element("Element", {100, 50});
  frame();
  const auto local = rect.screen_to_local_point({660, 350});
  ASSERT_TRUE(local.has_value());
  // Local points are measured from the pivot at (640, 360), in canvas units: (660 - 640) / 2 = 10
  // and (350 - 360) / 2 = -5.
  EXPECT_NEAR(local->x, 10.0f, 1e-3f);
  EXPECT_NEAR(local->y, -5.0f, 1e-3f);
  const engine::Vec2 back = rect.local_to_screen_point(*local);
  EXPECT_NEAR(back.x, 660.0f, 1e-3f);
  EXPECT_NEAR(back.y, 350.0f, 1e-3f);
  // A scale of zero flattens the element to a point and cannot be inverted, so there is no local
  // point to return.
  rect.transform().set_local_scale({0, 0, 1});
  EXPECT_FALSE(rect.screen_to_local_point({660, 350}).has_value());
}

}  // namespace
}  // namespace hm::ui::testing
