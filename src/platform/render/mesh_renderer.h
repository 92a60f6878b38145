#pragma once
// Draws a mesh at its object's placement with one material per submesh, and carries the object's
// baked-lighting slot: which lightmap set it samples and where its patch lies in that lightmap.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/asset.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/enabled_list.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace hm::render {

class MeshRenderer : public engine::Component {
 public:
  engine::Asset<Mesh> mesh;  // none: draws nothing
  // Material i draws submesh i; submeshes past the end use the last; none: plain white.
  std::vector<engine::Asset<Material>> materials;
  bool cast_shadows = true;  // whether the object darkens others where a renderer draws shadows
  int lightmap_index = -1;   // index into LightmapSettings' sets; -1 or out of range: no lightmap
  engine::Vec2 lightmap_scale{1.0f, 1.0f};   // multiplies the mesh's lightmap coordinates
  engine::Vec2 lightmap_offset{0.0f, 0.0f};  // then added to them

  void on_enable() override;
  void on_disable() override;

  // The material of submesh `index`, or null for plain white.
  const Material* material_for(std::size_t index) const;

  // Every MeshRenderer that is enabled on an active object, in no fixed order.
  static const std::vector<MeshRenderer*>& enabled();
  // How many times any renderer was enabled so far: a change says the enabled set may have grown.
  static std::uint64_t enable_count();

  bool occlusion_seen = false;  // the occlusion bake has looked at it (not scene data)

 private:
  std::ptrdiff_t list_slot_ = -1;
};

}  // namespace hm::render
