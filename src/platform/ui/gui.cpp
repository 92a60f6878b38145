/*
 * Forwards immediate-mode calls to the recorder of the current UiSystem, filling in the skin's
 * style where the caller gives none. Interactive controls are recorded first and then ask the
 * recorder for input that was queued against the previous pass. The widgets keep no values of
 * their own: the caller stores what a toggle or slider returns and passes it in again on the next
 * pass.
 */
#include "platform/ui/gui.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/ui/ui_system.h"

namespace hm::ui {
namespace {

GuiRecorder* recorder() {
  UiSystem* system = UiSystem::current();
  return system != nullptr ? &system->gui() : nullptr;
}

}  // namespace

void Gui::box(const GuiRect& rect, const std::string_view text) {
  box(rect, text, skin().box);
}

void Gui::box(const GuiRect& rect, const std::string_view text, const GuiStyle& style) {
  if (GuiRecorder* gui = recorder()) gui->record(GuiControlKind::box, rect, text, style);
}

void Gui::label(const GuiRect& rect, const std::string_view text) {
  label(rect, text, skin().label);
}

void Gui::label(const GuiRect& rect, const std::string_view text, const GuiStyle& style) {
  if (GuiRecorder* gui = recorder()) gui->record(GuiControlKind::label, rect, text, style);
}

bool Gui::button(const GuiRect& rect, const std::string_view text) {
  return button(rect, text, skin().button);
}

bool Gui::button(const GuiRect& rect, const std::string_view text, const GuiStyle& style) {
  GuiRecorder* gui = recorder();
  if (gui == nullptr) return false;
  // The click is matched by the recorded control's kind, label and occurrence, so record() has to
  // run before take_click().
  return gui->take_click(gui->record(GuiControlKind::button, rect, text, style));
}

bool Gui::toggle(const GuiRect& rect, const bool on, const std::string_view text) {
  return toggle(rect, on, text, skin().toggle);
}

bool Gui::toggle(const GuiRect& rect, const bool on, const std::string_view text, const GuiStyle& style) {
  GuiRecorder* gui = recorder();
  if (gui == nullptr) return on;
  return gui->take_click(gui->record(GuiControlKind::toggle, rect, text, style, on)) ? !on : on;
}

float Gui::horizontal_slider(const GuiRect& rect, const float value, const float left_value,
                             const float right_value) {
  // Infinite or NaN ends would spoil the clamping and the drag arithmetic, so the value goes back
  // unchanged and no control is laid out.
  if (!std::isfinite(left_value) || !std::isfinite(right_value)) {
    engine::Log::error("Gui: a horizontal slider needs finite ends");
    return value;
  }
  // Only the clamp needs ordered ends. With left 10 and right 0 the value is held within 0..10,
  // while the recorder still gets 10 as the left end.
  const float low = std::min(left_value, right_value);
  const float high = std::max(left_value, right_value);
  // NaN would not be caught by the clamp's comparisons, so it starts at the left end.
  const float shown = std::isnan(value) ? left_value : engine::clamp(value, low, high);
  GuiRecorder* gui = recorder();
  if (gui == nullptr) return shown;
  const std::size_t index = gui->record(GuiControlKind::horizontal_slider, rect, {}, skin().horizontal_slider,
                                        false, shown, left_value, right_value);
  // Without a drag the clamped value is returned, so 12 on a 0..10 slider comes back as 10 even
  // when untouched.
  return gui->take_slider_value(index).value_or(shown);
}

void Gui::begin_area(const GuiRect& rect) {
  if (GuiRecorder* gui = recorder()) gui->begin_area(rect);
}

void Gui::end_area() {
  if (GuiRecorder* gui = recorder()) gui->end_area();
}

GuiSkin& Gui::skin() {
  if (GuiRecorder* gui = recorder()) return gui->skin();
  // One skin for the whole process, so style changes made without a recorder persist between
  // calls.
  static GuiSkin shared;
  return shared;
}

engine::Color Gui::color() {
  const GuiRecorder* gui = recorder();
  return gui != nullptr ? gui->tint() : engine::Color{};
}

void Gui::set_color(const engine::Color tint) {
  if (GuiRecorder* gui = recorder()) gui->set_tint(tint);
}

bool Gui::enabled() {
  const GuiRecorder* gui = recorder();
  return gui == nullptr || gui->enabled();
}

void Gui::set_enabled(const bool enabled) {
  if (GuiRecorder* gui = recorder()) gui->set_enabled(enabled);
}

}  // namespace hm::ui
