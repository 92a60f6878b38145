/*
 * Works out how many screen pixels a canvas unit covers and places the canvas object to match.
 * scale_factor() feeds both size() and apply_placement() and reads the screen size anew on each
 * call, so there is no cached scale to invalidate. Enabling and disabling keep a shared list of
 * canvases up to date, with list_slot_ identifying the entry to remove.
 */
#include "platform/ui/canvas.h"

#include <cmath>

#include "platform/app/screen.h"
#include "platform/engine/game_object.h"
#include "platform/render/enabled_list.h"

namespace hm::ui {
namespace {

render::EnabledList<Canvas>& enabled_canvases() {
  static render::EnabledList<Canvas> list;
  return list;
}

engine::Vec2 screen_size() {
  return {static_cast<float>(app::Screen::width()), static_cast<float>(app::Screen::height())};
}

}  // namespace

void Canvas::on_enable() {
  enabled_canvases().add(*this, list_slot_);
}

void Canvas::on_disable() {
  enabled_canvases().remove(list_slot_);
}

const std::vector<Canvas*>& Canvas::all_enabled() {
  return enabled_canvases().items();
}

float Canvas::scale_factor() const {
  if (scale_mode == ScaleMode::constant_pixel_size) return 1.0f;
  const engine::Vec2 reference = reference_resolution;
  // The negated comparisons reject NaN along with zero and negative sizes.
  if (!(reference.x > 0.0f) || !(reference.y > 0.0f) || !std::isfinite(reference.x) ||
      !std::isfinite(reference.y)) {
    return 1.0f;
  }
  const engine::Vec2 screen = screen_size();
  // Blending the logarithms keeps a screen twice as wide and half as high at scale 1 for a match of 0.5.
  const float match = engine::clamp01(std::isfinite(match_width_or_height) ? match_width_or_height : 0.0f);
  // With a reference of 800 x 600 on a 1920 x 1080 screen the ratios are 2.4 and 1.8: match 0
  // gives 2.4, match 1 gives 1.8, and 0.5 gives about 2.08, their geometric mean.
  const float log_width = std::log2(screen.x / reference.x);
  const float log_height = std::log2(screen.y / reference.y);
  return std::exp2(log_width + (log_height - log_width) * match);
}

engine::Vec2 Canvas::size() const {
  const float scale = scale_factor();
  const engine::Vec2 screen = screen_size();
  return {screen.x / scale, screen.y / scale};
}

void Canvas::apply_placement() const {
  engine::Transform& placement = transform();
  const float scale = scale_factor();
  placement.set_position(engine::Vec3::zero());
  placement.set_rotation(engine::Quat::identity());
  const engine::Vec3 parent_scale = placement.parent_transform() != nullptr
                                        ? placement.parent_transform()->lossy_scale()
                                        : engine::Vec3::one();
  // A canvas is normally a root; under a scaled parent its own scale makes up the difference.
  const auto share = [](float wanted, float parent) { return parent != 0.0f ? wanted / parent : wanted; };
  // Under a parent scaled by 2, a wanted scale of 2.4 becomes a local 1.2. A zero parent axis is
  // not divided by.
  placement.set_local_scale(
      {share(scale, parent_scale.x), share(scale, parent_scale.y), share(1.0f, parent_scale.z)});
}

}  // namespace hm::ui
