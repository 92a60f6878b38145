#include "ui/FX.h"

#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/ui/gui.h"

namespace hm::game {

void FX::start() {
  if (loop_length() == 0) return;
  show(num, true);
  ++num;
}

void FX::on_gui() {
  if (!ui::Gui::button({10.0f, 10.0f, 150.0f, 75.0f}, "Next")) return;
  const int length = loop_length();
  if (length == 0) return;
  if (num >= 1) show(num - 1, false);
  if (num >= length) num = 0;
  show(num, true);
  ++num;
}

// A shorter list loops through what it has rather than reaching past its end.
int FX::loop_length() const {
  return std::min(static_cast<int>(fx.size()), kShownEffects);
}

void FX::show(const int index, const bool shown) const {
  if (engine::GameObject* effect = fx[static_cast<std::size_t>(index)].get()) effect->set_active(shown);
}

}  // namespace hm::game
