/*
 * Converts a renderer's lightmap record to and from scene JSON; reading demands the renderer key,
 * while either lightmap key may be left out and then keeps its default.
 */
#include "environment/RendererInfo.h"

namespace hm::engine {

using game::RendererInfo;

bool FieldCodec<RendererInfo>::read(RendererInfo& info, const Json& json, FieldReadContext& context) {
  if (!json.is_object() || !json.contains("renderer")) {
    context.error(
        "a renderer record is an object with \"renderer\", \"lightmapIndex\" and \"lightmapOffsetScale\"");
    return false;
  }
  // Parsing fills a local record, so a failure in a later field leaves the caller's info
  // untouched.
  RendererInfo result;
  if (!FieldCodec<Handle<render::MeshRenderer>>::read(result.renderer, json["renderer"], context))
    return false;
  if (json.contains("lightmapIndex") &&
      !FieldCodec<int>::read(result.lightmapIndex, json["lightmapIndex"], context))
    return false;
  if (json.contains("lightmapOffsetScale") &&
      !FieldCodec<game::LightmapScaleOffset>::read(result.lightmapOffsetScale, json["lightmapOffsetScale"],
                                                   context))
    return false;
  info = result;
  return true;
}

Json FieldCodec<RendererInfo>::write(const RendererInfo& info) {
  // All three keys are written, even at default values, so the output always satisfies the
  // renderer check in read.
  return Json{
      {"renderer", FieldCodec<Handle<render::MeshRenderer>>::write(info.renderer)},
      {"lightmapIndex", info.lightmapIndex},
      {"lightmapOffsetScale", FieldCodec<game::LightmapScaleOffset>::write(info.lightmapOffsetScale)}};
}

}  // namespace hm::engine
