/*
 * Keeps one shared list of enabled renderers: on_enable adds to it and raises a counter that
 * disabling leaves alone, and on_disable removes by stored slot.
 */
#include "platform/render/mesh_renderer.h"

#include <algorithm>

namespace hm::render {
namespace {

EnabledList<MeshRenderer>& enabled_renderers() {
  static EnabledList<MeshRenderer> list;
  return list;
}

std::uint64_t& enables() {
  static std::uint64_t count = 0;
  return count;
}

}  // namespace

void MeshRenderer::on_enable() {
  enabled_renderers().add(*this, list_slot_);
  ++enables();
}

void MeshRenderer::on_disable() {
  enabled_renderers().remove(list_slot_);
}

const Material* MeshRenderer::material_for(const std::size_t index) const {
  if (materials.empty()) return nullptr;
  // With two materials, submesh 5 gets material 1; the empty check above keeps size() - 1 from
  // wrapping.
  return materials[std::min(index, materials.size() - 1)].get();
}

const std::vector<MeshRenderer*>& MeshRenderer::enabled() {
  return enabled_renderers().items();
}

std::uint64_t MeshRenderer::enable_count() {
  return enables();
}

}  // namespace hm::render
