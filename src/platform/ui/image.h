#pragma once
// A picture (or a plain coloured panel) filling its object's UiRect. A fill amount below 1 shows
// only part of it, as health bars and cooldown rings do.

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/texture.h"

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

  Image() = default;
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;
  ~Image() override;

  // A picture made at run time (a download), shown instead of `sprite`; null goes back to `sprite`.
  // Scene data never holds it, so a clone starts without it.
  void set_picture(std::shared_ptr<const render::Texture> picture);
  const std::shared_ptr<const render::Texture>& picture() const { return picture_; }
  // The texture the draw list names: the runtime picture's name, else `sprite`.
  const std::string& texture_path() const { return picture_name_.empty() ? sprite : picture_name_; }

 private:
  friend void register_ui_types(engine::Registry& registry);

  float fill_amount_ = 1.0f;  // share shown, 0..1
  std::shared_ptr<const render::Texture> picture_;
  std::string picture_name_;  // its name among the runtime textures; empty without a picture
};

}  // namespace hm::ui
