/*
 * Keeps one shared list that each Light joins when enabled and leaves, through its remembered
 * slot, when disabled.
 */
#include "platform/render/light.h"

namespace hm::render {
namespace {

EnabledList<Light>& enabled_lights() {
  static EnabledList<Light> list;
  return list;
}

}  // namespace

void Light::on_enable() {
  enabled_lights().add(*this, list_slot_);
}

void Light::on_disable() {
  enabled_lights().remove(list_slot_);
}

const std::vector<Light*>& Light::enabled() {
  return enabled_lights().items();
}

}  // namespace hm::render
