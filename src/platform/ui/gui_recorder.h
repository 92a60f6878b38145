#pragma once
// The state behind the immediate-mode GUI: the skin, the tint and enabled flag, the open areas, and
// the controls each pass lays out. A pass records its controls; when it ends they become the
// "last pass", which tests and scenarios search by label and the pointer is hit-tested against.
// An input found that way (a click, a slider drag) is delivered on the next pass: the matching
// Gui::button call returns true, Gui::horizontal_slider returns the new value.
//
// Controls are matched across passes by kind, label and occurrence (the n-th control of that kind
// and label in the pass), so a control that appears earlier or later in the pass still gets it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/ui_draw_list.h"
#include "platform/ui/gui_control.h"
#include "platform/ui/gui_style.h"

namespace hm::ui {

class GuiRecorder {
 public:
  GuiRecorder();

  // --- Used by Gui during a pass ---------------------------------------------------------------
  GuiSkin& skin() { return skin_; }
  engine::Color tint() const { return tint_; }
  void set_tint(engine::Color tint) { tint_ = tint; }
  bool enabled() const { return enabled_; }
  void set_enabled(bool enabled) { enabled_ = enabled; }
  // Areas offset and clip the controls inside them; they nest.
  void begin_area(const GuiRect& rect);
  void end_area();
  // Records a control (rect relative to the open area) and returns its index in this pass.
  std::size_t record(GuiControlKind kind, const GuiRect& rect, std::string_view label, const GuiStyle& style,
                     bool on = false, float value = 0.0f, float min_value = 0.0f, float max_value = 1.0f);
  // Where the pointer is, GUI pixels, for the hover look of the controls laid out next; empty when
  // there is no pointer (a touch screen between touches).
  void set_pointer(std::optional<engine::Vec2> gui_point) { pointer_ = gui_point; }
  // Whether a click for control `index` of this pass arrived from the last pass.
  bool take_click(std::size_t index);
  // A slider value for control `index` of this pass, from a drag on the last pass.
  std::optional<float> take_slider_value(std::size_t index);

  // Ends the pass: this pass's controls become the last pass, areas left open are closed with an
  // error line, and the tint and enabled flag go back to their defaults for the next pass.
  void end_pass();

  // --- The last pass, for tests, scenarios, the pointer and drawing -----------------------------
  const std::vector<GuiControl>& controls() const { return last_.controls; }
  std::string_view text(const TextSpan& span) const;
  // The first control of that kind and label in the last pass; null when there is none.
  const GuiControl* find(GuiControlKind kind, std::string_view label) const;
  // Clicks the button or toggle of that label as a tap would; it arrives on the next pass. False
  // (and an error line) when the last pass has no enabled button or toggle of that label.
  bool click(std::string_view label);
  // The pointer at a GUI point (pixels, top-left origin) went down, is held, or went up. A press
  // and release over the same button or toggle is a click; a press on a slider drags it until
  // release. Returns whether a control of the last pass took the point.
  bool pointer_down(engine::Vec2 gui_point);
  void pointer_held(engine::Vec2 gui_point);
  void pointer_up(engine::Vec2 gui_point);
  bool pointer_captured() const { return pressed_.has_value(); }
  // The topmost enabled interactive control of the last pass under a GUI point.
  const GuiControl* control_at(engine::Vec2 gui_point) const;

 private:
  struct Pass {
    std::vector<GuiControl> controls;
    std::string strings;
    void clear() {
      controls.clear();
      strings.clear();
    }
  };
  // A control of the last pass that the next pass should find: kind, label and occurrence.
  struct ControlKey {
    GuiControlKind kind = GuiControlKind::button;
    std::string label;
    std::uint16_t occurrence = 0;
  };
  struct PendingInput {
    ControlKey key;
    std::uint64_t due_pass = 0;  // the pass that receives it
    bool click = false;
    std::optional<float> slider_value;
  };

  TextSpan store(std::string_view text);
  std::uint16_t occurrence_of(GuiControlKind kind, std::string_view label) const;
  bool matches(const ControlKey& key, const GuiControl& control, const Pass& pass) const;
  const GuiControl* find_in_last(const ControlKey& key) const;
  ControlKey key_of(const GuiControl& control) const;
  void queue(const GuiControl& control, bool click, std::optional<float> slider_value);
  float slider_value_at(const GuiControl& slider, engine::Vec2 gui_point) const;

  GuiSkin skin_;
  engine::Color tint_;
  bool enabled_ = true;
  std::vector<GuiRect> areas_;
  Pass recording_;
  Pass last_;
  std::vector<PendingInput> pending_;
  std::uint64_t ended_passes_ = 0;     // also the index of the pass being recorded
  std::optional<ControlKey> pressed_;  // the interactive control the pointer went down on
  std::optional<engine::Vec2> pointer_;
};

}  // namespace hm::ui
