/*
 * Each flag gates its own event; with both left false the clock is never touched.
 */
#include "ui/TimeScaleOnDisableEnable.h"

#include "platform/engine/world.h"

namespace hm::game {

void TimeScaleOnDisableEnable::on_enable() {
  if (onEnableFlag) world().clock().set_time_scale(1.0f);
}

void TimeScaleOnDisableEnable::on_disable() {
  if (onDisableFlag) world().clock().set_time_scale(1.0f);
}

}  // namespace hm::game
