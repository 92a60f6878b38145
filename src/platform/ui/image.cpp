#include "platform/ui/image.h"

#include <cmath>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/log.h"

namespace hm::ui {

void Image::set_fill_amount(const float amount) {
  if (std::isnan(amount)) {
    engine::Log::error("Image on \"" + game_object().name() +
                       "\": refused a fill amount that is not a number");
    return;
  }
  fill_amount_ = engine::clamp01(amount);
}

}  // namespace hm::ui
