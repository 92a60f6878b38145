/*
 * Lays out a rectangle against its parent and converts between its own units and screen pixels.
 * Anchors are fractions of the parent's rectangle; the transform's local position holds the
 * resulting anchor point plus the anchored position. The anchor point last applied is remembered,
 * so the offset can be recovered and a later layout change applied as a shift. Until awake has
 * run, the stored anchored position is the only one that counts.
 */
#include "platform/ui/ui_rect.h"

#include <cmath>

#include "platform/app/screen.h"
#include "platform/engine/game_object.h"
#include "platform/engine/world.h"
#include "platform/ui/canvas.h"

namespace hm::ui {
namespace {

engine::Vec2 times(engine::Vec2 a, engine::Vec2 b) {
  return {a.x * b.x, a.y * b.y};
}
engine::Vec2 xy(engine::Vec3 v) {
  return {v.x, v.y};
}

// The parent's rectangle in its own units: bottom-left corner and size.
struct ParentRect {
  engine::Vec2 min;
  engine::Vec2 size;
};

ParentRect parent_rect_of(const engine::Transform& transform) {
  const engine::GameObject* parent = transform.parent().get();
  if (parent == nullptr) {
    // A root element is laid out against the screen itself, in pixels.
    return {{}, {static_cast<float>(app::Screen::width()), static_cast<float>(app::Screen::height())}};
  }
  if (const UiRect* rect = parent->get_component<UiRect>()) {
    const engine::Vec2 size = rect->size();
    // The parent's local origin is its pivot, so a 200 by 100 parent with a centred pivot starts
    // at (-100, -50).
    return {times(rect->pivot, size) * -1.0f, size};
  }
  if (const Canvas* canvas = parent->get_component<Canvas>()) return {{}, canvas->size()};
  // A plain grouping object has no extent: every anchor means its origin.
  return {};
}

}  // namespace

void UiRect::awake() {
  const engine::Vec2 anchor = anchor_point();
  engine::Transform& placement = transform();
  const engine::Vec3 local = placement.local_position();
  placement.set_local_position({anchor.x + anchored_position_.x, anchor.y + anchored_position_.y, local.z});
  applied_anchor_point_ = anchor;
  placed_ = true;
}

engine::Vec2 UiRect::anchored_position() const {
  if (!placed_) return anchored_position_;
  // Read back from the transform, so moves made directly on it are included.
  return xy(transform().local_position()) - applied_anchor_point_;
}

void UiRect::set_anchored_position(const engine::Vec2 position) {
  anchored_position_ = position;
  if (!placed_) return;
  engine::Transform& placement = transform();
  const engine::Vec3 local = placement.local_position();
  placement.set_local_position(
      {applied_anchor_point_.x + position.x, applied_anchor_point_.y + position.y, local.z});
}

engine::Vec2 UiRect::size() const {
  // Walks up through the parents on each call. With anchors 0 to 1, a parent 200 wide and a
  // size_delta of -20, the width is 180.
  return size_delta + times(anchor_max - anchor_min, parent_size());
}

ScreenRect UiRect::screen_rect() const {
  const engine::Transform& placement = transform();
  const engine::Vec3 scale = placement.lossy_scale();
  // A mirrored element has a negative scale; the absolute value keeps the size positive, which the
  // contains test needs. Rotation plays no part.
  const engine::Vec2 pixels = times(size(), {std::fabs(scale.x), std::fabs(scale.y)});
  return {xy(placement.position()) - times(pivot, pixels), pixels};
}

bool UiRect::contains_screen_point(const engine::Vec2 screen_point) const {
  return screen_rect().contains(screen_point);
}

std::optional<engine::Vec2> UiRect::screen_to_local_point(const engine::Vec2 screen_point) const {
  const engine::Transform& placement = transform();
  const engine::Vec3 scale = placement.lossy_scale();
  // A flattened axis has no inverse, so there is no local point to give.
  if (scale.x == 0.0f || scale.y == 0.0f) return std::nullopt;
  const engine::Vec2 offset = screen_point - xy(placement.position());
  // The result is relative to the pivot and keeps the sign of the scale, so local_to_screen_point
  // undoes it.
  return engine::Vec2{offset.x / scale.x, offset.y / scale.y};
}

engine::Vec2 UiRect::local_to_screen_point(const engine::Vec2 local_point) const {
  const engine::Transform& placement = transform();
  const engine::Vec3 scale = placement.lossy_scale();
  return xy(placement.position()) + times(local_point, xy(scale));
}

void UiRect::follow_parent() {
  if (!placed_) return;
  const engine::Vec2 anchor = anchor_point();
  engine::Transform& placement = transform();
  // Shifting by the difference keeps the element's offset. If a centred parent grows from 200 to
  // 300 wide, an anchor at its right edge goes from 100 to 150, and the element moves by 50.
  if (!(anchor == applied_anchor_point_)) {
    const engine::Vec3 local = placement.local_position();
    const engine::Vec2 moved = anchor - applied_anchor_point_;
    placement.set_local_position({local.x + moved.x, local.y + moved.y, local.z});
    applied_anchor_point_ = anchor;
  }
  // Refreshed even when the anchor stayed put, to take in moves made on the transform.
  anchored_position_ = xy(placement.local_position()) - applied_anchor_point_;
}

engine::Vec2 UiRect::parent_size() const {
  return parent_rect_of(transform()).size;
}

engine::Vec2 UiRect::anchor_point() const {
  const ParentRect parent = parent_rect_of(transform());
  // The pivot picks the point between the anchors: 0.2 and 0.6 with a pivot of 0.5 give 0.4 of the
  // parent.
  const engine::Vec2 span_point = anchor_min + times(anchor_max - anchor_min, pivot);
  return parent.min + times(span_point, parent.size);
}

}  // namespace hm::ui
