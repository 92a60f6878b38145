/*
 * Keeps an image's fill share within 0..1 and its runtime picture registered under a name for as
 * long as the image holds it.
 */
#include "platform/ui/image.h"

#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/render/runtime_textures.h"

namespace hm::ui {

void Image::set_fill_amount(const float amount) {
  if (std::isnan(amount)) {
    engine::Log::error("Image on \"" + game_object().name() +
                       "\": refused a fill amount that is not a number");
    return;
  }
  fill_amount_ = engine::clamp01(amount);
}

Image::~Image() {
  set_picture(nullptr);
}

void Image::set_picture(std::shared_ptr<const render::Texture> picture) {
  // The old name must be removed before it is overwritten, or its entry would stay registered. The
  // destructor relies on this by passing null.
  if (!picture_name_.empty()) render::RuntimeTextures::remove(picture_name_);
  picture_name_.clear();
  picture_ = std::move(picture);
  if (picture_ != nullptr) picture_name_ = render::RuntimeTextures::add(picture_);
}

}  // namespace hm::ui
