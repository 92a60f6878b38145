/*
 * Records the controls of one GUI pass while keeping the finished pass before it for searching and
 * hit-testing. Pointer events and click() look up a control in the last pass and queue an input
 * under its kind, label and occurrence; while the next pass is recorded, take_click() and
 * take_slider_value() find the matching control and consume that input. end_pass() swaps the two
 * passes, drops inputs nobody took and advances the pass number. Control pointers and text views
 * taken from the last pass must not be kept across it.
 */
#include "platform/ui/gui_recorder.h"

#include <algorithm>
#include <string>

#include "platform/app/screen.h"
#include "platform/engine/log.h"

namespace hm::ui {
namespace {

constexpr engine::Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

engine::Color tinted(const engine::Color c, const engine::Color tint) {
  return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
}

GuiRect screen_rect() {
  return {0.0f, 0.0f, static_cast<float>(app::Screen::width()), static_cast<float>(app::Screen::height())};
}

GuiRect intersect(const GuiRect& a, const GuiRect& b) {
  const float left = std::max(a.x, b.x);
  const float top = std::max(a.y, b.y);
  const float right = std::min(a.x + a.width, b.x + b.width);
  const float bottom = std::min(a.y + a.height, b.y + b.height);
  return {left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
}

bool interactive(const GuiControlKind kind) {
  return kind == GuiControlKind::button || kind == GuiControlKind::toggle ||
         kind == GuiControlKind::horizontal_slider;
}

}  // namespace

GuiRecorder::GuiRecorder() : tint_(kWhite) {}

void GuiRecorder::begin_area(const GuiRect& rect) {
  const GuiRect outer = areas_.empty() ? screen_rect() : areas_.back();
  // Stored in screen coordinates, so record() needs only the innermost area: one at (10, 20)
  // inside one at (100, 50) starts at (110, 70). Its size is not cut to the outer area.
  areas_.push_back({outer.x + rect.x, outer.y + rect.y, rect.width, rect.height});
}

void GuiRecorder::end_area() {
  if (areas_.empty()) {
    engine::Log::error("Gui: end_area without a matching begin_area");
    return;
  }
  areas_.pop_back();
}

TextSpan GuiRecorder::store(const std::string_view text) {
  // Offsets stay valid when the string reallocates as it grows, which views into it would not.
  const TextSpan span{static_cast<std::uint32_t>(recording_.strings.size()),
                      static_cast<std::uint32_t>(text.size())};
  recording_.strings.append(text);
  return span;
}

// Counts the controls already in this pass, so it has to run before the new one is appended. Two
// "Buy" buttons get occurrences 0 and 1.
std::uint16_t GuiRecorder::occurrence_of(const GuiControlKind kind, const std::string_view label) const {
  std::uint16_t count = 0;
  const std::string_view strings(recording_.strings);
  for (const GuiControl& control : recording_.controls) {
    if (control.kind == kind && strings.substr(control.label.offset, control.label.length) == label) ++count;
  }
  return count;
}

std::size_t GuiRecorder::record(const GuiControlKind kind, const GuiRect& rect, const std::string_view label,
                                const GuiStyle& style, const bool on, const float value,
                                const float min_value, const float max_value) {
  const GuiRect area = areas_.empty() ? screen_rect() : areas_.back();
  GuiControl control;
  control.kind = kind;
  control.rect = {area.x + rect.x, area.y + rect.y, rect.width, rect.height};
  // Areas may reach past the screen edge; the clip does not.
  control.clip = intersect(area, screen_rect());
  control.occurrence = occurrence_of(kind, label);
  control.label = store(label);
  control.enabled = enabled_;
  control.on = on;
  control.value = value;
  control.min_value = min_value;
  control.max_value = max_value;

  // pressed_ was taken from an earlier pass, so it is compared by key. The active look lasts until
  // release, even if the pointer slides off the control, and it takes precedence over hover.
  const bool pressed = pressed_.has_value() && pressed_->kind == kind && pressed_->label == label &&
                       pressed_->occurrence == control.occurrence;
  const bool hovered = enabled_ && pointer_.has_value() && control.rect.contains(*pointer_) &&
                       control.clip.contains(*pointer_);
  const GuiStyleState& state = (pressed || on) ? style.active : hovered ? style.hover : style.normal;
  control.text_color = tinted(state.text_color, tint_);
  control.background = tinted(state.background, tint_);
  // An empty font or a size of zero or less in the style falls back to the skin's.
  control.font = store(style.font.empty() ? std::string_view(skin_.font) : std::string_view(style.font));
  control.font_size = static_cast<float>(style.font_size > 0 ? style.font_size : skin_.font_size);
  control.alignment = style.alignment;
  recording_.controls.push_back(control);
  return recording_.controls.size() - 1;
}

bool GuiRecorder::matches(const ControlKey& key, const GuiControl& control, const Pass& pass) const {
  return control.kind == key.kind && control.occurrence == key.occurrence &&
         std::string_view(pass.strings).substr(control.label.offset, control.label.length) == key.label;
}

// Consumes one click due in this pass. A control that was enabled when clicked but is laid out
// disabled now still uses up the click, yet reports false.
bool GuiRecorder::take_click(const std::size_t index) {
  const GuiControl& control = recording_.controls[index];
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->due_pass == ended_passes_ && it->click && matches(it->key, control, recording_)) {
      pending_.erase(it);
      return control.enabled;
    }
  }
  return false;
}

// Works like take_click(), but a disabled control yields no value, so the caller keeps the one it
// has.
std::optional<float> GuiRecorder::take_slider_value(const std::size_t index) {
  const GuiControl& control = recording_.controls[index];
  for (auto it = pending_.begin(); it != pending_.end(); ++it) {
    if (it->due_pass == ended_passes_ && it->slider_value && matches(it->key, control, recording_)) {
      const float value = *it->slider_value;
      pending_.erase(it);
      if (control.enabled) return value;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void GuiRecorder::end_pass() {
  if (!areas_.empty()) {
    engine::Log::error("Gui: " + std::to_string(areas_.size()) + " area(s) left open at the end of the pass");
    areas_.clear();
  }
  // The finished pass becomes searchable, and the older one's buffers are cleared for reuse.
  std::swap(last_, recording_);
  recording_.clear();
  // Must run before the counter moves on. While pass 7 is recorded the counter is 7; inputs due by
  // 7 are dropped here, and those queued after the increment are due in pass 8.
  std::erase_if(pending_, [this](const PendingInput& input) { return input.due_pass <= ended_passes_; });
  ++ended_passes_;
  tint_ = kWhite;
  enabled_ = true;
}

// Resolves spans of the last pass only; a span from the pass being recorded points into a
// different string.
std::string_view GuiRecorder::text(const TextSpan& span) const {
  return std::string_view(last_.strings).substr(span.offset, span.length);
}

const GuiControl* GuiRecorder::find(const GuiControlKind kind, const std::string_view label) const {
  for (const GuiControl& control : last_.controls) {
    if (control.kind == kind && text(control.label) == label) return &control;
  }
  return nullptr;
}

const GuiControl* GuiRecorder::find_in_last(const ControlKey& key) const {
  for (const GuiControl& control : last_.controls) {
    if (matches(key, control, last_)) return &control;
  }
  return nullptr;
}

// Copies the label, because the key has to outlive the last pass's string storage.
GuiRecorder::ControlKey GuiRecorder::key_of(const GuiControl& control) const {
  return {control.kind, std::string(text(control.label)), control.occurrence};
}

void GuiRecorder::queue(const GuiControl& control, const bool click,
                        const std::optional<float> slider_value) {
  pending_.push_back({key_of(control), ended_passes_, click, slider_value});
}

bool GuiRecorder::click(const std::string_view label) {
  for (const GuiControl& control : last_.controls) {
    const bool clickable = control.kind == GuiControlKind::button || control.kind == GuiControlKind::toggle;
    // Disabled controls are skipped, so with a disabled "Buy" before an enabled one the second is
    // clicked, under its own occurrence 1.
    if (clickable && control.enabled && text(control.label) == label) {
      queue(control, true, std::nullopt);
      return true;
    }
  }
  engine::Log::error("Gui: no enabled button or toggle \"" + std::string(label) + "\" in the last pass");
  return false;
}

// Searches backwards so that the control laid out last wins where several overlap. Boxes, labels
// and disabled controls are passed over.
const GuiControl* GuiRecorder::control_at(const engine::Vec2 gui_point) const {
  for (auto it = last_.controls.rbegin(); it != last_.controls.rend(); ++it) {
    if (interactive(it->kind) && it->enabled && it->rect.contains(gui_point) &&
        it->clip.contains(gui_point)) {
      return &*it;
    }
  }
  return nullptr;
}

float GuiRecorder::slider_value_at(const GuiControl& slider, const engine::Vec2 gui_point) const {
  // For a slider at x 100 and 200 wide, a pointer at 150 gives 0.25, which is 2.5 on a 0..10 range
  // and 7.5 on 10..0. Points beyond either side stick to that end, and a slider without width
  // gives its left value.
  const float fraction =
      slider.rect.width > 0.0f ? engine::clamp01((gui_point.x - slider.rect.x) / slider.rect.width) : 0.0f;
  return slider.min_value + (slider.max_value - slider.min_value) * fraction;
}

// A slider takes its value at once, while a button or toggle is only remembered until release. The
// result can be true with nothing captured, when the point lies on a box, label or disabled
// control.
bool GuiRecorder::pointer_down(const engine::Vec2 gui_point) {
  pressed_.reset();
  if (const GuiControl* control = control_at(gui_point)) {
    pressed_ = key_of(*control);
    if (control->kind == GuiControlKind::horizontal_slider)
      queue(*control, false, slider_value_at(*control, gui_point));
    return true;
  }
  // Boxes and labels take no input but still cover what lies below them.
  return std::any_of(last_.controls.begin(), last_.controls.end(), [gui_point](const GuiControl& control) {
    return control.rect.contains(gui_point) && control.clip.contains(gui_point);
  });
}

void GuiRecorder::pointer_held(const engine::Vec2 gui_point) {
  // There is no hit test here, so a drag goes on when the pointer leaves the slider. The slider is
  // looked up afresh because each pass may move it; if it is absent, no value is queued but the
  // capture stays.
  if (!pressed_ || pressed_->kind != GuiControlKind::horizontal_slider) return;
  if (const GuiControl* slider = find_in_last(*pressed_))
    queue(*slider, false, slider_value_at(*slider, gui_point));
}

void GuiRecorder::pointer_up(const engine::Vec2 gui_point) {
  if (!pressed_) return;
  const GuiControl* under = control_at(gui_point);
  // Releasing elsewhere, or over a control that has since been disabled, cancels the click.
  // Sliders need nothing here, as their values were queued on press and while held.
  if (under != nullptr && under->kind != GuiControlKind::horizontal_slider &&
      matches(*pressed_, *under, last_)) {
    queue(*under, true, std::nullopt);
  }
  pressed_.reset();
}

}  // namespace hm::ui
