#pragma once
// Screen placement of a UI element, relative to its parent's rectangle (a parent UiRect, or the
// Canvas, or the whole screen when there is neither). Sizes and positions are in canvas units, the
// pixels of the canvas's reference resolution.
//
// The element's rectangle spans from anchor_min to anchor_max of the parent (fractions, 0..1),
// widened by size_delta. Its pivot (fractions of its own size) sits at anchored_position from the
// pivot-weighted point of the anchors. Anchors that meet give a fixed-size element pinned to that
// point of the parent (a corner, the centre); anchors that differ stretch with the parent.
//
// The object's Transform carries the placement at run time: its world position is the pivot's
// screen point in pixels, so moving or tweening the object moves the element. When the parent's
// size changes (a new screen size), the element keeps its anchored position.

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/screen_rect.h"

namespace hm::engine {
class Registry;
}

namespace hm::ui {

class UiRect : public engine::Component {
 public:
  engine::Vec2 anchor_min{0.5f, 0.5f};      // fractions of the parent's rectangle
  engine::Vec2 anchor_max{0.5f, 0.5f};      // fractions of the parent's rectangle
  engine::Vec2 pivot{0.5f, 0.5f};           // fractions of this rectangle
  engine::Vec2 size_delta{100.0f, 100.0f};  // canvas units beyond the span of the anchors

  // Places the Transform from the anchored position of the scene data.
  void awake() override;

  // The pivot's offset from the anchor point, canvas units.
  engine::Vec2 anchored_position() const;
  void set_anchored_position(engine::Vec2 position);

  // Width and height in canvas units.
  engine::Vec2 size() const;
  // The rectangle on the screen, pixels from the bottom-left corner.
  ScreenRect screen_rect() const;
  bool contains_screen_point(engine::Vec2 screen_point) const;

  // A screen point (pixels) as an offset from this element's pivot in its own units (canvas units),
  // and back. Empty when the element has no size on the screen (a scale of 0).
  std::optional<engine::Vec2> screen_to_local_point(engine::Vec2 screen_point) const;
  engine::Vec2 local_to_screen_point(engine::Vec2 local_point) const;

  // Keeps the anchored position when the parent's rectangle changed since the last call. The UI
  // system calls it every frame, parents before children.
  void follow_parent();

 private:
  friend void register_ui_types(engine::Registry& registry);

  // The parent's size and the point, in the parent's own units, that anchored positions start from.
  engine::Vec2 parent_size() const;
  engine::Vec2 anchor_point() const;

  engine::Vec2 anchored_position_;  // scene data; kept current by follow_parent
  engine::Vec2 applied_anchor_point_;
  bool placed_ = false;
};

}  // namespace hm::ui
