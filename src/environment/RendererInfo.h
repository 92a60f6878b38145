#pragma once
// One renderer's baked-lighting slot as recorded while the scene was authored: which of its group's
// lightmaps it samples and where its patch lies in that lightmap.
//
// Scene data: {"renderer": {"ref": "id", "component": "MeshRenderer"}, "lightmapIndex": 1,
//              "lightmapOffsetScale": [sx, sy, ox, oy]}

#include "environment/LightmapScaleOffset.h"
#include "platform/engine/field_codec.h"
#include "platform/engine/handle.h"
#include "platform/render/mesh_renderer.h"

namespace hm::game {

struct RendererInfo {
  engine::Handle<render::MeshRenderer> renderer;  // the renderer to re-point; may be gone
  int lightmapIndex = 0;                          // index within the group's own lightmaps
  LightmapScaleOffset lightmapOffsetScale;        // x, y scale the lightmap coordinates; z, w offset them
};

}  // namespace hm::game

template <>
struct hm::engine::FieldCodec<hm::game::RendererInfo> {
  static bool read(hm::game::RendererInfo& info, const Json& json, FieldReadContext& context);
  static Json write(const hm::game::RendererInfo& info);
  static void remap(hm::game::RendererInfo& info, const RemapTable& table) {
    FieldCodec<Handle<render::MeshRenderer>>::remap(info.renderer, table);
  }
};
