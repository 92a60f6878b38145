#pragma once
// A line or block of text drawn inside its object's UiRect.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/ui_draw_list.h"

namespace hm::engine {
class Registry;
}

namespace hm::ui {

class Text : public engine::Component {
 public:
  std::string font;    // font asset path under assets/; empty: the default font
  int font_size = 14;  // canvas units (reference pixels)
  engine::Color color{0.2f, 0.2f, 0.2f, 1.0f};
  TextAlignment alignment = TextAlignment::upper_left;
  bool raycast_target = true;  // takes the pointer (and so blocks what lies below)

  const std::string& text() const { return text_; }
  void set_text(std::string text) { text_ = std::move(text); }
  // Operation "SetText".
  void SetText(const std::string& text) { set_text(text); }

 private:
  friend void register_ui_types(engine::Registry& registry);

  std::string text_;
};

}  // namespace hm::ui
