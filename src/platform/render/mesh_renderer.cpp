#include "platform/render/mesh_renderer.h"

#include <algorithm>

namespace hm::render {
namespace {

EnabledList<MeshRenderer>& enabled_renderers() {
  static EnabledList<MeshRenderer> list;
  return list;
}

}  // namespace

void MeshRenderer::on_enable() {
  enabled_renderers().add(*this, list_slot_);
}

void MeshRenderer::on_disable() {
  enabled_renderers().remove(list_slot_);
}

const Material* MeshRenderer::material_for(const std::size_t index) const {
  if (materials.empty()) return nullptr;
  return materials[std::min(index, materials.size() - 1)].get();
}

const std::vector<MeshRenderer*>& MeshRenderer::enabled() {
  return enabled_renderers().items();
}

}  // namespace hm::render
