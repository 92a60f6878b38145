#pragma once
// A picture (or a plain coloured panel) filling its object's UiRect. A fill amount below 1 shows
// only part of it, as health bars and cooldown rings do.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace hm::engine {
class Registry;
}

namespace hm::ui {

class Image : public engine::Component {
 public:
  // Which part remains when fill_amount is below 1.
  enum class FillMethod {
    simple,      // always whole; fill_amount is ignored
    horizontal,  // from the left edge
    vertical,    // from the bottom edge
    radial_360,  // clockwise from the top, around the centre
  };

  std::string sprite;  // texture asset path under assets/; empty: a plain rectangle of `color`
  engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
  FillMethod fill_method = FillMethod::simple;
  bool raycast_target = true;  // takes the pointer (and so blocks what lies below)

  float fill_amount() const { return fill_amount_; }
  // Kept within 0..1; a value that is not a number is refused with an error line.
  void set_fill_amount(float amount);
  // Operation "SetFillAmount".
  void SetFillAmount(float amount) { set_fill_amount(amount); }

 private:
  friend void register_ui_types(engine::Registry& registry);

  float fill_amount_ = 1.0f;  // share shown, 0..1
};

}  // namespace hm::ui
