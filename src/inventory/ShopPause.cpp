/*
 * Freezes game time by zeroing the clock's scale on each enable.
 */
#include "inventory/ShopPause.h"

#include "platform/engine/world.h"

namespace hm::game {

void ShopPause::on_enable() {
  world().clock().set_time_scale(0.0f);
}

}  // namespace hm::game
